// UAvoidanceManager: the world's reciprocal velocity avoidance (UWorld::GetAvoidanceManager). Character
// movement components with bUseRVOAvoidance register here; each frame every walking one asks for a
// velocity near the one it wants that does not run into the agents it avoids, and reports where it
// went.
//
// Rules a caller must know:
// - An agent avoids another when the other's avoidance group is among its GroupsToAvoid and not
//   among its GroupsToIgnore, the other is within its AvoidanceConsiderationRadius (plus the other's
//   radius, on the ground plane) and their capsules overlap in height (with HeightCheckMargin).
// - Each pair shares the work by weight: an agent takes (other's weight + 1 - its own weight) / 2 of
//   it, so equal weights share it evenly, a heavier agent gives way less, and an agent of weight 1
//   does not avoid at all. An agent whose velocity is locked for a while (OverrideToMaxWeight, after
//   it chose a velocity) counts as weight 1 for the others.
// - A velocity runs into another agent when, over the next DeltaTimeToPredict seconds, the two
//   would come closer than their radii together times ArtificialRadiusExpansion (agents already that
//   close only run into each other while they close in). The wanted velocity is kept when it runs
//   into none; otherwise the answer is the candidate (the wanted velocity turned by multiples of
//   15 degrees, at full and half speed, or standing still) with the least deviation plus a penalty
//   for the soonest collision; of equal candidates the one turned towards +yaw wins, so two agents
//   meeting head on pass each other on the same hand.
// - Agents not reported (UpdateRVO) for DefaultTimeToLive seconds, and those of freed components,
//   are dropped. Lookups use a grid rebuilt once per frame (cells as large as the largest
//   consideration radius), so a query costs in proportion to the agents near it, and nothing is
//   allocated per frame once the arrays have grown to the crowd.
// - Game thread only. Only the ground plane is steered: the vertical velocity is kept.
#pragma once

#include "AI/Navigation/NavigationAvoidanceTypes.h"
#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class UCharacterMovementComponent;

// What the manager knows of one registered agent.
struct ENGINE_API FNavAvoidanceData
{
    FVector Center = FVector::ZeroVector;
    FVector Velocity = FVector::ZeroVector;
    float Radius = 0.0f;
    float HalfHeight = 0.0f;
    float TestRadius2D = 0.0f;
    float Weight = 0.5f;
    int32 GroupMask = 1;
    int32 GroupsToAvoid = -1;
    int32 GroupsToIgnore = 0;
    double LastUpdateTime = 0.0;
    double OverrideWeightUntil = -1.0;
    TWeakObjectPtr<UCharacterMovementComponent> Component;
    bool bInUse = false;

    // This agent steers around an agent of OtherGroupMask.
    bool ShouldAvoidGroup(int32 OtherGroupMask) const
    {
        return (GroupsToAvoid & OtherGroupMask) != 0 && (GroupsToIgnore & OtherGroupMask) == 0;
    }
};

class ENGINE_API UAvoidanceManager : public UObject
{
    DECLARE_CLASS(UAvoidanceManager, UObject)
public:
    float DefaultTimeToLive = 1.5f;
    float LockTimeAfterAvoid = 0.2f;
    float LockTimeAfterClean = 0.001f;
    float DeltaTimeToPredict = 0.5f;
    float ArtificialRadiusExpansion = 1.5f;
    float HeightCheckMargin = 10.0f;

    // Gives the component an avoidance id (SetRVOAvoidanceUID), its weight, and records it. A
    // component registered already keeps its id. False without a component.
    bool RegisterMovementComponent(UCharacterMovementComponent* MovementComp, float AvoidanceWeight = 0.5f);
    // Records the component's place, velocity, size, weight and groups now.
    void UpdateRVO(UCharacterMovementComponent* MovementComp);
    void RemoveAvoidanceObject(int32 AvoidanceUID);
    // The velocity the component should take instead of the one it has (see the rules above).
    FVector GetAvoidanceVelocityForComponent(UCharacterMovementComponent* MovementComp);
    // The agent counts as weight 1 for the next Duration seconds.
    void OverrideToMaxWeight(int32 AvoidanceUID, float Duration);

    int32 GetObjectCount() const;
    const FNavAvoidanceData* FindAvoidanceObject(int32 AvoidanceUID) const;

    static constexpr float CandidateAngleStepDegrees = 15.0f;

private:
    FNavAvoidanceData* FindObject(int32 AvoidanceUID);
    double GetNow() const;
    // Drops what expired and sorts the agents into the grid, once per frame.
    void RebuildGridIfStale();
    int32 FindCell(int64 CellX, int64 CellY) const;
    int32 FindOrAddCell(int64 CellX, int64 CellY);
    void GatherNeighbours(const FNavAvoidanceData& Self, int32 SelfIndex);
    // The soonest time the velocity runs into a gathered neighbour; a negative value for none.
    double SoonestCollision(const FVector& Candidate) const;

    struct FCell
    {
        int64 X = 0;
        int64 Y = 0;
        int32 Head = INDEX_NONE;
    };
    struct FNeighbour
    {
        FVector RelativePosition;
        FVector Apex;
        double CombinedRadius;
        double Share;
    };

    // Indexed by avoidance id - 1; ids of removed agents are handed out again.
    TArray<FNavAvoidanceData> Objects;
    TArray<int32> FreeUIDs;
    TArray<FCell> Cells;
    TArray<int32> NextInCell;
    TArray<FNeighbour> Neighbours;
    double CellSize = 500.0;
    double LargestRadius = 0.0;
    uint64 GridFrame = ~0ull;
};
