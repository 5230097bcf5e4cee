#include "Feature/Player/Controller/Widget/WidgetPlayerHUD.h"

#include "Feature/Player/Controller/Widget/WidgetPlayerHealthBar.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetPlayerHUD, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HealthBar, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Show, {"bInstant", "bIncludeOverlay"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Hide, {"bInstant", "bIncludeOverlay"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsShowing, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, UpdateHealth, {"Current", "Max", "bInstant"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetShowInGameSetting, {"bShow"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnShowEvent, {"bIncludeOverlay"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnHideEvent, {"bIncludeOverlay"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetPlayerHUD::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (!HealthBar)
    {
        HealthBar = NewObject<UWidgetPlayerHealthBar>(this, TEXT("HealthBar"));
    }
}

void UWidgetPlayerHUD::Show(bool bInstant, bool bIncludeOverlay)
{
    (void)bInstant;
    bIsShowing = true;
    OnShowEvent(bIncludeOverlay);
}

void UWidgetPlayerHUD::Hide(bool bInstant, bool bIncludeOverlay)
{
    (void)bInstant;
    bIsShowing = false;
    OnHideEvent(bIncludeOverlay);
}

void UWidgetPlayerHUD::UpdateHealth(float Current, float Max, bool bInstant)
{
    (void)bInstant;
    CurrentHealth = Current;
    MaxHealth = Max;
}

void UWidgetPlayerHUD::OnShowEvent(bool bIncludeOverlay)
{
    if (DispatchScriptEvent(this, TEXT("OnShowEvent"), bIncludeOverlay))
    {
        return;
    }
    OnShowEvent_Implementation(bIncludeOverlay);
}

void UWidgetPlayerHUD::OnHideEvent(bool bIncludeOverlay)
{
    if (DispatchScriptEvent(this, TEXT("OnHideEvent"), bIncludeOverlay))
    {
        return;
    }
    OnHideEvent_Implementation(bIncludeOverlay);
}
