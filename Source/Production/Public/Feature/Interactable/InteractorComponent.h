// UInteractorComponent: the sphere on the player that finds the interactables in reach, decides
// which may be used now and shows or hides their prompts.
//
// Rules a caller must know:
// - Only actors whose class implements IInteractableInterface natively are listed, in the order
//   they entered the sphere, each at most once.
// - An entry is hovered while the actor's own CanInteract(owner, ConeDegree) holds and a line
//   trace on CollisionChannelTrace (world static by default) from the owner to the actor meets
//   the actor. Every frame re-evaluates each entry; OnHoverStartInteract and OnHoverStopInteract
//   are always called in pairs. Every hovered entry is usable at once: there is no single target.
// - The owner hears of every entry and exit through IInteractorInterface, hovered or not.
// - Game thread only.
#pragma once

#include "Components/SphereComponent.h"
#include "CoreMinimal.h"
#include "Engine/CollisionQueryParams.h"
#include "Feature/Interactable/OverlappedActor.h"

class PRODUCTION_API UInteractorComponent : public USphereComponent
{
    DECLARE_CLASS(UInteractorComponent, USphereComponent)
public:
    UInteractorComponent();

    ECollisionChannel CollisionChannelTrace = ECC_WorldStatic;
    TArray<OverlappedActor> OverlappedActors;
    float ConeDegree = 45.0f;

    // The visibility test: some hit of the trace from the owner to the actor is the actor's.
    bool CheckInteractByTracing(AActor* Actor) const;
    // The hovered actors, in list order.
    TArray<AActor*> GetHoveringActors() const;
    // The entry of the actor; an empty one (no actor, not hovered) when it is not listed.
    OverlappedActor GetOverlapActorInfo(AActor* Actor) const;

    void OnComponentBeginInteract(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                  UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                  const FHitResult& SweepResult);
    void OnComponentEndInteract(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);

    void InitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
    bool PassesTest(AActor* Actor) const;

    FCollisionQueryParams TraceParams;
};
