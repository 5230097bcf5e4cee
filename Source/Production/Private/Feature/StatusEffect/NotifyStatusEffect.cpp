/*
 * An animation notify that sends its ApplicationData to the status effect component of the mesh's
 * owner. Nothing is sent when there is no mesh, the owner does not implement
 * IStatusEffectInterface, or it returns no component.
 */
#include "Feature/StatusEffect/NotifyStatusEffect.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/StatusEffect/StatusEffectInterface.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyStatusEffect, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ApplicationData, CPF_Edit | CPF_BlueprintVisible);
}

FString UNotifyStatusEffect::GetNotifyName() const
{
    return TEXT("Status Effect");
}

void UNotifyStatusEffect::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                 const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    const IStatusEffectInterface* Owner =
        MeshComp ? Cast<IStatusEffectInterface>(MeshComp->GetOwner()) : nullptr;
    if (UStatusEffectComponent* Component = Owner ? Owner->GetStatusEffectComponent() : nullptr)
    {
        // Broadcast directly, so the data reaches the listeners without a check of its type tag
        // here.
        Component->OnStatusEffectApplied.Broadcast(ApplicationData);
    }
}
