// USkillSwitcherWidget: a navigable menu shell that tells its opener when it is left.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UINavWidget.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnExitSkillSwitcherMenu);

class PRODUCTION_API USkillSwitcherWidget : public UUINavWidget
{
    DECLARE_CLASS(USkillSwitcherWidget, UUINavWidget)
public:
    bool bIsDisplay = false;
    FOnExitSkillSwitcherMenu OnExitSkillSwitcherMenuEvent;

    bool IsDisplayWidget() const { return bIsDisplay; }

protected:
    // The kit's return, then not displayed and OnExitSkillSwitcherMenuEvent.
    void OnReturn_Implementation() override;
    void NativeDestruct() override;
};
