// UCheckPointWidget: the notice shown when the player reaches a checkpoint; content plays it.
// The player controller creates it and keeps it by role.
//
// Rules a caller must know: OnEventTriggerRender is the notice's one event; content draws it
// (the native body only counts the notices shown).
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UCheckPointWidget : public UUserWidget
{
    DECLARE_CLASS(UCheckPointWidget, UUserWidget)
public:
    // Shows the checkpoint notice.
    void OnEventTriggerRender();
    int32 GetRenderCount() const { return RenderCount; }

protected:
    virtual void OnEventTriggerRender_Implementation() {}

private:
    int32 RenderCount = 0;
};
