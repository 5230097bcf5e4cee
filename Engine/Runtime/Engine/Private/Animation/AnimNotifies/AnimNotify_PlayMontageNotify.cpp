/*
 * Turns a montage notify into a named broadcast on the mesh's anim instance, after the base class
 * has run the normal Notify path.
 */
#include "Animation/AnimNotifies/AnimNotify_PlayMontageNotify.h"

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimNotify_PlayMontageNotify, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, NotifyName);
}

UAnimNotify_PlayMontageNotify::UAnimNotify_PlayMontageNotify()
{
    // The broadcast sits in BranchingPointNotify, which a montage instance calls only for
    // branching-point events.
    bIsNativeBranchingPoint = true;
}

FString UAnimNotify_PlayMontageNotify::GetNotifyName() const
{
    return NotifyName.ToString();
}

void UAnimNotify_PlayMontageNotify::BranchingPointNotify(FBranchingPointNotifyPayload& BranchingPointPayload)
{
    UAnimNotify::BranchingPointNotify(BranchingPointPayload);
    USkeletalMeshComponent* Mesh = BranchingPointPayload.SkelMeshComponent;
    // Without a mesh or an anim instance the broadcast is skipped, though the base call has
    // already run.
    if (UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr)
    {
        AnimInstance->OnPlayMontageNotifyBegin.Broadcast(NotifyName, BranchingPointPayload);
    }
}
