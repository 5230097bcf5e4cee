/*
 * Opens and closes tutorial tips as the player walks into and out of a box in the level. The
 * overlap events find the player's controller, Mode decides what entering and leaving do, and
 * OpenTip and CloseTip pass the request to the controller. TutorialFlag identifies the tip on both
 * calls, and TextData.bIsActionListTutorial picks which of the two kinds of tip is meant.
 */
#include "Feature/Tutorial/TutorialTipTriggerBox.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ETutorialTriggerBoxMode, "/Script/Production")
{
    Enum.Value(ETutorialTriggerBoxMode::Unspecified, "Unspecified");
    Enum.Value(ETutorialTriggerBoxMode::Duration, "Duration");
    Enum.Value(ETutorialTriggerBoxMode::Overlap, "Overlap");
    Enum.Value(ETutorialTriggerBoxMode::TriggerShow, "TriggerShow");
    Enum.Value(ETutorialTriggerBoxMode::TriggerHide, "TriggerHide");
}

IMPLEMENT_CLASS(ATutorialTipTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Mode, Edit);
    REFLECT_PROPERTY(Class, Duration, Edit);
    REFLECT_PROPERTY(Class, bShouldCheckBeforeTriggered, Edit);
    REFLECT_PROPERTY(Class, bShouldSaveAfterTriggered, Edit);
    REFLECT_PROPERTY(Class, bForceHide, Edit);
    REFLECT_PROPERTY(Class, bIgnoreTutorialSetting, Edit);
    REFLECT_PROPERTY(Class, TutorialFlag, Edit);
    REFLECT_PROPERTY(Class, TextData, Edit);
}

namespace
{
// The game's controller of the game's player character, or null for anything else.
AControllerPlayerBase* PlayerControllerOf(AActor* OtherActor)
{
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    // A character that nobody possesses has no controller, so it is treated like any other actor
    // and ignored.
    return Player ? Cast<AControllerPlayerBase>(Player->GetController()) : nullptr;
}
} // namespace

void ATutorialTipTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    AControllerPlayerBase* Controller = PlayerControllerOf(OtherActor);
    if (!Controller)
    {
        return;
    }
    switch (Mode)
    {
    case ETutorialTriggerBoxMode::Duration:
        // The tip goes out with its own Duration, and the check beforehand is fixed to false:
        // bShouldCheckBeforeTriggered has no effect in this mode.
        OpenTip(*Controller, false, Duration);
        break;
    case ETutorialTriggerBoxMode::Overlap:
    case ETutorialTriggerBoxMode::TriggerShow:
        // Both modes open the tip the same way, with a duration of 0. They differ on leaving:
        // NotifyActorEndOverlap closes the tip for Overlap, while TriggerShow leaves it open.
        OpenTip(*Controller, bShouldCheckBeforeTriggered, 0.0f);
        break;
    case ETutorialTriggerBoxMode::TriggerHide:
        // This is the one place that reads bForceHide; the close on leaving an Overlap box passes
        // false.
        CloseTip(*Controller, bForceHide);
        break;
    case ETutorialTriggerBoxMode::Unspecified:
    default:
        break;
    }
}

void ATutorialTipTriggerBox::NotifyActorEndOverlap(AActor* OtherActor)
{
    Super::NotifyActorEndOverlap(OtherActor);
    AControllerPlayerBase* Controller = PlayerControllerOf(OtherActor);
    if (Controller && Mode == ETutorialTriggerBoxMode::Overlap)
    {
        CloseTip(*Controller, false);
    }
}

void ATutorialTipTriggerBox::OpenTip(AControllerPlayerBase& Controller, bool bCheckBefore,
                                     float TipDuration) const
{
    // CloseTip tests the same flag, so a tip is closed through the same kind of call that opened
    // it. The two branches must stay matched.
    if (TextData.bIsActionListTutorial)
    {
        Controller.OpenActionListTutorialTip(TutorialFlag, TextData, bShouldSaveAfterTriggered, bCheckBefore,
                                             TipDuration, bIgnoreTutorialSetting);
        return;
    }
    Controller.OpenTutorialTip(TutorialFlag, TextData, bShouldSaveAfterTriggered, bCheckBefore, TipDuration,
                               bIgnoreTutorialSetting);
}

void ATutorialTipTriggerBox::CloseTip(AControllerPlayerBase& Controller, bool bForce) const
{
    if (TextData.bIsActionListTutorial)
    {
        Controller.CloseActionListTutorialTip(TutorialFlag, bShouldSaveAfterTriggered, bForce);
        return;
    }
    Controller.CloseTutorialTip(TutorialFlag, bShouldSaveAfterTriggered, bForce);
}
