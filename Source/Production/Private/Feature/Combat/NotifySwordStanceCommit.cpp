/*
 * An animation notify that hands the animation it fired from to the stance component on the mesh's
 * owner, which decides what to commit.
 */
#include "Feature/Combat/NotifySwordStanceCommit.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifySwordStanceCommit, "/Script/Production") {}

void UNotifySwordStanceCommit::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    // A mesh without an owner, or an owner without the component, ends here quietly.
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    if (UPlayerSwordStanceComponent* Stance =
            Owner ? Owner->FindComponentByClass<UPlayerSwordStanceComponent>() : nullptr)
    {
        Stance->CommitFromNotify(Animation);
    }
}
