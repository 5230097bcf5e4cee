// APlayerCameraManager: the camera of one player controller: which actor it views, the point of
// view it computes from that actor each frame, the view rotation limits, and a screen fade.
//
// Rules a caller must know:
// - UpdateCamera (run by the owning controller every frame) asks the view target's CalcCamera for
//   the point of view; for the controller's own pawn the rotation is the control rotation.
// - ProcessViewRotation adds the delta and clamps pitch, yaw and roll to the View*Min/Max limits.
// - A view-target blend time is accepted; the switch happens at once (nothing is drawn).
#pragma once

#include "Camera/CameraTypes.h"
#include "GameFramework/Actor.h"
#include "Math/Color.h"

class APlayerController;
class APawn;

class APlayerCameraManager : public AActor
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
    FMinimalViewInfo CameraCache;
    float LockedFOV = 0.0f;
    float FadeAlphaFrom = 0.0f;
    float FadeAlphaTo = 0.0f;
    float FadeTime = 0.0f;
    float FadeTimeRemaining = 0.0f;
    bool bHoldFadeWhenFinished = false;
};
