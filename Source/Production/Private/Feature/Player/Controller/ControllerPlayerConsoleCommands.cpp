// The player controller's console commands: the pause menu, the skill switcher, the skill menu and
// hide-all, the
// way the pause input and the menus would drive them. Each answers with one line.
#include "Engine/World.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/HubSkillUI.h"
#include "Feature/Player/Controller/Widget/Skill/SkillMenuUI.h"
#include "UINavPCComponent.h"
#include "HAL/IConsoleManager.h"
#include "UINavWidget.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerControllerConsole, Log, All);

namespace
{
AControllerPlayerBase* FindController(UWorld* World, const TCHAR* Command)
{
    AControllerPlayerBase* Controller =
        World ? Cast<AControllerPlayerBase>(World->GetFirstPlayerController()) : nullptr;
    if (!Controller)
    {
        UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: there is no player controller"), Command);
    }
    return Controller;
}

void OpenPauseMenu(UWorld* World)
{
    AControllerPlayerBase* Controller = FindController(World, TEXT("UI.PauseMenu"));
    if (!Controller)
    {
        return;
    }
    if (Controller->IsPauseMenuOpening())
    {
        UE_LOG(LogPlayerControllerConsole, Display, TEXT("UI.PauseMenu: the pause menu is opening already"));
        return;
    }
    Controller->OpenPauseMenu();
    UE_LOG(LogPlayerControllerConsole, Display, TEXT("UI.PauseMenu: %s"),
           Controller->IsPauseMenuOpening() ? TEXT("the pause menu opens (the game pauses)")
                                            : TEXT("no pause menu class is set"));
}

void ClosePauseMenu(UWorld* World)
{
    AControllerPlayerBase* Controller = FindController(World, TEXT("UI.ClosePauseMenu"));
    if (!Controller)
    {
        return;
    }
    if (UUINavWidget* Menu = Controller->GetShownNavWidget())
    {
        Menu->ReturnToParent(true, 0);
    }
    Controller->ClosePauseMenu();
    UE_LOG(LogPlayerControllerConsole, Display,
           TEXT("UI.ClosePauseMenu: the menu is closed and play resumes"));
}

void OpenSkillSwitcher(const TArray<FString>& Args, UWorld* World)
{
    AControllerPlayerBase* Controller = FindController(World, TEXT("UI.SkillSwitcher"));
    if (!Controller)
    {
        return;
    }
    // Optional: the tab (Instant, Ignite, Charm, InnerPower) and "View" for the view mode.
    ESkillMenuPage Page = ESkillMenuPage::Instant;
    bool bView = false;
    for (const FString& Arg : Args)
    {
        const TPair<const TCHAR*, ESkillMenuPage> Tabs[] = {{TEXT("Instant"), ESkillMenuPage::Instant},
                                                            {TEXT("Ignite"), ESkillMenuPage::Ignite},
                                                            {TEXT("Charm"), ESkillMenuPage::Charm},
                                                            {TEXT("InnerPower"), ESkillMenuPage::InnerPower}};
        bool bKnown = false;
        for (const auto& Tab : Tabs)
        {
            if (Arg.Equals(Tab.Key, ESearchCase::IgnoreCase))
            {
                Page = Tab.Value;
                bKnown = true;
            }
        }
        if (Arg.Equals(TEXT("View"), ESearchCase::IgnoreCase))
        {
            bView = true;
            bKnown = true;
        }
        if (!bKnown)
        {
            UE_LOG(LogPlayerControllerConsole, Warning,
                   TEXT("UI.SkillSwitcher: unknown argument '%s' (Instant, Ignite, Charm, InnerPower or View)"),
                   *Arg.Left(64));
            return;
        }
    }
    Controller->OpenSkillSwitcherWidget(Page, bView, !bView);
    UE_LOG(LogPlayerControllerConsole, Display, TEXT("UI.SkillSwitcher: %s"),
           Controller->IsSkillSwitcherLoading() || Controller->IsSkillSwitcherWidgetOpen()
               ? TEXT("the skill switcher opens")
               : TEXT("no skill switcher class is set"));
}

void OpenSkillMenu(UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.SkillMenu");
    AControllerPlayerBase* Controller = FindController(World, Name);
    if (!Controller)
    {
        return;
    }
    UUINavPCComponent* Navigation = Controller->FindComponentByClass<UUINavPCComponent>();
    USkillMenuUI* Menu = CreateWidget<USkillMenuUI>(Controller, USkillMenuUI::StaticClass(), FName(TEXT("SkillMenu")));
    if (!Navigation || !Menu)
    {
        UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: the skill menu could not be made"), Name);
        return;
    }
    // Menu z-order of the run and station menus; back closes it.
    Navigation->GoToBuiltWidget(Menu, false, false, 5);
    UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: the skill menu opens on the equip page"), Name);
}

void ToggleHideAll(UWorld* World)
{
    AControllerPlayerBase* Controller = FindController(World, TEXT("UI.HideAll"));
    if (!Controller)
    {
        return;
    }
    // The console holds its hide through the controller's own class object, which outlives play.
    UObject* Requester = AControllerPlayerBase::StaticClass();
    const bool bWasHidden = Controller->IsHideAllWidget();
    if (bWasHidden)
    {
        Controller->DisableHideAllWidget(Requester);
    }
    else
    {
        Controller->EnableHideAllWidget(Requester);
    }
    UE_LOG(LogPlayerControllerConsole, Display, TEXT("UI.HideAll: the player widgets are %s"),
           Controller->IsHideAllWidget() ? TEXT("hidden") : TEXT("shown"));
}

FAutoConsoleCommandWithWorld
    GUIPauseMenuCommand(TEXT("UI.PauseMenu"), TEXT("Opens the pause menu."),
                        FConsoleCommandWithWorldDelegate::CreateStatic(&OpenPauseMenu));
FAutoConsoleCommandWithWorld
    GUIClosePauseMenuCommand(TEXT("UI.ClosePauseMenu"), TEXT("Closes the pause menu and resumes play."),
                             FConsoleCommandWithWorldDelegate::CreateStatic(&ClosePauseMenu));
FAutoConsoleCommandWithWorldAndArgs
    GUISkillSwitcherCommand(TEXT("UI.SkillSwitcher"),
                            TEXT("Opens the skill switcher: [Instant|Ignite|Charm|InnerPower] [View]."),
                            FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&OpenSkillSwitcher));
FAutoConsoleCommandWithWorld GUISkillMenuCommand(TEXT("UI.SkillMenu"),
                                                 TEXT("Opens the skill menu on its equip page (back closes it)."),
                                                 FConsoleCommandWithWorldDelegate::CreateStatic(&OpenSkillMenu));
FAutoConsoleCommandWithWorld
    GUIHideAllCommand(TEXT("UI.HideAll"), TEXT("Hides the player widgets, or shows them again."),
                      FConsoleCommandWithWorldDelegate::CreateStatic(&ToggleHideAll));
} // namespace
