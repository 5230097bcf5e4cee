/*
 * Opens the player's skill switcher at the Instant page and hides the interact prompt until the
 * menu closes. OnBeginInteract keeps the controller in MenuController and listens for its close
 * delegate; OnSkillMenuClosed then gives back the input and shows the prompt again. An interactor
 * that is not a player with a controller is ignored.
 */
#include "Feature/RoguelikeBehavior/World/RoguelikeLoadoutStation.h"

#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ARoguelikeLoadoutStation, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnSkillMenuClosed, {});
}

ARoguelikeLoadoutStation::ARoguelikeLoadoutStation()
{
    SetIsRetriggerable(true);
}

void ARoguelikeLoadoutStation::OnBeginInteract(AActor* Interactor)
{
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Interactor);
    AControllerPlayerBase* Controller = Player ? Player->GetPlayerController() : nullptr;
    if (!Controller)
    {
        return;
    }
    // Removes any earlier binding first. AddUObject does not check for duplicates, so a second
    // interaction with the same controller would otherwise run OnSkillMenuClosed twice per close.
    ReleaseSkillMenu();
    MenuController = Controller;
    SetInteractWidgetVisibility(false);
    Controller->SkillSwitcherClosedDelegate.AddUObject(this, &ARoguelikeLoadoutStation::OnSkillMenuClosed);
    Controller->OpenSkillSwitcherWidget(ESkillMenuPage::Instant, false, false);
}

void ARoguelikeLoadoutStation::ReleaseSkillMenu()
{
    if (AControllerPlayerBase* Controller = MenuController.Get())
    {
        Controller->SkillSwitcherClosedDelegate.RemoveAll(this);
    }
    MenuController.Reset();
}

void ARoguelikeLoadoutStation::OnSkillMenuClosed()
{
    // The switcher paused the game and took the input for its menu; its opener gives both back.
    if (AControllerPlayerBase* Controller = MenuController.Get())
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    }
    // Has to follow the input mode call, since it resets the MenuController used there.
    ReleaseSkillMenu();
    SetInteractWidgetVisibility(true);
}

void ARoguelikeLoadoutStation::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Unbinds the station before it goes away, so a menu closed later does not call into it.
    ReleaseSkillMenu();
    Super::EndPlay(EndPlayReason);
}
