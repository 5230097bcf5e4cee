// The event log's lines of the menus over play and the game's dialogs: each dialog's answer, each
// UI sound a menu asks for and each run the pause menu gives up.
#include "Engine/GameInstance.h"
#include "Feature/GameplayLog/GameplayEventLog.h"
#include "Feature/MenuBase/ConfirmationDialog.h"
#include "Feature/MenuBase/UISoundEvents.h"
#include "Feature/MenuBase/UISoundSubsystem.h"
#include "Feature/Player/Controller/Widget/PauseMenuWidget.h"
#include "GameFramework/PlayerController.h"
#include "Internationalization/Text.h"
#include "UObject/Class.h"

#include <nlohmann/json.hpp>

namespace
{
// The player's pawn, else the player.
const AActor* PlayerOf(const APlayerController* Controller)
{
    // A null controller falls through to the second branch and gives null. The cast to AActor
    // gives the two branches, a pawn and a controller, one common type.
    return Controller && Controller->GetPawn() ? static_cast<const AActor*>(Controller->GetPawn())
                                               : Controller;
}
} // namespace

// The three events are reached without an instance, so each binding is kept as a handle for
// UnbindMenuEvents. The weak lambdas stop being called once this log object is gone. Call once per
// unbind, as the handles are found again by position.
void UGameplayEventLog::BindMenuEvents()
{
    MenuHandles.Add(UConfirmationDialog::OnAnyAnswered().AddWeakLambda(
        this,
        [this](const UConfirmationDialog& Dialog, bool bConfirmed)
        {
            // The title's localization key is written, not the shown words, so the line reads the
            // same in every language. A title without a key is written as an empty string.
            const TOptional<FString> Key = FTextInspector::GetKey(Dialog.GetTitleText());
            Write(PlayerOf(Dialog.GetOwningPlayer()), "DialogAnswered",
                  nlohmann::ordered_json{{"title", Key.IsSet() ? std::string(**Key) : std::string()},
                                         {"confirmed", bConfirmed}});
        }));
    MenuHandles.Add(FUISoundEvents::OnAnySoundRequested().AddWeakLambda(
        this,
        [this](const UUISoundSubsystem& Sounds, EUISound Sound)
        {
            // The sound event names no player, so the line goes to the game's first local player,
            // or to null when there is no game instance.
            const UGameInstance* Game = Sounds.GetGameInstance();
            // GetValueAsString gives the name with its enum in front, so EUISound::Name is written
            // as Name.
            Write(PlayerOf(Game ? Game->GetFirstLocalPlayerController() : nullptr), "UISound",
                  nlohmann::ordered_json{{"sound", std::string(*UEnum::GetValueAsString(Sound).Replace(
                                                       TEXT("EUISound::"), TEXT("")))}});
        }));
    MenuHandles.Add(UPauseMenuWidget::OnAnyRunGivenUp().AddWeakLambda(
        this,
        [this](const UPauseMenuWidget& Menu, FName Kind)
        {
            Write(PlayerOf(Menu.GetOwningPlayer()), "RunGivenUp",
                  nlohmann::ordered_json{{"kind", std::string(*Kind.ToString())}});
        }));
}

void UGameplayEventLog::UnbindMenuEvents()
{
    // Bound in this order above.
    if (MenuHandles.Num() == 3)
    {
        UConfirmationDialog::OnAnyAnswered().Remove(MenuHandles[0]);
        FUISoundEvents::OnAnySoundRequested().Remove(MenuHandles[1]);
        UPauseMenuWidget::OnAnyRunGivenUp().Remove(MenuHandles[2]);
    }
    MenuHandles.Reset();
}
