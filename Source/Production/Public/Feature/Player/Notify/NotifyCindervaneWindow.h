// UNotifyCindervaneWindow: opens the player's Cindervane strike window for its length. With a
// RequireSkillTag the window opens only while the player owns that skill. The end closes exactly
// what the begin opened for that player, even when the skill was lost in between.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

class PRODUCTION_API UNotifyCindervaneWindow : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyCindervaneWindow, UAnimNotifyState)
public:
    FGameplayTag RequireSkillTag;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    bool IsSkillRequirementMet(const ACharacterPlayerBase& Player) const;

    // The players whose window this notify opened (one asset serves every wearer).
    TArray<TWeakObjectPtr<ACharacterPlayerBase>> OpenedFor;
};
