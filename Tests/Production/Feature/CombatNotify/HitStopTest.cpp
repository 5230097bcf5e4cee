/*
 * Broadcasts damage results on a player and checks which hit stops start, are dropped or end, on
 * the player and on the enemy hit. The notify's begin gives the player's manager component a
 * configuration, a hit picks a curve from it, and the runner component on each character plays
 * that curve. Without an open window a hit stops nobody. A stop slows its own actor, the whole
 * world or the animation rate, depending on the curve's type. Time moves only when a test ticks or
 * advances the game, so a started stop goes on across several calls.
 */
#include "../TimeEffect/TimeEffectTestSupport.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/CombatNotify/HitStopManagerComponent.h"
#include "Feature/CombatNotify/NotifyHitStop.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/HitModel/HitStopRunnerComponent.h"

#include "Animation/AnimInstance.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// An enemy with the game's anim instance, so that its montage-ended event exists.
class AHitStopTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AHitStopTestEnemy, ACharacterAIBase)
public:
    // Set in the constructor, so the mesh already knows its anim instance class when the actor is
    // spawned.
    AHitStopTestEnemy() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
};
IMPLEMENT_CLASS(AHitStopTestEnemy, "/Script/ProductionTests") {}

namespace
{
// Builds a linear curve whose first value is 0. The tests see that as 0.01, because the applied
// rate has a floor.
HitStopCurve Stop(EHitStopType Type, float Duration = 0.2f)
{
    HitStopCurve Curve;
    Curve.SpeedOption = EAlphaBlendOption::Linear;
    Curve.HitStopType = Type;
    Curve.Duration = Duration;
    return Curve;
}

// The player attacking an enemy under a hit-stop notify with its own configuration.
class HitStopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Time.Game.IsReady());
        Player = Time.SpawnPlayer();
        Enemy = Time.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Player->HitStopManagerComponent, nullptr);
        Notify = NewObject<UNotifyHitStop>();
        // The notify brings its own configuration, so no row has to be found through a tag.
        Notify->bUseCustomConfig = true;
        Notify->CustomConfig.DefaultCurveConfig.Curve = Stop(EHitStopType::LocalTime);
    }
    // Stands in for a landed attack: the player is always the attacker, Enemy the victim, and no
    // damage is calculated.
    void Hit(EDamageResolve Resolve, bool bSuperArmour = false)
    {
        DamageResult Result;
        Result.Resolve = Resolve;
        Result.DamagedActor = Enemy;
        Result.bIsSuperArmorHit = bSuperArmour;
        Player->OnEventDamageResult.Broadcast(Result);
    }
    void Begin() { Notify->NotifyBegin(Player->GetMesh(), nullptr, 1.0f, Event); }
    void End() { Notify->NotifyEnd(Player->GetMesh(), nullptr, Event); }
    // Counts log lines since the start of the test, so the numbers add up over windows and hits.
    int32 Starts(const AActor* Actor)
    {
        return Time.Game.Log().Count(FString::Printf(TEXT("Hit stop: %s starts"), *Actor->GetName()));
    }
    // A request made while the actor's stop still runs is refused and logged. Counting these lines
    // shows that a request was made at all.
    int32 Drops(const AActor* Actor)
    {
        return Time.Game.Log().Count(
            FString::Printf(TEXT("Hit stop: %s is already stopped"), *Actor->GetName()));
    }

    FTimeGame Time;
    ACharacterPlayerBase* Player = nullptr;
    ACharacterAIBase* Enemy = nullptr;
    UNotifyHitStop* Notify = nullptr;
    const FAnimNotifyEventReference Event;
};
} // namespace

// No frame is ticked, so the first stops never run out. The final count of 1 for the player covers
// the whole test: the second hit of the first window did not even ask for the attacker, while the
// hit in the new window did.
TEST_F(HitStopTest, TwoHitsStopTheAttackerOnceAndAskTheVictimTwice)
{
    Hit(EDamageResolve::Hit);
    EXPECT_EQ(Starts(Player), 0) << "no configuration outside the notify";
    Begin();
    Hit(EDamageResolve::Hit);
    Hit(EDamageResolve::Hit);
    EXPECT_EQ(Starts(Player), 1);
    EXPECT_EQ(Starts(Enemy), 1);
    EXPECT_EQ(Drops(Enemy), 1) << "the second request comes while the first run goes on";
    End();
    Begin();
    Hit(EDamageResolve::Hit);
    EXPECT_EQ(Drops(Player), 1) << "a new window stops the owner again (dropped: still running)";
}

TEST_F(HitStopTest, IgnoredResolvesOverridesAndTheEnemyCurvePickTheVictimsStop)
{
    Notify->CustomConfig.IgnoredDamageResolveFlags = 1 << 3;
    HitStopCurveConfig Blocked;
    Blocked.Curve = Stop(EHitStopType::PlayRate);
    Blocked.bUseEnemyCurve = true;
    Blocked.EnemyCurve = Stop(EHitStopType::LocalTime, 0.5f);
    Notify->CustomConfig.CurveConfigDamageResolveOverride.Add(EDamageResolve::Blocked, Blocked);
    Begin();
    Hit(EDamageResolve::Deflected);
    EXPECT_FALSE(Enemy->HitStopRunnerComponent->IsRunning()) << "bit 3 ignores Deflected";
    EXPECT_FALSE(Player->HitStopRunnerComponent->IsRunning());

    Hit(EDamageResolve::Blocked, true);
    EXPECT_EQ(Player->HitStopRunnerComponent->HitStopCurve.HitStopType, EHitStopType::PlayRate);
    EXPECT_EQ(Enemy->HitStopRunnerComponent->HitStopCurve.HitStopType, EHitStopType::PlayRate)
        << "a super-armour hit uses Curve, not the enemy curve";
    // Without this the enemy's earlier stop would still run, the next request would be dropped and
    // the 0.5 curve would never be seen.
    Enemy->StopHitStop();
    Hit(EDamageResolve::Blocked);
    // Only the enemy curve lasts 0.5; the attacker's curve has the default 0.2.
    EXPECT_FLOAT_EQ(Enemy->HitStopRunnerComponent->HitStopCurve.Duration, 0.5f);

    // A global default curve makes the victim drop its own run.
    Notify->CustomConfig.DefaultCurveConfig.Curve = Stop(EHitStopType::GlobalTime);
    // Reopens the window so that it starts with the changed default. The Hit resolve has no
    // override and falls back to that default. The enemy's stop of 0.5 seconds is still running at
    // this point, so the check below shows that the hit ended it.
    End();
    Begin();
    Hit(EDamageResolve::Hit);
    EXPECT_FALSE(Enemy->HitStopRunnerComponent->IsRunning());
}

TEST_F(HitStopTest, ALocalStopLastsItsDurationInRealTimeUnderASlowedWorld)
{
    // Slows the world to half through another run, so that world time and real time differ.
    // Counted in world time, the stop would last about 24 frames, not 12.
    Time.SlowTime()->SetHitStopGlobalDilation(Enemy, 0.5f);
    Player->StartHitStop(Stop(EHitStopType::LocalTime, 0.2f));
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 0.01f) << "the first value is 0, floored";
    int32 Frames = 0;
    // The frame limit keeps a stop that never ends from hanging the test.
    while (Player->HitStopRunnerComponent->IsRunning() && Frames < 600)
    {
        Time.Game.TickFrames(1);
        ++Frames;
    }
    EXPECT_NEAR(Frames, 12, 1) << "0.2 real seconds";
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 1.0f);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.5f) << "the other run's part stays";
}

// At 0.15 seconds the 0.1 stop is over and the 0.3 one is not. At 0.35 both are over, and only
// then may the world return to full speed.
TEST_F(HitStopTest, OverlappingGlobalStopsAndSlowTime)
{
    Player->StartHitStop(Stop(EHitStopType::GlobalTime, 0.1f));
    Enemy->StartHitStop(Stop(EHitStopType::GlobalTime, 0.3f));
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.01f);
    Time.Game.AdvanceSeconds(0.15);
    EXPECT_FALSE(Player->HitStopRunnerComponent->IsRunning());
    EXPECT_LT(Time.WorldDilation(), 1.0f) << "the first to end leaves the other's";
    Time.Game.AdvanceSeconds(0.2);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 1.0f);

    // No hit stop at all while slow time is on.
    SlowTimeDataParameters Slow;
    Time.SlowTime()->EnableSlowTime(Enemy, false, Slow);
    Begin();
    Hit(EDamageResolve::Hit);
    EXPECT_FALSE(Player->HitStopRunnerComponent->IsRunning());
    EXPECT_FALSE(Enemy->HitStopRunnerComponent->IsRunning());
}

TEST_F(HitStopTest, ATagNamingNoRowChangesNothing)
{
    Begin();
    // Has no custom configuration, so it must look up its row by tag. It begins inside the window
    // of the first notify, whose configuration has to survive the failed lookup.
    UNotifyHitStop* Tagged = NewObject<UNotifyHitStop>();
    Tagged->ConfigTag = FGameplayTag::RequestGameplayTag(FName(TEXT("HitStop")), false);
    Tagged->NotifyBegin(Player->GetMesh(), nullptr, 1.0f, Event);
    EXPECT_TRUE(Time.Game.Log().Contains("no hit-stop row for HitStop"));
    EXPECT_TRUE(Player->HitStopManagerComponent->IsConfigActive()) << "the previous configuration stays";
    EXPECT_EQ(Player->HitStopManagerComponent->HitStopConfig.DefaultCurveConfig.Curve.HitStopType,
              EHitStopType::LocalTime);
}

TEST_F(HitStopTest, AnyMontageEndAndPlayRateRunsEndTheStop)
{
    AHitStopTestEnemy* Animated = Time.World()->SpawnActor<AHitStopTestEnemy>();
    ASSERT_NE(Animated->GetAnimInstanceCharacter(), nullptr);
    // A full second with no frame ticked, so only the montage event below can end this stop. The
    // play-rate type acts on the anim instance and not on the actor's time.
    Animated->StartHitStop(Stop(EHitStopType::PlayRate, 1.0f));
    EXPECT_FLOAT_EQ(Animated->GetAnimInstanceCharacter()->GlobalAnimationPlayRate, 0.01f);
    // The montage is null, which shows that the stop does not care which montage ended.
    Animated->GetAnimInstanceCharacter()->OnMontageEnded.Broadcast(nullptr, true);
    EXPECT_FALSE(Animated->HitStopRunnerComponent->IsRunning());
    EXPECT_FLOAT_EQ(Animated->GetAnimInstanceCharacter()->GlobalAnimationPlayRate, 1.0f);

    HitStopCurve None = Stop(EHitStopType::None);
    Animated->StartHitStop(None);
    EXPECT_FALSE(Animated->HitStopRunnerComponent->IsRunning()) << "a None curve never starts";
}
