/*
 * Sends synthetic pointer events to the Slate application and checks which widgets hear them, in
 * what order, and whether the player controller hears them too. The test widgets append each event
 * to one shared log, so comparing a single joined string proves both the routing and its order.
 * The base fixture puts an outer widget on the viewport with an inner one at a fixed rectangle,
 * and the button fixture adds a plain button beside it. Hover, capture and cursor position live in
 * the application, so an expected string depends on the events sent before the log was last reset.
 */
#include "Blueprint/UserWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/Image.h"
#include "Engine/GameInstance.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Records the mouse events it hears as "<name> <event>"; answers handled, and captures or releases
// the mouse, where told.
class UTestMouseWidget : public UUserWidget
{
    DECLARE_CLASS(UTestMouseWidget, UUserWidget)
public:
    // Not owned. The fixture sets it after creation and clears it in TearDown; while it is null,
    // Record drops events.
    FEventLog* Log = nullptr;
    bool bHandlePreview = false;
    bool bHandleDown = false;
    // Wins over bHandleDown: a capturing press is answered as handled whatever that flag says.
    bool bCaptureOnDown = false;
    // While false, the release is answered unhandled and an existing capture survives it.
    bool bReleaseOnUp = false;
    bool bHandleMove = false;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // Kept in Root so that a subclass can add children to the panel and a test can change its
        // visibility.
        Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
    }
    FReply NativeOnPreviewMouseButtonDown(const FGeometry&, const FPointerEvent& Event) override
    {
        Record(TEXT("preview ") + Event.GetEffectingButton().ToString());
        return bHandlePreview ? FReply::Handled() : FReply::Unhandled();
    }
    FReply NativeOnMouseButtonDown(const FGeometry& Geometry, const FPointerEvent& Event) override
    {
        // The local position shows which geometry the widget was given: a press at (150, 120) logs
        // 50,20 in a widget placed at (100, 100), but 150,120 in one that fills the screen.
        const FVector2D Local = Geometry.AbsoluteToLocal(Event.GetScreenSpacePosition());
        Record(FString::Printf(TEXT("down %s at %.0f,%.0f"), *Event.GetEffectingButton().ToString(), Local.X, Local.Y));
        if (bCaptureOnDown)
        {
            return FReply::Handled().CaptureMouse(this);
        }
        return bHandleDown ? FReply::Handled() : FReply::Unhandled();
    }
    FReply NativeOnMouseButtonUp(const FGeometry&, const FPointerEvent& Event) override
    {
        Record(TEXT("up ") + Event.GetEffectingButton().ToString());
        return bReleaseOnUp ? FReply::Handled().ReleaseMouseCapture() : FReply::Unhandled();
    }
    FReply NativeOnMouseButtonDoubleClick(const FGeometry&, const FPointerEvent& Event) override
    {
        Record(TEXT("double ") + Event.GetEffectingButton().ToString());
        return FReply::Unhandled();
    }
    FReply NativeOnMouseMove(const FGeometry&, const FPointerEvent& Event) override
    {
        // Moves are logged in screen space, unlike presses, so both widgets log the same numbers
        // for one move.
        Record(FString::Printf(TEXT("move %.0f,%.0f"), Event.GetScreenSpacePosition().X, Event.GetScreenSpacePosition().Y));
        return bHandleMove ? FReply::Handled() : FReply::Unhandled();
    }
    void NativeOnMouseEnter(const FGeometry&, const FPointerEvent&) override { Record(TEXT("enter")); }
    void NativeOnMouseLeave(const FPointerEvent&) override { Record(TEXT("leave")); }

    void Record(const FString& Event) const
    {
        if (Log)
        {
            // The name prefix tells the two widgets apart, since they write to the same log.
            Log->Add(GetName() + TEXT(" ") + Event);
        }
    }

public:
    UCanvasPanel* Root = nullptr;
};

IMPLEMENT_CLASS(UTestMouseWidget, "/Script/UMGTests") {}

// The same, with a UTestMouseWidget named "Inner" placed at (100, 100), 200 x 100.
class UTestOuterMouseWidget : public UTestMouseWidget
{
    DECLARE_CLASS(UTestOuterMouseWidget, UTestMouseWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // Must run first: it creates Root, which is still null before this call and is used below.
        Super::NativeBuildWidgetTree(Tree);
        // The base class is used here, so the nested widget builds a panel of its own but no
        // further inner widget. SetUp finds it again by this name.
        UTestMouseWidget* Inner = Tree.ConstructWidget<UTestMouseWidget>(UTestMouseWidget::StaticClass(), TEXT("Inner"));
        Root->AddChild(Inner);
        // The rectangle is set by hand, so the tests can rely on exact edges: X from 100 to 300
        // and Y from 100 to 200.
        Inner->SetCachedGeometry(FGeometry(FVector2D(100.0, 100.0), FVector2D(200.0, 100.0)));
    }
};

IMPLEMENT_CLASS(UTestOuterMouseWidget, "/Script/UMGTests") {}

// Writes a plain button's press, release and click into a log as "pressed", "released", "clicked".
class UTestButtonRecorder : public UObject
{
    DECLARE_CLASS(UTestButtonRecorder, UObject)
public:
    FEventLog* Log = nullptr;
    void HandlePressed() { Record(TEXT("pressed")); }
    void HandleReleased() { Record(TEXT("released")); }
    void HandleClicked() { Record(TEXT("clicked")); }

private:
    void Record(const TCHAR* Event) const
    {
        if (Log)
        {
            Log->Add(Event);
        }
    }
};

IMPLEMENT_CLASS(UTestButtonRecorder, "/Script/UMGTests")
{
    // These are the handlers FButtonMouseTest binds with AddDynamic; keep the two lists in step.
    REFLECT_FUNCTION(Class, HandlePressed);
    REFLECT_FUNCTION(Class, HandleReleased);
    REFLECT_FUNCTION(Class, HandleClicked);
}

namespace
{
// Counts the mouse events it sees; consumes presses where told.
class FCountingMouseProcessor : public IInputProcessor
{
public:
    bool HandleMouseButtonDownEvent(FSlateApplication&, const FPointerEvent&) override
    {
        ++Downs;
        // True ends the press here, before a widget or the controller hears of it.
        return bConsume;
    }
    bool HandleMouseButtonUpEvent(FSlateApplication&, const FPointerEvent&) override
    {
        ++Ups;
        // Releases are counted but never consumed, whatever bConsume says.
        return false;
    }
    int32 Downs = 0;
    int32 Ups = 0;
    bool bConsume = false;
};

class FWidgetMouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Controller = Game.GameInstance()->GetFirstLocalPlayerController();
        Outer = CreateWidget<UTestOuterMouseWidget>(Controller, UTestOuterMouseWidget::StaticClass(), FName(TEXT("Outer")));
        ASSERT_NE(Outer, nullptr);
        Inner = Cast<UTestMouseWidget>(Outer->GetWidgetFromName(TEXT("Inner")));
        ASSERT_NE(Inner, nullptr);
        // Attached before the widget goes on the viewport, so the log covers everything from its
        // first moment on the screen.
        Outer->Log = &Log;
        Inner->Log = &Log;
        Outer->AddToViewport();
    }
    void TearDown() override
    {
        // Both logs are detached first, so that whatever the removal and the closing move trigger
        // is not recorded.
        Outer->Log = nullptr;
        Inner->Log = nullptr;
        Outer->RemoveFromParent();
        // Away from every widget: the hovered path and any capture end with the test.
        FSlateApplication::Get().ProcessMouseMoveEvent(FPointerEvent(FVector2D(-1.0, -1.0), FVector2D(-1.0, -1.0)));
    }
    // Returns the application's answer to the press, which is whether something handled it.
    static bool Press(const FVector2D& At, const FKey& Button = EKeys::LeftMouseButton)
    {
        return FSlateApplication::Get().ProcessMouseButtonDownEvent(FPointerEvent(At, Button));
    }
    static bool Release(const FVector2D& At, const FKey& Button = EKeys::LeftMouseButton)
    {
        return FSlateApplication::Get().ProcessMouseButtonUpEvent(FPointerEvent(At, Button));
    }
    static bool Move(const FVector2D& To)
    {
        FSlateApplication& Application = FSlateApplication::Get();
        // The application's present cursor position goes in as the previous one, so successive
        // calls form one continuous path.
        return Application.ProcessMouseMoveEvent(FPointerEvent(To, Application.GetCursorPos()));
    }

    FEngineTestFixture Game;
    APlayerController* Controller = nullptr;
    UTestOuterMouseWidget* Outer = nullptr;
    UTestMouseWidget* Inner = nullptr;
    // Members are destroyed in reverse order, so this goes before Game does. Widgets that still
    // exist at that point must not point here, which is why TearDown clears their pointers.
    FEventLog Log;
};
} // namespace

TEST_F(FWidgetMouseTest, APressTunnelsThenBubblesThePathUnderTheCursorBeforeTheGame)
{
    // Nothing was hovered before this first event, so it also brings the enter events. Previews
    // then run from the outer widget inwards, and downs from the inner widget outwards.
    Press(FVector2D(150.0, 120.0));
    EXPECT_EQ(Log.Join(), TEXT("Outer enter, Inner enter, Outer preview LeftMouseButton, Inner preview LeftMouseButton, "
                               "Inner down LeftMouseButton at 50,20, Outer down LeftMouseButton at 150,120"))
        << "the inner widget hears where it was pressed in its own space";
    EXPECT_TRUE(Controller->IsInputKeyDown(EKeys::LeftMouseButton)) << "an unhandled press reaches the game";
    Release(FVector2D(150.0, 120.0));
    EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::LeftMouseButton));

    struct FCase
    {
        const TCHAR* Name;
        FVector2D At;
        TFunction<void()> Arrange;
        const TCHAR* Heard;
        // Whether the controller should see the key down, which happens when no widget handled the
        // press.
        bool bReachesGame;
    };
    // The cases share the widgets and must stay in this order, because the hover left by one
    // shapes the next. The cursor starts at (150, 120) over Inner, so the first case hears a leave
    // and the second an enter. The second presses exactly on Inner's bottom right corner, local
    // 200,100. The last needs Inner still invisible to hit tests from the case before it; with
    // Outer and its panel out as well, nothing is left under the cursor.
    const FCase Cases[] = {
        {TEXT("outside the inner widget"), FVector2D(400.0, 120.0), [] {},
         TEXT("Inner leave, Outer preview RightMouseButton, Outer down RightMouseButton at 400,120"), true},
        {TEXT("the inner widget handles it"), FVector2D(300.0, 200.0), [this] { Inner->bHandleDown = true; },
         TEXT("Inner enter, Outer preview RightMouseButton, Inner preview RightMouseButton, Inner down RightMouseButton at 200,100"),
         false},
        {TEXT("the outer preview handles it"), FVector2D(150.0, 150.0), [this] { Outer->bHandlePreview = true; },
         TEXT("Outer preview RightMouseButton"), false},
        {TEXT("the inner widget does not take the pointer"), FVector2D(150.0, 150.0),
         [this] { Inner->SetVisibility(ESlateVisibility::HitTestInvisible); },
         TEXT("Inner leave, Outer preview RightMouseButton, Outer down RightMouseButton at 150,150"), true},
        {TEXT("nothing takes the pointer"), FVector2D(150.0, 150.0),
         [this] { Outer->SetVisibility(ESlateVisibility::SelfHitTestInvisible); Outer->Root->SetVisibility(ESlateVisibility::SelfHitTestInvisible); },
         TEXT("Outer leave"), true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Case.Arrange();
        // Reset after arranging, so that only what the press causes is compared.
        Log.Reset();
        const bool bHandled = Press(Case.At, EKeys::RightMouseButton);
        // Checked in one direction only: a press kept from the game must be reported as handled,
        // while one that reaches the game may be reported either way.
        EXPECT_TRUE(bHandled || Case.bReachesGame);
        EXPECT_EQ(Log.Join(), Case.Heard);
        EXPECT_EQ(Controller->IsInputKeyDown(EKeys::RightMouseButton), Case.bReachesGame);
        // Lets the key go in the controller; otherwise the next case could find it still down.
        Release(Case.At, EKeys::RightMouseButton);
        // Only the flags are put back. Visibility changes stay in force for the cases that follow.
        Inner->bHandleDown = Outer->bHandlePreview = false;
    }
}

TEST_F(FWidgetMouseTest, AWidgetWithoutItsOwnGeometryLiesWhereItsParentDoes)
{
    EXPECT_FALSE(Outer->HasCachedGeometrySet());
    EXPECT_EQ(Outer->GetCachedGeometry(), UWidget::GetScreenGeometry()) << "a root without one fills the screen";
    // The panel inside Inner has no rectangle of its own, so it reports the one set on Inner.
    EXPECT_EQ(Inner->GetRootWidget()->GetCachedGeometry(), FGeometry(FVector2D(100.0, 100.0), FVector2D(200.0, 100.0)));
    // The far corner is 100 + 200 = 300 by 100 + 100 = 200 and still counts as inside; half a unit
    // further right does not.
    EXPECT_TRUE(Inner->GetCachedGeometry().IsUnderLocation(FVector2D(300.0, 200.0))) << "edges included";
    EXPECT_FALSE(Inner->GetCachedGeometry().IsUnderLocation(FVector2D(300.5, 200.0)));
    // The point lies on the rectangle's corner, so inclusive edges alone would accept it; the zero
    // width rules it out.
    EXPECT_FALSE(FGeometry(FVector2D(0.0, 0.0), FVector2D(0.0, 10.0)).IsUnderLocation(FVector2D(0.0, 0.0)))
        << "an empty rectangle holds no point";
    Inner->ClearCachedGeometry();
    // With its own rectangle gone, Inner falls back through its parents to Outer, which has none
    // either and so fills the screen.
    EXPECT_EQ(Inner->GetCachedGeometry(), UWidget::GetScreenGeometry());
}

TEST_F(FWidgetMouseTest, ACapturedMouseGoesToItsCaptorWhereverTheCursorIsUntilReleased)
{
    Inner->bCaptureOnDown = true;
    Press(FVector2D(150.0, 150.0));
    EXPECT_TRUE(Inner->HasMouseCapture());
    // Capturing implies a handled reply, so the game does not hear this press.
    EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::LeftMouseButton));
    Log.Reset();
    Move(FVector2D(900.0, 700.0));
    Release(FVector2D(900.0, 700.0));
    // (900, 700) is far outside Inner, so only the capture explains its move and up. Its leave
    // comes first, which shows that hover is updated before the move is delivered. Both events
    // still bubble to Outer, as neither widget handles them.
    EXPECT_EQ(Log.Join(), TEXT("Inner leave, Inner move 900,700, Outer move 900,700, Inner up LeftMouseButton, "
                               "Outer up LeftMouseButton"))
        << "the captor and the widgets around it hear everything, the hover follows the cursor";
    EXPECT_TRUE(Inner->HasMouseCapture()) << "an unhandled release keeps the capture";

    // The capture is still held from the release before, so this second release at the same spot
    // reaches Inner and can end it.
    Inner->bReleaseOnUp = true;
    Release(FVector2D(900.0, 700.0));
    EXPECT_FALSE(Inner->HasMouseCapture());
    Log.Reset();
    Press(FVector2D(900.0, 700.0), EKeys::RightMouseButton);
    // With the capture gone, the press goes by position again, so Inner is not in the path. Outer
    // was hovered all along and gets no new enter.
    EXPECT_EQ(Log.Join(), TEXT("Outer preview RightMouseButton, Outer down RightMouseButton at 900,700"));
    Release(FVector2D(900.0, 700.0), EKeys::RightMouseButton);

    // bCaptureOnDown is still set, so this press captures again. The capture must be gone directly
    // after the removal, with no pointer event in between.
    Press(FVector2D(150.0, 150.0));
    ASSERT_TRUE(Inner->HasMouseCapture());
    Outer->RemoveFromParent();
    EXPECT_FALSE(Inner->HasMouseCapture()) << "a captor taken off the screen loses the capture";
    Release(FVector2D(150.0, 150.0));
}

TEST_F(FWidgetMouseTest, MovesTellTheWidgetsTheCursorComesOverAndLeaves)
{
    Move(FVector2D(500.0, 500.0));
    EXPECT_EQ(Log.Join(), TEXT("Outer enter, Outer move 500,500"));
    EXPECT_TRUE(Outer->IsHovered());
    EXPECT_FALSE(Inner->IsHovered());
    Log.Reset();
    Move(FVector2D(120.0, 110.0));
    Move(FVector2D(130.0, 110.0));
    // Inner is entered once, and the second move inside it brings only moves. Outer gets no new
    // enter, because it stays hovered while the cursor is over its child.
    EXPECT_EQ(Log.Join(), TEXT("Inner enter, Inner move 120,110, Outer move 120,110, Inner move 130,110, Outer move 130,110"));
    EXPECT_TRUE(Inner->IsHovered());
    Log.Reset();
    Inner->bHandleMove = true;
    // bHandleMove is set, yet the result is false: the cursor has already left Inner, so its move
    // handler is not asked.
    EXPECT_FALSE(Move(FVector2D(-5.0, 0.0))) << "a widget that handles moves is not under the cursor";
    EXPECT_EQ(Log.Join(), TEXT("Inner leave, Outer leave")) << "off the screen nothing is under the cursor";
    EXPECT_FALSE(Outer->IsHovered());
}

TEST_F(FWidgetMouseTest, PreProcessorsSeeMouseButtonsFirst)
{
    const TSharedPtr<FCountingMouseProcessor> Processor = MakeShared<FCountingMouseProcessor>();
    FSlateApplication& Application = FSlateApplication::Get();
    Application.RegisterInputPreProcessor(Processor);
    Processor->bConsume = true;
    EXPECT_TRUE(Press(FVector2D(150.0, 150.0)));
    EXPECT_EQ(Log.Num(), 0) << "a consumed press reaches no widget";
    EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::LeftMouseButton));
    Release(FVector2D(150.0, 150.0));
    Application.ProcessMouseButtonDoubleClickEvent(FPointerEvent(FVector2D(150.0, 150.0), EKeys::LeftMouseButton));
    // Still 1 after the double click, which does not pass through the press handler. That is why
    // it reaches Inner below although bConsume is still set.
    EXPECT_EQ(Processor->Downs, 1);
    EXPECT_EQ(Processor->Ups, 1);
    EXPECT_NE(Log.Join().Find(TEXT("Inner double LeftMouseButton")), INDEX_NONE);
    EXPECT_EQ(Application.GetCursorPos(), FVector2D(150.0, 150.0)) << "a button event moves the cursor to it";
    // Left registered with bConsume set, the processor would go on swallowing presses.
    Application.UnregisterInputPreProcessor(Processor);
}

TEST_F(FWidgetMouseTest, TheApplicationShowsTheCursorTheControllerAsksForAndPlacesTheMouse)
{
    FSlateApplication& Application = FSlateApplication::Get();
    // Saved and put back after the loop, so that the checks further down run with the controller's
    // own settings.
    const bool bShown = Controller->bShowMouseCursor;
    const EMouseCursor::Type Current = Controller->CurrentMouseCursor;
    struct FCase
    {
        bool bShow;
        EMouseCursor::Type Cursor;
        EMouseCursor::Type Expected;
    };
    // A shown cursor takes whatever shape the controller asks for, None included; a hidden one is
    // None whatever the shape.
    const FCase Cases[] = {{true, EMouseCursor::Hand, EMouseCursor::Hand},
                           {true, EMouseCursor::None, EMouseCursor::None},
                           {false, EMouseCursor::Default, EMouseCursor::None}};
    for (const FCase& Case : Cases)
    {
        Controller->bShowMouseCursor = Case.bShow;
        Controller->CurrentMouseCursor = Case.Cursor;
        // The controller's fields are changed directly, so the application has to be asked to read
        // them before its current cursor is compared.
        Application.QueryCursor();
        EXPECT_EQ(Application.GetCurrentCursor(), Case.Expected);
    }
    Controller->bShowMouseCursor = bShown;
    Controller->CurrentMouseCursor = Current;
    EXPECT_EQ(Controller->DefaultMouseCursor, EMouseCursor::Default);

    // Starts over Outer but away from Inner, so that placing the mouse at (150, 120) must bring an
    // enter. The reset below drops this move from the log.
    Move(FVector2D(10.0, 10.0));
    Log.Reset();
    Controller->SetMouseLocation(150, 120);
    float X = 0.0f;
    float Y = 0.0f;
    ASSERT_TRUE(Controller->GetMousePosition(X, Y));
    EXPECT_EQ(FVector2D(X, Y), FVector2D(150.0, 120.0));
    EXPECT_EQ(Log.Join(), TEXT("Inner enter, Inner move 150,120, Outer move 150,120")) << "placing the mouse is a move";
    Log.Reset();
    // The position is unchanged, so there is no enter, but the move is still sent rather than
    // skipped.
    Controller->SetMouseLocation(150, 120);
    EXPECT_EQ(Log.Join(), TEXT("Inner move 150,120, Outer move 150,120"))
        << "placed where it is, the widgets under it see it again";
}

namespace
{
// The outer widget with a plain button placed at (400, 300), 200 x 50, beside the inner widget.
class FButtonMouseTest : public FWidgetMouseTest
{
protected:
    void SetUp() override
    {
        // Must come first, since it creates Outer, whose tree and panel receive the button.
        FWidgetMouseTest::SetUp();
        Button = Outer->WidgetTree->ConstructWidget<UButton>(UButton::StaticClass(), TEXT("Button"));
        ASSERT_NE(Button, nullptr);
        Outer->Root->AddChild(Button);
        // Covers X from 400 to 600 and Y from 300 to 350, clear of Inner, which ends at (300,
        // 200).
        Button->SetCachedGeometry(FGeometry(FVector2D(400.0, 300.0), FVector2D(200.0, 50.0)));
        Recorder = NewObject<UTestButtonRecorder>(Game.GameInstance());
        // A log apart from the widgets' one, so that button events can be compared without the
        // outer widget's moves between them.
        Recorder->Log = &Heard;
        Button->OnPressed.AddDynamic(Recorder, &UTestButtonRecorder::HandlePressed);
        Button->OnReleased.AddDynamic(Recorder, &UTestButtonRecorder::HandleReleased);
        Button->OnClicked.AddDynamic(Recorder, &UTestButtonRecorder::HandleClicked);
    }
    void TearDown() override
    {
        // Heard is destroyed before Game, so the recorder must not keep pointing to it. Clearing
        // it here also keeps out whatever the base teardown makes the button broadcast.
        Recorder->Log = nullptr;
        FWidgetMouseTest::TearDown();
    }

    const FVector2D OnButton = FVector2D(450.0, 320.0);
    // Beyond the button's right edge at 600 but still over Outer, which fills the screen.
    const FVector2D OffButton = FVector2D(700.0, 320.0);
    UButton* Button = nullptr;
    UTestButtonRecorder* Recorder = nullptr;
    FEventLog Heard;
};
} // namespace

TEST_F(FButtonMouseTest, ALeftPressAndReleaseOverAButtonClickItAndAReleaseElsewhereOnlyLetsItGo)
{
    struct FCase
    {
        const TCHAR* Name;
        FVector2D PressAt;
        FVector2D ReleaseAt;
        FKey Key;
        const TCHAR* ButtonHeard;
        // Also stands for the button having refused the press: the loop expects the key to reach
        // the controller in just these cases, and the button to hold the capture in all the
        // others.
        bool bOuterHearsTheDown;
    };
    const FCase Cases[] = {
        {TEXT("pressed and let go over it"), OnButton, OnButton, EKeys::LeftMouseButton,
         TEXT("pressed, released, clicked"), false},
        {TEXT("dragged off before the release"), OnButton, OffButton, EKeys::LeftMouseButton, TEXT("pressed, released"),
         false},
        {TEXT("pressed beside it and let go over it"), OffButton, OnButton, EKeys::LeftMouseButton, TEXT(""), true},
        {TEXT("another mouse button"), OnButton, OnButton, EKeys::RightMouseButton, TEXT(""), true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Heard.Reset();
        Log.Reset();
        Press(Case.PressAt, Case.Key);
        EXPECT_EQ(Log.Join().Find(TEXT("Outer down")) != INDEX_NONE, Case.bOuterHearsTheDown);
        EXPECT_EQ(Controller->IsInputKeyDown(Case.Key), Case.bOuterHearsTheDown) << "a press a button took stays in the UI";
        EXPECT_EQ(Button->HasMouseCapture(), !Case.bOuterHearsTheDown);
        // The cursor moves before the release, as in a real drag. When it ends off the button, the
        // capture still brings the button its release, and so "released" without "clicked".
        Move(Case.ReleaseAt);
        Release(Case.ReleaseAt, Case.Key);
        EXPECT_EQ(Heard.Join(), Case.ButtonHeard);
        EXPECT_FALSE(Button->IsPressed());
        EXPECT_FALSE(Button->HasMouseCapture());
    }
}

TEST_F(FButtonMouseTest, OnlyAnEnabledButtonOnTheScreenTakesThePressAndAPreviewCanStopIt)
{
    Heard.Reset();
    // No ordinary press comes before it, so the full click that follows must stem from the double
    // click event alone.
    FSlateApplication::Get().ProcessMouseButtonDoubleClickEvent(FPointerEvent(OnButton, EKeys::LeftMouseButton));
    Release(OnButton);
    EXPECT_EQ(Heard.Join(), TEXT("pressed, released, clicked")) << "a double click's second press is a press";

    Button->SetIsEnabled(false);
    Log.Reset();
    Heard.Reset();
    Press(OnButton);
    EXPECT_NE(Log.Join().Find(TEXT("Outer down LeftMouseButton")), INDEX_NONE) << "a disabled button lets it pass";
    Release(OnButton);
    EXPECT_EQ(Heard.Join(), TEXT(""));
    Button->SetIsEnabled(true);

    // Heard is not reset from here to the end of the test, so the last comparison also proves that
    // neither the disabled button nor the stopped press added anything.
    Outer->bHandlePreview = true;
    Press(OnButton);
    Release(OnButton);
    EXPECT_EQ(Heard.Join(), TEXT("")) << "the outer widget's preview took the press first";
    Outer->bHandlePreview = false;

    Press(OnButton);
    ASSERT_TRUE(Button->IsPressed());
    Outer->RemoveFromParent();
    // Sends one event after the removal, before the button's state is checked.
    Move(OnButton);
    EXPECT_FALSE(Button->IsPressed()) << "a button taken off the screen is let go";
    Release(OnButton);
    EXPECT_EQ(Heard.Join(), TEXT("pressed, released")) << "without a click";
}

TEST_F(FButtonMouseTest, TheCursorOverAButtonHoversIt)
{
    Move(OnButton);
    EXPECT_TRUE(Button->IsHovered());
    EXPECT_TRUE(Outer->IsHovered());
    Move(OffButton);
    EXPECT_FALSE(Button->IsHovered());
    Move(OnButton);
    // Goes straight from the button to a point off the screen, with no other widget entered in
    // between.
    Move(FVector2D(-5.0, 0.0));
    EXPECT_FALSE(Button->IsHovered()) << "off the screen";
}
