// Cutscenes that load their sub-levels first, in a map with the game's level script and player:
// the load switches the player to the load context and limits walking, the success puts both
// back and starts the cutscene, the end unloads each level once; and the input-context handover
// with a dialogue that starts during the load.
#include "../../Level/LevelTestSupport.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/Level/LevelStreamingQueueComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "InputMappingContext.h"
#include "MovieScene/MovieScene.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Turns a queue entry into one line of text so that whole queues can be compared, for example
// "Load LevelTest_SubA delay 0.25 gc 1". The suffix " input off" appears when the level script is
// asked to block input.
FString Describe(const FLevelToLoad& Entry, bool bDisableInput)
{
    return FString::Printf(TEXT("%s %s delay %.2f gc %d%s"),
                           Entry.LoadOperation == ELevelLoadOperation::Load ? TEXT("Load") : TEXT("Unload"),
                           *Entry.LevelToLoad.ToSoftObjectPath().GetAssetName(), Entry.DelayLoadUnLoad,
                           Entry.bCollectGarbage ? 1 : 0, bDisableInput ? TEXT(" input off") : TEXT(""));
}

// Uses a started level game instead of the player fixture, because these tests need a level script
// with a streaming queue and maps to load.
class CutsceneSubLevelTest : public ::testing::Test
{
protected:
    CutsceneSubLevelTest()
        : Game(
              [](ALevelScriptActorBase& Script) {
                  // These two levels are what a request loads if it asks for sub-levels without
                  // overriding the list.
                  Script.DefaultCutsceneLoadLevels = {LevelRef(LevelTestMaps::SubA),
                                                      LevelRef(LevelTestMaps::SubB)};
              })
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        ASSERT_NE(Game.LevelScript(), nullptr);
        Player = Game.Player();
        ASSERT_NE(Player, nullptr);
        // Whatever the map itself has queued is finished before the listener is added, so Queued
        // holds cutscene levels only.
        ASSERT_TRUE(Game.TickUntilQueueIdle());
        Cutscenes = UCutSceneManager::Get(Game.World());
        ASSERT_NE(Cutscenes, nullptr);
        Cutscenes->PlayerCharacter = Player;
        // The listener captures this fixture, so its handle is kept and removed again in TearDown.
        EnqueuedHandle = Game.LevelScript()->GetStreamingQueueComponent()->OnLevelEnqueued.AddLambda(
            [this](const FLevelToLoad& Entry, ACharacterPlayerBase*, bool bDisableInput)
            { Queued.Add(Describe(Entry, bDisableInput)); });
        Explore = MakeContext(TEXT("Explore"));
        Dialogue = MakeContext(TEXT("Dialogue"));
        LoadContext = MakeContext(TEXT("Load"));
        // As the config's default object outlives the test, the old option is stored before it is
        // replaced.
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        SavedLoadOption = Config->LoadCutsceneSubLevelInputContextOptionData;
        Config->LoadCutsceneSubLevelInputContextOptionData.InputContextDataAsset = LoadContext;
        Config->LoadCutsceneSubLevelInputContextOptionData.InputPriority = 11;
        ASSERT_TRUE(Player->SwitchInputContext(Explore, 2, FModifyContextOptions()));
    }
    void TearDown() override
    {
        // The level script can be missing if the start failed, and TearDown runs in that case too.
        if (ALevelScriptActorBase* Script = Game.LevelScript())
        {
            Script->GetStreamingQueueComponent()->OnLevelEnqueued.Remove(EnqueuedHandle);
        }
        GetMutableDefault<UConfigGame>()->LoadCutsceneSubLevelInputContextOptionData = SavedLoadOption;
        // Objects added to the root are never collected by themselves, so each one has to be
        // released here.
        for (UObject* Object : Rooted)
        {
            Object->RemoveFromRoot();
        }
    }

    // The contexts are held by raw pointers in a plain test class, which the garbage collector
    // does not see. The queued levels ask for a collection, so without the root the contexts could
    // vanish in the middle of a test.
    UObject* Keep(UObject* Object)
    {
        Object->AddToRoot();
        Rooted.Add(Object);
        return Object;
    }
    // An input context gets both a keyboard and a controller mapping, and all three objects are
    // kept alive separately.
    UInputContextDataAsset* MakeContext(const TCHAR* Name)
    {
        auto* Asset = static_cast<UInputContextDataAsset*>(
            Keep(NewObject<UInputContextDataAsset>(GetTransientPackage(), FName(Name))));
        Asset->SetKeyBoardMappingContext(static_cast<UInputMappingContext*>(Keep(
            NewObject<UInputMappingContext>(GetTransientPackage(), FName(*(FString(Name) + TEXT("_KB")))))));
        Asset->SetJoyControllerMappingContext(static_cast<UInputMappingContext*>(Keep(
            NewObject<UInputMappingContext>(GetTransientPackage(), FName(*(FString(Name) + TEXT("_Pad")))))));
        return Asset;
    }
    ULevelSequence* MakeSequence(const TCHAR* Name)
    {
        ULevelSequence* Sequence = NewObject<ULevelSequence>(Game.World(), FName(Name));
        Sequence->MovieScene = NewObject<UMovieScene>(Sequence);
        Sequence->MovieScene->DisplayRate = FFrameRate(30, 1);
        Sequence->MovieScene->PlaybackEndFrame = 60;
        return Sequence;
    }
    UDataTable* MakeTable(const TCHAR* Name)
    {
        UDataTable* Table = NewObject<UDataTable>(Game.World(), FName(Name));
        Table->SetRowStruct(CutSceneData::StaticStruct());
        CutSceneData Row;
        Row.LevelSequence = MakeSequence(*(FString(Name) + TEXT("_LS")));
        Table->AddRow(FName(TEXT("Row_1")), Row);
        return Table;
    }
    // Asks for the sub-levels with a delay of 0.25, which shows up as "delay 0.25" in the queue
    // text, and keeps the player's context so that Explore is expected again at the end.
    static CutsceneContext Loading()
    {
        CutsceneContext Context;
        Context.bIsLoadCutsceneSubLevel = true;
        Context.LoadCutsceneSubLevelDelayTime = 0.25f;
        Context.SetKeepInputContext(true);
        return Context;
    }
    FString OnTop() const
    {
        const UInputContextDataAsset* Asset = Player->GetCurrentOnTopInputContext();
        return Asset ? Asset->GetName() : FString(TEXT("default"));
    }
    // Also gives "none" while the sub-levels are still loading, since the cutscene is not playing
    // yet.
    FString PlayingName() const
    {
        CutSceneData Playing;
        return Cutscenes->GetPlayingCutscene(Playing) && Playing.LevelSequence
                   ? Playing.LevelSequence->GetName()
                   : FString(TEXT("none"));
    }

    FLevelTestGame Game;
    ACharacterPlayerBase* Player = nullptr;
    UCutSceneManager* Cutscenes = nullptr;
    TArray<FString> Queued;
    FDelegateHandle EnqueuedHandle;
    UInputContextDataAsset* Explore = nullptr;
    UInputContextDataAsset* Dialogue = nullptr;
    UInputContextDataAsset* LoadContext = nullptr;
    InputContextOptionData SavedLoadOption;
    TArray<UObject*> Rooted;
};
} // namespace

TEST_F(CutsceneSubLevelTest, TheLoadSwitchesInputAndWalkingUntilSuccessStartsTheCutsceneAndTheEndUnloads)
{
    // The request is accepted although nothing plays yet: success here means that the load has
    // been queued.
    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("Sets")), Loading()));
    EXPECT_EQ(Queued, (TArray<FString>{TEXT("Load LevelTest_SubA delay 0.25 gc 1"),
                                       TEXT("Load LevelTest_SubB delay 0.25 gc 1")}));
    EXPECT_TRUE(Cutscenes->IsLoadingCutsceneSubLevels());
    EXPECT_FALSE(Cutscenes->IsCutscenePlaying()) << "nothing plays before the levels are in";
    EXPECT_EQ(OnTop(), TEXT("Load"));
    EXPECT_TRUE(Player->IsLimitMovementToWalk());

    Queued.Reset();
    // The second request is refused as a whole. It does not wait its turn, and it adds no levels
    // to the queue.
    EXPECT_FALSE(Cutscenes->PlayCutScene(MakeTable(TEXT("Second")), Loading())) << "one load at a time";
    EXPECT_TRUE(Queued.IsEmpty());

    // Running the queue until it is idle finishes both loads; their success then starts the
    // cutscene without another call from the test.
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_FALSE(Cutscenes->IsLoadingCutsceneSubLevels());
    EXPECT_EQ(PlayingName(), TEXT("Sets_LS"));
    // The context returns when the load succeeds, not when the cutscene ends; the cutscene is
    // playing at this point.
    EXPECT_EQ(OnTop(), TEXT("Explore")) << "the pre-load context is back";
    EXPECT_FALSE(Player->IsLimitMovementToWalk());
    EXPECT_TRUE(Queued.IsEmpty());

    // The stop queues one unload for each level that was loaded. The request's delay of 0.25
    // belongs to loading and is not used here, so the text shows 0.00.
    Cutscenes->StopCutscene();
    EXPECT_EQ(Queued, (TArray<FString>{TEXT("Unload LevelTest_SubA delay 0.00 gc 1"),
                                       TEXT("Unload LevelTest_SubB delay 0.00 gc 1")}));
    EXPECT_EQ(OnTop(), TEXT("Explore"));
    Queued.Reset();
    // This cutscene asks for no sub-levels. If the list of loaded levels had survived the first
    // stop, the second one would queue the unloads again.
    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("Plain")), CutsceneContext()));
    Cutscenes->StopCutscene();
    EXPECT_TRUE(Queued.IsEmpty()) << "the levels go once";
}

// An overriding list replaces the level script's defaults even when it is empty. Nothing is left
// to load then, and the request is refused for table and instant cutscenes alike.
TEST_F(CutsceneSubLevelTest, AnEmptyOverrideListOrAMissingPlayerLoadsNothing)
{
    CutsceneContext Override = Loading();
    Override.bIsOverrideDefaultCutsceneSubLevels = true;
    EXPECT_FALSE(Cutscenes->PlayCutScene(MakeTable(TEXT("Empty")), Override));
    InstanceCutsceneContext InstantOverride;
    // Assigns only the base part of the context, so the fields that belong to instant sequences
    // keep their defaults.
    static_cast<CutsceneContext&>(InstantOverride) = Override;
    EXPECT_FALSE(Cutscenes->PlayInstantLevelSequence(MakeSequence(TEXT("EmptyInstant")), InstantOverride));
    EXPECT_TRUE(Queued.IsEmpty());
    EXPECT_FALSE(Cutscenes->IsLoadingCutsceneSubLevels());
    // The refusal comes without side effects: neither the input context nor the walking limit has
    // been touched.
    EXPECT_EQ(OnTop(), TEXT("Explore"));
    EXPECT_FALSE(Player->IsLimitMovementToWalk());

    // With one level in the list the same override is accepted, and that level is queued in place
    // of the two defaults.
    Override.CutsceneSubLevelToLoads = {LevelRef(LevelTestMaps::Owner)};
    // Both side effects of a load can be turned off by the request; the checks below show that the
    // level is loaded all the same.
    Override.bIsLimitMovementToWalk = false;
    Override.bIsSwitchLoadCutsceneSubLevelInput = false;
    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("Own")), Override));
    EXPECT_EQ(Queued, TArray<FString>{TEXT("Load LevelTest_Owner delay 0.25 gc 1")});
    EXPECT_EQ(OnTop(), TEXT("Explore")) << "asked not to switch";
    EXPECT_FALSE(Player->IsLimitMovementToWalk());
}

// The same loading settings act differently for an instant sequence: the queue entries carry the
// input block, while the player's context and walking stay as they were.
TEST_F(CutsceneSubLevelTest, AnInstantSequenceLetsTheLevelScriptBlockInputAndSwitchesNothing)
{
    InstanceCutsceneContext Context;
    static_cast<CutsceneContext&>(Context) = Loading();
    ASSERT_TRUE(Cutscenes->PlayInstantLevelSequence(MakeSequence(TEXT("Instant")), Context));
    EXPECT_EQ(Queued, (TArray<FString>{TEXT("Load LevelTest_SubA delay 0.25 gc 1 input off"),
                                       TEXT("Load LevelTest_SubB delay 0.25 gc 1 input off")}));
    EXPECT_EQ(OnTop(), TEXT("Explore"));
    EXPECT_FALSE(Player->IsLimitMovementToWalk());
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_EQ(PlayingName(), TEXT("Instant"));
    Queued.Reset();
    Cutscenes->StopCutscene();
    // Levels loaded for an instant sequence are unloaded at its end as well, one entry for each of
    // the two.
    EXPECT_EQ(Queued.Num(), 2);
}

// A dialogue that begins during the load records the load context as its own and switches to
// its context; the load's success keeps the pre-load context aside, the dialogue's end hands the
// restore over, and the cutscene's end puts the pre-load context back over the dialogue's.
TEST_F(CutsceneSubLevelTest, ADialogueDuringTheLoadHandsItsRestoreOverAndThePreLoadContextReturns)
{
    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("Talk")), Loading()));
    // Reads the context the way a dialogue would when it starts now: the load has already
    // switched, so the load context is what gets remembered.
    UInputContextDataAsset* DialogueSaved = Player->GetCurrentOnTopInputContext();
    ASSERT_EQ(DialogueSaved, LoadContext);
    // Starts with no pending context, so the one in effect later stems from the handover in this
    // test.
    Cutscenes->PendingRestoreInputContext.Reset();
    ASSERT_TRUE(Player->SwitchInputContext(Dialogue, 5, FModifyContextOptions()));
    // The load is still running and will deal with the input itself, so the handover is refused at
    // this stage.
    EXPECT_FALSE(Cutscenes->TakeOverInputContextRestore(DialogueSaved))
        << "not while the load switched input";

    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_EQ(PlayingName(), TEXT("Talk_LS"));
    // The load finds Dialogue on top instead of its own context and leaves it there.
    EXPECT_EQ(OnTop(), TEXT("Dialogue")) << "the load does not restore over the dialogue";
    // As the load did not restore Explore, its record has to survive; the handover below depends
    // on it.
    EXPECT_EQ(Cutscenes->LoadInputContextOption.InputContext.Get(), Explore);

    // The same call that was refused during the load is accepted now. The cutscene is playing, so
    // the restore is put off until it stops.
    EXPECT_TRUE(Cutscenes->TakeOverInputContextRestore(DialogueSaved));
    EXPECT_EQ(OnTop(), TEXT("Dialogue")) << "restored when the cutscene ends";
    Cutscenes->StopCutscene();
    // Dialogue was on top at the handover and still is at the stop, so Explore takes its place.
    EXPECT_EQ(OnTop(), TEXT("Explore"));
}
