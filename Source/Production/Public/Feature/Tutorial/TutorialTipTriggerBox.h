// ATutorialTipTriggerBox: a box that opens or closes a tutorial tip when the player walks in (an
// action-list tip when its text data says so, else a regular one), by its Mode:
//   Duration     opens the tip for Duration seconds (check-before is not used);
//   Overlap      opens it until the player leaves the box, which closes it;
//   TriggerShow  opens it until something closes it;
//   TriggerHide  closes it (bForceHide: whatever tip the slot shows);
//   Unspecified  does nothing.
//
// Rules a caller must know:
// - Only the game's player character under the game's player controller counts.
// - The trigger box's own overlap handling runs first. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "Feature/GameCore/Types/TutorialTypes.h"

class AControllerPlayerBase;

enum class ETutorialTriggerBoxMode : uint8
{
    Unspecified = 0,
    Duration = 1,
    Overlap = 2,
    TriggerShow = 3,
    TriggerHide = 4,
};
DECLARE_ENUM(ETutorialTriggerBoxMode)

class PRODUCTION_API ATutorialTipTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ATutorialTipTriggerBox, ATriggerBox)
public:
    ETutorialTriggerBoxMode Mode = ETutorialTriggerBoxMode::Unspecified;
    float Duration = 5.0f;
    bool bShouldCheckBeforeTriggered = false;
    bool bShouldSaveAfterTriggered = false;
    bool bForceHide = false;
    bool bIgnoreTutorialSetting = false;
    FName TutorialFlag;
    ::TutorialTextData TextData;

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;

private:
    void OpenTip(AControllerPlayerBase& Controller, bool bCheckBefore, float TipDuration) const;
    void CloseTip(AControllerPlayerBase& Controller, bool bForce) const;
};
