// The key selector: clicked, it takes the next key press that reaches the UI (before any widget and
// the game), shows it without modifiers and tells OnKeySelected; one selector waits at a time.
#include "Components/InputKeySelector.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/VerticalBox.h"
#include "Engine/GameInstance.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Two selectors; records what they select and every key press that reaches the widget itself.
class UTestKeySelectorWidget : public UUserWidget
{
    DECLARE_CLASS(UTestKeySelectorWidget, UUserWidget)
public:
    // Stays null while CreateWidget runs, because the fixture assigns it afterwards; Record drops
    // events until then.
    FEventLog* Log = nullptr;
    UInputKeySelector* First = nullptr;
    UInputKeySelector* Second = nullptr;

    void OnFirstSelected(FInputChord Chord) { Record(TEXT("First selected ") + Chord.Key.ToString()); }
    void OnSecondSelected(FInputChord Chord) { Record(TEXT("Second selected ") + Chord.Key.ToString()); }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        First = Tree.ConstructWidget<UInputKeySelector>(UInputKeySelector::StaticClass(), TEXT("First"));
        Second = Tree.ConstructWidget<UInputKeySelector>(UInputKeySelector::StaticClass(), TEXT("Second"));
        Column->AddChild(First);
        Column->AddChild(Second);
        First->OnKeySelected.AddDynamic(this, &UTestKeySelectorWidget::OnFirstSelected);
        Second->OnKeySelected.AddDynamic(this, &UTestKeySelectorWidget::OnSecondSelected);
    }
    // Logs and handles each key press routed to the focused widget. A press that a waiting
    // selector takes leaves no "widget down" entry, which is how the tests tell the two routes
    // apart.
    FReply NativeOnKeyDown(const FGeometry&, const FKeyEvent& Event) override
    {
        Record(TEXT("widget down ") + Event.GetKey().ToString());
        return FReply::Handled();
    }
    void Record(const FString& Event) const
    {
        if (Log)
        {
            Log->Add(Event);
        }
    }
};

IMPLEMENT_CLASS(UTestKeySelectorWidget, "/Script/UMGTests")
{
    // Both handlers are bound by AddDynamic in NativeBuildWidgetTree, so each is reflected here
    // together with the name of its parameter.
    REFLECT_FUNCTION(Class, OnFirstSelected, {"Chord"});
    REFLECT_FUNCTION(Class, OnSecondSelected, {"Chord"});
}

namespace
{
class FInputKeySelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        APlayerController* Controller = Game.GameInstance()->GetFirstLocalPlayerController();
        Widget = CreateWidget<UTestKeySelectorWidget>(Controller, UTestKeySelectorWidget::StaticClass());
        Widget->Log = &Log;
        Widget->AddToViewport();
        // Without the focus, presses that no selector takes would not reach NativeOnKeyDown, and
        // the "widget down" entries would be missing.
        Widget->SetKeyboardFocus();
    }
    void TearDown() override
    {
        Widget->RemoveFromParent();
        // Focus is cleared through a static call rather than through the widget, so it is not left
        // set for the next test.
        UWidget::ClearKeyboardFocus();
    }
    // Feeds the press in at the Slate application instead of calling the widget, so a waiting
    // selector gets its chance before the focused widget does.
    void Press(const FKey& Key, bool bRepeat = false)
    {
        FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Key, 0, bRepeat));
    }

    FEngineTestFixture Game;
    UTestKeySelectorWidget* Widget = nullptr;
    FEventLog Log;
};

TEST_F(FInputKeySelectorTest, AClickedSelectorTakesTheNextPressBeforeAnyWidget)
{
    // Nothing waits yet, so J goes to the widget.
    Press(EKeys::J);
    Widget->First->Click();
    EXPECT_TRUE(Widget->First->GetIsSelectingKey());
    EXPECT_TRUE(UInputKeySelector::IsAnySelectingKey());
    // The repeated K is not taken by the waiting selector and goes on to the widget, so "widget
    // down K" comes before "First selected K". The fresh K on the next line is the one taken, and
    // it ends the wait, so L reaches the widget again.
    Press(EKeys::K, true);
    Press(EKeys::K);
    Press(EKeys::L);
    EXPECT_EQ(Log.Join(), TEXT("widget down J, widget down K, First selected K, widget down L"))
        << "a repeat is no new press; once taken, presses go on as before";
    EXPECT_EQ(Widget->First->GetSelectedKey(), FInputChord(EKeys::K));
    EXPECT_FALSE(Widget->First->GetSelectedKey().HasAnyModifierKeys());
    EXPECT_FALSE(UInputKeySelector::IsAnySelectingKey());
}

TEST_F(FInputKeySelectorTest, OneSelectorWaitsAtATimeAndLeavingTheScreenStopsIt)
{
    Widget->First->Click();
    // The second click takes the wait away from First without a selection, so E is reported once,
    // by Second, and not to the widget.
    Widget->Second->Click();
    EXPECT_FALSE(Widget->First->GetIsSelectingKey());
    Press(EKeys::E);
    EXPECT_EQ(Log.Join(), TEXT("Second selected E"));

    Log.Reset();
    // Q also serves as the marker for the last check: if the wait outlived the removal, R would
    // replace it.
    Widget->First->SetSelectedKey(FInputChord(EKeys::Q));
    EXPECT_EQ(Log.Num(), 0) << "showing a chord tells nobody";
    Widget->First->Click();
    // First is still waiting here; leaving the screen must end that wait, since the waiting state
    // is visible through a static query and not just through this widget.
    Widget->RemoveFromParent();
    EXPECT_FALSE(UInputKeySelector::IsAnySelectingKey());
    Press(EKeys::R);
    EXPECT_EQ(Widget->First->GetSelectedKey(), FInputChord(EKeys::Q));
}
} // namespace
