/*
 * Two notifies that spawn a Niagara effect on a mesh: one at once, the other on the first matching
 * hit its character takes during a window. Both pass their settings through DescribeNotifyEffect
 * to FNotifyEffects::Spawn and remember the result per mesh for GetSpawnedEffect. The on-hit
 * notify also keeps an OwnerState per mesh, created at begin and dropped at end, since one notify
 * object can serve several meshes.
 */
#include "Feature/CombatNotify/Effect/NotifyPlayCustomNiagaraEffect.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/Effect/NotifyEffectReflection.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPlayCustomNiagaraEffect, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Template, CPF_Edit | CPF_BlueprintVisible);
    ReflectNotifyEffectPlacement(Class);
}

IMPLEMENT_CLASS(UNotifyPlayNiagaraEffectOnHit, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Template, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HitTags, CPF_Edit | CPF_BlueprintVisible);
    ReflectNotifyEffectPlacement(Class);
}

// ---- One-shot -----------------------------------------------------------------------------------

void UNotifyPlayCustomNiagaraEffect::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                            const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (MeshComp)
    {
        SpawnedEffect.Set(MeshComp, FNotifyEffects::Spawn(DescribeNotifyEffect(*this, Template), MeshComp));
    }
}

UNiagaraComponent* UNotifyPlayCustomNiagaraEffect::GetSpawnedEffect(USkeletalMeshComponent* MeshComp) const
{
    return SpawnedEffect.Get(MeshComp);
}

// ---- On hit -------------------------------------------------------------------------------------

void UNotifyPlayNiagaraEffectOnHit::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                UAnimSequenceBase* Animation, float TotalDuration,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!Character)
    {
        return;
    }
    const TWeakObjectPtr<USkeletalMeshComponent> Mesh(MeshComp);
    OwnerState& State = States.FindOrAdd(Mesh);
    // FindOrAdd returns the old entry if begin runs again without an end. Dropping its handle
    // first keeps one subscription per mesh; a fresh entry has no binding to remove.
    Character->OnGetHit.Remove(State.HitHandle);
    State.Animation = Animation;
    State.bPlayed = false;
    // The delegate may outlive the notify or the mesh, so the lambda holds both weakly. Self is
    // checked in the lambda, Mesh in HandleOwnerHit.
    const TWeakObjectPtr<UNotifyPlayNiagaraEffectOnHit> Self(this);
    State.HitHandle = Character->OnGetHit.AddLambda(
        [Self, Mesh](const FHitResult&, const DamageProperty& Damage, DamageResult&)
        {
            if (UNotifyPlayNiagaraEffectOnHit* Notify = Self.Get())
            {
                Notify->HandleOwnerHit(Mesh, Damage);
            }
        });
    Character->AddNotifyState(this);
}

void UNotifyPlayNiagaraEffectOnHit::HandleOwnerHit(TWeakObjectPtr<USkeletalMeshComponent> Mesh,
                                                   const DamageProperty& Damage)
{
    OwnerState* State = States.Find(Mesh);
    USkeletalMeshComponent* MeshComp = Mesh.Get();
    if (!State || State->bPlayed || !MeshComp)
    {
        return;
    }
    // Empty HitTags accept every hit. Otherwise one tag must match exactly: a filter on A.B is not
    // met by a hit tagged just A.B.C. A rejected hit leaves bPlayed false, so a later one can
    // still trigger the effect.
    if (!HitTags.IsEmpty() && !Damage.HitTags.HasAnyExact(HitTags))
    {
        return;
    }
    // Set whether or not the spawn succeeds, which limits a window to one attempt.
    State->bPlayed = true;
    SpawnedEffect.Set(MeshComp, FNotifyEffects::Spawn(DescribeNotifyEffect(*this, Template), MeshComp));
}

void UNotifyPlayNiagaraEffectOnHit::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                              const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    const TWeakObjectPtr<USkeletalMeshComponent> Mesh(MeshComp);
    OwnerState* State = States.Find(Mesh);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!State)
    {
        return;
    }
    if (Character)
    {
        Character->OnGetHit.Remove(State->HitHandle);
        Character->RemoveNotifyState(this);
    }
    // Comes last because State points into this map and its handle is needed above. It also runs
    // when no character is found, so the entry does not linger. SpawnedEffect is left alone, and
    // GetSpawnedEffect keeps working after the window.
    States.Remove(Mesh);
}

UNiagaraComponent* UNotifyPlayNiagaraEffectOnHit::GetSpawnedEffect(USkeletalMeshComponent* MeshComp) const
{
    return SpawnedEffect.Get(MeshComp);
}
