// The settings screen from the console, the way the options entry and its buttons drive it:
// UI.Settings opens it on a panel (the keyboard and gamepad panels take the menu keys, so an input
// script rebinds keys and picks presets as a player does), UI.Settings.Press presses one of its
// action buttons or the discard box's OK. Each answers with one line.
#include "Components/Button.h"
#include "Engine/World.h"
#include "Feature/GameOptions/WidgetControlMessageBoxes.h"
#include "Feature/GameOptions/WidgetGameSettings.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelJoyStick.h"
#include "Feature/GameOptions/WidgetGameSettingsPanelKeyboard.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "HAL/IConsoleManager.h"
#include "UINavPCComponent.h"
#include "UObject/WeakObjectPtr.h"

#include <algorithm>
#include <iterator>

DEFINE_LOG_CATEGORY_STATIC(LogGameSettingsConsole, Log, All);

namespace
{
// Returns a reference so that OpenSettings can assign to it. The pointer is weak: it does not keep
// the widget alive and reads as null once the widget has been destroyed.
TWeakObjectPtr<UWidgetGameSettings>& OpenScreen()
{
    static TWeakObjectPtr<UWidgetGameSettings> Screen;
    return Screen;
}

// The open screen (null once it closed itself).
UWidgetGameSettings* ShownScreen()
{
    // A screen taken off the viewport can live on until garbage collection, so a valid pointer
    // alone does not mean that it is open.
    UWidgetGameSettings* Screen = OpenScreen().Get();
    return Screen && Screen->IsInViewport() ? Screen : nullptr;
}

bool IsShown(const UWidget* Widget)
{
    // Only Visible counts; the hit-test-invisible states give false even though such widgets are
    // drawn.
    return Widget && Widget->GetVisibility() == ESlateVisibility::Visible;
}

// Checks the arguments and the controller before touching the screen, then opens or reuses the
// screen, switches the panel and hands over the menu keys.
void OpenSettings(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.Settings");
    const FString Panel = Args.IsEmpty() ? FString(TEXT("Gameplay")) : Args[0];
    const TCHAR* Panels[] = {TEXT("Gameplay"), TEXT("Keyboard"), TEXT("Gamepad"), TEXT("Graphics"),
                             TEXT("Audio")};
    // The index is the distance from the start of the list: Keyboard gives 1, and an unknown name
    // gives 5, the size of the list, which the check below turns into the usage line. Equals
    // respects case, so keyboard is not accepted.
    const int32 PanelIndex =
        static_cast<int32>(std::find_if(std::begin(Panels), std::end(Panels),
                                        [&Panel](const TCHAR* P) { return Panel.Equals(P); }) -
                           std::begin(Panels));
    if (Args.Num() > 1 || PanelIndex == UE_ARRAY_COUNT(Panels))
    {
        UE_LOG(LogGameSettingsConsole, Display,
               TEXT("%s: usage UI.Settings [Gameplay|Keyboard|Gamepad|Graphics|Audio]"), Name);
        return;
    }
    AControllerPlayerBase* Controller =
        World ? Cast<AControllerPlayerBase>(World->GetFirstPlayerController()) : nullptr;
    if (!Controller)
    {
        UE_LOG(LogGameSettingsConsole, Display, TEXT("%s: there is no player controller"), Name);
        return;
    }
    // A screen that is already open is reused, so a second command only switches the panel.
    UWidgetGameSettings* Screen = ShownScreen();
    if (!Screen)
    {
        Screen = CreateWidget<UWidgetGameSettings>(Controller, UWidgetGameSettings::StaticClass(),
                                                   FName(TEXT("SettingsScreen")));
        if (!Screen)
        {
            UE_LOG(LogGameSettingsConsole, Display, TEXT("%s: the settings screen could not be made"), Name);
            return;
        }
        Screen->AddToViewport(10);
        OpenScreen() = Screen;
        // Set only when the screen is created. PressSettingsButton switches back to game input
        // once a press has closed the screen.
        Controller->SetPlayerInputMode(EGameInputMode::UIMode, true, false);
    }
    // Must keep the order of Panels, because PanelIndex selects from both lists. The literals 1
    // and 2 below depend on the same order.
    UButton* Menus[] = {Screen->ButtonMenuGameplay, Screen->ButtonMenuKeyboardControls,
                        Screen->ButtonMenuJoyStickControls, Screen->ButtonMenuGraphics,
                        Screen->ButtonMenuAudio};
    if (Menus[PanelIndex])
    {
        Menus[PanelIndex]->Click();
    }
    // The keyboard and gamepad panels are menus of their own: shown, they take the menu keys.
    UUINavWidget* Menu = PanelIndex == 1   ? static_cast<UUINavWidget*>(Screen->WidgetPanelKeyboardControls)
                         : PanelIndex == 2 ? static_cast<UUINavWidget*>(Screen->WidgetPanelJoyStickControls)
                                           : nullptr;
    // For the other panels Menu is null and the navigation stays where it is.
    if (UUINavPCComponent* Navigation = Controller->GetUINavPCComponent(); Navigation && Menu)
    {
        Navigation->GoToBuiltWidget(Menu);
    }
    // Counts the keyboard panel's rows whichever panel was asked for, and gives 0 when that panel
    // does not exist.
    const int32 Rows =
        Screen->WidgetPanelKeyboardControls ? Screen->WidgetPanelKeyboardControls->KeyboardInputs.Num() : 0;
    UE_LOG(LogGameSettingsConsole, Display, TEXT("%s: the settings screen shows its %s panel (%d key rows)"),
           Name, Panels[PanelIndex], Rows);
}

// Finds the button by name, clicks it and then reports what the click led to: a closed screen, a
// box now showing, or neither.
void PressSettingsButton(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.Settings.Press");
    UWidgetGameSettings* Screen = ShownScreen();
    if (!Screen)
    {
        UE_LOG(LogGameSettingsConsole, Display, TEXT("%s: the settings screen is not open"), Name);
        return;
    }
    // Anything but exactly one argument becomes an empty name, which matches no button and so ends
    // in the usage line. The comparisons with == ignore case, so apply works as well as Apply.
    const FString Button = Args.Num() == 1 ? Args[0] : FString();
    UButton* Pressed = Button == TEXT("Apply")    ? Screen->ButtonApply
                       : Button == TEXT("Revert") ? Screen->ButtonRevert
                       : Button == TEXT("Reset")  ? Screen->ButtonReset
                       : Button == TEXT("Cancel") ? Screen->ButtonCancel
                                                  : nullptr;
    UWidgetDiscardControlMessageBox* Discard = Screen->WidgetDiscardControlMessageBox;
    UWidgetWarningControlMessageBox* Warning = Screen->WidgetWarningControlMessageBox;
    // The box buttons can be reached only through their box, so a missing box leaves Pressed null.
    if (Discard && Button == TEXT("DiscardOK"))
    {
        Pressed = Discard->OKButton;
    }
    else if (Discard && Button == TEXT("DiscardCancel"))
    {
        Pressed = Discard->CancelButton;
    }
    else if (Warning && Button == TEXT("WarningOK"))
    {
        Pressed = Warning->OKButton;
    }
    // Covers an unknown name, a wrong number of arguments and a button that the screen does not
    // have.
    if (!Pressed)
    {
        UE_LOG(
            LogGameSettingsConsole, Display,
            TEXT("%s: usage UI.Settings.Press <Apply|Revert|Reset|Cancel|DiscardOK|DiscardCancel|WarningOK>"),
            Name);
        return;
    }
    Pressed->Click();
    // Checked after the click because the click itself may close the screen. The player then needs
    // game input back, as OpenSettings had switched it to the menu.
    if (!Screen->IsInViewport())
    {
        if (AControllerPlayerBase* Controller =
                World ? Cast<AControllerPlayerBase>(World->GetFirstPlayerController()) : nullptr)
        {
            Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
        }
        UE_LOG(LogGameSettingsConsole, Display, TEXT("%s: %s: the settings screen is closed"), Name, *Button);
        return;
    }
    // The discard box is tested first, so it is the one reported if both boxes are showing.
    const TCHAR* Boxes = IsShown(Discard)   ? TEXT("the discard box asks whether to drop the key changes")
                         : IsShown(Warning) ? TEXT("the warning box shows: a key row is unbound")
                                            : TEXT("done");
    UE_LOG(LogGameSettingsConsole, Display, TEXT("%s: %s: %s"), Name, *Button, Boxes);
}

// These static objects register the commands when they are constructed and remove them when they
// are destroyed, so nothing else has to call into this code.
FAutoConsoleCommandWithWorldAndArgs
    GUISettingsCommand(TEXT("UI.Settings"),
                       TEXT("Opens the settings screen on a panel: "
                            "[Gameplay|Keyboard|Gamepad|Graphics|Audio], Gameplay by default."),
                       FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&OpenSettings));
FAutoConsoleCommandWithWorldAndArgs
    GUISettingsPressCommand(TEXT("UI.Settings.Press"),
                            TEXT("Presses a button of the open settings screen or its boxes: "
                                 "<Apply|Revert|Reset|Cancel|DiscardOK|DiscardCancel|WarningOK>."),
                            FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&PressSettingsButton));
} // namespace
