// UBossHUDInterface: the boss HUD as an elite or boss enemy opens and closes it on the player's
// controller, which sits above the enemies and implements it. A controller that does not implement
// it shows no boss HUD.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class ACharacterBase;

class PRODUCTION_API UBossHUDInterface : public UInterface
{
    DECLARE_CLASS(UBossHUDInterface, UInterface)
};

class PRODUCTION_API IBossHUDInterface
{
    DECLARE_INTERFACE(IBossHUDInterface, UBossHUDInterface)

    // Shows the boss HUD for HUDOwner under the name BossNameID.
    virtual void OpenWidgetBossHUD(FName BossNameID, ACharacterBase* HUDOwner) = 0;
    virtual void CloseWidgetBossHUD() = 0;
};
