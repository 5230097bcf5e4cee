// UWidgetBossHUD: the boss's health bar. ShowBossHUD names the boss it follows; the hide event
// plays its closing. A boss enemy's guard shows in WidgetGuardPoint, tied to it by ShowBossHUD.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UWidgetBossGuardPoint;

class PRODUCTION_API UWidgetBossHUD : public UUserWidget
{
    DECLARE_CLASS(UWidgetBossHUD, UUserWidget)
public:
    // Bound from the layout.
    UWidgetBossGuardPoint* WidgetGuardPoint = nullptr;

    void ShowBossHUD(FName BossNameID, ACharacterBase* HUDOwner);
    FName GetBossNameID() const { return BossNameID; }
    ACharacterBase* GetHUDOwner() const;

    void OnEventHidePlayerHUD();

protected:
    virtual void OnEventHidePlayerHUD_Implementation() {}

private:
    FName BossNameID;
    TWeakObjectPtr<ACharacterBase> HUDOwner;
};
