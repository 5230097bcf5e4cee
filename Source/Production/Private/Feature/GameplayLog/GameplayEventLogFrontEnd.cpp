// The event log's lines of the front end: its menus shown and gone, the main menu's actions and the
// save slots the load-game menu shows.
#include "Feature/FrontEnd/FrontEndEvents.h"
#include "Feature/FrontEnd/LoadGameWidget.h"
#include "Feature/GameplayLog/GameplayEventLog.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Class.h"

#include <nlohmann/json.hpp>

namespace
{
// The menu's player pawn, else its player.
const AActor* MenuOwner(const UUserWidget& Menu)
{
    // A menu without an owning controller yields null here, and the line is then written with a
    // null owner.
    const APlayerController* Controller = Menu.GetOwningPlayerController();
    // The cast gives both branches a common pointer type, since a pawn and a controller do not
    // convert to each other.
    return Controller && Controller->GetPawn() ? static_cast<const AActor*>(Controller->GetPawn())
                                               : Controller;
}

std::string NameText(FName Name)
{
    // An unset name would print as the word "None", so it is logged as an empty string instead.
    return Name.IsNone() ? std::string() : std::string(*Name.ToString());
}
} // namespace

void UGameplayEventLog::BindFrontEndEvents()
{
    // The order of these Add calls is a contract: UnbindFrontEndEvents finds each handle by its
    // index, 0 for opened up to 3 for the slot event.
    FrontEndHandles.Add(FFrontEndEvents::OnMenuOpened().AddWeakLambda(
        this,
        [this](const UUserWidget& Menu, FName MenuName, int32 ZOrder)
        {
            Write(MenuOwner(Menu), "MenuOpened",
                  nlohmann::ordered_json{{"menu", NameText(MenuName)}, {"z", ZOrder}});
        }));
    FrontEndHandles.Add(FFrontEndEvents::OnMenuClosed().AddWeakLambda(
        this,
        [this](const UUserWidget& Menu, FName MenuName) {
            Write(MenuOwner(Menu), "MenuClosed", nlohmann::ordered_json{{"menu", NameText(MenuName)}});
        }));
    FrontEndHandles.Add(FFrontEndEvents::OnMainMenuAction().AddWeakLambda(
        this,
        [this](const UUserWidget& Menu, FName Action, FName SlotName)
        {
            Write(MenuOwner(Menu), "MainMenuAction",
                  nlohmann::ordered_json{{"action", NameText(Action)}, {"slot", NameText(SlotName)}});
        }));
    FrontEndHandles.Add(FFrontEndEvents::OnSaveSlotShown().AddWeakLambda(
        this,
        [this](const USaveSlotButtonWidget& Button)
        {
            const SaveSlotButtonView& View = Button.GetShownSlot();
            // A slot without a save is logged as "Empty" whatever its Status holds. Otherwise the
            // enum's prefix is stripped, so "ESaveMigrationStatus::Foo" becomes "Foo".
            const std::string Status =
                View.bHasSave ? std::string(*UEnum::GetValueAsString(View.Status)
                                                 .Replace(TEXT("ESaveMigrationStatus::"), TEXT("")))
                              : std::string("Empty");
            Write(MenuOwner(Button), "SaveSlotShown",
                  nlohmann::ordered_json{{"slot", NameText(View.SlotName)},
                                         {"chapter", std::string(*View.ChapterNumber)},
                                         {"seconds", View.PlayedSeconds},
                                         {"status", Status}});
        }));
}

void UGameplayEventLog::UnbindFrontEndEvents()
{
    // Bound in this order above.
    if (FrontEndHandles.Num() == 4)
    {
        FFrontEndEvents::OnMenuOpened().Remove(FrontEndHandles[0]);
        FFrontEndEvents::OnMenuClosed().Remove(FrontEndHandles[1]);
        FFrontEndEvents::OnMainMenuAction().Remove(FrontEndHandles[2]);
        FFrontEndEvents::OnSaveSlotShown().Remove(FrontEndHandles[3]);
    }
    FrontEndHandles.Reset();
}
