/*
 * When it fires, tells the character that owns the mesh that a loop end was reached, naming the
 * animation and the passes required.
 */
#include "Feature/CombatNotify/NotifyLoopMontageEnd.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyLoopMontageEnd, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RequiredPasses, CPF_Edit | CPF_BlueprintVisible);
}

FString UNotifyLoopMontageEnd::GetNotifyName() const
{
    return TEXT("Loop Montage End");
}

void UNotifyLoopMontageEnd::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                   const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr)
    {
        // No passes are counted here; RequiredPasses goes out unchanged at each firing.
        Character->NotifyLoopMontageEnd(Animation, RequiredPasses);
    }
}
