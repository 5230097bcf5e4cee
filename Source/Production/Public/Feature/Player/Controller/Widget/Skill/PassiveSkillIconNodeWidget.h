// UPassiveSkillIconNodeWidget: one node of the passive skill tree, wrapping its icon.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class UUpgradeSkillIconWidget;

class PRODUCTION_API UPassiveSkillIconNodeWidget : public UUserWidget
{
    DECLARE_CLASS(UPassiveSkillIconNodeWidget, UUserWidget)
public:
    UUpgradeSkillIconWidget* SkillIcon = nullptr;

    // The icon shows the passive skill as owned now: picture, levels, learned and can-learn.
    void RefreshNode(FGameplayTag SkillTag);
};
