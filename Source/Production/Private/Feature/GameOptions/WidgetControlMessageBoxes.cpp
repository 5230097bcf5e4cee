/*
 * Two small boxes that the settings screen shows over itself. Each one hides itself from a single
 * button: the discard box from its cancel button, the warning box from its OK button. The discard
 * box leaves its own OK button alone, because UWidgetGameSettings::NativeConstruct binds that one
 * and closes the whole screen from it.
 */
#include "Feature/GameOptions/WidgetControlMessageBoxes.h"

#include "Components/Button.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetDiscardControlMessageBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OKButton, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CancelButton, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnCancelButtonClick, {}, FUNC_BlueprintCallable);
}

void UWidgetDiscardControlMessageBox::NativeConstruct()
{
    Super::NativeConstruct();
    if (CancelButton)
    {
        // NativeConstruct can run again for the same widget; the unique add keeps the handler
        // bound once.
        CancelButton->OnClicked.AddUniqueDynamic(this, &UWidgetDiscardControlMessageBox::OnCancelButtonClick);
    }
}

void UWidgetDiscardControlMessageBox::OnCancelButtonClick()
{
    SetVisibility(ESlateVisibility::Collapsed);
}

IMPLEMENT_CLASS(UWidgetWarningControlMessageBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OKButton, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnOKButtonClick, {}, FUNC_BlueprintCallable);
}

void UWidgetWarningControlMessageBox::NativeConstruct()
{
    Super::NativeConstruct();
    if (OKButton)
    {
        OKButton->OnClicked.AddUniqueDynamic(this, &UWidgetWarningControlMessageBox::OnOKButtonClick);
    }
}

void UWidgetWarningControlMessageBox::OnOKButtonClick()
{
    SetVisibility(ESlateVisibility::Collapsed);
}
