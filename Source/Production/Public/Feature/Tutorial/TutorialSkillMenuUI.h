// UTutorialSkillMenuUI: the skill menu the tutorial's healing spot opens. Its layout raises the
// steps of the skill lesson and, at the lesson's end, OnTutorialComplete, which tells
// OnTutorialSkillMenuUIClosed (the spot records its tutorial flag then).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/Widget/Skill/SkillMenuUI.h"
#include "UObject/ScriptDelegates.h"

class UDataTable;
class UWidgetTutorialInfoBox;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnTutorialSkillMenuUIClosed);

class PRODUCTION_API UTutorialSkillMenuUI : public USkillMenuUI
{
    DECLARE_CLASS(UTutorialSkillMenuUI, USkillMenuUI)
public:
    FOnTutorialSkillMenuUIClosed OnTutorialSkillMenuUIClosed;
    // Rows of TutorialInfoBoxData the layout shows in its information boxes.
    UDataTable* InfoBoxTextDataTable = nullptr;
    TArray<UWidgetTutorialInfoBox*> TutorialInfoBoxArray;

    // The lesson is complete: tells the listeners (a script body replaces the native one).
    void OnTutorialComplete();
    virtual void OnTutorialComplete_Implementation();

    // The steps of the skill lesson, raised by the layout for its own handlers.
    void OnOpenPassiveSkillTreeUI();
    void OnSelectPassiveSkillTreeUI();
    void OnLearnPassiveSkillTreeUI();
    void OnSwitchedToEquipSkillUI();
    void OnSelectEquipSkillIconUI();
    void OnFinishedEquipSkillIconUI();
};
