// The revive question: holds by key and by mouse (one at a time, repeats and the other list
// swallowed, released, dragged off, a device switch), the capped frame step, the one answer with
// its animation, the charge count, the glyphs by device and the cursor given back.
#include "Feature/Player/Controller/Widget/WidgetReviveConfirm.h"

#include "../PlayerCharacterTestSupport.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/Texture2D.h"
#include "EngineLoop.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Framework/Application/SlateApplication.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <string>
#include <vector>

namespace
{
// Points to the running test's log and is null outside a test, so hold events and answers that
// arrive before SetUp or during the final teardown are dropped instead of written to a vector that
// is gone.
std::vector<std::string>* GReviveLog = nullptr;

void LogRevive(const FString& Line)
{
    if (GReviveLog)
    {
        GReviveLog->push_back(std::string(*Line));
    }
}

const TCHAR* ActionName(EReviveConfirmAction Action)
{
    return Action == EReviveConfirmAction::Revive ? TEXT("Revive") : TEXT("Cancel");
}
} // namespace

// The question with its layout: the count, two glyphs, two buttons with fill materials, and, when
// the test asks for them, the answer animations. Hold events and answers go to the log (progress
// only at 0 and 1, to keep the log short).
class UTestReviveConfirm : public UWidgetReviveConfirm
{
    DECLARE_CLASS(UTestReviveConfirm, UWidgetReviveConfirm)
public:
    // Static because the tree is built inside Open, before the test has a widget to set anything
    // on. A test that wants the animations must therefore set this before it calls Open.
    static bool bWithAnimations;

protected:
    // The names are part of the contract: the tests reach these widgets through the base class's
    // members, such as ReviveHoldFill and CancelButton, which carry the same names.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        Column->AddChild(
            Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("ElixirCountText")));
        for (const TCHAR* Name : {TEXT("ReviveGlyph"), TEXT("CancelGlyph")})
        {
            Column->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), Name));
        }
        const struct
        {
            const TCHAR* Button;
            const TCHAR* Fill;
            FVector2D Position;
        } Buttons[] = {{TEXT("ReviveButton"), TEXT("ReviveHoldFill"), FVector2D(100.0, 100.0)},
                       {TEXT("CancelButton"), TEXT("CancelHoldFill"), FVector2D(300.0, 100.0)}};
        for (const auto& Entry : Buttons)
        {
            UBorder* Button = Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), Entry.Button);
            // The test lays the buttons out by hand, so that mouse positions can be matched to
            // them. Revive covers x 100 to 200 and Cancel x 300 to 400, both from y 100 to 150,
            // which leaves a gap between them.
            Button->SetCachedGeometry(FGeometry(Entry.Position, FVector2D(100.0, 50.0)));
            UImage* Fill = Tree.ConstructWidget<UImage>(UImage::StaticClass(), Entry.Fill);
            // Each fill starts with its own plain material. The Fill helper later expects a
            // dynamic instance in the brush, so the question has to put one there itself.
            Fill->SetBrushFromMaterial(NewObject<UMaterial>(this));
            Button->SetContent(Fill);
            Column->AddChild(Button);
        }
        if (bWithAnimations)
        {
            for (const TCHAR* Name : {TEXT("FadeOut"), TEXT("OrbFadeOut")})
            {
                UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(this, Name);
                // Half a second, which the answer test outlasts with six frames of 0.1 s.
                Animation->EndTime = 0.5f;
                Animations.Add(Animation);
            }
        }
    }
    void OnHoldStarted_Implementation(EReviveConfirmAction Action) override
    {
        LogRevive(FString::Printf(TEXT("started %s"), ActionName(Action)));
    }
    void OnHoldProgress_Implementation(EReviveConfirmAction Action, float Progress) override
    {
        // The exact comparison is deliberate: a hold begins at exactly 0 and ends at exactly 1,
        // and the steps between, such as 0.3, are left out of the log. Tests read those from the
        // fill material instead.
        if (Progress == 0.0f || Progress == 1.0f)
        {
            LogRevive(FString::Printf(TEXT("progress %s %.0f"), ActionName(Action), Progress));
        }
    }
    void OnHoldCancelled_Implementation(EReviveConfirmAction Action) override
    {
        LogRevive(FString::Printf(TEXT("cancelled %s"), ActionName(Action)));
    }
};
bool UTestReviveConfirm::bWithAnimations = false;
IMPLEMENT_CLASS(UTestReviveConfirm, "/Script/ProductionTests") {}

// AddDynamic binds to a UObject's reflected functions, so the answers need an object of this kind
// and could not go to the test fixture itself.
class UReviveAnswerRecorder : public UObject
{
    DECLARE_CLASS(UReviveAnswerRecorder, UObject)
public:
    void HandleConfirmed() { LogRevive(TEXT("answer Confirm")); }
    void HandleCancelled() { LogRevive(TEXT("answer Cancel")); }
};
IMPLEMENT_CLASS(UReviveAnswerRecorder, "/Script/ProductionTests")
{
    // A dynamic delegate finds its handler by name, so each handler bound in Open has to be
    // registered here.
    REFLECT_FUNCTION(Class, HandleConfirmed);
    REFLECT_FUNCTION(Class, HandleCancelled);
}

namespace
{
// A possessed player with one revive charge left of three, and the question open on its screen.
class WidgetReviveConfirmTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        PlayerCharacterTest::SetUp();
        // Set before the player is spawned and the question opened, so that whatever they report
        // has somewhere to go. Open clears the log afterwards.
        GReviveLog = &Log;
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        Player->ReviveComp->SetMaxChargesOverride(3);
        Player->SetReviveChargesRemaining(1);
        Recorder = NewObject<UReviveAnswerRecorder>();
        // The fixture holds the recorder by a raw pointer, which does not protect it from garbage
        // collection. Rooting it does, until TearDown takes it off again.
        Recorder->AddToRoot();
        Navigation = Game.Controller()->GetUINavPCComponent();
        ASSERT_NE(Navigation, nullptr);
    }
    // The animation switch is static and would carry over into the next test. The log is detached
    // before the base teardown, so a question still open there cannot add lines while it is being
    // closed.
    void TearDown() override
    {
        UTestReviveConfirm::bWithAnimations = false;
        Recorder->RemoveFromRoot();
        GReviveLog = nullptr;
        PlayerCharacterTest::TearDown();
    }
    // Opens the question through the controller, as the game's menus do, instead of adding it to
    // the viewport. The answers are bound after it opens, and the log is cleared last, so each
    // test starts with an empty one. The result is null if the widget could not be opened, and
    // callers assert on that.
    UTestReviveConfirm* Open()
    {
        auto* Widget = Cast<UTestReviveConfirm>(
            Game.Controller()->GoToWidget(UTestReviveConfirm::StaticClass(), false, false, 5));
        if (Widget)
        {
            Widget->OnConfirmed.AddDynamic(Recorder, &UReviveAnswerRecorder::HandleConfirmed);
            Widget->OnCancelled.AddDynamic(Recorder, &UReviveAnswerRecorder::HandleCancelled);
            Log.clear();
        }
        return Widget;
    }
    // Sends the key through Slate instead of calling the widget, so focus and key routing are
    // tested too. bRepeat marks the extra key-down events that a held key produces.
    static void Press(const FKey& Key, bool bRepeat = false)
    {
        FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Key, 0, bRepeat));
    }
    static void Release(const FKey& Key) { FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(Key)); }
    static void MouseDown(const FVector2D& At)
    {
        FSlateApplication::Get().ProcessMouseButtonDownEvent(FPointerEvent(At, EKeys::LeftMouseButton));
    }
    static void MouseUp(const FVector2D& At)
    {
        FSlateApplication::Get().ProcessMouseButtonUpEvent(FPointerEvent(At, EKeys::LeftMouseButton));
    }
    static void MouseMove(const FVector2D& To)
    {
        FSlateApplication& Slate = FSlateApplication::Get();
        // The old cursor position goes in as the previous one, so the event carries a real
        // movement.
        Slate.ProcessMouseMoveEvent(FPointerEvent(To, Slate.GetCursorPos()));
    }
    // The number of frames matters as well as the total time, because one frame advances a hold by
    // at most 0.1 s. Tick(0.1, 9) gives 0.9 s of hold, while Tick(0.9) would give 0.1 s.
    void Tick(double Seconds, int32 Frames = 1)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            Game.Runs().GetLoop().Tick(Seconds);
        }
    }
    // Returns -1 when the brush holds no dynamic material or the parameter is missing, so an empty
    // fill (0) cannot be confused with a fill that was not set up.
    static float Fill(const UImage* Image)
    {
        const UMaterialInstanceDynamic* Material =
            Cast<UMaterialInstanceDynamic>(Image->Brush.ResourceObject);
        float Value = -1.0f;
        return Material && Material->GetScalarParameterValue(FName(TEXT("Dissolve")), Value) ? Value : -1.0f;
    }
    static FString Count(const UWidgetReviveConfirm& Widget)
    {
        return Widget.ElixirCountText->GetText().ToString();
    }

    std::vector<std::string> Log;
    ACharacterPlayerBase* Player = nullptr;
    UReviveAnswerRecorder* Recorder = nullptr;
    UUINavPCComponent* Navigation = nullptr;
    // Chosen to match the button geometry set in the test layout: the first two lie inside the
    // Revive and Cancel buttons, the third is far from both.
    const FVector2D OverRevive = FVector2D(150.0, 120.0);
    const FVector2D OverCancel = FVector2D(350.0, 120.0);
    const FVector2D Outside = FVector2D(600.0, 600.0);
};
} // namespace

TEST_F(WidgetReviveConfirmTest, AHoldOfOneSecondAnswersAndAnEarlyReleaseStartsOver)
{
    UTestReviveConfirm* Widget = Open();
    ASSERT_NE(Widget, nullptr);
    EXPECT_EQ(Fill(Widget->ReviveHoldFill), 0.0f);
    Press(EKeys::SpaceBar);
    // Nine frames stop one short of the full second, so the release comes at the last moment at
    // which it still cancels.
    Tick(0.1, 9);
    EXPECT_NEAR(Fill(Widget->ReviveHoldFill), 0.9f, 1.0e-4f);
    Release(EKeys::SpaceBar);
    EXPECT_EQ(Fill(Widget->ReviveHoldFill), 0.0f) << "released at 0.9 s";
    // With the key up, further frames must not move the hold forward.
    Tick(0.1, 5);
    EXPECT_FALSE(Widget->IsAnswered());

    Press(EKeys::SpaceBar);
    // Ten full frames are needed again, which shows that the 0.9 s from the first attempt was
    // discarded. The three frames after that would expose a second answer.
    Tick(0.1, 10);
    EXPECT_EQ(Fill(Widget->ReviveHoldFill), 1.0f);
    Tick(0.1, 3);
    // The fill is reset before content hears of the start or the cancel, so "progress Revive 0"
    // comes ahead of both. The partial progress up to 0.9 is not logged.
    const std::vector<std::string> Expected = {"progress Revive 0", "started Revive",    "progress Revive 0",
                                               "cancelled Revive",  "progress Revive 0", "started Revive",
                                               "progress Revive 1", "answer Confirm"};
    EXPECT_EQ(Log, Expected);
    EXPECT_TRUE(Widget->IsAnswered());
    EXPECT_FALSE(Widget->IsCancelAnswer());
}

TEST_F(WidgetReviveConfirmTest, AFrameHitchAdvancesTheHoldByATenthOfASecond)
{
    UTestReviveConfirm* Widget = Open();
    ASSERT_NE(Widget, nullptr);
    Press(EKeys::Escape);
    // One frame of half a second counts as 0.1 s, so a hitch cannot complete a hold the player has
    // barely begun.
    Tick(0.5);
    EXPECT_NEAR(Fill(Widget->CancelHoldFill), 0.1f, 1.0e-4f);
    EXPECT_EQ(Fill(Widget->ReviveHoldFill), 0.0f);
}

TEST_F(WidgetReviveConfirmTest, TheFirstFreshPressHoldsAndEverythingElseIsSwallowed)
{
    UTestReviveConfirm* Widget = Open();
    ASSERT_NE(Widget, nullptr);
    Press(EKeys::Escape);
    // Three inputs that must not disturb the Escape hold: its own key repeating, the other
    // answer's key going down, and that key coming up. The last matters because only the key that
    // began the hold may end it.
    Press(EKeys::Escape, true);
    Press(EKeys::SpaceBar);
    Release(EKeys::SpaceBar);
    EXPECT_TRUE(Widget->IsHolding());
    EXPECT_EQ(Widget->GetHoldAction(), EReviveConfirmAction::Cancel);
    // Escape is also the menu's return input: the question ignores it.
    EXPECT_TRUE(Widget->IsInViewport());
    Log.clear();
    Tick(0.1, 10);
    EXPECT_EQ(Log, (std::vector<std::string>{"progress Cancel 1", "answer Cancel"}));
    // Answered: the question takes no new hold and no second answer.
    Press(EKeys::SpaceBar);
    // The direct call skips the hold, so this checks that the answer itself is guarded and not
    // just the key input.
    Widget->Confirm();
    // Twelve frames are longer than a whole hold. Had the press after the answer been accepted, a
    // second answer would be in the log by now.
    Tick(0.1, 12);
    EXPECT_EQ(Log, (std::vector<std::string>{"progress Cancel 1", "answer Cancel"}));
}

TEST_F(WidgetReviveConfirmTest, AMouseHoldEndsWhenTheCursorLeavesTheButtonOrTheButtonIsLetGo)
{
    UTestReviveConfirm* Widget = Open();
    ASSERT_NE(Widget, nullptr);
    MouseDown(Outside);
    EXPECT_FALSE(Widget->IsHolding()) << "a click beside the buttons";
    MouseDown(OverCancel);
    EXPECT_TRUE(Widget->IsHolding());
    EXPECT_EQ(Widget->GetHoldAction(), EReviveConfirmAction::Cancel);
    EXPECT_TRUE(Widget->HasMouseCapture());
    Tick(0.1, 3);
    // Moves to (360, 125), still within Cancel's area of x 300 to 400 and y 100 to 150, so
    // movement alone does not end the hold.
    MouseMove(OverCancel + FVector2D(10.0, 5.0));
    EXPECT_TRUE(Widget->IsHolding()) << "still over its button";
    // Landing on the other button ends the first hold without starting a new one; that takes a
    // fresh press.
    MouseMove(OverRevive);
    EXPECT_FALSE(Widget->IsHolding()) << "dragged off";
    EXPECT_FALSE(Widget->HasMouseCapture());
    EXPECT_EQ(Fill(Widget->CancelHoldFill), 0.0f);

    MouseDown(OverRevive);
    Tick(0.1, 2);
    MouseUp(OverRevive);
    EXPECT_FALSE(Widget->IsHolding()) << "let go";
    EXPECT_FALSE(Widget->HasMouseCapture());
    EXPECT_EQ(Fill(Widget->ReviveHoldFill), 0.0f);

    MouseDown(OverRevive);
    // Hiding the button in the middle of a hold, with the cursor still, must not cancel it. The
    // hold is tied to where the press began and ends on a move off the button or a release, and
    // neither happens here.
    Widget->ReviveButton->SetVisibility(ESlateVisibility::Collapsed);
    Tick(0.1, 10);
    EXPECT_TRUE(Widget->IsAnswered()) << "the hold went on: the press was over the button";
    EXPECT_EQ(Log.back(), "answer Confirm");
    MouseUp(OverRevive);
}

TEST_F(WidgetReviveConfirmTest, GlyphsFollowTheDeviceAndASwitchCancelsTheHold)
{
    UTexture2D* Space = NewObject<UTexture2D>(Navigation, TEXT("T_Space"));
    UTexture2D* Escape = NewObject<UTexture2D>(Navigation, TEXT("T_Escape"));
    UTexture2D* FaceLeft = NewObject<UTexture2D>(Navigation, TEXT("T_FaceLeft"));
    // The icons are added before Open because the glyphs are already expected to be right as soon
    // as the question is on screen.
    Navigation->KeyboardMouseKeyIcons.Add(EKeys::SpaceBar, Space);
    Navigation->KeyboardMouseKeyIcons.Add(EKeys::Escape, Escape);
    // The gamepad has an icon for the revive button only.
    Navigation->GamepadKeyIcons.Add(EKeys::Gamepad_FaceButton_Left, FaceLeft);
    UTestReviveConfirm* Widget = Open();
    ASSERT_NE(Widget, nullptr);
    EXPECT_EQ(Widget->ReviveGlyph->Brush.ResourceObject, Space);
    EXPECT_EQ(Widget->CancelGlyph->Brush.ResourceObject, Escape);

    Press(EKeys::SpaceBar);
    Tick(0.1, 4);
    // One press does two things in turn: it switches the device, which cancels the keyboard's hold
    // at 0.4 s, and then starts a hold of its own. The fill is therefore back at 0 although a hold
    // is running.
    Press(EKeys::Gamepad_FaceButton_Left);
    EXPECT_EQ(Navigation->GetCurrentInputType(), EInputType::Gamepad);
    EXPECT_EQ(Widget->ReviveGlyph->Brush.ResourceObject, FaceLeft);
    EXPECT_EQ(Widget->CancelGlyph->Brush.ResourceObject, Escape) << "no gamepad icon: the glyph stays";
    EXPECT_EQ(Fill(Widget->ReviveHoldFill), 0.0f);
    // The switch cancelled the keyboard's hold; the gamepad's press holds anew.
    const std::vector<std::string> Expected = {"progress Revive 0", "started Revive",    "progress Revive 0",
                                               "cancelled Revive",  "progress Revive 0", "started Revive"};
    EXPECT_EQ(Log, Expected);

    // None names no device to pick icons for, so the glyphs keep those of the last real one.
    Widget->HandleInputTypeChanged(EInputType::None);
    EXPECT_EQ(Widget->ReviveGlyph->Brush.ResourceObject, FaceLeft) << "None is ignored";
}

TEST_F(WidgetReviveConfirmTest, TheCursorShowsForTheMouseOnlyAndComesBackAsItWas)
{
    AControllerPlayerBase* Controller = Game.Controller();
    // Current and default cursor are set to different shapes, so the checks can tell the default
    // shown for the mouse (Hand) from the saved one given back on closing (Crosshairs).
    Controller->bShowMouseCursor = false;
    Controller->CurrentMouseCursor = EMouseCursor::Crosshairs;
    Controller->DefaultMouseCursor = EMouseCursor::Hand;
    UTestReviveConfirm* Widget = Open();
    ASSERT_NE(Widget, nullptr);
    EXPECT_FALSE(Controller->bShowMouseCursor);
    EXPECT_EQ(Controller->CurrentMouseCursor, EMouseCursor::None);
    // The question opens with the cursor hidden, and a mouse movement is enough to bring it up,
    // even away from the buttons.
    MouseMove(Outside);
    EXPECT_TRUE(Controller->bShowMouseCursor);
    EXPECT_EQ(Controller->CurrentMouseCursor, EMouseCursor::Hand);
    Widget->RemoveFromParent();
    EXPECT_FALSE(Controller->bShowMouseCursor);
    EXPECT_EQ(Controller->CurrentMouseCursor, EMouseCursor::Crosshairs);
}

// The count shows the charge being spent until the answer; the answer waits for its animation:
// OrbFadeOut once no charge is left, else FadeOut.
TEST_F(WidgetReviveConfirmTest, TheAnswerComesAfterItsAnimationAndTheCountDropsTheSpentCharge)
{
    UTestReviveConfirm::bWithAnimations = true;
    struct FCase
    {
        int32 Charges;
        bool bConfirm;
        const TCHAR* Animation;
        const char* Answer;
        const TCHAR* CountAfter;
    };
    // Charges is what remains once this revive is paid for, so the question first shows one more.
    // With 1 left it shows 2 and drops to 1 on confirming, with FadeOut. With 0 left it shows 1
    // and drops to 0, with OrbFadeOut. Cancelling spends nothing, so the 1 stays and FadeOut plays
    // even with no charge left.
    const FCase Cases[] = {
        {1, true, TEXT("FadeOut"), "answer Confirm", TEXT("1")},
        {0, true, TEXT("OrbFadeOut"), "answer Confirm", TEXT("0")},
        // Giving up keeps the count as it stood.
        {0, false, TEXT("FadeOut"), "answer Cancel", TEXT("1")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Charges << (Case.bConfirm ? " confirm" : " cancel"));
        Player->SetReviveChargesRemaining(Case.Charges);
        UTestReviveConfirm* Widget = Open();
        ASSERT_NE(Widget, nullptr);
        EXPECT_EQ(Count(*Widget), FString::FromInt(Case.Charges + 1));
        // Changes the charges while the question is open to see the count follow, then puts them
        // back, because the answer's animation and final count depend on them.
        Player->SetReviveChargesRemaining(Case.Charges + 1);
        EXPECT_EQ(Count(*Widget), FString::FromInt(Case.Charges + 2)) << "told of a change";
        Player->SetReviveChargesRemaining(Case.Charges);

        // Answers directly, without a hold, so the log stays empty until the animation is over.
        Case.bConfirm ? Widget->Confirm() : Widget->Cancel();
        EXPECT_EQ(Count(*Widget), Case.CountAfter);
        ASSERT_NE(Widget->PlayingAnswerAnimation, nullptr);
        EXPECT_EQ(Widget->PlayingAnswerAnimation->GetName(), Case.Animation);
        EXPECT_TRUE(Log.empty()) << "not before the animation ends";
        Tick(0.1, 6);
        EXPECT_EQ(Log, std::vector<std::string>{Case.Answer});
        EXPECT_EQ(Widget->PlayingAnswerAnimation, nullptr);
        // Closed before the next case, so that Open builds a new question that has not been
        // answered yet.
        Widget->RemoveFromParent();
    }
}
