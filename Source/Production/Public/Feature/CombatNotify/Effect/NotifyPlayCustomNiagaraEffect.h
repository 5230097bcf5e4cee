// UNotifyPlayCustomNiagaraEffect: a one-shot Niagara effect at or on a socket of the mesh.
// UNotifyPlayNiagaraEffectOnHit: the same effect, played when the wearer is struck during the
// window (by a hit carrying one of HitTags, or by any hit when HitTags is empty), once a window.
//
// Rules a caller must know: the notify objects are shared by every character that plays their
// montage, so what they spawned, and the on-hit window's state and hit binding, are kept per mesh;
// GetSpawnedEffect answers for the mesh asked about.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Feature/CombatNotify/Effect/NotifyEffectSpawn.h"
#include "GameplayTagContainer.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "UObject/WeakObjectPtr.h"

class UNiagaraComponent;
class UNiagaraSystem;
struct DamageProperty;
struct DamageResult;
struct FHitResult;

class PRODUCTION_API UNotifyPlayCustomNiagaraEffect : public UAnimNotify
{
    DECLARE_CLASS(UNotifyPlayCustomNiagaraEffect, UAnimNotify)
public:
    UNiagaraSystem* Template = nullptr;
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

class PRODUCTION_API UNotifyPlayNiagaraEffectOnHit : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyPlayNiagaraEffectOnHit, UAnimNotifyState)
public:
    UNiagaraSystem* Template = nullptr;
    bool Attached = true;
    FName SocketName;
    FVector LocationOffset = FVector::ZeroVector;
    FRotator RotationOffset = FRotator::ZeroRotator;
    FVector Scale = FVector(1.0, 1.0, 1.0);
    bool bAbsoluteScale = false;
    bool bIgnoreWitchTime = false;
    // Hits that play the effect (exact tags); empty: any hit.
    FGameplayTagContainer HitTags;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
    // The effect this notify spawned last on the mesh, or null.
    UNiagaraComponent* GetSpawnedEffect(USkeletalMeshComponent* MeshComp) const;

private:
    struct OwnerState
    {
        TWeakObjectPtr<UAnimSequenceBase> Animation;
        bool bPlayed = false;
        FDelegateHandle HitHandle;
    };
    void HandleOwnerHit(TWeakObjectPtr<USkeletalMeshComponent> Mesh, const DamageProperty& Damage);

    TMap<TWeakObjectPtr<USkeletalMeshComponent>, OwnerState> States;
    FSpawnedEffectsByMesh SpawnedEffect;
};
