#include "Animation/WidgetAnimation.h"

#include "Animation/UMGSequencePlayer.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/TextBlock.h"
#include "Engine/GameInstance.h"
#include "GameFramework/PlayerController.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// A widget whose one-second "Fade" animation takes its title's opacity from 0 to 1 and moves the
// widget itself 100 units to the right; it counts its finished animations.
class UTestFadeWidget : public UUserWidget
{
    DECLARE_CLASS(UTestFadeWidget, UUserWidget)
public:
    UTextBlock* Title = nullptr;
    UWidgetAnimation* Fade = nullptr;
    int32 Finished = 0;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UCanvasPanel* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
        Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Title")));
        UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(this, FName(TEXT("Fade")));
        Animation->EndTime = 1.0f;
        FRichCurve& Opacity =
            Animation->AddFloatTrack(FName(TEXT("Title")), FName(TEXT("RenderOpacity"))).Curve;
        Opacity.AddKey(0.0f, 0.0f);
        Opacity.AddKey(1.0f, 1.0f);
        FRichCurve& Slide =
            Animation->AddFloatTrack(NAME_None, FName(TEXT("RenderTransform.Translation.X"))).Curve;
        Slide.AddKey(0.0f, 0.0f);
        Slide.AddKey(1.0f, 100.0f);
        Animations.Add(Animation);
    }
    void OnAnimationFinished_Implementation(const UWidgetAnimation* Animation) override
    {
        (void)Animation;
        ++Finished;
    }
};

IMPLEMENT_CLASS(UTestFadeWidget, "/Script/UMGTests")
{
    REFLECT_PROPERTY(Class, Title);
    REFLECT_PROPERTY(Class, Fade);
}

namespace
{
class FWidgetAnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Widget = CreateWidget<UTestFadeWidget>(Game.GameInstance()->GetFirstLocalPlayerController(),
                                               UTestFadeWidget::StaticClass());
        ASSERT_NE(Widget, nullptr);
        ASSERT_NE(Widget->Fade, nullptr);
        Widget->AddToViewport();
    }
    float Opacity() const { return Widget->Title->GetRenderOpacity(); }

    FEngineTestFixture Game;
    UTestFadeWidget* Widget = nullptr;
};
} // namespace

TEST_F(FWidgetAnimationTest, TracksSetTheirPropertiesAtTheStartHalfwayAndTheEnd)
{
    struct FCase
    {
        const TCHAR* Name;
        float StartAt;
        EUMGSequencePlayMode Mode;
        int32 Loops;
        // Opacity at the play, then after each half second, until it finished.
        TArray<float> Opacities;
    };
    const FCase Cases[] = {
        {TEXT("forward"), 0.0f, EUMGSequencePlayMode::Forward, 1, {0.0f, 0.5f, 1.0f}},
        {TEXT("reverse"), 0.0f, EUMGSequencePlayMode::Reverse, 1, {1.0f, 0.5f, 0.0f}},
        {TEXT("forward from 0.5 s"), 0.5f, EUMGSequencePlayMode::Forward, 1, {0.5f, 1.0f}},
        {TEXT("reverse from 0.25 s"), 0.25f, EUMGSequencePlayMode::Reverse, 1, {0.75f, 0.25f, 0.0f}},
        {TEXT("ping-pong"), 0.0f, EUMGSequencePlayMode::PingPong, 1, {0.0f, 0.5f, 1.0f, 0.5f, 0.0f}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Widget->Finished = 0;
        Widget->PlayAnimation(Widget->Fade, Case.StartAt, Case.Loops, Case.Mode);
        EXPECT_FLOAT_EQ(Opacity(), Case.Opacities[0]) << "a play sets its start at once";
        EXPECT_FLOAT_EQ(static_cast<float>(Widget->RenderTransform.Translation.X),
                        100.0f * Case.Opacities[0]);
        for (int32 Index = 1; Index < Case.Opacities.Num(); ++Index)
        {
            EXPECT_EQ(Widget->Finished, 0);
            Game.TickFrames(30);
            EXPECT_NEAR(Opacity(), Case.Opacities[Index], 1.0e-4f) << Index;
        }
        EXPECT_FALSE(Widget->IsAnimationPlaying(Widget->Fade));
        Game.TickFrames(30);
        EXPECT_EQ(Widget->Finished, 1);
    }
}

TEST_F(FWidgetAnimationTest, RestoreStatePutsThePropertiesBackWhenThePlayingEnds)
{
    Widget->Title->SetRenderOpacity(0.8f);
    Widget->PlayAnimation(Widget->Fade, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f, true);
    Game.TickFrames(15);
    EXPECT_NEAR(Opacity(), 0.25f, 1.0e-4f);
    Game.TickFrames(45);
    EXPECT_FLOAT_EQ(Opacity(), 0.8f);
    EXPECT_EQ(Widget->RenderTransform.Translation.X, 0.0);

    Widget->PlayAnimation(Widget->Fade, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f, true);
    Game.TickFrames(15);
    Widget->StopAnimation(Widget->Fade);
    EXPECT_FLOAT_EQ(Opacity(), 0.8f) << "a stop restores too";
    Widget->PlayAnimation(Widget->Fade);
    Game.TickFrames(15);
    Widget->StopAnimation(Widget->Fade);
    EXPECT_NEAR(Opacity(), 0.25f, 1.0e-4f) << "without restore the stopped state stays";
    EXPECT_EQ(Widget->Finished, 3);
}

TEST_F(FWidgetAnimationTest, TracksAreSampledAtFrameTimesOfTheTickResolution)
{
    const UWidgetAnimation* Fade = Widget->Fade;
    const FFrameRate Resolution = Fade->GetTickResolution();
    struct FCase
    {
        double Seconds;
        float Opacity;
    };
    for (const FCase& Case : {FCase{0.0, 0.0f}, FCase{0.25, 0.25f}, FCase{0.5, 0.5f}, FCase{1.0, 1.0f},
                              FCase{2.0, 1.0f}, FCase{-1.0, 0.0f}})
    {
        SCOPED_TRACE(Case.Seconds);
        float Value = -1.0f;
        ASSERT_TRUE(Fade->EvaluateFloatTrack(FName(TEXT("RenderOpacity")),
                                             Resolution.AsFrameTime(Case.Seconds), Value));
        EXPECT_NEAR(Value, Case.Opacity, 1.0e-5f);
    }
    float Value = -1.0f;
    EXPECT_FALSE(Fade->EvaluateFloatTrack(FName(TEXT("ColorAndOpacity")), FFrameTime(0), Value));
    UWidgetAnimation* Empty = NewObject<UWidgetAnimation>(Widget);
    Empty->AddFloatTrack(NAME_None, FName(TEXT("RenderOpacity")));
    EXPECT_FALSE(Empty->EvaluateFloatTrack(FName(TEXT("RenderOpacity")), FFrameTime(0), Value))
        << "a track without keys has no value";
    EXPECT_EQ(Value, -1.0f);
}

TEST_F(FWidgetAnimationTest, ATrackOfAnUnknownWidgetOrPropertyAnimatesNothing)
{
    UWidgetAnimation* Odd = NewObject<UWidgetAnimation>(Widget, FName(TEXT("Odd")));
    Odd->AddFloatTrack(FName(TEXT("Missing")), FName(TEXT("RenderOpacity"))).Curve.AddKey(0.0f, 0.3f);
    Odd->AddFloatTrack(FName(TEXT("Title")), FName(TEXT("ColorAndOpacity"))).Curve.AddKey(0.0f, 0.3f);
    Odd->AddFloatTrack(FName(TEXT("Title")), FName(TEXT("RenderTransform.Translation.Y")))
        .Curve.AddKey(0.0f, 7.0f);
    Widget->Animations.Add(Odd);
    Widget->PlayAnimation(Odd);
    Game.TickFrames(5);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_EQ(Widget->Title->RenderTransform.Translation.Y, 7.0) << "the known track still plays";
}

TEST_F(FWidgetAnimationTest, PlaybackSpeedZeroHoldsAPlayingWhereItIsUntilTheSpeedComesBack)
{
    Widget->SetPlaybackSpeed(Widget->Fade, 0.0f); // no playing yet: nothing to change
    Widget->PlayAnimation(Widget->Fade);
    Game.TickFrames(15);
    Widget->SetPlaybackSpeed(Widget->Fade, 0.0f);
    Game.TickFrames(60);
    EXPECT_NEAR(Opacity(), 0.25f, 1.0e-4f);
    EXPECT_TRUE(Widget->IsAnimationPlaying(Widget->Fade)) << "held, not paused";
    EXPECT_EQ(Widget->Finished, 0);

    Widget->SetPlaybackSpeed(Widget->Fade, 2.0f);
    Game.TickFrames(15);
    EXPECT_NEAR(Opacity(), 0.75f, 1.0e-4f);
    Game.TickFrames(8);
    EXPECT_EQ(Widget->Finished, 1);
}

// Records the start and end bindings of the fade, in order.
class UFadeBindingRecorder : public UObject
{
    DECLARE_CLASS(UFadeBindingRecorder, UObject)
public:
    TArray<FString> Calls;
    void Started() { Calls.Add(TEXT("started")); }
    void Finished() { Calls.Add(TEXT("finished")); }
    void OtherStarted() { Calls.Add(TEXT("other started")); }
    void OtherFinished() { Calls.Add(TEXT("other finished")); }
};

IMPLEMENT_CLASS(UFadeBindingRecorder, "/Script/UMGTests")
{
    REFLECT_FUNCTION(Class, Started);
    REFLECT_FUNCTION(Class, Finished);
    REFLECT_FUNCTION(Class, OtherStarted);
    REFLECT_FUNCTION(Class, OtherFinished);
}

TEST_F(FWidgetAnimationTest, StartAndEndBindingsRunForEachPlayingUntilUnbound)
{
    UFadeBindingRecorder* Recorder = NewObject<UFadeBindingRecorder>(Widget);
    FWidgetAnimationDynamicEvent Started;
    Started.BindDynamic(Recorder, &UFadeBindingRecorder::Started);
    FWidgetAnimationDynamicEvent Finished;
    Finished.BindDynamic(Recorder, &UFadeBindingRecorder::Finished);
    Widget->BindToAnimationStarted(Widget->Fade, Started);
    Widget->BindToAnimationFinished(Widget->Fade, Finished);
    Widget->PlayAnimation(Widget->Fade);
    EXPECT_EQ(Recorder->Calls, TArray<FString>{TEXT("started")});
    Game.TickFrames(61);
    EXPECT_EQ(Recorder->Calls, (TArray<FString>{TEXT("started"), TEXT("finished")}));

    Widget->UnbindAllFromAnimationStarted(Widget->Fade);
    Widget->PlayAnimation(Widget->Fade);
    Game.TickFrames(61);
    EXPECT_EQ(Recorder->Calls, (TArray<FString>{TEXT("started"), TEXT("finished"), TEXT("finished")}));
}

TEST_F(FWidgetAnimationTest, UnbindingOneDelegateKeepsTheOtherBindingsOfTheAnimation)
{
    UFadeBindingRecorder* Recorder = NewObject<UFadeBindingRecorder>(Widget);
    FWidgetAnimationDynamicEvent Started;
    Started.BindDynamic(Recorder, &UFadeBindingRecorder::Started);
    FWidgetAnimationDynamicEvent OtherStarted;
    OtherStarted.BindDynamic(Recorder, &UFadeBindingRecorder::OtherStarted);
    FWidgetAnimationDynamicEvent Finished;
    Finished.BindDynamic(Recorder, &UFadeBindingRecorder::Finished);
    FWidgetAnimationDynamicEvent OtherFinished;
    OtherFinished.BindDynamic(Recorder, &UFadeBindingRecorder::OtherFinished);
    Widget->BindToAnimationStarted(Widget->Fade, Started);
    Widget->BindToAnimationStarted(Widget->Fade, OtherStarted);
    Widget->BindToAnimationFinished(Widget->Fade, Finished);
    Widget->BindToAnimationFinished(Widget->Fade, OtherFinished);

    Widget->UnbindFromAnimationStarted(Widget->Fade, Started);
    Widget->UnbindFromAnimationFinished(Widget->Fade, OtherFinished);
    Widget->PlayAnimation(Widget->Fade);
    Game.TickFrames(61);
    EXPECT_EQ(Recorder->Calls, (TArray<FString>{TEXT("other started"), TEXT("finished")}));
}
