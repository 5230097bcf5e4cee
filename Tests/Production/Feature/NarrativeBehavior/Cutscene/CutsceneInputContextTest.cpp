// The cutscene manager's input contexts around a real player: the context recorded at the start
// and put back at the end, a context that took over meanwhile left alone, and the restore a
// dialogue hands over when it ends on the sub-level load context.
#include "../../Player/PlayerCharacterTestSupport.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "MovieScene/MovieScene.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// A null context stands for the default one, so expectations can compare plain names in both
// cases.
FString NameOf(const UObject* Object)
{
    return Object ? Object->GetName() : FString(TEXT("default"));
}

// Gives the player named contexts and points the game config at two of them, so a test can tell by
// name which context the manager left on top.
class CutsceneInputContextTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        PlayerCharacterTest::SetUp();
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        Cutscenes = UCutSceneManager::Get(Game.World());
        ASSERT_NE(Cutscenes, nullptr);
        Cutscenes->PlayerCharacter = Player;
        Explore = Game.MakeContextAsset(TEXT("Explore"));
        Dialogue = Game.MakeContextAsset(TEXT("Dialogue"));
        CutsceneContextAsset = Game.MakeContextAsset(TEXT("Cutscene"));
        LoadContextAsset = Game.MakeContextAsset(TEXT("Load"));
        // The config is the class default object, which is shared by the whole process. The two
        // options are therefore saved here and written back in TearDown, or later tests would see
        // these assets.
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        SavedCutsceneOption = Config->CutsceneInputContextOptionData;
        SavedLoadOption = Config->LoadCutsceneSubLevelInputContextOptionData;
        Config->CutsceneInputContextOptionData.InputContextDataAsset = CutsceneContextAsset;
        Config->CutsceneInputContextOptionData.InputPriority = 10;
        Config->LoadCutsceneSubLevelInputContextOptionData.InputContextDataAsset = LoadContextAsset;
        Config->LoadCutsceneSubLevelInputContextOptionData.InputPriority = 11;
    }
    // The config is restored before the base class takes the game down, so it no longer refers to
    // assets made for this test.
    void TearDown() override
    {
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        Config->CutsceneInputContextOptionData = SavedCutsceneOption;
        Config->LoadCutsceneSubLevelInputContextOptionData = SavedLoadOption;
        PlayerCharacterTest::TearDown();
    }

    UDataTable* MakeTable(const TCHAR* Name)
    {
        UDataTable* Table = NewObject<UDataTable>(Game.World(), FName(Name));
        Table->SetRowStruct(CutSceneData::StaticStruct());
        CutSceneData Row;
        ULevelSequence* Sequence = NewObject<ULevelSequence>(Table, FName(*(FString(Name) + TEXT("_LS"))));
        Sequence->MovieScene = NewObject<UMovieScene>(Sequence);
        Sequence->MovieScene->DisplayRate = FFrameRate(30, 1);
        Sequence->MovieScene->PlaybackEndFrame = 60;
        Row.LevelSequence = Sequence;
        Table->AddRow(FName(TEXT("Row_1")), Row);
        return Table;
    }
    // The assertion inside ends this helper only; a refused switch is reported, but the calling
    // test continues.
    void SwitchTo(UInputContextDataAsset* Asset, int32 Priority = 3)
    {
        ASSERT_TRUE(Player->SwitchInputContext(Asset, Priority, FModifyContextOptions()));
    }
    FString OnTop() const { return NameOf(Player->GetCurrentOnTopInputContext()); }
    // Builds a request context in which nothing but the keep flag is chosen; it decides whether
    // the recorded context returns at the end.
    static CutsceneContext Keeping(bool bKeep)
    {
        CutsceneContext Context;
        Context.SetKeepInputContext(bKeep);
        return Context;
    }

    ACharacterPlayerBase* Player = nullptr;
    UCutSceneManager* Cutscenes = nullptr;
    UInputContextDataAsset* Explore = nullptr;
    UInputContextDataAsset* Dialogue = nullptr;
    UInputContextDataAsset* CutsceneContextAsset = nullptr;
    UInputContextDataAsset* LoadContextAsset = nullptr;
    InputContextOptionData SavedCutsceneOption;
    InputContextOptionData SavedLoadOption;
};
} // namespace

// Separates "the default context was recorded" from "nothing was recorded". Both have no asset, so
// the asset pointer cannot answer that question and IsRecorded has to be asked.
TEST_F(CutsceneInputContextTest, ThePlayerReportsItsOnTopContextAsARecordedOption)
{
    InputContextOption Default = Player->GetCurrentInputContextOption();
    EXPECT_TRUE(Default.IsRecorded()) << "the default context is recorded too, as none";
    EXPECT_FALSE(Default.InputContext.IsValid());
    SwitchTo(Explore, 4);
    const InputContextOption Option = Player->GetCurrentInputContextOption();
    EXPECT_EQ(Option.InputContext.Get(), Explore);
    EXPECT_EQ(Option.Priority, 4);
    // The option holds its settings as one value. ToOptionData turns it into separate flags:
    // ignoring pressed keys becomes true, forcing immediately stays false.
    EXPECT_EQ(Option.Options, InputContextOption::IgnorePressedKeysUntilRelease);
    const InputContextOptionData Data = Option.ToOptionData();
    EXPECT_EQ(Data.InputContextDataAsset, Explore);
    EXPECT_TRUE(Data.InputOptions.bIgnoreAllPressedKeysUntilRelease);
    EXPECT_FALSE(Data.InputOptions.bForceImmediately);
    // A newly constructed option is not recorded, unlike the player's default context above, which
    // also has no asset.
    EXPECT_FALSE(InputContextOption().IsRecorded());
}

TEST_F(CutsceneInputContextTest, OnlyNoneAndTheConfiguredContextsAreCutsceneContexts)
{
    // None counts as a cutscene context, so a player on the default context is not taken for one
    // that something else has switched.
    EXPECT_TRUE(Cutscenes->IsCutsceneInputContext(nullptr));
    EXPECT_TRUE(Cutscenes->IsCutsceneInputContext(CutsceneContextAsset));
    EXPECT_TRUE(Cutscenes->IsCutsceneInputContext(LoadContextAsset));
    EXPECT_FALSE(Cutscenes->IsCutsceneInputContext(Explore));
}

// Each case: the context on top at the start, whether the cutscene keeps it, the context that
// comes on top during the cutscene (none: the cutscene's own skip context), and the one after.
TEST_F(CutsceneInputContextTest, TheEndPutsBackTheRecordedContextUnlessAnotherTookOver)
{
    // Each row states one combination and the name expected on top after the stop.
    struct Case
    {
        const TCHAR* Name;
        bool bStartOnExplore;
        bool bKeep;
        bool bDialogueTakesOver;
        const TCHAR* After;
    };
    const Case Cases[] = {
        {TEXT("kept"), true, true, false, TEXT("Explore")},
        {TEXT("not kept: the default comes back"), true, false, false, TEXT("default")},
        {TEXT("kept default"), false, true, false, TEXT("default")},
        {TEXT("a dialogue took over"), true, true, true, TEXT("Dialogue")},
    };
    for (const Case& Each : Cases)
    {
        // Empty option data puts the player back on the default context, so a case does not
        // inherit what the previous one left on top.
        Player->SetInputContextOption(InputContextOptionData());
        if (Each.bStartOnExplore)
        {
            SwitchTo(Explore);
        }
        ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(Each.Name), Keeping(Each.bKeep))) << Each.Name;
        // The skip section switches to the cutscene context.
        SwitchTo(CutsceneContextAsset, 10);
        // In this case Dialogue is on top at the stop instead of the cutscene context. Explore was
        // recorded and the keep flag is set, yet Dialogue has to remain.
        if (Each.bDialogueTakesOver)
        {
            SwitchTo(Dialogue);
        }
        Cutscenes->StopCutscene();
        EXPECT_EQ(OnTop(), Each.After) << Each.Name;
        // The record is dropped in all four cases, also when it was not put back, so the next
        // cutscene cannot restore an old one.
        EXPECT_FALSE(Cutscenes->SavedInputContextOption.IsRecorded()) << Each.Name;
    }
}

// The second request arrives while the cutscene context is on top. Recording again at that point
// would store the cutscene context, and the end would put that back instead of Explore.
TEST_F(CutsceneInputContextTest, TheContextIsRecordedOnlyWhenTheQueueStartsFromNothing)
{
    SwitchTo(Explore);
    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("First")), Keeping(true)));
    SwitchTo(CutsceneContextAsset, 10);
    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("Second")), Keeping(true)));
    EXPECT_EQ(Cutscenes->SavedInputContextOption.InputContext.Get(), Explore)
        << "a forced request while playing keeps the first record";
    Cutscenes->StopCutscene();
    EXPECT_EQ(OnTop(), TEXT("Explore"));
}

// Goes through the refusals first: no context, an ordinary one, and the cutscene context. The load
// context is accepted, but not while the load itself still has the input switched.
TEST_F(CutsceneInputContextTest, ADialogueHandsOverOnlyTheLoadContextAndNotWhileALoadSwitchedInput)
{
    EXPECT_FALSE(Cutscenes->TakeOverInputContextRestore(nullptr));
    EXPECT_FALSE(Cutscenes->TakeOverInputContextRestore(Explore));
    EXPECT_FALSE(Cutscenes->TakeOverInputContextRestore(CutsceneContextAsset));
    // The two flags are set by hand to imitate a running load. They are cleared again afterwards,
    // since the accepted call below uses the same argument.
    Cutscenes->bLoadingCutsceneSubLevels = true;
    Cutscenes->bInputSwitchedForLoad = true;
    EXPECT_FALSE(Cutscenes->TakeOverInputContextRestore(LoadContextAsset)) << "the load restores itself";
    Cutscenes->bInputSwitchedForLoad = false;
    Cutscenes->bLoadingCutsceneSubLevels = false;

    // No cutscene: the pre-load context comes back at once.
    SwitchTo(Dialogue);
    // Fills in the record that a load would have made before switching input: Explore was on top.
    Cutscenes->LoadInputContextOption.InputContext = Explore;
    Cutscenes->LoadInputContextOption.Options = InputContextOption::IgnorePressedKeysUntilRelease;
    EXPECT_TRUE(Cutscenes->TakeOverInputContextRestore(LoadContextAsset));
    EXPECT_EQ(OnTop(), TEXT("Explore"));
    // Putting the context back uses up the record, so it cannot be applied a second time.
    EXPECT_FALSE(Cutscenes->LoadInputContextOption.IsRecorded());
}

// Runs the same handover twice. In the first round Dialogue is still on top at the end and Explore
// replaces it; in the second Menu has taken its place and stays.
TEST_F(CutsceneInputContextTest, AHandedOverRestoreWaitsForTheEndWhileTheDialogueContextStaysOnTop)
{
    UInputContextDataAsset* Menu = Game.MakeContextAsset(TEXT("Menu"));
    for (const bool bDialogueStillOnTop : {true, false})
    {
        Player->SetInputContextOption(InputContextOptionData());
        // The cutscene does not keep its context and the player starts on the default one, so
        // Explore can only come back through the handover.
        ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(bDialogueStillOnTop ? TEXT("Kept") : TEXT("Replaced")),
                                            Keeping(false)));
        SwitchTo(Dialogue);
        Cutscenes->LoadInputContextOption.InputContext = Explore;
        Cutscenes->LoadInputContextOption.Options = InputContextOption::IgnorePressedKeysUntilRelease;
        // True means that the manager has taken on the restore, not that it has been done: the
        // context on top is still the same afterwards.
        EXPECT_TRUE(Cutscenes->TakeOverInputContextRestore(LoadContextAsset));
        EXPECT_EQ(OnTop(), TEXT("Dialogue")) << "nothing changes while the cutscene plays";
        // The manager remembers which context was on top at the handover. At the end it compares
        // this with what is on top then.
        EXPECT_EQ(Cutscenes->PendingRestoreInputContext.Get(), Dialogue);
        if (!bDialogueStillOnTop)
        {
            SwitchTo(Menu);
        }
        Cutscenes->StopCutscene();
        EXPECT_EQ(OnTop(), bDialogueStillOnTop ? TEXT("Explore") : TEXT("Menu"))
            << "the pre-load context comes back only over the dialogue's";
        // Both the pending context and the saved record are gone after the stop, whichever way the
        // comparison went.
        EXPECT_FALSE(Cutscenes->PendingRestoreInputContext.IsValid());
        EXPECT_FALSE(Cutscenes->SavedInputContextOption.IsRecorded());
    }
}
