/*
 * Enters the player's reaction states one at a time and checks the animation they choose, the
 * movement counters and i-frames they hold, and what is left after they end. Events fired by name
 * move the graph, and Leave takes it back before a new round of cases, so one player can serve
 * many of them. Test choosers decide which montage a state is given, and the stored last hit tells
 * the state about the attacker. The qi-counter test uses a player subclass that records the
 * announcements made to it.
 */
#include "Animation/AnimMontage.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Character/Component/CharacterSmoothPushComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/PlayerFSM/Reaction/FSMPlayerDefenceOutcomeStates.h"
#include "Feature/PlayerFSM/Reaction/FSMPlayerHurtStates.h"
#include "PlayerReactionTestSupport.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace G = ReactionGraph;

// Records the qi-counter announcements it hears.
class AQiCounterPlayer : public ASkilledPlayer
{
    DECLARE_CLASS(AQiCounterPlayer, ASkilledPlayer)
public:
    // Keeps the announcements in the order they came, repeats included, so a test can compare the
    // whole sequence.
    TArray<EPlayerQiCounterType> Announced;
    int32 CounteredHits = 0;
    void OnQiCounterAttackChargeEvent_Implementation(EPlayerQiCounterType Type) override
    {
        Announced.Add(Type);
    }
    void OnHitInQiCounterEvent_Implementation(const FHitResult&) override { ++CounteredHits; }
};
IMPLEMENT_CLASS(AQiCounterPlayer, "/Script/ProductionTests") {}

namespace
{
using EType = EPlayerNotifyType;

class FSMPlayerReactionStatesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    ASkilledPlayer* Spawn(UClass* PlayerClass = nullptr)
    {
        ASkilledPlayer* Player = Game.SpawnReactionPlayer(PlayerClass);
        if (Player)
        {
            // The data asset starts without montages; the freeze test fills in its own, and the
            // other tests take theirs from choosers.
            Player->AnimationDataAsset = Game.New<UDAPlayerFSM>();
        }
        return Player;
    }
    // Gives null when the active state is of another type, so an ASSERT on it also checks that the
    // event led to the right state.
    template <class T> static T* Active(const ACharacterBase* Player)
    {
        return Cast<T>(FPlayerFSMGame::ActiveState(Player));
    }
    // The null check comes first because Montage_IsPlaying, given null, answers whether any
    // montage at all is playing.
    static bool IsPlaying(const ACharacterPlayerBase* Player, const UAnimMontage* Montage)
    {
        return Montage && Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(Montage);
    }
    // False can also mean that the active state plays no animations at all, so the tests check the
    // state's type before they rely on a false.
    static bool AnimationEnded(const ACharacterBase* Player)
    {
        const IPlayAnimationState* State = Cast<IPlayAnimationState>(FPlayerFSMGame::ActiveState(Player));
        return State && State->IsAnimationEnded();
    }
    // Trigger and bEndMontage together decide whether the info is a valid loop: see the cases of
    // the air-hurt test.
    UAnimMontageLoopWithPushBack* Loop(ELoopMontageEndTrigger Trigger, bool bEndMontage)
    {
        UAnimMontageLoopWithPushBack* Info = Game.New<UAnimMontageLoopWithPushBack>();
        Info->Montage = Game.Base().MakeMontage(1.0f);
        Info->EndTrigger = Trigger;
        Info->EndMontage = bEndMontage ? Game.Base().MakeMontage(0.5f) : nullptr;
        return Info;
    }
    // The one row matches whatever the state passes, so this fits tests that are not about the
    // choice itself.
    void HurtAnswers(ACharacterPlayerBase* Player, UAnimMontageInfo* Info)
    {
        Player->AnimationChooserComponent->HurtChooserTable =
            Game.Table<PlayerHurtChooserParam>({{[](const PlayerHurtChooserParam&) { return true; }, Info}});
    }

    FReactionGame Game;
};
} // namespace

TEST_F(FSMPlayerReactionStatesTest, HurtIsInvulnerableForItsIFramesAndNotAfterLeaving)
{
    ASkilledPlayer* Player = Spawn();
    ASSERT_TRUE(Player);
    HurtAnswers(Player, Game.Info(2.0f));
    // The ticks below are set around this 0.15 s: after 0.1 s the player is still protected, after
    // 0.2 s no longer. The 2.0 s montage has not run out by then, so the protection ends by its
    // own time and not with the animation.
    ASSERT_FLOAT_EQ(Player->GetHurtIFrameDuration(), 0.15f);

    Game.Fire(Player, G::Hurt);
    ASSERT_TRUE(Active<UFSMPlayerHitDirectionState>(Player));
    EXPECT_TRUE(FReactionGame::IsInvulnerable(Player));
    Game.Tick(0.1f);
    EXPECT_TRUE(FReactionGame::IsInvulnerable(Player));
    Game.Tick(0.1f);
    EXPECT_FALSE(FReactionGame::IsInvulnerable(Player)) << "past the i-frame duration";

    // Re-enters and leaves with no tick between, so the i-frames are cut off by the exit and not
    // by their timer.
    Game.Fire(Player, G::Leave);
    Game.Fire(Player, G::Hurt);
    EXPECT_TRUE(FReactionGame::IsInvulnerable(Player));
    Game.Fire(Player, G::Leave);
    EXPECT_FALSE(FReactionGame::IsInvulnerable(Player)) << "leaving early clears the i-frames";
}

TEST_F(FSMPlayerReactionStatesTest, HurtAfterAGuardBreakIsChosenAsAKnockDown)
{
    ASkilledPlayer* Player = Spawn();
    ACharacterAIBase* Enemy = Game.SpawnEnemy();
    ASSERT_TRUE(Player && Enemy);
    UAnimMontageInfo* KnockDown = Game.Info(2.0f);
    UAnimMontageInfo* Light = Game.Info(2.0f);
    // The catch-all row matches a knock-down too, so it has to come second.
    Player->AnimationChooserComponent->HurtChooserTable = Game.Table<PlayerHurtChooserParam>(
        {{[](const PlayerHurtChooserParam& P) { return P.KnockbackLevel == EKnockbackLevel::KnockDown; },
          KnockDown},
         {[](const PlayerHurtChooserParam&) { return true; }, Light}});
    Player->AnimationChooserComponent->DefensiveChooserTable = Game.Table<PlayerDefensiveChooserParam>(
        {{[](const PlayerDefensiveChooserParam& P) { return P.DefensiveType == EDefensiveType::GuardBroken; },
          Game.Info(2.0f)}});
    Player->LastTakenDamage.DamageOwner = Enemy;
    // The stored hit says Normal throughout. The first hurt therefore plays Light; entered
    // straight from the guard break, the same hit plays KnockDown, so the raised level goes to the
    // chooser and not into LastTakenDamage.
    Player->LastTakenDamage.KnockbackLevel = EKnockbackLevel::Normal;

    Game.Fire(Player, G::Hurt);
    EXPECT_TRUE(IsPlaying(Player, Light->Montage));
    Game.Fire(Player, G::Leave);
    Game.Fire(Player, G::GuardBreak);
    ASSERT_TRUE(Active<UFSMPlayerGuardBreakState>(Player));
    Game.Fire(Player, G::Hurt);
    EXPECT_TRUE(IsPlaying(Player, KnockDown->Montage));
    EXPECT_EQ(Player->GetLastTakenDamage().KnockbackLevel, EKnockbackLevel::Normal)
        << "the stored hit is kept";
}

TEST_F(FSMPlayerReactionStatesTest, ReactionsHoldTheMovementCountersOnceBesideOtherHolders)
{
    ASkilledPlayer* Player = Spawn();
    ASSERT_TRUE(Player);
    // A loop without an end is valid for the air hurt as well as for the ground one, so one answer
    // serves all the reactions here that use the hurt table.
    HurtAnswers(Player, Loop(ELoopMontageEndTrigger::Never, false));
    Player->AnimationChooserComponent->DefensiveChooserTable = Game.Table<PlayerDefensiveChooserParam>(
        {{[](const PlayerDefensiveChooserParam&) { return true; }, Game.Info(2.0f)}});
    Player->RaiseNotifyCharacter(static_cast<int32>(EType::PreventInputMovement));
    Player->RaiseNotifyCharacter(static_cast<int32>(EType::PreventDesiredMovement));
    // Both counters start at 1 from the holds above, so a reaction must bring them to 2 and its
    // exit back to 1. Hurt runs twice, which shows that a second entry adds no more than the
    // first.
    for (const TCHAR* Reaction : {G::Hurt, G::Hurt, G::GuardBreak, G::HurtInAir})
    {
        Game.Fire(Player, Reaction);
        EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventInputMovement), 2) << Reaction;
        EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventDesiredMovement), 2) << Reaction;
        Game.Fire(Player, G::Leave);
        EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventInputMovement), 1) << Reaction;
        EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventDesiredMovement), 1) << Reaction;
    }
    // Without an animation nothing is held, so nothing is released.
    Player->AnimationChooserComponent->DefensiveChooserTable = nullptr;
    Game.Fire(Player, G::GuardBreak);
    EXPECT_TRUE(AnimationEnded(Player)) << "a guard break without an animation ends at once";
    Game.Fire(Player, G::Leave);
    // Had the exit released a hold that was not taken, the counter would fall below the 1 that the
    // test still holds.
    EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventInputMovement), 1);
    Player->LowerNotifyCharacter(static_cast<int32>(EType::PreventInputMovement));
    Player->LowerNotifyCharacter(static_cast<int32>(EType::PreventDesiredMovement));
}

TEST_F(FSMPlayerReactionStatesTest, TheEndOfAFreezeIsChosenByHowItEnded)
{
    ASkilledPlayer* Player = Spawn();
    ACharacterAIBase* Enemy = Game.SpawnEnemy();
    ASSERT_TRUE(Player && Enemy);
    Enemy->SetActorLocation(FVector(0.0, 300.0, Player->GetActorLocation().Z)); // on the player's right
    ::AnimationAssets& Assets = Player->AnimationDataAsset->AnimationAssets;
    Assets.StartFreeze = Game.Base().MakeMontage(5.0f);
    Assets.EndFreezeHit = Game.Base().MakeMontage(1.0f);
    Assets.EndFreezeHitPushBackVelocity.PushBackDistance = 100.0f;
    Assets.EndFreezeNoHit = Game.Base().MakeMontage(1.0f);
    Assets.EndFreezeNoHitPushBackVelocity.PushBackDistance = 100.0f;
    struct FCase
    {
        const char* Name;
        bool bHit;
        ESimpleDirection Direction;
        bool bAttacker;
        UAnimMontage* Expected;
        FVector Push;
        double Yaw;
    };
    // The attacker stands at +Y. A hit from behind leaves the yaw at 0 and pushes along +X; a hit
    // from the right turns the player to 90 degrees, to face the attacker, and pushes back along
    // -Y. A freeze that runs out does not turn, so with yaw 0 its push back is along -X.
    const FCase Cases[] = {
        {"HitFromBehindPushesForward",
         true,
         ESimpleDirection::Backward,
         true,
         Assets.EndFreezeHit,
         {1, 0, 0},
         0.0},
        {"HitFromTheSideTurnsAndPushesBack",
         true,
         ESimpleDirection::Right,
         true,
         Assets.EndFreezeHit,
         {0, -1, 0},
         90.0},
        {"RunOutWithAnAttackerPushesBack",
         false,
         ESimpleDirection::Right,
         true,
         Assets.EndFreezeNoHit,
         {-1, 0, 0},
         0.0},
        {"RunOutWithoutAnAttackerEndsAtOnce", false, ESimpleDirection::Right, false, nullptr, {0, 0, 0}, 0.0},
    };
    for (const FCase& C : Cases)
    {
        // An earlier case may have turned the player and left a hit behind; the expected yaw and
        // push need a fresh start from both.
        Player->SetActorRotation(FRotator::ZeroRotator);
        Player->LastTakenDamage = DamageProperty();
        Player->LastTakenDamage.DamageOwner = C.bAttacker ? Enemy : nullptr;
        const float HitPointsBefore = Player->HitPoint.Value;
        Game.Fire(Player, G::Freeze);
        ASSERT_TRUE(Active<UFSMPlayerFreezeState>(Player)) << C.Name;
        EXPECT_TRUE(IsPlaying(Player, Assets.StartFreeze)) << C.Name;
        EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventInputMovement), 1) << C.Name;
        if (C.bHit)
        {
            const DamageResult Result =
                FDefenceGame::Hit(Player, Enemy, EAttackType::Normal,
                                  [&C](DamageProperty& D) { D.DamageDirection = C.Direction; });
            EXPECT_TRUE(Result.bGetHitWhileFrozen) << C.Name;
            // A plain test hit does 10, as the qi-counter test also shows, and on a frozen player
            // it is doubled to 20.
            EXPECT_FLOAT_EQ(HitPointsBefore - Player->HitPoint.Value, 20.0f) << C.Name << ": double damage";
        }
        Game.Fire(Player, G::Hurt);
        ASSERT_TRUE(Active<UFSMPlayerHitDirectionState>(Player)) << C.Name;
        // The freeze gives up its 1 and the hurt takes its own, so the counter stays at 1, even in
        // the case that plays nothing; a freeze that kept its hold would give 2.
        EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventInputMovement), 1)
            << C.Name << ": freeze released";
        EXPECT_EQ(AnimationEnded(Player), C.Expected == nullptr) << C.Name;
        if (C.Expected)
        {
            EXPECT_TRUE(IsPlaying(Player, C.Expected)) << C.Name;
            EXPECT_TRUE(Player->SmoothPushComponent->GetPushDirection().Equals(C.Push, 0.05)) << C.Name;
            EXPECT_NEAR(Player->GetActorRotation().Yaw, C.Yaw, 3.0) << C.Name;
        }
        Game.Fire(Player, G::Leave);
        Player->SetHitPoint(Player->HitPoint.MaxValue);
    }
}

TEST_F(FSMPlayerReactionStatesTest, AnAirHurtPlaysOnlyAValidLoop)
{
    struct FCase
    {
        const char* Name;
        TFunction<UAnimMontageInfo*()> Make;
        bool bPlays;
    };
    // A plain info is not a loop, and a loop that waits for a landing or a manual end needs an end
    // montage to go to. One that does not end needs none.
    const FCase Cases[] = {
        {"PlainInfo", [this] { return Game.Info(1.0f); }, false},
        {"LoopNeverEnding", [this] { return Loop(ELoopMontageEndTrigger::Never, false); }, true},
        {"LoopOnLandedWithoutEnd", [this] { return Loop(ELoopMontageEndTrigger::OnLanded, false); }, false},
        {"LoopManualWithoutEnd", [this] { return Loop(ELoopMontageEndTrigger::Manual, false); }, false},
        {"LoopManualWithEnd", [this] { return Loop(ELoopMontageEndTrigger::Manual, true); }, true},
    };
    ASkilledPlayer* Player = Spawn();
    ACharacterAIBase* Enemy = Game.SpawnEnemy();
    ASSERT_TRUE(Player && Enemy);
    // The attacker is to the left and 500 higher: facing it fully would pitch the player up, but
    // the expected turn is -90 degrees of yaw with the pitch left at 0.
    Enemy->SetActorLocation(FVector(0.0, -300.0, Player->GetActorLocation().Z + 500.0));
    for (const FCase& C : Cases)
    {
        UAnimMontageInfo* Info = C.Make();
        HurtAnswers(Player, Info);
        Player->SetActorRotation(FRotator::ZeroRotator);
        Player->LastTakenDamage.DamageOwner = Enemy;
        Game.Fire(Player, G::HurtInAir);
        ASSERT_TRUE(Active<UFSMPlayerHurtInAir>(Player)) << C.Name;
        EXPECT_EQ(AnimationEnded(Player), !C.bPlays) << C.Name;
        EXPECT_EQ(IsPlaying(Player, Info->Montage), C.bPlays) << C.Name;
        if (C.bPlays)
        {
            EXPECT_NEAR(Player->GetActorRotation().Yaw, -90.0, 0.5)
                << C.Name << ": yaw only, to the attacker";
            EXPECT_NEAR(Player->GetActorRotation().Pitch, 0.0, 0.5) << C.Name;
            EXPECT_TRUE(FReactionGame::IsInvulnerable(Player)) << C.Name;
        }
        Game.Fire(Player, G::Leave);
        EXPECT_FALSE(FReactionGame::IsInvulnerable(Player)) << C.Name;
    }
}

TEST_F(FSMPlayerReactionStatesTest, TheQiCounterDeflectsAndAnnouncesEachThresholdInMapOrder)
{
    using Q = EPlayerQiCounterType;
    struct FCase
    {
        const char* Name;
        TArray<TPair<Q, float>> Thresholds;
        TArray<EAttackType> Hits;
        TArray<Q> Expected;
        float Value;
    };
    const TArray<TPair<Q, float>> Rising = {{Q::Low, 0.3f}, {Q::Mid, 1.0f}, {Q::High, 2.0f}};
    // By the expected values a normal hit adds 0.34 and a heavy one 1.0. Three normal hits give
    // 1.02, past Mid at 1.0; a heavy one then gives 2.02, past High at 2.0. Low at 0.3 is passed
    // by the first hit but is not among the expected announcements. A threshold met exactly
    // counts, as High at 1.0 does for a single heavy hit. With High listed first, Mid is below the
    // level already reached and is skipped.
    const FCase Cases[] = {
        {"ThreeNormalHitsReachMid",
         Rising,
         {EAttackType::Normal, EAttackType::Normal, EAttackType::Normal},
         {Q::Mid},
         1.02f},
        {"AHeavyHitThenReachesHigh",
         Rising,
         {EAttackType::Normal, EAttackType::Normal, EAttackType::Normal, EAttackType::Heavy},
         {Q::Mid, Q::High},
         2.02f},
        {"OneHitAnnouncesEveryLevelInRisingOrder",
         {{Q::Mid, 0.3f}, {Q::High, 1.0f}},
         {EAttackType::Heavy},
         {Q::Mid, Q::High},
         1.0f},
        {"HighListedFirstSkipsMid", {{Q::High, 1.0f}, {Q::Mid, 0.3f}}, {EAttackType::Heavy}, {Q::High}, 1.0f},
        {"UnblockIsNotCountered", Rising, {EAttackType::Unblock}, {}, 0.0f},
    };
    ACharacterAIBase* Enemy = Game.SpawnEnemy();
    AQiCounterPlayer* Spawned = Cast<AQiCounterPlayer>(Spawn(AQiCounterPlayer::StaticClass()));
    ASSERT_TRUE(Spawned && Enemy);
    for (const FCase& C : Cases)
    {
        Spawned->Announced.Reset();
        Spawned->CounteredHits = 0;
        Game.Fire(Spawned, G::QiCounter);
        UFSMPlayerQiCounterState* Counter = Active<UFSMPlayerQiCounterState>(Spawned);
        ASSERT_TRUE(Counter) << C.Name;
        Counter->CounterStackThresholds = TMap<Q, float>(); // fresh slots: insertion order
        for (const TPair<Q, float>& T : C.Thresholds)
        {
            Counter->CounterStackThresholds.Add(T.Key, T.Value);
        }
        int32 Countered = 0;
        for (const EAttackType Type : C.Hits)
        {
            const DamageResult Result = FDefenceGame::Hit(Spawned, Enemy, Type);
            // Unblock goes through as an ordinary hit of 10 damage, with no tag, no count and no
            // added value.
            const bool bCountered = Type != EAttackType::Unblock;
            Countered += bCountered ? 1 : 0;
            EXPECT_EQ(Result.Resolve, bCountered ? EDamageResolve::Deflected : EDamageResolve::Hit) << C.Name;
            EXPECT_EQ(Result.HitTags.HasTagExact(TAG_AI_GetDeflect_Counter), bCountered) << C.Name;
            EXPECT_FLOAT_EQ(Result.HitPointDamage, bCountered ? 0.0f : 10.0f) << C.Name;
        }
        EXPECT_NEAR(Counter->GetCounterValue(), C.Value, 1.0e-4) << C.Name;
        EXPECT_EQ(Spawned->Announced, C.Expected) << C.Name;
        EXPECT_EQ(Spawned->CounteredHits, Countered) << C.Name;
        // The level ends at the last one announced, or at 0 if there was none.
        EXPECT_EQ(Counter->CounterLevel, C.Expected.IsEmpty() ? 0 : static_cast<uint8>(C.Expected.Last()))
            << C.Name;
        Game.Fire(Spawned, G::Leave);
        Spawned->SetHitPoint(Spawned->HitPoint.MaxValue);
    }
}

TEST_F(FSMPlayerReactionStatesTest, ParriedCounterAndGetDeflectedPlayTheirChoosersAnswer)
{
    ASkilledPlayer* Player = Spawn();
    ACharacterAIBase* Enemy = Game.SpawnEnemy();
    ASSERT_TRUE(Player && Enemy);
    TArray<EPlayerRelevantAction> Actions;
    const FDelegateHandle Handle =
        Player->OnRelevantActionPerformed.AddLambda([&Actions](EPlayerRelevantAction A) { Actions.Add(A); });

    // Without a parry-counter animation the state waits for its transitions.
    Player->SetCounterAttackTarget(Enemy);
    Game.Fire(Player, G::ParriedCounter);
    ASSERT_TRUE(Active<UFSMPlayerParriedCounterState>(Player));
    EXPECT_FALSE(AnimationEnded(Player));
    EXPECT_TRUE(Actions.IsEmpty());
    Game.Fire(Player, G::Leave);
    // The exit clears the target even though no counter animation was played.
    EXPECT_EQ(Player->GetCounterAttackTarget(), nullptr);

    UAnimMontageInfo* Counter = Game.Info(2.0f);
    Player->AnimationChooserComponent->ParryCounterChooserTable = Game.Table<PlayerParryCounterChooserParam>(
        {{[](const PlayerParryCounterChooserParam&) { return true; }, Counter}});
    Game.Fire(Player, G::ParriedCounter);
    EXPECT_TRUE(IsPlaying(Player, Counter->Montage));
    EXPECT_EQ(Actions, TArray<EPlayerRelevantAction>{EPlayerRelevantAction::CounterParry});
    EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventDesiredMovement), 1);
    Game.Fire(Player, G::Leave);
    EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventDesiredMovement), 0);
    // The lambda holds a reference to the local Actions, while the player belongs to the fixture's
    // game and outlives this function, so it is unbound here.
    Player->OnRelevantActionPerformed.Remove(Handle);

    // The get-deflected reaction follows the last outcome of the player's own hits.
    UAnimMontageInfo* Deflected = Game.Info(2.0f);
    Player->AnimationChooserComponent->GetDeflectedAndGetParriedChooserTable =
        Game.Table<PlayerGetDeflectedAndGetParriedChooserParam>(
            {{[](const PlayerGetDeflectedAndGetParriedChooserParam&) { return true; }, Deflected}});
    // The state goes by the outcome that was broadcast before it was entered. A Hit gives it
    // nothing to react to, so it ends at once though the chooser has an answer; Deflected plays
    // that answer.
    for (const EDamageResolve Resolve : {EDamageResolve::Hit, EDamageResolve::Deflected})
    {
        DamageResult Outcome;
        Outcome.Resolve = Resolve;
        Player->OnEventDamageResult.Broadcast(Outcome);
        Game.Fire(Player, G::GetDeflected);
        ASSERT_TRUE(Active<UFSMPlayerGetDeflectedOrGetParriedState>(Player));
        const bool bReacts = Resolve == EDamageResolve::Deflected;
        EXPECT_EQ(IsPlaying(Player, Deflected->Montage), bReacts);
        EXPECT_EQ(AnimationEnded(Player), !bReacts);
        Game.Fire(Player, G::Leave);
    }
}
