/*
 * Shows a boss's name and two health bars: a main bar that jumps to the current hit points and a
 * delayed one that slides after it. ShowBossHUD binds the widget to the boss's hit point event and
 * starts both bars at the same value. A change then arrives in OnUpdateHitPointValue, which moves
 * the main bar and restarts the delay, and NativeTick advances the delayed bar towards the target.
 * HideBossHUD ends the event binding. A static event shared by all instances reports when a boss
 * HUD opens, is hit or closes.
 */
#include "Feature/Player/Controller/Widget/WidgetBossHUD.h"

#include "Blueprint/WidgetTree.h"
#include "Components/ProgressBar.h"
#include "Components/RichTextBlock.h"
#include "Components/VerticalBox.h"
#include "Data/DataTable.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/WidgetBossGuardPoint.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Settings/BossNameDataTable.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogBossHUD, Log, All);

IMPLEMENT_CLASS(UWidgetBossHUD, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags State = CPF_BlueprintVisible | CPF_Transient;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, UpdateHitPointDuration, Edit);
    REFLECT_PROPERTY(Class, bUpdateHitPointContinuous, Edit);
    REFLECT_PROPERTY(Class, BossNameText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BossHealthProgressBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BossHealthDelayProgressBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetGuardPoint, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BossHUDOwner, State);
    REFLECT_PROPERTY(Class, DelayElapsed, State);
    REFLECT_PROPERTY(Class, TargetHitPoint, State);
    REFLECT_PROPERTY(Class, DelayStartHitPoint, State);
    REFLECT_PROPERTY(Class, MaxHitPoint, State);
    REFLECT_PROPERTY(Class, DisplayedDelayHitPoint, State);
    REFLECT_FUNCTION(Class, ShowBossHUD, {"BossName", "HUDOwner"}, Callable);
    REFLECT_FUNCTION(Class, HideBossHUD, {}, Callable);
    REFLECT_FUNCTION(Class, UpdateProgressBar, {}, Callable);
    REFLECT_FUNCTION(Class, UpdateBossDelayProgressBar, {"DeltaSeconds"}, Callable);
    REFLECT_FUNCTION(Class, SetBossProgressBar, {"Health", "MaxHealth"}, Callable);
    REFLECT_FUNCTION(Class, SetBossDelayProgressBar, {"Health", "MaxHealth"}, Callable);
    REFLECT_FUNCTION(Class, OnUpdateHitPointValue,
                     {"InNewHitPointValue", "InLastHitPointValue", "InMaxHitPointValue"});
    REFLECT_FUNCTION(Class, OnEventShowPlayerHUD, {}, Event);
    REFLECT_FUNCTION(Class, OnEventHidePlayerHUD, {}, Event);
    REFLECT_FUNCTION(Class, SetShowInGameSetting, {"bDisplayBossHUD"}, Event);
}

void UWidgetBossHUD::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // Only a widget without a designed layout gets this plain stack of name and bars. It contains
    // no guard point widget, which is one reason for the null check on WidgetGuardPoint later.
    if (Tree.RootWidget)
    {
        return;
    }
    UVerticalBox* Root =
        Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("BossHUDRoot")));
    Tree.RootWidget = Root;
    Root->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("BossNameText"))));
    Root->AddChild(Tree.ConstructWidget<UProgressBar>(UProgressBar::StaticClass(),
                                                      FName(TEXT("BossHealthProgressBar"))));
    Root->AddChild(Tree.ConstructWidget<UProgressBar>(UProgressBar::StaticClass(),
                                                      FName(TEXT("BossHealthDelayProgressBar"))));
}

// Each missing link, be it the localization object, its table or the row, turns the next pointer
// null and ends in the NameNotFound text. A found row implies that Localize is set, so using it
// there needs no further check.
FText UWidgetBossHUD::FindBossName(const UInstanceLocalize* Localize, FName BossName)
{
    const UDataTable* Table = Localize ? Localize->BossNameDataTable : nullptr;
    const BossNameDataTable* Row =
        Table ? Table->FindRow<BossNameDataTable>(BossName, TEXT("Boss HUD")) : nullptr;
    return Row ? Row->GetName(Localize->GetCurrentSubtitleLanguage()) : FText::FromString(NameNotFound);
}

// Turns hit points into a bar fraction, for example 50 of 200 into 0.25. The result is not
// clamped. A maximum of zero or less gives 0 instead of a division by zero.
float UWidgetBossHUD::HitPointFraction(float Health, float MaxHealth)
{
    if (MaxHealth > 0.0f)
    {
        return Health / MaxHealth;
    }
    // The delayed bar is recalculated on every tick, so without this flag a bad maximum would fill
    // the log.
    if (!bLoggedBadMaximum)
    {
        bLoggedBadMaximum = true;
        const ACharacterAIBase* Owner = BossHUDOwner.Get();
        UE_LOG(LogBossHUD, Warning, TEXT("%s: boss %s has a maximum of %g hit points; its bars show 0"),
               *GetName(), Owner ? *Owner->GetName() : TEXT("(none)"), MaxHealth);
    }
    return 0.0f;
}

void UWidgetBossHUD::ShowBossHUD(FName BossName, ACharacterAIBase* HUDOwner)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance || !HUDOwner)
    {
        return;
    }
    // Stored before the bars are set, because HitPointFraction names the owner in its warning.
    BossHUDOwner = HUDOwner;
    ShownBossName = FindBossName(GameInstance->GetInstanceLocalize(), BossName);
    if (BossNameText)
    {
        BossNameText->SetText(ShownBossName);
    }
    // Showing the same boss again must not bind the handler a second time.
    if (!HUDOwner->OnUpdateHitPointEvent.IsAlreadyBound(this, &UWidgetBossHUD::OnUpdateHitPointValue))
    {
        HUDOwner->OnUpdateHitPointEvent.AddDynamic(this, &UWidgetBossHUD::OnUpdateHitPointValue);
    }
    // Target, start and displayed value begin equal, so the delayed bar has no distance to cover.
    // DelayElapsed needs no reset for that: with 300 in all three, 300 + (300 - 300) * Alpha stays
    // 300 for any Alpha.
    TargetHitPoint = DelayStartHitPoint = HUDOwner->GetHitPoint();
    MaxHitPoint = HUDOwner->GetMaxHitPoint();
    DisplayedDelayHitPoint = TargetHitPoint;
    SetBossProgressBar(TargetHitPoint, MaxHitPoint);
    SetBossDelayProgressBar(DisplayedDelayHitPoint, MaxHitPoint);
    if (WidgetGuardPoint)
    {
        WidgetGuardPoint->InitializeGuardPointWidget(HUDOwner, true);
    }
    OnAnyBossHUDStep().Broadcast(*this, EBossHUDStep::Opened);
    OnEventShowPlayerHUD();
}

ACharacterAIBase* UWidgetBossHUD::GetHUDOwner() const
{
    return BossHUDOwner.Get();
}

float UWidgetBossHUD::GetMainBarPercent() const
{
    // Same ratio as HitPointFraction, but without the warning, which lets it stay const.
    return MaxHitPoint > 0.0f ? TargetHitPoint / MaxHitPoint : 0.0f;
}

FOnBossHUDStep& UWidgetBossHUD::OnAnyBossHUDStep()
{
    // A function-local static is created on first use and shared by all boss HUDs; listeners tell
    // them apart by the widget passed along.
    static FOnBossHUDStep Event;
    return Event;
}

// Stops hit point updates from the boss currently held in BossHUDOwner. It neither clears that
// owner nor announces Closed; the announcement comes from OnEventHidePlayerHUD.
void UWidgetBossHUD::HideBossHUD()
{
    ACharacterAIBase* Owner = BossHUDOwner.Get();
    if (Owner && Owner->OnUpdateHitPointEvent.IsAlreadyBound(this, &UWidgetBossHUD::OnUpdateHitPointValue))
    {
        Owner->OnUpdateHitPointEvent.RemoveDynamic(this, &UWidgetBossHUD::OnUpdateHitPointValue);
    }
}

void UWidgetBossHUD::OnUpdateHitPointValue(float InNewHitPointValue, float InLastHitPointValue,
                                           float InMaxHitPointValue)
{
    // A character's event carries the hit points asked for and those it kept (clamped to its
    // range), not those before the change: those are the target of the change before.
    (void)InLastHitPointValue;
    // Saved before the next line overwrites it, as it is the start value for the non-continuous
    // mode.
    const float Before = TargetHitPoint;
    // The inner Max keeps the clamp range valid when the maximum is negative.
    TargetHitPoint = FMath::Clamp(InNewHitPointValue, 0.0f, FMath::Max(InMaxHitPointValue, 0.0f));
    // Decides where the delayed bar restarts when a hit lands during a slide. Going from 100 to 80
    // and halfway there, it shows 90; a further hit to 50 restarts it from 90 in continuous mode,
    // or from the previous target, 80, otherwise.
    const float Start = bUpdateHitPointContinuous ? DisplayedDelayHitPoint : Before;
    DelayElapsed = 0.0f;
    DelayStartHitPoint = Start;
    MaxHitPoint = InMaxHitPointValue;
    DisplayedDelayHitPoint = Start;
    SetBossProgressBar(TargetHitPoint, InMaxHitPointValue);
    // Sent for any hit point update, healing included, since old and new values are not compared.
    OnAnyBossHUDStep().Broadcast(*this, EBossHUDStep::Hit);
}

void UWidgetBossHUD::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    UpdateBossDelayProgressBar(InDeltaTime);
}

void UWidgetBossHUD::UpdateBossDelayProgressBar(float DeltaSeconds)
{
    float Shown = TargetHitPoint;
    // Slides linearly from start to target over UpdateHitPointDuration. With a duration of 0.5, a
    // start of 100 and a target of 60, an elapsed time of 0.25 gives Alpha 0.5 and shows 80. Once
    // the duration has passed, or when it is zero, the target is shown directly.
    if (DelayElapsed < UpdateHitPointDuration)
    {
        DelayElapsed += DeltaSeconds;
        const float Alpha = UpdateHitPointDuration > 0.0f
                                ? FMath::Clamp(DelayElapsed / UpdateHitPointDuration, 0.0f, 1.0f)
                                : 0.0f;
        Shown = DelayStartHitPoint + (TargetHitPoint - DelayStartHitPoint) * Alpha;
    }
    DisplayedDelayHitPoint = Shown;
    SetBossDelayProgressBar(Shown, MaxHitPoint);
}

// Reads the hit points straight from the boss instead of waiting for its event. It updates only
// the main bar and leaves the stored target and the delayed bar alone.
void UWidgetBossHUD::UpdateProgressBar()
{
    ACharacterAIBase* Owner = BossHUDOwner.Get();
    if (!Owner)
    {
        return;
    }
    const float Fraction = HitPointFraction(Owner->GetHitPoint(), Owner->GetMaxHitPoint());
    // A boss with practically no health left closes the HUD through the owning controller,
    // provided that is the game's own controller class.
    if (Fraction < NoHitPointsFraction)
    {
        if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
        {
            Controller->CloseWidgetBossHUD();
        }
    }
    SetBossProgressBar(Owner->GetHitPoint(), Owner->GetMaxHitPoint());
}

void UWidgetBossHUD::SetBossProgressBar(float Health, float MaxHealth)
{
    if (BossHealthProgressBar)
    {
        BossHealthProgressBar->SetPercent(HitPointFraction(Health, MaxHealth));
    }
}

void UWidgetBossHUD::SetBossDelayProgressBar(float Health, float MaxHealth)
{
    if (BossHealthDelayProgressBar)
    {
        BossHealthDelayProgressBar->SetPercent(HitPointFraction(Health, MaxHealth));
    }
}

void UWidgetBossHUD::OnEventShowPlayerHUD()
{
    if (!DispatchScriptEvent(this, TEXT("OnEventShowPlayerHUD")))
    {
        OnEventShowPlayerHUD_Implementation();
    }
}

void UWidgetBossHUD::OnEventHidePlayerHUD()
{
    // Broadcast ahead of the script call, so native listeners hear of the closing whether or not a
    // script handles it.
    OnAnyBossHUDStep().Broadcast(*this, EBossHUDStep::Closed);
    if (!DispatchScriptEvent(this, TEXT("OnEventHidePlayerHUD")))
    {
        OnEventHidePlayerHUD_Implementation();
    }
}

void UWidgetBossHUD::SetShowInGameSetting(bool bDisplayBossHUD)
{
    DispatchScriptEvent(this, TEXT("SetShowInGameSetting"), bDisplayBossHUD);
}

FString UWidgetBossHUD::DescribeForDump() const
{
    const ACharacterAIBase* Owner = BossHUDOwner.Get();
    // Gives, for example, "hp=80/100 delayed=90" while the delayed bar is still sliding.
    return Super::DescribeForDump() + FString::Printf(TEXT(" boss=%s hp=%g/%g delayed=%g"),
                                                      Owner ? *Owner->GetName() : TEXT("(none)"),
                                                      TargetHitPoint, MaxHitPoint, DisplayedDelayHitPoint);
}
