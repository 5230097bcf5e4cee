// UNotifyHitBoxCollisionType: a window in which the owner's hit boxes of HitBoxTags answer
// movement and hits as HitBoxCollisionType; at the end they take their default type again.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/Character/CharacterBase.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UNotifyHitBoxCollisionType : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyHitBoxCollisionType, UAnimNotifyState)
public:
    FGameplayTagContainer HitBoxTags;
    EHitBoxCollisionType HitBoxCollisionType = EHitBoxCollisionType::NoCollisionNoHitBox;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};
