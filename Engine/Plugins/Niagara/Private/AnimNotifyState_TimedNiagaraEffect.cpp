/*
 * Runs a Niagara effect on a skeletal mesh for the length of an animation notify state.
 * NotifyBegin spawns the effect at a socket and marks it with a component tag; NotifyEnd finds it
 * again by that tag among the mesh's children, then destroys or deactivates it. Neither call keeps
 * a pointer, so the tag is the link between them.
 */
#include "AnimNotifyState_TimedNiagaraEffect.h"

#include "Components/SkeletalMeshComponent.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimNotifyState_TimedNiagaraEffect, "/Script/Niagara")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Template, Edit);
    REFLECT_PROPERTY(Class, SocketName, Edit);
    REFLECT_PROPERTY(Class, LocationOffset, Edit);
    REFLECT_PROPERTY(Class, RotationOffset, Edit);
    REFLECT_PROPERTY(Class, bDestroyAtEnd, Edit);
    REFLECT_FUNCTION(Class, GetSpawnedEffect, {"MeshComp"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

bool UAnimNotifyState_TimedNiagaraEffect::ValidateParameters(USkeletalMeshComponent* MeshComp)
{
    // A socket the mesh lacks means that no effect is spawned at all.
    return Template && MeshComp && MeshComp->DoesSocketExist(SocketName);
}

UNiagaraComponent* UAnimNotifyState_TimedNiagaraEffect::SpawnEffect(USkeletalMeshComponent* MeshComp,
                                                                    UAnimSequenceBase* Animation)
{
    (void)Animation;
    // Auto-destroy is the opposite of bDestroyAtEnd: either NotifyEnd destroys the component, or
    // it only deactivates it and the component is left to remove itself once finished.
    return UNiagaraFunctionLibrary::SpawnSystemAttached(Template, MeshComp, SocketName, LocationOffset,
                                                        RotationOffset, EAttachLocation::KeepRelativeOffset,
                                                        !bDestroyAtEnd);
}

void UAnimNotifyState_TimedNiagaraEffect::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                      UAnimSequenceBase* Animation, float TotalDuration,
                                                      const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (!ValidateParameters(MeshComp))
    {
        return;
    }
    if (UNiagaraComponent* Effect = SpawnEffect(MeshComp, Animation))
    {
        Effect->ComponentTags.AddUnique(GetSpawnedComponentTag());
    }
}

void UAnimNotifyState_TimedNiagaraEffect::NotifyEnd(USkeletalMeshComponent* MeshComp,
                                                    UAnimSequenceBase* Animation,
                                                    const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    UNiagaraComponent* Effect = GetSpawnedEffect(MeshComp);
    // Nothing is found if NotifyBegin spawned nothing or the effect has already been destroyed.
    if (!Effect)
    {
        return;
    }
    // A deactivated effect can stay attached while its particles clear. Were the tag left on, a
    // later NotifyEnd could pick this old effect instead of the new one.
    Effect->ComponentTags.Remove(GetSpawnedComponentTag());
    if (bDestroyAtEnd)
    {
        Effect->DestroyComponent();
    }
    else
    {
        Effect->Deactivate();
    }
}

UNiagaraComponent*
UAnimNotifyState_TimedNiagaraEffect::GetSpawnedEffect(USkeletalMeshComponent* MeshComp) const
{
    if (!MeshComp)
    {
        return nullptr;
    }
    TArray<USceneComponent*> Children;
    // False limits the search to direct children, which is where SpawnEffect attaches.
    MeshComp->GetChildrenComponents(false, Children);
    for (USceneComponent* Child : Children)
    {
        UNiagaraComponent* Effect = Cast<UNiagaraComponent>(Child);
        if (Effect && Effect->ComponentTags.Contains(GetSpawnedComponentTag()))
        {
            return Effect;
        }
    }
    return nullptr;
}
