// USkillMenuUI: the base of the skill menus (the hub's skill switcher and the tutorial's skill
// menu), navigable menus of the player's skills.
#pragma once

#include "CoreMinimal.h"
#include "UINavWidget.h"

class PRODUCTION_API USkillMenuUI : public UUINavWidget
{
    DECLARE_CLASS(USkillMenuUI, UUINavWidget)
};
