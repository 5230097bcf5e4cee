/*
 * Connects an option page to the widgets of its layout: buttons are bound by handler name and
 * collected in the page's array, labels pass their text IDs and texts through FInterfaceTextLabel,
 * and rows go into a panel. A missing button is logged and left out, so a page with an incomplete
 * layout still opens.
 */
#include "Feature/UI/Options/OptionPageBindings.h"

#include "Blueprint/UserWidget.h"
#include "Components/Button.h"
#include "Components/PanelWidget.h"
#include "Feature/UI/InterfaceTextLabel.h"

DEFINE_LOG_CATEGORY_STATIC(LogOptionPage, Log, All);

void FOptionPageBindings::BindButton(UUserWidget& Page, UButton* Button, const TCHAR* ButtonName,
                                     const TCHAR* Handler, TArray<UButton*>& Buttons)
{
    if (!Button)
    {
        UE_LOG(LogOptionPage, Warning, TEXT("%s: the layout has no %s"), *Page.GetName(), ButtonName);
        return;
    }
    FScriptDelegate Binding;
    // The handler is found by name, so the string must match a function reflected on the page; the
    // compiler does not check it.
    Binding.BindUFunction(&Page, FName(Handler));
    // A page constructed twice adds the same page and name again, and AddUnique keeps one click
    // from running the handler twice.
    Button->OnClicked.AddUnique(Binding);
    Buttons.AddUnique(Button);
}

void FOptionPageBindings::UnbindButton(UUserWidget& Page, UButton* Button, const TCHAR* Handler)
{
    if (Button)
    {
        // Removes by page and name, so it needs the same handler string that BindButton was given.
        Button->OnClicked.Remove(&Page, FName(Handler));
    }
}

void FOptionPageBindings::SetButtonsEnabled(const TArray<UButton*>& Buttons, bool bEnabled)
{
    for (UButton* Button : Buttons)
    {
        if (IsValid(Button))
        {
            Button->SetIsEnabled(bEnabled);
        }
    }
}

void FOptionPageBindings::ReportMissingLabel(const UUserWidget& Page, const TCHAR* LabelName)
{
    UE_LOG(LogOptionPage, Warning, TEXT("%s: the layout has no %s"), *Page.GetName(), LabelName);
}

void FOptionPageBindings::TakeTextID(const UTextBlock* Label, FName& TextID)
{
    FInterfaceTextLabel::TakeTextID(Label, TextID);
}

void FOptionPageBindings::ShowText(UTextBlock* Label, FName TextID, const UInstanceLocalize& Localize)
{
    FInterfaceTextLabel::ShowText(Label, TextID, Localize);
}

void FOptionPageBindings::ReportMissingRowClass(const UUserWidget& Page, const TCHAR* ClassName,
                                                int32 RowCount)
{
    UE_LOG(LogOptionPage, Warning, TEXT("%s: no %s for %d rows"), *Page.GetName(), ClassName, RowCount);
}

void FOptionPageBindings::AddRow(UPanelWidget* Box, UUserWidget& Row)
{
    Row.SetVisibility(ESlateVisibility::Visible);
    if (Box)
    {
        // Without a box the row has been made visible but has no parent.
        Box->AddChild(&Row);
    }
}
