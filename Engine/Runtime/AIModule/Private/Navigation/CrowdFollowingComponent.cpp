#include "Navigation/CrowdFollowingComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FNavAvoidanceMask, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, Packed);
}

IMPLEMENT_CLASS(UCrowdFollowingComponent, "/Script/AIModule")
{
    REFLECT_FUNCTION(Class, SetAvoidanceGroup, {TEXT("GroupFlags"), TEXT("bUpdateAgent")});
    REFLECT_FUNCTION(Class, SetGroupsToAvoid, {TEXT("GroupFlags"), TEXT("bUpdateAgent")});
    REFLECT_FUNCTION(Class, SetGroupsToIgnore, {TEXT("GroupFlags"), TEXT("bUpdateAgent")});
}

void UCrowdFollowingComponent::SetAvoidanceGroup(int32 GroupFlags, bool)
{
    AvoidanceGroup.Packed = GroupFlags;
}

void UCrowdFollowingComponent::SetGroupsToAvoid(int32 GroupFlags, bool)
{
    GroupsToAvoid.Packed = GroupFlags;
}

void UCrowdFollowingComponent::SetGroupsToIgnore(int32 GroupFlags, bool)
{
    GroupsToIgnore.Packed = GroupFlags;
}

void UCrowdFollowingComponent::SetCrowdAvoidanceQuality(ECrowdAvoidanceQuality::Type Quality, bool)
{
    AvoidanceQuality = Quality;
}

void UCrowdFollowingComponent::SetCrowdSimulationState(ECrowdSimulationState::Type NewState)
{
    SimulationState = NewState;
}

bool UCrowdFollowingComponent::ShouldAvoid(const UCrowdFollowingComponent& Other) const
{
    return (GroupsToAvoid.Packed & Other.AvoidanceGroup.Packed) != 0 &&
           (GroupsToIgnore.Packed & Other.AvoidanceGroup.Packed) == 0;
}
