// UWidgetPlayer: the base of the HUD widgets that show the player's own resources.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetPlayer : public UUserWidget
{
    DECLARE_CLASS(UWidgetPlayer, UUserWidget)
};
