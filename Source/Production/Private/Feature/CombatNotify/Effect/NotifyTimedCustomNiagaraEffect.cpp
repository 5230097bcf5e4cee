/*
 * Plays a Niagara effect at a mesh socket for the length of an animation window. No member stores
 * the component: begin tags it with the notify's object name, and end finds it by that tag among
 * the mesh's children. Meshes sharing this notify therefore do not disturb each other.
 */
#include "Feature/CombatNotify/Effect/NotifyTimedCustomNiagaraEffect.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/CombatNotify/Effect/NotifyEffectSpawn.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyTimedCustomNiagaraEffect, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Template, Edit);
    REFLECT_PROPERTY(Class, SocketName, Edit);
    REFLECT_PROPERTY(Class, LocationOffset, Edit);
    REFLECT_PROPERTY(Class, RotationOffset, Edit);
    REFLECT_PROPERTY(Class, bDestroyAtEnd, Edit);
    REFLECT_PROPERTY(Class, bForceDestroyOnCutscene, Edit);
    REFLECT_PROPERTY(Class, bIgnoreWitchTime, Edit);
    REFLECT_FUNCTION(Class, GetSpawnedEffect, {"MeshComp"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UNotifySwordFollowsAnimation, "/Script/Production") {}

IMPLEMENT_CLASS(UNotifyDisableSwordEffect, "/Script/Production") {}

void UNotifyTimedCustomNiagaraEffect::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                  UAnimSequenceBase* Animation, float TotalDuration,
                                                  const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    // A missing socket cancels the spawn, where GetSocketTransform would fall back to the mesh's
    // own transform.
    if (!Template || !MeshComp || !MeshComp->DoesSocketExist(SocketName))
    {
        return;
    }
    // Fields not set below keep the description's defaults. The later lookup depends on the effect
    // being a child of the mesh.
    FNotifyEffectDescription Description;
    Description.Template = Template;
    Description.SocketName = SocketName;
    Description.LocationOffset = LocationOffset;
    Description.RotationOffset = RotationOffset;
    Description.bIgnoreWitchTime = bIgnoreWitchTime;
    // Auto-destroy is the opposite of bDestroyAtEnd: either NotifyEnd destroys the component
    // itself, or it merely deactivates it and the component removes itself once its particles
    // finish.
    FNotifyEffects::TagTimedEffect(FNotifyEffects::Spawn(Description, MeshComp, !bDestroyAtEnd), GetFName(),
                                   bForceDestroyOnCutscene);
}

void UNotifyTimedCustomNiagaraEffect::NotifyEnd(USkeletalMeshComponent* MeshComp,
                                                UAnimSequenceBase* Animation,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // The lookup gives null when nothing was spawned or the effect is already gone, and
    // EndTimedEffect accepts that.
    FNotifyEffects::EndTimedEffect(GetSpawnedEffect(MeshComp), GetFName(), bDestroyAtEnd);
}

UNiagaraComponent* UNotifyTimedCustomNiagaraEffect::GetSpawnedEffect(USkeletalMeshComponent* MeshComp) const
{
    return FNotifyEffects::FindTimedEffect(MeshComp, GetFName());
}
