/*
 * Drives the passive skill screen: it sets up the skill icons, shows a description on hover and
 * learns a skill by a held press. Construction resolves the player, skill manager and skill data,
 * then collects the icons of three panels and binds their events. Pressed sets bPressing,
 * NativeTick passes it on to the description widget, and that widget's OnPressLearn delegate leads
 * to LearnSkill, which refreshes the icons and reports the result. Owned levels come from the game
 * instance's progression data, where -1 stands for not owned and 0 is the first level. Methods
 * that use the manager or the skill data directly must first get true from ResolveSkillData.
 */
#include "Feature/Player/Controller/Widget/Skill/PassiveSkillWidget.h"

#include "Components/Image.h"
#include "Components/NamedSlot.h"
#include "Components/PanelWidget.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/PassiveSkillIconNodeWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillDescriptionWidget.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UPassiveSkillWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnPassiveSkillLearned, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPassiveSkillClicked, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPassiveSkillPressed, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPassiveSkillReleased, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPassiveSkillHovered, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPassiveSkillUnhovered, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPassiveSkillMenuBack, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, NodeSize, CPF_Edit);
    REFLECT_PROPERTY(Class, DepthLength, CPF_Edit);
    REFLECT_PROPERTY(Class, NodeWidth, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillDescriptionUI);
    REFLECT_PROPERTY(Class, SkillClass, CPF_Edit);
    REFLECT_PROPERTY(Class, LineImageClass, CPF_Edit);
    REFLECT_PROPERTY(Class, LineClass, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillIconList);
    REFLECT_PROPERTY(Class, RootSkillTags, CPF_Edit);
    REFLECT_PROPERTY(Class, RootSlots);
    REFLECT_PROPERTY(Class, BurningStormList);
    REFLECT_PROPERTY(Class, InnerCoreList);
    REFLECT_PROPERTY(Class, InfernalBurstList);
    // These three lists are transient because NativeConstruct fills them from their panels. The
    // three after them are not collected there; LearnSkill only refreshes whatever they hold.
    REFLECT_PROPERTY(Class, BurningStormSkillIconWidgets, CPF_Transient);
    REFLECT_PROPERTY(Class, InnerCoreSkillIconWidgets, CPF_Transient);
    REFLECT_PROPERTY(Class, InfernalBurstSkillIconWidgets, CPF_Transient);
    REFLECT_PROPERTY(Class, IronWillSkillIconWidgets);
    REFLECT_PROPERTY(Class, SoulGuardSkillIconWidgets);
    REFLECT_PROPERTY(Class, VeilStepSkillIconWidgets);
    REFLECT_PROPERTY(Class, bPressing, CPF_Transient);
    REFLECT_PROPERTY(Class, bUnlocking, CPF_Transient);
    REFLECT_FUNCTION(Class, Click, {"Icon"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Pressed, {"Icon"});
    REFLECT_FUNCTION(Class, Released, {"Icon"});
    REFLECT_FUNCTION(Class, Hover, {"Icon"});
    REFLECT_FUNCTION(Class, Unhovered, {"Icon"});
    REFLECT_FUNCTION(Class, Select, {"Icon"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetSelectUI, {"Icon"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetHoverSkillIcon, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetPreviousHoverSkillIcon, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, CheckUnlockAnimation, {"SkillIconWidget"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, LearnSkill, {});
    REFLECT_FUNCTION(Class, OnBack, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnFocus, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnShowSkillDescription, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnHideSkillDescription, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnBackEvent, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnFocusEvent, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnShowSkillDescriptionEvent, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnHideSkillDescriptionEvent, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnUnlockingEvent, {"UnlockingSkillIcon"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnStopUnlockingEvent, {"UnlockingSkillIcon"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnUnlockingSuccess, {"UnlockingSkillIcon"}, FUNC_BlueprintEvent);
}

namespace
{
// Returns a copy, so a list fetched before a skill is learned does not show the new level. Callers
// fetch it again after a change, and get an empty list when there is no game instance.
TArray<OwnedSkillData> OwnedSkillsNow()
{
    IProductionGameInstance* Game = IProductionGameInstance::Get();
    return Game ? Game->GetProgressionDataRef().SkillCharacterData.OwnedSkills : TArray<OwnedSkillData>();
}
} // namespace

int32 UPassiveSkillWidget::GetOwnedLevel(const TArray<OwnedSkillData>& OwnedSkills, FGameplayTag SkillTag)
{
    // An empty tag must not reach the search, where it would match an entry whose own tag is empty
    // and pass for an owned skill.
    if (!SkillTag.IsValid())
    {
        return -1;
    }
    const OwnedSkillData* Owned =
        OwnedSkills.FindByPredicate([SkillTag](const OwnedSkillData& Entry) { return Entry.SkillTag == SkillTag; });
    return Owned ? Owned->SkillLevel : -1;
}

// One owned requirement is enough, not all of them. With requirements A and B, owning only B at
// level 0 passes. An empty list passes, but a list holding nothing except invalid tags fails.
bool UPassiveSkillWidget::MeetsRequirements(const UPassiveSkillInfo& Info, const TArray<OwnedSkillData>& OwnedSkills)
{
    if (Info.RequireSkillTags.IsEmpty())
    {
        return true;
    }
    for (const FGameplayTag& Required : Info.RequireSkillTags)
    {
        if (Required.IsValid() && GetOwnedLevel(OwnedSkills, Required) >= 0)
        {
            return true;
        }
    }
    return false;
}

// Compares levels only and ignores cost; Pressed and LearnSkill ask CanUpgradeSkill before acting.
// With a maximum of 2, unowned (-1) and level 1 can advance, while level 2 cannot, since 2 >= 3 is
// false.
bool UPassiveSkillWidget::CanAdvanceIcon(const UUpgradeSkillIconWidget& Icon,
                                         const TArray<OwnedSkillData>& OwnedSkills) const
{
    const UPlayerSkillData* Data = PlayerSkillDataRef.Get();
    const UPassiveSkillInfo* Info = Data ? Data->GetPassiveSkillInfo(Icon.GetSkillTag()) : nullptr;
    return Info && Info->GetMaxSkillLevel() >= GetOwnedLevel(OwnedSkills, Icon.GetSkillTag()) + 1;
}

// Looks the manager up again if the stored reference is no longer valid, and takes the skill data
// from it on each call. It relies on PlayerCharacter from NativeConstruct and does not search for
// a character itself. After true, both references can be dereferenced; after false, callers leave
// without touching them.
bool UPassiveSkillWidget::ResolveSkillData()
{
    if (!SkillManagerRef.IsValid())
    {
        SkillManagerRef = PlayerCharacter.IsValid() ? USkillManagerSubsystem::Get(PlayerCharacter.Get()) : nullptr;
    }
    USkillManagerSubsystem* Skills = SkillManagerRef.Get();
    if (!Skills)
    {
        return false;
    }
    PlayerSkillDataRef = Skills->PlayerSkillData;
    return PlayerSkillDataRef.IsValid();
}

void UPassiveSkillWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // The three references come first because CollectIconWidgets gives up, leaving its list empty,
    // when the skill data cannot be resolved.
    PlayerCharacter = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    SkillManagerRef = PlayerCharacter.IsValid() ? USkillManagerSubsystem::Get(PlayerCharacter.Get()) : nullptr;
    PlayerSkillDataRef = SkillManagerRef.IsValid() ? SkillManagerRef->PlayerSkillData : nullptr;
    CollectIconWidgets(BurningStormList, BurningStormSkillIconWidgets);
    CollectIconWidgets(InnerCoreList, InnerCoreSkillIconWidgets);
    CollectIconWidgets(InfernalBurstList, InfernalBurstSkillIconWidgets);
    if (SkillDescriptionUI)
    {
        // A unique binding keeps LearnSkill from being bound twice if the widget is constructed
        // again while the first binding is still there.
        SkillDescriptionUI->OnPressLearn.AddUniqueDynamic(this, &UPassiveSkillWidget::LearnSkill);
        SkillDescriptionUI->SetShowUpgradeWidget(true);
    }
}

// Keep this in step with UnbindIcon: an event added here needs its removal there. Unique bindings
// let the same icon be collected again without doubled calls.
void UPassiveSkillWidget::BindIcon(UUpgradeSkillIconWidget& Icon)
{
    Icon.OnEventPressed.AddUniqueDynamic(this, &UPassiveSkillWidget::Pressed);
    Icon.OnEventReleased.AddUniqueDynamic(this, &UPassiveSkillWidget::Released);
    Icon.OnEventHover.AddUniqueDynamic(this, &UPassiveSkillWidget::Hover);
    Icon.OnEventUnhovered.AddUniqueDynamic(this, &UPassiveSkillWidget::Unhovered);
    Icon.OnBackDelegate.AddUniqueDynamic(this, &UPassiveSkillWidget::OnBack);
}

void UPassiveSkillWidget::UnbindIcon(UUpgradeSkillIconWidget& Icon)
{
    Icon.OnEventPressed.RemoveDynamic(this, &UPassiveSkillWidget::Pressed);
    Icon.OnEventReleased.RemoveDynamic(this, &UPassiveSkillWidget::Released);
    Icon.OnEventHover.RemoveDynamic(this, &UPassiveSkillWidget::Hover);
    Icon.OnEventUnhovered.RemoveDynamic(this, &UPassiveSkillWidget::Unhovered);
    Icon.OnBackDelegate.RemoveDynamic(this, &UPassiveSkillWidget::OnBack);
}

// An icon whose requirements are not met is shown as neither learned nor learnable, even if the
// skill is owned. SelfHitTestInvisible still lets the icon's child widgets receive the pointer,
// whereas HitTestInvisible shuts out the children as well, so a locked icon gets no hover or press
// from the mouse.
void UPassiveSkillWidget::ApplyRequirements(UUpgradeSkillIconWidget& Icon, const UPassiveSkillInfo& Info,
                                            const TArray<OwnedSkillData>& OwnedSkills, bool bLearnedNow)
{
    const bool bMet = MeetsRequirements(Info, OwnedSkills);
    Icon.SetLearnState(bMet && bLearnedNow, bMet && CanAdvanceIcon(Icon, OwnedSkills));
    Icon.SetVisibility(bMet ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::HitTestInvisible);
    Icon.SetIsEnabled(bMet);
}

// Fills OutIcons with the icons that are direct children of Panel, binding and setting up each
// one. Other child widgets are skipped, and icons nested deeper are not found. An icon whose tag
// has no skill info is still bound and listed, but keeps its designed look.
void UPassiveSkillWidget::CollectIconWidgets(UPanelWidget* Panel, TArray<UUpgradeSkillIconWidget*>& OutIcons)
{
    OutIcons.Reset();
    if (!Panel || !IProductionGameInstance::Get() || !ResolveSkillData())
    {
        return;
    }
    // One snapshot serves the whole pass, since nothing in the loop learns a skill.
    const TArray<OwnedSkillData> Owned = OwnedSkillsNow();
    for (int32 Index = 0; Index < Panel->GetChildrenCount(); ++Index)
    {
        UUpgradeSkillIconWidget* Icon = Cast<UUpgradeSkillIconWidget>(Panel->GetChildAt(Index));
        if (!Icon)
        {
            continue;
        }
        OutIcons.Add(Icon);
        BindIcon(*Icon);
        // Must come before the requirement step, which reads the bSkillLearn flag set here.
        SetupIcon(*Icon, Owned);
        if (const UPassiveSkillInfo* Info = PlayerSkillDataRef->GetPassiveSkillInfo(Icon->GetSkillTag()))
        {
            if (!Info->RequireSkillTags.IsEmpty())
            {
                ApplyRequirements(*Icon, *Info, Owned, Icon->bSkillLearn);
            }
            else
            {
                Icon->SetLearnState(Icon->bSkillLearn, CanAdvanceIcon(*Icon, Owned));
                // Holds only until RefreshIcons below, where ApplyRequirements treats an empty
                // requirement list as met and switches the icon to SelfHitTestInvisible.
                Icon->SetVisibility(ESlateVisibility::HitTestInvisible);
                Icon->SetIsEnabled(true);
            }
            CheckUnlockAnimation(Icon);
        }
        // Repeating the check does not replay the animation, because the first successful one
        // records the tag.
        CheckUnlockAnimation(Icon);
    }
    if (!OutIcons.IsEmpty())
    {
        RefreshIcons(OutIcons);
    }
}

// Does the full setup, including picture, maximum level and lock, whereas RefreshIcon only updates
// what progress can change. It ignores requirements, so callers apply those afterwards.
void UPassiveSkillWidget::SetupIcon(UUpgradeSkillIconWidget& Icon, const TArray<OwnedSkillData>& OwnedSkills)
{
    const UPlayerSkillData* Data = PlayerSkillDataRef.Get();
    const UPassiveSkillInfo* Info = Data ? Data->GetPassiveSkillInfo(Icon.GetSkillTag()) : nullptr;
    if (!Info)
    {
        return;
    }
    const int32 Level = GetOwnedLevel(OwnedSkills, Icon.GetSkillTag());
    Icon.SetIcon(Info->SkillIcon);
    Icon.SetSkillTag(Icon.GetSkillTag());
    Icon.RefreshIconColor();
    Icon.SetShowLevel(true);
    Icon.SetMaxLevel(Info->GetMaxSkillLevel());
    Icon.SetLevel(Level);
    if (Icon.Ornate)
    {
        Icon.Ornate->SetVisibility(ESlateVisibility::Collapsed);
    }
    // Level 0 already counts as learned; only -1 leaves the lock showing.
    const bool bLearned = Level >= 0;
    Icon.bSkillLearn = bLearned;
    Icon.OnLearnSet(bLearned);
    if (Icon.Lock)
    {
        Icon.Lock->SetVisibility(bLearned ? ESlateVisibility::Collapsed : ESlateVisibility::SelfHitTestInvisible);
    }
}

void UPassiveSkillWidget::RefreshIcon(UUpgradeSkillIconWidget& Icon, const TArray<OwnedSkillData>& OwnedSkills)
{
    const UPlayerSkillData* Data = PlayerSkillDataRef.Get();
    const UPassiveSkillInfo* Info = Data ? Data->GetPassiveSkillInfo(Icon.GetSkillTag()) : nullptr;
    if (!Info)
    {
        return;
    }
    // Runs before ApplyRequirements so that the learn state, visibility and enabled flag set there
    // are the ones that last.
    Icon.UpdateWidgetInfo();
    const bool bOwned = GetOwnedLevel(OwnedSkills, Icon.GetSkillTag()) >= 0;
    ApplyRequirements(Icon, *Info, OwnedSkills, bOwned);
    CheckUnlockAnimation(&Icon);
    // Fires on each refresh of an owned icon, not only at the moment the skill is learned.
    if (bOwned)
    {
        Icon.OnSkillLearnedEvent();
    }
}

void UPassiveSkillWidget::RefreshIcons(const TArray<UUpgradeSkillIconWidget*>& Icons)
{
    if (!IProductionGameInstance::Get() || !ResolveSkillData())
    {
        return;
    }
    // Copied here, after any learning has been done, so the icons in this pass all see the same
    // current levels.
    const TArray<OwnedSkillData> Owned = OwnedSkillsNow();
    for (UUpgradeSkillIconWidget* Icon : Icons)
    {
        if (Icon)
        {
            RefreshIcon(*Icon, Owned);
        }
    }
}

// Plays the unlock animation once per skill, the first time its requirements are met. Meeting the
// requirements is what counts, not owning the skill. It resolves the data itself because it can
// also be called from Blueprint.
void UPassiveSkillWidget::CheckUnlockAnimation(UUpgradeSkillIconWidget* SkillIconWidget)
{
    IProductionGameInstance* Game = IProductionGameInstance::Get();
    if (!Game || !SkillIconWidget || !ResolveSkillData())
    {
        return;
    }
    const UPassiveSkillInfo* Info = PlayerSkillDataRef->GetPassiveSkillInfo(SkillIconWidget->GetSkillTag());
    if (!Info)
    {
        return;
    }
    // The live record: a fresh save (nothing owned or equipped yet) plays nothing. The equipped
    // lists keep one entry per slot, so a list whose slots are all empty counts as empty.
    SkillCharacterData& Record = Game->GetProgressionDataRef().SkillCharacterData;
    const auto NoneEquipped = [](const TArray<FGameplayTag>& Slots)
    { return !Slots.ContainsByPredicate([](const FGameplayTag& Tag) { return Tag.IsValid(); }); };
    // Any one of the three being empty is enough to stop. Instant slots {empty, A} count as
    // equipped, but if the ignite slots are {empty, empty} nothing plays. The tag is not recorded
    // in that case, so the animation can still play later.
    if (Record.OwnedSkills.IsEmpty() || NoneEquipped(Record.EquippedInstantSkills) ||
        NoneEquipped(Record.EquippedIgniteSkills))
    {
        return;
    }
    const FGameplayTag Tag = SkillIconWidget->GetSkillTag();
    if (Tag.IsValid() && MeetsRequirements(*Info, Record.OwnedSkills) && !Record.PlayedUnlockAnimSkills.Contains(Tag))
    {
        // Recorded before playing, so a check made while the animation starts already finds the
        // tag. Record is a reference, so this writes into the progression data itself and not into
        // a copy.
        Record.PlayedUnlockAnimSkills.Add(Tag);
        SkillIconWidget->UnlockSkillIcon();
    }
}

void UPassiveSkillWidget::Click(UBaseSkillIconWidget* Icon)
{
    // Stored even when null, so a click without an icon clears the current one.
    CurrentSkillIcon = Icon;
    if (IsValid(Icon))
    {
        OnPassiveSkillClicked.Broadcast(Icon->GetSkillTag());
    }
}

void UPassiveSkillWidget::Hover(UBaseSkillIconWidget* Icon)
{
    CurrentSkillIcon = Icon;
    // The old icon has to be saved before HoverSkillIcon is overwritten. Unhovered does not clear
    // HoverSkillIcon, so this is the last icon hovered even if the pointer left it earlier.
    PreviousHoverSkillIcon = HoverSkillIcon;
    if (UBaseSkillIconWidget* Previous = PreviousHoverSkillIcon.Get())
    {
        Previous->ForceUnhover();
    }
    // A null icon gets this far on purpose of the order: the previous icon is unhovered and the
    // hover reference cleared before the method returns.
    HoverSkillIcon = Icon;
    if (!IsValid(Icon))
    {
        return;
    }
    OnPassiveSkillHovered.Broadcast(Icon->GetSkillTag());
    // An icon without a tag is still broadcast as hovered, but the description is left alone.
    if (Icon->GetSkillTag().IsValid() && SkillDescriptionUI)
    {
        SkillDescriptionUI->Show(Icon->GetSkillTag());
        OnShowSkillDescription();
    }
}

void UPassiveSkillWidget::Unhovered(UBaseSkillIconWidget* Icon)
{
    CurrentSkillIcon = Icon;
    if (!IsValid(Icon))
    {
        return;
    }
    OnPassiveSkillUnhovered.Broadcast(Icon->GetSkillTag());
    // Hides only a description that is showing, so the hide event does not fire for an icon that
    // never opened one.
    if (SkillDescriptionUI && SkillDescriptionUI->IsShowing())
    {
        SkillDescriptionUI->SetIsShowing(false);
        OnHideSkillDescription();
    }
}

void UPassiveSkillWidget::Pressed(UBaseSkillIconWidget* Icon)
{
    CurrentSkillIcon = Icon;
    if (!IsValid(Icon))
    {
        return;
    }
    // Listeners hear of each press on a valid icon, including one that cannot lead to learning.
    OnPassiveSkillPressed.Broadcast(Icon->GetSkillTag());
    const FGameplayTag Tag = Icon->GetSkillTag();
    if (!Tag.IsValid() || !IProductionGameInstance::Get() || !ResolveSkillData())
    {
        return;
    }
    const int32 Owned = GetOwnedLevel(OwnedSkillsNow(), Tag);
    // Owned -1 asks for level 0 and starts an unlock; owned 1 asks for level 2, a plain upgrade
    // with no unlocking event. If the manager refuses, neither flag changes.
    if (SkillManagerRef->CanUpgradeSkill(Tag, Owned + 1))
    {
        bPressing = true;
        bUnlocking = Owned < 0;
        if (bUnlocking)
        {
            OnUnlockingEvent(Icon);
        }
    }
}

void UPassiveSkillWidget::Released(UBaseSkillIconWidget* Icon)
{
    CurrentSkillIcon = Icon;
    if (!IsValid(Icon))
    {
        return;
    }
    OnPassiveSkillReleased.Broadcast(Icon->GetSkillTag());
    // LearnSkill clears bPressing on success, so letting go afterwards ends here and a finished
    // unlock is not reported as stopped.
    if (!bPressing)
    {
        return;
    }
    if (SkillDescriptionUI)
    {
        // Ends the learn press in the description widget; bPressing is cleared next, so NativeTick
        // does not start it again.
        SkillDescriptionUI->SetPressLearn(false);
    }
    bPressing = false;
    if (bUnlocking)
    {
        OnStopUnlockingEvent(Icon);
    }
}

// Shows the ornament on the node that owns Icon and hides it on the others. A null Icon matches no
// node, so it clears the selection mark everywhere.
void UPassiveSkillWidget::SetSelectUI(UBaseSkillIconWidget* Icon)
{
    for (UPassiveSkillIconNodeWidget* Node : SkillIconList)
    {
        if (Node && Node->SkillIcon && Node->SkillIcon->Ornate)
        {
            Node->SkillIcon->Ornate->SetVisibility(Node->SkillIcon == Icon ? ESlateVisibility::HitTestInvisible
                                                                         : ESlateVisibility::Collapsed);
        }
    }
}

void UPassiveSkillWidget::Select(UBaseSkillIconWidget* Icon)
{
    SetSelectUI(Icon);
    if (IsValid(Icon) && SkillDescriptionUI)
    {
        SkillDescriptionUI->Show(Icon->GetSkillTag());
    }
    CurrentSkillIcon = Icon;
}

void UPassiveSkillWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    // Polling starts the learn press on the tick after Pressed, and starts it again if the
    // description widget drops it while the icon is still held.
    if (bPressing && SkillDescriptionUI && !SkillDescriptionUI->IsPressingLearn())
    {
        SkillDescriptionUI->SetPressLearn(true);
    }
}

// Learns the next level of the skill in the description widget, then brings the screen up to date.
// The tag comes from that widget and not from CurrentSkillIcon, so what is learned is what the
// player is reading about.
void UPassiveSkillWidget::LearnSkill()
{
    if (!IProductionGameInstance::Get() || !ResolveSkillData() || !SkillDescriptionUI)
    {
        return;
    }
    const FGameplayTag Tag = SkillDescriptionUI->GetCurrentSkillTag();
    const int32 Level = GetOwnedLevel(OwnedSkillsNow(), Tag) + 1;
    // LearnSkillAtLevel runs only after CanUpgradeSkill agrees. If either refuses, the method
    // leaves with the press flags and icons unchanged.
    if (!SkillManagerRef->CanUpgradeSkill(Tag, Level) || !SkillManagerRef->LearnSkillAtLevel(Tag, Level))
    {
        return;
    }
    for (UPassiveSkillIconNodeWidget* Node : SkillIconList)
    {
        if (Node && Node->SkillIcon)
        {
            Node->RefreshNode(Node->SkillIcon->GetSkillTag());
        }
    }
    // Cleared so that NativeTick does not begin another learn press while the button is still
    // down.
    bPressing = false;
    SkillDescriptionUI->Show(Tag);
    // All six lists are refreshed because the new skill may be a requirement of icons in another
    // list. RefreshIcons reads the owned skills afresh, so it sees the level just gained.
    for (const TArray<UUpgradeSkillIconWidget*>* Icons :
         {&BurningStormSkillIconWidgets, &InnerCoreSkillIconWidgets, &InfernalBurstSkillIconWidgets,
          &IronWillSkillIconWidgets, &SoulGuardSkillIconWidgets, &VeilStepSkillIconWidgets})
    {
        RefreshIcons(*Icons);
    }
    // Success is reported only for a first unlock (-1 to 0), not for an upgrade, and before the
    // flag that tells them apart is reset.
    if (bUnlocking)
    {
        OnUnlockingSuccess(CurrentSkillIcon.Get());
    }
    bUnlocking = false;
    // Sent last, so listeners find the icons refreshed and both press flags cleared.
    OnPassiveSkillLearned.Broadcast();
}

void UPassiveSkillWidget::NativeDestruct()
{
    // Covers the three lists that CollectIconWidgets bound in NativeConstruct; the other three
    // were not bound there. Unbinding precedes the reset because the lists hold the icons to
    // unbind.
    for (TArray<UUpgradeSkillIconWidget*>* Icons :
         {&BurningStormSkillIconWidgets, &InnerCoreSkillIconWidgets, &InfernalBurstSkillIconWidgets})
    {
        for (UUpgradeSkillIconWidget* Icon : *Icons)
        {
            if (Icon)
            {
                UnbindIcon(*Icon);
            }
        }
        Icons->Reset();
    }
    if (SkillDescriptionUI)
    {
        SkillDescriptionUI->OnPressLearn.RemoveDynamic(this, &UPassiveSkillWidget::LearnSkill);
    }
    Super::NativeDestruct();
}

void UPassiveSkillWidget::OnBack()
{
    // The widget's own script event runs before outside listeners are told.
    OnBackEvent();
    OnPassiveSkillMenuBack.Broadcast();
}

void UPassiveSkillWidget::OnFocus()
{
    OnFocusEvent();
}

void UPassiveSkillWidget::OnShowSkillDescription()
{
    OnShowSkillDescriptionEvent();
}

void UPassiveSkillWidget::OnHideSkillDescription()
{
    OnHideSkillDescriptionEvent();
}

// This event and the next three go to script only; if script does not handle them, nothing else
// happens in C++.
void UPassiveSkillWidget::OnBackEvent()
{
    DispatchScriptEvent(this, TEXT("OnBackEvent"));
}

void UPassiveSkillWidget::OnFocusEvent()
{
    DispatchScriptEvent(this, TEXT("OnFocusEvent"));
}

void UPassiveSkillWidget::OnShowSkillDescriptionEvent()
{
    DispatchScriptEvent(this, TEXT("OnShowSkillDescriptionEvent"));
}

void UPassiveSkillWidget::OnHideSkillDescriptionEvent()
{
    DispatchScriptEvent(this, TEXT("OnHideSkillDescriptionEvent"));
}

// Unlike the plain events above, the three unlocking events have a C++ implementation, run when
// DispatchScriptEvent returns false. A script version therefore replaces the C++ one and does not
// add to it.
void UPassiveSkillWidget::OnUnlockingEvent(UBaseSkillIconWidget* UnlockingSkillIcon)
{
    if (!DispatchScriptEvent(this, TEXT("OnUnlockingEvent"), UnlockingSkillIcon))
    {
        OnUnlockingEvent_Implementation(UnlockingSkillIcon);
    }
}

void UPassiveSkillWidget::OnStopUnlockingEvent(UBaseSkillIconWidget* UnlockingSkillIcon)
{
    if (!DispatchScriptEvent(this, TEXT("OnStopUnlockingEvent"), UnlockingSkillIcon))
    {
        OnStopUnlockingEvent_Implementation(UnlockingSkillIcon);
    }
}

void UPassiveSkillWidget::OnUnlockingSuccess(UBaseSkillIconWidget* UnlockingSkillIcon)
{
    if (!DispatchScriptEvent(this, TEXT("OnUnlockingSuccess"), UnlockingSkillIcon))
    {
        OnUnlockingSuccess_Implementation(UnlockingSkillIcon);
    }
}
