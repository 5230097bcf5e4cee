/*
 * Keeps a player's controller rumble and camera shakes running and steps both from one update.
 * Rumble has two sources: a list of effects started with parameters, and one dynamic slot driven
 * by start, update and stop actions. UpdateForceFeedbackAndShakes ages both and drops what has
 * ended, while GetForceFeedbackIntensity merges them into one output value. Shakes live in
 * ActiveCameraShakes, and the stop methods end with a zero-time update so that finished ones leave
 * the list at once.
 */
#include "Camera/CameraShakeBase.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"

// Without a tag nothing is replaced, so playing the same effect twice leaves two entries that age
// separately. With a tag, the stop call matches both effect and tag, so another effect under the
// same tag keeps playing.
void APlayerController::ClientPlayForceFeedback(UForceFeedbackEffect* ForceFeedbackEffect,
                                                FForceFeedbackParameters Params)
{
    if (!ForceFeedbackEffect)
    {
        return;
    }
    if (!Params.Tag.IsNone())
    {
        // A tag names one playing: a new one replaces it.
        ClientStopForceFeedback(ForceFeedbackEffect, Params.Tag);
    }
    FActiveForceFeedback Active;
    Active.Effect = ForceFeedbackEffect;
    Active.Params = Params;
    ActiveForceFeedbackEffects.Add(Active);
}

// Both arguments are filters, and a null effect or a None tag matches anything; passing both
// empties the list. The dynamic slot is not touched.
void APlayerController::ClientStopForceFeedback(UForceFeedbackEffect* ForceFeedbackEffect, FName Tag)
{
    // Walks backwards because RemoveAt shifts the later entries down, and those have already been
    // checked.
    for (int32 Index = ActiveForceFeedbackEffects.Num() - 1; Index >= 0; --Index)
    {
        const FActiveForceFeedback& Active = ActiveForceFeedbackEffects[Index];
        if ((!ForceFeedbackEffect || Active.Effect.Get() == ForceFeedbackEffect) &&
            (Tag.IsNone() || Active.Params.Tag == Tag))
        {
            ActiveForceFeedbackEffects.RemoveAt(Index);
        }
    }
}

void APlayerController::PlayDynamicForceFeedback(float Intensity, float Duration, bool bAffectsLeftLarge,
                                                 bool bAffectsLeftSmall, bool bAffectsRightLarge,
                                                 bool bAffectsRightSmall,
                                                 EDynamicForceFeedbackAction::Type Action)
{
    const bool bAnyChannel =
        bAffectsLeftLarge || bAffectsLeftSmall || bAffectsRightLarge || bAffectsRightSmall;
    switch (Action)
    {
    case EDynamicForceFeedbackAction::Start:
        // Elapsed starts again at zero, so a second Start restarts the slot rather than extending
        // it. With no channel selected the slot is filled but inactive.
        DynamicForceFeedback = {Intensity, Duration, 0.0f, bAnyChannel};
        break;
    case EDynamicForceFeedbackAction::Update:
        // An update changes a running slot and leaves its Duration and Elapsed alone; the Duration
        // argument is ignored here. Once an update without channels has made the slot inactive,
        // later updates do nothing until the next Start.
        if (DynamicForceFeedback.bActive)
        {
            DynamicForceFeedback.Intensity = Intensity;
            DynamicForceFeedback.bActive = bAnyChannel;
        }
        break;
    case EDynamicForceFeedbackAction::Stop:
        DynamicForceFeedback = FDynamicForceFeedback();
        break;
    }
}

// Uses the same wildcards as ClientStopForceFeedback, so null with None asks whether any listed
// effect is present. The dynamic slot does not count, and an effect held back by a pause still
// does.
bool APlayerController::IsPlayingForceFeedback(const UForceFeedbackEffect* ForceFeedbackEffect,
                                               FName Tag) const
{
    for (const FActiveForceFeedback& Active : ActiveForceFeedbackEffects)
    {
        if ((!ForceFeedbackEffect || Active.Effect.Get() == ForceFeedbackEffect) &&
            (Tag.IsNone() || Active.Params.Tag == Tag))
        {
            return true;
        }
    }
    return false;
}

float APlayerController::GetForceFeedbackIntensity() const
{
    if (!bForceFeedbackEnabled)
    {
        return 0.0f;
    }
    // The sources compete and are not summed: a dynamic 0.4 beside an effect of 0.7 at a scale of
    // 0.5 gives 0.7 * 0.5 = 0.35.
    float Strongest = DynamicForceFeedback.bActive ? DynamicForceFeedback.Intensity : 0.0f;
    for (const FActiveForceFeedback& Active : ActiveForceFeedbackEffects)
    {
        if (const UForceFeedbackEffect* Effect = Active.Effect.Get())
        {
            Strongest = FMath::Max(Strongest, Effect->Intensity);
        }
    }
    return Strongest * ForceFeedbackScale;
}

UCameraShakeBase* APlayerController::ClientStartCameraShake(TSubclassOf<UCameraShakeBase> Shake, float Scale)
{
    UClass* ShakeClass = Shake.Get();
    if (!ShakeClass)
    {
        return nullptr;
    }
    // The class default object tells whether one instance is allowed before any instance has been
    // created.
    const UCameraShakeBase* Defaults = Cast<UCameraShakeBase>(ShakeClass->GetDefaultObject());
    if (Defaults && Defaults->bSingleInstance)
    {
        for (UCameraShakeBase* Running : ActiveCameraShakes)
        {
            // The exact class is compared, so a running subclass is not reused for its parent. The
            // restarted shake is already listed and must not be added again, or it would be
            // updated twice per tick.
            if (Running->GetClass() == ShakeClass)
            {
                Running->StartShake(Scale);
                return Running;
            }
        }
    }
    UCameraShakeBase* Instance = NewObject<UCameraShakeBase>(this, ShakeClass);
    if (Instance)
    {
        Instance->StartShake(Scale);
        ActiveCameraShakes.Add(Instance);
    }
    return Instance;
}

void APlayerController::ClientStopCameraShake(TSubclassOf<UCameraShakeBase> Shake, bool bImmediately)
{
    for (UCameraShakeBase* Running : ActiveCameraShakes)
    {
        if (Running->GetClass() == Shake.Get())
        {
            Running->StopShake(bImmediately);
        }
    }
    // Zero time lets each shake report whether it is finished without moving it on. A shake that
    // still has to blend out reports true and stays listed for later updates.
    UpdateForceFeedbackAndShakes(0.0f, false);
}

void APlayerController::ClientStopAllCameraShakes(bool bImmediately)
{
    for (UCameraShakeBase* Running : ActiveCameraShakes)
    {
        Running->StopShake(bImmediately);
    }
    UpdateForceFeedbackAndShakes(0.0f, false);
}

// Returns a copy of the array, so a caller may walk it while shakes are started or stopped; the
// shake objects themselves are shared.
TArray<UCameraShakeBase*> APlayerController::GetActiveCameraShakes() const
{
    return ActiveCameraShakes;
}

void APlayerController::UpdateForceFeedbackAndShakes(float DeltaTime, bool bGamePaused)
{
    const UWorld* World = GetWorld();
    // Real time is needed for effects that ignore time dilation; without a world the given
    // DeltaTime stands in for it.
    const float RealDelta = World ? World->GetDeltaRealSeconds() : DeltaTime;
    for (int32 Index = ActiveForceFeedbackEffects.Num() - 1; Index >= 0; --Index)
    {
        FActiveForceFeedback& Active = ActiveForceFeedbackEffects[Index];
        const UForceFeedbackEffect* Effect = Active.Effect.Get();
        // An entry whose effect no longer resolves is dropped even during a pause, since this
        // check comes before the pause check.
        if (!Effect)
        {
            ActiveForceFeedbackEffects.RemoveAt(Index);
            continue;
        }
        if (bGamePaused && !Active.Params.bPlayWhilePaused)
        {
            continue;
        }
        Active.PlayTime += Active.Params.bIgnoreTimeDilation ? RealDelta : DeltaTime;
        // The small tolerance absorbs rounding in the summed frame times: with a duration of 0.5,
        // a PlayTime of 0.49995 already counts as finished. Looping effects stay until they are
        // stopped or their effect is gone.
        if (!Active.Params.bLooping && Active.PlayTime + 1.0e-4f >= Effect->GetDuration())
        {
            ActiveForceFeedbackEffects.RemoveAt(Index);
        }
    }
    if (DynamicForceFeedback.bActive && !bGamePaused)
    {
        DynamicForceFeedback.Elapsed += DeltaTime;
        // A Duration of zero or less has no time limit, so the slot then runs until a Stop.
        if (DynamicForceFeedback.Duration > 0.0f &&
            DynamicForceFeedback.Elapsed + 1.0e-4f >= DynamicForceFeedback.Duration)
        {
            DynamicForceFeedback = FDynamicForceFeedback();
        }
    }
    for (int32 Index = ActiveCameraShakes.Num() - 1; Index >= 0; --Index)
    {
        UCameraShakeBase* Shake = ActiveCameraShakes[Index];
        // Validity is tested first so that UpdateShake is not called on a dead object. The pause
        // flag is not consulted for shakes.
        if (!IsValid(Shake) || !Shake->UpdateShake(DeltaTime))
        {
            ActiveCameraShakes.RemoveAt(Index);
        }
    }
}
