// ATriggerBoxFixedAngleCamera: a volume with its own camera on a spring arm. While the player is
// inside, the player's view blends to this camera, the player's yaw turns to the camera's so that
// movement matches the view, look input is locked, and the camera follows the player along the
// tracked axes; leaving blends the view back.
//
// Rules a caller must know:
// - It serves one player (an actor that owns a player camera) and reaches the player's fixed-angle
//   component through the player (IPlayerCameraOwnerInterface).
// - Leaving during a paired animation waits for its end, at most MaxPairAnimationHoldTime.
// - The view blends back to the player only when the player's component took this box's end: a
//   box left after another was entered keeps the other's view.
// - Ending play because it was destroyed or removed from the world ends its camera at once; other
//   reasons change nothing.
#pragma once

#include "Camera/CameraTypes.h"
#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "UObject/WeakObjectPtr.h"

class UCameraComponent;
class USceneComponent;
class USpringArmComponent;

class PRODUCTION_API ATriggerBoxFixedAngleCamera : public ATriggerBox
{
    DECLARE_CLASS(ATriggerBoxFixedAngleCamera, ATriggerBox)
public:
    ATriggerBoxFixedAngleCamera();

    USceneComponent* FollowPivot = nullptr;
    USpringArmComponent* SpringArmComp = nullptr;
    UCameraComponent* CameraComp = nullptr;
    bool bTrackX = true;
    bool bTrackY = true;
    bool bTrackZ = false;
    float BlendTime = 0.75f;
    EViewTargetBlendFunction BlendFunction = VTBlend_Cubic;
    float BlendExp = 2.0f;
    bool bDisableDefaultCameraUpdate = true;
    float MaxPairAnimationHoldTime = 5.0f;

    // ---- Runtime --------------------------------------------------------------------------------
    TWeakObjectPtr<AActor> OverlappingPlayer;
    bool bPendingExit = false;
    float PendingExitTime = 0.0f;
    FVector PivotStartLocation = FVector::ZeroVector;
    PlayerCameraParams BaseCameraParams;
    float LagSpeedVelocity = 0.0f;
    float LagMaxDistanceVelocity = 0.0f;
    float FieldOfViewVelocity = 0.0f;

    // Ends this box's camera for Player; bImmediate cuts instead of blending.
    void ExitFixedAngleCamera(AActor* Player, bool bImmediate);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;
    void Tick(float DeltaSeconds) override;

    // The extent of a box-shaped collision component at construction.
    static constexpr double DefaultExtentX = 300.0;
    static constexpr double DefaultExtentY = 300.0;
    static constexpr double DefaultExtentZ = 150.0;

private:
    void ResetCameraValues();
};
