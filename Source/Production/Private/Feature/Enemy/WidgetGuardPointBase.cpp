/*
 * Follows one enemy's guard and shows how much of it is lost, as a bar fill, as colours and as
 * script events. Initialization drops the old owner, takes the new one, lines up the stored
 * fractions and binds to the enemy's delegates, depending on the display options. Guard changes
 * then set a start and a target fraction, and the tick moves the bar between them over one second.
 * The owner is read through a pointer that may have become invalid, so the methods check it before
 * use.
 */
#include "Feature/Enemy/WidgetGuardPointBase.h"

#include "Components/CanvasPanel.h"
#include "Components/Image.h"
#include "Components/ProgressBar.h"
#include "Data/CurveFloat.h"
#include "Data/CurveLinearColor.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

#include <cmath>

IMPLEMENT_CLASS(UWidgetGuardPointBase, "/Script/Production", CLASS_Abstract)
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, DisplayGuardBreakBarDuration, Edit);
    REFLECT_PROPERTY(Class, DisplayGuardBreakBarSpeed, Edit);
    REFLECT_PROPERTY(Class, DisplayTolerancePercent, Edit);
    REFLECT_PROPERTY(Class, CanvasPanelGuardBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BarCanvasBackground, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, GuardBreakImage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CoinCenterImage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, GuardBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Background, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, GuardPointBarMaterial, Edit);
    REFLECT_PROPERTY(Class, GuardAnimationSpeed, Edit);
    REFLECT_PROPERTY(Class, GuardPointBarColorCurve, Edit);
    REFLECT_PROPERTY(Class, WingGuardPointBarColorCurve, Edit);
    REFLECT_PROPERTY(Class, BackgroundGuardPointBarColorCurve, Edit);
    REFLECT_PROPERTY(Class, CoinColorCurve, Edit);
    REFLECT_PROPERTY(Class, bCheckShowHideFromOption, Edit);
    REFLECT_PROPERTY(Class, GuardBarCurve, Edit);
    // Created at run time by EnsureGuardBreakMaterial, hence transient.
    REFLECT_PROPERTY(Class, MaterialInstanceDynamic, CPF_Transient);
    REFLECT_FUNCTION(Class, GuardChange, {"GuardPoint"}, Callable);
    REFLECT_FUNCTION(Class, GuardRecovery, {"GuardPoint"}, Callable);
    REFLECT_FUNCTION(Class, Block, {}, Callable);
    REFLECT_FUNCTION(Class, GuardBreak, {}, Callable);
    REFLECT_FUNCTION(Class, OnTakenDamage, {"HitResult", "DamageProperty", "DamageResult"}, Callable);
    REFLECT_FUNCTION(Class, OnShowHideWidgetFromOption, {"bVisible"}, Callable);
    REFLECT_FUNCTION(Class, OnAnimationGetBlock, {}, Event);
    REFLECT_FUNCTION(Class, OnAnimationGetHit, {}, Event);
    REFLECT_FUNCTION(Class, OnAnimationRecovery, {}, Event);
    REFLECT_FUNCTION(Class, OnGuardBlockEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnGuardBreakEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnGuardChangeEvent, {"Changed"}, Event);
    REFLECT_FUNCTION(Class, OnGuardRecoveryEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnResetWidget, {}, Event);
}

namespace
{
const FName GuardBreakTimeParameter(TEXT("Time"));
}

void UWidgetGuardPointBase::InitializeGuardPointWidget(ACharacterAIBase* Enemy, bool bRefreshNow)
{
    // Must run before OwnerEnemy is replaced, because unbinding reaches the old enemy's delegates
    // through that pointer.
    UnbindFromOwner();
    OwnerEnemy = Enemy;
    DisplayTimer = 0.0f;
    const float Fraction = GetOwnerGuardFraction();
    if (bRefreshNow)
    {
        // The headless tree has no layout to pre-pass; the fill is what the refresh shows.
        SetBarFill(Fraction);
    }
    // All four fractions start equal, so the bar does not animate from the previous owner's guard
    // to the new one's.
    AnimatedGuardPercent = Fraction;
    StartGuardPercent = Fraction;
    LastGuardPercent = Fraction;
    TargetGuardPercent = Fraction;
    BarAnimationTime = 0.0f;
    ResetBarColors();
    if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
    {
        if (bCheckShowHideFromOption)
        {
            // Both options must be on: the guard-bar option switched off keeps the bar unbound.
            if (GameInstance->IsShownHUDWidget() && GameInstance->IsShownGuardPointWidget())
            {
                BindToOwner();
            }
            // Subscribed even when the options are off, so that switching the bar on later can
            // still bind it. The unique add keeps repeated initialization from registering twice.
            GameInstance->GetOnDisplayGuardPointBar().AddUniqueDynamic(
                this, &UWidgetGuardPointBase::OnShowHideWidgetFromOption);
        }
        else
        {
            BindToOwner();
        }
    }
    for (UWidget* Shown :
         {static_cast<UWidget*>(CanvasPanelGuardBar), static_cast<UWidget*>(BarCanvasBackground),
          static_cast<UWidget*>(CoinCenterImage)})
    {
        if (Shown)
        {
            Shown->SetVisibility(ESlateVisibility::Visible);
        }
    }
    if (GuardBreakImage)
    {
        GuardBreakImage->SetVisibility(ESlateVisibility::Collapsed);
    }
    ResetGuardPointWidget();
}

void UWidgetGuardPointBase::BindToOwner()
{
    ACharacterAIBase* Enemy = OwnerEnemy.Get();
    if (!Enemy)
    {
        return;
    }
    // Binding may be repeated on a bound widget, by initialization or by the option callback.
    // Unique adds cover the dynamic events; the damage delegate has no such check, so its handle
    // serves as the guard.
    Enemy->OnGuardPointChangeEvent.AddUniqueDynamic(this, &UWidgetGuardPointBase::GuardChange);
    Enemy->OnBlockedEvent.AddUniqueDynamic(this, &UWidgetGuardPointBase::Block);
    Enemy->OnGuardBreakEvent.AddUniqueDynamic(this, &UWidgetGuardPointBase::GuardBreak);
    Enemy->OnGuardRecoveryEvent.AddUniqueDynamic(this, &UWidgetGuardPointBase::GuardRecovery);
    if (!TakenDamageHandle.IsValid())
    {
        TakenDamageHandle = Enemy->OnDamageReceived.AddUObject(this, &UWidgetGuardPointBase::OnTakenDamage);
    }
}

void UWidgetGuardPointBase::UnbindFromOwner()
{
    ACharacterAIBase* Enemy = OwnerEnemy.Get();
    if (!Enemy)
    {
        return;
    }
    Enemy->OnGuardPointChangeEvent.RemoveDynamic(this, &UWidgetGuardPointBase::GuardChange);
    Enemy->OnBlockedEvent.RemoveDynamic(this, &UWidgetGuardPointBase::Block);
    Enemy->OnGuardBreakEvent.RemoveDynamic(this, &UWidgetGuardPointBase::GuardBreak);
    Enemy->OnGuardRecoveryEvent.RemoveDynamic(this, &UWidgetGuardPointBase::GuardRecovery);
    if (TakenDamageHandle.IsValid())
    {
        Enemy->OnDamageReceived.Remove(TakenDamageHandle);
        TakenDamageHandle.Reset();
    }
}

void UWidgetGuardPointBase::GuardChange(const FloatVariable& GuardPoint)
{
    (void)GuardPoint; // the enemy's own fraction is read instead
    const ACharacterAIBase* Enemy = OwnerEnemy.Get();
    if (!Enemy || Enemy->IsDead() || !CanvasPanelGuardBar)
    {
        return;
    }
    const float Fraction = GetOwnerGuardFraction();
    // Negative when guard was lost. With a tolerance of 0.05, a fall from 0.8 to 0.6 gives -0.2:
    // the bar is shown, and the animation restarts from 0.8 toward 0.6. A fall to 0.78 stays
    // within the tolerance and sets the fill directly, without an event.
    const float Changed = Fraction - LastGuardPercent;
    // Takes the previous fraction before the next line overwrites it; swapping the two would make
    // the start equal the target.
    StartGuardPercent = LastGuardPercent;
    LastGuardPercent = Fraction;
    if (Changed < -DisplayTolerancePercent)
    {
        OnGuardDropped();
        BarAnimationTime = 0.0f;
    }
    TargetGuardPercent = Fraction;
    if (std::fabs(Changed) > DisplayTolerancePercent)
    {
        OnGuardChangeEvent(Changed);
    }
    else
    {
        SetBarFill(Fraction);
    }
}

void UWidgetGuardPointBase::GuardRecovery(const FloatVariable& GuardPoint)
{
    BarAnimationTime = 0.0f;
    // A zero maximum counts as an empty guard instead of dividing by zero. When GuardBarCurve is
    // set, the next animated tick recomputes this value from the start and target fractions.
    AnimatedGuardPercent = GuardPoint.MaxValue != 0.0f ? GuardPoint.Value / GuardPoint.MaxValue : 0.0f;
    SetBarFill(LastGuardPercent);
    ResetBarColors();
    OnAnimationRecovery();
    OnGuardRecoveryEvent();
}

void UWidgetGuardPointBase::Block()
{
    OnGuardBlockEvent();
}

void UWidgetGuardPointBase::GuardBreak()
{
    DisplayTimer = DisplayGuardBreakBarDuration;
    // Restarts the break effect from its beginning, even if an earlier one was still playing.
    GuardBreakTime = 0.0f;
    OnGuardBreakEvent();
}

void UWidgetGuardPointBase::OnTakenDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                          const DamageResult& Result)
{
    (void)HitResult;
    (void)Damage;
    if (!IsVisible())
    {
        return;
    }
    // A blocked hit plays the block animation whatever guard damage it did, while an unblocked one
    // needs guard damage above zero to play the hit animation. Other outcomes play nothing.
    if (Result.Resolve == EDamageResolve::Blocked)
    {
        OnAnimationGetBlock();
    }
    else if (Result.Resolve == EDamageResolve::Hit && Result.GuardPointDamage > 0.0f)
    {
        OnAnimationGetHit();
    }
}

// Turning the option on rebinds to the enemy but does not show the widget; a later guard event
// does that. Turning it off leaves the option subscription in place, so the bar can be switched on
// again.
void UWidgetGuardPointBase::OnShowHideWidgetFromOption(bool bVisible)
{
    if (bVisible)
    {
        if (OwnerEnemy.IsValid())
        {
            AnimatedGuardPercent = GetOwnerGuardFraction();
        }
        TargetGuardPercent = AnimatedGuardPercent;
        BindToOwner();
        return;
    }
    UnbindFromOwner();
    SetVisibility(ESlateVisibility::Collapsed);
}

void UWidgetGuardPointBase::ResetGuardPointWidget()
{
    if (OwnerEnemy.IsValid())
    {
        const float Fraction = GetOwnerGuardFraction();
        AnimatedGuardPercent = Fraction;
        StartGuardPercent = Fraction;
        LastGuardPercent = Fraction;
    }
    // Without a valid owner, the target settles on the last animated fraction, so the bar has
    // nowhere left to move.
    TargetGuardPercent = AnimatedGuardPercent;
    BarAnimationTime = 0.0f;
    OnResetWidget();
}

void UWidgetGuardPointBase::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (!IsVisible() || !OwnerEnemy.IsValid())
    {
        return;
    }
    // The countdown runs only at full guard. The timer is not rearmed on expiry, so
    // OnDisplayTimerExpired is called again on each tick while the widget stays visible; overrides
    // must tolerate repeated calls.
    if (GetOwnerGuardFraction() >= 1.0f)
    {
        DisplayTimer -= InDeltaTime;
        if (DisplayTimer <= 0.0f)
        {
            OnDisplayTimerExpired();
        }
    }
    if (GuardBreakImage && GuardBreakImage->IsVisible())
    {
        EnsureGuardBreakMaterial();
        // The material receives progress as a share of the duration: with a duration of 2 and a
        // speed of 1, half a second gives 0.25. It is not clamped, so it passes 1 if the image
        // stays visible longer.
        GuardBreakTime += InDeltaTime * DisplayGuardBreakBarSpeed;
        if (MaterialInstanceDynamic)
        {
            MaterialInstanceDynamic->SetScalarParameterValue(
                GuardBreakTimeParameter,
                DisplayGuardBreakBarDuration != 0.0f ? GuardBreakTime / DisplayGuardBreakBarDuration : 0.0f);
        }
    }
    if (BarAnimationTime < 1.0f)
    {
        // One second of widget time; GuardAnimationSpeed is content's and does not scale it.
        BarAnimationTime += InDeltaTime;
        if (GuardBarCurve)
        {
            // The clamp lets the last step, which may overshoot one second, sample the curve
            // exactly at its end. Going from 0.8 to 0.6, a curve value of 0.5 gives a fraction of
            // 0.7, which fills 0.3 of the bar.
            const float Alpha = GuardBarCurve->GetFloatValue(FMath::Clamp(BarAnimationTime, 0.0f, 1.0f));
            AnimatedGuardPercent = StartGuardPercent + (TargetGuardPercent - StartGuardPercent) * Alpha;
            SetBarFill(AnimatedGuardPercent);
        }
        SetBarColors(1.0f - AnimatedGuardPercent);
    }
}

void UWidgetGuardPointBase::BeginDestroy()
{
    UnbindFromOwner();
    // Mirrors initialization, which subscribes to the option delegate only when this flag is set.
    if (bCheckShowHideFromOption)
    {
        if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
        {
            GameInstance->GetOnDisplayGuardPointBar().RemoveDynamic(
                this, &UWidgetGuardPointBase::OnShowHideWidgetFromOption);
        }
    }
    Super::BeginDestroy();
}

void UWidgetGuardPointBase::ResetBarColors()
{
    // Curve time is the share of guard lost, so 0 selects the full-guard colours.
    SetBarColors(0.0f);
}

void UWidgetGuardPointBase::SetBarColors(float CurveTime)
{
    if (BackgroundGuardPointBarColorCurve && Background)
    {
        Background->SetColorAndOpacity(BackgroundGuardPointBarColorCurve->GetLinearColorValue(CurveTime));
    }
    if (CoinColorCurve && CoinCenterImage)
    {
        CoinCenterImage->SetColorAndOpacity(CoinColorCurve->GetLinearColorValue(CurveTime));
    }
}

// Creates the instance once and reuses it, so it can be called on every tick. Without a source
// material the instance stays null and the tick skips the parameter update.
void UWidgetGuardPointBase::EnsureGuardBreakMaterial()
{
    if (MaterialInstanceDynamic || !GuardBreakImage)
    {
        return;
    }
    if (GuardPointBarMaterial)
    {
        MaterialInstanceDynamic = UMaterialInstanceDynamic::Create(GuardPointBarMaterial, this);
    }
    GuardBreakImage->SetBrushFromMaterial(MaterialInstanceDynamic);
}

float UWidgetGuardPointBase::GetOwnerGuardFraction() const
{
    const ACharacterAIBase* Enemy = OwnerEnemy.Get();
    // A missing owner reads as no guard left, which SetBarFill would draw as a full bar.
    return Enemy ? Enemy->GetGuardPointPercentage() : 0.0f;
}

void UWidgetGuardPointBase::SetBarFill(float GuardFraction)
{
    if (GuardBar)
    {
        // The bar fills as guard is lost: 0.75 guard left gives a fill of 0.25.
        GuardBar->SetPercent(FMath::Clamp(1.0f - GuardFraction, 0.0f, 1.0f));
    }
}

ACharacterAIBase* UWidgetGuardPointBase::GetOwnerEnemy() const
{
    return OwnerEnemy.Get();
}

// Defines an event method that forwards to the script event of the same name. Building the string
// from the method name keeps the two identical. OnGuardChangeEvent is written out below because it
// passes an argument.
#define GUARD_POINT_EVENT(Name)                                                                              \
    void UWidgetGuardPointBase::Name()                                                                       \
    {                                                                                                        \
        DispatchScriptEvent(this, TEXT(#Name));                                                              \
    }
GUARD_POINT_EVENT(OnAnimationGetBlock)
GUARD_POINT_EVENT(OnAnimationGetHit)
GUARD_POINT_EVENT(OnAnimationRecovery)
GUARD_POINT_EVENT(OnGuardBlockEvent)
GUARD_POINT_EVENT(OnGuardBreakEvent)
GUARD_POINT_EVENT(OnGuardRecoveryEvent)
GUARD_POINT_EVENT(OnResetWidget)
#undef GUARD_POINT_EVENT

void UWidgetGuardPointBase::OnGuardChangeEvent(float Changed)
{
    DispatchScriptEvent(this, TEXT("OnGuardChangeEvent"), Changed);
}
