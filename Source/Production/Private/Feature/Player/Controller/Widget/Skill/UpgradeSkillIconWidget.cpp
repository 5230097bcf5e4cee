/*
 * Fills a skill icon from the player's saved progression, according to the slot type and number
 * set on the widget. UpdateWidgetInfo looks up the tag equipped in that slot, then either passes
 * the skill's info to ShowEquippedSkill, which sets icon, level and background, or clears the icon
 * for an empty slot. SetLearnState separately tracks whether the skill is learned and drives the
 * lock image. Changes are announced through script events that have no native fallback here.
 */
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Engine/Texture2D.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/SkillIconData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UUpgradeSkillIconWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Lock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bSkillLearn, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bSkillCanLearn, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillLockImage, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillSlotType, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillSlotNumber, CPF_Edit);
    REFLECT_FUNCTION(Class, UpdateWidgetInfo, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateEquipSlotWidgetInfo, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnCanLearnChange, {"bLearn"});
    REFLECT_FUNCTION(Class, OnLearnChange, {"bLearn"});
    REFLECT_FUNCTION(Class, OnUpdateEquipSlotWidgetInfoEvent, {});
    REFLECT_FUNCTION(Class, OnUpdateWidgetInfoEvent, {});
    REFLECT_FUNCTION(Class, OnLearnSet, {"bLearn"});
    REFLECT_FUNCTION(Class, OnSelectingToEquipEvent, {"bIsSelected"});
    REFLECT_FUNCTION(Class, OnUpdateUnselectIcon, {});
}

namespace
{
// Returns the tag at Index, or an empty tag when Index is negative, above Last or beyond the
// array. Last caps the slot even if the saved array is longer: Index 2 with Last 1 is empty
// although three tags are stored.
FGameplayTag EntryAt(const TArray<FGameplayTag>& Tags, int32 Index, int32 Last)
{
    return Index >= 0 && Index <= Last && Tags.IsValidIndex(Index) ? Tags[Index] : FGameplayTag();
}
} // namespace

void UUpgradeSkillIconWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // Read before the parent call, because that call may create the root; afterwards a designed
    // layout and the default one could no longer be told apart. The lock image is added to the
    // default layout only.
    const bool bDefaultLayout = !Tree.RootWidget;
    Super::NativeBuildWidgetTree(Tree);
    if (UPanelWidget* Root = bDefaultLayout ? Cast<UPanelWidget>(Tree.RootWidget) : nullptr)
    {
        Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("Lock"))));
    }
}

void UUpgradeSkillIconWidget::NativePreConstruct()
{
    Super::NativePreConstruct();
    // May run before a player exists: UpdateWidgetInfo then applies the slot type and stops before
    // touching the icon.
    UpdateWidgetInfo();
}

void UUpgradeSkillIconWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (Ornate)
    {
        Ornate->SetVisibility(ESlateVisibility::Collapsed);
    }
}

void UUpgradeSkillIconWidget::SetLearnState(bool bLearn, bool bCanLearn)
{
    // Change events fire before the new values are stored, so a handler that reads bSkillLearn or
    // bSkillCanLearn still sees the old state and must use its argument for the new one. Calling
    // again with the same values raises no event.
    if (bLearn != bSkillLearn)
    {
        OnLearnChange(bLearn);
    }
    if (bCanLearn != bSkillCanLearn)
    {
        OnCanLearnChange(IsVisible() ? bLearn : false);
    }
    bSkillLearn = bLearn;
    bSkillCanLearn = bCanLearn;
    if (Lock)
    {
        // Set on every call, not just on a change, so the lock is right even the first time.
        // SelfHitTestInvisible draws the image without letting it catch clicks meant for the icon.
        Lock->SetVisibility(bLearn ? ESlateVisibility::Collapsed : ESlateVisibility::SelfHitTestInvisible);
    }
}

void UUpgradeSkillIconWidget::UpdateEquipSlotWidgetInfo()
{
    UpdateWidgetInfo();
    // Raised even when UpdateWidgetInfo returned early, so a handler cannot assume that the slot
    // was filled. After a full update, OnUpdateWidgetInfoEvent has already fired.
    OnUpdateEquipSlotWidgetInfoEvent();
}

void UUpgradeSkillIconWidget::UpdateWidgetInfo()
{
    // Highest accepted slot number by type; -1 marks types this widget does not show. Each limit
    // is one above the last index read from the saved arrays below. Instant slot 2, for example,
    // passes this check, but EntryAt stops at 1 and yields an empty tag, so the icon is cleared.
    const int32 LastSlot = SkillSlotType == ESkillType::Instant       ? 2
                           : SkillSlotType == ESkillType::IgniteSkill ? 3
                           : SkillSlotType == ESkillType::Passive     ? 4
                                                                      : -1;
    if (SkillSlotNumber > LastSlot || LastSlot < 0)
    {
        return;
    }
    SetType(SkillSlotType, SkillSlotNumber);
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const APlayerController* Controller = GetOwningPlayerController();
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!GameInstance || !Controller || !Cast<ACharacterPlayerBase>(Controller->GetPawn()) || !Skills)
    {
        return;
    }
    // Copied by value, so the lookups and the Show methods below all work on one snapshot of the
    // saved skills.
    const SkillCharacterData Record = GameInstance->GetProgressionDataRef().SkillCharacterData;
    FGameplayTag Equipped;
    switch (SkillSlotType)
    {
    case ESkillType::Instant:
        Equipped = EntryAt(Record.EquippedInstantSkills, SkillSlotNumber, 1);
        break;
    case ESkillType::IgniteSkill:
        Equipped = EntryAt(Record.EquippedIgniteSkills, SkillSlotNumber, 2);
        break;
    case ESkillType::Passive:
        // Slots 0 to 3 take their tag from the saved charm skills. Slot 4 has no saved entry and
        // keeps the tag already set on the widget, so whoever uses it must set that tag first.
        if (SkillSlotNumber <= 3)
        {
            SetSkillTag(EntryAt(Record.EquippedCharmPassiveSkills, SkillSlotNumber, 3));
        }
        Equipped = SkillTag;
        break;
    default:
        break;
    }
    if (Equipped.IsValid())
    {
        if (SkillSlotType == ESkillType::Instant)
        {
            ShowEquippedInstantSkill(Equipped, Record);
        }
        else if (SkillSlotType == ESkillType::IgniteSkill)
        {
            if (const UIgniteSkillInfo* Ignite = Skills->GetIgniteSkillInfo(Equipped))
            {
                ShowEquippedIgniteSkill(*Ignite, Record);
            }
        }
        else
        {
            ShowEquippedCharmSkill(Record);
        }
    }
    else
    {
        // An empty slot drops the old icon, tag and level display; otherwise a skill that was just
        // unequipped would stay on screen.
        SetIcon(nullptr);
        SetSkillTag(FGameplayTag());
        if (Level)
        {
            Level->SetVisibility(ESlateVisibility::Collapsed);
        }
        if (Level_Glowing)
        {
            Level_Glowing->SetVisibility(ESlateVisibility::Collapsed);
        }
        bShowLevel = false;
    }
    OnUpdateWidgetInfoEvent();
}

void UUpgradeSkillIconWidget::ShowEquippedInstantSkill(const FGameplayTag& Equipped,
                                                       const SkillCharacterData& Record)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // A tag without matching info leaves the icon as it was.
    if (const UInstantSkillInfo* Info = Skills ? Skills->GetInstantSkillInfo(Equipped) : nullptr)
    {
        ShowEquippedSkill(*Info, Record);
    }
}

void UUpgradeSkillIconWidget::ShowEquippedIgniteSkill(const UIgniteSkillInfo& Info,
                                                      const SkillCharacterData& Record)
{
    ShowEquippedSkill(Info, Record);
}

void UUpgradeSkillIconWidget::ShowEquippedCharmSkill(const SkillCharacterData& Record)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // Looks up SkillTag instead of taking a parameter, so UpdateWidgetInfo must have settled the
    // tag before calling this.
    if (const UPassiveSkillInfo* Info = Skills ? Skills->GetPassiveSkillInfo(SkillTag) : nullptr)
    {
        ShowEquippedSkill(*Info, Record);
    }
}

void UUpgradeSkillIconWidget::ShowEquippedSkill(const USkillInfo& Info, const SkillCharacterData& Record)
{
    SetIcon(Info.SkillIcon);
    // Must come before the ownership lookup, which searches by SkillTag and not by Info.
    SetSkillTag(Info.GetSkillTag());
    SetMaxLevel(Info.GetMaxSkillLevel());
    bool bTemporary = false;
    const OwnedSkillData* Owned = SkillTag.IsValid() ? Record.FindOwnedSkill(SkillTag) : nullptr;
    if (Owned)
    {
        StoreLevel(Owned->SkillLevel);
        // Only an owned skill can be temporary; without an ownership record the normal background
        // is used.
        bTemporary = Owned->bIsTemporary;
    }
    else if (SkillSlotType == ESkillType::Instant)
    {
        // An unowned instant skill shows level 0 and an unowned passive one stores -1, while an
        // unowned ignite skill matches neither branch and keeps the level stored before.
        StoreLevel(0);
    }
    else if (SkillSlotType == ESkillType::Passive)
    {
        StoreLevel(-1);
    }
    if (const SkillIconData* Row = FindSkillIconRow(IconType); Row && Background)
    {
        Background->SetBrushFromMaterial(bTemporary ? Row->TemporaryBackground : Row->Background);
    }
}

void UUpgradeSkillIconWidget::OnCanLearnChange(bool bLearn)
{
    DispatchScriptEvent(this, TEXT("OnCanLearnChange"), bLearn);
}

void UUpgradeSkillIconWidget::OnLearnChange(bool bLearn)
{
    DispatchScriptEvent(this, TEXT("OnLearnChange"), bLearn);
}

void UUpgradeSkillIconWidget::OnUpdateEquipSlotWidgetInfoEvent()
{
    DispatchScriptEvent(this, TEXT("OnUpdateEquipSlotWidgetInfoEvent"));
}

void UUpgradeSkillIconWidget::OnUpdateWidgetInfoEvent()
{
    DispatchScriptEvent(this, TEXT("OnUpdateWidgetInfoEvent"));
}

void UUpgradeSkillIconWidget::OnLearnSet(bool bLearn)
{
    DispatchScriptEvent(this, TEXT("OnLearnSet"), bLearn);
}

void UUpgradeSkillIconWidget::OnSelectingToEquipEvent(bool bIsSelected)
{
    DispatchScriptEvent(this, TEXT("OnSelectingToEquipEvent"), bIsSelected);
}

void UUpgradeSkillIconWidget::OnUpdateUnselectIcon()
{
    DispatchScriptEvent(this, TEXT("OnUpdateUnselectIcon"));
}
