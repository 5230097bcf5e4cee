// ADetachCameraCenter: parks the player's camera at its back-up arrow for a stretch of level, like a
// security camera the player walks past. Touching one of its activation boxes takes the camera off
// the spring arm and glides it to the arrow within ActivateThresholdInterpTime, turning it toward
// the player all the while (the control rotation follows, look input is locked); touching one of
// its deactivation boxes gives everything back.
//
// Rules a caller must know:
// - Touching an activation box again while active, or a deactivation box while inactive, does
//   nothing; only player characters (actors that own a player camera) count.
// - Removed or destroyed while it holds the camera, it gives the camera back first.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Volume/DetachedCameraHold.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

class UArrowComponent;
class UBoxComponent;
class UPrimitiveComponent;
class USceneComponent;
struct FHitResult;

class PRODUCTION_API ADetachCameraCenter : public AActor
{
    DECLARE_CLASS(ADetachCameraCenter, AActor)
public:
    ADetachCameraCenter();

    TArray<UBoxComponent*> ActivateCollision;
    TArray<UBoxComponent*> DeactivateCollision;
    USceneComponent* SceneComp = nullptr;
    USceneComponent* CollisionSceneComp = nullptr;
    UArrowComponent* BackUpCameraArrow = nullptr;
    float ActivateThresholdInterpTime = 1.0f;
    float ActivatingCollisionHorizontalRotateSpeed = 1000.0f;
    float ActivatingCollisionVerticalRotateSpeed = 1000.0f;
    float HorizontalRotateSpeed = 1.0f;
    float VerticalRotateSpeed = 1.0f;
    float CameraLagInterpTime = 1.0f;
    TWeakObjectPtr<AActor> PlayerCharacter;

    // ---- Runtime --------------------------------------------------------------------------------
    bool bActive = false;
    bool bTimerStarted = false;
    float GlideAlpha = 0.0f;
    float GlideTimer = 0.0f;
    // The camera taken off the arm: its start location and the arm's saved lag settings.
    FDetachedCameraHold Hold;

    void OnActivateCollisionBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                         UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                         const FHitResult& SweepResult);
    void OnDeactivateCollisionBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                           UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                           const FHitResult& SweepResult);
    void ActivateDetachCamera();
    void DeactivateDetachCamera();
    void UpdateDetachedCamera(float DeltaTime);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void Tick(float DeltaSeconds) override;
};
