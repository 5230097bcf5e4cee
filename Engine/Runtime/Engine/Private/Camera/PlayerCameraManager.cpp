/*
 * Works out the player's view in UpdateCamera and caches it in CameraCache, which
 * GetCameraViewPoint reads back. The view comes from the current view target; while a pending
 * target exists, both are evaluated and mixed until the blend time runs out. Fades advance on the
 * same update but change only their own fields. ProcessViewRotation stands apart: it applies a
 * turn to a rotation owned by the caller and then limits each axis.
 */
#include "Camera/PlayerCameraManager.h"

#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APlayerCameraManager, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, PCOwner, CPF_Transient);
    REFLECT_PROPERTY(Class, DefaultFOV, CPF_Edit);
    REFLECT_PROPERTY(Class, ViewPitchMin, CPF_Edit);
    REFLECT_PROPERTY(Class, ViewPitchMax, CPF_Edit);
    REFLECT_PROPERTY(Class, ViewYawMin, CPF_Edit);
    REFLECT_PROPERTY(Class, ViewYawMax, CPF_Edit);
    REFLECT_PROPERTY(Class, ViewRollMin, CPF_Edit);
    REFLECT_PROPERTY(Class, ViewRollMax, CPF_Edit);
    REFLECT_PROPERTY(Class, FadeColor);
    REFLECT_PROPERTY(Class, FadeAmount);
    REFLECT_PROPERTY(Class, bEnableFading);
    REFLECT_FUNCTION(Class, GetCameraLocation);
    REFLECT_FUNCTION(Class, GetCameraRotation);
    REFLECT_FUNCTION(Class, GetFOVAngle);
    REFLECT_FUNCTION(Class, StopCameraFade);
}

APlayerCameraManager::APlayerCameraManager()
{
    bHidden = true;
    CameraCache.FOV = DefaultFOV;
}

APlayerCameraManager::APlayerCameraManager(const FObjectInitializer& ObjectInitializer)
    : AActor(ObjectInitializer)
{
    bHidden = true;
    CameraCache.FOV = DefaultFOV;
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
    PCOwner = PC;
    CameraCache.FOV = DefaultFOV;
    // The controller stands in as target while it has no pawn. A null controller ends in a null
    // target, because the fallback in SetViewTarget is PCOwner, which is null by then too.
    SetViewTarget(PC ? (PC->GetPawn() ? static_cast<AActor*>(PC->GetPawn()) : static_cast<AActor*>(PC))
                     : nullptr);
}

void APlayerCameraManager::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams)
{
    AActor* Target = NewViewTarget ? NewViewTarget : static_cast<AActor*>(PCOwner);
    // A blend needs a valid target to start from and a different one to reach. Any other request
    // is a cut, which also drops a blend in progress.
    if (TransitionParams.BlendTime > 0.0f && ViewTarget.IsValid() && Target != ViewTarget.Get())
    {
        PendingViewTarget = Target;
        BlendParams = TransitionParams;
        BlendTimeToGo = TransitionParams.BlendTime;
        return;
    }
    PendingViewTarget = nullptr;
    BlendTimeToGo = 0.0f;
    ViewTarget = Target;
    // The zero step refreshes the cache at once, so readers see the new target before the next
    // update, and no fade time passes.
    UpdateCamera(0.0f);
}

float APlayerCameraManager::BlendAlpha(EViewTargetBlendFunction Function, float Alpha, float Exponent)
{
    const float T = FMath::Clamp(Alpha, 0.0f, 1.0f);
    switch (Function)
    {
    case VTBlend_Linear:
        return T;
    case VTBlend_Cubic:
        // Zero tangents make both ends flat: T 0.25 gives about 0.156 and T 0.5 gives 0.5.
        return FMath::CubicInterp(0.0f, 0.0f, 1.0f, 0.0f, T);
    case VTBlend_EaseIn:
        return FMath::Pow(T, Exponent);
    case VTBlend_EaseOut:
        // The inverse power mirrors the ease in: with exponent 2, T 0.5 gives about 0.71 here and
        // 0.25 there. An exponent of zero or less falls back to linear instead of dividing by it.
        return FMath::Pow(T, Exponent > 0.0f ? 1.0f / Exponent : 1.0f);
    case VTBlend_EaseInOut:
        return FMath::InterpEaseInOut(0.0f, 1.0f, T, Exponent);
    case VTBlend_PreBlended:
    default:
        // Full weight goes to the pending view from the first step, though the targets change over
        // only when the blend time is used up.
        return 1.0f;
    }
}

float APlayerCameraManager::GetViewTargetBlendAlpha() const
{
    if (!PendingViewTarget.IsValid() || BlendParams.BlendTime <= 0.0f)
    {
        return 0.0f;
    }
    // The time counts down, so a BlendTime of 2 with 0.5 to go gives a progress of 0.75.
    const float Linear = 1.0f - BlendTimeToGo / BlendParams.BlendTime;
    return BlendAlpha(BlendParams.BlendFunction, Linear, BlendParams.BlendExp);
}

APawn* APlayerCameraManager::GetViewTargetPawn() const
{
    return Cast<APawn>(ViewTarget.Get());
}

void APlayerCameraManager::GetCameraViewPoint(FVector& OutCamLoc, FRotator& OutCamRot) const
{
    OutCamLoc = CameraCache.Location;
    OutCamRot = CameraCache.Rotation;
}

void APlayerCameraManager::UpdateViewTarget(FMinimalViewInfo& OutPOV, float DeltaTime)
{
    AActor* Target = ViewTarget.Get();
    if (!Target)
    {
        // OutPOV stays as the caller filled it, so without a target the view rests at its last
        // location and rotation.
        return;
    }
    Target->CalcCamera(DeltaTime, OutPOV);
    if (Target->HasActiveCameraComponent())
    {
        // With an active camera component the result of CalcCamera stands; otherwise the player's
        // own pawn or controller is viewed along the control rotation.
        return;
    }
    if (PCOwner && Target == PCOwner->GetPawn())
    {
        OutPOV.Rotation = PCOwner->GetControlRotation();
    }
    else if (PCOwner && Target == PCOwner)
    {
        OutPOV.Rotation = PCOwner->GetControlRotation();
    }
}

void APlayerCameraManager::UpdateCamera(float DeltaTime)
{
    FMinimalViewInfo NewPOV = CameraCache;
    // The copied cache carries over what the target leaves unset, but the field of view restarts
    // from the default so that one target's value can't linger under the next.
    NewPOV.FOV = DefaultFOV;
    UpdateViewTarget(NewPOV, DeltaTime);
    if (AActor* Pending = PendingViewTarget.Get())
    {
        // Counted down before the alpha is computed, so the mix includes this frame's step.
        BlendTimeToGo = FMath::Max(0.0f, BlendTimeToGo - DeltaTime);
        FMinimalViewInfo PendingPOV = NewPOV;
        PendingPOV.FOV = DefaultFOV;
        const TWeakObjectPtr<AActor> Current = ViewTarget;
        // UpdateViewTarget reads the ViewTarget member, so the pending target is swapped in for
        // that one call and the current one put back after it.
        ViewTarget = Pending;
        UpdateViewTarget(PendingPOV, DeltaTime);
        ViewTarget = Current;
        const float Alpha = GetViewTargetBlendAlpha();
        NewPOV.Location = FMath::Lerp(NewPOV.Location, PendingPOV.Location, static_cast<double>(Alpha));
        // Normalizing the difference turns the short way round: from yaw 350 to 10 it is 20 rather
        // than -340, so halfway is 360 and not 180.
        NewPOV.Rotation = NewPOV.Rotation + (PendingPOV.Rotation - NewPOV.Rotation).GetNormalized() * Alpha;
        NewPOV.FOV = FMath::Lerp(NewPOV.FOV, PendingPOV.FOV, Alpha);
        // Float steps that add up to the blend time end it.
        if (BlendTimeToGo <= UE_KINDA_SMALL_NUMBER)
        {
            ViewTarget = Pending;
            PendingViewTarget = nullptr;
            // The mix covers location, rotation and field of view; the remaining fields change to
            // the new target's here.
            NewPOV = PendingPOV;
        }
    }
    CameraCache = NewPOV;
    UpdateFade(DeltaTime);
}

void APlayerCameraManager::ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation,
                                               FRotator& OutDeltaRot)
{
    (void)DeltaTime;
    OutViewRotation += OutDeltaRot;
    // Cleared once applied, so a caller that passes the same delta again doesn't turn twice.
    OutDeltaRot = FRotator::ZeroRotator;
    LimitViewPitch(OutViewRotation, ViewPitchMin, ViewPitchMax);
    LimitViewYaw(OutViewRotation, ViewYawMin, ViewYawMax);
    LimitViewRoll(OutViewRotation, ViewRollMin, ViewRollMax);
}

void APlayerCameraManager::LimitViewPitch(FRotator& ViewRotation, float InViewPitchMin, float InViewPitchMax)
{
    ViewRotation.Pitch = FRotator::ClampAxis(ViewRotation.Pitch);
    const double Normalized = FRotator::NormalizeAxis(ViewRotation.Pitch);
    // Limits are compared in the -180 to 180 range and the result is stored in 0 to 360. With
    // limits of -90 and 90, a pitch of 300 is read as -60 and stays 300, while 200 is read as
    // -160, held at -90 and stored as 270.
    ViewRotation.Pitch = FRotator::ClampAxis(
        FMath::Clamp(Normalized, static_cast<double>(InViewPitchMin), static_cast<double>(InViewPitchMax)));
}

void APlayerCameraManager::LimitViewYaw(FRotator& ViewRotation, float InViewYawMin, float InViewYawMax)
{
    const double Yaw = FRotator::ClampAxis(ViewRotation.Yaw);
    // Limits spanning the whole circle only wrap the yaw. Unlike pitch and roll, yaw is limited in
    // the 0 to 360 range.
    if (InViewYawMin <= 0.0f && InViewYawMax >= 359.99f)
    {
        ViewRotation.Yaw = Yaw;
        return;
    }
    ViewRotation.Yaw =
        FMath::Clamp(Yaw, static_cast<double>(InViewYawMin), static_cast<double>(InViewYawMax));
}

void APlayerCameraManager::LimitViewRoll(FRotator& ViewRotation, float InViewRollMin, float InViewRollMax)
{
    const double Normalized = FRotator::NormalizeAxis(ViewRotation.Roll);
    ViewRotation.Roll = FRotator::ClampAxis(
        FMath::Clamp(Normalized, static_cast<double>(InViewRollMin), static_cast<double>(InViewRollMax)));
}

// ---- Fade ---------------------------------------------------------------------------------------

void APlayerCameraManager::StartCameraFade(float FromAlpha, float ToAlpha, float Duration, FLinearColor Color,
                                           bool bShouldFadeAudio, bool bHoldWhenFinished)
{
    (void)bShouldFadeAudio;
    bEnableFading = true;
    FadeColor = Color;
    FadeAlphaFrom = FromAlpha;
    FadeAlphaTo = ToAlpha;
    FadeTime = Duration;
    FadeTimeRemaining = Duration;
    bHoldFadeWhenFinished = bHoldWhenFinished;
    // A fade without duration never gets past the first check in UpdateFade, so it takes its end
    // amount here.
    FadeAmount = Duration > 0.0f ? FromAlpha : ToAlpha;
}

void APlayerCameraManager::StopCameraFade()
{
    bEnableFading = false;
    FadeAmount = 0.0f;
    FadeTimeRemaining = 0.0f;
}

void APlayerCameraManager::SetManualCameraFade(float InFadeAmount, FLinearColor Color, bool bInFadeAudio)
{
    (void)bInFadeAudio;
    bEnableFading = true;
    FadeColor = Color;
    FadeAmount = InFadeAmount;
    // No time remaining keeps UpdateFade away from the amount set by hand.
    FadeTimeRemaining = 0.0f;
    bHoldFadeWhenFinished = true;
}

void APlayerCameraManager::UpdateFade(float DeltaTime)
{
    if (!bEnableFading || FadeTimeRemaining <= 0.0f)
    {
        return;
    }
    FadeTimeRemaining = FMath::Max(0.0f, FadeTimeRemaining - DeltaTime);
    // With FadeTime 2 and 0.5 remaining, Alpha is 0.75, and a fade from 1 to 0 stands at 0.25.
    const float Alpha = FadeTime > 0.0f ? 1.0f - FadeTimeRemaining / FadeTime : 1.0f;
    FadeAmount = FadeAlphaFrom + (FadeAlphaTo - FadeAlphaFrom) * Alpha;
    if (FadeTimeRemaining <= 0.0f && !bHoldFadeWhenFinished)
    {
        // Only the flag drops; FadeAmount keeps its end value.
        bEnableFading = false;
    }
}
