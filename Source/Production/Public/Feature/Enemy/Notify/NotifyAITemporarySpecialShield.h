// UNotifyAITemporarySpecialShield: a montage window in which an enemy holds a special shield, even
// without one in hand: whether it may deflect, whether blocks react as a shield block, and the hits
// it lets through. The enemy's shield points are full when the window opens and refilled when it
// closes; guard points do not regenerate while it runs.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UNotifyAITemporarySpecialShield : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyAITemporarySpecialShield, UAnimNotifyState)
public:
    bool bCanDeflect = false;
    bool bShieldBlockReact = true;
    FGameplayTagContainer ExceptionHitTag;

    bool CanDeflect() const { return bCanDeflect; }
    bool IsShieldBlockReact() const { return bShieldBlockReact; }
    FGameplayTagContainer GetExceptionHitTag() const { return ExceptionHitTag; }

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};
