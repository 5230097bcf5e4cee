/*
 * Lets the user put any owned charm into one of four slots through dropdown lists, one per slot.
 * HandleCharmEquipChanged fills the lists from the skill manager, both on construction and on each
 * equip change the manager reports. A selection goes the other way, through the slot's handler to
 * ApplySlotSelection, which asks the manager to equip or unequip. SlotOptionTags ties list entries
 * to skill tags, and bRebuildingOptions keeps a refill from being taken for a user's choice.
 */
#include "Feature/Player/Controller/Widget/Skill/DebugCharmSkillWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/ComboBoxString.h"
#include "Components/VerticalBox.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptDelegates.h"

namespace
{
// This is entry 0 of each list. ApplySlotSelection knows it by its position, not by its text, so
// the wording can change but the position cannot.
constexpr const TCHAR* UnequippedOption = TEXT("UnEquipped");
// BindUFunction finds the handler by this name, so it must match the function registered with
// REFLECT_FUNCTION below.
const FName HandleCharmEquipChangedName(TEXT("HandleCharmEquipChanged"));
} // namespace

IMPLEMENT_CLASS(UDebugCharmSkillWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SlotDropdown1, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SlotDropdown2, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SlotDropdown3, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SlotDropdown4, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CloseButton, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SlotDropdowns, CPF_Transient);
    REFLECT_PROPERTY(Class, bRebuildingOptions, CPF_Transient);
    REFLECT_FUNCTION(Class, HandleCloseClicked, {});
    REFLECT_FUNCTION(Class, HandleCharmEquipChanged, {});
}

// The child names repeat the reflected property names, and the order of the dropdowns follows the
// slot order.
void UDebugCharmSkillWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // The plain layout used when content gives none: the four lists above the close button.
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Panel = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("DebugCharmPanel")));
    for (const TCHAR* Name : {TEXT("SlotDropdown1"), TEXT("SlotDropdown2"), TEXT("SlotDropdown3"),
                              TEXT("SlotDropdown4")})
    {
        Panel->AddChild(Tree.ConstructWidget<UComboBoxString>(UComboBoxString::StaticClass(), FName(Name)));
    }
    Panel->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), FName(TEXT("CloseButton"))));
    Tree.RootWidget = Panel;
}

void UDebugCharmSkillWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    // The array index is the charm slot index. A missing dropdown stays as a null entry, so the
    // later ones keep their slot numbers.
    SlotDropdowns = {SlotDropdown1, SlotDropdown2, SlotDropdown3, SlotDropdown4};
    using FHandler = void (UDebugCharmSkillWidget::*)(FString, ESelectInfo::Type);
    // The selection event carries no slot number, so each dropdown gets its own handler, in the
    // same order as SlotDropdowns.
    const FHandler Handlers[] = {&UDebugCharmSkillWidget::HandleSlot1Changed,
                                 &UDebugCharmSkillWidget::HandleSlot2Changed,
                                 &UDebugCharmSkillWidget::HandleSlot3Changed,
                                 &UDebugCharmSkillWidget::HandleSlot4Changed};
    for (int32 Index = 0; Index < SlotDropdowns.Num(); ++Index)
    {
        if (UComboBoxString* Dropdown = SlotDropdowns[Index])
        {
            Dropdown->OnSelectionChanged.AddUObject(this, Handlers[Index]);
        }
    }
    if (CloseButton)
    {
        CloseButton->OnClicked.AddDynamic(this, &UDebugCharmSkillWidget::HandleCloseClicked);
    }
}

void UDebugCharmSkillWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        FScriptDelegate Changed;
        Changed.BindUFunction(this, HandleCharmEquipChangedName);
        // Subscribed on each construct and dropped in NativeDestruct; AddUnique keeps a repeated
        // construct from adding a second entry.
        Skills->OnCharmEquipChanged.AddUnique(Changed);
    }
    HandleCharmEquipChanged();
    if (SlotDropdown1)
    {
        SlotDropdown1->SetKeyboardFocus();
    }
}

void UDebugCharmSkillWidget::NativeDestruct()
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->OnCharmEquipChanged.RemoveAll(this);
    }
    Super::NativeDestruct();
}

// With slots holding A, nothing and C, and A, B, C and D owned, Spare is B and D. Slot 0 then
// offers UnEquipped, A, B, D with index 1 selected, and slot 1 offers UnEquipped, B, D with index
// 0 selected.
void UDebugCharmSkillWidget::HandleCharmEquipChanged()
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Skills)
    {
        return;
    }
    const TArray<FGameplayTag> Equipped = Skills->GetEquippedCharmSkills(false);
    TArray<FGameplayTag> Spare;
    for (const OwnedSkillData& Owned : Skills->GetOwnedCharmSkills())
    {
        // A charm worn in any slot is kept out of the spare list, so it is offered only by the
        // slot that holds it.
        if (!Equipped.Contains(Owned.SkillTag))
        {
            Spare.Add(Owned.SkillTag);
        }
    }
    // The former value is put back at the end rather than false, so a rebuild nested in another
    // does not lift the guard too early.
    const bool bWasRebuilding = bRebuildingOptions;
    bRebuildingOptions = true;
    SlotOptionTags.SetNum(SlotDropdowns.Num());
    for (int32 Slot = 0; Slot < SlotDropdowns.Num(); ++Slot)
    {
        // The equipped array may be shorter than the number of dropdowns, or hold an invalid tag
        // for an empty slot; both count as unfilled.
        const bool bFilled = Equipped.IsValidIndex(Slot) && Equipped[Slot].IsValid();
        TArray<FGameplayTag>& Tags = SlotOptionTags[Slot];
        Tags.Reset();
        if (bFilled)
        {
            Tags.Add(Equipped[Slot]);
        }
        Tags.Append(Spare);
        UComboBoxString* Dropdown = SlotDropdowns[Slot];
        if (!Dropdown)
        {
            continue;
        }
        Dropdown->ClearOptions();
        // Because this entry comes first, option n + 1 in the dropdown stands for Tags[n].
        Dropdown->AddOption(UnequippedOption);
        for (const FGameplayTag& Tag : Tags)
        {
            const UPassiveSkillInfo* Info = Skills->GetPassiveSkillInfo(Tag);
            // A skill without an info record is listed under its raw tag name, so no option is
            // missing and the indices still line up.
            Dropdown->AddOption(Info ? Info->SkillName.ToString() : Tag.GetTagName().ToString());
        }
        // The slot's own charm was added first to Tags, so it sits at option 1.
        Dropdown->SetSelectedIndex(bFilled ? 1 : 0);
    }
    bRebuildingOptions = bWasRebuilding;
}

// The text is not used: the selected index stays clear even if two skills show the same name.
void UDebugCharmSkillWidget::HandleSlot1Changed(FString SelectedItem, ESelectInfo::Type SelectionType)
{
    (void)SelectedItem;
    (void)SelectionType;
    ApplySlotSelection(0);
}

void UDebugCharmSkillWidget::HandleSlot2Changed(FString SelectedItem, ESelectInfo::Type SelectionType)
{
    (void)SelectedItem;
    (void)SelectionType;
    ApplySlotSelection(1);
}

void UDebugCharmSkillWidget::HandleSlot3Changed(FString SelectedItem, ESelectInfo::Type SelectionType)
{
    (void)SelectedItem;
    (void)SelectionType;
    ApplySlotSelection(2);
}

void UDebugCharmSkillWidget::HandleSlot4Changed(FString SelectedItem, ESelectInfo::Type SelectionType)
{
    (void)SelectedItem;
    (void)SelectionType;
    ApplySlotSelection(3);
}

void UDebugCharmSkillWidget::ApplySlotSelection(int32 SlotIndex)
{
    // Selection changes raised while the lists are being refilled stop here; without this, a
    // refill could equip or unequip charms.
    USkillManagerSubsystem* Skills = bRebuildingOptions ? nullptr : USkillManagerSubsystem::Get(this);
    if (!Skills || !SlotDropdowns.IsValidIndex(SlotIndex) || !SlotOptionTags.IsValidIndex(SlotIndex) ||
        !SlotDropdowns[SlotIndex])
    {
        return;
    }
    // Option 2 becomes Tags[1]. UnEquipped becomes -1, which is no valid index and so leads to the
    // unequip branch, as does a list with no selection.
    const int32 Entry = SlotDropdowns[SlotIndex]->GetSelectedIndex() - 1;
    const TArray<FGameplayTag>& Tags = SlotOptionTags[SlotIndex];
    bool bChanged = false;
    if (!Tags.IsValidIndex(Entry))
    {
        bChanged = Skills->UnequipCharmPassiveSkill(false, SlotIndex);
    }
    else
    {
        // The equip may rebuild the lists: the chosen charm is taken first.
        const FGameplayTag Charm = Tags[Entry];
        Skills->EnsureCharmSlotUnlocked(SlotIndex);
        bChanged = Skills->EquipCharmPassiveSkill(Charm, false, SlotIndex);
    }
    // When the manager reports no change, the lists are refilled here, so the dropdown goes back
    // to what is really equipped. After a successful change, the refill is left to the manager's
    // event.
    if (!bChanged)
    {
        HandleCharmEquipChanged();
    }
}

void UDebugCharmSkillWidget::HandleCloseClicked()
{
    RemoveFromParent();
}
