// UHighlightInteractComponent: the sphere on the player that shows the highlight marks of the
// interactables it sees.
//
// Rules a caller must know:
// - Lists interactables like UInteractorComponent (native implementers, entry order, once each);
//   an entry is hovered while a line trace on CollisionChannelTrace (visibility by default) from
//   the owner reaches the actor before any world-static component of another actor (hits of other
//   object types are passed over). There is no facing test.
// - Every frame all marks are hidden while the owner has a usable interactable in front of it
//   (IInteractingOwnerInterface) or a cutscene plays; in a cutscene they hide instantly.
// - Only actors implementing IHighlightableInterface natively are told.
// - Game thread only.
#pragma once

#include "Components/SphereComponent.h"
#include "CoreMinimal.h"
#include "Engine/CollisionQueryParams.h"
#include "Feature/Interactable/OverlappedActor.h"
#include "UObject/WeakObjectPtr.h"

class UCutSceneManager;

class PRODUCTION_API UHighlightInteractComponent : public USphereComponent
{
    DECLARE_CLASS(UHighlightInteractComponent, USphereComponent)
public:
    UHighlightInteractComponent();

    ECollisionChannel CollisionChannelTrace = ECC_Visibility;
    TArray<OverlappedActor> OverlappedActors;
    float ConeDegree = 45.0f;

    bool CheckInteractByTracing(AActor* Actor) const;
    TArray<AActor*> GetHighlightActors() const;
    OverlappedActor GetOverlapActorInfo(AActor* Actor) const;

    void OnComponentBeginInteract(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                  UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                  const FHitResult& SweepResult);
    void OnComponentEndInteract(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);

    void InitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
    FCollisionQueryParams TraceParams;
    TWeakObjectPtr<UObject> InteractingOwner;
    TWeakObjectPtr<UCutSceneManager> CutSceneManager;
};
