/*
 * Asks the mesh's owner to restore its warped mesh over BlendTime at one point of an animation. It
 * works through ICharacterWarpInterface, so the owner need not be an ACharacterBase; a null mesh
 * or an owner without the interface is skipped.
 */
#include "Feature/CombatNotify/Motion/NotifyRestoreWarpedMesh.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterWarpInterface.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyRestoreWarpedMesh, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BlendTime, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyRestoreWarpedMesh::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ICharacterWarpInterface* Warp =
            MeshComp ? Cast<ICharacterWarpInterface>(MeshComp->GetOwner()) : nullptr)
    {
        Warp->RestoreWarpedMesh(BlendTime);
    }
}
