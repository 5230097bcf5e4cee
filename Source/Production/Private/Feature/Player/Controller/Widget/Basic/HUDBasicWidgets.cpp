/*
 * Supplies concrete player and boss HUD widgets. The player HUD names the health bar class as its
 * layout, and that bar builds a plain fallback tree when it has no root yet, then shows the values
 * handed to its gauge events. The boss HUD is driven by the hit point event of its owning
 * character: showing it subscribes, each broadcast refreshes the bar, and hiding it unsubscribes
 * before the widget leaves its parent.
 */
#include "Feature/Player/Controller/Widget/Basic/HUDBasicWidgets.h"

#include "Blueprint/WidgetTree.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptDelegates.h"

IMPLEMENT_CLASS(UWidgetPlayerHealthBarBasic, "/Script/Production")
{
    // The three pointers refer to widgets of the live tree, so they are transient and scripts may
    // read but not replace them.
    constexpr EPropertyFlags Bound = CPF_Transient | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    REFLECT_PROPERTY(Class, HitPointGauge, Bound);
    REFLECT_PROPERTY(Class, HitPointDelayGauge, Bound);
    REFLECT_PROPERTY(Class, LowHealthText, Bound);
}

IMPLEMENT_CLASS(UWidgetPlayerHUDBasic, "/Script/Production") {}

IMPLEMENT_CLASS(UWidgetBossHUDBasic, "/Script/Production")
{
    REFLECT_FUNCTION(Class, HandleBossHitPointChanged,
                     {"InNewHitPointValue", "InLastHitPointValue", "InMaxHitPointValue"});
}

// ---- Player health bar ----------------------------------------------------------------------------

void UWidgetPlayerHealthBarBasic::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // An existing root means a layout has already been supplied, and it must not be overwritten.
    // The names used below equal the reflected property names, so renaming one side means renaming
    // the other.
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Root =
        Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("HealthBarRoot")));
    Tree.RootWidget = Root;
    Root->AddChild(
        Tree.ConstructWidget<UProgressBar>(UProgressBar::StaticClass(), FName(TEXT("HitPointGauge"))));
    Root->AddChild(
        Tree.ConstructWidget<UProgressBar>(UProgressBar::StaticClass(), FName(TEXT("HitPointDelayGauge"))));
    Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("LowHealthText"))));
}

void UWidgetPlayerHealthBarBasic::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (LowHealthText)
    {
        LowHealthText->SetText(NSLOCTEXT("PlayerHUD", "LowHealth", "Low health"));
        // Hidden, unlike Collapsed, keeps the text's space in the vertical box, so the gauges do
        // not move when the warning appears.
        LowHealthText->SetVisibility(ESlateVisibility::Hidden);
    }
}

void UWidgetPlayerHealthBarBasic::UpdateHitPointGaugeEvent_Implementation(float DeltaSeconds, float NewValue)
{
    (void)DeltaSeconds;
    if (HitPointGauge)
    {
        // SetPercent takes a fraction, so NewValue is expected between 0 and 1: 0.25 fills a
        // quarter of the bar.
        HitPointGauge->SetPercent(NewValue);
    }
    // A player that appears low says so only through its state: the gauge's first step shows it.
    OnLowHealthChanged_Implementation(bIsLowHealth);
}

void UWidgetPlayerHealthBarBasic::UpdateHitPointDelayGaugeEvent_Implementation(float DeltaSeconds,
                                                                               float NewValue)
{
    (void)DeltaSeconds;
    if (HitPointDelayGauge)
    {
        HitPointDelayGauge->SetPercent(NewValue);
    }
}

void UWidgetPlayerHealthBarBasic::OnLowHealthChanged_Implementation(bool bIsLow)
{
    if (LowHealthText)
    {
        // HitTestInvisible draws the warning without letting it catch the pointer.
        LowHealthText->SetVisibility(bIsLow ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
    }
}

UClass* UWidgetPlayerHUDBasic::GetHealthBarLayoutClass() const
{
    return UWidgetPlayerHealthBarBasic::StaticClass();
}

// ---- Boss HUD -----------------------------------------------------------------------------------

UWidgetBossHUDBasic::UWidgetBossHUDBasic()
{
    UpdateHitPointDuration = 1.0f;
}

void UWidgetBossHUDBasic::OnEventShowPlayerHUD_Implementation()
{
    if (ACharacterAIBase* Boss = GetHUDOwner())
    {
        // The unique add keeps one binding even if the show event runs twice. Without it, each hit
        // would refresh the bar once per show.
        Boss->OnUpdateHitPointEvent.AddUniqueDynamic(this, &UWidgetBossHUDBasic::HandleBossHitPointChanged);
    }
}

void UWidgetBossHUDBasic::HandleBossHitPointChanged(float InNewHitPointValue, float InLastHitPointValue,
                                                    float InMaxHitPointValue)
{
    (void)InNewHitPointValue;
    (void)InLastHitPointValue;
    (void)InMaxHitPointValue;
    // The broadcast serves only as a signal here; its three values are not passed on.
    UpdateProgressBar();
}

void UWidgetBossHUDBasic::OnEventHidePlayerHUD_Implementation()
{
    if (ACharacterAIBase* Boss = GetHUDOwner())
    {
        // This must name the same handler as the show event, or the binding stays on the boss
        // after the widget is gone.
        Boss->OnUpdateHitPointEvent.RemoveDynamic(this, &UWidgetBossHUDBasic::HandleBossHitPointChanged);
    }
    HideBossHUD();
    RemoveFromParent();
}
