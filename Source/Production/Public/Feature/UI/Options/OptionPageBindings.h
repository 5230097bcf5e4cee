// The steps every text-keyed option page shares: its labels carry their interface text identifier
// as design-time text (taken into the label's ID property at construction, then shown in the
// current subtitle language), and its buttons are bound by name to the page's events and kept in
// the page's AllButtons, in binding order.
//
// Rules a caller must know:
// - A page lists its labels and buttons once, as tables of member pointers (TOptionPageLabel,
//   TOptionPageButton); a label or button the layout lacks is skipped and logged.
// - Binding is unique: a page shown again binds nothing twice and appends no button twice.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"

class UButton;
class UInstanceLocalize;
class UTextBlock;
class UUserWidget;

template <class TPage> struct TOptionPageLabel
{
    const TCHAR* Name;
    UTextBlock* TPage::*Text;
    FName TPage::*TextID;
};

template <class TPage> struct TOptionPageButton
{
    const TCHAR* Name;
    UButton* TPage::*Button;
    // The page's reflected function the click runs.
    const TCHAR* Handler;
};

struct PRODUCTION_API FOptionPageBindings
{
    // Binds the click of the button to the page's function and appends the button to Buttons.
    static void BindButton(UUserWidget& Page, UButton* Button, const TCHAR* ButtonName, const TCHAR* Handler,
                           TArray<UButton*>& Buttons);
    static void UnbindButton(UUserWidget& Page, UButton* Button, const TCHAR* Handler);
    static void SetButtonsEnabled(const TArray<UButton*>& Buttons, bool bEnabled);
    // Logs a label of the page's layout that is missing.
    static void ReportMissingLabel(const UUserWidget& Page, const TCHAR* LabelName);

    template <class TPage, size_t N>
    static void BindButtons(TPage& Page, const TOptionPageButton<TPage> (&Table)[N],
                            TArray<UButton*>& Buttons)
    {
        for (const TOptionPageButton<TPage>& Entry : Table)
        {
            BindButton(Page, Page.*Entry.Button, Entry.Name, Entry.Handler, Buttons);
        }
    }
    template <class TPage, size_t N>
    static void UnbindButtons(TPage& Page, const TOptionPageButton<TPage> (&Table)[N])
    {
        for (const TOptionPageButton<TPage>& Entry : Table)
        {
            UnbindButton(Page, Page.*Entry.Button, Entry.Handler);
        }
    }
    template <class TPage, size_t N>
    static void TakeTextIDs(TPage& Page, const TOptionPageLabel<TPage> (&Table)[N])
    {
        for (const TOptionPageLabel<TPage>& Entry : Table)
        {
            if (!(Page.*Entry.Text))
            {
                ReportMissingLabel(Page, Entry.Name);
            }
            TakeTextID(Page.*Entry.Text, Page.*Entry.TextID);
        }
    }
    template <class TPage, size_t N>
    static void ShowTexts(TPage& Page, const TOptionPageLabel<TPage> (&Table)[N],
                          const UInstanceLocalize& Localize)
    {
        for (const TOptionPageLabel<TPage>& Entry : Table)
        {
            ShowText(Page.*Entry.Text, Page.*Entry.TextID, Localize);
        }
    }

private:
    static void TakeTextID(const UTextBlock* Label, FName& TextID);
    static void ShowText(UTextBlock* Label, FName TextID, const UInstanceLocalize& Localize);
};
