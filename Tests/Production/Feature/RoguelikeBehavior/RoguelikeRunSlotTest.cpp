/*
 * Exercises the roguelike subsystem against a started game: saving and loading the run slot,
 * committing doors, keys and bonuses, the tutorial context, chunk types and seeds. The fixture
 * writes a main slot and makes it current, and the subsystem derives the run slot's name from it.
 * Event tests bind a listener whose handlers append text to one array, so a single comparison
 * checks both order and arguments. That array, the listener's static callback and the settings
 * default object outlive a test, so a test that changes them must put them back.
 */
#include "../GameCore/GameCoreTestSupport.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Roguelike/RoguelikeRunSaveGame.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Engine/World.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/StageRun/StageRunSaveGame.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Spelled out rather than derived, so a change in how UpdateRunSlotName forms the name from
// "Slot1" fails a test.
constexpr const TCHAR* RunSlot = TEXT("Slot1_Run");

// Not cleared by the fixture: a test that binds a listener resets it before binding and again at
// its end.
TArray<FString> GDoorEvents;

// Dynamic delegates bind an object and a reflected function, so the handlers sit on a UObject
// class and are registered below.
class URoguelikeDoorTestListener : public UObject
{
    DECLARE_CLASS(URoguelikeDoorTestListener, UObject)
public:
    void HandleCommitted(int32 ChoiceIndex) { GDoorEvents.Add(FString::Printf(TEXT("committed %d"), ChoiceIndex)); }
    void HandleEmpty() { GDoorEvents.Add(TEXT("empty")); }
    void HandleAct(FName ActId) { GDoorEvents.Add(TEXT("act ") + ActId.ToString()); }
    void HandleKeys()
    {
        // Recorded before the callback runs, so a broadcast nested inside it would show up as a
        // second "keys" after this one.
        GDoorEvents.Add(TEXT("keys"));
        if (GReenter)
        {
            GReenter();
        }
    }
    // Called from inside the keys event when set.
    static inline TFunction<void()> GReenter;
};
IMPLEMENT_CLASS(URoguelikeDoorTestListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleCommitted, {"ChoiceIndex"});
    REFLECT_FUNCTION(Class, HandleEmpty, {});
    REFLECT_FUNCTION(Class, HandleAct, {"ActId"});
    REFLECT_FUNCTION(Class, HandleKeys, {});
}

// A run graph as content derives it.
UClass* TestRunClass()
{
    // Built on first use and shared by the tests of this process. The static pointer alone does
    // not protect the class from garbage collection, hence the rooting.
    static UClass* Class = []
    {
        UClass* Made = FGeneratedClassBuilder(UFSMRoguelikeRun::StaticClass(), TEXT("BP_RogueDoorTestRun_C")).Finish();
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

// A game with the current main slot "Slot1".
class RoguelikeRunSlot : public ::testing::Test
{
protected:
    // The subsystem is reached through the game instance, so the game must start first. A failed
    // ASSERT here keeps the test body from running, which is why the tests use Game and Roguelike
    // without null checks.
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Plain));
        Game = Runs.GameInstance();
        Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Game);
        ASSERT_NE(Roguelike, nullptr);
        UMainSaveGame* Save = NewObject<UMainSaveGame>();
        ASSERT_TRUE(FProductionSaveSlots::WriteSlot(Save, TEXT("Slot1")));
        Game->SetCurrentSaveGameData(Save, FName(TEXT("Slot1")));
    }

    // The ASSERT returns from this helper only: a failed write is recorded, but the calling test
    // carries on.
    void WriteRunSlot(USaveGame* Save) { ASSERT_TRUE(FProductionSaveSlots::WriteSlot(Save, RunSlot)); }

    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
    URoguelikeSubsystem* Roguelike = nullptr;
};
} // namespace

TEST_F(RoguelikeRunSlot, TheRunSlotIsWrittenWholeAndReadOnlyWhenCurrent)
{
    // The run slot name is still unset, so the save is refused. The 4 keys stay in memory and are
    // what the later save stores.
    Roguelike->RunState.Keys = 4;
    EXPECT_FALSE(Roguelike->SaveRunState()) << "no run slot before a run names one";
    EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(RunSlot));

    Roguelike->UpdateRunSlotName();
    EXPECT_EQ(Roguelike->RunSlotName, FName(RunSlot));
    ASSERT_TRUE(Roguelike->SaveRunState());
    // Wipes the copy in memory, so the 4 keys read back can only have come from the slot.
    Roguelike->RunState = RoguelikeRunState();
    Roguelike->LoadRunState();
    EXPECT_EQ(Roguelike->RunState.Keys, 4);

    URoguelikeRunSaveGame* Older = NewObject<URoguelikeRunSaveGame>();
    Older->RunState.StateVersion = 6;
    Older->RunState.Keys = 9;
    struct FCase
    {
        const char* Name;
        USaveGame* Save;
        const TCHAR* Logged;
    };
    const FCase Cases[] = {
        {"another version", Older, TEXT("Slot1_Run is deleted: its version 6 is not 7")},
        {"another class", NewObject<UStageRunSaveGame>(), TEXT("Slot1_Run is deleted: it holds a StageRunSaveGame")},
    };
    // Each load deletes the slot it rejects, so every case writes its own first.
    for (const FCase& Case : Cases)
    {
        WriteRunSlot(Case.Save);
        // The 2 tells the outcomes apart: accepting the older state would give 9 keys, ignoring it
        // would leave 2, and only a reset gives 0.
        Roguelike->RunState.Keys = 2;
        Roguelike->LoadRunState();
        EXPECT_EQ(Roguelike->RunState.Keys, 0) << Case.Name << ": the state is reset";
        EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(RunSlot)) << Case.Name;
        EXPECT_TRUE(Runs.Log().Contains(Case.Logged)) << Case.Name;
    }

    // The loop left no slot behind, so one is saved again to give the discard something to delete.
    ASSERT_TRUE(Roguelike->SaveRunState());
    Roguelike->RunState.Keys = 5;
    Roguelike->DiscardRunState();
    EXPECT_EQ(Roguelike->RunState.Keys, 0);
    EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(RunSlot));

    Game->DeleteCurrentSaveSlot();
    Roguelike->UpdateRunSlotName();
    EXPECT_TRUE(Roguelike->RunSlotName.IsNone()) << "no main slot, no run slot";
}

TEST(RoguelikeRooms, EachRoomIsBuiltInTheChunkOfItsRewardAndStamp)
{
    struct FCase
    {
        ERoguelikeRoomType Room;
        ERoguelikeStampType Stamp;
        ERoguelikeChunkType Chunk;
    };
    // The cases show a precedence. Heal keeps its own chunk even with an Elite stamp, the two
    // skill rooms are Elite without any stamp, and an Elite or Stalker stamp lifts a Key or Charm
    // room to Elite. What remains, Max included, is Combat.
    const FCase Cases[] = {
        {ERoguelikeRoomType::Heal, ERoguelikeStampType::Elite, ERoguelikeChunkType::Heal},
        {ERoguelikeRoomType::InstantSkill, ERoguelikeStampType::None, ERoguelikeChunkType::Elite},
        {ERoguelikeRoomType::IgniteSkill, ERoguelikeStampType::None, ERoguelikeChunkType::Elite},
        {ERoguelikeRoomType::Charm, ERoguelikeStampType::Stalker, ERoguelikeChunkType::Elite},
        {ERoguelikeRoomType::Key, ERoguelikeStampType::Elite, ERoguelikeChunkType::Elite},
        {ERoguelikeRoomType::Charm, ERoguelikeStampType::None, ERoguelikeChunkType::Combat},
        {ERoguelikeRoomType::Max, ERoguelikeStampType::None, ERoguelikeChunkType::Combat},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(URoguelikeSubsystem::GetChunkTypeForRoomType(Case.Room, Case.Stamp), Case.Chunk)
            << *UEnum::GetValueAsString(Case.Room) << " " << *UEnum::GetValueAsString(Case.Stamp);
    }
}

TEST_F(RoguelikeRunSlot, ACommittedDoorIsTheNextRoomOnlyWithARunAndADoorOfThatIndex)
{
    GDoorEvents.Reset();
    URoguelikeDoorTestListener* Listener = NewObject<URoguelikeDoorTestListener>();
    // Only a local pointer refers to the listener, which garbage collection does not see, so it is
    // rooted until the end of the test.
    Listener->AddToRoot();
    Roguelike->OnChoiceCommitted.AddDynamic(Listener, &URoguelikeDoorTestListener::HandleCommitted);
    Roguelike->OnAutoChoiceEmpty.AddDynamic(Listener, &URoguelikeDoorTestListener::HandleEmpty);
    Roguelike->OnActRequested.AddDynamic(Listener, &URoguelikeDoorTestListener::HandleAct);
    // This default object is shared by the whole process, so the flag is restored at the end. The
    // checks in between are EXPECTs; an ASSERT there could return early and leave the flag changed
    // for later tests.
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    const bool bSavedAuto = Settings->bAutoCommitDoorChoice;

    RoguelikeDoorChoiceData Heal;
    Heal.RoomType = ERoguelikeRoomType::Heal;
    RoguelikeDoorChoiceData EliteKey;
    EliteKey.RoomType = ERoguelikeRoomType::Key;
    EliteKey.Stamp = ERoguelikeStampType::Elite;
    Roguelike->DoorChoices = {Heal, EliteKey};
    // Index 1 is a valid door, so the missing run machine is the sole reason for the refusal.
    Roguelike->CommitChoice(1);
    EXPECT_TRUE(GDoorEvents.IsEmpty()) << "no run state machine";

    // The machine is never started: committing a door needs it to be set, not to be active.
    UFSMRoguelikeRun* Run = NewObject<UFSMRoguelikeRun>(Roguelike, TestRunClass());
    Roguelike->RunStateMachine = Run;
    // Two doors make 0 and 1 the valid indices, so -1 and 2 are the nearest misses on either side.
    for (const int32 Index : {-1, 2})
    {
        Roguelike->CommitChoice(Index);
    }
    EXPECT_TRUE(GDoorEvents.IsEmpty()) << "-1 and the door count";
    // Neither door is a Charm room, so this value shows that the refused commits wrote nothing.
    EXPECT_EQ(Run->NextRoomType, ERoguelikeRoomType::Charm);
    Roguelike->CommitChoice(1);
    EXPECT_EQ(Run->NextRoomType, ERoguelikeRoomType::Key);
    EXPECT_EQ(Run->NextStamp, ERoguelikeStampType::Elite);

    // Auto-commit off does nothing, even without doors; on, the first door or the empty notice.
    Settings->bAutoCommitDoorChoice = false;
    Roguelike->DoorChoices.Reset();
    Roguelike->TryAutoCommitDoorChoice();
    Settings->bAutoCommitDoorChoice = true;
    Roguelike->TryAutoCommitDoorChoice();
    Roguelike->DoorChoices = {Heal};
    Roguelike->TryAutoCommitDoorChoice();
    EXPECT_EQ(Run->NextRoomType, ERoguelikeRoomType::Heal);
    Roguelike->RequestAct(TEXT("ActB"));
    // The array has not been reset since the start, so a refused commit or the disabled
    // auto-commit would appear here as an extra entry.
    EXPECT_EQ(FString::Join(GDoorEvents, TEXT(" | ")), TEXT("committed 1 | empty | committed 0 | act ActB"));

    Settings->bAutoCommitDoorChoice = bSavedAuto;
    Roguelike->RunStateMachine = nullptr;
    Roguelike->DoorChoices.Reset();
    Listener->RemoveFromRoot();
    Listener->MarkAsGarbage();
    GDoorEvents.Reset();
}

TEST_F(RoguelikeRunSlot, KeysAndBonusesChangeOnlyWithALiveRunStateAndNeverGoBelowZero)
{
    // Changes made without a live state are dropped, not kept for later: the counts below start
    // from 0.
    Roguelike->AddRunKeys(3);
    Roguelike->AddRunTempMaxHealthBonus(20);
    EXPECT_EQ(Roguelike->GetRunKeys(), 0) << "no live run state";
    EXPECT_EQ(Roguelike->GetRunTempMaxHealthBonus(), 0);

    // Without a slot name the saves would be refused, and there would be nothing to load further
    // down.
    Roguelike->UpdateRunSlotName();
    Roguelike->BeginRoguelikeTutorialContext(Runs.World());
    // The tutorial context gives a live run state without a run machine, so HasLiveRunState and
    // IsRunning differ here.
    ASSERT_TRUE(Roguelike->HasLiveRunState());
    EXPECT_FALSE(Roguelike->IsRunning());
    EXPECT_TRUE(Roguelike->RunState.bRunInProgress);
    Roguelike->AddRunKeys(3);
    // The floor applies at each change: 3 - 5 is held at 0, and + 2 then gives 2. Clamping only on
    // reading would carry -2 and end at 0.
    Roguelike->AddRunKeys(-5);
    Roguelike->AddRunKeys(2);
    EXPECT_EQ(Roguelike->GetRunKeys(), 2);
    Roguelike->AddRunTempMaxHealthBonus(-10);
    EXPECT_EQ(Roguelike->GetRunTempMaxHealthBonus(), 0);
    Roguelike->AddRunTempMaxHealthBonus(20);
    EXPECT_EQ(Roguelike->GetRunTempMaxHealthBonus(), 20);
    // The test never calls SaveRunState, so these values reached the slot through the changes
    // themselves.
    const URoguelikeRunSaveGame* Saved = Cast<URoguelikeRunSaveGame>(FProductionSaveSlots::LoadSlot(RunSlot));
    ASSERT_NE(Saved, nullptr) << "every change is saved";
    EXPECT_EQ(Saved->RunState.Keys, 2);
    EXPECT_EQ(Saved->RunState.TempMaxHealthBonus, 20);
    Roguelike->EndRun();
    EXPECT_FALSE(Roguelike->HasLiveRunState()) << "ending a run ends the context";
    EXPECT_EQ(Roguelike->GetRunKeys(), 0);
}

TEST_F(RoguelikeRunSlot, TheTutorialContextBeginsOnceAndEndsOnceWithItsWorld)
{
    GDoorEvents.Reset();
    URoguelikeDoorTestListener* Listener = NewObject<URoguelikeDoorTestListener>();
    Listener->AddToRoot();
    Roguelike->OnRunKeysChanged.AddDynamic(Listener, &URoguelikeDoorTestListener::HandleKeys);

    Roguelike->BeginRoguelikeTutorialContext(Runs.World());
    EXPECT_TRUE(Game->GetProgressionDataRef().bUseTemporaryProgression);
    Roguelike->AddRunKeys(1);
    Roguelike->BeginRoguelikeTutorialContext(Runs.World());
    // The second begin leaves the 1 key in place instead of starting over at 0.
    EXPECT_EQ(Roguelike->GetRunKeys(), 1) << "begun twice is one context";
    EXPECT_EQ(GDoorEvents.Num(), 2);

    // Its end runs once, even when a listener of its own events ends it again.
    GDoorEvents.Reset();
    // The end broadcasts the keys event, whose handler calls the end again before the outer call
    // has returned. The nested call must find the context already ended, or the two would call
    // each other without limit.
    URoguelikeDoorTestListener::GReenter = [this] { Roguelike->EndRoguelikeTutorialContext(); };
    Roguelike->EndRoguelikeTutorialContext();
    // Cleared at once, because a later keys event would otherwise end the next context, and the
    // lambda holds this fixture's pointer.
    URoguelikeDoorTestListener::GReenter = nullptr;
    EXPECT_EQ(GDoorEvents, TArray<FString>{TEXT("keys")});
    EXPECT_FALSE(Roguelike->HasLiveRunState());
    EXPECT_FALSE(Game->GetProgressionDataRef().bUseTemporaryProgression);
    EXPECT_EQ(Roguelike->GetRunKeys(), 0);

    // The world's teardown ends it by itself.
    Roguelike->BeginRoguelikeTutorialContext(Runs.World());
    // Nothing here calls the end; leaving the world is what triggers it.
    ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Play));
    EXPECT_FALSE(Roguelike->HasLiveRunState());
    // A context begun in the new world is not ended by the old world's teardown.
    Roguelike->BeginRoguelikeTutorialContext(Runs.World());
    EXPECT_TRUE(Roguelike->HasLiveRunState());
    Roguelike->EndRoguelikeTutorialContext();

    Listener->RemoveFromRoot();
    Listener->MarkAsGarbage();
    GDoorEvents.Reset();
}

TEST(RoguelikeSeed, TheArgumentBeatsTheRunClassWhichBeatsTheCounter)
{
    // Low 32 bits 5: 5 x 196314165 + 907633515 = 1889204340; >> 9 = 3689852; the fraction
    // 3689852 / 2^23 times 2^31 is 3689852 x 256.
    const uint64 Cycles = (uint64(1) << 32) | 5u;
    EXPECT_EQ(URoguelikeSubsystem::FreshSeed(Cycles), 944602112);

    UFSMRoguelikeRun* Overriding = NewObject<UFSMRoguelikeRun>(GetTransientPackage(), TestRunClass());
    Overriding->bOverrideSeed = true;
    Overriding->Seed = 7;
    UFSMRoguelikeRun* Plain = NewObject<UFSMRoguelikeRun>(GetTransientPackage(), TestRunClass());
    Plain->Seed = 7;
    // The first argument says whether 42 was given at all. When it is false, 42 is ignored and not
    // used as a fallback.
    EXPECT_EQ(URoguelikeSubsystem::ChooseRunSeed(true, 42, Overriding, Cycles), 42);
    EXPECT_EQ(URoguelikeSubsystem::ChooseRunSeed(false, 42, Overriding, Cycles), 7);
    // Plain also carries Seed 7, but without bOverrideSeed it does not count, so the counter
    // decides, just as it does with no run object.
    EXPECT_EQ(URoguelikeSubsystem::ChooseRunSeed(false, 42, Plain, Cycles), 944602112);
    EXPECT_EQ(URoguelikeSubsystem::ChooseRunSeed(false, 42, nullptr, Cycles), 944602112);

    // A negative seed is kept as it is. The stream's current seed still equals the initial one
    // because nothing has been drawn.
    Plain->SetRunSeed(-3);
    EXPECT_EQ(Plain->RunSeed, -3);
    EXPECT_EQ(Plain->RandomStream.GetInitialSeed(), -3);
    EXPECT_EQ(Plain->RandomStream.GetCurrentSeed(), -3);
    Overriding->MarkAsGarbage();
    Plain->MarkAsGarbage();
}
