// The settings screen's two small boxes about key rows. UWidgetDiscardControlMessageBox asks
// whether to leave and drop the key changes: its own set-up binds CancelButton to collapse it; the
// screen binds OKButton. UWidgetWarningControlMessageBox tells that a key row is unbound: its own
// set-up binds OKButton to collapse it.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UButton;

class PRODUCTION_API UWidgetDiscardControlMessageBox : public UUserWidget
{
    DECLARE_CLASS(UWidgetDiscardControlMessageBox, UUserWidget)
public:
    UButton* OKButton = nullptr;
    UButton* CancelButton = nullptr;

    void OnCancelButtonClick();

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
};

class PRODUCTION_API UWidgetWarningControlMessageBox : public UUserWidget
{
    DECLARE_CLASS(UWidgetWarningControlMessageBox, UUserWidget)
public:
    UButton* OKButton = nullptr;

    void OnOKButtonClick();

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
};
