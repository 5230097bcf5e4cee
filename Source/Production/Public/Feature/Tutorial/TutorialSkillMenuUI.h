// UTutorialSkillMenuUI: the skill menu the tutorial's healing spot opens. It tells
// OnTutorialSkillMenuUIClosed when the player closes it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/Widget/Skill/SkillMenuUI.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnTutorialSkillMenuUIClosed);

class PRODUCTION_API UTutorialSkillMenuUI : public USkillMenuUI
{
    DECLARE_CLASS(UTutorialSkillMenuUI, USkillMenuUI)
public:
    FOnTutorialSkillMenuUIClosed OnTutorialSkillMenuUIClosed;

    // Closes the menu and tells the listeners.
    void CloseMenu();
};
