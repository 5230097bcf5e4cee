/*
 * Hides a mesh for an animation window through a helper component on the mesh's owner. The helper
 * is created on first use and found again by class, so begin and end share no state in the notify.
 * End restores the mesh at once or, if the montage is still playing, leaves that to the helper.
 */
#include "Feature/CombatNotify/Motion/NotifyHideMeshState.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/CombatNotify/Motion/NotifyHideMeshStateComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyHideMeshState, "/Script/Production") {}

void UNotifyHideMeshState::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                       float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    if (!Owner)
    {
        return;
    }
    UNotifyHideMeshStateComponent* Hider = Owner->FindComponentByClass<UNotifyHideMeshStateComponent>();
    if (!Hider)
    {
        Hider = NewObject<UNotifyHideMeshStateComponent>(Owner);
        // A component created at runtime must be registered before it takes part in the world.
        Hider->RegisterComponent();
    }
    Hider->Hide(MeshComp);
}

void UNotifyHideMeshState::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                     const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    UNotifyHideMeshStateComponent* Hider =
        Owner ? Owner->FindComponentByClass<UNotifyHideMeshStateComponent>() : nullptr;
    // Without a helper on the owner there is nothing to restore.
    if (!Hider)
    {
        return;
    }
    // Clears the hidden flag of the whole actor right away, even when the mesh itself waits for
    // the montage.
    Owner->SetActorHiddenInGame(false);
    const UAnimMontage* Montage = Cast<UAnimMontage>(Animation);
    UAnimInstance* AnimInstance = MeshComp->GetAnimInstance();
    // A plain sequence fails the cast and is restored immediately.
    if (Montage && AnimInstance && AnimInstance->Montage_IsPlaying(Montage))
    {
        Hider->WaitForMontageEnd(AnimInstance);
    }
    else
    {
        Hider->Restore();
    }
}
