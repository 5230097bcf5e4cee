// The inspect pop-up: its confirm delay against accept and back through the real key path, its
// progress line, and the one close it reports however it goes away.
#include "Feature/Player/Controller/Widget/WidgetInspect.h"

#include "../../Input/PlayerInputTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/RichTextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/LocalPlayer.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformTime.h"
#include "UINavComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A pop-up as content lays it out: the texts and one close button that asks the controller to
// close it and takes it off screen.
class UTestInspect : public UWidgetInspect
{
    DECLARE_CLASS(UTestInspect, UWidgetInspect)
public:
    // The names given here must match the base's widget fields, such as the ProgressTextBlock the
    // tests read, and "Close" is the name NativeConstruct looks up.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Root =
            Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("Root")));
        Tree.RootWidget = Root;
        for (const TCHAR* Name :
             {TEXT("NameTextBlock"), TEXT("DescriptionTextBlock"), TEXT("ProgressTextBlock")})
        {
            Root->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(Name)));
        }
        Root->AddChild(
            Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), FName(TEXT("Close"))));
    }
    void NativeConstruct() override
    {
        Super::NativeConstruct();
        if (UUINavComponent* Close = WidgetTree->FindWidget<UUINavComponent>(FName(TEXT("Close"))))
        {
            Close->OnClicked.AddUObject(this, &UTestInspect::HandleClose);
        }
    }
    // Controller first, then off screen. Both steps belong to one close, and the tests that repeat
    // this order by hand expect a single report from it.
    void HandleClose()
    {
        if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayer()))
        {
            Controller->CloseWidgetInspect();
        }
        ReturnToParent(false, 0);
    }
};

class WidgetInspectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Controller = Game.Controller();
        ASSERT_NE(Controller, nullptr);
        Controller->WidgetInspectClass = TSoftClassPtr<UWidgetInspect>(UTestInspect::StaticClass());
        // The count lives in the fixture, so a pop-up that reported its close twice would show as
        // 2 instead of passing as a plain flag.
        Controller->WidgetInspectClosedDelegate.AddLambda([this] { ++Closes; });
        User = static_cast<uint32>(Controller->GetLocalPlayer()->GetControllerId());
    }
    // A null Progress opens the pop-up without progress data. One frame is ticked first, then the
    // result is read from the controller's own field, so callers check it for null before using
    // it.
    UWidgetInspect* Open(const InspectProgress* Progress = nullptr)
    {
        Controller->OpenWidgetInspectWithParams(FText::FromString(TEXT("Key")), FText(), nullptr, FVector2D(),
                                                FOnWidgetInspectClosedCallback(), nullptr, {}, Progress);
        Game.TickFrames(1);
        return Controller->WidgetInspect;
    }
    // A repeat sends only a key-down marked as repeated, because the key counts as still held. A
    // normal press sends down and up, so it leaves no key held behind.
    void Press(const FKey& Key, bool bRepeat = false)
    {
        FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Key, User, bRepeat));
        if (!bRepeat)
        {
            FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(Key, User));
        }
    }
    // Moves the platform clock to Seconds after the pop-up appeared.
    void At(const UWidgetInspect& Widget, double Seconds)
    {
        // Steps by the difference to the current clock: opened at 10.0 with the clock at 10.4, a
        // target of 0.6 advances 0.2. Targets for one pop-up have to grow from call to call, or
        // the step would be negative.
        Game.Runs().GetLoop().AdvanceSeconds(Widget.GetOpenedAtSeconds() + Seconds -
                                             FPlatformTime::Seconds());
    }

    FPlayerInputGame Game;
    AControllerPlayerBase* Controller = nullptr;
    uint32 User = 0;
    int32 Closes = 0;
};
} // namespace

IMPLEMENT_CLASS(UTestInspect, "/Script/ProductionTests") {}

TEST_F(WidgetInspectTest, AcceptAndBackWaitForTheConfirmDelayAndHeldKeysNeverClose)
{
    struct FCase
    {
        const TCHAR* Name;
        FKey Key;
    };
    for (const FCase& Each : {FCase{TEXT("accept"), EKeys::Enter}, FCase{TEXT("back"), EKeys::Escape}})
    {
        SCOPED_TRACE(Each.Name);
        // Both keys run through the same fixture, so the count has to start over for the second
        // one.
        Closes = 0;
        // Held from before the pop-up: only its repeats arrive.
        FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Each.Key, User));
        UWidgetInspect* Widget = Open();
        ASSERT_NE(Widget, nullptr);
        At(*Widget, 0.2);
        // One repeat falls inside the 0.5 s delay and the next, at 0.8 s, outside it. The second
        // shows that repeats are ignored for being repeats and not merely for being early.
        Press(Each.Key, true);
        At(*Widget, 0.8);
        Press(Each.Key, true);
        EXPECT_EQ(Controller->WidgetInspect, Widget) << "repeats are swallowed after the delay too";
        // The held key is released here so that the later presses of it are fresh ones.
        FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(Each.Key, User));

        Game.Runs().GetLoop().AdvanceSeconds(1.0);
        Controller->CloseWidgetInspect();
        Widget->ReturnToParent(false, 0);
        ASSERT_EQ(Closes, 1);

        Widget = Open();
        ASSERT_NE(Widget, nullptr);
        // 0.4 s and 0.6 s lie on either side of the 0.5 s delay, so the same press is first
        // ignored and then closes the pop-up.
        At(*Widget, 0.4);
        Press(Each.Key);
        EXPECT_TRUE(Widget->IsInViewport()) << "a press within 0.5 s";
        At(*Widget, 0.6);
        Press(Each.Key);
        EXPECT_FALSE(Widget->IsInViewport()) << "the same press after 0.5 s";
        // The key press has already taken the pop-up off screen. Whether or not the controller
        // still holds it, the total must be 2: one close from the first pop-up and one from this
        // one.
        if (Controller->WidgetInspect)
        {
            Controller->CloseWidgetInspect();
        }
        EXPECT_EQ(Closes, 2) << "each pop-up reports its close once";
        Game.Runs().GetLoop().AdvanceSeconds(1.0);
    }
}

TEST_F(WidgetInspectTest, TheProgressLineFormatsByStateAndCollapsesForNone)
{
    struct FCase
    {
        uint8 State;
        int32 Current;
        int32 Required;
        const TCHAR* Expected;
    };
    // The remainder is Required minus Current, held at 0: 2 of 5 leaves 3, while 6 of 5 reads 0
    // and not -1. State 3 shows no counts, and state 0 gives an empty line although its counts are
    // filled in.
    const FCase Cases[] = {
        {1, 2, 5, TEXT("Fragments <r>2/5</>  -  3 more to form a Heart")},
        {1, 6, 5, TEXT("Fragments <r>6/5</>  -  0 more to form a Heart")},
        {2, 5, 5, TEXT("Fragments <r>5/5</>  -  fused into a Heart!")},
        {3, 0, 5, TEXT("<r>Limit reached</>  -  no more Heart can be absorbed")},
        {0, 2, 5, TEXT("")},
    };
    for (const FCase& Each : Cases)
    {
        SCOPED_TRACE(Each.Expected);
        InspectProgress Progress;
        Progress.State = Each.State;
        Progress.Current = Each.Current;
        Progress.Required = Each.Required;
        Progress.ItemName = FText::FromString(TEXT("Heart"));
        // Progress is passed by address and lives until the end of this iteration, which covers
        // the opening and the frame ticked inside Open.
        UWidgetInspect* Widget = Open(&Progress);
        ASSERT_NE(Widget, nullptr);
        ASSERT_NE(Widget->ProgressTextBlock, nullptr);
        EXPECT_EQ(Widget->ProgressTextBlock->GetText().ToString(), Each.Expected);
        // Collapsed takes no room in the layout, so state 0 leaves no gap. The other states draw
        // the line without letting it catch the pointer.
        EXPECT_EQ(Widget->ProgressTextBlock->GetVisibility(),
                  Each.State == 0 ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible);
        EXPECT_EQ(Widget->NameTextBlock->GetText().ToString(), TEXT("Key"));
        Controller->CloseWidgetInspect();
        Widget->ReturnToParent(false, 0);
    }
}

TEST_F(WidgetInspectTest, APopUpTakenOffScreenWithoutTheControllerStillReportsOneClose)
{
    UWidgetInspect* Widget = Open();
    ASSERT_NE(Widget, nullptr);
    // CloseWidgetInspect is not called here, so the one report must come from the pop-up leaving
    // the screen by itself.
    Widget->ReturnToParent(false, 0);
    // Open returns this same field, so it has to be null now for the last check to mean that a new
    // pop-up was made.
    EXPECT_EQ(Controller->WidgetInspect, nullptr);
    EXPECT_EQ(Closes, 1);
    EXPECT_TRUE(Open() != nullptr) << "the next pop-up may open";
}
