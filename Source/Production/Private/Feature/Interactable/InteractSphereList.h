// What the interactor and highlight spheres share: their list of interactables in reach, their
// set-up and their line trace toward an entry.
#pragma once

#include "Components/SphereComponent.h"
#include "CoreMinimal.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Feature/Interactable/OverlappedActor.h"

namespace InteractSphereList
{
// Whether the actor's class implements the interactable interface natively.
bool IsNativeInteractable(AActor* Actor);
int32 Find(const TArray<OverlappedActor>& List, const AActor* Actor);
TArray<AActor*> Hovered(const TArray<OverlappedActor>& List);
OverlappedActor EntryOf(const TArray<OverlappedActor>& List, const AActor* Actor);
void RemoveAll(TArray<OverlappedActor>& List, const AActor* Actor);
// The spheres' defaults: query only, on the project's "Interact" object channel, overlapping the
// world-dynamic interaction volumes (the "Interactor" preset blocks that channel) and nothing
// else, so that trigger boxes never see them; initialised and ticking.
void SetUpSphere(USphereComponent& Sphere);
// Initialisation: overlap events on, the owner ignored, simple collision.
void InitializeSphere(USphereComponent& Sphere, FCollisionQueryParams& OutParams);
// The multi-hit trace from the owner's root to the actor's root; false without a world, an owner
// or an actor.
bool Trace(const USphereComponent& Sphere, ECollisionChannel Channel, const FCollisionQueryParams& Params,
           const AActor* Actor, TArray<FHitResult>& OutHits);
} // namespace InteractSphereList
