/*
 * Checks how a player controller plays rumbles and camera shakes over time. The fixture starts an
 * engine for each test, takes the first local player's controller and builds one effect of 0.5 s
 * at intensity 0.6. The tests start and stop feedback on that controller and tick frames in
 * between. A frame lasts 1/60 s, so the frame counts follow from the durations and have to change
 * with them.
 */
#include "Camera/CameraShakeBase.h"
#include "Engine/GameInstance.h"
#include "GameFramework/ForceFeedbackEffect.h"
#include "GameFramework/PlayerController.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

class UTestHitShake : public UCameraShakeBase
{
    DECLARE_CLASS(UTestHitShake, UCameraShakeBase)
public:
    UTestHitShake() { Duration = 0.5f; }
};

// The zero duration sets no end, so this shake runs until it is stopped. With bSingleInstance a
// second start hands back the running shake instead of adding another.
class UTestRumbleShake : public UCameraShakeBase
{
    DECLARE_CLASS(UTestRumbleShake, UCameraShakeBase)
public:
    UTestRumbleShake()
    {
        Duration = 0.0f;
        bSingleInstance = true;
    }
};

IMPLEMENT_CLASS(UTestHitShake, "/Script/EngineTests") {}
IMPLEMENT_CLASS(UTestRumbleShake, "/Script/EngineTests") {}

namespace
{
class FPlayerControllerFeedbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        Controller = Game->GameInstance()->GetFirstLocalPlayerController();
        ASSERT_NE(Controller, nullptr);
        Effect = NewObject<UForceFeedbackEffect>(Game->GameInstance(), FName(TEXT("FFE_Hit")));
        Effect->Duration = 0.5f;
        Effect->Intensity = 0.6f;
    }
    // Controller and Effect belong to the engine and must not be used after this. It also runs
    // when an assertion in SetUp fails, in which case the test body is skipped.
    void TearDown() override { Game.Reset(); }

    TUniquePtr<FEngineTestFixture> Game;
    APlayerController* Controller = nullptr;
    UForceFeedbackEffect* Effect = nullptr;
};

TEST_F(FPlayerControllerFeedbackTest, ForceFeedbackPlaysForItsDurationAndStopsByTag)
{
    FForceFeedbackParameters Looping;
    Looping.Tag = TEXT("Charge");
    Looping.bLooping = true;
    Controller->ClientPlayForceFeedback(Effect);
    Controller->ClientPlayForceFeedback(Effect, Looping);
    // 31 frames are about 0.517 s, just past the effect's 0.5 s, so the untagged rumble is over
    // and the looping one plays on.
    Game->TickFrames(31);
    EXPECT_TRUE(Controller->IsPlayingForceFeedback(Effect, TEXT("Charge")));
    EXPECT_FALSE(Controller->IsPlayingForceFeedback(Effect, TEXT("Other")));
    EXPECT_FLOAT_EQ(Controller->GetForceFeedbackIntensity(), 0.6f);
    // A null effect matches by tag alone.
    Controller->ClientStopForceFeedback(nullptr, TEXT("Charge"));
    EXPECT_FALSE(Controller->IsPlayingForceFeedback(Effect));
    EXPECT_FLOAT_EQ(Controller->GetForceFeedbackIntensity(), 0.0f);

    // A paused game holds rumbles that do not play while paused.
    FForceFeedbackParameters Held;
    Held.Tag = TEXT("Held");
    FForceFeedbackParameters WhilePaused;
    WhilePaused.Tag = TEXT("Menu");
    WhilePaused.bPlayWhilePaused = true;
    Controller->ClientPlayForceFeedback(Effect, Held);
    Controller->ClientPlayForceFeedback(Effect, WhilePaused);
    ASSERT_TRUE(Controller->SetPause(true));
    // 40 frames outlast the 0.5 s: Menu plays on through the pause and ends, while Held does not
    // use up its time.
    Game->TickFrames(40);
    EXPECT_TRUE(Controller->IsPlayingForceFeedback(Effect, TEXT("Held")));
    EXPECT_FALSE(Controller->IsPlayingForceFeedback(Effect, TEXT("Menu")));
    // NAME_None matches any tag, so this ends Held although it was started under one.
    Controller->ClientStopForceFeedback(Effect, NAME_None);
    EXPECT_FALSE(Controller->IsPlayingForceFeedback(Effect));
}

TEST_F(FPlayerControllerFeedbackTest, DynamicForceFeedbackStartsUpdatesAndEnds)
{
    Controller->PlayDynamicForceFeedback(0.8f, 0.25f, true, true, true, true);
    EXPECT_FLOAT_EQ(Controller->GetForceFeedbackIntensity(), 0.8f);
    Controller->PlayDynamicForceFeedback(0.3f, 0.0f, true, false, false, false,
                                         EDynamicForceFeedbackAction::Update);
    EXPECT_FLOAT_EQ(Controller->GetForceFeedbackIntensity(), 0.3f);
    // The scale is applied when the intensity is read, without a tick: 0.3 * 0.5 = 0.15.
    Controller->ForceFeedbackScale = 0.5f;
    EXPECT_FLOAT_EQ(Controller->GetForceFeedbackIntensity(), 0.15f);
    // 15 frames are the 0.25 s given at the start. The zero duration passed with the update
    // neither ended the rumble nor prolonged it.
    Game->TickFrames(15);
    EXPECT_FLOAT_EQ(Controller->GetForceFeedbackIntensity(), 0.0f);
    Controller->PlayDynamicForceFeedback(1.0f, 0.0f, true, true, true, true);
    Game->TickFrames(120);
    Controller->bForceFeedbackEnabled = false;
    EXPECT_FLOAT_EQ(Controller->GetForceFeedbackIntensity(), 0.0f);
    // Back on before the stop, so that the last zero comes from the stop and not from this switch.
    Controller->bForceFeedbackEnabled = true;
    Controller->PlayDynamicForceFeedback(0.0f, 0.0f, false, false, false, false,
                                         EDynamicForceFeedbackAction::Stop);
    EXPECT_FLOAT_EQ(Controller->GetForceFeedbackIntensity(), 0.0f);
}

TEST_F(FPlayerControllerFeedbackTest, CameraShakesRunForTheirLengthAndStopByClass)
{
    UCameraShakeBase* Hit = Controller->ClientStartCameraShake(UTestHitShake::StaticClass(), 2.0f);
    ASSERT_NE(Hit, nullptr);
    EXPECT_FLOAT_EQ(Hit->ShakeScale, 2.0f);
    UCameraShakeBase* Rumble = Controller->ClientStartCameraShake(UTestRumbleShake::StaticClass());
    EXPECT_EQ(Controller->ClientStartCameraShake(UTestRumbleShake::StaticClass(), 0.5f), Rumble);
    EXPECT_EQ(Controller->GetActiveCameraShakes().Num(), 2);
    // 30 frames are the 0.5 s of the hit shake, which drops out of the list by itself.
    Game->TickFrames(30);
    EXPECT_EQ(Controller->GetActiveCameraShakes(), TArray<UCameraShakeBase*>({Rumble}));
    // Stopping with a blend-out lets the shake run out its blend time.
    Controller->ClientStopCameraShake(UTestRumbleShake::StaticClass(), false);
    // After 6 frames (0.1 s) the shake is still blending out; after 12 (0.2 s) it is gone.
    Game->TickFrames(6);
    EXPECT_EQ(Controller->GetActiveCameraShakes().Num(), 1);
    Game->TickFrames(6);
    EXPECT_TRUE(Controller->GetActiveCameraShakes().IsEmpty());
    Controller->ClientStartCameraShake(UTestHitShake::StaticClass());
    Controller->ClientStopAllCameraShakes();
    EXPECT_TRUE(Controller->GetActiveCameraShakes().IsEmpty());
    EXPECT_EQ(Controller->ClientStartCameraShake(nullptr), nullptr);
}
} // namespace
