/*
 * Runs the display page of the options menu: it hooks up the page's lists and buttons, gathers the
 * text IDs of its labels and has the rows of graphic options rebuilt from a list of IDs. Two
 * constant tables describe the labels and buttons, and the shared binding helpers are handed those
 * tables, so construction and destruction work from the same entries. Opening is a separate step,
 * in which OnOpenLanguageOption shows the texts and moves the focus, and it expects the text IDs
 * to be in place by then. The AllButtons list is shared with the graphic rows, which pass it to
 * their own binding call.
 */
#include "Feature/UI/Options/DisplayOptionWidget.h"

#include "Components/Button.h"
#include "Components/ComboBoxString.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/InterfaceTextLabel.h"
#include "Feature/UI/Options/GraphicOptionWidget.h"
#include "Feature/UI/Options/OptionPageBindings.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UDisplayOptionWidget, "/Script/Production")
{
    // The row class and the ID list carry CPF_Edit, so they can be set in the editor without
    // touching code. GraphicOptionWidget is run-time state, and CPF_Transient keeps it from being
    // saved.
    REFLECT_PROPERTY(Class, GraphicOptionWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, GraphicOptionIDList, CPF_Edit);
    REFLECT_PROPERTY(Class, GraphicOptionWidget, CPF_Transient);
    // Without CPF_Edit these members can be reached from Blueprint graphs but are not offered as
    // editable values in the details panel.
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DisplayModeComboBox, Bound);
    REFLECT_PROPERTY(Class, ResolutionComboBox, Bound);
    REFLECT_PROPERTY(Class, FPSComboBox, Bound);
    REFLECT_PROPERTY(Class, DisplayModeText, Bound);
    REFLECT_PROPERTY(Class, DisplayModeTextID, Bound);
    REFLECT_PROPERTY(Class, ResolutionText, Bound);
    REFLECT_PROPERTY(Class, ResolutionTextID, Bound);
    REFLECT_PROPERTY(Class, BrightnessText, Bound);
    REFLECT_PROPERTY(Class, BrightnessTextID, Bound);
    REFLECT_PROPERTY(Class, FPSText, Bound);
    REFLECT_PROPERTY(Class, FPSTextID, Bound);
    REFLECT_PROPERTY(Class, VsyncText, Bound);
    REFLECT_PROPERTY(Class, VsyncTextID, Bound);
    REFLECT_PROPERTY(Class, VsyncOnText, Bound);
    REFLECT_PROPERTY(Class, VsyncOnTextID, Bound);
    REFLECT_PROPERTY(Class, VsyncOffText, Bound);
    REFLECT_PROPERTY(Class, VsyncOffTextID, Bound);
    REFLECT_PROPERTY(Class, DiscardText, Bound);
    REFLECT_PROPERTY(Class, DiscardTextID, Bound);
    REFLECT_PROPERTY(Class, ApplyText, Bound);
    REFLECT_PROPERTY(Class, ApplyTextID, Bound);
    REFLECT_PROPERTY(Class, ConfirmText, Bound);
    REFLECT_PROPERTY(Class, ConfirmTextID, Bound);
    REFLECT_PROPERTY(Class, PresetsText, Bound);
    REFLECT_PROPERTY(Class, PresetsTextID, Bound);
    REFLECT_PROPERTY(Class, LowText, Bound);
    REFLECT_PROPERTY(Class, LowTextID, Bound);
    REFLECT_PROPERTY(Class, MediumText, Bound);
    REFLECT_PROPERTY(Class, MediumTextID, Bound);
    REFLECT_PROPERTY(Class, HighText, Bound);
    REFLECT_PROPERTY(Class, HighTextID, Bound);
    REFLECT_PROPERTY(Class, EpicText, Bound);
    REFLECT_PROPERTY(Class, EpicTextID, Bound);
    REFLECT_PROPERTY(Class, VsyncOnButton, Bound);
    REFLECT_PROPERTY(Class, VsyncOffButton, Bound);
    REFLECT_PROPERTY(Class, DiscardButton, Bound);
    REFLECT_PROPERTY(Class, ApplyButton, Bound);
    REFLECT_PROPERTY(Class, ConfirmButton, Bound);
    REFLECT_PROPERTY(Class, LowButton, Bound);
    REFLECT_PROPERTY(Class, MediumButton, Bound);
    REFLECT_PROPERTY(Class, HighButton, Bound);
    REFLECT_PROPERTY(Class, EpicButton, Bound);
    REFLECT_PROPERTY(Class, GraphicVerticalBox, Bound);
    REFLECT_PROPERTY(Class, AllButtons, Bound);
    REFLECT_FUNCTION(Class, OnOpenLanguageOption, {}, FUNC_BlueprintCallable);
    // The braces hold the names of the function's parameters, so they must be changed along with
    // the signature; functions without parameters pass an empty pair.
    REFLECT_FUNCTION(Class, AddAllButtons, {"NewButton"}, FUNC_BlueprintCallable);
    // FUNC_BlueprintEvent is what lets a Blueprint subclass supply its own body for these click
    // events, while FUNC_BlueprintCallable also lets a graph call them directly.
    constexpr EFunctionFlags Event = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnEventVsyncOnButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventVsyncOffButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventDiscardButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventApplyButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventConfirmButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventLowButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventMediumButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventHighButtonClicked, {}, Event);
    REFLECT_FUNCTION(Class, OnEventEpicButtonClicked, {}, Event);
}

namespace
{
using FLabel = TOptionPageLabel<UDisplayOptionWidget>;
using FButton = TOptionPageButton<UDisplayOptionWidget>;
using UPage = UDisplayOptionWidget;

// Each entry ties a text block to the member holding its text ID. The entries are pointers to
// members, not to objects, so one constant table serves every instance of the page. A label left
// out of this table is skipped both when IDs are gathered and when texts are shown.
constexpr FLabel Labels[] = {
    {TEXT("DisplayModeText"), &UPage::DisplayModeText, &UPage::DisplayModeTextID},
    {TEXT("ResolutionText"), &UPage::ResolutionText, &UPage::ResolutionTextID},
    {TEXT("BrightnessText"), &UPage::BrightnessText, &UPage::BrightnessTextID},
    {TEXT("FPSText"), &UPage::FPSText, &UPage::FPSTextID},
    {TEXT("VsyncText"), &UPage::VsyncText, &UPage::VsyncTextID},
    {TEXT("VsyncOnText"), &UPage::VsyncOnText, &UPage::VsyncOnTextID},
    {TEXT("VsyncOffText"), &UPage::VsyncOffText, &UPage::VsyncOffTextID},
    {TEXT("DiscardText"), &UPage::DiscardText, &UPage::DiscardTextID},
    {TEXT("ApplyText"), &UPage::ApplyText, &UPage::ApplyTextID},
    {TEXT("ConfirmText"), &UPage::ConfirmText, &UPage::ConfirmTextID},
    {TEXT("PresetsText"), &UPage::PresetsText, &UPage::PresetsTextID},
    {TEXT("LowText"), &UPage::LowText, &UPage::LowTextID},
    {TEXT("MediumText"), &UPage::MediumText, &UPage::MediumTextID},
    {TEXT("HighText"), &UPage::HighText, &UPage::HighTextID},
    {TEXT("EpicText"), &UPage::EpicText, &UPage::EpicTextID},
};

// The last column names the handler as text, so the compiler does not notice a renamed function.
// For example, the LowButton entry depends on OnEventLowButtonClicked being registered under
// exactly that name in the reflection block above.
constexpr FButton Buttons[] = {
    {TEXT("VsyncOnButton"), &UPage::VsyncOnButton, TEXT("OnEventVsyncOnButtonClicked")},
    {TEXT("VsyncOffButton"), &UPage::VsyncOffButton, TEXT("OnEventVsyncOffButtonClicked")},
    {TEXT("DiscardButton"), &UPage::DiscardButton, TEXT("OnEventDiscardButtonClicked")},
    {TEXT("ApplyButton"), &UPage::ApplyButton, TEXT("OnEventApplyButtonClicked")},
    {TEXT("ConfirmButton"), &UPage::ConfirmButton, TEXT("OnEventConfirmButtonClicked")},
    {TEXT("LowButton"), &UPage::LowButton, TEXT("OnEventLowButtonClicked")},
    {TEXT("MediumButton"), &UPage::MediumButton, TEXT("OnEventMediumButtonClicked")},
    {TEXT("HighButton"), &UPage::HighButton, TEXT("OnEventHighButtonClicked")},
    {TEXT("EpicButton"), &UPage::EpicButton, TEXT("OnEventEpicButtonClicked")},
};
} // namespace

void UDisplayOptionWidget::NativeConstruct()
{
    // Without a world the page stays unbound and builds no rows. NativeDestruct may still follow,
    // which BindComboBoxes tolerates because removing bindings that were not added does nothing.
    if (!GetWorld())
    {
        return;
    }
    BindComboBoxes(true);
    // A widget can be constructed again after being taken off screen, so entries from the last
    // time are dropped first. This has to come before both the page's own binding and the row
    // rebuild, because rows pass this same list to BindButtons and a later reset would lose what
    // they added.
    AllButtons.Reset();
    FOptionPageBindings::BindButtons(*this, Buttons, AllButtons);
    FOptionPageBindings::TakeTextIDs(*this, Labels);
    RebuildGraphicOptions();
    Super::NativeConstruct();
}

// Mirrors NativeConstruct using the same button table, and lets go of the handlers before the base
// class does its own teardown.
void UDisplayOptionWidget::NativeDestruct()
{
    BindComboBoxes(false);
    FOptionPageBindings::UnbindButtons(*this, Buttons);
    Super::NativeDestruct();
}

// Attaches or detaches the selection handlers, depending on bBind. Keeping both directions in one
// place means that a list added to the array is covered by construction and destruction alike. A
// handler must have the FHandler signature to fit into the array.
void UDisplayOptionWidget::BindComboBoxes(bool bBind)
{
    using FHandler = void (UDisplayOptionWidget::*)(FString, ESelectInfo::Type);
    const std::pair<UComboBoxString*, FHandler> Lists[] = {
        {DisplayModeComboBox, &UDisplayOptionWidget::OnSelectedDisplay},
        {ResolutionComboBox, &UDisplayOptionWidget::OnSelectedResolution},
        {FPSComboBox, &UDisplayOptionWidget::OnSelectedFPS},
    };
    for (const auto& [List, Handler] : Lists)
    {
        // A layout may lack one of the lists; the others are still handled.
        if (!List)
        {
            continue;
        }
        // Removing first makes repeated binding harmless: two calls with true leave one handler,
        // not two. It also clears any other binding this page has made on the same delegate.
        List->OnSelectionChanged.RemoveAll(this);
        if (bBind)
        {
            List->OnSelectionChanged.AddUObject(this, Handler);
        }
    }
}

void UDisplayOptionWidget::RebuildGraphicOptions()
{
    // The first callback gives a row its ID and the second makes it show its texts.
    // OnOpenGraphicOption reads GraphicTextID, so a row needs its ID before it is opened.
    FOptionPageBindings::RebuildRows(
        *this, GraphicOptionWidget, GraphicOptionIDList, GraphicOptionWidgetClass,
        TEXT("GraphicOptionWidgetClass"), GraphicVerticalBox, TEXT("GraphicVerticalBox"),
        [](UGraphicOptionWidget& Row, FName ID) { Row.SetGraphicTextID(ID); },
        [](UGraphicOptionWidget& Row) { Row.OnOpenGraphicOption(); });
}

void UDisplayOptionWidget::OnOpenLanguageOption()
{
    // If no localization object is found the labels keep their present text, but the focus still
    // moves below. The rows' own texts are not part of this table; they are shown through
    // OnOpenGraphicOption.
    if (const UInstanceLocalize* Localize = FInterfaceTextLabel::FindLocalize(this))
    {
        FOptionPageBindings::ShowTexts(*this, Labels, *Localize);
    }
    if (ApplyButton)
    {
        ApplyButton->SetKeyboardFocus();
    }
}

void UDisplayOptionWidget::AddAllButtons(UButton* NewButton)
{
    if (NewButton)
    {
        // Adding the same button twice leaves one entry. Buttons added this way last until the
        // next NativeConstruct resets the list.
        AllButtons.AddUnique(NewButton);
    }
}

void UDisplayOptionWidget::OnSelectedDisplay(FString Display, ESelectInfo::Type seltype)
{
    (void)Display;
    (void)seltype;
}

void UDisplayOptionWidget::OnSelectedResolution(FString Resolution, ESelectInfo::Type seltype)
{
    (void)Resolution;
    (void)seltype;
}

void UDisplayOptionWidget::OnSelectedFPS(FString FPS, ESelectInfo::Type seltype)
{
    (void)FPS;
    (void)seltype;
}

OPTION_PAGE_EVENT(UDisplayOptionWidget, OnEventVsyncOnButtonClicked)
OPTION_PAGE_EVENT(UDisplayOptionWidget, OnEventVsyncOffButtonClicked)
OPTION_PAGE_EVENT(UDisplayOptionWidget, OnEventDiscardButtonClicked)
OPTION_PAGE_EVENT(UDisplayOptionWidget, OnEventApplyButtonClicked)
OPTION_PAGE_EVENT(UDisplayOptionWidget, OnEventConfirmButtonClicked)
OPTION_PAGE_EVENT(UDisplayOptionWidget, OnEventLowButtonClicked)
OPTION_PAGE_EVENT(UDisplayOptionWidget, OnEventMediumButtonClicked)
OPTION_PAGE_EVENT(UDisplayOptionWidget, OnEventHighButtonClicked)
OPTION_PAGE_EVENT(UDisplayOptionWidget, OnEventEpicButtonClicked)
