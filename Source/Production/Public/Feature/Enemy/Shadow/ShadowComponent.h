// UShadowComponent: turns its enemy into a shadow enemy. At begin play it gives the owner's mesh
// the grey arena look; when the enemy dies it dissolves the body over the configured time
// (material parameter "Dissolve" from -1 to +1), spawns the dissolve effect once a quarter has
// run, and hides the owner once the dissolve and the effect are over.
//
// Rules a caller must know:
// - The tuning comes from the UShadowEnemyConfig the game configuration names; without one the
//   dissolve lasts DefaultDissolveDuration and spawns no effect.
// - While the dead enemy is still open for a qi drain the dissolve waits; once it goes on, a wait
//   of QiDrainWaitThreshold or more (or a pair animation) lengthens it by the montage the body
//   plays then. The lengthening is decided once per component.
// - Only an ACharacterAIBase owner is bound: its death starts the dissolve, and its return to
//   the pool (Clear) destroys this component and its effect, so the enemy comes back plain.
// - Ticks only while dissolving; game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterBase;
class UNiagaraComponent;
class UNiagaraSystem;
class USkeletalMeshComponent;
class UShadowComponent;

// The steps of a dissolve, as OnAnyDissolveStep tells them.
enum class EShadowDissolveStep : uint8
{
    Started,
    Lengthened,
    EffectSpawned,
    Finished,
    Hidden,
};
DECLARE_ENUM(EShadowDissolveStep)
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnShadowDissolveStep, const UShadowComponent&, EShadowDissolveStep);

class PRODUCTION_API UShadowComponent : public UActorComponent
{
    DECLARE_CLASS(UShadowComponent, UActorComponent)
public:
    // The material scalar parameters the component drives and the effect's user parameter.
    static const FName GrayBodyParameter;
    static const FName ArenaEnemyParameter;
    static const FName DissolveArenaParameter;
    static const FName DissolveParameter;
    static const FName EffectDissolveParameter;
    // Seconds of waiting for a qi drain after which the dissolve is lengthened.
    static constexpr float QiDrainWaitThreshold = 0.25f;
    // Fraction of the dissolve at which the effect spawns.
    static constexpr float EffectSpawnRatio = 0.25f;
    // Length of the dissolve without a config (the config's own default).
    static constexpr float DefaultDissolveDuration = 1.0f;

    UShadowComponent();
    explicit UShadowComponent(const FObjectInitializer& ObjectInitializer);

    // Told of every step of any shadow's dissolve (the gameplay event log listens).
    static FOnShadowDissolveStep& OnAnyDissolveStep();

    // Reflected: the effect system (from the config) and the spawned effect.
    UNiagaraSystem* DissolveSystem = nullptr;
    UNiagaraComponent* DissolveEffect = nullptr;

    // The owner died: the dissolve starts again from -1.
    void HandleCharacterDead(ACharacterBase* Character, bool bHit);
    // The owner goes back to its pool: the effect and this component are destroyed.
    void Clear();

    USkeletalMeshComponent* GetShadowMesh() const;
    ACharacterAIBase* GetShadowOwner() const;
    float GetDissolveDuration() const { return DissolveDuration; }
    float GetDissolveElapsed() const { return DissolveElapsed; }
    float GetQiDrainWaitTime() const { return QiDrainWaitTime; }
    bool IsFadeOutExtended() const { return bFadeOutExtended; }
    bool IsDissolveEffectSpawned() const { return bDissolveEffectSpawned; }
    bool IsDissolveFinished() const { return bDissolveFinished; }
    // The value "Dissolve" has on the materials now: -1 before the dissolve, +1 at its end.
    float GetDissolveValue() const { return DissolveValue; }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void ApplyConfig();
    void ResetDissolve();
    // One dissolving step: lengthen once, advance, drive the look, spawn the effect, finish.
    void AdvanceDissolve(float DeltaTime);
    void ExtendFadeOutOnce();
    void SpawnDissolveEffect();
    void DestroyDissolveEffect();
    void SetOnMaterials(FName Parameter, float Value) const;
    void SetDissolveValue(float Value);

    TWeakObjectPtr<USkeletalMeshComponent> ShadowMesh;
    TWeakObjectPtr<ACharacterAIBase> ShadowOwner;
    float DissolveDuration = DefaultDissolveDuration;
    float DissolveElapsed = 0.0f;
    float QiDrainWaitTime = 0.0f;
    float DissolveValue = -1.0f;
    bool bFadeOutExtended = false;
    bool bDissolveEffectSpawned = false;
    bool bDissolveFinished = false;
};
