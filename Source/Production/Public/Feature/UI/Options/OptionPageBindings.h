// The steps every text-keyed option page shares: its labels carry their interface text identifier
// as design-time text (taken into the label's ID property at construction, then shown in the
// current subtitle language), and its buttons are bound by name to the page's events and kept in
// the page's AllButtons, in binding order.
//
// Rules a caller must know:
// - A page lists its labels and buttons once, as tables of member pointers (TOptionPageLabel,
//   TOptionPageButton); a label or button the layout lacks is skipped and logged.
// - Binding is unique: a page shown again binds nothing twice and appends no button twice.
// - RebuildRows makes one row per identifier afresh: the rows of an earlier showing leave their
//   box first, so each showing lists every row once.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptEvent.h"

class UButton;
class UInstanceLocalize;
class UPanelWidget;
class UTextBlock;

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

    // Makes a row of RowClass for each of IDs (owned by the page), keeps it in Rows under its
    // identifier, hands it to SetUp, puts it visible into Box, then hands it to Open; a missing class
    // makes nothing and a missing box keeps the rows out of the layout, each logged by name.
    template <class TRow, class FSetUp, class FOpen>
    static void RebuildRows(UUserWidget& Page, TMap<FName, TRow*>& Rows, const TArray<FName>& IDs,
                            TSubclassOf<TRow> RowClass, const TCHAR* ClassName, UPanelWidget* Box,
                            const TCHAR* BoxName, FSetUp&& SetUp, FOpen&& Open)
    {
        for (const auto& [ID, Row] : Rows)
        {
            if (IsValid(Row))
            {
                Row->RemoveFromParent();
            }
        }
        Rows.Reset();
        if (IDs.IsEmpty())
        {
            return;
        }
        if (!RowClass.Get())
        {
            ReportMissingRowClass(Page, ClassName, IDs.Num());
            return;
        }
        if (!Box)
        {
            ReportMissingLabel(Page, BoxName);
        }
        for (const FName ID : IDs)
        {
            TRow* Row = CreateWidget<TRow>(&Page, RowClass, NAME_None, &Page);
            if (!Row)
            {
                continue;
            }
            Rows.Add(ID, Row);
            SetUp(*Row, ID);
            AddRow(Box, *Row);
            Open(*Row);
        }
    }

private:
    static void ReportMissingRowClass(const UUserWidget& Page, const TCHAR* ClassName, int32 RowCount);
    static void AddRow(UPanelWidget* Box, UUserWidget& Row);
    static void TakeTextID(const UTextBlock* Label, FName& TextID);
    static void ShowText(UTextBlock* Label, FName TextID, const UInstanceLocalize& Localize);
};

// Defines a page's content event Name: the layout's script body when it has one, else the page's
// Name_Implementation.
#define OPTION_PAGE_EVENT(Class, Name)                                                                       \
    void Class::Name()                                                                                       \
    {                                                                                                        \
        if (!DispatchScriptEvent(this, TEXT(#Name)))                                                         \
        {                                                                                                    \
            Name##_Implementation();                                                                         \
        }                                                                                                    \
    }
