// The controls page and its key list: the page opens at construction with the focus on Apply, Remap
// makes the key list once and reuses it while the page's buttons stay disabled, and the list makes
// one row per action, keyed by the action's identifier, whose key buttons join the list's.
#include "Feature/UI/Options/ControlsOptionWidget.h"

#include "Blueprint/GameViewportSubsystem.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/ScrollBox.h"
#include "Components/TextBlock.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/Options/ButtonConfigListWidget.h"
#include "Feature/UI/Options/ButtonConfigWidget.h"
#include "GameFramework/PlayerController.h"
#include "OptionPagesTestSupport.h"
#include "UObject/Reflection.h"

using namespace OptionPagesTest;

// A controls page with a full layout, four of whose click events write to the log. A click on one
// of the other buttons leaves no entry.
class UTestControlsPage : public UControlsOptionWidget
{
    DECLARE_CLASS(UTestControlsPage, UControlsOptionWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // Pairs of a text widget's name and its text identifier. SensitivityText gets TXT_Unknown,
        // which has no entry in the text table, to show that a failed lookup reads "NotFound".
        std::initializer_list<std::pair<const TCHAR*, const TCHAR*>> Labels = {
            {TEXT("SchemesText"), TEXT("TXT_Options")},     {TEXT("KeyboardText"), TEXT("TXT_Options")},
            {TEXT("GamepadText"), TEXT("TXT_Options")},     {TEXT("CameraText"), TEXT("TXT_Options")},
            {TEXT("InvertXText"), TEXT("TXT_Options")},     {TEXT("InvertXOnText"), TEXT("TXT_Options")},
            {TEXT("InvertXOffText"), TEXT("TXT_Options")},  {TEXT("InvertYText"), TEXT("TXT_Options")},
            {TEXT("InvertYOnText"), TEXT("TXT_Options")},   {TEXT("InvertYOffText"), TEXT("TXT_Options")},
            {TEXT("SensitivityText"), TEXT("TXT_Unknown")}, {TEXT("ButtonConfigText"), TEXT("TXT_Options")},
            {TEXT("RemapText"), TEXT("TXT_Options")},       {TEXT("DiscardText"), TEXT("TXT_Options")},
            {TEXT("ApplyText"), TEXT("TXT_Apply")},         {TEXT("ConfirmText"), TEXT("TXT_Options")}};
        // ConfirmButton comes first here and DiscardButton before ApplyButton, unlike in the order
        // the first test expects. AllButtons therefore has to be ordered by the page and not by
        // the layout.
        BuildLayout(Tree, Labels,
                    {TEXT("ConfirmButton"), TEXT("KeyboardButton"), TEXT("GamepadButton"),
                     TEXT("InvertXOnButton"), TEXT("InvertXOffButton"), TEXT("InvertYOnButton"),
                     TEXT("InvertYOffButton"), TEXT("RemapButton"), TEXT("DiscardButton"),
                     TEXT("ApplyButton")});
    }
    void OnEventKeyboardButtonClicked_Implementation() override { Record("keyboard"); }
    void OnEventInvertYOffButtonClicked_Implementation() override { Record("invert y off"); }
    void OnEventRemapButtonClicked_Implementation() override { Record("remap"); }
    void OnEventConfirmButtonClicked_Implementation() override { Record("confirm"); }
};
IMPLEMENT_CLASS(UTestControlsPage, "/Script/ProductionTests") {}

// A row of the key list that logs its clicks together with its own identifier.
class UTestKeyRow : public UButtonConfigListWidget
{
    DECLARE_CLASS(UTestKeyRow, UButtonConfigListWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The dashes are placeholders; a row gets its real texts when it is opened with the
        // identifiers of its action.
        BuildLayout(Tree,
                    {{TEXT("KeyNameText"), TEXT("-")},
                     {TEXT("KeyboardKeyText"), TEXT("-")},
                     {TEXT("GamepadKeyText"), TEXT("-")}},
                    {TEXT("KeyboardKeyButton"), TEXT("GamepadKeyButton")});
    }
    void OnEventKeyboardKeyButtonClicked_Implementation() override
    {
        // The identifier makes the rows distinguishable in the log: the first row writes
        // "TXT_Options keyboard key", the second starts with "TXT_Apply".
        Record(std::string(*KeyNameTextID.ToString()) + " keyboard key");
    }
    void OnEventGamepadKeyButtonClicked_Implementation() override
    {
        Record(std::string(*KeyNameTextID.ToString()) + " gamepad key");
    }
};
IMPLEMENT_CLASS(UTestKeyRow, "/Script/ProductionTests") {}

// A key list with two actions, set up in its constructor so that the page can create it from the
// class alone.
class UTestKeyList : public UButtonConfigWidget
{
    DECLARE_CLASS(UTestKeyList, UButtonConfigWidget)
public:
    UTestKeyList()
    {
        ButtonConfigListWidgetClass = UTestKeyRow::StaticClass();
        // Each entry holds the identifiers for the action's name, its keyboard key and its gamepad
        // key; the first also becomes the row's key in the map. Text identifiers stand in for
        // actions, so in Thai this row reads "Tuang", "Chai" and "NotFound".
        ButtonKeys.Add({FName(TEXT("TXT_Options")), FName(TEXT("TXT_Apply")), FName(TEXT("TXT_Unknown"))});
        ButtonKeys.Add({FName(TEXT("TXT_Apply")), FName(TEXT("TXT_Options")), FName(TEXT("TXT_Apply"))});
    }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // Only ConfirmText uses TXT_Apply, so its text can be told from the others. The scroll box
        // is passed separately with its class, because it is neither a label nor a button; the
        // rows are added to it.
        BuildLayout(Tree,
                    {{TEXT("ButtonConfigText"), TEXT("TXT_Options")},
                     {TEXT("KeyboardText"), TEXT("TXT_Options")},
                     {TEXT("GamepadText"), TEXT("TXT_Options")},
                     {TEXT("SetDefaultText"), TEXT("TXT_Options")},
                     {TEXT("CancelText"), TEXT("TXT_Options")},
                     {TEXT("ConfirmText"), TEXT("TXT_Apply")}},
                    {TEXT("SetDefaultButton"), TEXT("CancelButton"), TEXT("ConfirmButton")},
                    {{TEXT("ButtonConfigListScrollBox"), UScrollBox::StaticClass()}});
    }
    void OnEventSetDefaultButtonClicked_Implementation() override { Record("set default"); }
    void OnEventCancelButtonClicked_Implementation() override { Record("cancel"); }
};
IMPLEMENT_CLASS(UTestKeyList, "/Script/ProductionTests") {}

namespace
{
class ControlsOptionTest : public FOptionPagesTest
{
protected:
    // Adding the page to the viewport constructs it, and with that it opens, fills its texts and
    // sets the focus. The key list's class can still be set afterwards, as it is first needed when
    // Remap is clicked.
    UTestControlsPage* MakePage()
    {
        UTestControlsPage* Page = CreateWidget<UTestControlsPage>(Controller);
        Page->AddToViewport();
        return Page;
    }
};
} // namespace

TEST_F(ControlsOptionTest, ThePageOpensAtConstructionWithItsButtonsInOrderAndTheFocusOnApply)
{
    // Set before the page is made, because the page looks up its texts while it is constructed.
    Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::Thai);
    UTestControlsPage* Page = MakePage();
    TArray<UButton*> Expected = {Page->KeyboardButton,   Page->GamepadButton,   Page->InvertXOnButton,
                                 Page->InvertXOffButton, Page->InvertYOnButton, Page->InvertYOffButton,
                                 Page->RemapButton,      Page->ApplyButton,     Page->DiscardButton,
                                 Page->ConfirmButton};
    EXPECT_EQ(Page->AllButtons, Expected);
    EXPECT_EQ(Shown(Page->ApplyText), TEXT("Chai"));
    EXPECT_EQ(Shown(Page->SchemesText), TEXT("Tuang"));
    EXPECT_EQ(Shown(Page->SensitivityText), TEXT("NotFound"));
    EXPECT_EQ(Page->ApplyTextID, FName(TEXT("TXT_Apply")));
    // ApplyButton is eighth in the list, so the focus is a choice of the page and not simply its
    // first button.
    EXPECT_TRUE(Page->ApplyButton->HasKeyboardFocus());

    // The three clicks cover the start, the middle and the end of the button list, and the log
    // shows that each reached its own handler, in order.
    Page->KeyboardButton->Click();
    Page->InvertYOffButton->Click();
    Page->ConfirmButton->Click();
    EXPECT_EQ(Log, (std::vector<std::string>{"keyboard", "invert y off", "confirm"}));
}

TEST_F(ControlsOptionTest, RemapMakesTheKeyListOnceReusesItAndKeepsThePageDisabled)
{
    UTestControlsPage* Page = MakePage();
    Page->ButtonConfigWidgetClass = UTestKeyList::StaticClass();
    UGameViewportSubsystem* Viewport = UGameViewportSubsystem::Get();
    // Counted with the page already on screen, so the key list is the only widget that can raise
    // the number.
    const int32 WidgetsBefore = Viewport->GetWidgets().Num();

    Page->RemapButton->Click();
    UButtonConfigWidget* List = Page->ButtonConfigWidget;
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->GetName(), TEXT("ButtonConfigListWidget"));
    EXPECT_EQ(Viewport->GetWidgetZOrder(List), 0);
    EXPECT_EQ(List->GetControlsOptionWidget(), Page);
    EXPECT_EQ(Shown(List->ConfirmText), TEXT("Apply"));
    // The loop includes RemapButton itself, so a second click cannot open the list again while it
    // is up.
    for (const UButton* Button : Page->AllButtons)
    {
        EXPECT_FALSE(Button->GetIsEnabled()) << *Button->GetName();
    }

    // Hides the list without removing it, so the page keeps its pointer. RemapButton has to be
    // enabled by hand because the first click disabled it along with the rest.
    List->SetVisibility(ESlateVisibility::Hidden);
    Page->RemapButton->SetIsEnabled(true);
    Page->RemapButton->Click();
    // The same object has to come back visible, and the widget count may have grown by one only,
    // from the first click.
    EXPECT_EQ(Page->ButtonConfigWidget, List);
    EXPECT_EQ(List->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_FALSE(Page->RemapButton->GetIsEnabled());
    EXPECT_EQ(Viewport->GetWidgets().Num(), WidgetsBefore + 1);
    EXPECT_EQ(Log, (std::vector<std::string>{"remap", "remap"}));

    // Opening the page again is what gives its buttons back after the key list has disabled them.
    Page->OnOpenControlsOption();
    EXPECT_TRUE(Page->RemapButton->GetIsEnabled());
}

TEST_F(ControlsOptionTest, TheKeyListMakesOneRowPerActionKeyedByItsIdentifier)
{
    // The language has to be chosen before the list is made, since the rows take their texts when
    // they are created.
    Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::Thai);
    UTestControlsPage* Page = MakePage();
    Page->ButtonConfigWidgetClass = UTestKeyList::StaticClass();
    Page->RemapButton->Click();
    UButtonConfigWidget* List = Page->ButtonConfigWidget;
    ASSERT_NE(List, nullptr);
    // One row for each entry of ButtonKeys. The map and the scroll box are checked separately
    // because a row could be in one and be missing from the other.
    ASSERT_EQ(List->ButtonConfigListWidget.Num(), 2);
    ASSERT_EQ(List->ButtonConfigListScrollBox->GetChildrenCount(), 2);
    // FindRef gives null for a key that is not in the map, so the two asserts below also prove
    // that the rows are stored under their first identifier.
    UButtonConfigListWidget* Options = List->ButtonConfigListWidget.FindRef(FName(TEXT("TXT_Options")));
    UButtonConfigListWidget* Apply = List->ButtonConfigListWidget.FindRef(FName(TEXT("TXT_Apply")));
    ASSERT_NE(Options, nullptr);
    ASSERT_NE(Apply, nullptr);
    // The rows appear in the order of the ButtonKeys entries, Options before Apply.
    EXPECT_EQ(List->ButtonConfigListScrollBox->GetChildAt(0), Options);
    EXPECT_EQ(List->ButtonConfigListScrollBox->GetChildAt(1), Apply);
    EXPECT_EQ(Shown(Options->KeyNameText), TEXT("Tuang"));
    EXPECT_EQ(Shown(Options->KeyboardKeyText), TEXT("Chai"));
    EXPECT_EQ(Shown(Options->GamepadKeyText), TEXT("NotFound"));
    EXPECT_EQ(Shown(Apply->GamepadKeyText), TEXT("Chai"));
    // The list's own three buttons come first, then the keyboard and gamepad buttons of each row
    // in row order: 3 + 2 * 2 = 7.
    EXPECT_EQ(List->AllButtons,
              (TArray<UButton*>{List->SetDefaultButton, List->CancelButton, List->ConfirmButton,
                                Options->KeyboardKeyButton, Options->GamepadKeyButton,
                                Apply->KeyboardKeyButton, Apply->GamepadKeyButton}));

    // The click on Remap has already logged "remap", so the log is emptied to leave only the
    // clicks below.
    Log.clear();
    List->SetDefaultButton->Click();
    Options->KeyboardKeyButton->Click();
    Apply->GamepadKeyButton->Click();
    EXPECT_EQ(Log,
              (std::vector<std::string>{"set default", "TXT_Options keyboard key", "TXT_Apply gamepad key"}));
}

TEST_F(ControlsOptionTest, AKeyListClassOfAnotherKindLeavesNothingHalfDone)
{
    // Covers no class at all and a widget class that is not a key list. The cast gives both
    // elements the type UClass*, without which the type of the braced list could not be deduced.
    for (UClass* ListClass : {static_cast<UClass*>(nullptr), UTestKeyRow::StaticClass()})
    {
        SCOPED_TRACE(ListClass ? *ListClass->GetName() : TEXT("none"));
        UTestControlsPage* Page = MakePage();
        Page->ButtonConfigWidgetClass = ListClass;
        // Taken with the new page on screen, so an unchanged count means that no list was added
        // and none was left behind.
        const int32 WidgetsBefore = UGameViewportSubsystem::Get()->GetWidgets().Num();
        Page->RemapButton->Click();
        EXPECT_EQ(Page->ButtonConfigWidget, nullptr);
        EXPECT_EQ(UGameViewportSubsystem::Get()->GetWidgets().Num(), WidgetsBefore);
        // The button is still enabled and the log is empty, so the page gave up before disabling
        // its buttons and before raising the remap event.
        EXPECT_TRUE(Page->RemapButton->GetIsEnabled());
        EXPECT_TRUE(Log.empty());
        EXPECT_TRUE(Game.Log().Contains(TEXT("is not a key list")));
        // Takes the page off so that the next pass starts without it.
        Page->RemoveFromParent();
    }
}

TEST_F(ControlsOptionTest, AKeyRowOutsideAKeyListBindsNothing)
{
    // The row is created from the controller directly, so no key list gives it its texts or binds
    // its buttons.
    UTestKeyRow* Row = CreateWidget<UTestKeyRow>(Controller);
    Row->SetKeyTextID(FName(TEXT("TXT_Apply")));
    Row->AddToViewport();
    // The row is on screen, yet the click logs nothing, because its buttons are bound only as part
    // of a key list.
    Row->KeyboardKeyButton->Click();
    EXPECT_TRUE(Log.empty());
    // The texts can still be filled by opening the row. Only the name's identifier was set, so the
    // name reads "Apply" while the keyboard key, left without one, reads "NotFound".
    Row->OnOpenButtonConfigList();
    EXPECT_EQ(Shown(Row->KeyNameText), TEXT("Apply"));
    EXPECT_EQ(Shown(Row->KeyboardKeyText), TEXT("NotFound"));
}
