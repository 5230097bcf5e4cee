/*
 * Checks how an execution move holds a locked enemy, stretches the player's swing to reach it and
 * lands the hit. The fit arithmetic is tested on its own first; the fixture then builds a world
 * with a playing montage whose notifies the tests fire by hand, without waiting for the animation.
 * Opening the hold window sends the enemy a command, sets the strike component's target and may
 * start the fit, which writes the movement component's root motion scale and the montage's play
 * rate. The strike notify needs that target, so it has to fire while the window is open.
 */
#include "Feature/Execution/PlayerExecutionStrikeComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/Execution/NotifyExecutionStrike.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Notify/NotifyExecutionHold.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the commands an enemy receives.
class UExecutionCommandListener : public UObject
{
    DECLARE_CLASS(UExecutionCommandListener, UObject)
public:
    void Record(UCommandBase* Command) { Commands.Add(Command); }
    TArray<UCommandBase*> Commands;
};
} // namespace

IMPLEMENT_CLASS(UExecutionCommandListener, "/Script/ProductionTests")
{
    // AddDynamic in SetUp binds Record, and dynamic delegates call through reflection, so the
    // function has to be registered with the class.
    REFLECT_FUNCTION(Class, Record);
}

TEST(ExecutionStrikeFit, TheSwingStretchesToTheStrikeDistanceAndAShortSwingPlaysFaster)
{
    struct Case
    {
        double Distance;
        double Radius;
        double RootMotion;
        float MaxPlayRate;
        float ExpectedScale;
        float ExpectedRate;
    };
    // The scale is (distance - radius - 100) / root motion, kept between 0.2 and 1.6 by default,
    // where 100 is the strike distance. Row one gives (400 - 40 - 100) / 520 = 0.5, row four 900 /
    // 300 = 3, cut to 1.6, and row five -20 / 500, raised to 0.2.
    const Case Cases[] = {
        {400.0, 40.0, 520.0, 1.0f, 0.5f, 1.0f},  // the rate stays without a faster maximum
        {400.0, 40.0, 520.0, 1.5f, 0.5f, 1.5f},  // 1 / 0.5 capped at 1.5
        {400.0, 40.0, 520.0, 0.5f, 0.5f, 1.0f},  // a maximum below 1 never slows the swing
        {1000.0, 0.0, 300.0, 1.0f, 1.6f, 1.0f},  // far: the longest stretch
        {120.0, 40.0, 500.0, 10.0f, 0.2f, 5.0f}, // inside the strike distance: the shortest
    };
    for (const Case& C : Cases)
    {
        ExecutionStrikeFit Fit;
        Fit.MaxPlayRate = C.MaxPlayRate;
        const float Scale = Fit.RootMotionScale(C.Distance, C.Radius, C.RootMotion);
        EXPECT_FLOAT_EQ(Scale, C.ExpectedScale) << C.Distance << " " << C.MaxPlayRate;
        // The factor is 1 / scale, bounded by MaxPlayRate and not below 1, so a swing shortened to
        // 0.2 may play 5 times as fast, while one stretched to 1.6 keeps its rate.
        EXPECT_FLOAT_EQ(Fit.PlayRateFactor(Scale), C.ExpectedRate) << C.Distance << " " << C.MaxPlayRate;
    }
    // Limits set the wrong way round must still give one usable answer: 900 / 100 = 9 is cut to
    // the larger of the two limits, 0.8, not to 0.5. A scale of 0 has no reciprocal, so the rate
    // factor falls back to 1.
    ExecutionStrikeFit Inverted;
    Inverted.MinRootMotionScale = 0.8f;
    Inverted.MaxRootMotionScale = 0.5f;
    EXPECT_FLOAT_EQ(Inverted.RootMotionScale(1000.0, 0.0, 100.0), 0.8f) << "the minimum bounds the maximum";
    EXPECT_FLOAT_EQ(Inverted.PlayRateFactor(0.0f), 1.0f) << "no scale, no speed-up";
}

namespace
{
// A player at the origin whose 2 s montage carries it 1040 cm along its root motion (520 by the
// strike at 1 s), and an enemy of capsule radius 40 standing 400 cm along that way. The hold
// window runs from 0 to 1.5 s; the strike notify sits at 1 s.
class PlayerExecutionStrikeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        // This fixture spawns nothing to stand on, so gravity is off; a fall would change the
        // distance the expected scale is worked out from.
        Player->GetCharacterMovement()->GravityScale = 0.0f;
        Player->GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
        Strike = Player->GetExecutionStrikeComponent();
        ASSERT_NE(Strike, nullptr);

        Hold = NewObject<UNotifyExecutionHold>();
        StrikeNotify = NewObject<UNotifyExecutionStrike>();
        StrikeNotify->Fit.bFitSwingToTarget = true;
        Montage = NewObject<UAnimMontage>();
        Montage->SequenceLength = 2.0f;
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        Montage->AddSection(FName(TEXT("Default")), 0.0f, NAME_None);
        Sequence = NewObject<UAnimSequence>();
        Sequence->SequenceLength = 2.0f;
        Sequence->bEnableRootMotion = true;
        // Two keys spread over 2 s give an even 520 cm per second, so the distance up to the
        // strike at 1 s is 520 of the 1040 cm.
        Sequence->RootMotionTrack = {FVector::ZeroVector, FVector(1040.0, 0.0, 0.0)};
        Montage->AddSegment(Sequence);
        FAnimNotifyEvent HoldEvent;
        HoldEvent.NotifyStateClass = Hold;
        HoldEvent.Duration = 1.5f;
        FAnimNotifyEvent StrikeEvent;
        StrikeEvent.Notify = StrikeNotify;
        StrikeEvent.TriggerTime = 1.0f;
        // The order counts: the helpers and tests pick the hold window as Notifies[0] and the
        // strike as Notifies[1].
        Montage->Notifies = {HoldEvent, StrikeEvent};

        ASSERT_GT(Anim()->Montage_Play(Montage), 0.0f);
        // The mesh can be turned against its actor, so the enemy is placed along the root motion
        // converted to world space and not simply along +X.
        const FVector Way =
            Player->GetMesh()
                ->ConvertLocalRootMotionToWorld(Montage->ExtractRootMotionFromRange(0.0f, 1.0f))
                .GetTranslation();
        ASSERT_NEAR(Way.Size(), 520.0, 1e-3);
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        ASSERT_NE(Enemy, nullptr);
        Enemy->GetCharacterMovement()->GravityScale = 0.0f;
        Enemy->GetCapsuleComponent()->SetCapsuleSize(40.0f, 88.0f);
        Enemy->HitPoint.MaxValue = 100.0f;
        Enemy->HitPoint.Value = 100.0f;
        Enemy->SetActorLocation(Player->GetActorLocation() + Way.GetSafeNormal() * 400.0);
        Listener = NewObject<UExecutionCommandListener>();
        Enemy->OnExecuteCommand.AddDynamic(Listener, &UExecutionCommandListener::Record);
        Player->SetTemporaryLockTarget(Enemy, 10.0f);
    }
    void TearDown() override
    {
        for (UObject* Object : {static_cast<UObject*>(Hold), static_cast<UObject*>(StrikeNotify),
                                static_cast<UObject*>(Montage), static_cast<UObject*>(Sequence),
                                static_cast<UObject*>(Listener)})
        {
            Object->MarkAsGarbage();
        }
    }

    UAnimInstance* Anim() const { return Player->GetMesh()->GetAnimInstance(); }
    float HorizontalScale() const
    {
        return Player->GetCharacterMovementComponentBase()->HorizontalRootMotionScale;
    }
    // Plays the part of the montage's notify dispatch, so a test opens the window at a moment it
    // chooses. The 1.5 s matches the hold event's Duration.
    void BeginHold()
    {
        Hold->NotifyBegin(Player->GetMesh(), Montage, 1.5f,
                          FAnimNotifyEventReference(&Montage->Notifies[0], Montage));
    }
    void EndHold()
    {
        Hold->NotifyEnd(Player->GetMesh(), Montage,
                        FAnimNotifyEventReference(&Montage->Notifies[0], Montage));
    }

    FEngineTestFixture Game;
    ACharacterPlayerBase* Player = nullptr;
    ACharacterAIBase* Enemy = nullptr;
    UPlayerExecutionStrikeComponent* Strike = nullptr;
    UNotifyExecutionHold* Hold = nullptr;
    UNotifyExecutionStrike* StrikeNotify = nullptr;
    UAnimMontage* Montage = nullptr;
    UAnimSequence* Sequence = nullptr;
    UExecutionCommandListener* Listener = nullptr;
};
} // namespace

TEST_F(PlayerExecutionStrikeTest, TheHoldWindowTellsTheEnemyToWaitAndFitsTheSwingToTheStrike)
{
    // With a scale of 0.5 the factor would be 1 / 0.5 = 2, so this maximum is what yields the 1.5
    // expected below.
    StrikeNotify->Fit.MaxPlayRate = 1.5f;
    BeginHold();
    ASSERT_EQ(Listener->Commands.Num(), 1);
    const UCommandWaitForExecution* Command = Cast<UCommandWaitForExecution>(Listener->Commands[0]);
    ASSERT_NE(Command, nullptr);
    EXPECT_EQ(Command->Executor.Get(), Player);
    EXPECT_FALSE(Command->Settings.bIsPairing);
    EXPECT_TRUE(Command->Settings.bFinishOnExecutorHit);
    EXPECT_TRUE(Command->Settings.bResultOnPairingEnd);
    EXPECT_FLOAT_EQ(Command->Settings.AnimationPlayRate, 0.4f);
    EXPECT_FLOAT_EQ(Command->Settings.TimeOutSeconds, 3.0f);
    EXPECT_EQ(Command->Settings.WatchedNotifyState.Get(), Hold);
    EXPECT_TRUE(Player->HasActiveNotifyState(UNotifyExecutionHold::StaticClass()));

    EXPECT_EQ(Strike->GetTarget(), Enemy);
    EXPECT_TRUE(Strike->IsStrikeActive());
    EXPECT_EQ(Strike->GetStrikeNotify(), StrikeNotify);
    EXPECT_TRUE(Strike->IsComponentTickEnabled());
    EXPECT_NEAR(HorizontalScale(), 0.5f, 1e-4) << "(400 - 40 - 100) / 520";
    EXPECT_FLOAT_EQ(Anim()->Montage_GetPlayRate(Montage), 1.5f);

    // The montage reaches the strike: the fit ends and puts scale and rate back.
    Anim()->Montage_SetPosition(Montage, 1.0f);
    // Setting the position does not tick the component, so its update is called directly. At 1.0 s
    // the montage stands at the strike's TriggerTime, which ends the fit but not the hold.
    Strike->UpdateStrike();
    EXPECT_FALSE(Strike->IsStrikeActive());
    EXPECT_FALSE(Strike->IsComponentTickEnabled());
    EXPECT_FLOAT_EQ(HorizontalScale(), 1.0f);
    EXPECT_FLOAT_EQ(Anim()->Montage_GetPlayRate(Montage), 1.0f);
    EXPECT_EQ(Strike->GetTarget(), Enemy) << "the window still holds the enemy";

    EndHold();
    EXPECT_EQ(Strike->GetTarget(), nullptr);
    EXPECT_FALSE(Player->HasActiveNotifyState(UNotifyExecutionHold::StaticClass()));
}

TEST_F(PlayerExecutionStrikeTest, AnotherSystemsScaleEndsTheFitAndIsLeftAlone)
{
    BeginHold();
    ASSERT_TRUE(Strike->IsStrikeActive());
    // The fit had written 0.5. Finding 0.7 instead, the update has to give up without its usual
    // reset to 1, or it would overwrite a scale that now belongs to another system.
    Player->SetRootMotionScale(0.7f);
    Strike->UpdateStrike();
    EXPECT_FALSE(Strike->IsStrikeActive());
    EXPECT_FLOAT_EQ(HorizontalScale(), 0.7f);
}

TEST_F(PlayerExecutionStrikeTest, WithoutAFittingStrikeNotifyTheWindowOnlySendsTheCommand)
{
    // Each pass removes one of the two conditions: first the strike lies at 1.6 s, outside the
    // window of 1.5 s, though fitting is on; then it lies at 1 s inside the window, but fitting is
    // off.
    for (bool bStrikeInWindow : {false, true})
    {
        Listener->Commands.Reset();
        Montage->Notifies[1].TriggerTime = bStrikeInWindow ? 1.0f : 1.6f; // beyond 1.5 + 1e-4
        StrikeNotify->Fit.bFitSwingToTarget = !bStrikeInWindow;
        BeginHold();
        EXPECT_EQ(Listener->Commands.Num(), 1) << bStrikeInWindow;
        EXPECT_FALSE(Strike->IsStrikeActive()) << bStrikeInWindow;
        EXPECT_FLOAT_EQ(HorizontalScale(), 1.0f) << bStrikeInWindow;
        EndHold();
    }
    EXPECT_EQ(UPlayerExecutionStrikeComponent::FindStrikeEvent(*Montage, 0.0f, 1.6f - 5e-5f),
              &Montage->Notifies[1])
        << "just inside the tolerance";
}

TEST_F(PlayerExecutionStrikeTest, NoEnemyToHoldNoCommandAndAQiDrainedOneIsLeftAlone)
{
    Enemy->bBeingQiDrained = true;
    BeginHold();
    EXPECT_TRUE(Listener->Commands.IsEmpty());
    EXPECT_EQ(Strike->GetTarget(), nullptr);
    EndHold();
    Enemy->bBeingQiDrained = false;
    // The value is written directly and not through a hit, so the refusal has to come from the hit
    // points alone.
    Enemy->HitPoint.Value = 0.0f;
    BeginHold();
    EXPECT_TRUE(Listener->Commands.IsEmpty()) << "a dead enemy waits for nothing";
    EndHold();
}

TEST_F(PlayerExecutionStrikeTest, TheStrikeHitsTheHeldEnemyThroughTheRoadOfOneHit)
{
    // Outside a window the component has no target, so the notify must pass without hitting the
    // enemy, although it is locked and stands in the swing's way.
    StrikeNotify->Notify(Player->GetMesh(), Montage, FAnimNotifyEventReference());
    EXPECT_EQ(Enemy->GetLastAttacker(), nullptr) << "no window, no target";

    BeginHold();
    StrikeNotify->Notify(Player->GetMesh(), Montage,
                         FAnimNotifyEventReference(&Montage->Notifies[1], Montage));
    // No UpdateStrike ran in between: the notify itself closes the fit.
    EXPECT_FALSE(Strike->IsStrikeActive()) << "the strike ends the fit";
    EXPECT_EQ(Enemy->GetLastAttacker(), Player);
    EXPECT_EQ(Enemy->GetLastTakenDamage().SourceAnimation.Get(), Montage);
}

TEST(PlayerExecutionStrike, ThePlayersStrikeTargetIsGoneWithItsEnemyAndTheComponentNeverTicksUnasked)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ACharacterPlayerBase* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ACharacterBase* Enemy = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_TRUE(Player && Enemy);
    UPlayerExecutionStrikeComponent* Strike = Player->GetExecutionStrikeComponent();
    ASSERT_NE(Strike, nullptr);
    EXPECT_FALSE(Strike->IsComponentTickEnabled());
    Strike->SetTarget(Enemy);
    EXPECT_EQ(Strike->GetTarget(), Enemy);
    // No call clears the component's target here; it has to see by itself that the actor is
    // destroyed, and both HasTarget and GetTarget must agree.
    Enemy->Destroy();
    EXPECT_FALSE(Strike->HasTarget());
    EXPECT_EQ(Strike->GetTarget(), nullptr);
}
