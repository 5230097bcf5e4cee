/*
 * Lands hits on a guarding player and checks how each one resolves, what it costs the attacker's
 * guard points, and how the guard state then reacts, lowers or gives way to another state.
 * GuardFor presses Defend, fires the graph's guard event and lets time pass; FDefenceGame::Hit
 * then returns the result. The time since the press is the main input, as it separates a deflect
 * from a block or a guard break. A hit changes the guard's sub-state at once, while montages and
 * graph transitions need a further tick, so the order of hit, release and tick matters.
 */
#include "Feature/PlayerFSM/Guard/FSMPlayerGuardState.h"
#include "../PlayerDefenceTestSupport.h"
#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/Player/Notify/NotifyAutoDeflect.h"
#include "InputAction.h"
#include "Instance/SMTransitionInstance.h"

#include <gtest/gtest.h>

namespace
{
// One update at 60 per second. Tests tick by it when exactly one update should pass, and GuardFor
// subtracts it from the time it waits.
constexpr float Frame = 1.0f / 60.0f;

class FSMPlayerGuardStateTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use Game without
    // checking it again.
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // A player guarding since Seconds ago (the press, then the frame that enters the guard).
    ASkilledPlayer* GuardFor(float Seconds)
    {
        ASkilledPlayer* Player = Game.SpawnPlayer();
        // ASSERT macros only compile in functions that return void, so a failed spawn is passed on
        // as null and the calling test has to assert on it.
        if (!Player)
        {
            return nullptr;
        }
        FDefenceGame::PressDefend(Player);
        Game.Fire(Player, DefenceGraphEvents::Guard);
        // Entering the guard already used one frame of the hold, so only the rest is ticked: for
        // 0.1 s that is 0.1 - 0.0167 = 0.0833 s. Seconds must therefore not be shorter than one
        // frame.
        Game.Tick(Seconds - Frame);
        return Player;
    }
    // Gives null when the active state is of another class, so asserting on the result also proves
    // that the graph has entered the guard.
    static UFSMPlayerGuardState* GuardOf(const ACharacterBase* Player)
    {
        return Cast<UFSMPlayerGuardState>(FPlayerFSMGame::ActiveState(Player));
    }

    FDefenceGame Game;
};
} // namespace

TEST_F(FSMPlayerGuardStateTest, GuardedHitsResolveByPressTimeAttackTypeAndCharms)
{
    using P = ACharacterPlayerBase;
    // One hit per row, with a player and an enemy of its own, so neither guard points nor block
    // counts carry over from row to row.
    struct FCase
    {
        const char* Name;
        float HeldSeconds; // since the Defend press; negative: Defend is not held
        EAttackType Type;
        // Decides between a deflect and a parry. An unmodified deflect takes 100 points: 300 drops
        // to 200 and stays a deflect, while 100 drops to 0 and turns it into a parry.
        float EnemyGuard;
        TArray<TPair<const TCHAR*, float>> Skills;
        // Last change before the hit, applied from within Hit. It can alter both the player and
        // the damage, and it runs after GuardFor's ticks.
        TFunction<void(ASkilledPlayer&, DamageProperty&)> Edit;
        EDamageResolve Expected;
        float GuardLeft; // the attacker's guard points after the hit
    };
    const auto None = [](ASkilledPlayer&, DamageProperty&) {};
    // Defend held for exactly Seconds when the hit lands.
    const auto HeldFor = [](float Seconds)
    { return [Seconds](ASkilledPlayer& Player, DamageProperty&) { Player.DefendHoldTime = Seconds; }; };
    // Both flags are set together. With the passive equipped, such a hit is parried at 0.2 s
    // although it is Heavy and leaves the attacker 200 points; without the passive the same hit
    // breaks the guard.
    const auto Projectile = [](ASkilledPlayer&, DamageProperty& D)
    {
        D.bIsProjectileAttack = true;
        D.bIsCounterProjectile = true;
    };
    // Without skills a Normal hit is deflected up to 0.25 s after the press and blocked later.
    // Heavy and Unblock hits are deflected up to 0.15 s and break the guard later, and a Grab
    // lands even in the window. The window passive at 2.0 lets a Normal hit at 0.4 s be deflected.
    // Adding the deflect master at 0.5 pulls the window below 0.4 s again, and the result is a
    // break, not a block, because that charm lets the first block break the guard.
    const FCase Cases[] = {
        {"Normal0.1Deflects", 0.1f, EAttackType::Normal, 300.0f, {}, None, EDamageResolve::Deflected, 200.0f},
        {"Normal0.1ThatEmptiesTheGuardParries",
         0.1f,
         EAttackType::Normal,
         100.0f,
         {},
         None,
         EDamageResolve::Parried,
         0.0f},
        {"Heavy0.2BreaksTheGuard",
         0.2f,
         EAttackType::Heavy,
         300.0f,
         {},
         None,
         EDamageResolve::GuardBreak,
         300.0f},
        {"Heavy0.12Deflects", 0.12f, EAttackType::Heavy, 300.0f, {}, None, EDamageResolve::Deflected, 200.0f},
        // The windows' edges belong to them.
        {"NormalAtTheParryWindowsEdgeDeflects",
         0.1f,
         EAttackType::Normal,
         300.0f,
         {},
         HeldFor(0.25f),
         EDamageResolve::Deflected,
         200.0f},
        {"NormalJustPastTheParryWindowIsBlocked",
         0.1f,
         EAttackType::Normal,
         300.0f,
         {},
         HeldFor(0.2501f),
         EDamageResolve::Blocked,
         300.0f},
        {"HeavyAtThePerfectWindowsEdgeDeflects",
         0.1f,
         EAttackType::Heavy,
         300.0f,
         {},
         HeldFor(0.15f),
         EDamageResolve::Deflected,
         200.0f},
        {"HeavyJustPastThePerfectWindowBreaksTheGuard",
         0.1f,
         EAttackType::Heavy,
         300.0f,
         {},
         HeldFor(0.1501f),
         EDamageResolve::GuardBreak,
         300.0f},
        {"Unblock0.1DeflectsInThePerfectWindow",
         0.1f,
         EAttackType::Unblock,
         300.0f,
         {},
         None,
         EDamageResolve::Deflected,
         200.0f},
        {"Unblock0.2BreaksTheGuard",
         0.2f,
         EAttackType::Unblock,
         300.0f,
         {},
         None,
         EDamageResolve::GuardBreak,
         300.0f},
        {"Unblock0.5BreaksTheGuard",
         0.5f,
         EAttackType::Unblock,
         300.0f,
         {},
         None,
         EDamageResolve::GuardBreak,
         300.0f},
        {"GrabHits", 0.1f, EAttackType::Grab, 300.0f, {}, None, EDamageResolve::Hit, 300.0f},
        {"WithoutDefendTheHitLands",
         -1.0f,
         EAttackType::Normal,
         300.0f,
         {},
         None,
         EDamageResolve::Hit,
         300.0f},
        {"InvulnerableDeflectsWithoutGuardDamageOrParry",
         0.1f,
         EAttackType::Normal,
         100.0f,
         {},
         [](ASkilledPlayer& Player, DamageProperty&) {
             // The row gives the enemy 100 points, which an ordinary deflect would empty and turn
             // into a parry. The flag keeps the deflect but takes no points, so 100 are left.
             Player.SetTemporaryDefendFlag(ECharacterDefendFlag::Invulnerable, 0.0f, 0.0f,
                                           FGameplayTagContainer());
         },
         EDamageResolve::Deflected,
         100.0f},
        {"AutoDeflectWhileDeflecting",
         0.5f,
         EAttackType::Heavy,
         100.0f,
         {{P::AutoDeflectCharm, NAN}},
         [this](ASkilledPlayer& Player, DamageProperty&)
         {
             // The notify alone is not enough: the next row adds it without the Deflecting state
             // type and the guard breaks. At 0.5 s a Heavy hit is far past its own window, so the
             // deflect can only come from the charm.
             Player.AddNotifyState(Game.New<UNotifyAutoDeflect>());
             Player.SetCurrentStateType(EFSMPlayerStateType::Deflecting);
         },
         EDamageResolve::Deflected,
         100.0f},
        {"AutoDeflectNeedsTheDeflectingState",
         0.5f,
         EAttackType::Heavy,
         100.0f,
         {{P::AutoDeflectCharm, NAN}},
         [this](ASkilledPlayer& Player, DamageProperty&)
         { Player.AddNotifyState(Game.New<UNotifyAutoDeflect>()); },
         EDamageResolve::GuardBreak,
         100.0f},
        {"CounterProjectileParriesOutsideThePerfectWindow",
         0.2f,
         EAttackType::Heavy,
         300.0f,
         {{P::CounterProjectilePassive, NAN}},
         Projectile,
         EDamageResolve::Parried,
         200.0f},
        {"CounterProjectileWithoutThePassiveBreaks",
         0.2f,
         EAttackType::Heavy,
         300.0f,
         {},
         Projectile,
         EDamageResolve::GuardBreak,
         300.0f},
        {"ParryWindowPassiveWidensTheWindow",
         0.4f,
         EAttackType::Normal,
         300.0f,
         {{P::ParryWindowPassive, 2.0f}},
         None,
         EDamageResolve::Deflected,
         200.0f},
        {"DeflectMasterScalesThePassive",
         0.4f,
         EAttackType::Normal,
         300.0f,
         {{P::ParryWindowPassive, 2.0f}, {P::DeflectMasterCharm, 0.5f}},
         None,
         EDamageResolve::GuardBreak,
         300.0f},
        {"GuardDamagePassiveMultiplies",
         0.1f,
         EAttackType::Normal,
         300.0f,
         {{P::DeflectGuardDamagePassive, 1.5f}},
         None,
         EDamageResolve::Deflected,
         150.0f},
        {"HitOverridesTheGuardDamage",
         0.1f,
         EAttackType::Normal,
         300.0f,
         {},
         [](ASkilledPlayer&, DamageProperty& D) { D.OverrideGetDeflectedGuardDamage = 40.0f; },
         EDamageResolve::Deflected,
         260.0f},
    };
    for (const FCase& C : Cases)
    {
        // A negative time skips the press and the guard event altogether, which leaves the player
        // outside the guard and lets the hit land.
        ASkilledPlayer* Player = C.HeldSeconds >= 0.0f ? GuardFor(C.HeldSeconds) : Game.SpawnPlayer();
        ACharacterAIBase* Enemy = Game.SpawnEnemy(C.EnemyGuard);
        ASSERT_TRUE(Player && Enemy) << C.Name;
        for (const TPair<const TCHAR*, float>& Skill : C.Skills)
        {
            Player->Equip(Skill.Key, Skill.Value);
        }
        // Cleared right before the hit, so the counter target compared below can only have been
        // set by this hit.
        Player->ResetCounterAttackTarget();
        const DamageResult Result =
            FDefenceGame::Hit(Player, Enemy, C.Type, [&](DamageProperty& D) { C.Edit(*Player, D); });
        EXPECT_EQ(Result.Resolve, C.Expected) << C.Name;
        EXPECT_FLOAT_EQ(Enemy->GetGuardPoint(), C.GuardLeft) << C.Name;
        // Checks both directions: a parry must make the attacker the counter target, and the other
        // outcomes must leave it unset.
        EXPECT_EQ(Player->GetCounterAttackTarget() == Enemy, C.Expected == EDamageResolve::Parried) << C.Name;
        // Only a hit that lands costs hit points, 10 here. A guard break resolves without hit
        // point damage, just like a block.
        EXPECT_FLOAT_EQ(Result.HitPointDamage, C.Expected == EDamageResolve::Hit ? 10.0f : 0.0f) << C.Name;
        // The rows share one world, so both actors are removed before the next pair is spawned.
        Player->Destroy();
        Enemy->Destroy();
    }
}

TEST_F(FSMPlayerGuardStateTest, DeflectsAndParriesWhileBurningGiveTheDeflectIgnitionCharmsTime)
{
    struct FCase
    {
        const char* Name;
        float HeldSeconds;
        float EnemyGuard;
        bool bBurning;
        EDamageResolve Expected;
        // Equals the 2.0 the charm is equipped with when a burning player deflects or parries, and
        // stays 0 for a block or for a player who is not burning.
        float FreeTime; // the burning buff's drain-free seconds after the hit
    };
    const FCase Cases[] = {
        {"Deflected", 0.1f, 300.0f, true, EDamageResolve::Deflected, 2.0f},
        {"Parried", 0.1f, 100.0f, true, EDamageResolve::Parried, 2.0f},
        {"BlockedGivesNothing", 0.5f, 300.0f, true, EDamageResolve::Blocked, 0.0f},
        {"NotBurningGivesNothing", 0.1f, 300.0f, false, EDamageResolve::Deflected, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        ASkilledPlayer* Player = GuardFor(C.HeldSeconds);
        ACharacterAIBase* Enemy = Game.SpawnEnemy(C.EnemyGuard);
        ASSERT_TRUE(Player && Enemy) << C.Name;
        // The charm is equipped in all rows, including the last, so the missing time there comes
        // from the missing buff and not from a missing charm.
        Player->Equip(ACharacterPlayerBase::DeflectIgnitionCharm, 2.0f);
        Player->IgniteGauge.SetMaxValue(100.0f);
        Player->BurningBuffDrainPerSecond = 10.0f;
        if (C.bBurning)
        {
            Player->ActivateBurningBuff(1.0f);
        }
        EXPECT_EQ(FDefenceGame::Hit(Player, Enemy, EAttackType::Normal).Resolve, C.Expected) << C.Name;
        EXPECT_FLOAT_EQ(Player->BurningBuffDrainFreeTime, C.FreeTime) << C.Name;
        // Also runs for the row that never activated the buff.
        Player->DeactivateBurningBuff();
        Player->Destroy();
        Enemy->Destroy();
    }
}

TEST_F(FSMPlayerGuardStateTest, AGuardedHitOfSomethingThatIsNotAnEnemyStaysAMiss)
{
    // At 0.1 s a Normal hit from an enemy would be deflected, so the miss below comes from the
    // owner and not from the timing.
    ASkilledPlayer* Player = GuardFor(0.1f);
    ASSERT_NE(Player, nullptr);
    AActor* Prop = Game.Fixture().World()->SpawnActor<AActor>();
    // The cast gives both list elements the type AActor*. With a bare nullptr the element type of
    // the list could not be deduced.
    for (AActor* Owner : {Prop, static_cast<AActor*>(nullptr)})
    {
        const DamageResult Result = FDefenceGame::Hit(Player, Owner, EAttackType::Normal);
        EXPECT_EQ(Result.Resolve, EDamageResolve::Miss);
        EXPECT_FLOAT_EQ(Result.HitPointDamage, 0.0f);
    }
    // Checked after both hits, so it covers the prop as well as the missing owner.
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), Player->GetMaxHitPoint());
}

TEST_F(FSMPlayerGuardStateTest, BlocksRunOutAndEveryOtherOutcomeResetsTheCount)
{
    // Large enough that the single deflect below, which takes 100, cannot empty it and turn into a
    // parry.
    ACharacterAIBase* Enemy = Game.SpawnEnemy(1000.0f);
    ASSERT_NE(Enemy, nullptr);
    {
        ASkilledPlayer* Player = GuardFor(0.5f);
        ASSERT_NE(Player, nullptr);
        // Two blocks in a row hold, the third breaks the guard and sets the count back to 0, so
        // the fourth hit counts as a first block again. The player has held Defend for at least
        // 0.5 s throughout, past the parry window.
        const EDamageResolve Expected[] = {EDamageResolve::Blocked, EDamageResolve::Blocked,
                                           EDamageResolve::GuardBreak, EDamageResolve::Blocked};
        const int32 Counts[] = {1, 2, 0, 1};
        for (int32 Index = 0; Index < 4; ++Index)
        {
            EXPECT_EQ(FDefenceGame::Hit(Player, Enemy, EAttackType::Normal).Resolve, Expected[Index])
                << Index;
            EXPECT_EQ(Player->BlockCountInARow, Counts[Index]) << Index;
            Game.Tick(0.9f);
        }
        EXPECT_EQ(Player->BlockCountInARow, 1) << "0.9 s between the hits keep the count";
        // Together with the 0.9 s ticked at the end of the loop, 1.05 s have now passed since the
        // last block, just over the second that clears the count.
        Game.Tick(0.15f);
        EXPECT_EQ(Player->BlockCountInARow, 0) << "a quiet second resets it";

        // A fresh press: the deflect resets the count a block raised.
        FDefenceGame::Hit(Player, Enemy, EAttackType::Normal);
        // Sets the hold time back without leaving the guard, so the next hit falls into the parry
        // window. The block before it raised the count to 1, which gives the deflect something to
        // reset.
        Player->RestartDefendHoldTime();
        EXPECT_EQ(FDefenceGame::Hit(Player, Enemy, EAttackType::Normal).Resolve, EDamageResolve::Deflected);
        EXPECT_EQ(Player->BlockCountInARow, 0);
        Player->Destroy();
    }
    {
        ASkilledPlayer* Player = GuardFor(0.5f);
        ASSERT_NE(Player, nullptr);
        Player->Equip(ACharacterPlayerBase::DeflectMasterCharm);
        EXPECT_EQ(FDefenceGame::Hit(Player, Enemy, EAttackType::Normal).Resolve, EDamageResolve::GuardBreak)
            << "with the deflect master the first block already breaks";
        EXPECT_EQ(Player->BlockCountInARow, 0);
    }
}

TEST_F(FSMPlayerGuardStateTest, ARedirectedDeflectTakesTheOtherEnemysGuardAndCountersTheAttacker)
{
    ASkilledPlayer* Player = GuardFor(0.1f);
    ACharacterAIBase* Attacker = Game.SpawnEnemy(300.0f);
    // Its 100 points are what the deflect takes, so the hit becomes a parry although the attacker
    // itself would have 200 left.
    ACharacterAIBase* Shield = Game.SpawnEnemy(100.0f, 400.0f);
    ASSERT_TRUE(Player && Attacker && Shield);
    Attacker->SetDamageRedirectActor(Shield);
    EXPECT_EQ(FDefenceGame::Hit(Player, Attacker, EAttackType::Normal).Resolve, EDamageResolve::Parried);
    EXPECT_FLOAT_EQ(Attacker->GetGuardPoint(), 300.0f);
    EXPECT_FLOAT_EQ(Shield->GetGuardPoint(), 0.0f);
    // The redirect only moves the guard damage. The counterattack still goes to the enemy that
    // struck.
    EXPECT_EQ(Player->GetCounterAttackTarget(), Attacker);
}

TEST_F(FSMPlayerGuardStateTest, GuardReactsAtTheNextUpdateAndAReleaseDuringItThenAPressOpensAFreshWindow)
{
    UAnimMontageInfo* Block = Game.Info(0.5f);
    UAnimMontageInfo* Deflect = Game.Info(0.5f);
    ASkilledPlayer* Player = Game.SpawnPlayer();
    ACharacterAIBase* Enemy = Game.SpawnEnemy(1000.0f);
    ASSERT_TRUE(Player && Enemy);
    // Each row answers to one outcome, so the montage that plays shows which defensive type the
    // guard passed to the chooser.
    Player->AnimationChooserComponent->DefensiveChooserTable = Game.Table<PlayerDefensiveChooserParam>({
        {[](const PlayerDefensiveChooserParam& P) { return P.DefensiveType == EDefensiveType::Blocked; },
         Block},
        {[](const PlayerDefensiveChooserParam& P) { return P.DefensiveType == EDefensiveType::Deflected; },
         Deflect},
    });
    TArray<EPlayerRelevantAction> Log;
    // The lambda keeps a reference to the local Log, so it has to be removed before this function
    // returns; the Clear at the end does that while the player still exists.
    Player->OnRelevantActionPerformed.AddLambda([&Log](EPlayerRelevantAction Action) { Log.Add(Action); });
    const UAnimInstancePlayerBase* Anim = Player->GetAnimInstancePlayerBase();

    FDefenceGame::PressDefend(Player);
    Game.Fire(Player, DefenceGraphEvents::Guard);
    UFSMPlayerGuardState* Guard = GuardOf(Player);
    ASSERT_NE(Guard, nullptr);
    EXPECT_EQ(Guard->GuardSubState, EFSMPlayerGuardSubState::GuardUp);
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::Guarding);
    Game.Tick(0.5f);

    EXPECT_EQ(FDefenceGame::Hit(Player, Enemy, EAttackType::Normal).Resolve, EDamageResolve::Blocked);
    // Sub-state and state type change inside the hit itself. Only the montage is left for the
    // update.
    EXPECT_EQ(Guard->GuardSubState, EFSMPlayerGuardSubState::Block);
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::Blocking);
    EXPECT_FALSE(Anim->Montage_IsPlaying(Block->Montage)) << "the reaction waits for the next update";
    Game.Tick(Frame);
    EXPECT_TRUE(Anim->Montage_IsPlaying(Block->Montage));

    // The input handlers are called by hand. Release, press and the state's own start handler all
    // happen before the next tick, so the guard is not lowered in between.
    Guard->OnDefendActionCompleted(FInputActionInstance());
    EXPECT_FALSE(Player->IsHoldingDefend()) << "released during the reaction";
    FDefenceGame::PressDefend(Player);
    Guard->OnDefendActionStarted(FInputActionInstance());
    Game.Tick(Frame);
    EXPECT_EQ(Guard->GuardSubState, EFSMPlayerGuardSubState::GuardUp) << "the press raises the guard again";
    // Only one frame, about 0.017 s, has passed since the second press. Without a restarted hold
    // time this hit would be blocked like the first.
    EXPECT_EQ(FDefenceGame::Hit(Player, Enemy, EAttackType::Normal).Resolve, EDamageResolve::Deflected)
        << "a fresh parry window";
    Game.Tick(Frame);
    EXPECT_TRUE(Anim->Montage_IsPlaying(Deflect->Montage));
    // Outlasts the deflect's 0.5 s montage, after which a held guard returns to GuardUp without
    // leaving the state.
    Game.Tick(0.6f);
    EXPECT_EQ(Guard->GuardSubState, EFSMPlayerGuardSubState::GuardUp) << "held: back to GuardUp at the end";
    EXPECT_EQ(FDefenceGame::ActiveName(Player), FString(TEXT("Guard")));
    using A = EPlayerRelevantAction;
    // GuardUp is announced three times: on entering, on the press during the block, and when the
    // deflect montage is over.
    const TArray<A> Expected = {A::UppingGuard, A::Block, A::UppingGuard, A::Deflect, A::UppingGuard};
    EXPECT_EQ(Log, Expected);
    Player->OnRelevantActionPerformed.Clear();
}

TEST_F(FSMPlayerGuardStateTest, ReleasingDefendLowersTheGuardAfterTheRowsDelay)
{
    struct FCase
    {
        float Delay;
        bool bDowning;     // DowningGuard after the release
        int32 FramesToEnd; // updates until the guard announces its end
    };
    // Without a delay the guard skips DowningGuard and ends on the next update. With 0.11 s, six
    // updates make only 0.1 s and the seventh reaches 0.117 s. The value lies between two frames,
    // so rounding cannot shift the count.
    const FCase Cases[] = {{0.0f, false, 1}, {0.11f, true, 7}};
    for (const FCase& C : Cases)
    {
        ASkilledPlayer* Player = Game.SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        // Set before the guard is entered, so the release already finds the row's delay.
        Player->IronGuardProperties.GuardDownDelayAfterActionReleased = C.Delay;
        FDefenceGame::PressDefend(Player);
        Game.Fire(Player, DefenceGraphEvents::Guard);
        UFSMPlayerGuardState* Guard = GuardOf(Player);
        ASSERT_NE(Guard, nullptr) << C.Delay;
        Guard->OnDefendActionCompleted(FInputActionInstance());
        EXPECT_EQ(Guard->GuardSubState == EFSMPlayerGuardSubState::DowningGuard, C.bDowning) << C.Delay;
        // Stops one update short of the end, which is no update at all for the row without a
        // delay. The next single update must then be the one that ends the guard.
        Game.Base().Fixture().TickFrames(C.FramesToEnd - 1);
        EXPECT_FALSE(Guard->IsAnimationEnded()) << C.Delay;
        Game.Base().Fixture().TickFrames(1);
        EXPECT_TRUE(Guard->IsAnimationEnded()) << "the update that ends the guard, " << C.Delay;
        // The guard announces its end in one update, and the graph gets another to follow it to
        // Idle.
        Game.Base().Fixture().TickFrames(1);
        EXPECT_EQ(FDefenceGame::ActiveName(Player), FString(TEXT("Idle"))) << C.Delay;
        EXPECT_FALSE(Player->IsHoldingDefend()) << C.Delay;
        Player->Destroy();
    }
}

TEST_F(FSMPlayerGuardStateTest, AReactionWithoutAMontageLowersTheGuardOnceDefendIsReleased)
{
    struct FCase
    {
        const char* Name;
        float HeldSeconds; // since the press when the hit lands
        float EnemyGuard;
        EFSMPlayerGuardSubState Reaction;
        bool bHeldAWhile; // Defend stays held for half a second after the hit, else it is let go at once
    };
    // No chooser table is set in this test, so the reactions have no montage whose end could
    // finish them. The release has to do it.
    const FCase Cases[] = {
        {"Block", 0.5f, 300.0f, EFSMPlayerGuardSubState::Block, true},
        {"Deflect", 0.1f, 300.0f, EFSMPlayerGuardSubState::Deflect, true},
        {"Parry", 0.1f, 100.0f, EFSMPlayerGuardSubState::Parry, true},
        {"ParryReleasedAtOnce", 0.1f, 100.0f, EFSMPlayerGuardSubState::Parry, false},
    };
    for (const FCase& C : Cases)
    {
        ASkilledPlayer* Player = GuardFor(C.HeldSeconds);
        ACharacterAIBase* Enemy = Game.SpawnEnemy(C.EnemyGuard);
        ASSERT_TRUE(Player && Enemy) << C.Name;
        // Must be above zero: without a delay the guard would end directly and DowningGuard could
        // not be observed.
        Player->IronGuardProperties.GuardDownDelayAfterActionReleased = 0.1f;
        UFSMPlayerGuardState* Guard = GuardOf(Player);
        ASSERT_NE(Guard, nullptr) << C.Name;
        FDefenceGame::Hit(Player, Enemy, EAttackType::Normal);
        ASSERT_EQ(Guard->GuardSubState, C.Reaction) << C.Name;
        if (C.bHeldAWhile)
        {
            // Shows that the reaction does not run out by itself while Defend is held. The row
            // that skips this releases before the reaction has had its first update.
            Game.Tick(0.5f);
            EXPECT_EQ(Guard->GuardSubState, C.Reaction) << "held: the guard stays, " << C.Name;
        }
        Guard->OnDefendActionCompleted(FInputActionInstance());
        Game.Tick(Frame);
        EXPECT_EQ(Guard->GuardSubState, EFSMPlayerGuardSubState::DowningGuard) << C.Name;
        EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::Guarding) << C.Name;
        // Twice the 0.1 s delay, which leaves time both for the guard to end and for the graph to
        // move on to Idle.
        Game.Tick(0.2f);
        EXPECT_EQ(FDefenceGame::ActiveName(Player), FString(TEXT("Idle"))) << "the guard ended, " << C.Name;
        Player->Destroy();
        Enemy->Destroy();
    }
}

TEST_F(FSMPlayerGuardStateTest, IronGuardTransitionOpensOnlyInItsSubStatesAndAfterTheRelease)
{
    struct FCase
    {
        const char* Name;
        bool bBlockFirst;     // a block reaction runs when the dodge is pressed
        bool bReleaseFirst;   // Defend is released before
        bool bRequireRelease; // bShouldReleaseDefendAction
        bool bLeaves;
    };
    // The third and fourth rows differ only in the release, so they isolate the flag. The first
    // shows that GuardUp keeps the transition shut even when no release is required.
    const FCase Cases[] = {
        {"GuardUpIsNotAllowed", false, false, false, false},
        {"BlockIsAllowed", true, false, false, true},
        {"BlockWhileHoldingWhenTheReleaseIsRequired", true, false, true, false},
        {"BlockAfterTheRelease", true, true, true, true},
    };
    for (const FCase& C : Cases)
    {
        ASkilledPlayer* Player = GuardFor(0.5f);
        ACharacterAIBase* Enemy = Game.SpawnEnemy(1000.0f);
        ASSERT_TRUE(Player && Enemy) << C.Name;
        UFSMPlayerGuardState* Guard = GuardOf(Player);
        TArray<USMTransitionInstance*> Outgoing;
        Guard->GetOutgoingTransitions(Outgoing);
        UFSMPlayerIronGuardToOtherState* IronGuard = nullptr;
        for (USMTransitionInstance* Transition : Outgoing)
        {
            // Keeps the first match; once it is found, later transitions no longer replace it.
            IronGuard = IronGuard ? IronGuard : Cast<UFSMPlayerIronGuardToOtherState>(Transition);
        }
        ASSERT_NE(IronGuard, nullptr) << C.Name;
        IronGuard->bShouldReleaseDefendAction = C.bRequireRelease;
        if (C.bBlockFirst)
        {
            // Defend has been held for 0.5 s, so a Normal hit is blocked and puts the guard into
            // its Block sub-state.
            FDefenceGame::Hit(Player, Enemy, EAttackType::Normal);
        }
        if (C.bReleaseFirst)
        {
            Guard->OnDefendActionCompleted(FInputActionInstance());
        }
        FInputActionInstance Press;
        Press.TriggerEvent = ETriggerEvent::Triggered;
        // The input only reaches the transition here. The graph evaluates it in the tick that
        // follows, so the active state is compared after that.
        IronGuard->OnStarted(Press);
        IronGuard->OnTriggered(Press);
        Game.Tick(Frame);
        EXPECT_EQ(FDefenceGame::ActiveName(Player), FString(C.bLeaves ? TEXT("Dodge") : TEXT("Guard")))
            << C.Name;
        Player->Destroy();
        Enemy->Destroy();
    }
}

TEST_F(FSMPlayerGuardStateTest, TheReactionIsPushedAwayFromItsSourceOrAlongTheHitsDirection)
{
    ASkilledPlayer* Player = GuardFor(0.1f);
    ACharacterAIBase* Enemy = Game.SpawnEnemy(300.0f, 200.0f);
    ACharacterAIBase* Source = Game.SpawnEnemy(); // a thrown weapon, say
    ASSERT_TRUE(Player && Enemy && Source);
    // Offset to the side and 50 units up. The expected push is level: with the height kept it
    // would be about (0, -0.99, -0.16) and miss the tolerance.
    Source->SetActorLocation(Player->GetActorLocation() + FVector(0.0, 300.0, 50.0));
    UFSMPlayerGuardState* Guard = GuardOf(Player);
    ASSERT_NE(Guard, nullptr);
    const FVector Forward = Player->GetActorForwardVector();
    const FVector Right = Player->GetActorRightVector();
    struct FCase
    {
        const char* Name;
        TFunction<void(DamageProperty&)> Edit;
        FVector Expected;
    };
    // With an actor to push away from, the expected vectors are world axes that follow from where
    // the actors stand. Without one they use the player's own axes and point away from the named
    // side, so Left pushes to the right. In the last row Left alone would give Right, but the
    // override to Forward wins and pushes backward.
    const FCase Cases[] = {
        {"AwayFromTheOwner", [Enemy](DamageProperty& D) { D.DamageOwner = Enemy; }, FVector(-1.0, 0.0, 0.0)},
        {"AwayFromTheSourceWhenAsked",
         [Enemy, Source](DamageProperty& D)
         {
             D.DamageOwner = Enemy;
             D.DamageSource = Source;
             D.bUseDamageSourceAsKnockbackTarget = true;
         },
         FVector(0.0, -1.0, 0.0)},
        {"BackwardWithoutASource", [](DamageProperty& D) { D.DamageDirection = ESimpleDirection::Backward; },
         Forward},
        {"LeftWithoutASource", [](DamageProperty& D) { D.DamageDirection = ESimpleDirection::Left; }, Right},
        {"RightWithoutASource", [](DamageProperty& D) { D.DamageDirection = ESimpleDirection::Right; },
         -Right},
        {"OverriddenDirection",
         [](DamageProperty& D)
         {
             D.DamageDirection = ESimpleDirection::Left;
             D.bIsOverrideDamageDirection = true;
             D.OverrideDamageDirection = ESimpleDirection::Forward;
         },
         -Forward},
    };
    for (const FCase& C : Cases)
    {
        // Starts from an empty property, so an owner or source from the row before cannot decide
        // the direction. No hit is made; the guard only reads this stored copy.
        Guard->LastDamageProperty = DamageProperty();
        C.Edit(Guard->LastDamageProperty);
        EXPECT_TRUE(Guard->GetPushBackDirection().Equals(C.Expected, 1.0e-4)) << C.Name;
    }
}
