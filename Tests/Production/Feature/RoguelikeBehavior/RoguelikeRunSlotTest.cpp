#include "../GameCore/GameCoreTestSupport.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Roguelike/RoguelikeRunSaveGame.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/StageRun/StageRunSaveGame.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
constexpr const TCHAR* RunSlot = TEXT("Slot1_Run");

TArray<FString> GDoorEvents;

class URoguelikeDoorTestListener : public UObject
{
    DECLARE_CLASS(URoguelikeDoorTestListener, UObject)
public:
    void HandleCommitted(int32 ChoiceIndex) { GDoorEvents.Add(FString::Printf(TEXT("committed %d"), ChoiceIndex)); }
    void HandleEmpty() { GDoorEvents.Add(TEXT("empty")); }
    void HandleAct(FName ActId) { GDoorEvents.Add(TEXT("act ") + ActId.ToString()); }
};
IMPLEMENT_CLASS(URoguelikeDoorTestListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleCommitted, {"ChoiceIndex"});
    REFLECT_FUNCTION(Class, HandleEmpty, {});
    REFLECT_FUNCTION(Class, HandleAct, {"ActId"});
}

// A run graph as content derives it.
UClass* TestRunClass()
{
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

    void WriteRunSlot(USaveGame* Save) { ASSERT_TRUE(FProductionSaveSlots::WriteSlot(Save, RunSlot)); }

    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
    URoguelikeSubsystem* Roguelike = nullptr;
};
} // namespace

TEST_F(RoguelikeRunSlot, TheRunSlotIsWrittenWholeAndReadOnlyWhenCurrent)
{
    Roguelike->RunState.Keys = 4;
    EXPECT_FALSE(Roguelike->SaveRunState()) << "no run slot before a run names one";
    EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(RunSlot));

    Roguelike->UpdateRunSlotName();
    EXPECT_EQ(Roguelike->RunSlotName, FName(RunSlot));
    ASSERT_TRUE(Roguelike->SaveRunState());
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
    for (const FCase& Case : Cases)
    {
        WriteRunSlot(Case.Save);
        Roguelike->RunState.Keys = 2;
        Roguelike->LoadRunState();
        EXPECT_EQ(Roguelike->RunState.Keys, 0) << Case.Name << ": the state is reset";
        EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(RunSlot)) << Case.Name;
        EXPECT_TRUE(Runs.Log().Contains(Case.Logged)) << Case.Name;
    }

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
    Listener->AddToRoot();
    Roguelike->OnChoiceCommitted.AddDynamic(Listener, &URoguelikeDoorTestListener::HandleCommitted);
    Roguelike->OnAutoChoiceEmpty.AddDynamic(Listener, &URoguelikeDoorTestListener::HandleEmpty);
    Roguelike->OnActRequested.AddDynamic(Listener, &URoguelikeDoorTestListener::HandleAct);
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    const bool bSavedAuto = Settings->bAutoCommitDoorChoice;

    RoguelikeDoorChoiceData Heal;
    Heal.RoomType = ERoguelikeRoomType::Heal;
    RoguelikeDoorChoiceData EliteKey;
    EliteKey.RoomType = ERoguelikeRoomType::Key;
    EliteKey.Stamp = ERoguelikeStampType::Elite;
    Roguelike->DoorChoices = {Heal, EliteKey};
    Roguelike->CommitChoice(1);
    EXPECT_TRUE(GDoorEvents.IsEmpty()) << "no run state machine";

    UFSMRoguelikeRun* Run = NewObject<UFSMRoguelikeRun>(Roguelike, TestRunClass());
    Roguelike->RunStateMachine = Run;
    for (const int32 Index : {-1, 2})
    {
        Roguelike->CommitChoice(Index);
    }
    EXPECT_TRUE(GDoorEvents.IsEmpty()) << "-1 and the door count";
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
    EXPECT_EQ(FString::Join(GDoorEvents, TEXT(" | ")), TEXT("committed 1 | empty | committed 0 | act ActB"));

    Settings->bAutoCommitDoorChoice = bSavedAuto;
    Roguelike->RunStateMachine = nullptr;
    Roguelike->DoorChoices.Reset();
    Listener->RemoveFromRoot();
    Listener->MarkAsGarbage();
    GDoorEvents.Reset();
}
