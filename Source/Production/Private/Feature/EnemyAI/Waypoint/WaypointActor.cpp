/*
 * Defines a named marker actor with a direction arrow, and a search for such markers around a
 * point. The actor forwards its two events to script by name. FindWaypointsInRange asks the
 * physics scene for overlaps, then filters the hits by distance, duplicates and name.
 */
#include "Feature/EnemyAI/Waypoint/WaypointActor.h"

#include "Components/ArrowComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(AWaypointActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WaypointName, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, DirectionArrow, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, GetWaypointName, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnEventHaveBeenSelected, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnEventShowDebug, {}, FUNC_BlueprintEvent | FUNC_Event);
}

// FObjectInitializer::Get() is valid only while the engine is constructing an object, so neither
// constructor is for plain C++ creation.
AWaypointActor::AWaypointActor() : AWaypointActor(FObjectInitializer::Get()) {}

AWaypointActor::AWaypointActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    DirectionArrow = CreateDefaultSubobject<UArrowComponent>(TEXT("DirectionArrow"));
    SetRootComponent(DirectionArrow);
}

void AWaypointActor::OnEventHaveBeenSelected()
{
    // The string must stay equal to the name registered above.
    DispatchScriptEvent(this, TEXT("OnEventHaveBeenSelected"));
}

void AWaypointActor::OnEventShowDebug()
{
    DispatchScriptEvent(this, TEXT("OnEventShowDebug"));
}

TArray<AWaypointActor*> FindWaypointsInRange(const UObject* WorldContext, const TArray<FName>& Names,
                                             const FVector& Origin, float MinRadius, float MaxRadius)
{
    TArray<AWaypointActor*> Found;
    const UWorld* World = WorldContext ? WorldContext->GetWorld() : nullptr;
    if (!World)
    {
        return Found;
    }
    TArray<FOverlapResult> Overlaps;
    // Only components whose object type is WaypointObjectChannel can be found. MaxRadius is tested
    // against their collision shape, so a root slightly outside it can still match.
    World->OverlapMultiByObjectType(
        Overlaps, Origin, FQuat::Identity, FCollisionObjectQueryParams(AWaypointActor::WaypointObjectChannel),
        FCollisionShape::MakeSphere(MaxRadius), FCollisionQueryParams(FName(TEXT("FindWaypointsInRange"))));
    for (const FOverlapResult& Overlap : Overlaps)
    {
        AWaypointActor* Waypoint = Cast<AWaypointActor>(Overlap.GetActor());
        const USceneComponent* Root = Waypoint ? Waypoint->GetRootComponent() : nullptr;
        // An actor with several overlapping components is reported more than once, hence the
        // Contains test. The inner limit is exclusive: with MinRadius 200, a waypoint at exactly
        // 200 is left out.
        if (!Root || Found.Contains(Waypoint) ||
            FVector::Dist(Root->GetComponentLocation(), Origin) <= double(MinRadius))
        {
            continue;
        }
        // An empty name list accepts every waypoint.
        if (Names.IsEmpty() || Names.Contains(Waypoint->GetWaypointName()))
        {
            Found.Add(Waypoint);
        }
    }
    return Found;
}
