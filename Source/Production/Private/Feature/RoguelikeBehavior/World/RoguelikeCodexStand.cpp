/*
 * Opens the player's skill switcher at the InnerPower page and hides the interact prompt until
 * that menu closes. SkillMenuOwner remembers the controller between the two moments, so
 * OnSkillMenuClosed can give the input back to the one that opened it. ReleaseSkillMenu ends this
 * link on close, on a new interaction and on EndPlay.
 */
#include "Feature/RoguelikeBehavior/World/RoguelikeCodexStand.h"

#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ARoguelikeCodexStand, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnSkillMenuClosed, {});
}

ARoguelikeCodexStand::ARoguelikeCodexStand()
{
    SetIsRetriggerable(true);
}

void ARoguelikeCodexStand::OnBeginInteract(AActor* Interactor)
{
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Interactor);
    AControllerPlayerBase* Controller = Player ? Player->GetPlayerController() : nullptr;
    if (!Controller)
    {
        return;
    }
    // Drops the binding on an earlier controller before SkillMenuOwner is overwritten, as it could
    // not be found afterwards.
    ReleaseSkillMenu();
    SkillMenuOwner = Controller;
    SetInteractWidgetVisibility(false);
    if (!Controller->SkillSwitcherClosedDelegate.IsBoundToObject(this))
    {
        Controller->SkillSwitcherClosedDelegate.AddUObject(this, &ARoguelikeCodexStand::OnSkillMenuClosed);
    }
    Controller->OpenSkillSwitcherWidget(ESkillMenuPage::InnerPower, false, false);
}

void ARoguelikeCodexStand::OnSkillMenuClosed()
{
    // The menu paused the game and took the input; its opener gives both back.
    if (AControllerPlayerBase* Controller = SkillMenuOwner.Get())
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    }
    // Comes after the input mode is restored, because it clears SkillMenuOwner.
    ReleaseSkillMenu();
    SetInteractWidgetVisibility(true);
}

void ARoguelikeCodexStand::ReleaseSkillMenu()
{
    if (AControllerPlayerBase* Controller = SkillMenuOwner.Get())
    {
        Controller->SkillSwitcherClosedDelegate.RemoveAll(this);
    }
    SkillMenuOwner.Reset();
}

void ARoguelikeCodexStand::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    ReleaseSkillMenu();
    Super::EndPlay(EndPlayReason);
}
