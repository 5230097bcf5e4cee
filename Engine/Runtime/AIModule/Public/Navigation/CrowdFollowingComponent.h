// UCrowdFollowingComponent: path following that takes part in crowd avoidance: the agent's
// avoidance group, the groups it avoids and ignores, and its avoidance quality.
//
// Rules a caller must know:
// - The crowd steers by the agent parameters last pushed to it: a setter with bUpdateAgent (the
//   default) pushes them at once; one without changes only the component's own settings (read
//   back by the getters) until UpdateCrowdAgentParams pushes them all.
// - While crowd simulation is enabled, the move direction bends away from the other crowd agents
//   this one avoids (their group is in GroupsToAvoid and not in GroupsToIgnore) that are within
//   AvoidanceRangeMultiplier x the two agents' radii; the closer, the stronger. Quality Low
//   looks at the nearest such agent only.
// - ObstacleOnly and Disabled follow the path without avoiding agents.
#pragma once

#include "Navigation/PathFollowingComponent.h"

namespace ECrowdAvoidanceQuality
{
enum Type : uint8
{
    Low,
    Medium,
    Good,
    High,
};
}

namespace ECrowdSimulationState
{
enum Type : uint8
{
    Enabled,
    ObstacleOnly,
    Disabled,
};
}

// A set of avoidance groups, one bit each.
struct AIMODULE_API FNavAvoidanceMask
{
    DECLARE_STRUCT(FNavAvoidanceMask)

    int32 Packed = 0;

    void SetGroup(int32 GroupID) { Packed |= (1 << GroupID); }
    void ClearGroup(int32 GroupID) { Packed &= ~(1 << GroupID); }
    bool HasGroup(int32 GroupID) const { return (Packed & (1 << GroupID)) != 0; }
};

// What the crowd knows of an agent: the parameters of its last push.
struct AIMODULE_API FCrowdAgentParams
{
    int32 AvoidanceGroup = 1;
    int32 GroupsToAvoid = -1;
    int32 GroupsToIgnore = 0;
    ECrowdAvoidanceQuality::Type AvoidanceQuality = ECrowdAvoidanceQuality::High;
};

class AIMODULE_API UCrowdFollowingComponent : public UPathFollowingComponent
{
    DECLARE_CLASS(UCrowdFollowingComponent, UPathFollowingComponent)
public:
    void SetAvoidanceGroup(int32 GroupFlags, bool bUpdateAgent = true);
    void SetGroupsToAvoid(int32 GroupFlags, bool bUpdateAgent = true);
    void SetGroupsToIgnore(int32 GroupFlags, bool bUpdateAgent = true);
    void SetCrowdAvoidanceQuality(ECrowdAvoidanceQuality::Type Quality, bool bUpdateAgent = true);
    void SetCrowdSimulationState(ECrowdSimulationState::Type NewState);
    int32 GetAvoidanceGroup() const { return AvoidanceGroup.Packed; }
    int32 GetGroupsToAvoid() const { return GroupsToAvoid.Packed; }
    int32 GetGroupsToIgnore() const { return GroupsToIgnore.Packed; }
    ECrowdAvoidanceQuality::Type GetCrowdAvoidanceQuality() const { return AvoidanceQuality; }
    ECrowdSimulationState::Type GetCrowdSimulationState() const { return SimulationState; }
    bool IsCrowdSimulationEnabled() const { return SimulationState == ECrowdSimulationState::Enabled; }
    // Pushes the component's avoidance settings to the crowd.
    void UpdateCrowdAgentParams();
    const FCrowdAgentParams& GetCrowdAgentParams() const { return PushedParams; }
    // Whether this agent steers around Other, by what the crowd knows of both (Other's group is
    // avoided and not ignored).
    bool ShouldAvoid(const UCrowdFollowingComponent& Other) const;

    float AvoidanceRangeMultiplier = 2.0f;
    float SeparationWeight = 2.0f;

protected:
    FVector AdjustMoveDirection(const FVector& PathDirection) const override;

private:
    FNavAvoidanceMask AvoidanceGroup{1};
    FNavAvoidanceMask GroupsToAvoid{-1};
    FNavAvoidanceMask GroupsToIgnore{0};
    ECrowdAvoidanceQuality::Type AvoidanceQuality = ECrowdAvoidanceQuality::High;
    ECrowdSimulationState::Type SimulationState = ECrowdSimulationState::Enabled;
    FCrowdAgentParams PushedParams;
};
