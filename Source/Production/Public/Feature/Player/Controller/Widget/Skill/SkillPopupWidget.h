// USkillPopupWidget: the pop-up that presents a skill the player gained; its script event fills it.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UINavWidget.h"

class PRODUCTION_API USkillPopupWidget : public UUINavWidget
{
    DECLARE_CLASS(USkillPopupWidget, UUINavWidget)
public:
    void OnOpenSkillPopupEvent(FGameplayTag SkillTag, int32 SkillLevel);

protected:
    virtual void OnOpenSkillPopupEvent_Implementation(FGameplayTag SkillTag, int32 SkillLevel)
    {
        (void)SkillTag;
        (void)SkillLevel;
    }
};
