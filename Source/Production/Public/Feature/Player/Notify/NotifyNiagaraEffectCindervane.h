// The effect and sound notifies that change with the player's state:
// - UNotifyPlayNiagaraEffectCindervane (one-shot) and UNotifyTimedNiagaraEffectCindervane (while
//   the notify state runs) play ParticleCindervane while the player's Cindervane buff burns and
//   that variant is set, ParticleDefault otherwise (and on any other owner).
// - UNotifyConditionalTimedNiagara: the engine's timed effect, skipped on the player while it is
//   overheated (bIsCheckOverHeat) or has no qi above its minimum (bIsCheckQi).
// - UNotifyPlaySound: DefaultSound, or CindervaneSound while the buff burns and it is set, once at
//   the mesh's location.
//
// Rules a caller must know: the notify objects are shared by every character that plays their
// montage; the one-shot keeps what it spawned per mesh, the timed ones find their effect on the
// mesh by the notify's name (a component tag), so each notify ends its own effect.
#pragma once

#include "AnimNotifyState_TimedNiagaraEffect.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/CombatNotify/Effect/NotifyEffectSpawn.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

class UNiagaraComponent;
class UNiagaraSystem;
class USoundBase;

class PRODUCTION_API UNotifyPlayNiagaraEffectCindervane : public UAnimNotify
{
    DECLARE_CLASS(UNotifyPlayNiagaraEffectCindervane, UAnimNotify)
public:
    UNiagaraSystem* ParticleDefault = nullptr;
    UNiagaraSystem* ParticleCindervane = nullptr;
    bool Attached = true;
    FName SocketName;
    FVector LocationOffset = FVector::ZeroVector;
    FRotator RotationOffset = FRotator::ZeroRotator;
    FVector Scale = FVector(1.0, 1.0, 1.0);
    bool bAbsoluteScale = false;
    bool bIgnoreWitchTime = false;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
    // The effect this notify spawned last on the mesh, or null.
    UNiagaraComponent* GetSpawnedEffect(USkeletalMeshComponent* MeshComp) const;

private:
    FSpawnedEffectsByMesh SpawnedEffect;
};

class PRODUCTION_API UNotifyTimedNiagaraEffectCindervane : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyTimedNiagaraEffectCindervane, UAnimNotifyState)
public:
    UNiagaraSystem* ParticleDefault = nullptr;
    UNiagaraSystem* ParticleCindervane = nullptr;
    bool Attached = true;
    FName SocketName;
    FVector LocationOffset = FVector::ZeroVector;
    FRotator RotationOffset = FRotator::ZeroRotator;
    FVector Scale = FVector(1.0, 1.0, 1.0);
    bool bAbsoluteScale = false;
    bool bDestroyAtEnd = true;
    bool bForceDestroyOnCutscene = false;
    bool bIgnoreWitchTime = false;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
    // The mesh's effect tagged with this notify's name (or, spawned detached, the one spawned for
    // the mesh while it keeps the tag), or null.
    UNiagaraComponent* GetSpawnedEffect(USkeletalMeshComponent* MeshComp) const;

private:
    FSpawnedEffectsByMesh DetachedEffect;
};

class PRODUCTION_API UNotifyConditionalTimedNiagara : public UAnimNotifyState_TimedNiagaraEffect
{
    DECLARE_CLASS(UNotifyConditionalTimedNiagara, UAnimNotifyState_TimedNiagaraEffect)
public:
    bool bIsCheckQi = false;
    bool bIsCheckOverHeat = true;

    bool ValidateParameters(USkeletalMeshComponent* MeshComp) override;
};

class PRODUCTION_API UNotifyPlaySound : public UAnimNotify
{
    DECLARE_CLASS(UNotifyPlaySound, UAnimNotify)
public:
    USoundBase* DefaultSound = nullptr;
    USoundBase* CindervaneSound = nullptr;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
