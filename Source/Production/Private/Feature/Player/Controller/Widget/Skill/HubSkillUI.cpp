/*
 * Runs a skill menu whose tab row switches between an equip page, an inner power page and a
 * read-only charm loadout. Button clicks, bound input actions and navigation events end in
 * SelectTab or in calls on EquipSkillUI, whose delegates report slot changes and closing back to
 * this widget. CurrentTab, bViewMode and bLockedByFight are the shared state: SetViewMode writes
 * the last two, while SelectTab and ShowEquipPage read them, so a changed mode reaches the page
 * choice at the next SelectTab. NativeConstruct makes the bindings and NativeDestruct takes them
 * down again.
 */
#include "Feature/Player/Controller/Widget/Skill/HubSkillUI.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/HorizontalBox.h"
#include "Components/RichTextBlock.h"
#include "Components/VerticalBox.h"
#include "EnhancedInputComponent.h"
#include "Feature/Combat/PlayerFightSubsystem.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/CharmLoadoutWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillListWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillSetupWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillWidget.h"
#include "Feature/Player/Controller/Widget/Skill/InnerPowerItemUI.h"
#include "Feature/Player/Controller/Widget/Skill/InnerPowerWidget.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillWidgetHelpers.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "InputAction.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UHubSkillUI, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, EquipSkillUI, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InnerPowerUI, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CharmLoadOut, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Instant, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Ignite, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Charm, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Button_L, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Button_R, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillCountText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillSlotText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SlotDetail, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillCountUI, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillCountFormats, CPF_Edit);
    REFLECT_PROPERTY(Class, SlotLabelPrefix, CPF_Edit);
    REFLECT_PROPERTY(Class, SelectedTabImage, CPF_Edit);
    REFLECT_PROPERTY(Class, UnselectedTabImage, CPF_Edit);
    REFLECT_PROPERTY(Class, NextTabAction, CPF_Edit);
    REFLECT_PROPERTY(Class, PreviousTabAction, CPF_Edit);
    // Transient because NativeConstruct creates the component at run time and NativeDestruct drops
    // it.
    REFLECT_PROPERTY(Class, TabInput, CPF_Transient);
    REFLECT_FUNCTION(Class, SelectTab, {"TabType", "bAutoSelectSlot"}, Callable);
    REFLECT_FUNCTION(Class, CycleTab, {"bNext"}, Callable);
    REFLECT_FUNCTION(Class, EnableSelectSkill, {"SkillType", "bEnable"}, Callable);
    REFLECT_FUNCTION(Class, GetSelectedPage, {}, Callable);
    REFLECT_FUNCTION(Class, IsInViewMode, {}, Callable);
    REFLECT_FUNCTION(Class, IsLockedByFight, {}, Callable);
    REFLECT_FUNCTION(Class, HandleInstantClicked, {}, Callable);
    REFLECT_FUNCTION(Class, HandleIgniteClicked, {}, Callable);
    REFLECT_FUNCTION(Class, HandleCharmClicked, {}, Callable);
    REFLECT_FUNCTION(Class, HandlePreviousSlotClicked, {}, Callable);
    REFLECT_FUNCTION(Class, HandleNextSlotClicked, {}, Callable);
    REFLECT_FUNCTION(Class, HandleSkillSlotSelected, {"SkillIndex", "SkillType"}, Callable);
    REFLECT_FUNCTION(Class, HandleSkillSlotSelectionCleared, {}, Callable);
    REFLECT_FUNCTION(Class, HandleEquipClosingFinished, {}, Callable);
    // The two events below go without the Callable flag. They are raised from the native functions
    // at the end, which look them up by name, so a rename has to be made in both places.
    REFLECT_FUNCTION(Class, OnTabSelected, {"TabType"});
    REFLECT_FUNCTION(Class, OnUpdateSwitchSlotUI, {"bCanLeft", "bCanRight"});
}

using SkillWidget::RoundHalfUp;
using SkillWidget::SetVisibilityOf;

namespace
{
// Maps a tab to the skill kind its equip page lists; the Charm tab stands for Passive skills. Tabs
// without an equip page, such as InnerPower, give None.
ESkillType KindOfTab(ESkillMenuPage Tab)
{
    switch (Tab)
    {
    case ESkillMenuPage::Instant:
        return ESkillType::Instant;
    case ESkillMenuPage::Ignite:
        return ESkillType::IgniteSkill;
    case ESkillMenuPage::Charm:
        return ESkillType::Passive;
    default:
        return ESkillType::None;
    }
}

} // namespace

// Builds a plain fallback layout, and only if the tree has no root yet, so a layout supplied by
// content is left untouched. The widget names equal the property names registered above; keep the
// two in step when renaming.
void UHubSkillUI::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    // Without content's layout: the tab row, the slot switch, the count and slot label, the pages.
    auto* Column = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("HubSkillRoot")));
    Tree.RootWidget = Column;
    auto* Tabs = Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), FName(TEXT("Tabs")));
    Column->AddChild(Tabs);
    for (const TCHAR* Name : {TEXT("Instant"), TEXT("Ignite"), TEXT("Charm"), TEXT("Button_L"), TEXT("Button_R")})
    {
        Tabs->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), FName(Name)));
    }
    auto* Count = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("SkillCountUI")));
    Column->AddChild(Count);
    Count->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("SkillCountText"))));
    auto* Detail = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("SlotDetail")));
    Column->AddChild(Detail);
    Detail->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("SkillSlotText"))));
    // Starts hidden because no slot is selected yet; HandleSkillSlotSelected shows it and hides
    // the skill count in its place.
    Detail->SetVisibility(ESlateVisibility::Collapsed);
    Column->AddChild(
        Tree.ConstructWidget<UEquipSkillWidget>(UEquipSkillWidget::StaticClass(), FName(TEXT("EquipSkillUI"))));
    Column->AddChild(
        Tree.ConstructWidget<UInnerPowerWidget>(UInnerPowerWidget::StaticClass(), FName(TEXT("InnerPowerUI"))));
    Column->AddChild(
        Tree.ConstructWidget<UCharmLoadoutWidget>(UCharmLoadoutWidget::StaticClass(), FName(TEXT("CharmLoadOut"))));
}

// ---- Life ---------------------------------------------------------------------------------------------

void UHubSkillUI::NativeConstruct()
{
    Super::NativeConstruct();
    if (Instant)
    {
        // AddUniqueDynamic keeps a single binding even if construction runs again, so one click
        // can't run the handler twice.
        Instant->OnClicked.AddUniqueDynamic(this, &UHubSkillUI::HandleInstantClicked);
    }
    if (Ignite)
    {
        Ignite->OnClicked.AddUniqueDynamic(this, &UHubSkillUI::HandleIgniteClicked);
    }
    if (Charm)
    {
        Charm->OnClicked.AddUniqueDynamic(this, &UHubSkillUI::HandleCharmClicked);
    }
    if (Button_L)
    {
        Button_L->OnClicked.AddUniqueDynamic(this, &UHubSkillUI::HandlePreviousSlotClicked);
    }
    if (Button_R)
    {
        Button_R->OnClicked.AddUniqueDynamic(this, &UHubSkillUI::HandleNextSlotClicked);
    }
    if (EquipSkillUI)
    {
        EquipSkillUI->OnSkillSlotSelected.AddUniqueDynamic(this, &UHubSkillUI::HandleSkillSlotSelected);
        EquipSkillUI->OnSkillSlotSelectionCleared.AddUniqueDynamic(this, &UHubSkillUI::HandleSkillSlotSelectionCleared);
        EquipSkillUI->OnClosingFinished.AddUniqueDynamic(this, &UHubSkillUI::HandleEquipClosingFinished);
    }
    APlayerController* Controller = GetOwningPlayerController();
    // The null check stops a second component from being pushed while one is still in use. Without
    // a controller there is no stack to push to, and the tabs then answer to clicks only.
    if (!TabInput && Controller)
    {
        TabInput = NewObject<UEnhancedInputComponent>(Controller);
        if (NextTabAction)
        {
            TabInput->BindAction(NextTabAction, ETriggerEvent::Triggered, this, &UHubSkillUI::HandleNextTabAction);
        }
        if (PreviousTabAction)
        {
            TabInput->BindAction(PreviousTabAction, ETriggerEvent::Triggered, this,
                                 &UHubSkillUI::HandlePreviousTabAction);
        }
        // Pushed after the bindings are made, so the component is complete once it starts to
        // receive input.
        Controller->PushInputComponent(TabInput);
    }
    // Each construction starts on the Instant tab, without selecting a slot. This comes last
    // because SelectTab can move focus and raise script events.
    SelectTab(ESkillMenuPage::Instant, false);
}

// Undoes NativeConstruct: the input component leaves the controller's stack, then loses its
// bindings, then the delegates are released. Clearing TabInput is what lets a later
// NativeConstruct create and push a fresh one.
void UHubSkillUI::NativeDestruct()
{
    if (TabInput)
    {
        if (APlayerController* Controller = GetOwningPlayerController())
        {
            Controller->PopInputComponent(TabInput);
        }
        TabInput->ClearActionEventBindings();
        TabInput = nullptr;
    }
    for (UButton* Button : {Instant, Ignite, Charm, Button_L, Button_R})
    {
        if (Button)
        {
            // RemoveAll drops every binding this widget holds on the button, so the handlers
            // needn't be named one by one.
            Button->OnClicked.RemoveAll(this);
        }
    }
    if (EquipSkillUI)
    {
        EquipSkillUI->OnSkillSlotSelected.RemoveAll(this);
        EquipSkillUI->OnSkillSlotSelectionCleared.RemoveAll(this);
        EquipSkillUI->OnClosingFinished.RemoveAll(this);
    }
    Super::NativeDestruct();
}

// ---- Tabs ---------------------------------------------------------------------------------------------

bool UHubSkillUI::IsChoosingSkill() const
{
    // Includes the null test, so callers may use EquipSkillUI without a check of their own once
    // this returns true.
    return EquipSkillUI && EquipSkillUI->IsSelectingSkillList();
}

// Shared path of the tab buttons and the tab input actions. An open skill choice is backed out of
// first, so that it doesn't carry over to the new tab.
void UHubSkillUI::ClickTab(ESkillMenuPage Tab)
{
    if (IsChoosingSkill())
    {
        EquipSkillUI->Back();
    }
    // Compared before SelectTab, which overwrites CurrentTab; afterwards the two would be equal
    // and the sound would never play. Clicking the current tab is silent but still refreshes the
    // page.
    if (Tab != CurrentTab)
    {
        PlayUISound(EUISound::Tab);
    }
    SelectTab(Tab, false);
}

void UHubSkillUI::HandleInstantClicked()
{
    ClickTab(ESkillMenuPage::Instant);
}

void UHubSkillUI::HandleIgniteClicked()
{
    ClickTab(ESkillMenuPage::Ignite);
}

void UHubSkillUI::HandleCharmClicked()
{
    ClickTab(ESkillMenuPage::Charm);
}

void UHubSkillUI::HandleNextTabAction()
{
    // Wraps within the three button tabs: number 2 gives 3 % 3 = 0.
    ClickTab(static_cast<ESkillMenuPage>((static_cast<int32>(CurrentTab) + 1) % 3));
}

void UHubSkillUI::HandlePreviousTabAction()
{
    // Adding 2 modulo 3 steps back by one without going negative: 0 gives 2, and 1 gives 3 % 3 =
    // 0.
    ClickTab(static_cast<ESkillMenuPage>((static_cast<int32>(CurrentTab) + 2) % 3));
}

// Steps through the same three tabs as the input actions but goes straight to SelectTab, so an
// open skill choice is not backed out of here.
void UHubSkillUI::CycleTab(bool bNext)
{
    // Forward adds 4, which is 1 modulo 3; backward adds 2, which is -1 modulo 3. From tab 0, next
    // gives 4 % 3 = 1 and previous gives 2 % 3 = 2.
    const auto Tab = static_cast<ESkillMenuPage>((static_cast<int32>(CurrentTab) + 2 * (bNext ? 1 : 0) + 2) % 3);
    if (Tab != CurrentTab)
    {
        PlayUISound(EUISound::Tab);
    }
    SelectTab(Tab, false);
}

// Shows one of the three pages and collapses the other two, restyles the tab buttons, moves
// keyboard focus into the page and finally tells the script. bAutoSelectSlot matters only for the
// equip page.
void UHubSkillUI::SelectTab(ESkillMenuPage TabType, bool bAutoSelectSlot)
{
    CurrentTab = TabType;
    const bool bInnerPower = TabType == ESkillMenuPage::InnerPower;
    // The Charm tab has two faces: the loadout in view mode, and the normal equip page otherwise.
    const bool bCharmLoadout = TabType == ESkillMenuPage::Charm && bViewMode;
    SetVisibilityOf(EquipSkillUI, bInnerPower || bCharmLoadout ? ESlateVisibility::Collapsed
                                                               : ESlateVisibility::SelfHitTestInvisible);
    SetVisibilityOf(InnerPowerUI, bInnerPower ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
    SetVisibilityOf(CharmLoadOut, bCharmLoadout ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
    // The index is compared with the tab's numeric value below, so this order must follow the
    // numbering of ESkillMenuPage.
    UButton* const Buttons[3] = {Instant, Ignite, Charm};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        if (Buttons[Index])
        {
            // Works on a copy of the style and replaces only the Normal image, so the button's
            // hovered and pressed looks are kept.
            FButtonStyle Style = Buttons[Index]->GetStyle();
            Style.Normal = Index == static_cast<int32>(TabType) ? SelectedTabImage : UnselectedTabImage;
            Buttons[Index]->SetStyle(Style);
        }
    }
    if (bCharmLoadout)
    {
        if (CharmLoadOut)
        {
            CharmLoadOut->SetKeyboardFocus();
        }
        // The loadout bypasses ShowEquipPage, which would otherwise refresh the count, so it is
        // done here.
        UpdateSlotCountText(ESkillType::Passive);
    }
    else if (TabType == ESkillMenuPage::Instant || TabType == ESkillMenuPage::Ignite ||
             TabType == ESkillMenuPage::Charm)
    {
        ShowEquipPage(TabType, bAutoSelectSlot);
    }
    else if (bInnerPower && InnerPowerUI)
    {
        if (UWidget* First = InnerPowerUI->GetWidgetFromName(InnerPowerUI->FirstFocusItemName))
        {
            First->SetKeyboardFocus();
        }
    }
    // Raised last, so the script sees the pages, buttons and focus already in their new state.
    OnTabSelected(TabType);
}

// Shows the setup page of the tab's kind, focuses its first slot icon and refreshes the count. The
// count is updated even when there is no setup widget or the page has no icons.
void UHubSkillUI::ShowEquipPage(ESkillMenuPage Tab, bool bAutoSelectSlot)
{
    // A fight overrides the caller's wish: focus still moves to the first icon, but no slot is
    // selected.
    const bool bAuto = bAutoSelectSlot && !bLockedByFight;
    const ESkillType Kind = KindOfTab(Tab);
    UEquipSkillSetupWidget* Setup = EquipSkillUI ? EquipSkillUI->EquipSkillSetup : nullptr;
    if (Setup)
    {
        for (const ESkillType Page : {ESkillType::Instant, ESkillType::IgniteSkill, ESkillType::Passive})
        {
            SetVisibilityOf(Setup->PageOf(Page), Page == Kind ? ESlateVisibility::SelfHitTestInvisible
                                                              : ESlateVisibility::Collapsed);
        }
        const TArray<UUpgradeSkillIconWidget*>& Icons = Setup->SlotIconsOf(Kind);
        if (!Icons.IsEmpty() && Icons[0])
        {
            Icons[0]->SetKeyboardFocus();
            // Charm slots are never selected automatically, even if the caller asks for it.
            if (bAuto && Tab != ESkillMenuPage::Charm)
            {
                Setup->SelectSkill(Icons[0]);
            }
        }
    }
    UpdateSlotCountText(Kind);
}

// Fills {0} with the current count and {1} with the total, using the format configured for this
// kind. If the format, the subsystem or the text widget is missing, the previous text stays as it
// was.
void UHubSkillUI::UpdateSlotCountText(ESkillType Kind)
{
    const FText* Format = SkillCountFormats.Find(Kind);
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Format || !Skills || !SkillCountText)
    {
        return;
    }
    const SkillCountInfo Count = Skills->GetSkillCountInfo(Kind);
    SkillCountText->SetText(
        FText::Format(*Format, RoundHalfUp(Count.SkillCount), RoundHalfUp(Count.SkillTotal)));
}

void UHubSkillUI::EnableSelectSkill(ESkillType SkillType, bool bEnable)
{
    if (EquipSkillUI)
    {
        EquipSkillUI->EnableSelectSkill(SkillType, bEnable);
    }
}

// A kind with no entry in the map counts as enabled, and so does every kind while EquipSkillUI is
// null. Only an explicit false disables one.
bool UHubSkillUI::IsSelectSkillEnabled(ESkillType SkillType) const
{
    const bool* bEnabled = EquipSkillUI ? EquipSkillUI->SelectSkillEnabled.Find(SkillType) : nullptr;
    return !bEnabled || *bEnabled;
}

// ---- Slots --------------------------------------------------------------------------------------------

void UHubSkillUI::HandleSkillSlotSelected(int32 SkillIndex, ESkillType SkillType)
{
    if (SkillSlotText)
    {
        // Slots are counted from 0 in code and from 1 on screen, so index 0 is shown as the prefix
        // followed by 1.
        SkillSlotText->SetText(FText::Format(FText::FromString(TEXT("{0}{1}")), SlotLabelPrefix, SkillIndex + 1));
    }
    SetVisibilityOf(SlotDetail, ESlateVisibility::SelfHitTestInvisible);
    SetVisibilityOf(SkillCountUI, ESlateVisibility::Collapsed);
    const UEquipSkillSetupWidget* Setup = EquipSkillUI ? EquipSkillUI->EquipSkillSetup : nullptr;
    const int32 Count = Setup ? Setup->SlotIconsOf(SkillType).Num() : 0;
    // With one slot or none there is nowhere to switch to. Returning here also keeps a count of 0
    // out of the modulo below.
    if (Count <= 1)
    {
        OnUpdateSwitchSlotUI(false, false);
        return;
    }
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // Kinds other than Instant and IgniteSkill are checked against the charm slots. Without the
    // subsystem a slot counts as locked, which turns both directions off.
    const auto IsUnlocked = [Skills, SkillType](int32 Slot)
    {
        if (!Skills)
        {
            return false;
        }
        return SkillType == ESkillType::Instant       ? Skills->IsInstantSlotUnlocked(Slot)
               : SkillType == ESkillType::IgniteSkill ? Skills->IsIgniteSlotUnlocked(Slot)
                                                      : Skills->IsCharmSlotUnlocked(Slot);
    };
    // Looks only at the direct neighbours, wrapping at both ends. With 3 slots and index 0, left
    // is (0 + 3 - 1) % 3 = 2 and right is 1. With 2 slots, both directions lead to the same slot.
    OnUpdateSwitchSlotUI(IsUnlocked((SkillIndex + Count - 1) % Count), IsUnlocked((SkillIndex + 1) % Count));
}

// Reverses the swap made by HandleSkillSlotSelected: the slot detail goes and the skill count
// returns.
void UHubSkillUI::HandleSkillSlotSelectionCleared()
{
    SetVisibilityOf(SlotDetail, ESlateVisibility::Collapsed);
    SetVisibilityOf(SkillCountUI, ESlateVisibility::HitTestInvisible);
}

// Acts only while a skill is being chosen for a slot; at other times the button and OnPrevious
// leave the slots alone.
void UHubSkillUI::HandlePreviousSlotClicked()
{
    if (IsChoosingSkill())
    {
        EquipSkillUI->SwitchSelectedSlot(false);
    }
}

void UHubSkillUI::HandleNextSlotClicked()
{
    if (IsChoosingSkill())
    {
        EquipSkillUI->SwitchSelectedSlot(true);
    }
}

// Navigation events share the click handlers, so both obey the same condition.
void UHubSkillUI::OnNext_Implementation()
{
    Super::OnNext_Implementation();
    HandleNextSlotClicked();
}

void UHubSkillUI::OnPrevious_Implementation()
{
    Super::OnPrevious_Implementation();
    HandlePreviousSlotClicked();
}

// Passes the press on to skill icons; other components fail the cast and get only the base
// handling. OnStopSelect sends the matching release.
void UHubSkillUI::OnStartSelect_Implementation(UUINavComponent* Component)
{
    Super::OnStartSelect_Implementation(Component);
    if (UBaseSkillIconWidget* Icon = Cast<UBaseSkillIconWidget>(Component))
    {
        Icon->Pressed();
    }
}

void UHubSkillUI::OnStopSelect_Implementation(UUINavComponent* Component)
{
    Super::OnStopSelect_Implementation(Component);
    if (UBaseSkillIconWidget* Icon = Cast<UBaseSkillIconWidget>(Component))
    {
        Icon->Released();
    }
}

// On a visible equip page, going back is left to EquipSkillUI, and the menu closes only when
// OnClosingFinished arrives. On the inner power or charm loadout page the equip widget is
// collapsed, so the menu closes at once.
void UHubSkillUI::OnReturn_Implementation()
{
    PlayUISound(EUISound::Back);
    if (EquipSkillUI && EquipSkillUI->IsVisible())
    {
        EquipSkillUI->Back();
        return;
    }
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
    {
        Controller->CloseSkillSwitcherWidget();
    }
}

// Second half of the return path: the controller closes the menu once the equip widget reports
// that its closing has finished.
void UHubSkillUI::HandleEquipClosingFinished()
{
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
    {
        Controller->CloseSkillSwitcherWidget();
    }
}

// Samples the fight state at the time of the call, so call it again when that state may have
// changed. It doesn't reselect the tab: the choice between charm loadout and equip page follows at
// the next SelectTab.
void UHubSkillUI::SetViewMode(bool bInViewMode)
{
    const UPlayerFightSubsystem* Fight = UPlayerFightSubsystem::Get(this);
    bLockedByFight = Fight && Fight->IsInFight();
    // A fight forces view mode even if the caller passes false, so being locked implies viewing.
    bViewMode = bInViewMode || bLockedByFight;
    if (EquipSkillUI && EquipSkillUI->EquipSkillSetup)
    {
        EquipSkillUI->EquipSkillSetup->bLockedByFight = bLockedByFight;
    }
    if (InnerPowerUI)
    {
        // Set before FillPage, so the refill runs with the new mode. Without a widget tree there
        // is no page to fill yet, and only the flag is stored.
        InnerPowerUI->bViewOnlyMode = bViewMode;
        if (InnerPowerUI->WidgetTree)
        {
            InnerPowerUI->FillPage();
        }
    }
}

// Appends the tab and the active flags to the base text. During a fight both " view" and " locked
// by fight" appear, since the lock implies view mode.
FString UHubSkillUI::DescribeForDump() const
{
    return Super::DescribeForDump() +
           FString::Printf(TEXT(" tab %s%s%s"), *UEnum::GetValueAsString(CurrentTab), bViewMode ? TEXT(" view") : TEXT(""),
                           bLockedByFight ? TEXT(" locked by fight") : TEXT(""));
}

// ---- Content's events ---------------------------------------------------------------------------------

void UHubSkillUI::OnTabSelected(ESkillMenuPage TabType)
{
    DispatchScriptEvent(this, TEXT("OnTabSelected"), TabType);
}

void UHubSkillUI::OnUpdateSwitchSlotUI(bool bCanLeft, bool bCanRight)
{
    DispatchScriptEvent(this, TEXT("OnUpdateSwitchSlotUI"), bCanLeft, bCanRight);
}
