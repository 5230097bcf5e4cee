/*
 * Runs the player's HUD: it shows and hides the whole, and relays player, combo, run and
 * slow-motion events to the child widgets. NativeOnInitialized waits for a player announcement,
 * and OnPlayerInitialized then moves the bindings to that player and loads the current values. The
 * PlayerCharacter field is what the unbinding code reads, so old bindings must be removed before
 * it changes. ForceShowCount is shared by overheat and status effects, which must report each
 * start and end in pairs. Child widgets may be absent from a layout, so they are checked before
 * use.
 */
#include "Feature/Player/Controller/Widget/WidgetPlayerHUD.h"

#include "Blueprint/WidgetTree.h"
#include "Components/ProgressBar.h"
#include "Components/VerticalBox.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Player/Controller/Widget/EndlessMultiplierWidget.h"
#include "Feature/Player/Controller/Widget/InstantSkillUI.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerCrosshair.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerHealthBar.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerIgniteSkill.h"
#include "Feature/Player/Controller/Widget/WidgetReviveCounter.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

// All must keep a value above the real components, because EnableHUDComponent and DescribeForDump
// walk the values from 0 up to it.
IMPLEMENT_ENUM(EPlayerHUDComponentType, "/Script/Production")
{
    Enum.Value(EPlayerHUDComponentType::HitPointBar, "HitPointBar");
    Enum.Value(EPlayerHUDComponentType::Qi, "Qi");
    Enum.Value(EPlayerHUDComponentType::Ignite, "Ignite");
    Enum.Value(EPlayerHUDComponentType::Instant, "Instant");
    Enum.Value(EPlayerHUDComponentType::QuickshotStance, "QuickshotStance");
    Enum.Value(EPlayerHUDComponentType::ReviveCounter, "ReviveCounter");
    Enum.Value(EPlayerHUDComponentType::CharmBar, "CharmBar");
    Enum.Value(EPlayerHUDComponentType::All, "All");
}

IMPLEMENT_CLASS(UWidgetPlayerHUD, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, HealthBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Crosshair, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ReviveCounter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ComboCounter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PB_SlowEffectDuration, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IgniteSkillPanel, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InstantSkillPanel, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StatusEffectHideDelay, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PlayerCharacter, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bIsShowing, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bIsInitialized, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, ForceShowCount, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, RemainingHideDelay, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, Show, {"bInstant", "bIncludeOverlay"}, Callable);
    REFLECT_FUNCTION(Class, Hide, {"bInstant", "bIncludeOverlay"}, Callable);
    REFLECT_FUNCTION(Class, IsShowing, {}, Pure);
    REFLECT_FUNCTION(Class, IsInitialized, {}, Pure);
    REFLECT_FUNCTION(Class, SetShowCrosshair, {"bShow"}, Callable);
    REFLECT_FUNCTION(Class, UpdateAimTargetState, {"State"}, Callable);
    REFLECT_FUNCTION(Class, PlayCrosshairShootAnimation, {}, Callable);
    REFLECT_FUNCTION(Class, SetShowLowHealth, {"bShow"}, Callable);
    REFLECT_FUNCTION(Class, SetForceShowForStatusEffect, {"bActive"}, Callable);
    REFLECT_FUNCTION(Class, ResetPlayerHUDState, {}, Callable);
    REFLECT_FUNCTION(Class, OnPlayerInitialized, {"InPlayerCharacter"});
    // The handlers registered without flags aren't offered to Blueprint. Dynamic delegates call
    // their targets by reflected name, so the ones bound with AddUniqueDynamic need these entries.
    REFLECT_FUNCTION(Class, OnOverheatStateChanged, {"bIsOverheat"});
    REFLECT_FUNCTION(Class, OnQuickShotProjectileTypeChanged, {"NewType", "Direction", "bInstant"});
    REFLECT_FUNCTION(Class, OnComboCounterChanged, {"Bonus"});
    REFLECT_FUNCTION(Class, OnComboCounterTimerChanged, {"Progress"});
    REFLECT_FUNCTION(Class, OnStageRunStateChanged, {});
    REFLECT_FUNCTION(Class, OnShowEvent, {"bIncludeOverlay"}, Event);
    REFLECT_FUNCTION(Class, OnHideEvent, {"bIncludeOverlay"}, Event);
    REFLECT_FUNCTION(Class, OnShowCrosshair, {"bShow"}, Event);
    REFLECT_FUNCTION(Class, SetShowInGameSetting, {"bShow"}, Callable | Event);
    REFLECT_FUNCTION(Class, UpdateHealth, {"Current", "Max", "bInstant"}, Callable | Event);
    REFLECT_FUNCTION(Class, EnableHUDComponent, {"Component", "bEnable"}, Callable | Event);
}

namespace
{
// A game without gameplay events never announces a player: nothing listens for announcements.
bool HasGameplayEvents()
{
    // NativeOnInitialized uses this to choose between waiting for a player and counting as
    // initialized at once.
    return FControllableCharacterServices::OnPlayerCharacterAnnounced().IsBound();
}
} // namespace

void UWidgetPlayerHUD::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // A tree that already has a root, such as one from a designed layout, is left alone. The tree
    // below is only a default.
    if (Tree.RootWidget)
    {
        return;
    }
    UVerticalBox* Root =
        Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("HUDRoot")));
    Tree.RootWidget = Root;
    // The names given to these widgets match the reflected widget properties of this class, so
    // renaming one means renaming the other.
    Root->AddChild(
        Tree.ConstructWidget<UWidgetPlayerHealthBar>(GetHealthBarLayoutClass(), FName(TEXT("HealthBar"))));
    Root->AddChild(Tree.ConstructWidget<UWidgetPlayerCrosshair>(UWidgetPlayerCrosshair::StaticClass(),
                                                                FName(TEXT("Crosshair"))));
    Root->AddChild(Tree.ConstructWidget<UWidgetReviveCounter>(UWidgetReviveCounter::StaticClass(),
                                                              FName(TEXT("ReviveCounter"))));
    Root->AddChild(Tree.ConstructWidget<UEndlessMultiplierWidget>(UEndlessMultiplierWidget::StaticClass(),
                                                                  FName(TEXT("ComboCounter"))));
    Root->AddChild(Tree.ConstructWidget<UProgressBar>(UProgressBar::StaticClass(),
                                                      FName(TEXT("PB_SlowEffectDuration"))));
    Root->AddChild(Tree.ConstructWidget<UWidgetPlayerIgniteSkill>(UWidgetPlayerIgniteSkill::StaticClass(),
                                                                  FName(TEXT("IgniteSkillPanel"))));
    Root->AddChild(Tree.ConstructWidget<UInstantSkillUI>(UInstantSkillUI::StaticClass(),
                                                         FName(TEXT("InstantSkillPanel"))));
}

UClass* UWidgetPlayerHUD::GetHealthBarLayoutClass() const
{
    // The class returned here must be UWidgetPlayerHealthBar or derive from it, since the tree
    // constructs the widget as that type.
    return UWidgetPlayerHealthBar::StaticClass();
}

void UWidgetPlayerHUD::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (HasGameplayEvents())
    {
        // Stays false until OnPlayerInitialized runs; until then the dump says waiting-for-player.
        bIsInitialized = false;
        PlayerInitializedHandle = FControllableCharacterServices::OnPlayerCharacterInitialized().AddUObject(
            this, &UWidgetPlayerHUD::OnPlayerInitialized);
    }
    else
    {
        bIsInitialized = true;
    }
    // Gives the combo counter its starting visibility, as the run's event reports later changes
    // only.
    OnStageRunStateChanged();
    // Zero remaining and zero duration collapse the bar, so it isn't seen before the first
    // slow-motion update.
    UpdateSlowEffectBar(0.0f, 0.0f);
}

void UWidgetPlayerHUD::NativeDestruct()
{
    // The announcement is removed first, so that no new player can be bound while the old one is
    // being released.
    FControllableCharacterServices::OnPlayerCharacterInitialized().Remove(PlayerInitializedHandle);
    PlayerInitializedHandle.Reset();
    if (ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        Player->OnQuickShotProjectileSelectionChanged.RemoveDynamic(
            this, &UWidgetPlayerHUD::OnQuickShotProjectileTypeChanged);
        UnbindOverheatAndSlowMotion(*Player);
    }
    // Finds the combo component through PlayerCharacter, which is therefore still set at this
    // point.
    UnbindRunAndComboEvents();
    Super::NativeDestruct();
}

// ---- Showing --------------------------------------------------------------------------------------

void UWidgetPlayerHUD::ShowNow(bool bIncludeOverlay)
{
    bIsShowing = true;
    if (ComboCounter)
    {
        // Ends a combo fade-out that was still in progress, so that it doesn't carry on when the
        // HUD reappears.
        ComboCounter->HideIfFadingOut();
    }
    OnShowEvent(bIncludeOverlay);
}

void UWidgetPlayerHUD::Show(bool bInstant, bool bIncludeOverlay)
{
    (void)bInstant;
    // Does nothing when the HUD is already showing, and bIncludeOverlay is then ignored.
    // OnPlayerInitialized makes the same check before it calls ShowNow.
    if (!bIsShowing)
    {
        ShowNow(bIncludeOverlay);
    }
}

void UWidgetPlayerHUD::Hide(bool bInstant, bool bIncludeOverlay)
{
    (void)bInstant;
    // Unlike Show, this has no check of the current state, so each call sends the hide event
    // again.
    bIsShowing = false;
    OnHideEvent(bIncludeOverlay);
}

// Counts the causes that want the HUD kept up. If poison and then freeze begin, the count goes to
// 1 and 2; when poison ends it is 1 and nothing else changes; when freeze ends it is 0 and the
// hide delay starts.
void UWidgetPlayerHUD::SetForceShowForStatusEffect(bool bActive)
{
    if (bActive)
    {
        // Only the first cause cancels a hide delay left running by the previous ones.
        if (ForceShowCount == 0)
        {
            RemainingHideDelay = 0.0f;
        }
        ++ForceShowCount;
        return;
    }
    // The count can be reset while an effect is still active, so an end may arrive at zero. The
    // guard keeps it from going negative, which would cancel out the next begin.
    if (ForceShowCount > 0)
    {
        --ForceShowCount;
    }
    if (ForceShowCount == 0)
    {
        // Reached whenever the count is zero after an end, so an unmatched end also restarts the
        // delay.
        RemainingHideDelay = StatusEffectHideDelay;
    }
}

void UWidgetPlayerHUD::OnOverheatStateChanged(bool bIsOverheat)
{
    // Overheat adds to the same count as the status effects, so either can hold the HUD up after
    // the other ends.
    SetForceShowForStatusEffect(bIsOverheat);
}

// ---- Player ---------------------------------------------------------------------------------------

void UWidgetPlayerHUD::UnbindOverheatAndSlowMotion(ACharacterPlayerBase& Player)
{
    Player.OnPlayerOverheatChanged.RemoveDynamic(this, &UWidgetPlayerHUD::OnOverheatStateChanged);
    // The bullet time component is optional. RemoveAll drops this widget's native bindings without
    // needing a stored handle.
    if (Player.AimBulletTimeComponent)
    {
        Player.AimBulletTimeComponent->OnBulletTimeUpdated.RemoveAll(this);
    }
}

void UWidgetPlayerHUD::UnbindRunAndComboEvents()
{
    // The run subsystem is looked up apart from the player, so its binding is removed even when
    // the player no longer exists.
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this))
    {
        StageRun->OnRunStateChanged.RemoveDynamic(this, &UWidgetPlayerHUD::OnStageRunStateChanged);
    }
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (UPlayerComboCounterComponent* Combo = Player ? Player->ComboCounterComponent : nullptr)
    {
        Combo->OnComboCounterChanged.RemoveDynamic(this, &UWidgetPlayerHUD::OnComboCounterChanged);
        Combo->OnComboCounterTimerChanged.RemoveDynamic(this, &UWidgetPlayerHUD::OnComboCounterTimerChanged);
    }
}

// Moves the HUD to a new player, or to none. It releases the old bindings, resets the counters,
// shows the HUD, then binds each present widget and loads its current value. A second announcement
// of the same player doesn't double the bindings.
void UWidgetPlayerHUD::OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter)
{
    if (ACharacterPlayerBase* Previous = PlayerCharacter.Get())
    {
        UnbindOverheatAndSlowMotion(*Previous);
    }
    UpdateSlowEffectBar(0.0f, 0.0f);
    // Must come before PlayerCharacter is replaced below; afterwards the old player's combo
    // component could not be found.
    UnbindRunAndComboEvents();
    bIsInitialized = true;
    // The causes counted so far belonged to the previous player, whose end events will no longer
    // all arrive here.
    ForceShowCount = 0;
    RemainingHideDelay = 0.0f;
    // Show would do the same; the overlay is left out.
    if (!bIsShowing)
    {
        ShowNow(false);
    }
    PlayerCharacter = InPlayerCharacter;
    // With no player the HUD still counts as initialized and is shown, but nothing is bound.
    if (!InPlayerCharacter)
    {
        return;
    }
    InPlayerCharacter->OnPlayerOverheatChanged.AddUniqueDynamic(this,
                                                                &UWidgetPlayerHUD::OnOverheatStateChanged);
    // AddUObject doesn't look for duplicates as AddUniqueDynamic does. Announcing the same player
    // twice is fine only because UnbindOverheatAndSlowMotion ran above. Without a bar to draw on,
    // the binding is skipped.
    if (PB_SlowEffectDuration && InPlayerCharacter->AimBulletTimeComponent)
    {
        InPlayerCharacter->AimBulletTimeComponent->OnBulletTimeUpdated.AddUObject(
            this, &UWidgetPlayerHUD::UpdateSlowEffectBar);
    }
    if (Crosshair)
    {
        InPlayerCharacter->OnQuickShotProjectileSelectionChanged.AddUniqueDynamic(
            this, &UWidgetPlayerHUD::OnQuickShotProjectileTypeChanged);
        // The event reports changes only, so the crosshair is given the player's present type
        // here.
        Crosshair->SetQuickShotType(InPlayerCharacter->GetQuickShotProjectileType());
    }
    if (ReviveCounter)
    {
        ReviveCounter->BindPlayer(InPlayerCharacter);
    }
    // The combo and run bindings below serve the combo counter, so they are skipped when the
    // layout has none.
    if (!ComboCounter)
    {
        return;
    }
    // Clears a multiplier left from the previous player; the next combo event sets a new one.
    ComboCounter->HideMultiplier();
    if (UPlayerComboCounterComponent* Combo = InPlayerCharacter->ComboCounterComponent)
    {
        Combo->OnComboCounterChanged.AddUniqueDynamic(this, &UWidgetPlayerHUD::OnComboCounterChanged);
        Combo->OnComboCounterTimerChanged.AddUniqueDynamic(this,
                                                           &UWidgetPlayerHUD::OnComboCounterTimerChanged);
    }
    if (UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this))
    {
        StageRun->OnRunStateChanged.AddUniqueDynamic(this, &UWidgetPlayerHUD::OnStageRunStateChanged);
    }
    // Applies the run's present state, because a run may have started before this player was
    // bound.
    OnStageRunStateChanged();
}

// Drops the gauge, run, combo and overheat bindings and their counters, but keeps PlayerCharacter
// and the showing state. The bindings come back with the next OnPlayerInitialized.
void UWidgetPlayerHUD::ResetPlayerHUDState()
{
    if (ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        UnbindOverheatAndSlowMotion(*Player);
    }
    UpdateSlowEffectBar(0.0f, 0.0f);
    UnbindRunAndComboEvents();
    ForceShowCount = 0;
    RemainingHideDelay = 0.0f;
}

void UWidgetPlayerHUD::OnStageRunStateChanged()
{
    const UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    // Both are needed, so without a combo counter the run currency below isn't updated from here
    // either.
    if (!ComboCounter || !StageRun)
    {
        return;
    }
    const bool bRunActive = StageRun->IsRunActive();
    // The counter belongs to a run: outside one it is collapsed and takes no room in the layout.
    ComboCounter->SetVisibility(bRunActive ? ESlateVisibility::HitTestInvisible
                                           : ESlateVisibility::Collapsed);
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (UPlayerCurrencyComponent* Currency = Player ? Player->GetPlayerCurrencyComponent() : nullptr)
    {
        // The player's RunExp mirrors the run's wallet. A wallet of 250 sets 250 during a run, and
        // the end of the run sets 0, so the amount doesn't carry over.
        Currency->SetCurrency(EPlayerCurrencyType::RunExp,
                              bRunActive ? StageRun->GetRunState().RunXPWallet : 0);
    }
    if (!bRunActive)
    {
        ComboCounter->HideMultiplier();
    }
}

void UWidgetPlayerHUD::OnComboCounterChanged(float Bonus)
{
    if (!ComboCounter)
    {
        return;
    }
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    const UPlayerComboCounterComponent* Combo = Player ? Player->ComboCounterComponent : nullptr;
    // The event carries only the bonus; the count and the last value are read from the player's
    // combo component. Both are 0 if the player or the component is gone.
    ComboCounter->SetMultiplier(Bonus, Combo ? Combo->GetState().Count : 0,
                                Combo ? Combo->GetLastComboValue() : 0);
}

void UWidgetPlayerHUD::OnComboCounterTimerChanged(float Progress)
{
    if (ComboCounter)
    {
        ComboCounter->SetChainProgress(Progress);
    }
}

void UWidgetPlayerHUD::OnQuickShotProjectileTypeChanged(EQuickShotProjectileType NewType, int32 Direction,
                                                        bool bInstant)
{
    (void)Direction;
    (void)bInstant;
    // Only the type matters to the crosshair; the direction and the instant flag aren't used.
    if (Crosshair)
    {
        Crosshair->SetQuickShotType(NewType);
    }
}

void UWidgetPlayerHUD::UpdateSlowEffectBar(float Remaining, float Duration)
{
    if (!PB_SlowEffectDuration)
    {
        return;
    }
    // With 1.5 seconds left of 2 the bar stands at 0.75. The check on Duration also prevents a
    // division by zero, and the clamp keeps the bar full if Remaining exceeds Duration.
    if (Remaining > 0.0f && Duration > 0.0f)
    {
        PB_SlowEffectDuration->SetVisibility(ESlateVisibility::HitTestInvisible);
        PB_SlowEffectDuration->SetPercent(FMath::Clamp(Remaining / Duration, 0.0f, 1.0f));
        return;
    }
    // Reached when the effect has run out, and also through the 0, 0 calls that reset the bar.
    PB_SlowEffectDuration->SetVisibility(ESlateVisibility::Collapsed);
}

// ---- Crosshair and health bar ---------------------------------------------------------------------

void UWidgetPlayerHUD::SetShowCrosshair(bool bShow)
{
    if (!Crosshair)
    {
        return;
    }
    Crosshair->SetShowCrosshair(bShow);
    // Sent after the crosshair has changed, and only when there is one. It goes out even if the
    // crosshair was already in that state.
    OnShowCrosshair(bShow);
}

void UWidgetPlayerHUD::UpdateAimTargetState(EAimTargetType State)
{
    if (Crosshair)
    {
        Crosshair->UpdateAimTargetState(State);
    }
}

void UWidgetPlayerHUD::PlayCrosshairShootAnimation()
{
    if (Crosshair)
    {
        Crosshair->PlayShootAnimation();
    }
}

void UWidgetPlayerHUD::SetShowLowHealth(bool bShow)
{
    if (HealthBar)
    {
        HealthBar->SetShowLowHealthInGameSetting(bShow);
    }
}

// ---- Content's events -----------------------------------------------------------------------------

void UWidgetPlayerHUD::OnShowEvent(bool bIncludeOverlay)
{
    // Script comes first, and the native implementation runs only when script doesn't handle the
    // event. The hide event and UpdateHealth follow the same pattern.
    if (!DispatchScriptEvent(this, TEXT("OnShowEvent"), bIncludeOverlay))
    {
        OnShowEvent_Implementation(bIncludeOverlay);
    }
}

void UWidgetPlayerHUD::OnHideEvent(bool bIncludeOverlay)
{
    if (!DispatchScriptEvent(this, TEXT("OnHideEvent"), bIncludeOverlay))
    {
        OnHideEvent_Implementation(bIncludeOverlay);
    }
}

void UWidgetPlayerHUD::OnShowCrosshair(bool bShow)
{
    DispatchScriptEvent(this, TEXT("OnShowCrosshair"), bShow);
}

void UWidgetPlayerHUD::SetShowInGameSetting(bool bShow)
{
    // The setting is stored whether or not script handles the event.
    bShowInGameSetting = bShow;
    DispatchScriptEvent(this, TEXT("SetShowInGameSetting"), bShow);
}

void UWidgetPlayerHUD::UpdateHealth(float Current, float Max, bool bInstant)
{
    if (!DispatchScriptEvent(this, TEXT("UpdateHealth"), Current, Max, bInstant))
    {
        UpdateHealth_Implementation(Current, Max, bInstant);
    }
}

void UWidgetPlayerHUD::UpdateHealth_Implementation(float Current, float Max, bool bInstant)
{
    // The native default passes the values on to the health bar. A script override of UpdateHealth
    // replaces this step.
    if (HealthBar)
    {
        HealthBar->UpdateHealth(Current, Max, bInstant);
    }
}

// Keeps the set of components that are off, so an empty set means everything is enabled. All is
// expanded into the single components and isn't stored itself, which lets one be enabled again
// after all were disabled.
void UWidgetPlayerHUD::EnableHUDComponent(EPlayerHUDComponentType Component, bool bEnable)
{
    if (Component == EPlayerHUDComponentType::All)
    {
        DisabledComponents.Reset();
        // The test of bEnable sits in the loop condition: enabling All leaves the set just
        // emptied, while disabling All adds every value below it.
        for (uint8 Value = 0; !bEnable && Value < static_cast<uint8>(EPlayerHUDComponentType::All); ++Value)
        {
            DisabledComponents.Add(static_cast<EPlayerHUDComponentType>(Value));
        }
    }
    else if (bEnable)
    {
        DisabledComponents.Remove(Component);
    }
    else
    {
        DisabledComponents.Add(Component);
    }
    // Sent after the set is updated, so a script handler that asks IsHUDComponentEnabled gets the
    // new answer. Script receives All as it was passed, not one call per component.
    DispatchScriptEvent(this, TEXT("EnableHUDComponent"), Component, bEnable);
}

bool UWidgetPlayerHUD::IsHUDComponentEnabled(EPlayerHUDComponentType Component) const
{
    if (Component == EPlayerHUDComponentType::All)
    {
        // One disabled component is enough to make All count as not enabled.
        return DisabledComponents.IsEmpty();
    }
    return !DisabledComponents.Contains(Component);
}

FString UWidgetPlayerHUD::DescribeForDump() const
{
    FString Off;
    const UEnum* Components = StaticEnum<EPlayerHUDComponentType>();
    for (uint8 Value = 0; Value < static_cast<uint8>(EPlayerHUDComponentType::All); ++Value)
    {
        if (DisabledComponents.Contains(static_cast<EPlayerHUDComponentType>(Value)))
        {
            // The first name brings the prefix and later ones a comma: with Qi and Ignite
            // disabled, this gives " off=" and then the two names in value order. With nothing
            // disabled, Off stays empty.
            Off += (Off.IsEmpty() ? TEXT(" off=") : TEXT(",")) + Components->GetNameStringByValue(Value);
        }
    }
    // A hidden HUD without a player, for example, adds " hidden waiting-for-player force-show=0".
    return Super::DescribeForDump() +
           FString::Printf(TEXT(" %s%s force-show=%d%s"), bIsShowing ? TEXT("showing") : TEXT("hidden"),
                           bIsInitialized ? TEXT("") : TEXT(" waiting-for-player"), ForceShowCount, *Off);
}
