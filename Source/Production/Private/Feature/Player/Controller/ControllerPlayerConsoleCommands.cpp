// The player controller's console commands: the pause menu, the skill switcher, the skill menu and
// hide-all, the
// way the pause input and the menus would drive them. Each answers with one line.
#include "Engine/World.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Codex/CodexMenuWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillListWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillSetupWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillWidget.h"
#include "Feature/Player/Controller/Widget/Skill/HubSkillUI.h"
#include "Feature/Player/Controller/Widget/Skill/SkillMenuUI.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "GameplayTagsManager.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogSafeText.h"
#include "UINavPCComponent.h"
#include "UINavWidget.h"

#include <algorithm>
#include <iterator>

DEFINE_LOG_CATEGORY_STATIC(LogPlayerControllerConsole, Log, All);

namespace
{
// Returns null for a null world, for a world without a player controller and for a first
// controller of another class, and gives the same answer for all three. Callers therefore return
// on null without logging, or the command would answer twice. Only the world's first controller is
// looked at, so the commands act on no other local player.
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
    // A repeated command while the menu is still opening stops here, so OpenPauseMenu is not
    // called a second time.
    if (Controller->IsPauseMenuOpening())
    {
        UE_LOG(LogPlayerControllerConsole, Display, TEXT("UI.PauseMenu: the pause menu is opening already"));
        return;
    }
    Controller->OpenPauseMenu();
    // The result is read back from the controller: if it does not report the menu as opening right
    // after the call, the answer is that no class is set.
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
    // The shown widget is sent back to its parent first, and then the controller's own close runs.
    // With no widget shown, only the second step happens.
    if (UUINavWidget* Menu = Controller->GetShownNavWidget())
    {
        Menu->ReturnToParent(true, 0);
    }
    Controller->ClosePauseMenu();
    UE_LOG(LogPlayerControllerConsole, Display,
           TEXT("UI.ClosePauseMenu: the menu is closed and play resumes"));
}

// The page a menu command names (Instant, Ignite, Charm, InnerPower); false for another word.
bool ParseSkillMenuPage(const FString& Arg, ESkillMenuPage& OutPage)
{
    // Maps the typed word to the page. OutPage is written only on a match, so callers can preset a
    // default and keep it when the word is refused.
    const TPair<const TCHAR*, ESkillMenuPage> Pages[] = {{TEXT("Instant"), ESkillMenuPage::Instant},
                                                         {TEXT("Ignite"), ESkillMenuPage::Ignite},
                                                         {TEXT("Charm"), ESkillMenuPage::Charm},
                                                         {TEXT("InnerPower"), ESkillMenuPage::InnerPower}};
    for (const auto& Page : Pages)
    {
        // The whole word must match, in either case: "ignite" gives Ignite, while "Ign" matches no
        // entry.
        if (Arg.Equals(Page.Key, ESearchCase::IgnoreCase))
        {
            OutPage = Page.Value;
            return true;
        }
    }
    return false;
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
    // The words may come in any order and a later tab replaces an earlier one: "Ignite View Charm"
    // ends with Page = Charm and bView = true. With no words the switcher opens on Instant, not in
    // view mode.
    for (const FString& Arg : Args)
    {
        // "View" is not a page, so this call returns false for it and leaves Page as an earlier
        // word set it; the test below then marks the word as known.
        bool bKnown = ParseSkillMenuPage(Arg, Page);
        if (Arg.Equals(TEXT("View"), ESearchCase::IgnoreCase))
        {
            bView = true;
            bKnown = true;
        }
        // One unknown word cancels the whole command before anything is opened, even if the other
        // words were good.
        if (!bKnown)
        {
            UE_LOG(
                LogPlayerControllerConsole, Warning,
                TEXT("UI.SkillSwitcher: unknown argument '%s' (Instant, Ignite, Charm, InnerPower or View)"),
                *LogSafeText::Escape(Arg.View(), 64));
            return;
        }
    }
    // The last argument is the opposite of the view flag: with "View" the call gets (Page, true,
    // false), without it (Page, false, true).
    Controller->OpenSkillSwitcherWidget(Page, bView, !bView);
    // The widget may still be loading when the call returns, so either loading or open counts as
    // success.
    UE_LOG(LogPlayerControllerConsole, Display, TEXT("UI.SkillSwitcher: %s"),
           Controller->IsSkillSwitcherLoading() || Controller->IsSkillSwitcherWidgetOpen()
               ? TEXT("the skill switcher opens")
               : TEXT("no skill switcher class is set"));
}

// The open skill switcher's equip menu, or null (answered).
UEquipSkillWidget* FindEquipMenu(UWorld* World, const TCHAR* Command)
{
    // A switcher that is still loading is not open yet, so a command sent right after
    // UI.SkillSwitcher can get null here and has to be sent again.
    AControllerPlayerBase* Controller = FindController(World, Command);
    UHubSkillUI* Hub = Controller && Controller->IsSkillSwitcherWidgetOpen() ? Controller->SkillSwitcherWidget : nullptr;
    // The setup panel and the list are checked here as well, which lets callers use
    // EquipSkillSetup and EquipSkillList without null checks of their own.
    if (!Hub || !Hub->EquipSkillUI || !Hub->EquipSkillUI->EquipSkillSetup || !Hub->EquipSkillUI->EquipSkillList)
    {
        // Without a controller FindController has answered already; this line covers only the case
        // where a controller exists.
        if (Controller)
        {
            UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: the skill switcher is not open"), Command);
        }
        return nullptr;
    }
    return Hub->EquipSkillUI;
}

// Clicks a slot of the setup panel, as the mouse does: the list of its kind opens.
void SelectSkillSwitcherSlot(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.SkillSwitcher.Select");
    // The typed words differ from the enum names: "Ignite" stands for IgniteSkill and "Charm" for
    // Passive. InnerPower is not accepted here, although UI.SkillSwitcher takes it as a tab.
    const TPair<const TCHAR*, ESkillType> Kinds[] = {
        {TEXT("Instant"), ESkillType::Instant}, {TEXT("Ignite"), ESkillType::IgniteSkill}, {TEXT("Charm"), ESkillType::Passive}};
    // The count is tested first, so the lambda reads Args[0] only when there are two arguments. A
    // wrong count and an unknown kind both end as std::end, which the usage check below catches.
    const auto* Kind = Args.Num() == 2 ? std::find_if(std::begin(Kinds), std::end(Kinds),
                                                      [&](const auto& Entry) { return Args[0].Equals(Entry.Key, ESearchCase::IgnoreCase); })
                                       : std::end(Kinds);
    // Zero marks a missing or non-numeric slot: "2" gives 2, "two" gives 0. Slots count from 1, so
    // 0 and negative numbers fail the same check.
    const int32 Slot = Args.Num() == 2 && Args[1].IsNumeric() ? FCString::Atoi(*Args[1]) : 0;
    if (Kind == std::end(Kinds) || Slot < 1)
    {
        UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: usage UI.SkillSwitcher.Select <Instant|Ignite|Charm> <Slot from 1>"), Name);
        return;
    }
    UEquipSkillWidget* Menu = FindEquipMenu(World, Name);
    if (!Menu)
    {
        return;
    }
    const TArray<UUpgradeSkillIconWidget*>& Icons = Menu->EquipSkillSetup->SlotIconsOf(Kind->Value);
    // The typed slot counts from 1 and the array from 0: slot 1 is Icons[0], and slot 3 on a panel
    // with two icons asks for index 2 and is refused. A null entry is refused too.
    if (!Icons.IsValidIndex(Slot - 1) || !Icons[Slot - 1])
    {
        UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: the setup panel has no %s slot %d"), Name, Kind->Key, Slot);
        return;
    }
    Icons[Slot - 1]->Click();
    // The selection is read back from the menu, so a click that the menu did not take is answered
    // as "not selected". After a good click on slot 2 the selected index is 1.
    UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: %s slot %d %s"), Name, Kind->Key, Slot,
           Menu->GetSelectedSlotType() == Kind->Value && Menu->GetSelectedSlotIndex() == Slot - 1 ? TEXT("selected")
                                                                                                : TEXT("not selected"));
}

// Taps a skill of the open list (a press and a release at once, as a quick click does): it is
// equipped in the selected slot.
void TapSkillSwitcherSkill(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.SkillSwitcher.Tap");
    // Making an FName stores the text in the engine's name table and has a length limit, so the
    // input is cut to 128 characters first. The false argument makes an unknown tag come back
    // invalid instead of raising an error, and the usage line answers it.
    const FGameplayTag Tag =
        Args.Num() == 1 ? UGameplayTagsManager::Get().RequestGameplayTag(FName(*Args[0].Left(128)), false) : FGameplayTag();
    if (!Tag.IsValid())
    {
        UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: usage UI.SkillSwitcher.Tap <SkillTag> (a known tag)"), Name);
        return;
    }
    UEquipSkillWidget* Menu = FindEquipMenu(World, Name);
    if (!Menu)
    {
        return;
    }
    UEquipSkillListWidget* List = Menu->EquipSkillList;
    // The instant, ignite and charm lists are searched in that order, and the first match ends the
    // command, so at most one icon is tapped.
    for (const TArray<UUpgradeSkillIconWidget*>* Icons : {&List->InstanceSkillIconList, &List->IgniteSkillIconList, &List->CharmSkillIconList})
    {
        for (UUpgradeSkillIconWidget* Icon : *Icons)
        {
            // An icon that exists but is not visible is passed over, so a skill from a list that
            // is not on display gets the "does not show" answer instead of a tap.
            if (Icon && Icon->GetSkillTag() == Tag && Icon->IsVisible())
            {
                Icon->Pressed();
                Icon->Released();
                UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: %s tapped"), Name, *Tag.ToString());
                return;
            }
        }
    }
    UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: the list does not show %s"), Name, *Tag.ToString());
}

void OpenSkillMenu(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.SkillMenu");
    ESkillMenuPage Page = ESkillMenuPage::Instant;
    // At most one word is taken, unlike UI.SkillSwitcher. Args[0] is read only when the count is
    // exactly 1, and with no word Page stays Instant. The check comes before the controller
    // lookup, so a wrong word gets the usage line even when there is no player.
    if (Args.Num() > 1 || (Args.Num() == 1 && !ParseSkillMenuPage(Args[0], Page)))
    {
        UE_LOG(LogPlayerControllerConsole, Display,
               TEXT("%s: usage UI.SkillMenu [Instant|Ignite|Charm|InnerPower]"), Name);
        return;
    }
    AControllerPlayerBase* Controller = FindController(World, Name);
    if (!Controller)
    {
        return;
    }
    UUINavPCComponent* Navigation = Controller->FindComponentByClass<UUINavPCComponent>();
    USkillMenuUI* Menu = CreateWidget<USkillMenuUI>(Controller, USkillMenuUI::StaticClass(), FName(TEXT("SkillMenu")));
    // Both are needed: the component does the navigation and the widget is what it goes to. Past
    // this check neither is tested again.
    if (!Navigation || !Menu)
    {
        UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: the skill menu could not be made"), Name);
        return;
    }
    // Menu z-order of the run and station menus; back closes it.
    Navigation->GoToBuiltWidget(Menu, false, false, 5);
    // Instant is the page the menu starts on, so no move is needed. Other pages are moved to only
    // after the menu has been handed to the navigation.
    if (Page == ESkillMenuPage::Instant)
    {
        UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: the skill menu opens on the equip page"), Name);
        return;
    }
    Menu->MoveToPage(Page);
    // Without a codex widget the menu still moves to the page, but the input stays with the menu.
    if (Page == ESkillMenuPage::InnerPower && Menu->CodexUI)
    {
        // The codex takes the menu input until it closes back onto the skill menu.
        Menu->GoToBuiltWidget(Menu->CodexUI);
    }
    // GetValueAsString includes the enum's name, so ESkillMenuPage::Charm arrives as
    // "ESkillMenuPage::Charm" and is cut to "Charm" for the answer.
    FString PageName = UEnum::GetValueAsString(Page);
    PageName.RemoveFromStart(TEXT("ESkillMenuPage::"));
    UE_LOG(LogPlayerControllerConsole, Display, TEXT("%s: the skill menu opens on the %s page"), Name,
           *PageName);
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
    // Enable and disable must pass the same requester. The function keeps nothing between calls,
    // and the class object is the same each time, so a later command can release the hide that an
    // earlier one took.
    if (bWasHidden)
    {
        Controller->DisableHideAllWidget(Requester);
    }
    else
    {
        Controller->EnableHideAllWidget(Requester);
    }
    // The state is asked for again rather than taken as the opposite of bWasHidden, so the answer
    // tells what the controller reports after the call.
    UE_LOG(LogPlayerControllerConsole, Display, TEXT("UI.HideAll: the player widgets are %s"),
           Controller->IsHideAllWidget() ? TEXT("hidden") : TEXT("shown"));
}

// These static objects register their commands when the module's statics are built and remove them
// when destroyed. The handlers are free functions, so no object has to stay alive for them.
FAutoConsoleCommandWithWorld
    GUIPauseMenuCommand(TEXT("UI.PauseMenu"), TEXT("Opens the pause menu."),
                        FConsoleCommandWithWorldDelegate::CreateStatic(&OpenPauseMenu));
FAutoConsoleCommandWithWorld
    GUIClosePauseMenuCommand(TEXT("UI.ClosePauseMenu"), TEXT("Closes the pause menu and resumes play."),
                             FConsoleCommandWithWorldDelegate::CreateStatic(&ClosePauseMenu));
// The delegate type follows the handler's signature: commands that read words need the form with
// arguments, while the plain world form does not pass them on.
FAutoConsoleCommandWithWorldAndArgs
    GUISkillSwitcherCommand(TEXT("UI.SkillSwitcher"),
                            TEXT("Opens the skill switcher: [Instant|Ignite|Charm|InnerPower] [View]."),
                            FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&OpenSkillSwitcher));
FAutoConsoleCommandWithWorldAndArgs GUISkillSwitcherSelectCommand(
    TEXT("UI.SkillSwitcher.Select"), TEXT("Clicks a slot of the open skill switcher: <Instant|Ignite|Charm> <Slot from 1>."),
    FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&SelectSkillSwitcherSlot));
// Works on what the earlier commands set up: UI.SkillSwitcher opens the widget,
// "UI.SkillSwitcher.Select Ignite 1" opens a list, and then a tag from that list can be tapped.
FAutoConsoleCommandWithWorldAndArgs GUISkillSwitcherTapCommand(
    TEXT("UI.SkillSwitcher.Tap"), TEXT("Taps a skill of the open skill switcher's list: <SkillTag>."),
    FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&TapSkillSwitcherSkill));
FAutoConsoleCommandWithWorldAndArgs GUISkillMenuCommand(
    TEXT("UI.SkillMenu"),
    TEXT("Opens the skill menu: [Instant|Ignite|Charm|InnerPower], the equip page by default."),
    FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&OpenSkillMenu));
FAutoConsoleCommandWithWorld
    GUIHideAllCommand(TEXT("UI.HideAll"), TEXT("Hides the player widgets, or shows them again."),
                      FConsoleCommandWithWorldDelegate::CreateStatic(&ToggleHideAll));
} // namespace
