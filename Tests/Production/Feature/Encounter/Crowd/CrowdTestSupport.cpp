/*
 * Builds the world that the crowd suites share and wraps the solve steps they call. SetUp creates
 * the player, the room and the pointer to the room's crowd component, and the helpers rely on all
 * three. AddMember puts enemies on the room's list, Context turns settings into a solve context,
 * and Solve and SolveSeats run the component's steps on the members it gathers.
 */
#include "CrowdTestSupport.h"

#include "AIController.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "NativeGameplayTags.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Defined at namespace scope, so the tag is registered before a test asks AddMember for a ranged
// enemy.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_CrowdTest_Ranged, "Character.Type.Ranged");
} // namespace

void CrowdTestWorld::SetUp()
{
    ASSERT_TRUE(Game.IsReady());
    // The override is global state, so it is cleared before and after each test to keep one test
    // from changing the next.
    FCrowdAvoidanceOverride::Reset();
    Player = Game.World()->SpawnActor<ACharacterBase>(FVector::ZeroVector, FRotator::ZeroRotator);
    ASSERT_NE(Player, nullptr);
    Player->HitPoint.SetMaxValue(100.0f);
    Player->SetHitPoint(100.0f);
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying); // hovers where it stands
    APlayerController* Controller = Game.World()->GetFirstPlayerController();
    ASSERT_NE(Controller, nullptr);
    Controller->Possess(Player);
    Room = Game.World()->SpawnActor<ACombatRoom>();
    ASSERT_NE(Room, nullptr);
    Crowd = Room->CrowdPositioningComp;
    ASSERT_NE(Crowd, nullptr);
}

void CrowdTestWorld::TearDown()
{
    FCrowdAvoidanceOverride::Reset();
}

ACharacterAIBase* CrowdTestWorld::AddMember(const FVector& Location, EEnemyRank Rank, bool bRanged)
{
    ACharacterAIBase* Member = Game.World()->SpawnActor<ACharacterAIBase>(Location, FRotator::ZeroRotator);
    EXPECT_NE(Member, nullptr);
    // This function returns a value, so it cannot use a fatal assertion; it records the failure
    // and leaves by hand.
    if (!Member)
    {
        return nullptr;
    }
    Member->HitPoint.SetMaxValue(100.0f);
    Member->SetHitPoint(100.0f);
    // A flying member is not pulled down by gravity and keeps the height the test gave it.
    Member->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
    Member->SetActorLocation(Location); // where asked, whatever the spawn's collision did
    Member->EnemyRank = Rank;
    if (bRanged)
    {
        Member->CharacterTypes.AddTag(TAG_CrowdTest_Ranged);
    }
    Room->SpawnedMembers.Add(Member);
    return Member;
}

UBlackboardComponent* CrowdTestWorld::GiveBlackboard(ACharacterAIBase& Member)
{
    UBlackboardData* Asset = NewObject<UBlackboardData>();
    // The key names are read from the component, so the blackboard has exactly the entries that
    // publishing writes to.
    Asset->AddKey<UBlackboardKeyType_Vector>(Crowd->TargetLocationKeyName);
    Asset->AddKey<UBlackboardKeyType_Bool>(Crowd->AtCombatSpotKeyName);
    AAIController* Controller = Game.World()->SpawnActor<AAIController>();
    // Has to be set before Possess, which would otherwise start the AI logic.
    Controller->bStartAILogicOnPossess = false;
    Controller->Possess(&Member);
    UBlackboardComponent* Used = nullptr;
    EXPECT_TRUE(Controller->UseBlackboard(Asset, Used));
    return Used;
}

FCrowdSolveContext CrowdTestWorld::Context(const FCrowdPositioningSetting& Settings) const
{
    FCrowdSolveContext Result;
    // A failed build is reported but does not stop the test; the caller then gets the context as
    // the call left it.
    EXPECT_TRUE(Crowd->BuildSolveContext(*Player, Settings, Result));
    return Result;
}

void CrowdTestWorld::Solve(const FCrowdPositioningSetting& Settings)
{
    FCrowdSolveContext Built = Context(Settings);
    Crowd->Solve(Built, Crowd->GatherMembers());
}

FCrowdSolveState CrowdTestWorld::SolveSeats(const FCrowdPositioningSetting& Settings)
{
    FCrowdSolveContext Built = Context(Settings);
    FCrowdSolveState State;
    // Fills the arrays that the four steps after it read and change, so it has to come first.
    // Those four follow in order of claim: remembered seats, preemption, handover, and then
    // whatever is still free.
    Crowd->BuildSeatState(Built, Crowd->GatherMembers(), State);
    Crowd->RestoreRememberedSeats(Built, State);
    Crowd->PreemptSeats(Built, State);
    Crowd->HandOverSeats(Built, State);
    Crowd->GiveFreeSeats(Built, State);
    return State;
}

int32 CrowdTestWorld::SeatOf(const FCrowdSolveState& State, const ACharacterAIBase* Member)
{
    const int32 Index =
        State.Members.IndexOfByKey(TWeakObjectPtr<ACharacterAIBase>(const_cast<ACharacterAIBase*>(Member)));
    return Index == INDEX_NONE ? -1 : State.Seats[Index];
}

void CrowdTestWorld::Kill(ACharacterAIBase& Member)
{
    // The member stays on the room's list, so later solves meet a dead entry and not a shorter
    // list.
    Member.SetHitPoint(Member.HitPoint.MinValue);
}
