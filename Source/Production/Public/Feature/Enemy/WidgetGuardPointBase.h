// UWidgetGuardPointBase: the base of the bars that show an enemy's guard points. It holds the
// display timer that keeps a bar shown for a while after a guard change. Abstract.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UWidgetGuardPointBase : public UUserWidget
{
    DECLARE_CLASS(UWidgetGuardPointBase, UUserWidget)
public:
    // Seconds the bar stays shown.
    float GetDisplayTimer() const { return DisplayTimer; }
    void SetDisplayTimer(float Seconds) { DisplayTimer = Seconds; }

protected:
    float DisplayTimer = 0.0f;
};
