// UWidgetReviveCounter: the player HUD's revive charges ("1 of 2"); content draws them from
// OnReviveChargeCountChanged, raised when a player is bound and on every change of its charges.
//
// Rules a caller must know:
// - BindPlayer lets go of the player bound before; without a player the count reads 0 of 0.
// - Destruction unbinds.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

class PRODUCTION_API UWidgetReviveCounter : public UUserWidget
{
    DECLARE_CLASS(UWidgetReviveCounter, UUserWidget)
public:
    TWeakObjectPtr<ACharacterPlayerBase> BoundPlayer;

    void BindPlayer(ACharacterPlayerBase* Player);
    void UnbindPlayer();
    void HandleReviveChargesChanged(int32 Current, int32 Max);

    // Content's event.
    void OnReviveChargeCountChanged(int32 Current, int32 Max);

    int32 GetShownCurrent() const { return ShownCurrent; }
    int32 GetShownMax() const { return ShownMax; }
    FString DescribeForDump() const override;

protected:
    void NativeDestruct() override;

private:
    int32 ShownCurrent = 0;
    int32 ShownMax = 0;
};
