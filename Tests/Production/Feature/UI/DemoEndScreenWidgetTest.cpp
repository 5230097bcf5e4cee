// The demo end screen: input before it accepts input or before its minimum time is consumed without
// effect, repeats never dismiss, one dismissal with linear fades of both sounds, the prompt shown
// once, and the music after a one-shot appear sound, at once with a looping one, never after a
// dismissal (all on the platform clock, also while the game is paused).
#include "Feature/UI/DemoEndScreenWidget.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Audio/SoundBase.h"
#include "Blueprint/WidgetTree.h"
#include "Components/AudioComponent.h"
#include "Components/Border.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// The screen with its prompt; its input hooks open to the test.
class UTestDemoEndScreen : public UDemoEndScreenWidget
{
    DECLARE_CLASS(UTestDemoEndScreen, UDemoEndScreenWidget)
public:
    // Hands the widget a made-up key event directly, without focus or input routing. The result
    // tells only that the event was consumed; whether it dismissed the screen has to be read from
    // Dismissals or IsDismissed().
    bool Key(const FKey& Key, bool bRepeat = false)
    {
        return NativeOnKeyDown(FGeometry(), FKeyEvent(Key, 0, bRepeat)).IsEventHandled();
    }
    bool Click()
    {
        return NativeOnMouseButtonDown(FGeometry(), FPointerEvent(FVector2D(), EKeys::LeftMouseButton))
            .IsEventHandled();
    }

protected:
    // The prompt is the whole layout. Its name has to match the screen's PressAnyKeyPrompt, the
    // pointer through which the tests read the visibility.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        Tree.RootWidget = Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("PressAnyKeyPrompt"));
    }
};
IMPLEMENT_CLASS(UTestDemoEndScreen, "/Script/ProductionTests") {}

namespace
{
class DemoEndScreenWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // Controller without checking it again.
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Game.GameInstance()->GetFirstLocalPlayerController();
        ASSERT_NE(Controller, nullptr);
    }
    // Duration is in seconds. It decides when a one-shot appear sound is over and the music may
    // start; a looping sound has no such end.
    USoundBase* MakeSound(float Duration, bool bLooping = false)
    {
        USoundBase* Sound = NewObject<USoundBase>(Game.GameInstance());
        Sound->Duration = Duration;
        Sound->bLooping = bLooping;
        return Sound;
    }
    // The sounds and the dismissal counter are set between creation and AddToViewport, so they are
    // in place when the screen appears. Returns null if the widget could not be created, which is
    // why callers assert on the result.
    UTestDemoEndScreen* Show(USoundBase* AppearSound, USoundBase* Music)
    {
        UTestDemoEndScreen* Screen = CreateWidget<UTestDemoEndScreen>(Controller);
        if (Screen)
        {
            Screen->AppearSound = AppearSound;
            Screen->Music = Music;
            Screen->OnDismissed.AddLambda([this] { ++Dismissals; });
            Screen->AddToViewport(50);
        }
        return Screen;
    }
    // Seconds is the length of one frame, not the total: Tick(0.5, 2) advances the game by 1.0 s
    // in two steps.
    void Tick(double Seconds, int32 Frames = 1)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            Game.GetLoop().Tick(Seconds);
        }
    }

    FGameRuns Game;
    APlayerController* Controller = nullptr;
    // Counts the dismissals of all screens shown in one test, so a test that shows several has to
    // set it back to 0 itself.
    int32 Dismissals = 0;
};
} // namespace

TEST_F(DemoEndScreenWidgetTest, InputIsConsumedUntilTheScreenMayBeDismissedAndDismissesOnce)
{
    // The appear sound lasts 0.5 s and the music 60 s, so the music is already playing when the
    // screen is dismissed after 2.1 s and its fade can be measured.
    UTestDemoEndScreen* Screen = Show(MakeSound(0.5f), MakeSound(60.0f));
    ASSERT_NE(Screen, nullptr);
    EXPECT_EQ(Screen->PressAnyKeyPrompt->GetVisibility(), ESlateVisibility::Hidden);
    EXPECT_TRUE(Screen->Key(EKeys::SpaceBar)) << "before the service accepts input";
    EXPECT_TRUE(Screen->Click());
    // Accepting input is only one of two conditions. After the next two frames just 1.0 s has
    // passed, so the Enter press is still consumed without dismissing.
    Screen->bAcceptsInput = true;
    Tick(0.5, 2);
    EXPECT_TRUE(Screen->Key(EKeys::Enter)) << "before the two seconds";
    EXPECT_FALSE(Screen->IsDismissed());
    EXPECT_EQ(Screen->PressAnyKeyPrompt->GetVisibility(), ESlateVisibility::Hidden);
    // The screen's time adds up to 1.0 + 0.5 + 0.6 = 2.1 s, just past the two seconds it has to
    // stay.
    Tick(0.5, 1);
    Tick(0.6, 1);
    EXPECT_EQ(Screen->PressAnyKeyPrompt->GetVisibility(), ESlateVisibility::HitTestInvisible) << "at 2.1 s";
    // Both conditions hold by now, so the repeat flag alone stops this key. A key held down since
    // before the screen appeared therefore cannot dismiss it.
    EXPECT_TRUE(Screen->Key(EKeys::Enter, true)) << "a repeat";
    EXPECT_EQ(Dismissals, 0);

    // The first fresh press dismisses. The second key and the click are still consumed but must
    // not broadcast again, so the count stays at 1.
    EXPECT_TRUE(Screen->Key(EKeys::A));
    EXPECT_TRUE(Screen->Key(EKeys::B));
    EXPECT_TRUE(Screen->Click());
    EXPECT_EQ(Dismissals, 1);
    EXPECT_EQ(Screen->PressAnyKeyPrompt->GetVisibility(), ESlateVisibility::HitTestInvisible)
        << "never hidden again";

    // The music fades out linearly over 0.75 s and stops.
    UAudioComponent* Music = Screen->MusicComponent;
    ASSERT_NE(Music, nullptr);
    // Half of the fade: 1 - 0.375 / 0.75 = 0.5. No tick may come between the dismissal and this
    // one, or the expected volume no longer fits. The second half ends the fade and stops the
    // component.
    Tick(0.375);
    EXPECT_NEAR(Music->GetEffectiveVolume(), 0.5f, 1.0e-3f);
    Tick(0.375);
    EXPECT_FALSE(Music->IsPlaying());
}

TEST_F(DemoEndScreenWidgetTest, TheMusicFollowsTheAppearSound)
{
    struct FCase
    {
        const char* Name;
        bool bAppearSound;
        bool bLoopingAppearSound;
        bool bDismissEarly;
        // Frames of 0.1 s after which the music plays (-1: never within two seconds).
        int32 MusicAfterFrames;
    };
    // The one-shot sound lasts 0.55 s: after five frames of 0.1 s only 0.5 s has passed, after six
    // 0.6 s, so the music starts in frame 6. Without a sound to wait for it starts in frame 1.
    const FCase Cases[] = {
        {"a one-shot appear sound", true, false, false, 6},
        {"a looping appear sound", true, true, false, 1},
        {"no appear sound", false, false, false, 1},
        {"dismissed before the music", true, false, true, -1},
    };
    // The cases share one game, one controller and one counter. Each pass therefore has to undo
    // its pause, its screen and its count before the next begins.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        USoundBase* Appear = Case.bAppearSound ? MakeSound(0.55f, Case.bLoopingAppearSound) : nullptr;
        UTestDemoEndScreen* Screen = Show(Appear, MakeSound(60.0f));
        ASSERT_NE(Screen, nullptr);
        if (Case.bDismissEarly)
        {
            // With no minimum time the key dismisses before the first tick, while the appear sound
            // is still playing and the music has not begun.
            Screen->MinimumDisplayTime = 0.0f;
            Screen->bAcceptsInput = true;
            EXPECT_TRUE(Screen->Key(EKeys::Escape));
            EXPECT_EQ(Dismissals, 1);
        }
        // The demo end pauses the game under the screen; its sounds play on.
        ASSERT_TRUE(Controller->SetPause(true));
        int32 MusicAfter = -1;
        // Stops at the first frame with music, or after 20 frames (2 s) with MusicAfter still -1.
        // That is well beyond the 0.55 s sound, so music that was merely delayed would be noticed.
        for (int32 Frame = 1; Frame <= 20 && MusicAfter < 0; ++Frame)
        {
            Tick(0.1);
            if (Screen->HasMusicStarted())
            {
                MusicAfter = Frame;
            }
        }
        EXPECT_EQ(MusicAfter, Case.MusicAfterFrames);
        if (Case.bLoopingAppearSound)
        {
            EXPECT_TRUE(Screen->AppearSoundComponent->IsPlaying() && Screen->MusicComponent->IsPlaying())
                << "both play together";
        }
        if (Case.bDismissEarly)
        {
            EXPECT_FALSE(Screen->AppearSoundComponent->IsPlaying()) << "faded out";
            // Null means that no music component was made at all, not that one was made and then
            // silenced.
            EXPECT_EQ(Screen->MusicComponent, nullptr);
        }
        ASSERT_TRUE(Controller->SetPause(false));
        Screen->RemoveFromParent();
        Dismissals = 0;
    }
}

TEST_F(DemoEndScreenWidgetTest, WithoutAMinimumTimeThePromptShowsOnTheFirstTickAfterInputIsAccepted)
{
    // Neither sound is set, so this also covers a screen that has nothing to play or to fade.
    UTestDemoEndScreen* Screen = Show(nullptr, nullptr);
    ASSERT_NE(Screen, nullptr);
    Screen->MinimumDisplayTime = 0.0f;
    // The minimum time of 0 has long passed after these frames, so only the missing acceptance
    // keeps the prompt hidden.
    Tick(0.1, 3);
    EXPECT_EQ(Screen->PressAnyKeyPrompt->GetVisibility(), ESlateVisibility::Hidden);
    Screen->bAcceptsInput = true;
    // The flag is a plain field and setting it shows nothing by itself; the screen notices it in
    // its tick.
    Tick(0.1);
    EXPECT_EQ(Screen->PressAnyKeyPrompt->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_TRUE(Screen->Key(EKeys::SpaceBar));
    EXPECT_EQ(Dismissals, 1);
}
