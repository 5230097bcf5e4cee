// APlayerCameraManager: the camera of one player controller: which actor it views, the point of
// view it computes from that actor each frame, the view rotation limits, and a screen fade.
//
// Rules a caller must know:
// - UpdateCamera (run by the owning controller every frame) asks the view target's CalcCamera for
//   the point of view; for the controller's own pawn the rotation is the control rotation.
// - ProcessViewRotation adds the delta and clamps pitch, yaw and roll to the View*Min/Max limits.
// - SetViewTarget with a blend time blends from the current point of view to the new target's
//   over that time, shaped by the blend function (VTBlend_EaseIn/Out/InOut use BlendExp); the new
//   target becomes the view target when the blend ends. A blend time of 0 switches at once.
// - The view rotation of the controller's own pawn is the control rotation unless the pawn has an
//   active camera component, whose view then holds.
#pragma once

#include "Camera/CameraTypes.h"
#include "GameFramework/Actor.h"
#include "Math/Color.h"

class APlayerController;
class APawn;

class ENGINE_API APlayerCameraManager : public AActor
{
    DECLARE_CLASS(APlayerCameraManager, AActor)
public:
    APlayerCameraManager();
    explicit APlayerCameraManager(const FObjectInitializer& ObjectInitializer);

    APlayerController* PCOwner = nullptr;
    float DefaultFOV = 90.0f;
    float ViewPitchMin = -89.9f;
    float ViewPitchMax = 89.9f;
    float ViewYawMin = 0.0f;
    float ViewYawMax = 359.999f;
    float ViewRollMin = -89.9f;
    float ViewRollMax = 89.9f;

    // ---- Fade ---------------------------------------------------------------------------------
    FLinearColor FadeColor = FLinearColor::Black;
    float FadeAmount = 0.0f;
    bool bEnableFading = false;
    void StartCameraFade(float FromAlpha, float ToAlpha, float Duration, FLinearColor Color,
                         bool bShouldFadeAudio = false, bool bHoldWhenFinished = false);
    void StopCameraFade();
    void SetManualCameraFade(float InFadeAmount, FLinearColor Color, bool bInFadeAudio);

    // ---- View ---------------------------------------------------------------------------------
    virtual void InitializeFor(APlayerController* PC);
    virtual void UpdateCamera(float DeltaTime);
    virtual void ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot);
    virtual void LimitViewPitch(FRotator& ViewRotation, float InViewPitchMin, float InViewPitchMax);
    virtual void LimitViewYaw(FRotator& ViewRotation, float InViewYawMin, float InViewYawMax);
    virtual void LimitViewRoll(FRotator& ViewRotation, float InViewRollMin, float InViewRollMax);

    void SetViewTarget(AActor* NewViewTarget,
                       FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());
    AActor* GetViewTarget() const { return ViewTarget.Get(); }
    AActor* GetPendingViewTarget() const { return PendingViewTarget.Get(); }
    // Seconds left of the running view-target blend, 0 without one.
    float GetRemainingBlendTime() const { return PendingViewTarget.IsValid() ? BlendTimeToGo : 0.0f; }
    // 0..1 through a running view-target blend (after the blend function), 0 without one.
    float GetViewTargetBlendAlpha() const;
    // The blend function at Alpha (0..1).
    static float BlendAlpha(EViewTargetBlendFunction Function, float Alpha, float Exponent);
    APawn* GetViewTargetPawn() const;

    FVector GetCameraLocation() const { return CameraCache.Location; }
    FRotator GetCameraRotation() const { return CameraCache.Rotation; }
    float GetFOVAngle() const { return LockedFOV > 0.0f ? LockedFOV : CameraCache.FOV; }
    void SetFOV(float NewFOV) { LockedFOV = NewFOV; }
    void UnlockFOV() { LockedFOV = 0.0f; }
    void GetCameraViewPoint(FVector& OutCamLoc, FRotator& OutCamRot) const;
    const FMinimalViewInfo& GetCameraCacheView() const { return CameraCache; }

protected:
    virtual void UpdateViewTarget(FMinimalViewInfo& OutPOV, float DeltaTime);

private:
    void UpdateFade(float DeltaTime);

    TWeakObjectPtr<AActor> ViewTarget;
    TWeakObjectPtr<AActor> PendingViewTarget;
    FViewTargetTransitionParams BlendParams;
    float BlendTimeToGo = 0.0f;
    FMinimalViewInfo CameraCache;
    float LockedFOV = 0.0f;
    float FadeAlphaFrom = 0.0f;
    float FadeAlphaTo = 0.0f;
    float FadeTime = 0.0f;
    float FadeTimeRemaining = 0.0f;
    bool bHoldFadeWhenFinished = false;
};
