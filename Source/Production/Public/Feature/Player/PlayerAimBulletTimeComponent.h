// UPlayerAimBulletTimeComponent: the player's bullet time while aiming. With the aim bullet-time
// charm equipped, an activation pays qi and asks the slow-time subsystem to slow the world for the
// charm's duration (counted in real time), with a blur post-process that fades out afterwards.
// Chosen spawned actors and the player's hit effects keep full speed meanwhile.
//
// Rules a caller must know:
// - ToggleSlowTime stops a running bullet time at once; the fade-out starts on the next tick.
// - The component ticks from StartSlowTime until its fade-out has finished.
// - Soft references that do not load are skipped (logged).
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UEnhancedInputLocalPlayerSubsystem;
class UInputAction;
class UInputMappingContext;
class UMaterialInterface;
class UMaterialParameterCollection;
class UNiagaraComponent;
class UPostProcessComponent;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnBulletTimeUpdated, float /*RemainingTime*/, float /*Duration*/);

class PRODUCTION_API UPlayerAimBulletTimeComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerAimBulletTimeComponent, UActorComponent)
public:
    UPlayerAimBulletTimeComponent();

    TSoftObjectPtr<UInputAction> ActivationInputAction;
    TSoftObjectPtr<UInputMappingContext> ActivationInputContext;
    int32 QiCost = 1;
    TArray<TSoftClassPtr<AActor>> FullSpeedSpawnedActorClasses;
    TArray<TSoftObjectPtr<UMaterialInterface>> PostProcessMaterials;
    TSoftObjectPtr<UMaterialParameterCollection> BlurParameterCollection;
    FName BlurParameterName;
    float PostProcessFadeOutDuration = 0.5f;
    UPostProcessComponent* PostProcess = nullptr;

    FOnBulletTimeUpdated OnBulletTimeUpdated;

    bool CanStartSlowTime() const;
    bool HasPrerequisites() const;
    void ToggleSlowTime();
    void StartSlowTime();
    void StopSlowTime();
    // Keeps Actor at full speed during this bullet time.
    void ExemptActor(AActor* Actor);
    // Keeps a bullet of the player (the palm strike's) at full speed: first drops the tracked
    // bullets that are gone or no longer in flight, then adds Bullet and exempts it.
    void TrackBullet(AActor* Bullet);
    const TArray<TWeakObjectPtr<AActor>>& GetTrackedBullets() const { return TrackedBullets; }
    // Keeps an effect of the player at full speed while this bullet time runs.
    void ExemptSpawnedActor(UNiagaraComponent* EffectComponent);
    void AddActivationInputContext();
    // The owning player's enhanced-input local-player subsystem, or null.
    UEnhancedInputLocalPlayerSubsystem* GetInputSubsystem() const;

    bool HasSlowTimeRequest() const;
    bool IsFadingOut() const { return bFadingOut; }
    float GetBulletTimeElapsed() const { return BulletTimeElapsed; }
    const TArray<TWeakObjectPtr<UNiagaraComponent>>& GetExemptEffects() const { return ExemptEffects; }

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    TArray<TWeakObjectPtr<UNiagaraComponent>> ExemptEffects;
    TArray<TWeakObjectPtr<AActor>> TrackedBullets;
    FDelegateHandle ActorSpawnedHandle;
    bool bFadingOut = false;
    float FadeOutElapsed = 0.0f;
    float BulletTimeDuration = 0.0f;
    float BulletTimeDilation = 1.0f;
    float BulletTimePlayerDilation = 1.0f;
    float BulletTimeElapsed = 0.0f;

    ACharacterPlayerBase* GetPlayer() const;
    void OnActorSpawned(AActor* Actor);
    void RefreshEffectDilations();
    void ApplyEffectWeight(float Weight);
    void EndBulletTime();
};
