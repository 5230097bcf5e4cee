// The option hub and its display page: labels shown by identifier in the subtitle language, buttons
// bound in order to the layout's events, the exit dialog made once and reused, and one quality row
// per identifier of the display page, whose buttons join the page's.
#include "Feature/UI/Options/OptionWidget.h"

#include "Blueprint/GameViewportSubsystem.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/ComboBoxString.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/GameInstance.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/ExitWithoutConfirmWidget.h"
#include "Feature/UI/Options/DisplayOptionWidget.h"
#include "Feature/UI/Options/GraphicOptionWidget.h"
#include "GameFramework/PlayerController.h"
#include "OptionPagesTestSupport.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

using namespace OptionPagesTest;

// The option hub with a code-built layout and events that go to the log. TXT_Display is
// deliberately no row of the test table, so DisplayText shows what a failed lookup looks like.
class UTestOptionHub : public UOptionWidget
{
    DECLARE_CLASS(UTestOptionHub, UOptionWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        BuildLayout(Tree,
                    {{TEXT("TitleText"), TEXT("TXT_Options")},
                     {TEXT("GameplayText"), TEXT("TXT_Apply")},
                     {TEXT("DisplayText"), TEXT("TXT_Display")},
                     {TEXT("LanguageText"), TEXT("TXT_Options")},
                     {TEXT("ControlsText"), TEXT("TXT_Options")},
                     {TEXT("ExitText"), TEXT("TXT_Apply")}},
                    {TEXT("GameplayButton"), TEXT("DisplayButton"), TEXT("LanguageButton"),
                     TEXT("ControlsButton"), TEXT("ExitButton")});
    }
    void OnEventGameplayButtonClicked_Implementation() override { Record("gameplay"); }
    void OnEventDisplayButtonClicked_Implementation() override { Record("display"); }
    // A click on LanguageButton arrives here, as the hub has no separate language event in this
    // test: the expected log has "sound" in that button's place.
    void OnEventSoundButtonClicked_Implementation() override { Record("sound"); }
    void OnEventControlsButtonClicked_Implementation() override { Record("controls"); }
    void OnEventExitButtonClicked_Implementation() override { Record("exit"); }
    // Logs each opening that went through. An opening that stops early leaves no "open" in the
    // log, which the test without a localisation object relies on.
    void OnEventOpenOption_Implementation() override { Record("open"); }
};
IMPLEMENT_CLASS(UTestOptionHub, "/Script/ProductionTests") {}

// The dialog the hub creates on exit. It records no events, so all entries in the exit test's log
// come from the hub.
class UTestHubExitDialog : public UExitWithoutConfirmWidget
{
    DECLARE_CLASS(UTestHubExitDialog, UExitWithoutConfirmWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        BuildLayout(Tree, {{TEXT("ExitText"), TEXT("TXT_Apply")}},
                    {TEXT("CancelButton"), TEXT("ExitButton")});
    }
};
IMPLEMENT_CLASS(UTestHubExitDialog, "/Script/ProductionTests") {}

// One quality row. Its GraphicText carries TXT_Designer, which is not in the table, so a row that
// shows "Options" or "Apply" there must have used the identifier its page gave it. EpicText has
// another identifier than the other three levels, so a mix-up would show.
class UTestGraphicRow : public UGraphicOptionWidget
{
    DECLARE_CLASS(UTestGraphicRow, UGraphicOptionWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        BuildLayout(Tree,
                    {{TEXT("GraphicText"), TEXT("TXT_Designer")},
                     {TEXT("LowText"), TEXT("TXT_Apply")},
                     {TEXT("MediumText"), TEXT("TXT_Apply")},
                     {TEXT("HighText"), TEXT("TXT_Apply")},
                     {TEXT("EpicText"), TEXT("TXT_Options")}},
                    {TEXT("LowButton"), TEXT("MediumButton"), TEXT("HighButton"), TEXT("EpicButton")});
    }
    void OnEventLowButtonClicked_Implementation() override
    {
        // The row's identifier goes in front, because several rows and the page have buttons of
        // the same name. The row for Shadows writes "Shadows low", while the page's own Epic
        // button writes just "epic".
        Record(std::string(*GraphicTextID.ToString()) + " low");
    }
    void OnEventEpicButtonClicked_Implementation() override
    {
        Record(std::string(*GraphicTextID.ToString()) + " epic");
    }
};
IMPLEMENT_CLASS(UTestGraphicRow, "/Script/ProductionTests") {}

// The display page with nine buttons of its own, three lists and an empty box for the quality
// rows. EpicText carries an identifier the table lacks, so its lookup ends in "NotFound".
class UTestDisplayPage : public UDisplayOptionWidget
{
    DECLARE_CLASS(UTestDisplayPage, UDisplayOptionWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The array behind an initializer list lives as long as the list variable it initialises,
        // so it still exists when BuildLayout reads it below.
        std::initializer_list<std::pair<const TCHAR*, const TCHAR*>> Labels = {
            {TEXT("DisplayModeText"), TEXT("TXT_Options")}, {TEXT("ResolutionText"), TEXT("TXT_Options")},
            {TEXT("BrightnessText"), TEXT("TXT_Options")},  {TEXT("FPSText"), TEXT("TXT_Options")},
            {TEXT("VsyncText"), TEXT("TXT_Options")},       {TEXT("VsyncOnText"), TEXT("TXT_Options")},
            {TEXT("VsyncOffText"), TEXT("TXT_Options")},    {TEXT("DiscardText"), TEXT("TXT_Options")},
            {TEXT("ApplyText"), TEXT("TXT_Apply")},         {TEXT("ConfirmText"), TEXT("TXT_Options")},
            {TEXT("PresetsText"), TEXT("TXT_Options")},     {TEXT("LowText"), TEXT("TXT_Options")},
            {TEXT("MediumText"), TEXT("TXT_Options")},      {TEXT("HighText"), TEXT("TXT_Options")},
            {TEXT("EpicText"), TEXT("TXT_Unknown")}};
        // EpicButton is laid out first, but the page is expected to list it last of its nine, so
        // the order check tells the page's binding order from the layout order.
        BuildLayout(Tree, Labels,
                    {TEXT("EpicButton"), TEXT("VsyncOnButton"), TEXT("VsyncOffButton"), TEXT("DiscardButton"),
                     TEXT("ApplyButton"), TEXT("ConfirmButton"), TEXT("LowButton"), TEXT("MediumButton"),
                     TEXT("HighButton")},
                    {{TEXT("DisplayModeComboBox"), UComboBoxString::StaticClass()},
                     {TEXT("ResolutionComboBox"), UComboBoxString::StaticClass()},
                     {TEXT("FPSComboBox"), UComboBoxString::StaticClass()},
                     {TEXT("GraphicVerticalBox"), UVerticalBox::StaticClass()}});
    }
    void OnEventVsyncOnButtonClicked_Implementation() override { Record("vsync on"); }
    void OnEventApplyButtonClicked_Implementation() override { Record("apply"); }
    void OnEventEpicButtonClicked_Implementation() override { Record("epic"); }
};
IMPLEMENT_CLASS(UTestDisplayPage, "/Script/ProductionTests") {}

namespace
{
// Gives each button as "owner.button", in list order. The button name alone would not do, since
// LowButton exists on the display page and again on each quality row.
TArray<FString> NamesOf(const TArray<UButton*>& Buttons)
{
    TArray<FString> Names;
    for (const UButton* Button : Buttons)
    {
        // A button's outer is its widget tree, and the tree's outer is the user widget that owns
        // it, hence the two steps up.
        Names.Add(Button->GetOuter()->GetOuter()->GetName() + TEXT(".") + Button->GetName());
    }
    return Names;
}

class OptionHubTest : public FOptionPagesTest
{
protected:
    UTestOptionHub* MakeHub()
    {
        UTestOptionHub* Hub = CreateWidget<UTestOptionHub>(Controller);
        Hub->AddToViewport();
        return Hub;
    }
};
} // namespace

TEST_F(OptionHubTest, TheHubShowsItsLabelsInTheSubtitleLanguageAndRaisesEachButtonsEvent)
{
    UTestOptionHub* Hub = MakeHub();
    ASSERT_NE(Hub, nullptr);
    // The hub has taken the identifier from the label's design-time text, but the label still
    // shows that identifier, because nothing has opened the hub yet.
    EXPECT_EQ(Hub->TitleTextID, FName(TEXT("TXT_Options")));
    EXPECT_EQ(Shown(Hub->TitleText), TEXT("TXT_Options"));
    const FString HubName = Hub->GetName();
    EXPECT_EQ(NamesOf(Hub->AllButtons),
              (TArray<FString>{HubName + TEXT(".GameplayButton"), HubName + TEXT(".DisplayButton"),
                               HubName + TEXT(".LanguageButton"), HubName + TEXT(".ControlsButton"),
                               HubName + TEXT(".ExitButton")}));

    struct FCase
    {
        ESubtitleLanguageSelector Language;
        const TCHAR* Title;
        const TCHAR* Gameplay;
    };
    // Thai comes before English so that the second case has to change the labels back. The table
    // rows are filled with English and Thai texts only, so Brazilian Portuguese is expected to
    // show the English ones.
    for (const FCase& Case :
         {FCase{ESubtitleLanguageSelector::Thai, TEXT("Tuang"), TEXT("Chai")},
          FCase{ESubtitleLanguageSelector::English, TEXT("Options"), TEXT("Apply")},
          FCase{ESubtitleLanguageSelector::PortugueseBrazil, TEXT("Options"), TEXT("Apply")}})
    {
        SCOPED_TRACE(static_cast<int32>(Case.Language));
        Localize->SetCurrentSubtitleLanguage(Case.Language);
        Hub->OnOpenOption();
        EXPECT_EQ(Shown(Hub->TitleText), Case.Title);
        EXPECT_EQ(Shown(Hub->GameplayText), Case.Gameplay);
        EXPECT_EQ(Shown(Hub->DisplayText), TEXT("NotFound"));
        // The identifier has to survive the label's change. If it were read again from the label,
        // the second opening would look up "Tuang" and end in "NotFound".
        EXPECT_EQ(Hub->TitleTextID, FName(TEXT("TXT_Options")));
    }

    // Each opening in the loop above has logged "open", so the log is emptied before the clicks
    // are compared.
    Log.clear();
    // ExitButton is left out, because its click also involves the exit dialog, which has tests of
    // its own.
    for (UButton* Button :
         {Hub->GameplayButton, Hub->DisplayButton, Hub->LanguageButton, Hub->ControlsButton})
    {
        Button->Click();
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"gameplay", "display", "sound", "controls"}));
}

TEST_F(OptionHubTest, WithoutTheLocalisationObjectTheDesignerTextsStayAndNothingOpens)
{
    UTestOptionHub* Hub = MakeHub();
    // Disabling a button first makes an early return visible: a full opening enables the buttons
    // again, so a button that is still disabled shows that OnOpenOption stopped before that step.
    Hub->GameplayButton->SetIsEnabled(false);
    UInstanceLocalize* Kept = Game.GameInstance()->InstanceLocalize;
    // The pointer is null only for the one call and is put back before the expectations, so the
    // fixture ends with the game it started.
    Game.GameInstance()->InstanceLocalize = nullptr;
    Hub->OnOpenOption();
    Game.GameInstance()->InstanceLocalize = Kept;
    EXPECT_EQ(Shown(Hub->TitleText), TEXT("TXT_Options"));
    EXPECT_FALSE(Hub->GameplayButton->GetIsEnabled());
    EXPECT_TRUE(Log.empty());
}

TEST_F(OptionHubTest, WithoutAGameInstanceTheHubBindsNothing)
{
    // With no owner and the transient package as outer, the widget has no way to reach a game
    // instance. The class and the name have to be passed explicitly to get to the outer parameter.
    UTestOptionHub* Hub = CreateWidget<UTestOptionHub>(nullptr, UTestOptionHub::StaticClass(), NAME_None,
                                                       GetTransientPackage());
    ASSERT_NE(Hub, nullptr);
    Hub->AddToViewport();
    // Neither buttons nor identifiers are collected without a game instance, so the click below
    // finds no handler and logs nothing.
    EXPECT_TRUE(Hub->AllButtons.IsEmpty());
    EXPECT_TRUE(Hub->TitleTextID.IsNone());
    Hub->GameplayButton->Click();
    EXPECT_TRUE(Log.empty());
    // This hub was made outside the fixture's game, so the test takes it off the viewport itself.
    Hub->RemoveFromParent();
}

TEST_F(OptionHubTest, ExitMakesTheDialogOnceReusesItAndDisablesTheHub)
{
    UTestOptionHub* Hub = MakeHub();
    // The class is set after the hub is already on screen, which is early enough because the
    // dialog is made only when Exit is clicked.
    Hub->ExitWithoutConfirmWidgetClass = UTestHubExitDialog::StaticClass();
    UGameViewportSubsystem* Viewport = UGameViewportSubsystem::Get();
    ASSERT_NE(Viewport, nullptr);
    // The count already includes the hub, so after both exit clicks exactly one more widget is
    // expected: the dialog.
    const int32 WidgetsBefore = Viewport->GetWidgets().Num();

    Hub->ExitButton->Click();
    UExitWithoutConfirmWidget* Dialog = Hub->ExitWithoutConfirmWidget;
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->GetName(), TEXT("ExitWithoutConfirmWidget"));
    EXPECT_EQ(Viewport->GetWidgetZOrder(Dialog), 0);
    // The dialog has to know the hub that made it, and every button of the hub is disabled while
    // the dialog is up.
    EXPECT_EQ(Dialog->GetOptionWidget(), Hub);
    for (const UButton* Button : Hub->AllButtons)
    {
        EXPECT_FALSE(Button->GetIsEnabled()) << *Button->GetName();
    }

    // Collapsing stands for a dismissed dialog: it is hidden but still on the viewport. Opening
    // the hub again enables the buttons, so the second click on Exit can get through.
    Dialog->SetVisibility(ESlateVisibility::Collapsed);
    Hub->OnOpenOption();
    EXPECT_TRUE(Hub->ExitButton->GetIsEnabled());
    Hub->ExitButton->Click();
    // The second click must find the same dialog and make it visible again. A second dialog would
    // differ in its address and raise the widget count to WidgetsBefore + 2.
    EXPECT_EQ(Hub->ExitWithoutConfirmWidget, Dialog);
    EXPECT_EQ(Dialog->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_FALSE(Hub->ExitButton->GetIsEnabled());
    EXPECT_EQ(Viewport->GetWidgets().Num(), WidgetsBefore + 1);
    EXPECT_EQ(Shown(Dialog->ExitText), TEXT("Apply"));
    EXPECT_EQ(Log, (std::vector<std::string>{"exit", "open", "exit"}));
}

TEST_F(OptionHubTest, AnExitDialogClassOfAnotherKindLeavesNothingHalfDone)
{
    // Two unusable settings: no class at all, and a widget class that is not an exit dialog. The
    // cast gives both entries the type UClass*, without which the braced list would have no common
    // type for the loop.
    for (UClass* DialogClass : {static_cast<UClass*>(nullptr), UTestOptionHub::StaticClass()})
    {
        SCOPED_TRACE(DialogClass ? *DialogClass->GetName() : TEXT("none"));
        UTestOptionHub* Hub = MakeHub();
        Hub->ExitWithoutConfirmWidgetClass = DialogClass;
        // Counted anew in each round, after the hub was added, so a difference can come only from
        // the click.
        const int32 WidgetsBefore = UGameViewportSubsystem::Get()->GetWidgets().Num();
        Hub->ExitButton->Click();
        // A refused dialog must leave the hub as it was: no widget added, the buttons still
        // enabled and no "exit" event. Otherwise the player would face a disabled hub with no
        // dialog to leave it by.
        EXPECT_EQ(Hub->ExitWithoutConfirmWidget, nullptr);
        EXPECT_EQ(UGameViewportSubsystem::Get()->GetWidgets().Num(), WidgetsBefore);
        EXPECT_TRUE(Hub->ExitButton->GetIsEnabled());
        EXPECT_TRUE(Log.empty());
        EXPECT_TRUE(Game.Log().Contains(TEXT("ExitWithoutConfirmWidgetClass")));
        // Each round makes its own hub, so this one leaves the viewport before the next arrives.
        Hub->RemoveFromParent();
    }
}

namespace
{
class DisplayOptionTest : public FOptionPagesTest
{
protected:
    // Sets the row class and the identifiers after creating the page but before showing it,
    // because the rows are made when the page goes on the viewport. Identifiers added later would
    // get no row until the page is shown again.
    UTestDisplayPage* MakePage(std::initializer_list<const TCHAR*> IDs)
    {
        UTestDisplayPage* Page = CreateWidget<UTestDisplayPage>(Controller);
        Page->GraphicOptionWidgetClass = UTestGraphicRow::StaticClass();
        for (const TCHAR* ID : IDs)
        {
            Page->GraphicOptionIDList.Add(FName(ID));
        }
        Page->AddToViewport();
        return Page;
    }
};
} // namespace

TEST_F(DisplayOptionTest, ThePageMakesOneRowPerIdentifierAndTheirButtonsFollowItsOwn)
{
    // Thai is set before the page exists, so the rows must already show Thai texts when they are
    // made, before the page's own OnOpenLanguageOption runs.
    Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::Thai);
    // Shadows is not in the text table, so its row is made like the others but its title reads
    // "NotFound".
    UTestDisplayPage* Page = MakePage({TEXT("TXT_Options"), TEXT("Shadows"), TEXT("TXT_Apply")});
    ASSERT_EQ(Page->GraphicOptionWidget.Num(), 3);
    ASSERT_EQ(Page->GraphicVerticalBox->GetChildrenCount(), 3);
    TArray<FName> RowIDs;
    // Walks the box in display order and checks that each row is also the one the map holds for
    // its identifier. The collected identifiers must then equal the page's list, order included.
    for (int32 Index = 0; Index < 3; ++Index)
    {
        const UGraphicOptionWidget* Row =
            Cast<UGraphicOptionWidget>(Page->GraphicVerticalBox->GetChildAt(Index));
        ASSERT_NE(Row, nullptr);
        EXPECT_EQ(Page->GraphicOptionWidget.FindRef(Row->GraphicTextID), Row);
        EXPECT_EQ(Row->GetOwningDisplayOption(), Page);
        RowIDs.Add(Row->GraphicTextID);
    }
    EXPECT_EQ(RowIDs, Page->GraphicOptionIDList);
    const UGraphicOptionWidget* Shadows = Page->GraphicOptionWidget.FindRef(FName(TEXT("Shadows")));
    EXPECT_EQ(Shown(Shadows->GraphicText), TEXT("NotFound"));
    // The row's other labels keep their own design-time identifiers: EpicText carries TXT_Options
    // and so shows "Tuang", even in the row whose title was not found.
    EXPECT_EQ(Shown(Shadows->EpicText), TEXT("Tuang"));
    EXPECT_EQ(Shown(Page->GraphicOptionWidget.FindRef(FName(TEXT("TXT_Apply")))->GraphicText), TEXT("Chai"));

    TArray<FString> Expected;
    // The page's nine buttons come first, with EpicButton after HighButton although the layout
    // creates it first.
    for (const TCHAR* Name : {TEXT("VsyncOnButton"), TEXT("VsyncOffButton"), TEXT("DiscardButton"),
                              TEXT("ApplyButton"), TEXT("ConfirmButton"), TEXT("LowButton"),
                              TEXT("MediumButton"), TEXT("HighButton"), TEXT("EpicButton")})
    {
        Expected.Add(Page->GetName() + TEXT(".") + Name);
    }
    // Then come four buttons per row, in the order of the identifiers: 9 + 3 * 4 = 21 entries in
    // all.
    for (const TCHAR* ID : {TEXT("TXT_Options"), TEXT("Shadows"), TEXT("TXT_Apply")})
    {
        const FString RowName = Page->GraphicOptionWidget.FindRef(FName(ID))->GetName();
        for (const TCHAR* Name :
             {TEXT("LowButton"), TEXT("MediumButton"), TEXT("HighButton"), TEXT("EpicButton")})
        {
            Expected.Add(RowName + TEXT(".") + Name);
        }
    }
    EXPECT_EQ(NamesOf(Page->AllButtons), Expected);

    // Opening looks up the page's own labels and also moves the keyboard focus to ApplyButton.
    // EpicText has no row in the table and shows "NotFound".
    Page->OnOpenLanguageOption();
    EXPECT_EQ(Shown(Page->ApplyText), TEXT("Chai"));
    EXPECT_EQ(Shown(Page->EpicText), TEXT("NotFound"));
    EXPECT_TRUE(Page->ApplyButton->HasKeyboardFocus());

    // Choosing a display mode leaves no entry: the expected log starts with the Vsync click.
    Page->DisplayModeComboBox->AddOption(TEXT("Fullscreen"));
    Page->DisplayModeComboBox->SetSelectedIndex(0);
    Page->VsyncOnButton->Click();
    Page->ApplyButton->Click();
    Page->EpicButton->Click();
    Shadows->LowButton->Click();
    Shadows->EpicButton->Click();
    EXPECT_EQ(Log, (std::vector<std::string>{"vsync on", "apply", "epic", "Shadows low", "Shadows epic"}));
}

TEST_F(DisplayOptionTest, ShownAgainThePageListsEachRowAndButtonOnce)
{
    UTestDisplayPage* Page = MakePage({TEXT("Shadows"), TEXT("Textures")});
    // Kept only to compare addresses. Showing the page again makes new rows, so a pointer to a row
    // must not be held across a removal.
    UGraphicOptionWidget* OldShadows = Page->GraphicOptionWidget.FindRef(FName(TEXT("Shadows")));
    Page->RemoveFromParent();
    Page->AddToViewport();
    EXPECT_EQ(Page->GraphicVerticalBox->GetChildrenCount(), 2);
    // 9 page buttons and 4 for each of the 2 rows make 17. Buttons left over from the first
    // showing would push the count higher.
    EXPECT_EQ(Page->AllButtons.Num(), 9 + 2 * 4);
    EXPECT_NE(Page->GraphicOptionWidget.FindRef(FName(TEXT("Shadows"))), OldShadows);
    // One click, one entry: a handler bound a second time by the second showing would log "apply"
    // twice.
    Page->ApplyButton->Click();
    Page->GraphicOptionWidget.FindRef(FName(TEXT("Shadows")))->LowButton->Click();
    EXPECT_EQ(Log, (std::vector<std::string>{"apply", "Shadows low"}));
}

TEST_F(DisplayOptionTest, AQualityRowOutsideADisplayPageBindsNothing)
{
    // The row is created straight from the controller, so it has no display page to belong to.
    UTestGraphicRow* Row = CreateWidget<UTestGraphicRow>(Controller);
    Row->SetGraphicTextID(FName(TEXT("TXT_Apply")));
    Row->AddToViewport();
    Row->LowButton->Click();
    EXPECT_TRUE(Log.empty());
    // Without a display page the row neither binds its buttons nor takes the identifiers of its
    // level labels.
    EXPECT_TRUE(Row->LowTextID.IsNone());
    // The title still works, because its identifier was set directly: TXT_Apply gives "Apply" in
    // English.
    Row->OnOpenGraphicOption();
    EXPECT_EQ(Shown(Row->GraphicText), TEXT("Apply"));
    EXPECT_EQ(Row->GetOwningDisplayOption(), nullptr);
}

TEST_F(DisplayOptionTest, WithoutARowClassThePageLogsAndMakesNoRows)
{
    // MakePage is not used here, because it would set the row class whose absence this test is
    // about.
    UTestDisplayPage* Page = CreateWidget<UTestDisplayPage>(Controller);
    Page->GraphicOptionIDList.Add(FName(TEXT("Shadows")));
    Page->AddToViewport();
    EXPECT_TRUE(Page->GraphicOptionWidget.IsEmpty());
    // The page's own nine buttons are bound all the same, so a missing row class costs only the
    // quality rows.
    EXPECT_EQ(Page->AllButtons.Num(), 9);
    EXPECT_TRUE(Game.Log().Contains(TEXT("no GraphicOptionWidgetClass")));
}
