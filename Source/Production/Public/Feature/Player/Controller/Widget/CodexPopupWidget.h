// UCodexPopupWidget: the pop-up that presents a codex entry; its script event fills it.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UINavWidget.h"

class PRODUCTION_API UCodexPopupWidget : public UUINavWidget
{
    DECLARE_CLASS(UCodexPopupWidget, UUINavWidget)
public:
    void OnOpenCodexPopupEvent(FGameplayTag CodexTag);

protected:
    virtual void OnOpenCodexPopupEvent_Implementation(FGameplayTag CodexTag) { (void)CodexTag; }
};
