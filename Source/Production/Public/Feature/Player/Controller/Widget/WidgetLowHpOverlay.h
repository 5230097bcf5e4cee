// UWidgetLowHpOverlay: the full-screen low-health overlay of the player's health bar. The bar adds
// it to the viewport (hidden) and raises its two events; content plays them.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetLowHpOverlay : public UUserWidget
{
    DECLARE_CLASS(UWidgetLowHpOverlay, UUserWidget)
public:
    void PlayLowHpAnimation();
    void PlayLowHpEndAnimation();
};
