/*
 * Shows a player character's ignite skill on the HUD: a stack row, a skill level row, an icon and
 * a gauge whose rises are animated. OnPlayerInitialized binds the widget to the character, its
 * ignite component and the skill manager, then seeds the cached stack counts that later events
 * compare against. Stack and gauge events both end in SetGaugeTarget, which either snaps the gauge
 * or starts a looping timer that runs StepGaugeFill until the target is reached. Switch, equip and
 * added-skill events redraw the icon and level row from the character's current skill.
 * NativeDestruct stops the timer and removes the subscriptions.
 */
#include "Feature/Player/Controller/Widget/WidgetPlayerIgniteSkill.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/HorizontalBox.h"
#include "Components/Overlay.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogMacros.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogIgniteHUD, Log, All);

IMPLEMENT_CLASS(UWidgetPlayerIgniteSkill, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StackFullMaterial, CPF_Edit);
    REFLECT_PROPERTY(Class, StackEmptyMaterial, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillLevelFullMaterial, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillLevelEmptyMaterial, CPF_Edit);
    REFLECT_PROPERTY(Class, StacksContainer);
    REFLECT_PROPERTY(Class, SkillLevelContainer);
    REFLECT_PROPERTY(Class, CurrentIgniteSkillIcon);
    REFLECT_PROPERTY(Class, IgniteMax_End);
    REFLECT_PROPERTY(Class, GaugeFillSpeed, CPF_Edit);
    // Runtime state is marked transient, so it is not saved with the widget, unlike the editable
    // materials and fill speed above.
    REFLECT_PROPERTY(Class, DisplayedGauge, CPF_Transient);
    REFLECT_PROPERTY(Class, TargetGauge, CPF_Transient);
    REFLECT_PROPERTY(Class, bTargetGaugeFull, CPF_Transient);
    REFLECT_PROPERTY(Class, CachedStacks, CPF_Transient);
    REFLECT_PROPERTY(Class, CachedMaxStacks, CPF_Transient);
    REFLECT_FUNCTION(Class, OnPlayerInitialized, {"InPlayerCharacter"});
    REFLECT_FUNCTION(Class, OnIgniteSkillGaugeUpdate, {"NewValue", "NewMinValue", "NewMaxValue"});
    REFLECT_FUNCTION(Class, OnIgniteSkillStacksUpdate, {"NewValue", "NewMinValue", "NewMaxValue"});
    REFLECT_FUNCTION(Class, OnIgniteSkillStacksConsumed, {"ConsumedAmount"});
    REFLECT_FUNCTION(Class, OnIgniteSkillSwitched, {"bForward"});
    REFLECT_FUNCTION(Class, OnIgniteSkillEquipChanged, {"EquippedSkillTag", "SlotIndex"});
    REFLECT_FUNCTION(Class, OnAddedSkill, {});
    REFLECT_FUNCTION(Class, GetStackCount, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    // The names of these three events are also passed as text to DispatchScriptEvent further down,
    // so a rename has to be made in both places.
    REFLECT_FUNCTION(Class, UpdateIgniteGaugeUI, {"ProgressValue", "bIsMax"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnGainIgnitePointEvent, {"NewPoint"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnChangeIgniteSkillEvent, {"bForward", "PrevTexture"}, FUNC_BlueprintEvent);
}

void UWidgetPlayerIgniteSkill::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // A tree that already has a root, such as one laid out in the editor, is left alone; the
    // default layout is built only for an empty tree.
    if (Tree.RootWidget)
    {
        return;
    }
    UOverlay* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), FName(TEXT("IgnitePanel")));
    Tree.RootWidget = Root;
    for (const TCHAR* Name : {TEXT("StacksContainer"), TEXT("SkillLevelContainer")})
    {
        UHorizontalBox* Box = Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), FName(Name));
        Root->AddChild(Box);
        // The refresh methods work on whatever children a row has and do not create more, so this
        // number caps how many stacks or levels the default layout can show.
        for (int32 Pip = 0; Pip < 5; ++Pip)
        {
            Box->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass()));
        }
    }
    Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("CurrentIgniteSkillIcon"))));
}

FString UWidgetPlayerIgniteSkill::DescribeForDump() const
{
    return Super::DescribeForDump() + FString::Printf(TEXT(" stacks=%d/%d gauge=%.2f target=%.2f%s"), CachedStacks,
                                                      CachedMaxStacks, DisplayedGauge, TargetGauge,
                                                      IsGaugeFilling() ? TEXT(" filling") : TEXT(""));
}

void UWidgetPlayerIgniteSkill::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    // The handle is kept because NativeDestruct needs it to unsubscribe, and NativeConstruct tests
    // it to avoid subscribing twice.
    PlayerInitializedHandle = FControllableCharacterServices::OnPlayerCharacterInitialized().AddUObject(
        this, &UWidgetPlayerIgniteSkill::OnPlayerInitialized);
}

// Converts the gauge to its position within its own range: with a minimum of 0, a maximum of 50
// and a value of 20 the result is 0.4. The result is not clamped, so a value outside the range
// gives a fraction outside 0 to 1.
float UWidgetPlayerIgniteSkill::GetGaugeFraction(const ACharacterPlayerBase& Player)
{
    const UPlayerIgniteSkillComponent* Ignite = Player.IgniteSkillComponent;
    if (!Ignite)
    {
        return 0.0f;
    }
    const FloatVariable& Gauge = Ignite->IgniteSkillGauge;
    const float Range = Gauge.MaxValue - Gauge.MinValue;
    // A gauge whose minimum equals its maximum has no range, and dividing by it would give an
    // infinite or undefined fraction, so it reads as empty.
    return Range == 0.0f ? 0.0f : (Gauge.Value - Gauge.MinValue) / Range;
}

void UWidgetPlayerIgniteSkill::NativeConstruct()
{
    Super::NativeConstruct();
    // On first construction the handle from NativeOnInitialized is still valid and this is
    // skipped. NativeDestruct resets it, so a widget that is constructed again subscribes here.
    if (!PlayerInitializedHandle.IsValid())
    {
        PlayerInitializedHandle = FControllableCharacterServices::OnPlayerCharacterInitialized().AddUObject(
            this, &UWidgetPlayerIgniteSkill::OnPlayerInitialized);
    }
    const APlayerController* Controller = GetOwningPlayerController();
    // The pawn may have been initialized before this widget began listening, in which case the
    // broadcast has already passed, so the current pawn is looked up directly.
    ACharacterPlayerBase* Pawn = Controller ? Cast<ACharacterPlayerBase>(Controller->GetPawn()) : nullptr;
    if (Pawn && !PlayerCharacter.IsValid())
    {
        OnPlayerInitialized(Pawn);
    }
}

void UWidgetPlayerIgniteSkill::OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter)
{
    // UnbindPlayer works on the character stored in PlayerCharacter, so it has to run before the
    // new one is assigned. When the same character is announced again the bindings stay, and the
    // AddUniqueDynamic calls below do not duplicate them.
    if (PlayerCharacter.Get() != InPlayerCharacter)
    {
        UnbindPlayer();
    }
    PlayerCharacter = InPlayerCharacter;
    if (!IsValid(InPlayerCharacter))
    {
        return;
    }
    if (UPlayerIgniteSkillComponent* Ignite = InPlayerCharacter->IgniteSkillComponent)
    {
        Ignite->IgniteSkillGauge.OnEventVariableUpdate.AddUniqueDynamic(this, &UWidgetPlayerIgniteSkill::OnIgniteSkillGaugeUpdate);
        Ignite->StacksCount.OnEventVariableUpdate.AddUniqueDynamic(this, &UWidgetPlayerIgniteSkill::OnIgniteSkillStacksUpdate);
    }
    InPlayerCharacter->OnIgniteSkillSwitched.AddUniqueDynamic(this, &UWidgetPlayerIgniteSkill::OnIgniteSkillSwitched);
    InPlayerCharacter->OnIgniteSkillStacksConsumed.AddUniqueDynamic(this, &UWidgetPlayerIgniteSkill::OnIgniteSkillStacksConsumed);
    // The counts are written straight to the cache rather than through OnIgniteSkillStacksUpdate,
    // so stacks the character already holds do not raise the gain event. RefreshStackPips below
    // draws from these two values.
    CachedStacks = InPlayerCharacter->GetIgniteStacksCount();
    CachedMaxStacks = InPlayerCharacter->GetIgniteMaxStacksCount();
    IgniteSkillLevelInfo LevelInfo;
    if (const UIgniteSkillInfo* Current = InPlayerCharacter->GetCurrentIgniteSkill(LevelInfo); Current && CurrentIgniteSkillIcon)
    {
        CurrentIgniteSkillIcon->SetBrushFromTexture(Current->SkillIcon);
    }
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(InPlayerCharacter))
    {
        Skills->OnIgniteSkillEquipChanged.AddUniqueDynamic(this, &UWidgetPlayerIgniteSkill::OnIgniteSkillEquipChanged);
        Skills->OnAddedOwnedSkill.AddUniqueDynamic(this, &UWidgetPlayerIgniteSkill::OnAddedSkill);
    }
    RefreshStackPips();
    RefreshSkillLevelPips();
}

void UWidgetPlayerIgniteSkill::RefreshIgniteSkillIcon()
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (!IsValid(Player) || !CurrentIgniteSkillIcon)
    {
        return;
    }
    IgniteSkillLevelInfo LevelInfo;
    const UIgniteSkillInfo* Current = Player->GetCurrentIgniteSkill(LevelInfo);
    if (Current)
    {
        CurrentIgniteSkillIcon->SetBrushFromTexture(Current->SkillIcon);
    }
    else
    {
        // With no current skill the brush is emptied, so the icon of the previous skill does not
        // stay on screen.
        CurrentIgniteSkillIcon->SetBrushResourceObject(nullptr);
    }
}

// Draws one pip per level the current skill can reach and fills those the player owns. With a
// maximum of 3, an owned level of 2 and five children, pips 0 and 1 are full, pip 2 is empty, and
// pips 3 and 4 are collapsed.
void UWidgetPlayerIgniteSkill::RefreshSkillLevelPips()
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    const USkillManagerSubsystem* Skills = IsValid(Player) ? USkillManagerSubsystem::Get(Player) : nullptr;
    if (!Skills || !SkillLevelContainer)
    {
        return;
    }
    IgniteSkillLevelInfo LevelInfo;
    const UIgniteSkillInfo* Current = Player->GetCurrentIgniteSkill(LevelInfo);
    if (!Current)
    {
        return;
    }
    const int32 Levels = Current->GetMaxSkillLevel();
    FGameplayTag Tag;
    Player->GetCurrentIgniteSkillTag(Tag);
    OwnedSkillData Owned;
    const bool bOwned = Skills->GetOwnedSkill(Tag, Owned);
    for (int32 Index = 0; Index < SkillLevelContainer->GetChildrenCount(); ++Index)
    {
        UImage* Pip = Cast<UImage>(SkillLevelContainer->GetChildAt(Index));
        if (!Pip)
        {
            continue;
        }
        if (Index < Levels)
        {
            // The owned level counts only when the lookup succeeded; a skill that is not owned
            // shows its levels as empty pips.
            Pip->SetBrushFromMaterial(bOwned && Index < Owned.SkillLevel ? SkillLevelFullMaterial : SkillLevelEmptyMaterial);
            Pip->SetVisibility(ESlateVisibility::HitTestInvisible);
        }
        else
        {
            // Collapsed removes the pip from layout as well as from view, so the row takes no more
            // width than the skill's levels need.
            Pip->SetVisibility(ESlateVisibility::Collapsed);
        }
    }
}

// Draws the stack row from the cached counts, not from the component, so callers must update
// CachedStacks and CachedMaxStacks first. With 2 of 3 stacks, pips 0 and 1 are full, pip 2 is
// empty and the rest are collapsed.
void UWidgetPlayerIgniteSkill::RefreshStackPips()
{
    if (StacksContainer)
    {
        for (int32 Index = 0; Index < StacksContainer->GetChildrenCount(); ++Index)
        {
            UImage* Pip = Cast<UImage>(StacksContainer->GetChildAt(Index));
            if (!Pip)
            {
                continue;
            }
            if (Index < CachedMaxStacks)
            {
                Pip->SetBrushFromMaterial(Index < CachedStacks ? StackFullMaterial : StackEmptyMaterial);
                Pip->SetVisibility(ESlateVisibility::HitTestInvisible);
            }
            else
            {
                Pip->SetVisibility(ESlateVisibility::Collapsed);
            }
        }
    }
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    // The gauge is refreshed here too because its full flag depends on the stack counts. This sits
    // outside the container check, so the gauge still updates in a layout without a stack row.
    SetGaugeTarget(IsValid(Player) ? GetGaugeFraction(*Player) : 0.0f, CachedMaxStacks == CachedStacks);
}

bool UWidgetPlayerIgniteSkill::IsGaugeFilling() const
{
    const UWorld* World = GetWorld();
    // The timer itself is the record of a running fill; there is no separate flag to keep in step
    // with it.
    return World && World->GetTimerManager().IsTimerActive(GaugeFillTimer);
}

void UWidgetPlayerIgniteSkill::StopFill()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(GaugeFillTimer);
    }
    // Drops the handle even when there is no world whose timer manager could clear it.
    GaugeFillTimer.Invalidate();
}

// Rises are animated and everything else is immediate. Going from 0.3 to 0.7 starts the timer,
// while going from 0.9 to 0.1, as when a gauge starts over, jumps straight to 0.1. The target and
// full flag are stored first because StepGaugeFill reads them on later ticks.
void UWidgetPlayerIgniteSkill::SetGaugeTarget(float Fraction, bool bFull)
{
    bTargetGaugeFull = bFull;
    TargetGauge = Fraction;
    UWorld* World = GetWorld();
    const bool bCanFill = GaugeFillSpeed > 0.0f;
    // A speed of 0 or less could not bring the gauge up to its target, so the rise is shown at
    // once instead. The flag limits the warning to one per widget, since gauge updates can be
    // frequent.
    if (!bCanFill && TargetGauge > DisplayedGauge && !bLoggedFillSpeed)
    {
        bLoggedFillSpeed = true;
        UE_LOG(LogIgniteHUD, Warning, TEXT("%s: GaugeFillSpeed %f is not above 0; the gauge is shown without filling"),
               *GetName(), GaugeFillSpeed);
    }
    if (TargetGauge > DisplayedGauge && World && bCanFill)
    {
        // A running fill is not restarted: it reads TargetGauge on each tick and so picks up the
        // new target, whereas setting the timer again would delay the next step.
        if (!World->GetTimerManager().IsTimerActive(GaugeFillTimer))
        {
            World->GetTimerManager().SetTimer(GaugeFillTimer, this, &UWidgetPlayerIgniteSkill::StepGaugeFill,
                                              GaugeFillStep, true);
        }
        // Nothing is sent to the UI yet; the first visible change comes from the timer.
        return;
    }
    // Reached when the gauge falls or stays level, when there is no world, or when the speed rules
    // out filling. A fill still in progress is cancelled so that it cannot move the gauge
    // afterwards.
    DisplayedGauge = TargetGauge;
    StopFill();
    UpdateIgniteGaugeUI(DisplayedGauge, bFull);
}

void UWidgetPlayerIgniteSkill::StepGaugeFill()
{
    // Speed is in gauge fraction per second, scaled by the timer interval. With a speed of 2 and a
    // step of 0.05, a tick adds 0.1: from 0.25 towards 0.4 the gauge shows 0.35, then is capped at
    // 0.4 rather than overshooting to 0.45.
    DisplayedGauge = FMath::Min(DisplayedGauge + GaugeFillSpeed * GaugeFillStep, TargetGauge);
    if (DisplayedGauge >= TargetGauge)
    {
        DisplayedGauge = TargetGauge;
        // The timer loops, so it has to be cleared here or it would keep firing and resend the
        // final value.
        StopFill();
        UpdateIgniteGaugeUI(DisplayedGauge, bTargetGaugeFull);
        return;
    }
    // The full flag is held back until the target is reached, so the UI does not show a full state
    // while the gauge is still moving.
    UpdateIgniteGaugeUI(DisplayedGauge, false);
}

void UWidgetPlayerIgniteSkill::OnIgniteSkillGaugeUpdate(float NewValue, float NewMinValue, float NewMaxValue)
{
    (void)NewValue;
    (void)NewMinValue;
    (void)NewMaxValue;
    // The event's values are ignored in favour of GetGaugeFraction, so this path and
    // RefreshStackPips compute the gauge in the same way.
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    SetGaugeTarget(IsValid(Player) ? GetGaugeFraction(*Player) : 0.0f, CachedMaxStacks == CachedStacks);
}

void UWidgetPlayerIgniteSkill::OnIgniteSkillStacksUpdate(int32 NewValue, int32 NewMinValue, int32 NewMaxValue)
{
    (void)NewMinValue;
    // The comparison needs the old count, so it comes before the cache is overwritten. A jump from
    // 1 to 3 raises one event carrying the new total 3, not the 2 gained; a drop raises none.
    if (CachedStacks < NewValue)
    {
        OnGainIgnitePointEvent(NewValue);
    }
    CachedStacks = NewValue;
    CachedMaxStacks = NewMaxValue;
    RefreshStackPips();
}

void UWidgetPlayerIgniteSkill::OnIgniteSkillStacksConsumed(int32 ConsumedAmount)
{
    (void)ConsumedAmount;
    // Tests the cached count, not the consumed amount, so the animation plays only if a stacks
    // update has already brought the cache down to 0.
    if (IgniteMax_End && CachedStacks == 0)
    {
        PlayAnimation(IgniteMax_End, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
    }
}

void UWidgetPlayerIgniteSkill::OnIgniteSkillSwitched(bool bForward)
{
    // Taken before the refresh below replaces the brush, because the change event hands the
    // outgoing texture to its handler. It is null when there is no icon or the brush holds
    // something other than a texture.
    UTexture2D* Previous =
        CurrentIgniteSkillIcon ? Cast<UTexture2D>(CurrentIgniteSkillIcon->Brush.GetResourceObject()) : nullptr;
    RefreshIgniteSkillIcon();
    RefreshSkillLevelPips();
    OnChangeIgniteSkillEvent(bForward, Previous);
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (AControllerPlayerBase* Controller = IsValid(Player) ? Player->GetPlayerController() : nullptr)
    {
        Controller->TriggerShowPlayerHUD(0.0f, false);
    }
}

void UWidgetPlayerIgniteSkill::OnIgniteSkillEquipChanged(FGameplayTag EquippedSkillTag, int32 SlotIndex)
{
    (void)EquippedSkillTag;
    (void)SlotIndex;
    // The tag and slot are not needed, since both refreshes ask the character for its current
    // skill; a change in some other slot just redraws the same content.
    RefreshIgniteSkillIcon();
    RefreshSkillLevelPips();
}

void UWidgetPlayerIgniteSkill::OnAddedSkill()
{
    RefreshIgniteSkillIcon();
    RefreshSkillLevelPips();
}

// Mirrors the bindings made in OnPlayerInitialized. A delegate added there needs a matching
// removal here, or the widget goes on reacting to a character it no longer shows.
void UWidgetPlayerIgniteSkill::UnbindPlayer()
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (!IsValid(Player))
    {
        return;
    }
    if (UPlayerIgniteSkillComponent* Ignite = Player->IgniteSkillComponent)
    {
        Ignite->IgniteSkillGauge.OnEventVariableUpdate.RemoveDynamic(this, &UWidgetPlayerIgniteSkill::OnIgniteSkillGaugeUpdate);
        Ignite->StacksCount.OnEventVariableUpdate.RemoveDynamic(this, &UWidgetPlayerIgniteSkill::OnIgniteSkillStacksUpdate);
    }
    Player->OnIgniteSkillSwitched.RemoveDynamic(this, &UWidgetPlayerIgniteSkill::OnIgniteSkillSwitched);
    Player->OnIgniteSkillStacksConsumed.RemoveDynamic(this, &UWidgetPlayerIgniteSkill::OnIgniteSkillStacksConsumed);
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player))
    {
        Skills->OnIgniteSkillEquipChanged.RemoveDynamic(this, &UWidgetPlayerIgniteSkill::OnIgniteSkillEquipChanged);
        Skills->OnAddedOwnedSkill.RemoveDynamic(this, &UWidgetPlayerIgniteSkill::OnAddedSkill);
    }
}

void UWidgetPlayerIgniteSkill::NativeDestruct()
{
    StopFill();
    UnbindPlayer();
    FControllableCharacterServices::OnPlayerCharacterInitialized().Remove(PlayerInitializedHandle);
    // Leaves the handle invalid, which is what tells NativeConstruct to subscribe again.
    PlayerInitializedHandle.Reset();
    Super::NativeDestruct();
}

// Offers the event to script first; the native implementation runs only when the dispatch returns
// false, so a script handler replaces it rather than adding to it. The two events below work the
// same way.
void UWidgetPlayerIgniteSkill::UpdateIgniteGaugeUI(float ProgressValue, bool bIsMax)
{
    if (!DispatchScriptEvent(this, TEXT("UpdateIgniteGaugeUI"), ProgressValue, bIsMax))
    {
        UpdateIgniteGaugeUI_Implementation(ProgressValue, bIsMax);
    }
}

void UWidgetPlayerIgniteSkill::OnGainIgnitePointEvent(int32 NewPoint)
{
    if (!DispatchScriptEvent(this, TEXT("OnGainIgnitePointEvent"), NewPoint))
    {
        OnGainIgnitePointEvent_Implementation(NewPoint);
    }
}

void UWidgetPlayerIgniteSkill::OnChangeIgniteSkillEvent(bool bForward, UTexture2D* PrevTexture)
{
    if (!DispatchScriptEvent(this, TEXT("OnChangeIgniteSkillEvent"), bForward, PrevTexture))
    {
        OnChangeIgniteSkillEvent_Implementation(bForward, PrevTexture);
    }
}
