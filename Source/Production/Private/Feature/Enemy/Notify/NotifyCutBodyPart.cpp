/*
 * Cuts a body part off the enemy at a set moment of an animation. The enemy chooses the part
 * itself, and a choice of None means nothing is cut.
 */
#include "Feature/Enemy/Notify/NotifyCutBodyPart.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyCutBodyPart, "/Script/Production") {}

void UNotifyCutBodyPart::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr;
    if (!Enemy)
    {
        return;
    }
    const EBodyPart Part = Enemy->ChooseBodyPartToCut();
    if (Part != EBodyPart::None)
    {
        Enemy->CutBodyPart(Part);
    }
}
