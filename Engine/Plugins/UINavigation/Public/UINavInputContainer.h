// UUINavInputContainer: the key-binding panel of a menu: its input boxes (every UUINavInputBox of
// its layout, in tree order), one binding row each. The menu whose tree holds the container
// navigates the boxes' input buttons as its own components.
//
// Rules a caller must know:
// - InputBoxes is gathered each time the container is constructed (shown).
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"

class UUINavInputBox;
class UUINavWidget;

class UINAVIGATION_API UUINavInputContainer : public UUserWidget
{
    DECLARE_CLASS(UUINavInputContainer, UUserWidget)
public:
    TArray<UUINavInputBox*> InputBoxes;

    // The menu whose tree holds the container, or null.
    UUINavWidget* GetOwningNavWidget() const;

protected:
    void NativeConstruct() override;
};
