#include "Feature/Player/Controller/Widget/WidgetBossHUD.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/WidgetBossGuardPoint.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetBossHUD, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WidgetGuardPoint, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, ShowBossHUD, {"BossNameID", "HUDOwner"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEventHidePlayerHUD, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetBossHUD::ShowBossHUD(FName InBossNameID, ACharacterBase* InHUDOwner)
{
    BossNameID = InBossNameID;
    HUDOwner = InHUDOwner;
    if (WidgetGuardPoint)
    {
        WidgetGuardPoint->InitializeGuardPointWidget(Cast<ACharacterAIBase>(InHUDOwner), true);
        WidgetGuardPoint->SetVisibility(ESlateVisibility::Visible);
    }
}

void UWidgetBossHUD::OnEventHidePlayerHUD()
{
    if (DispatchScriptEvent(this, TEXT("OnEventHidePlayerHUD")))
    {
        return;
    }
    OnEventHidePlayerHUD_Implementation();
}

ACharacterBase* UWidgetBossHUD::GetHUDOwner() const
{
    return HUDOwner.Get();
}
