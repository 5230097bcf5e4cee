/*
 * Finds the montage behind an animation notify by taking an instance ID from the event's context
 * data and looking it up on the mesh's anim instance. Each failed step falls back to the animation
 * passed in, so the result is null only if that was null.
 */
#include "Feature/Projectile/NotifyMontage.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "Animation/AnimTypes.h"
#include "Components/SkeletalMeshComponent.h"

UAnimSequenceBase* GetMontageByInstanceId(const USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Sequence,
                                          int32 InstanceId)
{
    const UAnimInstance* AnimInstance = MeshComp ? MeshComp->GetAnimInstance() : nullptr;
    const FAnimMontageInstance* Instance = AnimInstance ? AnimInstance->GetMontageInstanceForID(InstanceId) : nullptr;
    // The ID finds nothing once its montage instance is gone, hence the fallback.
    if (Instance && Instance->Montage)
    {
        return Instance->Montage;
    }
    return Sequence;
}

UAnimSequenceBase* GetNotifyMontage(const USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    const FAnimNotifyEventReference& EventReference)
{
    const FAnimNotifyMontageInstanceContext* Context =
        EventReference.GetContextData<FAnimNotifyMontageInstanceContext>();
    return Context ? GetMontageByInstanceId(MeshComp, Animation, Context->MontageInstanceID) : Animation;
}
