// AWaypointActor: a named destination marker placed in a level; the enemy AI's waypoint tasks find
// waypoints around a point (FindWaypointsInRange) and pick them by name. Its arrow (the root) shows
// the facing.
//
// Rules a caller must know:
// - FindWaypointsInRange finds only waypoints with a collision of object type WaypointObjectChannel
//   (content gives the placed waypoints one).
// - OnEventHaveBeenSelected and OnEventShowDebug are content's: the tasks raise them on a waypoint
//   they pick; natively they do nothing.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Actor.h"

class UArrowComponent;

class PRODUCTION_API AWaypointActor : public AActor
{
    DECLARE_CLASS(AWaypointActor, AActor)
public:
    // The object type waypoints carry to be found.
    static constexpr ECollisionChannel WaypointObjectChannel = ECC_GameTraceChannel16;

    AWaypointActor();
    explicit AWaypointActor(const FObjectInitializer& ObjectInitializer);

    FName WaypointName;
    UArrowComponent* DirectionArrow = nullptr;

    FName GetWaypointName() const { return WaypointName; }
    void OnEventHaveBeenSelected();
    void OnEventShowDebug();
};

// The waypoints whose collision of the waypoint object type overlaps the sphere of MaxRadius at
// Origin, each once, in overlap order, whose root lies strictly farther than MinRadius from Origin;
// with Names, only those whose name is among them. Empty without a world.
PRODUCTION_API TArray<AWaypointActor*> FindWaypointsInRange(const UObject* WorldContext,
                                                            const TArray<FName>& Names, const FVector& Origin,
                                                            float MinRadius, float MaxRadius);
