// UIgniteReadyIconWidget: the HUD's ignite-ready icon: shown when the ignite gauge is full,
// hidden when it falls and whenever the burning buff starts or ends; never shown while the buff
// runs.
//
// Rules a caller must know:
// - Content binds UpdateIgniteGauge to the player's gauge event; the widget binds the buff event
//   of the player it is told of (FControllableCharacterServices::OnPlayerCharacterInitialized).
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

class PRODUCTION_API UIgniteReadyIconWidget : public UUserWidget
{
    DECLARE_CLASS(UIgniteReadyIconWidget, UUserWidget)
public:
    TWeakObjectPtr<ACharacterPlayerBase> IgnitePlayer;
    bool bIsIconShown = false;
    bool bBurningBuffActive = false;

    void OnPlayerInitialized(ACharacterPlayerBase* PlayerCharacter);
    void OnBurningBuffActiveChanged(bool bActive);
    void SetShowIgniteReadyIcon(bool bShow);
    void UpdateIgniteGauge(float LastValue, float CurrentValue, float MaxValue, EIgniteEvent IgniteEvent);

    // Content's events.
    void OnShowIgniteReadyIcon(bool bShow);
    void OnActivateIgniteReadyIcon();

protected:
    virtual void OnShowIgniteReadyIcon_Implementation(bool bShow) { (void)bShow; }
    virtual void OnActivateIgniteReadyIcon_Implementation() {}
    void NativeOnInitialized() override;
    // Shown again after a destruct: the player announcement is listened to again, and a player
    // the owning controller already holds is taken at once.
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    FDelegateHandle PlayerInitializedHandle;
};
