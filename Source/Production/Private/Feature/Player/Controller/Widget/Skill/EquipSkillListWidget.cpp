/*
 * Builds three pages of skill icons, for instant, ignite and charm skills, each with its own
 * unequip icon, and passes icon input on to listeners as skill tags. NativeConstruct creates the
 * icons from the skill catalogue and the saved record; CheckSelectSkill then picks the page on
 * show, and RefreshSkillList renews slot numbers and counts. Nothing is equipped here: a listener
 * does that and calls back to refresh. CurrentSkillIcon remembers the icon last used, for
 * RefreshCurrentIconLevel. The saved record is read through copies, except where a played unlock
 * animation is noted in it.
 */
#include "Feature/Player/Controller/Widget/Skill/EquipSkillListWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/WrapBox.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillWidgetHelpers.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogEquipSkillList, Log, All);

IMPLEMENT_CLASS(UEquipSkillListWidget, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, SkillHeaders, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillClasses, CPF_Edit);
    REFLECT_PROPERTY(Class, bShowsUnequipIcons, CPF_Edit);
    REFLECT_PROPERTY(Class, bPlaysUnlockAnimations, CPF_Edit);
    REFLECT_PROPERTY(Class, bShowsEquippedSlots, CPF_Edit);
    REFLECT_PROPERTY(Class, bShowsUnownedSkills, CPF_Edit);
    REFLECT_PROPERTY(Class, InstanceSkillListBox, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IgniteSkillListBox, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CharmSkillListBox, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Amount, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillTypeTitle, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InstanceSkillIconList, CPF_Transient);
    REFLECT_PROPERTY(Class, IgniteSkillIconList, CPF_Transient);
    REFLECT_PROPERTY(Class, CharmSkillIconList, CPF_Transient);
    REFLECT_PROPERTY(Class, UnlockingInstanceSkillIconList, CPF_Transient);
    REFLECT_PROPERTY(Class, UnlockingIgniteSkillIconList, CPF_Transient);
    REFLECT_PROPERTY(Class, InstanceUnSelectSkill, CPF_Transient);
    REFLECT_PROPERTY(Class, IgniteSkillUnSelectSkill, CPF_Transient);
    REFLECT_PROPERTY(Class, CharmSkillUnSelectSkill, CPF_Transient);
    REFLECT_PROPERTY(Class, OnSkillClicked, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnSkillPressed, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnSkillReleased, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnSkillHovered, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnSkillUnhovered, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnListBack, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnAllUnlocksFinished, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, RefreshSkillList, {}, Callable);
    REFLECT_FUNCTION(Class, CheckSelectSkill, {"Index", "Type"}, Callable);
    REFLECT_FUNCTION(Class, CheckIgniteSkillSlotCompatible, {"SkillTag", "SelectingEquipSlot"}, Callable);
    REFLECT_FUNCTION(Class, CheckUnlockAnimation, {"SkillIconWidget", "SkillType"}, Callable);
    REFLECT_FUNCTION(Class, UnlockFinished, {"SkillIconWidget", "SkillType"}, Callable);
    REFLECT_FUNCTION(Class, OnFinishedAllUnlockSkill, {}, Callable);
    REFLECT_FUNCTION(Class, Click, {"SkillIconWidget"}, Callable);
    REFLECT_FUNCTION(Class, Pressed, {"SkillIconWidget"}, Callable);
    REFLECT_FUNCTION(Class, Released, {"SkillIconWidget"}, Callable);
    REFLECT_FUNCTION(Class, Hover, {"SkillIconWidget"}, Callable);
    REFLECT_FUNCTION(Class, Unhovered, {"SkillIconWidget"}, Callable);
    REFLECT_FUNCTION(Class, OnBack, {}, Callable);
    REFLECT_FUNCTION(Class, OnFocus, {}, Callable);
    REFLECT_FUNCTION(Class, OnLoseFocus, {}, Callable);
    REFLECT_FUNCTION(Class, IsFocusing, {}, Callable);
    REFLECT_FUNCTION(Class, OnBackEvent, {});
    REFLECT_FUNCTION(Class, OnFinishedAllUnlockSkillEvent, {});
    REFLECT_FUNCTION(Class, OnFocusEvent, {});
    REFLECT_FUNCTION(Class, OnLoseFocusEvent, {});
}

using SkillWidget::RoundHalfUp;
using SkillWidget::SetVisibilityOf;

namespace
{
// The live skill record, or null without a game instance.
SkillCharacterData* LiveRecord()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // The pointer leads into the game instance's own data, so writing through it, as
    // CheckUnlockAnimation does, changes the progression itself.
    return GameInstance ? &GameInstance->GetProgressionDataRef().SkillCharacterData : nullptr;
}

// Tag to slot index of the first Count slots; a later slot wins.
TMap<FGameplayTag, int32> SlotMap(const TArray<FGameplayTag>& Slots, int32 Count)
{
    // Slots A, empty, A with Count 3 give a single entry, A to 2.
    TMap<FGameplayTag, int32> Map;
    // The smaller of the two bounds is used, since the saved array may hold fewer slots than
    // Count.
    for (int32 Index = 0; Index < FMath::Min(Count, Slots.Num()); ++Index)
    {
        // Empty slots add no entry; otherwise an icon without a tag would be found in the map and
        // be given a slot number.
        if (Slots[Index].IsValid())
        {
            Map.Add(Slots[Index], Index);
        }
    }
    return Map;
}

} // namespace

// A root left by the base class or by content is kept. The child names repeat the reflected
// property names.
void UEquipSkillListWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    // Without content's layout: the title, the count and the three pages in a column.
    auto* Column = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("SkillListRoot")));
    Tree.RootWidget = Column;
    for (const TCHAR* Name : {TEXT("SkillTypeTitle"), TEXT("Amount")})
    {
        Column->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(Name)));
    }
    for (const TCHAR* Name : {TEXT("InstanceSkillListBox"), TEXT("IgniteSkillListBox"), TEXT("CharmSkillListBox")})
    {
        Column->AddChild(Tree.ConstructWidget<UWrapBox>(UWrapBox::StaticClass(), FName(Name)));
    }
}

// ---- Building -----------------------------------------------------------------------------------------

void UEquipSkillListWidget::NativeConstruct()
{
    Super::NativeConstruct();
    PlayerCharacter = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    // Without a player character nothing is built and the visibility stays as it is. The other
    // methods that test PlayerCharacter then return early too.
    if (!PlayerCharacter.IsValid())
    {
        return;
    }
    BuildSkillList();
    SetVisibilityOf(InstanceSkillListBox, ESlateVisibility::Collapsed);
    SetVisibilityOf(IgniteSkillListBox, ESlateVisibility::Collapsed);
    // The list can be seen but takes no mouse input until OnFocus makes it fully visible.
    SetVisibility(ESlateVisibility::HitTestInvisible);
}

// A null result means either that the kind has no page or that the layout lacks its box;
// BuildSkillList lists no skill in either case.
UWrapBox* UEquipSkillListWidget::PageOf(ESkillType Kind) const
{
    switch (Kind)
    {
    case ESkillType::Instant:
        return InstanceSkillListBox;
    case ESkillType::IgniteSkill:
        return IgniteSkillListBox;
    case ESkillType::Passive:
        return CharmSkillListBox;
    default:
        return nullptr;
    }
}

// The icon class comes from SkillClasses and must derive from the upgrade icon, as callers use its
// level and slot methods. Any other entry, or none, yields null, and callers must skip it.
UUpgradeSkillIconWidget* UEquipSkillListWidget::MakeIcon(ESkillType Kind)
{
    const TSubclassOf<UUserWidget>* Entry = SkillClasses.Find(Kind);
    UClass* IconClass = Entry ? Entry->Get() : nullptr;
    if (!IconClass || !IconClass->IsChildOf(UUpgradeSkillIconWidget::StaticClass()))
    {
        // A page can hold many skills of one kind, so the warning is given once per kind;
        // BuildSkillList clears this memory before each build.
        if (!ReportedKinds.Contains(Kind))
        {
            ReportedKinds.Add(Kind);
            UE_LOG(LogEquipSkillList, Warning, TEXT("%s: SkillClasses has no upgrade icon class for %s; its skills "
                                                    "are not listed"),
                   *GetName(), *UEnum::GetValueAsString(Kind));
        }
        return nullptr;
    }
    return Cast<UUpgradeSkillIconWidget>(CreateWidgetOfClass(GetOwningPlayerController(), IconClass));
}

void UEquipSkillListWidget::CreateUnequipIcons()
{
    // The three arrays run in parallel. This one holds the addresses of the members, so the loop
    // can store each new icon straight into its field, or null when no class is set.
    UUpgradeSkillIconWidget** Slots[3] = {&InstanceUnSelectSkill, &IgniteSkillUnSelectSkill, &CharmSkillUnSelectSkill};
    const ESkillType Kinds[3] = {ESkillType::Instant, ESkillType::IgniteSkill, ESkillType::Passive};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        UUpgradeSkillIconWidget* Icon = MakeIcon(Kinds[Index]);
        *Slots[Index] = Icon;
        if (!Icon)
        {
            continue;
        }
        Icon->SetIcon(nullptr);
        SetVisibilityOf(Icon->Ornate, ESlateVisibility::Collapsed);
        Icon->SetLearnState(true, false);
        // The empty tag is what marks this icon: Click passes it on, so listeners receive an
        // invalid tag instead of a skill.
        Icon->SetSkillTag(FGameplayTag());
        Icon->OnUpdateUnselectIcon();
        if (UWrapBox* Page = PageOf(Kinds[Index]))
        {
            Page->AddChildToWrapBox(Icon);
        }
        // Unequip icons answer to a click, whereas the skill icons made in BuildSkillList report
        // press and release.
        Icon->OnEventClick.AddUniqueDynamic(this, &UEquipSkillListWidget::Click);
        Icon->OnEventHover.AddUniqueDynamic(this, &UEquipSkillListWidget::Hover);
        Icon->OnEventUnhovered.AddUniqueDynamic(this, &UEquipSkillListWidget::Unhovered);
        // The icon is created and placed even when it is not shown, so code that uses the member
        // works in both modes; OnFocus does not aim at it then.
        if (!bShowsUnequipIcons)
        {
            Icon->SetVisibility(ESlateVisibility::Collapsed);
        }
    }
}

// Icons are appended to lists that only NativeDestruct empties, so each construct gets exactly one
// build.
void UEquipSkillListWidget::BuildSkillList()
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance || !PlayerCharacter.IsValid() || !Skills)
    {
        return;
    }
    // This is a copy. The Owned pointers below point into it, so they stay valid while
    // CheckUnlockAnimation writes to the live record inside the loop, but they must not be kept
    // after this method.
    const SkillCharacterData Record = GameInstance->GetProgressionDataRef().SkillCharacterData;
    ReportedKinds.Reset();
    // Created before the skills, so each unequip icon comes first on its page.
    CreateUnequipIcons();
    SkillData = Skills->PlayerSkillData;
    TArray<USkillInfo*> Infos = Skills->PlayerSkillData ? Skills->PlayerSkillData->GetAllSkillInfos()
                                                        : TArray<USkillInfo*>();
    // Owned first; the catalogue's order within each group.
    TArray<USkillInfo*> Sorted;
    // Two passes keep the order stable: A unowned, B owned, C owned becomes B, C, A.
    for (const bool bOwnedPass : {true, false})
    {
        for (USkillInfo* Info : Infos)
        {
            // A null entry counts as unowned, so it lands in the second group and is skipped in
            // the loop below.
            const bool bOwned = Info && Record.IsOwnedSkill(Info->GetSkillTag());
            if (bOwned == bOwnedPass)
            {
                Sorted.Add(Info);
            }
        }
    }
    for (USkillInfo* Info : Sorted)
    {
        if (!Info)
        {
            continue;
        }
        const FGameplayTag Tag = Info->GetSkillTag();
        const ESkillType Kind = Info->GetSkillType();
        if (Kind == ESkillType::Passive)
        {
            const UPassiveSkillInfo* Passive = Skills->GetPassiveSkillInfo(Tag);
            // Passives of another sort than charms have no place on the charm page. A passive
            // without an info record is let through.
            if (Passive && Passive->PassiveSkillType != EPassiveSkillType::Charm)
            {
                continue;
            }
        }
        const OwnedSkillData* Owned = Record.FindOwnedSkill(Tag);
        // With bShowsUnownedSkills off, a skill must be unlocked and also be either owned or
        // discovered. With it on, neither is asked for.
        if (!bShowsUnownedSkills &&
            (!Skills->IsSkillUnlocked(Tag, 0) || (!Owned && !GameInstance->IsSkillDiscovered(Tag))))
        {
            continue;
        }
        UWrapBox* Page = PageOf(Kind);
        // The page is tested first, so a kind without a page creates no icon and logs no warning.
        UUpgradeSkillIconWidget* Icon = Page ? MakeIcon(Kind) : nullptr;
        if (!Icon)
        {
            continue;
        }
        Icon->SetType(Kind, 0);
        Icon->SetIcon(Info->SkillIcon);
        Icon->SetSkillTag(Tag);
        Icon->SetShowLevel(true);
        Icon->SetMaxLevel(Info->GetMaxSkillLevel());
        // Level -1 stands for a skill that is not owned; RefreshCurrentIconLevel uses the same
        // value.
        Icon->SetLevel(Owned ? Owned->SkillLevel : -1);
        SetVisibilityOf(Icon->Ornate, ESlateVisibility::Collapsed);
        Icon->SetLearnState(Owned != nullptr, false);
        // The marker shows on owned skills whose info has not been read yet. Hover hides it again.
        SetVisibilityOf(Icon->NotiIcon, Owned && !Owned->bReadInfo ? ESlateVisibility::SelfHitTestInvisible
                                                                   : ESlateVisibility::Collapsed);
        Icon->OnEventPressed.AddUniqueDynamic(this, &UEquipSkillListWidget::Pressed);
        Icon->OnEventReleased.AddUniqueDynamic(this, &UEquipSkillListWidget::Released);
        Icon->OnEventHover.AddUniqueDynamic(this, &UEquipSkillListWidget::Hover);
        Icon->OnEventUnhovered.AddUniqueDynamic(this, &UEquipSkillListWidget::Unhovered);
        Icon->OnBackDelegate.AddUniqueDynamic(this, &UEquipSkillListWidget::OnBack);
        Page->AddChildToWrapBox(Icon);
        switch (Kind)
        {
        case ESkillType::Instant:
            InstanceSkillIconList.Add(Icon);
            // Instant icons are checked for an unlock animation during the build. Ignite icons
            // wait until CheckSelectSkill shows their page.
            CheckUnlockAnimation(Icon, ESkillType::Instant);
            break;
        case ESkillType::IgniteSkill:
            IgniteSkillIconList.Add(Icon);
            break;
        default:
            CharmSkillIconList.Add(Icon);
            break;
        }
    }
    // The new icons have no slot number yet; this sets it and fills in the count and the title.
    RefreshSkillList();
}

// ---- Refreshing ---------------------------------------------------------------------------------------

void UEquipSkillListWidget::RefreshSkillList()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance || !PlayerCharacter.IsValid() || !USkillManagerSubsystem::Get(this))
    {
        return;
    }
    const SkillCharacterData Record = GameInstance->GetProgressionDataRef().SkillCharacterData;
    // The maps and Lists below share one order: instant with 2 slots, ignite with 3, charm with 4.
    // Changing one order means changing the other.
    TMap<FGameplayTag, int32> Maps[3] = {SlotMap(Record.EquippedInstantSkills, 2),
                                         SlotMap(Record.EquippedIgniteSkills, 3),
                                         SlotMap(Record.EquippedCharmPassiveSkills, 4)};
    // With the maps emptied, every lookup below fails and each icon is set to slot -1, which also
    // clears a number set earlier.
    if (!bShowsEquippedSlots)
    {
        for (TMap<FGameplayTag, int32>& Map : Maps)
        {
            Map.Reset();
        }
    }
    const TArray<UUpgradeSkillIconWidget*>* Lists[3] = {&InstanceSkillIconList, &IgniteSkillIconList,
                                                         &CharmSkillIconList};
    for (int32 Page = 0; Page < 3; ++Page)
    {
        for (UUpgradeSkillIconWidget* Icon : *Lists[Page])
        {
            if (Icon)
            {
                const int32* SlotIndex = Maps[Page].Find(Icon->GetSkillTag());
                // A skill in the third ignite slot gets 2; one that is not equipped gets -1.
                Icon->SetSkillSlot(SlotIndex ? *SlotIndex : -1);
            }
        }
    }
    UpdateAmountText();
}

void UEquipSkillListWidget::UpdateAmountText()
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Skills)
    {
        return;
    }
    // The count belongs to CurrentSkillType, so a caller that switches pages must set that field
    // before calling this.
    const SkillCountInfo Count = Skills->GetSkillCountInfo(CurrentSkillType);
    if (Amount)
    {
        // A SkillCount of 3 and a SkillTotal of 12 show as "3/12".
        Amount->SetText(FText::Format(FText::FromString(TEXT("{0}/{1}")), RoundHalfUp(Count.SkillCount),
                                      RoundHalfUp(Count.SkillTotal)));
    }
    if (SkillTypeTitle)
    {
        const FText* Header = SkillHeaders.Find(CurrentSkillType);
        // A kind without a header clears the title, so the title of the former page does not
        // linger.
        SkillTypeTitle->SetText(Header ? *Header : FText::GetEmpty());
    }
}

// Shows the page for Type and collapses the other two, then renews the marks and the count. A kind
// without a page leaves the pages alone but still becomes CurrentSkillType.
void UEquipSkillListWidget::CheckSelectSkill(int32 Index, ESkillType Type)
{
    (void)Index;
    switch (Type)
    {
    case ESkillType::Instant:
        // If the instant page is already visible, the switch is skipped and only the steps after
        // it run.
        if (!InstanceSkillListBox || !InstanceSkillListBox->IsVisible())
        {
            SetVisibilityOf(InstanceSkillListBox, ESlateVisibility::Visible);
            SetVisibilityOf(IgniteSkillListBox, ESlateVisibility::Collapsed);
            SetVisibilityOf(CharmSkillListBox, ESlateVisibility::Collapsed);
            if (InstanceUnSelectSkill)
            {
                InstanceUnSelectSkill->SetType(ESkillType::Instant, 0);
            }
        }
        break;
    case ESkillType::IgniteSkill:
        SetVisibilityOf(IgniteSkillListBox, ESlateVisibility::Visible);
        SetVisibilityOf(InstanceSkillListBox, ESlateVisibility::Collapsed);
        SetVisibilityOf(CharmSkillListBox, ESlateVisibility::Collapsed);
        if (IgniteSkillUnSelectSkill)
        {
            IgniteSkillUnSelectSkill->SetType(ESkillType::IgniteSkill, 0);
        }
        for (UUpgradeSkillIconWidget* Icon : IgniteSkillIconList)
        {
            if (Icon)
            {
                // Runs on each visit to the page, but a tag already noted as played returns early,
                // so an animation does not repeat.
                CheckUnlockAnimation(Icon, ESkillType::IgniteSkill);
                // An icon without a valid tag stands for no skill and is disabled.
                Icon->SetIsEnabled(Icon->GetSkillTag().IsValid());
            }
        }
        break;
    case ESkillType::Passive:
        SetVisibilityOf(CharmSkillListBox, ESlateVisibility::Visible);
        SetVisibilityOf(InstanceSkillListBox, ESlateVisibility::Collapsed);
        SetVisibilityOf(IgniteSkillListBox, ESlateVisibility::Collapsed);
        if (CharmSkillUnSelectSkill)
        {
            CharmSkillUnSelectSkill->SetType(ESkillType::Passive, 0);
        }
        break;
    default:
        break;
    }
    // Must come before UpdateAmountText, which reads this field.
    CurrentSkillType = Type;
    RefreshEquippedMarks(Type);
    UpdateAmountText();
}

void UEquipSkillListWidget::RefreshEquippedMarks(ESkillType Type)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Skills)
    {
        return;
    }
    // Marks are cleared on all three pages, not just the chosen one, so none is left over from an
    // earlier page or a charm that has since been taken off.
    for (const TArray<UUpgradeSkillIconWidget*>* List : {&InstanceSkillIconList, &IgniteSkillIconList, &CharmSkillIconList})
    {
        for (UUpgradeSkillIconWidget* Icon : *List)
        {
            SetVisibilityOf(Icon ? Icon->Ornate : nullptr, ESlateVisibility::Collapsed);
        }
    }
    // Tested after the clearing, so a list that does not show equipped slots ends up with no marks
    // at all.
    if (!bShowsEquippedSlots)
    {
        return;
    }
    TArray<FGameplayTag> Equipped;
    const TArray<UUpgradeSkillIconWidget*>* List = nullptr;
    switch (Type)
    {
    case ESkillType::Instant:
        Equipped = Skills->GetAllEquippedInstantSkillTag();
        List = &InstanceSkillIconList;
        break;
    case ESkillType::IgniteSkill:
        Equipped = Skills->GetAllEquippedIgniteSkill();
        List = &IgniteSkillIconList;
        break;
    case ESkillType::Passive:
        Equipped = Skills->GetAllEquippedCharmSkill();
        List = &CharmSkillIconList;
        break;
    default:
        // Other kinds leave here with their marks cleared, so List is never null in the loop
        // below.
        return;
    }
    for (UUpgradeSkillIconWidget* Icon : *List)
    {
        if (Icon && Equipped.Contains(Icon->GetSkillTag()))
        {
            SetVisibilityOf(Icon->Ornate, ESlateVisibility::HitTestInvisible);
        }
    }
}

// Tests only that the tag belongs to an ignite skill and that the slot exists; what the slot holds
// now is not looked at.
bool UEquipSkillListWidget::CheckIgniteSkillSlotCompatible(FGameplayTag SkillTag, int32 SelectingEquipSlot) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // The unsigned cast checks both ends at once: 0 to 2 pass, 3 fails, and -1 turns into
    // 4294967295 and fails as well.
    return IProductionGameInstance::Get() && PlayerCharacter.IsValid() && Skills &&
           Skills->GetIgniteSkillInfo(SkillTag) && static_cast<uint32>(SelectingEquipSlot) <= 2u;
}

// ---- Unlock animation ---------------------------------------------------------------------------------

void UEquipSkillListWidget::CheckUnlockAnimation(UBaseSkillIconWidget* SkillIconWidget, ESkillType SkillType)
{
    // The live record is needed here, not a copy, because the played tag is written back to it.
    SkillCharacterData* Record = LiveRecord();
    if (!bPlaysUnlockAnimations || !Record || !PlayerCharacter.IsValid() || !USkillManagerSubsystem::Get(this) ||
        !SkillIconWidget)
    {
        return;
    }
    // If any of these arrays is empty, nothing plays and nothing is noted as played, so the
    // animation can still run at a later check.
    if (Record->OwnedSkills.IsEmpty() || Record->EquippedIgniteSkills.IsEmpty() ||
        Record->EquippedInstantSkills.IsEmpty())
    {
        return;
    }
    const FGameplayTag Tag = SkillIconWidget->GetSkillTag();
    if (!Tag.IsValid() || Record->PlayedUnlockAnimSkills.Contains(Tag))
    {
        return;
    }
    // Noted when the animation starts, not when it ends, so one that is cut short does not play
    // again.
    Record->PlayedUnlockAnimSkills.Add(Tag);
    SkillIconWidget->UnlockSkillIcon();
    // The icon waits in the list for its kind until UnlockFinished takes it out; the two lists
    // together tell when all animations are done.
    if (SkillType == ESkillType::IgniteSkill)
    {
        UnlockingIgniteSkillIconList.Add(SkillIconWidget);
    }
    else if (SkillType == ESkillType::Instant)
    {
        UnlockingInstanceSkillIconList.Add(SkillIconWidget);
    }
    SkillIconWidget->OnUnlockFinished.AddUniqueDynamic(this, &UEquipSkillListWidget::UnlockFinished);
}

void UEquipSkillListWidget::UnlockFinished(UBaseSkillIconWidget* SkillIconWidget, ESkillType SkillType)
{
    // SkillType must be the kind the icon was filed under, as it alone decides which list is
    // searched.
    TArray<UBaseSkillIconWidget*>* List = SkillType == ESkillType::IgniteSkill ? &UnlockingIgniteSkillIconList
                                          : SkillType == ESkillType::Instant   ? &UnlockingInstanceSkillIconList
                                                                               : nullptr;
    if (List && SkillIconWidget && List->Contains(SkillIconWidget))
    {
        SkillIconWidget->OnUnlockFinished.RemoveDynamic(this, &UEquipSkillListWidget::UnlockFinished);
        List->Remove(SkillIconWidget);
    }
    // With two instant icons and one ignite icon waiting, the first two calls leave something in
    // the lists and the third reports the end. Ignite icons may start later, on their page's first
    // showing, so the end can be reported more than once in the widget's life.
    if (UnlockingIgniteSkillIconList.IsEmpty() && UnlockingInstanceSkillIconList.IsEmpty())
    {
        OnFinishedAllUnlockSkill();
    }
}

void UEquipSkillListWidget::OnFinishedAllUnlockSkill()
{
    // Bound listeners are told before the content's own event runs.
    OnAllUnlocksFinished.Broadcast();
    OnFinishedAllUnlockSkillEvent();
}

// ---- Icon events --------------------------------------------------------------------------------------

void UEquipSkillListWidget::Click(UBaseSkillIconWidget* SkillIconWidget)
{
    // Set before the broadcast, so a listener that upgrades the skill can call
    // RefreshCurrentIconLevel and reach this icon. The handlers below keep the same order.
    CurrentSkillIcon = SkillIconWidget;
    // A null icon is reported as an empty tag, the same as an unequip icon.
    OnSkillClicked.Broadcast(SkillIconWidget ? SkillIconWidget->GetSkillTag() : FGameplayTag());
}

void UEquipSkillListWidget::Pressed(UBaseSkillIconWidget* SkillIconWidget)
{
    CurrentSkillIcon = SkillIconWidget;
    OnSkillPressed.Broadcast(SkillIconWidget ? SkillIconWidget->GetSkillTag() : FGameplayTag());
}

void UEquipSkillListWidget::Released(UBaseSkillIconWidget* SkillIconWidget)
{
    CurrentSkillIcon = SkillIconWidget;
    OnSkillReleased.Broadcast(SkillIconWidget ? SkillIconWidget->GetSkillTag() : FGameplayTag());
}

void UEquipSkillListWidget::Hover(UBaseSkillIconWidget* SkillIconWidget)
{
    // These unequip icons stand for no skill, so hovering one leaves CurrentSkillIcon on the skill
    // used before and sends nothing.
    if (!SkillIconWidget || SkillIconWidget == InstanceUnSelectSkill || SkillIconWidget == IgniteSkillUnSelectSkill)
    {
        return;
    }
    // Hides the marker on this icon only; bReadInfo in the saved record is not written here.
    SetVisibilityOf(SkillIconWidget->NotiIcon, ESlateVisibility::Collapsed);
    CurrentSkillIcon = SkillIconWidget;
    OnSkillHovered.Broadcast(SkillIconWidget->GetSkillTag());
}

void UEquipSkillListWidget::Unhovered(UBaseSkillIconWidget* SkillIconWidget)
{
    if (!SkillIconWidget || SkillIconWidget == InstanceUnSelectSkill || SkillIconWidget == IgniteSkillUnSelectSkill)
    {
        return;
    }
    // The icon stays current after the pointer leaves it, so a later level refresh still has a
    // target.
    CurrentSkillIcon = SkillIconWidget;
    OnSkillUnhovered.Broadcast(SkillIconWidget->GetSkillTag());
}

void UEquipSkillListWidget::OnBack()
{
    // Here the content's event comes first and the bound listeners second, the reverse of
    // OnFinishedAllUnlockSkill.
    OnBackEvent();
    OnListBack.Broadcast();
}

// Renews just the icon last used, so the whole list need not be rebuilt after an upgrade. Without
// such an icon, nothing happens.
void UEquipSkillListWidget::RefreshCurrentIconLevel()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance || !PlayerCharacter.IsValid() || !USkillManagerSubsystem::Get(this))
    {
        return;
    }
    auto* Icon = Cast<UUpgradeSkillIconWidget>(CurrentSkillIcon.Get());
    if (!Icon)
    {
        return;
    }
    const SkillCharacterData Record = GameInstance->GetProgressionDataRef().SkillCharacterData;
    const OwnedSkillData* Owned = Record.FindOwnedSkill(Icon->GetSkillTag());
    const int32 Level = Owned ? Owned->SkillLevel : -1;
    // Level 0 already counts as learned; only -1, for a skill missing from the record, does not.
    Icon->SetLearnState(Level >= 0, false);
    Icon->SetLevel(Level);
}

// Counts skill icons only, as the unequip icons are kept in their own members. Kinds without a
// page give 0.
int32 UEquipSkillListWidget::GetSkillIconCount(ESkillType Type) const
{
    switch (Type)
    {
    case ESkillType::Instant:
        return InstanceSkillIconList.Num();
    case ESkillType::IgniteSkill:
        return IgniteSkillIconList.Num();
    case ESkillType::Passive:
        return CharmSkillIconList.Num();
    default:
        return 0;
    }
}

// ---- Focus --------------------------------------------------------------------------------------------

void UEquipSkillListWidget::OnFocus()
{
    // The list takes the focus itself first and keeps it if no icon is found below; otherwise the
    // focus moves on to Target.
    SetKeyboardFocus();
    bFocusing = true;
    SetVisibility(ESlateVisibility::Visible);
    UUINavComponent* Target = nullptr;
    struct FPage
    {
        UWrapBox* Box;
        UUpgradeSkillIconWidget* Unequip;
        const TArray<UUpgradeSkillIconWidget*>* Icons;
    };
    const FPage Pages[] = {{InstanceSkillListBox, InstanceUnSelectSkill, &InstanceSkillIconList},
                           {IgniteSkillListBox, IgniteSkillUnSelectSkill, &IgniteSkillIconList},
                           {CharmSkillListBox, CharmSkillUnSelectSkill, &CharmSkillIconList}};
    // The first visible page in this order decides, even if it offers no target.
    for (const FPage& Page : Pages)
    {
        if (Page.Box && Page.Box->IsVisible())
        {
            // The choice follows the mode: the unequip icon when these are shown, otherwise the
            // first skill. An empty page leaves Target null.
            if (bShowsUnequipIcons)
            {
                Target = Page.Unequip;
            }
            else if (!Page.Icons->IsEmpty())
            {
                Target = (*Page.Icons)[0];
            }
            break;
        }
    }
    if (Target)
    {
        NavigateTo(Target, true);
        Target->SetKeyboardFocus();
    }
    OnFocusEvent();
}

void UEquipSkillListWidget::OnLoseFocus()
{
    bFocusing = false;
    // Returns to the state set by NativeConstruct: still drawn, but taking no mouse input.
    SetVisibility(ESlateVisibility::HitTestInvisible);
    OnLoseFocusEvent();
}

// ---- Life ---------------------------------------------------------------------------------------------

void UEquipSkillListWidget::NativeDestruct()
{
    Super::NativeDestruct();
    // Undoes what BuildSkillList did: takes off the handlers bound there, removes the icons from
    // their pages and empties the lists, so the next construct starts from nothing.
    for (TArray<UUpgradeSkillIconWidget*>* List : {&InstanceSkillIconList, &IgniteSkillIconList, &CharmSkillIconList})
    {
        for (UUpgradeSkillIconWidget* Icon : *List)
        {
            if (!Icon)
            {
                continue;
            }
            Icon->OnEventPressed.RemoveAll(this);
            Icon->OnEventReleased.RemoveAll(this);
            Icon->OnEventHover.RemoveAll(this);
            Icon->OnEventUnhovered.RemoveAll(this);
            Icon->OnBackDelegate.RemoveAll(this);
            Icon->RemoveFromParent();
        }
        List->Reset();
    }
    // Addresses are used again, so the members themselves can be set to null.
    for (UUpgradeSkillIconWidget** Unequip : {&InstanceUnSelectSkill, &IgniteSkillUnSelectSkill, &CharmSkillUnSelectSkill})
    {
        if (*Unequip)
        {
            (*Unequip)->OnEventClick.RemoveAll(this);
            (*Unequip)->OnEventHover.RemoveAll(this);
            (*Unequip)->OnEventUnhovered.RemoveAll(this);
            (*Unequip)->RemoveFromParent();
            *Unequip = nullptr;
        }
    }
    // Animations still waiting are dropped without OnAllUnlocksFinished being sent.
    UnlockingInstanceSkillIconList.Reset();
    UnlockingIgniteSkillIconList.Reset();
    CurrentSkillIcon = nullptr;
}

FString UEquipSkillListWidget::DescribeForDump() const
{
    TArray<FString> Names;
    // Any kind other than instant or ignite falls back to the charm list.
    const TArray<UUpgradeSkillIconWidget*>& List = CurrentSkillType == ESkillType::Instant       ? InstanceSkillIconList
                                                   : CurrentSkillType == ESkillType::IgniteSkill ? IgniteSkillIconList
                                                                                                 : CharmSkillIconList;
    for (const UUpgradeSkillIconWidget* Icon : List)
    {
        if (Icon)
        {
            // Each entry is the last part of the tag with its level, such as "L2".
            Names.Add(Icon->GetSkillTag().GetTagLeafName().ToString() +
                      FString::Printf(TEXT(" L%d"), Icon->GetLevelValue()));
        }
    }
    return Super::DescribeForDump() + FString::Printf(TEXT(" page %s skills [%s]%s"),
                                                      *UEnum::GetValueAsString(CurrentSkillType),
                                                      *FString::Join(Names, TEXT(", ")),
                                                      bFocusing ? TEXT(" focusing") : TEXT(""));
}

// ---- Content's events ---------------------------------------------------------------------------------

void UEquipSkillListWidget::OnBackEvent()
{
    // The result of the dispatch is dropped here and in the three events below: they have no
    // native version to fall back on, unlike an event with an implementation of its own.
    DispatchScriptEvent(this, TEXT("OnBackEvent"));
}

void UEquipSkillListWidget::OnFinishedAllUnlockSkillEvent()
{
    DispatchScriptEvent(this, TEXT("OnFinishedAllUnlockSkillEvent"));
}

void UEquipSkillListWidget::OnFocusEvent()
{
    DispatchScriptEvent(this, TEXT("OnFocusEvent"));
}

void UEquipSkillListWidget::OnLoseFocusEvent()
{
    DispatchScriptEvent(this, TEXT("OnLoseFocusEvent"));
}
