/*
 * Checks how the slow-time subsystem queues requests and turns them into world and actor time
 * dilation. The first request in the list acts while the others wait and age; when the acting one
 * is disabled or displaced, its end value is applied at once and the next takes over on a later
 * tick. That is why the tests tick after EnableSlowTime before they read a dilation. Hit stops go
 * through the same subsystem and are combined with the acting request.
 */
#include "Data/CurveFloat.h"
#include "Feature/HitModel/HitStopRunnerComponent.h"
#include "TimeEffectTestSupport.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Adds the interface to the class's reflection data, which C++ inheritance alone doesn't do.
IMPLEMENT_CLASS(ASlowTimeTestActor, "/Script/ProductionTests")
{
    Class.Interface<ISlowTimeInterface>();
}

namespace
{
// A real-time request of Duration seconds at world dilation World that ends by itself.
SlowTimeDataParameters Timed(float World, float Duration, ESlowTimeType Type = ESlowTimeType::Default)
{
    // The end dilation keeps its default, and the tests expect the world back at 1.0 after such a
    // request.
    SlowTimeDataParameters Request;
    Request.GlobalTimeDilation = World;
    Request.SlowTimeDuration = Duration;
    Request.bAutoDisableByDuration = true;
    Request.bUpdateTimeWithRealTime = true;
    Request.SlowTimeType = Type;
    return Request;
}

class SlowTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Time.Game.IsReady());
        ASSERT_NE(Time.SlowTime(), nullptr);
        SlowTime = Time.SlowTime();
        // Requests are told apart by the object that made them, and a plain UObject is enough for
        // that.
        A = NewObject<UObject>();
        B = NewObject<UObject>();
    }

    FTimeGame Time;
    USlowTimeSubsystem* SlowTime = nullptr;
    UObject* A = nullptr;
    UObject* B = nullptr;
};
} // namespace

TEST_F(SlowTimeTest, OnlyTheFirstRequestActsAndARepeatRequesterIsIgnored)
{
    EXPECT_FALSE(SlowTime->IsSlowTimeEnabled());
    // A's second request is dropped, so two remain: A at 0.5 and B at 0.2. A dilation of 0.1 would
    // mean the repeat had replaced the first.
    SlowTime->EnableSlowTime(A, false, Timed(0.5f, 10.0f));
    SlowTime->EnableSlowTime(A, false, Timed(0.1f, 10.0f));
    SlowTime->EnableSlowTime(B, false, Timed(0.2f, 10.0f));
    ASSERT_EQ(SlowTime->GetRequests().Num(), 2);
    EXPECT_TRUE(SlowTime->IsSlowTimeEnabled());
    Time.Game.TickFrames(2);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.5f) << "the repeat of A was dropped, B waits";

    SlowTime->DisableSlowTime(A);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 1.0f) << "A's end value is restored at once";
    Time.Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.2f);
    SlowTime->DisableSlowTime(B);
    EXPECT_FALSE(SlowTime->IsSlowTimeEnabled());
    EXPECT_EQ(SlowTime->GetSlowTimeType(), ESlowTimeType::Default);
}

// Both requests ask for first place. B has to queue behind witch time, but C later pushes B, a
// Default request, out of first place.
TEST_F(SlowTimeTest, FirstPriorityGoesBehindWitchTimeAndOtherwiseDisplacesTheActingRequest)
{
    SlowTime->EnableSlowTime(A, true, Timed(0.1f, 0.5f, ESlowTimeType::WitchTime));
    SlowTime->EnableSlowTime(B, true, Timed(0.3f, 10.0f));
    ASSERT_EQ(SlowTime->GetRequests().Num(), 2);
    EXPECT_EQ(SlowTime->GetRequests()[0].RequestActor.Get(), A) << "witch time keeps acting";
    EXPECT_EQ(SlowTime->GetSlowTimeType(), ESlowTimeType::WitchTime);
    Time.Game.TickFrames(2);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.1f);
    // With the two frames before it, this passes A's 0.5 s, so B has taken over by the check.
    Time.Game.AdvanceSeconds(0.6);
    EXPECT_EQ(SlowTime->GetSlowTimeType(), ESlowTimeType::Default);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.3f) << "the queued request acts once witch time ran out";

    // A Default request is restored, then displaced; it resumes from its own time.
    UObject* C = NewObject<UObject>();
    // Sampled just before the displacement, so the later check measures only B's waiting time. The
    // tolerance of 0.02 s covers about one frame at 60 frames a second.
    const float AgedB = SlowTime->FindSlowTimeRequest(B)->CurrentTime;
    SlowTime->EnableSlowTime(C, true, Timed(0.6f, 10.0f));
    EXPECT_EQ(SlowTime->GetRequests()[0].RequestActor.Get(), C);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 1.0f) << "B's end value applied when displaced";
    Time.Game.AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.6f);
    EXPECT_NEAR(SlowTime->FindSlowTimeRequest(B)->CurrentTime, AgedB + 0.5f, 0.02f)
        << "a waiting request ages";
    SlowTime->DisableSlowTime(C);
    Time.Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.3f);
}

TEST_F(SlowTimeTest, RealTimeRequestsLastRealSecondsAndWaitingOnesExpireUnrestored)
{
    SlowTime->EnableSlowTime(A, false, Timed(0.1f, 1.0f));
    int32 Frames = 0;
    // A second counted in world time would take ten real seconds at dilation 0.1, or 600 frames in
    // place of 60. The cap keeps a request that never ends from hanging the test.
    while (SlowTime->IsSlowTimeEnabled() && Frames < 6000)
    {
        Time.Game.TickFrames(1);
        ++Frames;
    }
    EXPECT_NEAR(Frames, 60, 1) << "one real second, not ten";
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 1.0f);

    // A waiting request that runs out never acted: nothing is restored for it.
    SlowTimeDataParameters Acting = Timed(0.5f, 10.0f);
    SlowTimeDataParameters Waiting = Timed(0.2f, 0.2f);
    // An end value unlike any other here: if the expired request were restored, the world would
    // read 0.9 and not 0.5.
    Waiting.EndGlobalTimeDilation = 0.9f;
    SlowTime->EnableSlowTime(A, false, Acting);
    SlowTime->EnableSlowTime(B, false, Waiting);
    Time.Game.AdvanceSeconds(0.5);
    EXPECT_FALSE(SlowTime->HasSlowTimeRequest(B));
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.5f);
}

TEST_F(SlowTimeTest, DisablingAWaitingRequestLeavesTheActingOneAlone)
{
    SlowTimeDataParameters Waiting = Timed(0.2f, 10.0f);
    Waiting.EndGlobalTimeDilation = 0.9f;
    SlowTime->EnableSlowTime(A, false, Timed(0.5f, 10.0f));
    SlowTime->EnableSlowTime(B, false, Waiting);
    Time.Game.TickFrames(1);
    SlowTime->DisableSlowTime(B);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.5f);
}

// ComputeWorldDilation is static and takes the parameters and a time, so the blend can be checked
// without queuing a request.
TEST_F(SlowTimeTest, BlendsAreFlooredAndCurvelessBlendsHoldTheirStartValue)
{
    UCurveFloat* Curve = NewObject<UCurveFloat>();
    Curve->FloatCurve.AddKey(0.0f, 0.0f);
    Curve->FloatCurve.AddKey(1.0f, 1.0f);
    SlowTimeDataParameters Ratio;
    // A linear blend from 0 to 1 gives 0 at the start, which is raised to the floor of 0.01; at
    // 0.5 it gives 0.5, well above the floor.
    Ratio.GlobalTimeDilation = 0.0f;
    Ratio.EndGlobalTimeDilation = 1.0f;
    Ratio.GlobalBlendOption = EAlphaBlendOption::Linear;
    Ratio.bUsingTimeRatioForCurve = true;
    EXPECT_FLOAT_EQ(USlowTimeSubsystem::ComputeWorldDilation(Ratio, 0.0f), 0.01f);
    EXPECT_FLOAT_EQ(USlowTimeSubsystem::ComputeWorldDilation(Ratio, 0.5f), 0.5f);

    // Outside ratio mode the curve scales the start value: the curve reads 0.5 at 0.5 s, and 0.5 x
    // 0.5 = 0.25.
    SlowTimeDataParameters Enveloped;
    Enveloped.GlobalTimeDilation = 0.5f;
    Enveloped.GlobalTimeDilationCurve = Curve;
    EXPECT_FLOAT_EQ(USlowTimeSubsystem::ComputeWorldDilation(Enveloped, 0.5f), 0.25f) << "curve(t) x start";

    SlowTimeDataParameters Curveless;
    Curveless.GlobalTimeDilation = 0.4f;
    Curveless.GlobalBlendOption = EAlphaBlendOption::Linear;
    EXPECT_FLOAT_EQ(USlowTimeSubsystem::ComputeWorldDilation(Curveless, 3.0f), 0.4f);
    // The request is also enabled once, because the message about the missing curve is logged
    // then.
    SlowTime->EnableSlowTime(A, false, Curveless);
    EXPECT_TRUE(Time.Game.Log().Contains("without a curve outside ratio mode"));
}

// An actor's custom dilation is its own rate divided by the world's: the listed actor gets 1.0 /
// 0.25 = 4 and the player 0.5 / 0.25 = 2.
TEST_F(SlowTimeTest, ListedActorsKeepTheirOwnRateUnlessTheyOptOut)
{
    ASlowTimeTestActor* Listed = Time.World()->SpawnActor<ASlowTimeTestActor>();
    ASlowTimeTestActor* OptedOut = Time.World()->SpawnActor<ASlowTimeTestActor>();
    OptedOut->bIgnoring = true;
    // Differs from both the computed 4.0 and the restored 1.0, so any write to this actor shows.
    OptedOut->CustomTimeDilation = 3.0f;
    ACharacterPlayerBase* Player = Time.SpawnPlayer();
    SlowTimeDataParameters Request = Timed(0.25f, 10.0f);
    Request.SlowTimePlayer.TimeDilation = 0.5f;
    SlowTime->EnableSlowTime(A, false, Request);
    SlowTime->AddSlowTimeActor(A, Listed, 1.0f);
    SlowTime->AddSlowTimeActor(A, OptedOut, 1.0f);
    // A second listing of the same actor is ignored; at a rate of 0.1 it would read 0.4.
    SlowTime->AddSlowTimeActor(A, Listed, 0.1f);
    Time.Game.TickFrames(2);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.25f);
    EXPECT_FLOAT_EQ(Listed->CustomTimeDilation, 4.0f);
    EXPECT_FLOAT_EQ(OptedOut->CustomTimeDilation, 3.0f);
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 2.0f) << "the player runs at 0.5 in a world at 0.25";

    // A null requester ends the slow time without naming A. Actors go back to 1.0, not to the
    // value they had before, so the opted-out one loses its 3.0.
    SlowTime->DisableSlowTime(nullptr);
    EXPECT_FALSE(SlowTime->IsSlowTimeEnabled());
    EXPECT_FLOAT_EQ(Listed->CustomTimeDilation, 1.0f);
    EXPECT_FLOAT_EQ(OptedOut->CustomTimeDilation, 1.0f) << "restoring ignores the opt-out";
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 1.0f);
}

TEST_F(SlowTimeTest, HitStopsShareTheDilationsInsteadOfResettingThem)
{
    UHitStopRunnerComponent* First = NewObject<UHitStopRunnerComponent>(Time.World()->SpawnActor<AActor>());
    UHitStopRunnerComponent* Second = NewObject<UHitStopRunnerComponent>(Time.World()->SpawnActor<AActor>());
    // Each runner holds its own entry and the lowest counts: 0.2 and 0.1 give 0.1, and clearing
    // the second brings back 0.2. No tick is needed in between.
    SlowTime->SetHitStopGlobalDilation(First, 0.2f);
    SlowTime->SetHitStopGlobalDilation(Second, 0.1f);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.1f) << "the lowest run wins";
    SlowTime->ClearHitStopGlobalDilation(Second);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.2f) << "one ending run leaves the other's";
    SlowTime->ClearHitStopGlobalDilation(First);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 1.0f);

    // A global stop that ends in witch time leaves witch time's dilation.
    SlowTime->SetHitStopGlobalDilation(First, 0.05f);
    SlowTime->EnableSlowTime(A, true, Timed(0.1f, 10.0f, ESlowTimeType::WitchTime));
    Time.Game.TickFrames(1);
    SlowTime->ClearHitStopGlobalDilation(First);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.1f);

    // A local stop multiplies the slow-time value of the actor and takes only its own part away.
    ACharacterPlayerBase* Player = Time.SpawnPlayer();
    Time.Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 10.0f);
    SlowTime->SetHitStopLocalDilation(Player, 0.5f);
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 5.0f);
    SlowTime->ClearHitStopLocalDilation(Player);
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 10.0f);
}
