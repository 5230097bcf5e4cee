// ATutorialHealingSpot: the tutorial's healing spot (a healing spot), which opens the tutorial's
// skill menu through the player controller, with the game paused, and closes it again.
//
// Rules a caller must know:
// - OpenTutorialWidget loads TutorialSkillClass; once it has loaded, the menu opens when the class
//   is a tutorial skill menu and the navigation component made it. Only then is the game paused
//   in UI input; a refused class or menu is logged and leaves play running. OnOpenTutorialWidgetEvent
//   is raised in every case.
// - CloseTutorialWidget closes the menu and gives play back. Game thread only.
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

    // Opens the tutorial skill menu for the controller (the first player's when null).
    void OpenTutorialWidget(AControllerPlayerBase* Controller = nullptr);
    void CloseTutorialWidget();

    void OnOpenTutorialWidgetEvent();
    void OnCloseTutorialWidgetEvent();

    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
    virtual void OnOpenTutorialWidgetEvent_Implementation() {}
    virtual void OnCloseTutorialWidgetEvent_Implementation() {}

private:
    void HandleTutorialSkillClassLoaded(AControllerPlayerBase& Controller);

    TWeakObjectPtr<AControllerPlayerBase> OpeningController;
    TSharedPtr<FStreamableHandle> LoadHandle;
};
