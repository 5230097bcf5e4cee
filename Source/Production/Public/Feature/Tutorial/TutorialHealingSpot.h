// ATutorialHealingSpot: a healing spot that teaches the skill menu on its first use. Until the
// current save holds its TutorialFlag, a use restores hit points and qi, opens the tutorial's skill
// menu (ActivateTutorial) and gets the player up; the menu's lesson end records the flag and saves
// the slot. With the flag saved the spot is a plain healing spot.
//
// Rules a caller must know:
// - The lesson use writes no checkpoint (a plain use does); RestoreAtSpot answers false for it.
// - OpenTutorialWidget needs the interacting player and its controller: game input, the prompt
//   hidden, then the class loads; once loaded the menu opens through the controller (z-order 2,
//   replacing the menu shown) in UI input, without pausing. A class that is not a tutorial skill
//   menu opens nothing and keeps game input (logged); OnOpenTutorialWidgetEvent is raised either way.
// - CloseTutorialWidget (the menu's lesson end) closes a menu still on screen, gives game input
//   back, records the flag and raises OnCloseTutorialWidgetEvent. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/HealingSpot.h"
#include "Templates/SharedPointer.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class AControllerPlayerBase;
class FStreamableHandle;
class UTutorialSkillMenuUI;

class PRODUCTION_API ATutorialHealingSpot : public AHealingSpot
{
    DECLARE_CLASS(ATutorialHealingSpot, AHealingSpot)
public:
    UTutorialSkillMenuUI* TutorialSkillSwitcherWidget = nullptr;
    TSoftClassPtr<UTutorialSkillMenuUI> TutorialSkillClass;
    bool bShowTutorialWidget = true;
    FName TutorialFlag;

    bool RestoreAtSpot() override;
    // Opens the lesson (bShowTutorialWidget), or tells content at once that it is over.
    virtual void ActivateTutorial();

    void OpenTutorialWidget();
    void CloseTutorialWidget();
    UTutorialSkillMenuUI* GetTutorialWidget() const { return TutorialSkillSwitcherWidget; }
    // Whether the current save holds TutorialFlag (false without a game instance or a save).
    bool IsTutorialComplete() const;

    void OnOpenTutorialWidgetEvent();
    void OnCloseTutorialWidgetEvent();

    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
    virtual void OnOpenTutorialWidgetEvent_Implementation() {}
    virtual void OnCloseTutorialWidgetEvent_Implementation() {}
    void OnTutorialWidgetClassLoaded();

private:
    TWeakObjectPtr<AControllerPlayerBase> OpeningController;
    TSharedPtr<FStreamableHandle> LoadHandle;
};
