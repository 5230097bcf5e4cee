/*
 * Shows an icon while the player's ignite gauge is full and the burning buff is not running. The
 * widget learns of its player from the global initialized event, or from the controller's pawn at
 * construct time, and then listens to that character's buff changes. Gauge updates enter through
 * UpdateIgniteGauge; they and the buff changes both end in SetShowIgniteReadyIcon, which tells
 * script when visibility flips. bBurningBuffActive links the two inputs, because a full gauge must
 * not bring the icon back during the buff.
 */
#include "Feature/Player/Controller/Widget/IgniteReadyIconWidget.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UIgniteReadyIconWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsIconShown, CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
    REFLECT_PROPERTY(Class, bBurningBuffActive, CPF_Transient);
    REFLECT_FUNCTION(Class, OnPlayerInitialized, {"PlayerCharacter"});
    REFLECT_FUNCTION(Class, OnBurningBuffActiveChanged, {"bActive"});
    REFLECT_FUNCTION(Class, SetShowIgniteReadyIcon, {"bShow"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateIgniteGauge, {"LastValue", "CurrentValue", "MaxValue", "IgniteEvent"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnShowIgniteReadyIcon, {"bShow"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnActivateIgniteReadyIcon, {}, FUNC_BlueprintEvent);
}

void UIgniteReadyIconWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    PlayerInitializedHandle = FControllableCharacterServices::OnPlayerCharacterInitialized().AddUObject(
        this, &UIgniteReadyIconWidget::OnPlayerInitialized);
    bIsIconShown = false;
}

void UIgniteReadyIconWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // NativeDestruct resets this handle, so a widget that is constructed again subscribes again
    // here; on the first construct the handle from NativeOnInitialized is still valid.
    if (!PlayerInitializedHandle.IsValid())
    {
        PlayerInitializedHandle = FControllableCharacterServices::OnPlayerCharacterInitialized().AddUObject(
            this, &UIgniteReadyIconWidget::OnPlayerInitialized);
    }
    const APlayerController* Controller = GetOwningPlayerController();
    ACharacterPlayerBase* Pawn = Controller ? Cast<ACharacterPlayerBase>(Controller->GetPawn()) : nullptr;
    // Catches a pawn that was initialized before this widget subscribed and whose event was
    // therefore missed.
    if (Pawn && !IgnitePlayer.IsValid())
    {
        OnPlayerInitialized(Pawn);
    }
}

void UIgniteReadyIconWidget::OnPlayerInitialized(ACharacterPlayerBase* PlayerCharacter)
{
    // The old character must be unbound before IgnitePlayer is overwritten, or its buff changes
    // would keep driving this icon.
    if (ACharacterPlayerBase* Previous = IgnitePlayer.Get(); IsValid(Previous) && Previous != PlayerCharacter)
    {
        Previous->OnBurningBuffActiveChanged.RemoveDynamic(this, &UIgniteReadyIconWidget::OnBurningBuffActiveChanged);
    }
    IgnitePlayer = PlayerCharacter;
    if (PlayerCharacter)
    {
        PlayerCharacter->OnBurningBuffActiveChanged.AddUniqueDynamic(this, &UIgniteReadyIconWidget::OnBurningBuffActiveChanged);
    }
}

void UIgniteReadyIconWidget::OnBurningBuffActiveChanged(bool bActive)
{
    // Stored before anything else because UpdateIgniteGauge tests it. When the buff ends, the icon
    // stays hidden until the next gauge update that reports a full gauge.
    bBurningBuffActive = bActive;
    if (bActive)
    {
        OnActivateIgniteReadyIcon();
    }
    // The buff's start and its end both hide the icon.
    SetShowIgniteReadyIcon(false);
}

void UIgniteReadyIconWidget::UpdateIgniteGauge(float LastValue, float CurrentValue, float MaxValue,
                                               EIgniteEvent IgniteEvent)
{
    (void)LastValue;
    (void)IgniteEvent;
    // With a maximum of 100, a value of 100 shows the icon and 99.5 hides it. A full gauge during
    // the buff changes nothing.
    if (CurrentValue >= MaxValue)
    {
        if (!bBurningBuffActive)
        {
            SetShowIgniteReadyIcon(true);
        }
    }
    else
    {
        SetShowIgniteReadyIcon(false);
    }
}

void UIgniteReadyIconWidget::SetShowIgniteReadyIcon(bool bShow)
{
    // Gauge updates may repeat the same answer many times, so script hears of real changes only.
    if (bShow == bIsIconShown)
    {
        return;
    }
    bIsIconShown = bShow;
    OnShowIgniteReadyIcon(bShow);
}

void UIgniteReadyIconWidget::NativeDestruct()
{
    if (ACharacterPlayerBase* Player = IgnitePlayer.Get(); IsValid(Player))
    {
        Player->OnBurningBuffActiveChanged.RemoveDynamic(this, &UIgniteReadyIconWidget::OnBurningBuffActiveChanged);
    }
    FControllableCharacterServices::OnPlayerCharacterInitialized().Remove(PlayerInitializedHandle);
    PlayerInitializedHandle.Reset();
    Super::NativeDestruct();
}

void UIgniteReadyIconWidget::OnShowIgniteReadyIcon(bool bShow)
{
    if (!DispatchScriptEvent(this, TEXT("OnShowIgniteReadyIcon"), bShow))
    {
        OnShowIgniteReadyIcon_Implementation(bShow);
    }
}

void UIgniteReadyIconWidget::OnActivateIgniteReadyIcon()
{
    if (!DispatchScriptEvent(this, TEXT("OnActivateIgniteReadyIcon")))
    {
        OnActivateIgniteReadyIcon_Implementation();
    }
}
