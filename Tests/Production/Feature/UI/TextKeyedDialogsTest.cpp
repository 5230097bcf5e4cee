// The older text-keyed dialogs: their labels' design-time texts are identifiers shown in the current
// language (and kept when the dialog is shown again), their buttons raise the layout's events once
// each, and the exit dialog opens itself on construction with the focus on cancel.
#include "Feature/UI/ConfirmWidget.h"
#include "Feature/UI/ExitWithoutConfirmWidget.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/Settings/UIInterfaceTextDataTable.h"
#include "Feature/UI/Options/OptionWidget.h"
#include "GameFramework/PlayerController.h"
#include "Options/OptionPagesTestSupport.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Where the dialogs' events go. The widgets are made by CreateWidget and hold no link to the
// fixture, so SetUp points this at the fixture's own log and TearDown clears it; an event raised
// outside a test is then dropped rather than written to a destroyed vector.
std::vector<std::string>* GDialogLog = nullptr;

void LogDialog(const char* Line)
{
    if (GDialogLog)
    {
        GDialogLog->push_back(Line);
    }
}
} // namespace

using OptionPagesTest::BuildLayout;

// A confirm dialog with a layout built in code. Two of its labels name rows of the fixture's
// table; TXT_Unknown has no row there, which gives the test its missing-text case.
class UTestConfirmWidget : public UConfirmWidget
{
    DECLARE_CLASS(UTestConfirmWidget, UConfirmWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        BuildLayout(Tree,
                    {{TEXT("RecheckText"), TEXT("TXT_Recheck")},
                     {TEXT("ConfirmText"), TEXT("TXT_Yes")},
                     {TEXT("CancelText"), TEXT("TXT_Unknown")}},
                    {TEXT("ConfirmButton"), TEXT("CancelButton")});
    }
    // The three overrides replace the native bodies of the layout's events, so a log line proves
    // that the event was raised.
    void OnEventOpenConfirmWidget_Implementation() override { LogDialog("opened"); }
    void OnEvenConfirmButtonClicked_Implementation() override { LogDialog("confirm clicked"); }
    void OnEvenCancelButtonClicked_Implementation() override { LogDialog("cancel clicked"); }
};
IMPLEMENT_CLASS(UTestConfirmWidget, "/Script/ProductionTests") {}

// The exit dialog's counterpart, whose three labels all have rows in the table. Its log lines let
// the test tell the two buttons apart.
class UTestExitWithoutConfirmWidget : public UExitWithoutConfirmWidget
{
    DECLARE_CLASS(UTestExitWithoutConfirmWidget, UExitWithoutConfirmWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        BuildLayout(Tree,
                    {{TEXT("ConfirmMassageText"), TEXT("TXT_Recheck")},
                     {TEXT("CancelText"), TEXT("TXT_No")},
                     {TEXT("ExitText"), TEXT("TXT_Yes")}},
                    {TEXT("CancelButton"), TEXT("ExitButton")});
    }
    void OnEventCancelButtonClicked_Implementation() override { LogDialog("cancel clicked"); }
    void OnEventExitButtonClicked_Implementation() override { LogDialog("exit clicked"); }
};
IMPLEMENT_CLASS(UTestExitWithoutConfirmWidget, "/Script/ProductionTests") {}

namespace
{
// A running game whose interface text table has Thai and English texts; the language is Thai.
class TextKeyedDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the game starts, so no event can come too early for the log.
        GDialogLog = &Log;
        ASSERT_TRUE(Game.Start());
        Controller = Game.World()->SpawnActor<APlayerController>();
        ASSERT_NE(Controller, nullptr);
        Localize = Game.GameInstance()->GetInstanceLocalize();
        ASSERT_NE(Localize, nullptr);
        UDataTable* Table = NewObject<UDataTable>(Localize);
        Table->SetRowStruct(UIInterfaceTextDataTable::StaticStruct());
        for (const auto& [Name, Thai] :
             {std::pair{TEXT("TXT_Recheck"), TEXT("Sure?")}, std::pair{TEXT("TXT_Yes"), TEXT("Yes")},
              std::pair{TEXT("TXT_No"), TEXT("No")}})
        {
            // The three rows share one English text, so a switch of language shows as "en" on a
            // label whichever row it uses.
            UIInterfaceTextDataTable Row;
            Row.Text_Th = FText::FromString(Thai);
            Row.Text_En = FText::FromString(TEXT("en"));
            Table->AddRow(FName(Name), Row);
        }
        Localize->SetUIInterfaceTextDataTable(Table);
        Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::Thai);
    }
    void TearDown() override { GDialogLog = nullptr; }
    static FString Shown(const UTextBlock* Label) { return Label->GetText().ToString(); }

    std::vector<std::string> Log;
    FGameRuns Game;
    APlayerController* Controller = nullptr;
    UInstanceLocalize* Localize = nullptr;
};
} // namespace

TEST_F(TextKeyedDialogsTest, TheConfirmWidgetShowsItsIdentifiersAndKeepsThemWhenShownAgain)
{
    UTestConfirmWidget* Widget = CreateWidget<UTestConfirmWidget>(Controller);
    ASSERT_NE(Widget, nullptr);
    // The second pass starts with labels that already show "Sure?", "Yes" and "NotFound". If the
    // identifiers were read again from the labels, RecheckTextID would now be "Sure?" and the
    // lookup would fail.
    for (int32 Showing = 0; Showing < 2; ++Showing)
    {
        SCOPED_TRACE(Showing);
        Widget->AddToViewport();
        EXPECT_EQ(Widget->RecheckTextID, FName(TEXT("TXT_Recheck")));
        // The identifier is kept even though no row carries it; the failed lookup shows later, as
        // NotFound on the label.
        EXPECT_EQ(Widget->CancelTextID, FName(TEXT("TXT_Unknown")));
        Widget->OnOpenConfirmWidget();
        EXPECT_EQ(Shown(Widget->RecheckText), TEXT("Sure?"));
        EXPECT_EQ(Shown(Widget->ConfirmText), TEXT("Yes"));
        EXPECT_EQ(Shown(Widget->CancelText), TEXT("NotFound"));
        // Still two in the second pass: the list must not grow with each construct.
        EXPECT_EQ(Widget->AllButtons.Num(), 2);
        Widget->RemoveFromParent();
    }
    // A third showing without OnOpenConfirmWidget, so the log holds two "opened" lines for the two
    // passes above. The buttons have been through three constructs by now, and one click must
    // still give one line, not three.
    Widget->AddToViewport();
    Widget->ConfirmButton->Click();
    Widget->CancelButton->Click();
    EXPECT_EQ(Log, (std::vector<std::string>{"opened", "opened", "confirm clicked", "cancel clicked"}));
    UUserWidget* NewGameMenu = CreateWidget<UUserWidget>(Controller);
    Widget->SetNewGameWidgetParent(NewGameMenu);
    EXPECT_EQ(Widget->NewGameWidgetParent.Get(), NewGameMenu);
}

TEST_F(TextKeyedDialogsTest, TheExitDialogOpensOnConstructionWithTheFocusOnCancel)
{
    UTestExitWithoutConfirmWidget* Widget = CreateWidget<UTestExitWithoutConfirmWidget>(Controller);
    ASSERT_NE(Widget, nullptr);
    // No open call follows: the texts and the focus checked below must come from the construct
    // alone.
    Widget->AddToViewport();
    EXPECT_EQ(Shown(Widget->ConfirmMassageText), TEXT("Sure?"));
    EXPECT_EQ(Shown(Widget->CancelText), TEXT("No"));
    EXPECT_EQ(Shown(Widget->ExitText), TEXT("Yes"));
    EXPECT_TRUE(Widget->CancelButton->HasKeyboardFocus());

    // The labels were filled in Thai at construct; opening again looks their identifiers up in
    // English.
    Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::English);
    Widget->OnOpenConfirmExit();
    EXPECT_EQ(Shown(Widget->ExitText), TEXT("en"));

    UOptionWidget* Hub = CreateWidget<UOptionWidget>(Controller);
    Widget->SetOptionWidget(Hub);
    EXPECT_EQ(Widget->GetOptionWidget(), Hub);
    Widget->ExitButton->Click();
    Widget->CancelButton->Click();
    EXPECT_EQ(Log, (std::vector<std::string>{"exit clicked", "cancel clicked"}));
    EXPECT_EQ(Widget->AllButtons.Num(), 2);
}
