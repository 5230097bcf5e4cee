#include "Feature/Player/Controller/Widget/WidgetPlayerHUD.h"

#include "Blueprint/WidgetTree.h"
#include "Components/VerticalBox.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Player/Controller/Widget/InstantSkillUI.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerIgniteSkill.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerHealthBar.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetPlayerHUD, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HealthBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IgniteSkillPanel, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InstantSkillPanel, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Show, {"bInstant", "bIncludeOverlay"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Hide, {"bInstant", "bIncludeOverlay"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsShowing, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, UpdateHealth, {"Current", "Max", "bInstant"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetShowInGameSetting, {"bShow"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnShowEvent, {"bIncludeOverlay"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnHideEvent, {"bIncludeOverlay"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, SetShowCrosshair, {"bShow"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateAimTargetState, {"State"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, PlayShootAnimation, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetPlayerHUD::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // Without a layout the HUD holds the skill panels, which follow the player on their own.
    if (Tree.RootWidget)
    {
        return;
    }
    UVerticalBox* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("HUDRoot")));
    Tree.RootWidget = Root;
    Root->AddChild(Tree.ConstructWidget<UWidgetPlayerIgniteSkill>(UWidgetPlayerIgniteSkill::StaticClass(),
                                                                 FName(TEXT("IgniteSkillPanel"))));
    Root->AddChild(Tree.ConstructWidget<UInstantSkillUI>(UInstantSkillUI::StaticClass(), FName(TEXT("InstantSkillPanel"))));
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

void UWidgetPlayerHUD::SetShowCrosshair(bool bShow)
{
    bShowCrosshair = bShow;
    DispatchScriptEvent(this, TEXT("OnSetShowCrosshair"), bShow);
}

void UWidgetPlayerHUD::UpdateAimTargetState(EAimTargetType State)
{
    AimTargetState = State;
    DispatchScriptEvent(this, TEXT("OnUpdateAimTargetState"), State);
}

void UWidgetPlayerHUD::PlayShootAnimation()
{
    DispatchScriptEvent(this, TEXT("PlayShootAnimation"));
}
