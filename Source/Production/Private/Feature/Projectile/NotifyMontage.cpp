#include "Feature/Projectile/NotifyMontage.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "Animation/AnimTypes.h"
#include "Components/SkeletalMeshComponent.h"

UAnimSequenceBase* GetNotifyMontage(const USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    const FAnimNotifyEventReference& EventReference)
{
    const FAnimNotifyMontageInstanceContext* Context =
        EventReference.GetContextData<FAnimNotifyMontageInstanceContext>();
    const UAnimInstance* AnimInstance = MeshComp ? MeshComp->GetAnimInstance() : nullptr;
    if (Context && AnimInstance)
    {
        if (const FAnimMontageInstance* Instance =
                AnimInstance->GetMontageInstanceForID(Context->MontageInstanceID))
        {
            if (Instance->Montage)
            {
                return Instance->Montage;
            }
        }
    }
    return Animation;
}
