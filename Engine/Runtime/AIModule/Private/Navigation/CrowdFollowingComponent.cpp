/*
 * Bends a path follower's direction away from nearby agents. The setters store group masks and
 * quality, and UpdateCrowdAgentParams copies them into PushedParams, the only copy that
 * ShouldAvoid and AdjustMoveDirection read. A change made with bUpdateAgent false therefore has no
 * effect on steering until the next update. AdjustMoveDirection sums a push from each neighbour in
 * range and adds it to the path direction.
 */
#include "Navigation/CrowdFollowingComponent.h"

#include "AIController.h"
#include "Components/CapsuleComponent.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

#include <limits>

IMPLEMENT_STRUCT(FNavAvoidanceMask, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, Packed);
}

IMPLEMENT_CLASS(UCrowdFollowingComponent, "/Script/AIModule")
{
    REFLECT_FUNCTION(Class, SetAvoidanceGroup, {TEXT("GroupFlags"), TEXT("bUpdateAgent")});
    REFLECT_FUNCTION(Class, SetGroupsToAvoid, {TEXT("GroupFlags"), TEXT("bUpdateAgent")});
    REFLECT_FUNCTION(Class, SetGroupsToIgnore, {TEXT("GroupFlags"), TEXT("bUpdateAgent")});
    REFLECT_FUNCTION(Class, UpdateCrowdAgentParams);
}

void UCrowdFollowingComponent::SetAvoidanceGroup(int32 GroupFlags, bool bUpdateAgent)
{
    // The whole mask is replaced, so flags set earlier are lost unless the caller passes them
    // again.
    AvoidanceGroup.Packed = GroupFlags;
    if (bUpdateAgent)
    {
        UpdateCrowdAgentParams();
    }
}

void UCrowdFollowingComponent::SetGroupsToAvoid(int32 GroupFlags, bool bUpdateAgent)
{
    GroupsToAvoid.Packed = GroupFlags;
    if (bUpdateAgent)
    {
        UpdateCrowdAgentParams();
    }
}

void UCrowdFollowingComponent::SetGroupsToIgnore(int32 GroupFlags, bool bUpdateAgent)
{
    GroupsToIgnore.Packed = GroupFlags;
    if (bUpdateAgent)
    {
        UpdateCrowdAgentParams();
    }
}

void UCrowdFollowingComponent::SetCrowdAvoidanceQuality(ECrowdAvoidanceQuality::Type Quality,
                                                        bool bUpdateAgent)
{
    AvoidanceQuality = Quality;
    if (bUpdateAgent)
    {
        UpdateCrowdAgentParams();
    }
}

// The state is not among the values UpdateCrowdAgentParams copies, hence no update flag.
void UCrowdFollowingComponent::SetCrowdSimulationState(ECrowdSimulationState::Type NewState)
{
    SimulationState = NewState;
}

void UCrowdFollowingComponent::UpdateCrowdAgentParams()
{
    PushedParams.AvoidanceGroup = AvoidanceGroup.Packed;
    PushedParams.GroupsToAvoid = GroupsToAvoid.Packed;
    PushedParams.GroupsToIgnore = GroupsToIgnore.Packed;
    PushedParams.AvoidanceQuality = AvoidanceQuality;
}

// Compares this agent's masks with the other's group, so the answer can differ when the roles are
// swapped. Ignoring wins over avoiding: with avoid mask 6 and the other in group 2 the result is
// true, but an ignore mask of 2 makes it false.
bool UCrowdFollowingComponent::ShouldAvoid(const UCrowdFollowingComponent& Other) const
{
    return (PushedParams.GroupsToAvoid & Other.PushedParams.AvoidanceGroup) != 0 &&
           (PushedParams.GroupsToIgnore & Other.PushedParams.AvoidanceGroup) == 0;
}

namespace
{
// Takes the scaled capsule radius of a character and falls back to 34 for other pawns or a missing
// capsule.
float AgentRadius(const APawn* Pawn)
{
    const auto* Character = Cast<ACharacter>(Pawn);
    return Character && Character->GetCapsuleComponent()
               ? Character->GetCapsuleComponent()->GetScaledCapsuleRadius()
               : 34.0f;
}
} // namespace

FVector UCrowdFollowingComponent::AdjustMoveDirection(const FVector& PathDirection) const
{
    const APawn* Pawn = GetPawn();
    UWorld* World = GetWorld();
    if (!IsCrowdSimulationEnabled() || !Pawn || !World || PathDirection.IsNearlyZero())
    {
        return PathDirection;
    }
    const FVector Location = Pawn->GetActorLocation();
    const float MyRadius = AgentRadius(Pawn);
    FVector Push = FVector::ZeroVector;
    // Starting at the largest double lets the first accepted neighbour become the nearest.
    double NearestDistance = std::numeric_limits<double>::max();
    FVector NearestPush = FVector::ZeroVector;
    // Neighbours are found through AI controllers, so a pawn without one is never avoided.
    for (TActorIterator<AAIController> It(World); It; ++It)
    {
        const auto* Other = Cast<UCrowdFollowingComponent>(It->GetPathFollowingComponent());
        const APawn* OtherPawn = It->GetPawn();
        if (!Other || Other == this || !OtherPawn || !ShouldAvoid(*Other))
        {
            continue;
        }
        FVector Away = Location - OtherPawn->GetActorLocation();
        // Separation is horizontal only; agents on different floors still push each other if they
        // are close in plan.
        Away.Z = 0.0;
        const double Distance = Away.Size();
        const double Range = AvoidanceRangeMultiplier * (MyRadius + AgentRadius(OtherPawn));
        // The lower bound also protects the division by Distance when two agents share a spot.
        if (Distance >= Range || Distance <= UE_KINDA_SMALL_NUMBER)
        {
            continue;
        }
        // The push fades linearly to zero at Range. With both radii 34 and a multiplier of 2,
        // Range is 136, and a neighbour at 34 pushes with (136 - 34) / 136 = 0.75.
        const FVector Contribution = Away / Distance * ((Range - Distance) / Range);
        Push += Contribution;
        if (Distance < NearestDistance)
        {
            NearestDistance = Distance;
            NearestPush = Contribution;
        }
    }
    // Low quality reacts to the nearest neighbour alone; other settings use the sum.
    if (PushedParams.AvoidanceQuality == ECrowdAvoidanceQuality::Low)
    {
        Push = NearestPush;
    }
    const FVector Steered = PathDirection + Push * SeparationWeight;
    // If the push cancels the path direction, the original is kept so that the agent doesn't
    // stall.
    return Steered.IsNearlyZero() ? PathDirection : Steered.GetSafeNormal2D();
}
