// UWidgetBossHUD: the boss's health bar. ShowBossHUD names the boss it follows; the hide event
// plays its closing.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;

class PRODUCTION_API UWidgetBossHUD : public UUserWidget
{
    DECLARE_CLASS(UWidgetBossHUD, UUserWidget)
public:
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
