/*
 * Runs the player's dodge from input to outcome: the three-step chain, the perfect dodge, the
 * invulnerability, witch time, late direction changes, sprinting and a held attack carried through
 * the dodge. The fixture fills a chooser table with one montage info per outcome, so a test can
 * tell from the playing montage which row was picked. Tests fire graph events, advance time with
 * Tick, deliver hits from a spawned enemy and then read the player or its active state. Since the
 * rules depend on time, the order of events, ticks and hits is part of what is tested.
 */
#include "Feature/PlayerFSM/Dodge/FSMPlayerDodgeState.h"
#include "../PlayerDefenceTestSupport.h"
#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/Player/Input/EnhancedInputObserverComponent.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/PlayerFSM/Attack/FSMPlayerLightAttack.h"
#include "Feature/StateMachine/PerfectDodgeCollisionComponent.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"

#include <gtest/gtest.h>

namespace
{
// One step at 60 frames per second. Tests subtract it from a wait to act one frame before a chosen
// moment.
constexpr float Frame = 1.0f / 60.0f;

// The dodge chooser answers one montage info per dodge direction, and Perfect for the perfect
// dodge.
class FSMPlayerDodgeStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        for (const ESimpleDirection Direction : {ESimpleDirection::Forward, ESimpleDirection::Backward,
                                                 ESimpleDirection::Left, ESimpleDirection::Right})
        {
            // The lambda copies Direction because the table is queried long after the loop
            // variable is gone. Add returns the stored pointer, so the row and DodgeInfo refer to
            // the same montage info and IsPlaying can look it up by direction.
            Rows.Add({[Direction](const PlayerDodgeChooserParam& P)
                      { return !P.bIsPerfectDodge && P.DodgeDirection == Direction; },
                      DodgeInfo.Add(Direction, Game.Info(1.0f))});
        }
        Perfect = Game.Info(1.0f);
        // The direction rows refuse perfect dodges and this one accepts nothing else, so no query
        // can match two rows and row order doesn't matter.
        Rows.Add({[](const PlayerDodgeChooserParam& P) { return P.bIsPerfectDodge; }, Perfect});
    }
    // Builds a fresh table from the shared rows for each player. It passes on a null player when
    // spawning fails, so callers assert on the result before using it.
    ASkilledPlayer* Spawn()
    {
        ASkilledPlayer* Player = Game.SpawnPlayer();
        if (Player)
        {
            Player->AnimationChooserComponent->DodgeChooserTable = Game.Table<PlayerDodgeChooserParam>(Rows);
        }
        return Player;
    }
    // Returns null when the active state is not a dodge, which lets tests use it to check that the
    // transition happened as well as to reach the state.
    static UFSMPlayerDodgeState* DodgeOf(const ACharacterBase* Player)
    {
        return Cast<UFSMPlayerDodgeState>(FPlayerFSMGame::ActiveState(Player));
    }
    bool IsPlaying(const ACharacterPlayerBase* Player, const UAnimMontageInfo* Info) const
    {
        return Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(Info->Montage);
    }
    // Sets the raw and the processed axes to the same values, so the outcome doesn't depend on
    // which pair the dodge reads.
    static void SetRawInput(ACharacterPlayerBase* Player, float Forward, float Right)
    {
        Player->InputBufferComp->RawInputMoveForward = Forward;
        Player->InputBufferComp->RawInputMoveRight = Right;
        Player->InputBufferComp->InputMoveForward = Forward;
        Player->InputBufferComp->InputMoveRight = Right;
    }
    static bool IsInvulnerable(const ACharacterPlayerBase* Player)
    {
        return Player->IsInvulnerable(DamageProperty());
    }
    // Only the component is filled in, so the hit is recognised as a sphere hit by what it touched
    // and not by a position or distance.
    static FHitResult OnSphere(ACharacterPlayerBase* Player)
    {
        FHitResult Hit;
        Hit.Component = Player->PerfectDodgeCollisionComp;
        return Hit;
    }

    FDefenceGame Game;
    TMap<ESimpleDirection, UAnimMontageInfo*> DodgeInfo;
    UAnimMontageInfo* Perfect = nullptr;
    TArray<TPair<TFunction<bool(const PlayerDodgeChooserParam&)>, UAnimMontageInfo*>> Rows;
};
} // namespace

TEST_F(FSMPlayerDodgeStateTest, PerfectDodgeNeedsTheFirstStepTheRightWindowAndAMeleeHit)
{
    ASkilledPlayer* Player = Spawn();
    ACharacterAIBase* Enemy = Game.SpawnEnemy(); // ahead of the player: its attack comes along -X
    ASSERT_TRUE(Player && Enemy);
    struct FCase
    {
        const char* Name;
        uint8 Step;
        ESimpleDirection Window;
        FVector Velocity;
        bool bShadow;
        bool bOpen;
        TFunction<void(DamageProperty&)> Edit;
        bool bExpected;
        // Compared only in rows that expect success; in the others the value is just a filler.
        // bIntoAttack is compared in each row.
        ESimpleDirection ExpectedType;
        bool bIntoAttack;
    };
    const FVector Away(-300.0, 0.0, 0.0);
    const FVector Sideways(0.0, 300.0, 0.0);
    // The enemy stands ahead on +X, so +X velocity moves toward it, -X away from it and Y across
    // the line of attack.
    const FVector Into(300.0, 0.0, 0.0);
    const auto Melee = [](DamageProperty&) {};
    const ESimpleDirection B = ESimpleDirection::Backward;
    const FCase Cases[] = {
        {"FirstStepAway", 1, B, Away, false, true, Melee, true, B, false},
        {"SecondStepNever", 2, B, Away, false, true, Melee, false, B, false},
        {"ThirdStepNever", 3, B, Away, false, true, Melee, false, B, false},
        {"NoVelocityWindowNoneIsBackward", 1, ESimpleDirection::None, FVector::ZeroVector, false, true, Melee,
         true, B, false},
        {"SidewaysLeft", 1, ESimpleDirection::Left, Sideways, false, true, Melee, true,
         ESimpleDirection::Left, false},
        {"ForwardNeedsTheShadowCharm", 1, ESimpleDirection::Forward, Sideways, false, true, Melee, false, B,
         false},
        {"ForwardWithTheShadowCharm", 1, ESimpleDirection::Forward, Sideways, true, true, Melee, true,
         ESimpleDirection::Forward, false},
        {"IntoTheAttackerFails", 1, ESimpleDirection::Left, Into, false, true, Melee, false, B, true},
        {"IntoTheAttackerForwardWithShadow", 1, ESimpleDirection::Forward, Into, true, true, Melee, true,
         ESimpleDirection::Forward, false},
        {"ProjectileNever", 1, B, Away, false, true, [](DamageProperty& D) { D.bIsProjectileAttack = true; },
         false, B, false},
        {"UndodgeableNever", 1, B, Away, false, true, [](DamageProperty& D) { D.bIsUndodgeAttack = true; },
         false, B, false},
        {"ClosedWindowNever", 1, B, Away, false, false, Melee, false, B, false},
    };
    for (const FCase& C : Cases)
    {
        // One player serves all the rows, so the charm, step, window and velocity are set again
        // each time; otherwise a charm from one row would open the forward dodge in the next.
        Player->Equipped.Reset();
        if (C.bShadow)
        {
            Player->Equip(ACharacterPlayerBase::PerfectDodgeShadowCharm);
        }
        Player->DodgeStep = C.Step;
        Player->OpenPerfectDodgeWindow(C.Window);
        // The window is opened first even in the closed row, so that row differs from
        // FirstStepAway only by the close call.
        if (!C.bOpen)
        {
            Player->ClosePerfectDodgeWindow();
        }
        Player->GetCharacterMovement()->Velocity = C.Velocity;
        DamageProperty Damage;
        Damage.DamageOwner = Enemy;
        C.Edit(Damage);
        // Both outputs are reset for each row so that a result can't carry over from the row
        // before. Of the two rows that run into the enemy, only the one without the charm reports
        // bInto; the forward dodge with the charm succeeds and leaves it false.
        ESimpleDirection Type = ESimpleDirection::Backward;
        bool bInto = false;
        EXPECT_EQ(Player->CanPerfectDodge(Damage, Type, bInto), C.bExpected) << C.Name;
        EXPECT_EQ(bInto, C.bIntoAttack) << C.Name;
        if (C.bExpected)
        {
            EXPECT_EQ(Type, C.ExpectedType) << C.Name;
        }
    }
}

TEST_F(FSMPlayerDodgeStateTest, DodgesChainInThreeStepsAndOnlyTheFirstPerfectDodges)
{
    ASkilledPlayer* Player = Spawn();
    ACharacterAIBase* Enemy = Game.SpawnEnemy();
    ASSERT_TRUE(Player && Enemy);
    TArray<EPlayerRelevantAction> Announced;
    Player->OnRelevantActionPerformed.AddLambda([&Announced](EPlayerRelevantAction A) { Announced.Add(A); });
    // The fourth dodge wraps round to step 1, which puts the player back where a perfect dodge is
    // possible for the hit after the loop.
    const EPlayerDodgeCount Steps[] = {EPlayerDodgeCount::Dodge1, EPlayerDodgeCount::Dodge2,
                                       EPlayerDodgeCount::Dodge3, EPlayerDodgeCount::Dodge1};
    for (int32 Index = 0; Index < 4; ++Index)
    {
        Game.Fire(Player, DefenceGraphEvents::Dodge);
        ASSERT_NE(DodgeOf(Player), nullptr) << Index;
        EXPECT_EQ(Player->GetDodgeStep(), Steps[Index]) << Index;
        // Steps 0 and 3 are left alone because both are a first step, where a hit could become a
        // perfect dodge and break the chain.
        if (Index == 1 || Index == 2)
        {
            const DamageResult Result = FDefenceGame::Hit(Player, Enemy, EAttackType::Heavy);
            EXPECT_TRUE(Result.bIsInvulnerable) << "the i-frames take it, step " << Index + 1;
            EXPECT_EQ(Result.Resolve, EDamageResolve::Miss) << Index;
        }
    }
    const TArray<EPlayerRelevantAction> Dodges = {EPlayerRelevantAction::Dodge, EPlayerRelevantAction::Dodge,
                                                  EPlayerRelevantAction::Dodge3,
                                                  EPlayerRelevantAction::Dodge};
    // Compared before the next hit, since the perfect dodge appends its own announcement. The
    // third step has a separate action, while the first two share one.
    EXPECT_EQ(Announced, Dodges);

    const DamageResult Result = FDefenceGame::Hit(Player, Enemy, EAttackType::Normal);
    EXPECT_EQ(Result.Resolve, EDamageResolve::DodgePerfect);
    EXPECT_EQ(Player->GetCounterAttackTarget(), Enemy);
    EXPECT_EQ(Announced.Last(), EPlayerRelevantAction::PerfectDodge);
    // Fetched again after the hit because the active state may have changed. The perfect dodge is
    // still a dodge state, but it reports its own type and resets the step to None.
    UFSMPlayerDodgeState* Dodge = DodgeOf(Player);
    ASSERT_NE(Dodge, nullptr);
    EXPECT_EQ(Dodge->GetPlayerStateType(), EFSMPlayerStateType::PerfectDodge);
    EXPECT_TRUE(Dodge->bPerfectDodged);
    EXPECT_EQ(Player->GetDodgeStep(), EPlayerDodgeCount::None);
    EXPECT_TRUE(IsPlaying(Player, Perfect));
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), Player->GetMaxHitPoint());
    // The lambda refers to the local array and the player isn't destroyed here, so the binding has
    // to go before the array does.
    Player->OnRelevantActionPerformed.Clear();
}

TEST_F(FSMPlayerDodgeStateTest, IdlingBetweenDodgesKeepsTheChainOnlyBrieflyAndAnAttackBreaksIt)
{
    ASkilledPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    // Leaves the current state by the given event, waits there, then dodges again and returns the
    // new step. The calls below continue one chain on the same player, so each result depends on
    // the step reached before it.
    const auto DodgeAfter = [this, Player](const TCHAR* Between, float IdleSeconds)
    {
        Game.Fire(Player, Between);
        Game.Tick(IdleSeconds);
        Game.Fire(Player, DefenceGraphEvents::Dodge);
        return Player->GetDodgeStep();
    };
    Game.Fire(Player, DefenceGraphEvents::Dodge);
    EXPECT_EQ(DodgeAfter(DefenceGraphEvents::Leave, 0.1f), EPlayerDodgeCount::Dodge2)
        << "a short idle keeps it";
    EXPECT_EQ(DodgeAfter(DefenceGraphEvents::Leave, 0.4f), EPlayerDodgeCount::Dodge1)
        << "0.3 s of idle reset it";
    // Goes back to idle first so that the attack starts from there. No time passes, so the idle
    // limit can't be the cause: if the attack kept the count, the result would be Dodge2.
    Game.Fire(Player, DefenceGraphEvents::Leave);
    EXPECT_EQ(DodgeAfter(DefenceGraphEvents::Attack, 0.0f), EPlayerDodgeCount::Dodge1)
        << "the light attack does not retain the dodge count";
}

TEST_F(FSMPlayerDodgeStateTest, ASphereHitIsAMissUnlessThePlayerDodgedIntoTheAttack)
{
    ACharacterAIBase* Enemy = Game.SpawnEnemy();
    ASSERT_NE(Enemy, nullptr);
    {
        ASkilledPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        Game.Fire(Player, DefenceGraphEvents::Dodge);
        Game.Fire(Player, DefenceGraphEvents::Dodge); // step 2: no perfect dodge
        // The invulnerability flag separates two kinds of miss: one from the i-frames sets it, as
        // in the chain test, while one from the sphere leaves it false.
        const DamageResult Result =
            FDefenceGame::Hit(Player, Enemy, EAttackType::Normal, nullptr, OnSphere(Player));
        EXPECT_EQ(Result.Resolve, EDamageResolve::Miss);
        EXPECT_FALSE(Result.bIsInvulnerable) << "the sphere's miss, not the i-frames";
        Player->Destroy();
    }
    {
        ASkilledPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        Game.Fire(Player, DefenceGraphEvents::Dodge);
        // Set after the dodge has begun so that it is the velocity in force when the hit arrives.
        // This is still step 1, so the direction is what makes the hit count, for 10 points.
        Player->GetCharacterMovement()->Velocity = FVector(300.0, 0.0, 0.0); // toward the attacker
        const DamageResult Result =
            FDefenceGame::Hit(Player, Enemy, EAttackType::Normal, nullptr, OnSphere(Player));
        EXPECT_EQ(Result.Resolve, EDamageResolve::Hit) << "dodging into the attack counts the hit";
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), Player->GetMaxHitPoint() - 10.0f);
        Player->Destroy();
    }
    {
        ASkilledPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        Game.Fire(Player, DefenceGraphEvents::Dodge);
        const DamageResult Result = FDefenceGame::Hit(
            Player, Enemy, EAttackType::Normal, [](DamageProperty& D) { D.bIsProjectileAttack = true; });
        EXPECT_NE(Result.Resolve, EDamageResolve::DodgePerfect) << "a projectile is never perfect-dodged";
        // By 0.2 s both the i-frames and the perfect dodge window must be over, so the same
        // enemy's normal attack lands although no other event was fired.
        Game.Tick(0.2f);
        EXPECT_FALSE(IsInvulnerable(Player)) << "the i-frames last DodgeIFrameDuration";
        EXPECT_FALSE(Player->PerfectDodgeCollisionComp->IsWindowOpen());
        EXPECT_EQ(FDefenceGame::Hit(Player, Enemy, EAttackType::Normal).Resolve, EDamageResolve::Hit);
    }
}

TEST_F(FSMPlayerDodgeStateTest, PerfectDodgeStartsWitchTimeOnlyForHeavierAttacksWithAPassive)
{
    using P = ACharacterPlayerBase;
    struct FCase
    {
        const char* Name;
        EAttackType Type;
        TArray<TPair<const TCHAR*, float>> Skills;
        const TCHAR* Began; // the witch time's log line, none when it does not start
    };
    // The passive's value is the duration in seconds. With both equipped, 4 and 5, the log must
    // show 4.00, so the first passive wins by rank and not by length.
    const FCase Cases[] = {
        {"NormalNever", EAttackType::Normal, {{P::DodgeWitchTimePassive, 3.0f}}, nullptr},
        {"HeavyWithoutAPassive", EAttackType::Heavy, {}, nullptr},
        {"HeavyWithTheFirstPassive",
         EAttackType::Heavy,
         {{P::DodgeWitchTimePassive, 3.0f}},
         TEXT("Witch time began for 3.00 s")},
        {"HeavyWithTheSecondPassive",
         EAttackType::Heavy,
         {{P::DodgeWitchTimeBasePassive, 2.0f}},
         TEXT("Witch time began for 2.00 s")},
        {"UnblockWithBothTakesTheFirst",
         EAttackType::Unblock,
         {{P::DodgeWitchTimePassive, 4.0f}, {P::DodgeWitchTimeBasePassive, 5.0f}},
         TEXT("Witch time began for 4.00 s")},
    };
    ACharacterAIBase* Enemy = Game.SpawnEnemy();
    UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(Game.Fixture().World());
    ASSERT_TRUE(Enemy && WitchTime);
    for (const FCase& C : Cases)
    {
        ASkilledPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr) << C.Name;
        // Witch time runs only for the controlled player character.
        APlayerController* Controller = Game.Fixture().World()->GetFirstPlayerController();
        ASSERT_NE(Controller, nullptr);
        // Each row spawns a new player, so possession has to be repeated for each; a pawn left
        // without the controller would never start witch time.
        Controller->Possess(Player);
        for (const TPair<const TCHAR*, float>& Skill : C.Skills)
        {
            Player->Equip(Skill.Key, Skill.Value);
        }
        Game.Fire(Player, DefenceGraphEvents::Dodge);
        // The dodge must be perfect in each row, even where witch time stays off. That shows the
        // attack type or the missing passive held it back, and not a failed dodge.
        EXPECT_EQ(FDefenceGame::Hit(Player, Enemy, C.Type).Resolve, EDamageResolve::DodgePerfect) << C.Name;
        EXPECT_EQ(WitchTime->IsWitchTimeActive(), C.Began != nullptr) << C.Name;
        if (C.Began)
        {
            // The rows that start witch time use different durations (3, 2 and 4), so a line
            // logged by an earlier row can't satisfy a later one.
            EXPECT_TRUE(Game.Fixture().Log().Contains(C.Began)) << C.Name;
        }
        // The subsystem is fetched once and shared by all rows, so witch time left running would
        // make the next row's check read the previous row's state.
        WitchTime->EndWitchTime();
        Player->Destroy();
    }
}

TEST_F(FSMPlayerDodgeStateTest, TheDirectionIsCorrectedOnlyWithinTheLateInputTime)
{
    struct FCase
    {
        float ChangeAt;
        ESimpleDirection Expected;
    };
    // The two times bracket the limit: a change at 0.05 s is still taken, one at 0.15 s is
    // ignored.
    const FCase Cases[] = {{0.05f, ESimpleDirection::Left}, {0.15f, ESimpleDirection::Right}};
    for (const FCase& C : Cases)
    {
        ASkilledPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        Player->bShouldStrafe = true;
        SetRawInput(Player, 0.0f, 1.0f);
        Game.Fire(Player, DefenceGraphEvents::Dodge);
        UFSMPlayerDodgeState* Dodge = DodgeOf(Player);
        ASSERT_NE(Dodge, nullptr);
        EXPECT_EQ(Dodge->CurrentDodgeDirection, ESimpleDirection::Right) << C.ChangeAt;
        // Waits until one frame before the change time, flips the input and runs that last frame.
        // For 0.05 s that is about 0.033 s, then 0.017 s, so the state sees the new input at 0.05
        // s.
        Game.Tick(C.ChangeAt - Frame);
        SetRawInput(Player, 0.0f, -1.0f);
        Game.Tick(Frame);
        EXPECT_EQ(Dodge->CurrentDodgeDirection, C.Expected) << C.ChangeAt;
        // The montage must follow the direction too; a corrected direction with the old montage
        // still playing would fail here.
        EXPECT_TRUE(IsPlaying(Player, DodgeInfo[C.Expected])) << C.ChangeAt;
        Player->Destroy();
    }
}

TEST_F(FSMPlayerDodgeStateTest, HoldingDodgeWithMovementSprintsButNotOnTheThirdStep)
{
    for (const int32 Dodges : {1, 3})
    {
        ASkilledPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        for (int32 Index = 0; Index < Dodges; ++Index)
        {
            Game.Fire(Player, DefenceGraphEvents::Dodge);
        }
        UFSMPlayerDodgeState* Dodge = DodgeOf(Player);
        ASSERT_NE(Dodge, nullptr);
        SetRawInput(Player, 1.0f, 0.0f);
        // The hold is reported once by calling the handler directly, and the ticks supply the
        // time. Sprinting must not start by 0.15 s but must have started by 0.25 s, except on step
        // 3.
        Dodge->OnDodgeActionHold(FInputActionInstance());
        Game.Tick(0.15f);
        EXPECT_FALSE(Player->IsSprinting()) << Dodges;
        Game.Tick(0.1f);
        EXPECT_EQ(Player->IsSprinting(), Dodges == 1) << Dodges;
        Player->Destroy();
    }
}

TEST_F(FSMPlayerDodgeStateTest, LeavingTheDodgeEarlyEndsItsInvulnerabilityButKeepsAnotherFlag)
{
    struct FCase
    {
        const char* Name;
        bool bNotifyFlag; // a notify sets its own defend flag during the dodge
    };
    for (const FCase& C : {FCase{"OwnFlagIsCleared", false}, FCase{"NotifyFlagStays", true}})
    {
        ASkilledPlayer* Player = Spawn();
        ASSERT_NE(Player, nullptr);
        Game.Fire(Player, DefenceGraphEvents::Dodge);
        EXPECT_TRUE(IsInvulnerable(Player)) << C.Name;
        // About 0.033 s into the dodge, early enough that its own invulnerability hasn't run out.
        // What the player has after leaving therefore depends on the clean-up and not on the
        // timer.
        Game.Tick(0.05f - Frame);
        if (C.bNotifyFlag)
        {
            Player->SetTemporaryDefendFlag(ECharacterDefendFlag::Invulnerable, 50.0f, 0.0f,
                                           FGameplayTagContainer());
        }
        Game.Fire(Player, DefenceGraphEvents::Leave);
        EXPECT_EQ(FDefenceGame::ActiveName(Player), FString(TEXT("Idle"))) << C.Name;
        // The state may clear only the flag it set itself. If it cleared invulnerability as a
        // whole, the notify's flag would vanish with it and the second row would fail.
        EXPECT_EQ(IsInvulnerable(Player), C.bNotifyFlag) << C.Name;
        Player->Destroy();
    }
}

TEST_F(FSMPlayerDodgeStateTest, ARepeatAttackCarriedFromTheLightAttackEntersItsLeap)
{
    UAnimMontageInfo* Charge = Game.Info(2.0f);
    ASkilledPlayer* Player = Spawn();
    ASSERT_NE(Player, nullptr);
    Player->AnimationChooserComponent->LightAttackChooserTable = Game.Table<PlayerLightAttackChooserParam>({
        {[](const PlayerLightAttackChooserParam& P)
         { return P.LightAttackType == ELightAttackType::LightAttack; },
         Game.Info(3.0f)},
        {[](const PlayerLightAttackChooserParam& P)
         { return P.LightAttackType == ELightAttackType::ChargeAttack; },
         Charge},
    });
    // Feeds the observer directly with a one-axis value, 1 for held and 0 for released. The button
    // is never released in this test, so the hold spans the attack, the dodge and the delay.
    const auto HoldAttack = [Player](bool bHeld)
    {
        FInputActionInstance Instance;
        Instance.Value =
            FInputActionValue(EInputActionValueType::Axis1D, FVector(bHeld ? 1.0 : 0.0, 0.0, 0.0));
        Player->InputObserverComp->ObserveInputAction(Instance, EPlayerInputAction::Attack);
    };
    HoldAttack(true);
    Game.Fire(Player, DefenceGraphEvents::Attack);
    Game.Tick(0.2f);
    Game.Fire(Player, DefenceGraphEvents::Dodge);
    UFSMPlayerDodgeState* Dodge = DodgeOf(Player);
    ASSERT_NE(Dodge, nullptr);
    EXPECT_TRUE(Dodge->bRepeatAttackCarried);
    EXPECT_TRUE(Dodge->IsInputActionBlocked(EPlayerInputAction::Attack));
    // The tolerance allows 0.24 to 0.32 s. The waits below fit around that range: at 0.2 s the
    // delay can't be over, and at 0.35 s it must be.
    EXPECT_NEAR(Dodge->RepeatAttackDelay, 0.28f, 0.04f);
    // Sent by hand so that the test doesn't rely on the montage reaching its window. It comes
    // before the ticks, which leaves the delay as the only thing holding the attack back.
    Player->OnAnimationCancelWindowChanged.Broadcast(true); // the dodge montage's cancel window
    Game.Tick(0.2f);
    EXPECT_EQ(FDefenceGame::ActiveName(Player), FString(TEXT("Dodge"))) << "the delay is not over";
    Game.Tick(0.15f);
    const UFSMPlayerLightAttack* Light = Cast<UFSMPlayerLightAttack>(FPlayerFSMGame::ActiveState(Player));
    ASSERT_NE(Light, nullptr);
    // The attack is entered at its leap with the charge montage playing, which shows that the
    // carried hold went on from the dodge instead of starting a plain light attack.
    EXPECT_EQ(Light->ChargePhase, ELightAttackChargePhase::Leap);
    EXPECT_TRUE(IsPlaying(Player, Charge));
}
