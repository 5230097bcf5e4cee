/*
 * Passes the SkillData set on this notify to SpawnShadowFlurry of the player who owns the mesh, at
 * the moment the animation reaches it. A null mesh or an owner that is not a player makes it do
 * nothing.
 */
#include "Feature/Player/Notify/NotifyShadowFlurryAttack.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyShadowFlurryAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillData, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyShadowFlurryAttack::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                       const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        Player->SpawnShadowFlurry(SkillData);
    }
}
