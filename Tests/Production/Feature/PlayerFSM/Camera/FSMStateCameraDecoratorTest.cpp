/*
 * Checks how a camera decorator state turns its configured entries into requests, and how those
 * requests enter and leave the player's camera component. One test calls BuildRequests on a bare
 * state object, with no player or graph involved. The other spawns a player with the graph from
 * SpawnGraph, drives it with notify events and counts the component's active list after each step.
 * Its steps build on one another, so their order can't change without new counts.
 */
#include "Feature/PlayerFSM/Camera/FSMStateCameraDecorator.h"
#include "../PlayerFSMTestSupport.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/PlayerFSM/FSMInputTransition.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Instance/SMStateInstance_Base.h"

#include <gtest/gtest.h>

namespace
{
// A player whose graph goes Start -> Decorated -> After on the named notifies "Go" and "Leave",
// and a decorator state whose entries are made here.
class FSMStateCameraDecoratorTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so Game still exists while the
        // objects are marked. Marking doesn't free them at once; it lets the garbage collector
        // reclaim them.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    template <class T> T* Make()
    {
        T* Object = NewObject<T>();
        Garbage.Add(Object);
        return Object;
    }
    // The lock-target mode is turned off here so that a test can tell an entry's own modes from
    // the defaults. The two-second duration is set even when the delay is off.
    PlayerCameraDecoratorParams Entry(bool bDelayRemove = false)
    {
        PlayerCameraDecoratorParams Params;
        Params.bCameraModeLockTarget = false;
        Params.bDelayRemove = bDelayRemove;
        Params.DelayRemoveDuration = 2.0f;
        Params.CameraDecorator = Make<UPlayerCameraDecoratorBase>();
        return Params;
    }
    ARecordingPlayer* SpawnGraph(TFunction<void(UFSMStateCameraDecorator&)> Edit)
    {
        FSMGeneratedClassBuilder Builder(TEXT("BP_CameraDecoratorGraph"),
                                         UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Start =
            Builder.AddState(TEXT("Start"), Builder.Root(), UFSMPlayerStateNodeBase::StaticClass());
        const FSMNodeHandle Decorated =
            Builder.AddState(TEXT("Decorated"), Builder.Root(), UFSMStateCameraDecorator::StaticClass());
        const FSMNodeHandle After =
            Builder.AddState(TEXT("After"), Builder.Root(), UFSMPlayerStateNodeBase::StaticClass());
        Builder.Entry(Start);
        // The edit runs on the node's template, before the player is spawned from the builder, so
        // the state starts with its entries in place. The cast holds because Decorated was added
        // with exactly that class.
        Builder.EditTemplate(Decorated,
                             [Edit](USMNodeInstance& T) { Edit(static_cast<UFSMStateCameraDecorator&>(T)); });
        const auto OnEvent = [&Builder](FSMNodeHandle From, FSMNodeHandle To, const TCHAR* Name)
        { FPlayerFSMGame::AddEventTransition(Builder, From, To, Name); };
        OnEvent(Start, Decorated, TEXT("Go"));
        OnEvent(Decorated, After, TEXT("Leave"));
        return Game.SpawnPlayer(Builder);
    }
    void Fire(ACharacterBase* Player, const TCHAR* Name) { Game.FireEvent(Player, Name); }

    FPlayerFSMGame Game;
    TArray<UObject*> Garbage;
};
} // namespace

TEST_F(FSMStateCameraDecoratorTest, RequestsComeFromTheListOrTheSetsInOrderWithTheStatePriority)
{
    UFSMStateCameraDecorator* State = Make<UFSMStateCameraDecorator>();
    State->CameraDecoratorPriority = 7;
    State->CameraDecorators = {Entry(), Entry(true)};
    PlayerCameraDecoratorParamsSet Set;
    Set.bCameraModeGameplay = false;
    Set.CameraDecorators.SetNum(2);
    Set.CameraDecorators[0].CameraDecorator = Make<UPlayerCameraDecoratorBase>();
    Set.CameraDecorators[1].CameraDecorator = Make<UPlayerCameraDecoratorBase>();
    Set.CameraDecorators[1].bDelayRemove = true;
    // Both sets are copies that share the same two decorator objects, so results must be told
    // apart by position: indices 0 and 1 come from the first set, 2 and 3 from the second.
    State->CameraDecoratorSets = {Set, Set};

    TArray<PlayerCameraDecoratorData> Requests = State->BuildRequests();
    ASSERT_EQ(Requests.Num(), 2) << "sets off: only the list";
    EXPECT_EQ(Requests[0].CameraDecorator, State->CameraDecorators[0].CameraDecorator);
    EXPECT_TRUE(Requests[1].bDelayRemove);
    EXPECT_EQ(Requests[1].DelayRemoveDuration, 2.0f);
    EXPECT_FALSE(Requests[0].bCameraModeLockTarget);
    for (const PlayerCameraDecoratorData& Request : Requests)
    {
        EXPECT_EQ(Request.PriorityType, EPlayerCameraPriorityType::State);
        EXPECT_EQ(Request.Priority, 7);
    }
    // The list keeps its two entries, so a count of 4 (two sets of two items) also proves that the
    // list is ignored in this mode; adding both would give 6.
    State->bUseCameraDecoratorSets = true;
    Requests = State->BuildRequests();
    ASSERT_EQ(Requests.Num(), 4) << "each item of each set";
    EXPECT_EQ(Requests[1].CameraDecorator, Set.CameraDecorators[1].CameraDecorator);
    EXPECT_TRUE(Requests[1].bDelayRemove) << "the item's removal";
    EXPECT_FALSE(Requests[1].bCameraModeGameplay) << "the set's modes";
    EXPECT_TRUE(Requests[1].bCameraModeLockTarget);
}

TEST_F(FSMStateCameraDecoratorTest, EndRemovesOnlyItsOwnAndAReBeginReplacesTheEarlier)
{
    // Written by the edit callback, so that the live state's request can be compared with the very
    // object placed on the template.
    UPlayerCameraDecoratorBase* First = nullptr;
    ARecordingPlayer* Player = SpawnGraph(
        [this, &First](UFSMStateCameraDecorator& State)
        {
            State.CameraDecorators = {Entry(), Entry(true)};
            First = State.CameraDecorators[0].CameraDecorator;
        });
    ASSERT_NE(Player, nullptr);
    UPlayerCameraComponent* Camera = Player->GetPlayerCameraComponent();
    ASSERT_NE(Camera, nullptr);
    // Stands in for a decorator from another source. The state holds no handle for it, so it must
    // survive each replace and removal below.
    const PlayerCameraDecoratorData Foreign(Entry(), EPlayerCameraPriorityType::Notify, 0);
    Camera->AddCameraDecorator(Foreign);
    ASSERT_EQ(Camera->GetActiveCameraDecorators().Num(), 1);

    Fire(Player, TEXT("Go"));
    ASSERT_EQ(Camera->GetActiveCameraDecorators().Num(), 3);
    // The list keeps its order by type: the state's entries before the notify's.
    EXPECT_EQ(Camera->GetActiveCameraDecorators()[0].CameraDecorator, First);
    EXPECT_EQ(Camera->GetActiveCameraDecorators()[0].PriorityType, EPlayerCameraPriorityType::State);
    EXPECT_EQ(Camera->GetActiveCameraDecorators()[2].PriorityType, EPlayerCameraPriorityType::Notify);

    // Beginning again without an end first: the earlier two go before the new two come.
    UFSMStateCameraDecorator* State = Cast<UFSMStateCameraDecorator>(FPlayerFSMGame::ActiveState(Player));
    ASSERT_NE(State, nullptr);
    // Of the state's two entries the first goes at once and the delayed one stays, marked as
    // removing. With the foreign one and the two new ones that makes 1 + 1 + 2 = 4.
    State->AddCameraDecorators(Camera);
    ASSERT_EQ(Camera->GetActiveCameraDecorators().Num(), 4)
        << "the delayed one waits, the others are replaced";
    EXPECT_TRUE(Camera->GetActiveCameraDecorators()[0].bDelayRemoving);

    // This time the old delayed entry and the one just replaced are both dropped, which leaves the
    // foreign decorator and two new ones, 3 in all.
    State->bClearDelayRemoves = true;
    State->AddCameraDecorators(Camera);
    EXPECT_EQ(Camera->GetActiveCameraDecorators().Num(), 3) << "waiting removals are cleared before adding";

    Fire(Player, TEXT("Leave"));
    // Leaving removes the plain entry at once but only starts the delayed one's removal, so 3
    // becomes 2. The state gives up its handles even though that entry is still listed.
    const TArray<ActivePlayerCameraDecoratorData>& Left = Camera->GetActiveCameraDecorators();
    ASSERT_EQ(Left.Num(), 2) << "the foreign one stays, the delayed one waits";
    EXPECT_TRUE(Left[0].bDelayRemoving);
    EXPECT_EQ(Left[1].PriorityType, EPlayerCameraPriorityType::Notify);
    EXPECT_TRUE(State->GetCameraDecoratorHandles().IsEmpty());
}
