/*
 * Shows rows of instant, ignite and charm slot icons and turns clicks and hovers on them into
 * events carrying slot number, kind and skill tag. Icons are looked up by widget name once the
 * tree exists, stored per kind, then locked or unlocked from the skill manager and bound when the
 * widget is constructed. A click goes through SelectSkill, which moves the selection mark,
 * remembers the icon and broadcasts; SwitchSkillSlot takes the same route to reach a neighbour.
 * OnFocus and OnLoseFocus open and close the rows to the mouse, while the remembered selection
 * survives both.
 */
#include "Feature/Player/Controller/Widget/Skill/EquipSkillSetupWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/VerticalBox.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillWidgetHelpers.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

// Transient entries are filled at run time, the icon arrays and pages from the editable names. The
// five functions listed without Callable are the events that DispatchScriptEvent raises by name
// further down, so a rename has to be made in both places.
IMPLEMENT_CLASS(UEquipSkillSetupWidget, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, OnSelectSkill, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnHoverSkill, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnUnhoveredSkill, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, SelectingSkillIconWidget, CPF_Transient);
    REFLECT_PROPERTY(Class, HoveringSkillIconWidget, CPF_Transient);
    REFLECT_PROPERTY(Class, SelectingIgniteSkillIconWidget, CPF_Transient);
    REFLECT_PROPERTY(Class, InstanceSkillIconWidgets, CPF_Transient);
    REFLECT_PROPERTY(Class, IgniteSkillIconWidgets, CPF_Transient);
    REFLECT_PROPERTY(Class, CharmSkillIconWidgets, CPF_Transient);
    REFLECT_PROPERTY(Class, InstantSlotWidgetNames, CPF_Edit);
    REFLECT_PROPERTY(Class, IgniteSlotWidgetNames, CPF_Edit);
    REFLECT_PROPERTY(Class, CharmSlotWidgetNames, CPF_Edit);
    REFLECT_PROPERTY(Class, InstantPageName, CPF_Edit);
    REFLECT_PROPERTY(Class, IgnitePageName, CPF_Edit);
    REFLECT_PROPERTY(Class, CharmPageName, CPF_Edit);
    REFLECT_PROPERTY(Class, OpeningAnimationName, CPF_Edit);
    REFLECT_PROPERTY(Class, ClosingAnimationName, CPF_Edit);
    REFLECT_PROPERTY(Class, InstantPage, CPF_Transient);
    REFLECT_PROPERTY(Class, IgnitePage, CPF_Transient);
    REFLECT_PROPERTY(Class, CharmPage, CPF_Transient);
    REFLECT_FUNCTION(Class, SelectSkill, {"SkillIconWidget"}, Callable);
    REFLECT_FUNCTION(Class, HoverSkill, {"SkillIconWidget"}, Callable);
    REFLECT_FUNCTION(Class, UnhoveredSkill, {"SkillIconWidget"}, Callable);
    REFLECT_FUNCTION(Class, SwitchSkillSlot, {"bNext"}, Callable);
    REFLECT_FUNCTION(Class, OnFocus, {}, Callable);
    REFLECT_FUNCTION(Class, OnLoseFocus, {}, Callable);
    REFLECT_FUNCTION(Class, IsFocusing, {}, Callable);
    REFLECT_FUNCTION(Class, GetSelectingSkillIconWidget, {}, Callable);
    REFLECT_FUNCTION(Class, OnSelectSkillEvent, {"SkillIconWidget"});
    REFLECT_FUNCTION(Class, OnHoverSkillEvent, {"SkillIconWidget"});
    REFLECT_FUNCTION(Class, OnUnhoveredSkillEvent, {"SkillIconWidget"});
    REFLECT_FUNCTION(Class, OnFocusEvent, {});
    REFLECT_FUNCTION(Class, OnLoseFocusEvent, {});
}

using SkillWidget::SetVisibilityOf;

namespace
{
// Goes by the number each icon reports, not by its place in the array, so a row with an icon
// missing still finds the rest. With duplicates the first match wins; null entries are skipped and
// no match gives null.
UUpgradeSkillIconWidget* FirstWithSlotNumber(const TArray<UUpgradeSkillIconWidget*>& Icons, int32 SlotIndex)
{
    for (UUpgradeSkillIconWidget* Icon : Icons)
    {
        if (Icon && Icon->GetSkillSlotNumber() == SlotIndex)
        {
            return Icon;
        }
    }
    return nullptr;
}

// A slot icon, not an unequip or list icon: an upgrade icon of a kind.
UUpgradeSkillIconWidget* AsSlotIcon(UBaseSkillIconWidget* Widget)
{
    // A null or foreign widget fails the cast, and kind None is turned down too, so the handlers
    // need a single null check.
    auto* Icon = Cast<UUpgradeSkillIconWidget>(Widget);
    return Icon && Icon->GetSkillType() != ESkillType::None ? Icon : nullptr;
}
} // namespace

// Lookup is by name, so these must match the layout's widgets; the charm names have no underscore
// before the number. Order matters as well: an icon's position in the found row becomes the slot
// index that StoreSlotIcons asks the skill manager about.
UEquipSkillSetupWidget::UEquipSkillSetupWidget()
{
    InstantSlotWidgetNames = {TEXT("WB_InstanceSkillIcon_01"), TEXT("WB_InstanceSkillIcon_02")};
    IgniteSlotWidgetNames = {TEXT("WB_LightAttackSkillIcon_01"), TEXT("WB_LightAttackSkillIcon_02"),
                             TEXT("WB_LightAttackSkillIcon_03")};
    CharmSlotWidgetNames = {TEXT("WB_CharmSkillIcon01"), TEXT("WB_CharmSkillIcon02"), TEXT("WB_CharmSkillIcon03"),
                            TEXT("WB_CharmSkillIcon04")};
}

// Supplies a plain layout when none exists. Rows and icons are created under the same names
// NativeOnInitialized searches for, so either layout is picked up by the same code.
void UEquipSkillSetupWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    // Without content's layout: the three pages, each a row of the kind's slot icons.
    auto* Column = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("EquipSetupRoot")));
    Tree.RootWidget = Column;
    struct FPage
    {
        FName Name;
        // Points at the widget's own name lists, which outlive this table.
        const TArray<FName>* Slots;
        ESkillType Kind;
    };
    // The charm row's kind is ESkillType::Passive; SlotIconsOf and PageOf rely on the same
    // pairing.
    const FPage Pages[] = {{InstantPageName, &InstantSlotWidgetNames, ESkillType::Instant},
                           {IgnitePageName, &IgniteSlotWidgetNames, ESkillType::IgniteSkill},
                           {CharmPageName, &CharmSlotWidgetNames, ESkillType::Passive}};
    for (const FPage& Page : Pages)
    {
        auto* Row = Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), Page.Name);
        Column->AddChild(Row);
        for (int32 Index = 0; Index < Page.Slots->Num(); ++Index)
        {
            auto* Icon =
                Tree.ConstructWidget<UUpgradeSkillIconWidget>(UUpgradeSkillIconWidget::StaticClass(), (*Page.Slots)[Index]);
            // Slot numbers count from zero, so WB_InstanceSkillIcon_01 becomes instant slot 0 and
            // WB_InstanceSkillIcon_02 slot 1, in line with the index used for the unlock checks.
            Icon->SkillSlotType = Page.Kind;
            Icon->SkillSlotNumber = Index;
            Row->AddChild(Icon);
        }
    }
}

// Names that are absent or belong to another widget class are left out, so the result holds no
// nulls and can be shorter than Names. BindSlotIcons and NativeDestruct count on rows without
// nulls.
TArray<UUpgradeSkillIconWidget*> UEquipSkillSetupWidget::FindSlotIcons(const TArray<FName>& Names) const
{
    TArray<UUpgradeSkillIconWidget*> Icons;
    for (const FName& Name : Names)
    {
        if (auto* Icon = Cast<UUpgradeSkillIconWidget>(GetWidgetFromName(Name)))
        {
            Icons.Add(Icon);
        }
    }
    return Icons;
}

// Runs once per widget, after the tree is built, so the name lookups are done here and not at each
// construct. A page that isn't found stays null, which OnFocus allows for.
void UEquipSkillSetupWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    SetInstanceSkillIconWidgetBySkillSlotIndex(FindSlotIcons(InstantSlotWidgetNames));
    SetIgniteSkillIconWidgetBySkillSlotIndex(FindSlotIcons(IgniteSlotWidgetNames));
    SetCharmSkillIconWidgetBySkillSlotIndex(FindSlotIcons(CharmSlotWidgetNames));
    InstantPage = GetWidgetFromName(InstantPageName);
    IgnitePage = GetWidgetFromName(IgnitePageName);
    CharmPage = GetWidgetFromName(CharmPageName);
}

// Can run again when the widget is put back on screen. Storing the same icons a second time is
// done for its side effect: StoreSlotIcons re-reads which slots are unlocked, so a slot unlocked
// since the last showing becomes enabled.
void UEquipSkillSetupWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // Copies: the setters store their argument.
    const TArray<UUpgradeSkillIconWidget*> Instant = InstanceSkillIconWidgets;
    const TArray<UUpgradeSkillIconWidget*> Ignite = IgniteSkillIconWidgets;
    const TArray<UUpgradeSkillIconWidget*> Charm = CharmSkillIconWidgets;
    SetInstanceSkillIconWidgetBySkillSlotIndex(Instant);
    SetIgniteSkillIconWidgetBySkillSlotIndex(Ignite);
    SetCharmSkillIconWidgetBySkillSlotIndex(Charm);
    BindSlotIcons();
}

// Unique adds keep one binding per handler if NativeConstruct runs again without a destruct in
// between; a second binding would run SelectSkill twice for one click.
void UEquipSkillSetupWidget::BindSlotIcons()
{
    for (const TArray<UUpgradeSkillIconWidget*>* Icons : {&InstanceSkillIconWidgets, &IgniteSkillIconWidgets, &CharmSkillIconWidgets})
    {
        for (UUpgradeSkillIconWidget* Icon : *Icons)
        {
            Icon->OnEventClick.AddUniqueDynamic(this, &UEquipSkillSetupWidget::SelectSkill);
            Icon->OnEventHover.AddUniqueDynamic(this, &UEquipSkillSetupWidget::HoverSkill);
            Icon->OnEventUnhovered.AddUniqueDynamic(this, &UEquipSkillSetupWidget::UnhoveredSkill);
        }
    }
}

// Mirrors BindSlotIcons, and runs before Super so the icons stop calling a widget that is being
// torn down. The icon arrays are kept, because NativeConstruct stores and binds them again.
void UEquipSkillSetupWidget::NativeDestruct()
{
    for (const TArray<UUpgradeSkillIconWidget*>* Icons : {&InstanceSkillIconWidgets, &IgniteSkillIconWidgets, &CharmSkillIconWidgets})
    {
        for (UUpgradeSkillIconWidget* Icon : *Icons)
        {
            Icon->OnEventClick.RemoveAll(this);
            Icon->OnEventHover.RemoveAll(this);
            Icon->OnEventUnhovered.RemoveAll(this);
        }
    }
    Super::NativeDestruct();
}

// ---- Slot icons ---------------------------------------------------------------------------------------

void UEquipSkillSetupWidget::StoreSlotIcons(ESkillType Kind, const TArray<UUpgradeSkillIconWidget*>& SkillIconWidgets)
{
    // Picks the member array by reference, so the assignment below replaces the stored row itself.
    // Kinds other than Instant and IgniteSkill land on the charm row; the setters below pass
    // Instant, IgniteSkill and Passive.
    TArray<UUpgradeSkillIconWidget*>& Stored = Kind == ESkillType::Instant       ? InstanceSkillIconWidgets
                                               : Kind == ESkillType::IgniteSkill ? IgniteSkillIconWidgets
                                                                                 : CharmSkillIconWidgets;
    Stored = SkillIconWidgets;
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // Without the subsystem the icons are stored but keep the enabled state they had.
    // NativeConstruct repeats the attempt.
    if (!Skills)
    {
        return;
    }
    for (int32 Index = 0; Index < Stored.Num(); ++Index)
    {
        if (!Stored[Index])
        {
            continue;
        }
        // The array position serves as the slot index. With three ignite icons, slots 0, 1 and 2
        // are asked about, and a locked one is disabled, which also makes SwitchSkillSlot pass
        // over it.
        const bool bUnlocked = Kind == ESkillType::Instant       ? Skills->IsInstantSlotUnlocked(Index)
                               : Kind == ESkillType::IgniteSkill ? Skills->IsIgniteSlotUnlocked(Index)
                                                                 : Skills->IsCharmSlotUnlocked(Index);
        Stored[Index]->SetIsEnabled(bUnlocked);
    }
}

void UEquipSkillSetupWidget::SetInstanceSkillIconWidgetBySkillSlotIndex(const TArray<UUpgradeSkillIconWidget*>& SkillIconWidgets)
{
    StoreSlotIcons(ESkillType::Instant, SkillIconWidgets);
}

void UEquipSkillSetupWidget::SetIgniteSkillIconWidgetBySkillSlotIndex(const TArray<UUpgradeSkillIconWidget*>& SkillIconWidgets)
{
    StoreSlotIcons(ESkillType::IgniteSkill, SkillIconWidgets);
}

void UEquipSkillSetupWidget::SetCharmSkillIconWidgetBySkillSlotIndex(const TArray<UUpgradeSkillIconWidget*>& SkillIconWidgets)
{
    StoreSlotIcons(ESkillType::Passive, SkillIconWidgets);
}

// An unknown slot number gives null here and in the two getters below, so callers must be ready
// for it.
UUpgradeSkillIconWidget* UEquipSkillSetupWidget::GetInstanceSkillIconWidgetBySkillSlotIndex(int32 SkillSlotIndex) const
{
    return FirstWithSlotNumber(InstanceSkillIconWidgets, SkillSlotIndex);
}

UUpgradeSkillIconWidget* UEquipSkillSetupWidget::GetIgniteSkillIconWidgetBySkillSlotIndex(int32 SkillSlotIndex) const
{
    return FirstWithSlotNumber(IgniteSkillIconWidgets, SkillSlotIndex);
}

UUpgradeSkillIconWidget* UEquipSkillSetupWidget::GetCharmSkillIconWidgetBySkillSlotIndex(int32 SkillSlotIndex) const
{
    return FirstWithSlotNumber(CharmSkillIconWidgets, SkillSlotIndex);
}

const TArray<UUpgradeSkillIconWidget*>& UEquipSkillSetupWidget::SlotIconsOf(ESkillType Kind) const
{
    // The function returns a reference, so kinds without a row need an empty array that outlives
    // the call.
    static const TArray<UUpgradeSkillIconWidget*> None;
    switch (Kind)
    {
    case ESkillType::Instant:
        return InstanceSkillIconWidgets;
    case ESkillType::IgniteSkill:
        return IgniteSkillIconWidgets;
    case ESkillType::Passive:
        return CharmSkillIconWidgets;
    default:
        return None;
    }
}

// Null means either a kind without a page or a page name that wasn't found in the tree.
UWidget* UEquipSkillSetupWidget::PageOf(ESkillType Kind) const
{
    switch (Kind)
    {
    case ESkillType::Instant:
        return InstantPage;
    case ESkillType::IgniteSkill:
        return IgnitePage;
    case ESkillType::Passive:
        return CharmPage;
    default:
        return nullptr;
    }
}

// ---- Selection and hover ------------------------------------------------------------------------------

void UEquipSkillSetupWidget::SelectSkill(UBaseSkillIconWidget* SkillIconWidget)
{
    // Handles clicks and is also how SwitchSkillSlot changes the selection. While bLockedByFight
    // is set, or when the widget isn't a slot icon, nothing happens and the previous selection
    // stays marked.
    UUpgradeSkillIconWidget* Icon = AsSlotIcon(SkillIconWidget);
    if (bLockedByFight || !Icon)
    {
        return;
    }
    // The old icon is unmarked before the new one is marked. Clicking the selected icon again thus
    // ends with its Ornate shown, where the reverse order would leave it collapsed.
    if (SelectingSkillIconWidget)
    {
        SelectingSkillIconWidget->OnSelectingToEquipEvent(false);
        SetVisibilityOf(SelectingSkillIconWidget->Ornate, ESlateVisibility::Collapsed);
    }
    SetVisibilityOf(Icon->Ornate, ESlateVisibility::HitTestInvisible);
    // Stored ahead of the broadcast, so listeners that ask for the selected icon get the new one.
    SelectingSkillIconWidget = Icon;
    Icon->OnSelectingToEquipEvent(true);
    OnSelectSkill.Broadcast(Icon->GetSkillSlotNumber(), Icon->GetSkillType(), Icon->GetSkillTag());
    OnSelectSkillEvent(Icon);
}

// bLockedByFight isn't consulted, so skills can still be looked at while selection is locked. The
// earlier icon's highlight is taken off first, so it doesn't linger if its unhover event didn't
// arrive.
void UEquipSkillSetupWidget::HoverSkill(UBaseSkillIconWidget* SkillIconWidget)
{
    UUpgradeSkillIconWidget* Icon = AsSlotIcon(SkillIconWidget);
    if (!Icon)
    {
        return;
    }
    if (HoveringSkillIconWidget)
    {
        SetVisibilityOf(HoveringSkillIconWidget->HoverIcon, ESlateVisibility::Collapsed);
    }
    SetVisibilityOf(Icon->HoverIcon, ESlateVisibility::HitTestInvisible);
    HoveringSkillIconWidget = Icon;
    if (Icon->GetSkillType() == ESkillType::IgniteSkill)
    {
        // Follows the pointer, not the click: SelectSkill leaves this field alone.
        SelectingIgniteSkillIconWidget = Icon;
    }
    OnHoverSkill.Broadcast(Icon->GetSkillSlotNumber(), Icon->GetSkillType(), Icon->GetSkillTag());
    OnHoverSkillEvent(Icon);
}

void UEquipSkillSetupWidget::UnhoveredSkill(UBaseSkillIconWidget* SkillIconWidget)
{
    UUpgradeSkillIconWidget* Icon = AsSlotIcon(SkillIconWidget);
    if (!Icon)
    {
        return;
    }
    if (HoveringSkillIconWidget)
    {
        SetVisibilityOf(HoveringSkillIconWidget->HoverIcon, ESlateVisibility::Collapsed);
    }
    // Not cleared but set to the icon just left. After an unhover this field means the last icon
    // touched, not one under the pointer.
    HoveringSkillIconWidget = Icon;
    if (Icon->GetSkillType() == ESkillType::IgniteSkill)
    {
        SelectingIgniteSkillIconWidget = Icon;
    }
    OnUnhoveredSkill.Broadcast(Icon->GetSkillSlotNumber(), Icon->GetSkillType(), Icon->GetSkillTag());
    OnUnhoveredSkillEvent(Icon);
}

// Steps to the nearest usable slot of the selected kind in the given direction, wrapping at the
// ends. It needs an earlier selection, and keeps that one when no other slot is enabled and
// visible.
void UEquipSkillSetupWidget::SwitchSkillSlot(bool bNext)
{
    if (!SelectingSkillIconWidget)
    {
        return;
    }
    const TArray<UUpgradeSkillIconWidget*>& Icons = SlotIconsOf(SelectingSkillIconWidget->GetSkillType());
    const int32 Count = Icons.Num();
    if (Count == 0)
    {
        return;
    }
    const int32 Start = SelectingSkillIconWidget->GetSkillSlotNumber();
    int32 Position = Start;
    for (int32 Step = 0; Step < Count; ++Step)
    {
        // Adding Count keeps the index from going negative, since -1 % 4 is -1 in C++. Going back
        // from slot 0 of 4 gives (-1 + 4) % 4 = 3; going forward from slot 3 gives 4 % 4 = 0.
        Position = ((Position + (bNext ? 1 : -1)) % Count + Count) % Count;
        // Back at the start, so the rest of the row has been tried. A row of one icon at slot 0
        // ends here on the first step.
        if (Position == Start)
        {
            return;
        }
        UUpgradeSkillIconWidget* Candidate = Icons[Position];
        if (Candidate && Candidate->GetIsEnabled() && Candidate->IsVisible())
        {
            // Going through SelectSkill moves the marks and tells the listeners, just as a click
            // does.
            SelectSkill(Candidate);
            return;
        }
    }
}

// ---- Focus --------------------------------------------------------------------------------------------

void UEquipSkillSetupWidget::OnFocus()
{
    // The widget itself stays out of hit testing but its icons take the mouse again, which undoes
    // the HitTestInvisible set by OnLoseFocus.
    SetVisibility(ESlateVisibility::SelfHitTestInvisible);
    bFocusing = true;
    for (UUpgradeSkillIconWidget* Icon : IgniteSkillIconWidgets)
    {
        if (Icon)
        {
            Icon->UpdateEquipSlotWidgetInfo();
        }
    }
    if (SelectingSkillIconWidget)
    {
        // Ends the selecting state on the icon without clearing SelectingSkillIconWidget, so the
        // icon remains the starting point for navigation and for SwitchSkillSlot.
        SelectingSkillIconWidget->OnSelectingToEquipEvent(false);
        UWidget* Page = PageOf(SelectingSkillIconWidget->GetSkillType());
        // Navigation isn't sent to an icon whose page is hidden or wasn't found.
        if (Page && Page->IsVisible())
        {
            SetNavigatedTo(SelectingSkillIconWidget, false);
        }
    }
    SetKeyboardFocus();
    OnFocusEvent();
}

void UEquipSkillSetupWidget::OnLoseFocus()
{
    // HitTestInvisible covers the children too, so the slots stay visible but can't be clicked
    // until OnFocus runs.
    SetVisibility(ESlateVisibility::HitTestInvisible);
    bFocusing = false;
    OnLoseFocusEvent();
}

void UEquipSkillSetupWidget::SetNavigatedTo(UUINavComponent* NavigatedToComponent, bool bNotifyUINavPC)
{
    NavigateTo(NavigatedToComponent, bNotifyUINavPC);
}

// Appends one entry per icon to the base text, for example "ignite 2 - (locked)" for an empty
// locked slot.
FString UEquipSkillSetupWidget::DescribeForDump() const
{
    TArray<FString> Slots;
    const TPair<const TCHAR*, const TArray<UUpgradeSkillIconWidget*>*> Kinds[] = {
        {TEXT("instant"), &InstanceSkillIconWidgets},
        {TEXT("ignite"), &IgniteSkillIconWidgets},
        {TEXT("charm"), &CharmSkillIconWidgets}};
    for (const auto& Kind : Kinds)
    {
        for (const UUpgradeSkillIconWidget* Icon : *Kind.Value)
        {
            // The leaf name's string is a temporary that lives until the Add call ends, so the raw
            // pointer handed to Printf stays valid.
            Slots.Add(FString::Printf(TEXT("%s %d %s%s%s"), Kind.Key, Icon->GetSkillSlotNumber(),
                                      Icon->GetSkillTag().IsValid() ? *Icon->GetSkillTag().GetTagLeafName().ToString()
                                                                    : TEXT("-"),
                                      Icon->GetIsEnabled() ? TEXT("") : TEXT(" (locked)"),
                                      Icon == SelectingSkillIconWidget ? TEXT(" (selected)") : TEXT("")));
        }
    }
    return Super::DescribeForDump() + TEXT(" slots [") + FString::Join(Slots, TEXT(", ")) + TEXT("]");
}

// ---- Content's events ---------------------------------------------------------------------------------

void UEquipSkillSetupWidget::OnSelectSkillEvent(UBaseSkillIconWidget* SkillIconWidget)
{
    // The text must equal the function's reflected name. The events below work alike and add no
    // native behaviour of their own.
    DispatchScriptEvent(this, TEXT("OnSelectSkillEvent"), SkillIconWidget);
}

void UEquipSkillSetupWidget::OnHoverSkillEvent(UBaseSkillIconWidget* SkillIconWidget)
{
    DispatchScriptEvent(this, TEXT("OnHoverSkillEvent"), SkillIconWidget);
}

void UEquipSkillSetupWidget::OnUnhoveredSkillEvent(UBaseSkillIconWidget* SkillIconWidget)
{
    DispatchScriptEvent(this, TEXT("OnUnhoveredSkillEvent"), SkillIconWidget);
}

void UEquipSkillSetupWidget::OnFocusEvent()
{
    DispatchScriptEvent(this, TEXT("OnFocusEvent"));
}

void UEquipSkillSetupWidget::OnLoseFocusEvent()
{
    DispatchScriptEvent(this, TEXT("OnLoseFocusEvent"));
}
