#include "Blueprint/UserWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/TextBlock.h"
#include "Engine/GameInstance.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Records the input and focus events it hears as "<name> <event>"; answers handled where told.
class UTestInputWidget : public UUserWidget
{
    DECLARE_CLASS(UTestInputWidget, UUserWidget)
public:
    FEventLog* Log = nullptr;
    bool bHandlePreview = false;
    bool bHandleKeyDown = false;
    bool bHandleKeyUp = false;
    bool bHandleAnalog = false;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
        Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Field")));
    }
    FReply NativeOnPreviewKeyDown(const FGeometry&, const FKeyEvent& Event) override
    {
        Record(FString::Printf(TEXT("preview %s repeat=%d"), *Event.GetKey().ToString(),
                               Event.IsRepeat() ? 1 : 0));
        return bHandlePreview ? FReply::Handled() : FReply::Unhandled();
    }
    FReply NativeOnKeyDown(const FGeometry&, const FKeyEvent& Event) override
    {
        Record(TEXT("down ") + Event.GetKey().ToString());
        return bHandleKeyDown ? FReply::Handled() : FReply::Unhandled();
    }
    FReply NativeOnKeyUp(const FGeometry&, const FKeyEvent& Event) override
    {
        Record(TEXT("up ") + Event.GetKey().ToString());
        return bHandleKeyUp ? FReply::Handled() : FReply::Unhandled();
    }
    FReply NativeOnAnalogValueChanged(const FGeometry&, const FAnalogInputEvent& Event) override
    {
        Record(FString::Printf(TEXT("analog %s %.2f"), *Event.GetKey().ToString(), Event.GetAnalogValue()));
        return bHandleAnalog ? FReply::Handled() : FReply::Unhandled();
    }
    FReply NativeOnFocusReceived(const FGeometry&, const FFocusEvent&) override
    {
        Record(TEXT("received"));
        return FReply::Handled();
    }
    void NativeOnFocusLost(const FFocusEvent& Event) override
    {
        Record(Event.GetCause() == EFocusCause::Cleared ? TEXT("lost cleared") : TEXT("lost"));
    }
    void NativeOnAddedToFocusPath(const FFocusEvent&) override { Record(TEXT("path+")); }
    void NativeOnRemovedFromFocusPath(const FFocusEvent&) override { Record(TEXT("path-")); }

    void Record(const FString& Event) const
    {
        if (Log)
        {
            Log->Add(GetName() + TEXT(" ") + Event);
        }
    }

    UCanvasPanel* Root = nullptr;
};

IMPLEMENT_CLASS(UTestInputWidget, "/Script/UMGTests") {}

// The same, with a UTestInputWidget named "Inner" in its tree.
class UTestOuterInputWidget : public UTestInputWidget
{
    DECLARE_CLASS(UTestOuterInputWidget, UTestInputWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        Super::NativeBuildWidgetTree(Tree);
        Root->AddChild(
            Tree.ConstructWidget<UTestInputWidget>(UTestInputWidget::StaticClass(), TEXT("Inner")));
    }
};

IMPLEMENT_CLASS(UTestOuterInputWidget, "/Script/UMGTests") {}

namespace
{
class FWidgetInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Controller = Game.GameInstance()->GetFirstLocalPlayerController();
        Outer = CreateWidget<UTestOuterInputWidget>(Controller, UTestOuterInputWidget::StaticClass(),
                                                    FName(TEXT("Outer")));
        ASSERT_NE(Outer, nullptr);
        Inner = Cast<UTestInputWidget>(Outer->GetWidgetFromName(TEXT("Inner")));
        ASSERT_NE(Inner, nullptr);
        Outer->Log = &Log;
        Inner->Log = &Log;
        Outer->AddToViewport();
    }
    void TearDown() override
    {
        Outer->Log = nullptr;
        Inner->Log = nullptr;
        UWidget::ClearKeyboardFocus();
    }
    UWidget* InnerField() const { return Inner->GetWidgetFromName(TEXT("Field")); }

    FEngineTestFixture Game;
    APlayerController* Controller = nullptr;
    UTestOuterInputWidget* Outer = nullptr;
    UTestInputWidget* Inner = nullptr;
    FEventLog Log;
};
} // namespace

TEST_F(FWidgetInputTest, KeysTunnelDownThenBubbleUpTheFocusPathBeforeTheGame)
{
    FSlateApplication& Application = FSlateApplication::Get();
    InnerField()->SetKeyboardFocus();
    Log.Reset();
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::SpaceBar));
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::SpaceBar, 0, true));
    Application.ProcessKeyUpEvent(FKeyEvent(EKeys::SpaceBar));
    Application.ProcessAnalogInputEvent(FAnalogInputEvent(EKeys::Gamepad_LeftX, 0, 0.5f));
    EXPECT_EQ(Log.Join(),
              TEXT("Outer preview SpaceBar repeat=0, Inner preview SpaceBar repeat=0, Inner down SpaceBar, "
                   "Outer down SpaceBar, Outer preview SpaceBar repeat=1, Inner preview SpaceBar repeat=1, "
                   "Inner down SpaceBar, Outer down SpaceBar, Inner up SpaceBar, Outer up SpaceBar, "
                   "Inner analog Gamepad_LeftX 0.50, Outer analog Gamepad_LeftX 0.50"));
    EXPECT_TRUE(Controller->IsInputKeyDown(EKeys::Gamepad_LeftX)) << "unhandled events reach the game";
}

TEST_F(FWidgetInputTest, AHandledReplyStopsTheEvent)
{
    struct FCase
    {
        const TCHAR* Name;
        TFunction<void()> Handle;
        const TCHAR* Heard;
    };
    const FCase Cases[] = {
        {TEXT("outer preview"), [this]() { Outer->bHandlePreview = true; },
         TEXT("Outer preview Enter repeat=0")},
        {TEXT("inner preview"), [this]() { Inner->bHandlePreview = true; },
         TEXT("Outer preview Enter repeat=0, Inner preview Enter repeat=0")},
        {TEXT("inner down"), [this]() { Inner->bHandleKeyDown = true; },
         TEXT("Outer preview Enter repeat=0, Inner preview Enter repeat=0, Inner down Enter")},
    };
    InnerField()->SetKeyboardFocus();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Log.Reset();
        Outer->bHandlePreview = Inner->bHandlePreview = Inner->bHandleKeyDown = false;
        Case.Handle();
        EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(EKeys::Enter)));
        EXPECT_EQ(Log.Join(), Case.Heard);
        EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::Enter)) << "the game never sees a handled press";
    }
    Inner->bHandleAnalog = true;
    Log.Reset();
    EXPECT_TRUE(
        FSlateApplication::Get().ProcessAnalogInputEvent(FAnalogInputEvent(EKeys::Gamepad_LeftY, 0, -1.0f)));
    EXPECT_EQ(Log.Join(), TEXT("Inner analog Gamepad_LeftY -1.00"));
}

TEST_F(FWidgetInputTest, OnlyAFocusedWidgetOnScreenRoutesInput)
{
    InnerField()->SetKeyboardFocus();
    Outer->RemoveFromParent();
    Log.Reset();
    FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(EKeys::Enter));
    EXPECT_EQ(Log.Num(), 0);
    EXPECT_TRUE(Controller->IsInputKeyDown(EKeys::Enter));
    Outer->AddToViewport();
    InnerField()->SetKeyboardFocus();
    FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(EKeys::Tab, 1));
    EXPECT_EQ(Log.Num(), 0) << "another user's keys follow that user's focus";
}

TEST_F(FWidgetInputTest, MovingTheFocusTellsThePathThenTheLosingAndTheGainingWidget)
{
    Inner->SetKeyboardFocus();
    EXPECT_EQ(Log.Join(), TEXT("Outer path+, Inner path+, Inner received"));
    Log.Reset();
    InnerField()->SetKeyboardFocus();
    EXPECT_EQ(Log.Join(), TEXT("Inner lost")) << "the path stays; a text block hears nothing";
    Log.Reset();
    Outer->SetKeyboardFocus();
    EXPECT_EQ(Log.Join(), TEXT("Inner path-, Outer received"));
    Log.Reset();
    Outer->SetKeyboardFocus();
    EXPECT_EQ(Log.Num(), 0) << "focusing the focused widget again changes nothing";
    UWidget::ClearKeyboardFocus();
    EXPECT_EQ(Log.Join(), TEXT("Outer path-, Outer lost cleared"));
    EXPECT_EQ(UWidget::GetKeyboardFocusedWidget(), nullptr);
}

TEST_F(FWidgetInputTest, TheApplicationTellsWhenItIsActivatedOrDeactivated)
{
    FSlateApplication& Application = FSlateApplication::Get();
    EXPECT_TRUE(Application.IsActive());
    TArray<bool> Changes;
    const FDelegateHandle Handle = Application.OnApplicationActivationStateChanged().AddLambda(
        [&](bool bActive) { Changes.Add(bActive); });
    Application.ProcessApplicationActivationEvent(false);
    Application.ProcessApplicationActivationEvent(false);
    EXPECT_FALSE(Application.IsActive());
    Application.ProcessApplicationActivationEvent(true);
    EXPECT_EQ(Changes, TArray<bool>({false, true})) << "only changes are told";
    Application.OnApplicationActivationStateChanged().Remove(Handle);
}
