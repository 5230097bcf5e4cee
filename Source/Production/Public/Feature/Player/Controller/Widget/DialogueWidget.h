// UDialogueWidget: the conversation window. Open starts showing a dialogue component's
// conversation; Close(false) lets the window play its closing and close itself, Close(true) ends
// it at once.
#pragma once

#include "CoreMinimal.h"
#include "UINavWidget.h"
#include "UObject/WeakObjectPtr.h"

class UDialogueComponent;

class PRODUCTION_API UDialogueWidget : public UUINavWidget
{
    DECLARE_CLASS(UDialogueWidget, UUINavWidget)
public:
    void Open(UDialogueComponent* InDialogueComponent);
    void Close(bool bInstant);
    bool IsOpen() const { return bIsOpen; }
    UDialogueComponent* GetDialogueComponent() const;

private:
    TWeakObjectPtr<UDialogueComponent> DialogueComponent;
    bool bIsOpen = false;
};
