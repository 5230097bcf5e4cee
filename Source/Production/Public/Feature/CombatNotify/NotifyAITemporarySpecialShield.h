// UNotifyAITemporarySpecialShield: a montage window in which an enemy holds a special shield:
// whether it may deflect, whether blocks react as a shield block, and the hits it lets through.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UNotifyAITemporarySpecialShield : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyAITemporarySpecialShield, UAnimNotifyState)
public:
    bool bCanDeflect = false;
    bool bShieldBlockReact = false;
    FGameplayTagContainer ExceptionHitTag;

    bool CanDeflect() const { return bCanDeflect; }
    bool IsShieldBlockReact() const { return bShieldBlockReact; }
    FGameplayTagContainer GetExceptionHitTag() const { return ExceptionHitTag; }
};
