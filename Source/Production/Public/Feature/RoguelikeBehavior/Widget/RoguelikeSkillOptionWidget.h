// URoguelikeSkillOptionWidget: a skill icon as an option of the roguelike reward choice; a click
// picks its skill.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/Widget/Skill/BaseSkillIconWidget.h"
#include "Feature/RoguelikeBehavior/Widget/RoguelikeRewardOptionCard.h"

class PRODUCTION_API URoguelikeSkillOptionWidget : public UBaseSkillIconWidget
{
    DECLARE_CLASS(URoguelikeSkillOptionWidget, UBaseSkillIconWidget)
public:
    FOnRoguelikeOptionPicked OnPicked;
    void HandleNavButtonClicked();

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
};
