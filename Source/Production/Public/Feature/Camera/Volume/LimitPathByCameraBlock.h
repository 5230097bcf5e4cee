// ALimitPathByCameraBlock: a volume in which the player's camera leaves its spring arm and slides
// toward the back-up arrow in proportion to how far the player walked on, turning toward the player
// (the control rotation follows, look input is locked); it slides back when the player returns near
// the entry point, and leaving gives everything back.
//
// Rules a caller must know:
// - Within MinimumDistanceThreshold of the entry point the camera stays where it was; from there the
//   next MaximumDistanceThreshold of walking brings it to the arrow; back inside it returns at one
//   alpha per second.
// - A MaximumDistanceThreshold of 0 or less is logged by name; the camera then goes to the arrow at
//   once past the minimum distance.
// - Removed or destroyed while it holds the camera, it gives the camera back first.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "Feature/Camera/Volume/DetachedCameraHold.h"
#include "UObject/WeakObjectPtr.h"

class UArrowComponent;

class PRODUCTION_API ALimitPathByCameraBlock : public ATriggerBox
{
    DECLARE_CLASS(ALimitPathByCameraBlock, ATriggerBox)
public:
    ALimitPathByCameraBlock();

    TWeakObjectPtr<AActor> PlayerCharacter;
    float MaximumDistanceThreshold = 1000.0f;
    float MinimumDistanceThreshold = 500.0f;
    float HorizontalRotateSpeed = 1.0f;
    float VerticalRotateSpeed = 1.0f;
    float CameraLagInterpTime = 1.0f;
    UArrowComponent* BackUpCameraArrow = nullptr;

    // ---- Runtime --------------------------------------------------------------------------------
    FVector EntryLocation = FVector::ZeroVector;
    FVector FarReferenceLocation = FVector::ZeroVector;
    bool bInside = false;
    bool bFarReferenceSet = false;
    float BackUpAlpha = 0.0f;
    FDetachedCameraHold Hold;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;
    void Tick(float DeltaSeconds) override;

private:
    void Leave();
};
