// AEffectPoolBase: placed in a level to make its effects ready before the player sees them. At
// begin play it spawns every listed effect attached and hidden, lets them run for WarmUpDuration
// while the loading gate waits on it, then stops them and destroys itself DestroyDelayAfterWarmUp
// later. It holds no reusable objects despite its name.
//
// Rules a caller must know:
// - The Niagara effects attach to OwnerCharacter's mesh when it has one, else to Root; the
//   particle effects always to Root.
// - Both delays are at least 0.0001 s: a warm-up of 0 still finishes on a later frame.
// - The gate sees the warm-up finished once the warm-up timer fired (BeginLevelWarmUp does
//   nothing: the warm-up starts at begin play whatever the gate does).
// - Ending play at any time stops every tracked effect at once and cancels both timers.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/Encounter/Pool/LoadingObjectPool.h"
#include "Feature/GameCore/LevelWarmUpInterface.h"

class ACharacter;
class UNiagaraComponent;
class UNiagaraSystem;
class UParticleSystem;
class UParticleSystemComponent;
class USceneComponent;

class PRODUCTION_API AEffectPoolBase : public ALoadingObjectPool, public ILevelWarmUpInterface
{
    DECLARE_CLASS(AEffectPoolBase, ALoadingObjectPool)
public:
    AEffectPoolBase();
    explicit AEffectPoolBase(const FObjectInitializer& ObjectInitializer);

    // The smallest delay either timer runs with.
    static constexpr float MinimumDelay = 0.0001f;

    USceneComponent* Root = nullptr;
    TArray<UNiagaraSystem*> NiagaraEffects;
    TArray<UParticleSystem*> Particle;
    ACharacter* OwnerCharacter = nullptr;
    float WarmUpDuration = 3.0f;
    float DestroyDelayAfterWarmUp = 5.0f;
    TArray<UNiagaraComponent*> PendingNiagaraComponents;
    TArray<UParticleSystemComponent*> PendingParticleComponents;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    void OnNiagaraEffectFinished(UNiagaraComponent* FinishedComponent);
    void OnParticleEffectFinished(UParticleSystemComponent* FinishedComponent);

    // ILevelWarmUpInterface
    bool IsLevelWarmUpFinished() const override { return bWarmUpFinished; }
    void BeginLevelWarmUp() override {}

    const FTimerHandle& GetWarmUpTimer() const { return WarmUpTimer; }
    const FTimerHandle& GetDestroyTimer() const { return DestroyTimer; }

private:
    void SpawnNiagaraEffects();
    void SpawnParticleEffects();
    void HandleWarmUpFinished();
    void HandleDestroyTimer();

    FTimerHandle WarmUpTimer;
    bool bWarmUpFinished = false;
    FTimerHandle DestroyTimer;
};
