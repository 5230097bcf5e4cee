// The reaction and watching decorators on an enemy running a real tree on the engine loop's clock:
// Selector [Sequence [Branch, Wait 0.5] under the decorator, Idle (waits)]. The counting decorators
// (hit in a row, counter measure, damage in a period) on hits through the enemy's hit event, their
// switch requests, the attack result latch, the animation cancel's modes, the watchers' distance
// band, and the fixed answers.
#include "Feature/EnemyBehavior/Decorator/BTDReactionDecorators.h"
#include "Feature/EnemyBehavior/Decorator/BTDWatchingDecorators.h"

#include "../../EnemyAI/BehaviorTree/BTTestNodes.h"
#include "../Task/EnemyTaskTreeTestSupport.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Engine/HitResult.h"
#include "Feature/Character/NotifyStateEventName.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/CombatNotify/MontageControl/NotifyAnimationCancel.h"
#include "Feature/EnemyBehavior/Task/BTTPlayExternalMontageBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "NativeGameplayTags.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_ReactionHeavyChild, "AI.Test.Reaction.Heavy.Child");

// The animation cancel reads this blackboard key for its loop case, so the name has to match the
// one the decorator looks up.
const FName LoopingKey(TEXT("BlackboardLoopingKey"));

// Adds to the base fixture a tree builder, ways to feed hits and time, and a log of branch starts.
// A test calls Decorate first, since Tree and the node to question come from it, and calls Abort
// before decorating again.
class ReactionDecoratorsTest : public FEnemyTaskTreeTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it provides the Blackboard and the Enemy used below.
        FEnemyTaskTreeTest::SetUp();
        Blackboard->AddKey<UBlackboardKeyType_Bool>(LoopingKey);
        // With 100 hit points a hit's damage equals its percentage, so 25 damage is 25 percent.
        // The reset then fills the enemy up to the new maximum.
        Enemy->SetMaxHitPoint(100.0f);
        Enemy->ResetHitPoint();
    }

    // Builds and starts the tree, then returns the node to question. Settings go through the
    // callback, before the run, so that they are in place when the tree first asks the decorator.
    template <class T> T* Decorate(TFunction<void(T&)> SetUpDecorator = {})
    {
        FBehaviorTreeBuilder Builder;
        Builder.SetBlackboard(Blackboard);
        auto* Root = Builder.Root<UBTComposite_Selector>();
        auto* Branch = Builder.AddComposite<UBTComposite_Sequence>(Root);
        // It attaches to the child added to Root last, so it must stay between the branch and
        // Idle.
        T* Template = Builder.AddDecorator<T>(Root);
        if (SetUpDecorator)
        {
            SetUpDecorator(*Template);
        }
        auto* Record = Builder.AddTask<UBTRecordingTestTask>(Branch);
        Record->NodeName = TEXT("Branch");
        Record->bSucceed = true;
        Builder.AddTask<UBTTask_Wait>(Branch)->WaitTime = 0.5f;
        // Idle is not told to succeed and keeps running. The selector thus does not come round by
        // itself, and a branch start proves that the decorator asked for the switch.
        Builder.AddTask<UBTRecordingTestTask>(Root)->NodeName = TEXT("Idle");
        // EXPECT is used because an ASSERT cannot return from a function that has a return value.
        EXPECT_TRUE(Controller->RunBehaviorTree(Builder.Finish()));
        // Fetched again after each run, because the running component is the one that holds the
        // node instance and its memory.
        Tree = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
        T* Instance = Tree ? Cast<T>(Tree->FindNodeInstance(Template)) : nullptr;
        // One frame lets the tree settle on Idle, so the decorator is already listening when the
        // test sends its first event.
        Game.TickFrames(1);
        // A node that keeps state in its own fields is copied per tree, and the copy is what
        // changes. When there is no copy, the template itself answers.
        return Instance ? Instance : Template;
    }
    int32 Branches() const { return Log.Filter(TEXT("Branch")).Num(); }
    bool Passes(const UBTDecorator& Decorator) const
    {
        // The memory is looked up for the active instance on each call, so a running tree is
        // needed. The wrapped check includes inversion.
        return Decorator.WrappedCanExecute(*Tree,
                                           Tree->GetNodeMemory(&Decorator, Tree->GetActiveInstanceIdx()));
    }
    // A hit the enemy has taken, through its hit event.
    void Hit(EDamageResolve Resolve, float HitPoints = 10.0f, TFunction<void(DamageResult&)> Edit = {})
    {
        DamageProperty Damage;
        DamageResult Result(Enemy, Damage);
        Result.Resolve = Resolve;
        Result.HitPointDamage = HitPoints;
        // The edit comes last, so it can override the outcome and the damage set above as well as
        // add flags or tags.
        if (Edit)
        {
            Edit(Result);
        }
        // The helper announces the hit and takes no hit points itself, so a result flagged as dead
        // does not by itself kill the enemy.
        Enemy->OnEventCharacterTakeDamage.Broadcast(FHitResult(), Damage, Result);
    }
    void TickSeconds(double Seconds)
    {
        // The margin keeps rounding in the summed steps from adding a frame at the end.
        for (double Done = 0.0; Done < Seconds - 1e-9; Done += EnemyTaskTreeTest::Frame)
        {
            Game.Tick(EnemyTaskTreeTest::Frame);
        }
    }

    FEventLog Log;
    FScopedBTTestLog ScopedLog{Log};
};

// This mask counts bits by EDamageResultTypeMode. The counter measure and the attack latch use
// masks over EDamageResolve instead, so the two kinds are not interchangeable.
constexpr int32 HitMode = 1 << int32(EDamageResultTypeMode::Hit);
} // namespace

// Each listed outcome maps to a single bit of the mode mask. Deflected maps to 0, so no mask can
// select it, which the damage test below relies on.
TEST_F(ReactionDecoratorsTest, ModeBitsOfTheReceivedOutcomes)
{
    EXPECT_EQ(EnemyReaction::ModeBitOf(EDamageResolve::Hit), 0x2);
    EXPECT_EQ(EnemyReaction::ModeBitOf(EDamageResolve::Blocked), 0x4);
    EXPECT_EQ(EnemyReaction::ModeBitOf(EDamageResolve::ShieldBlocked), 0x10);
    EXPECT_EQ(EnemyReaction::ModeBitOf(EDamageResolve::Miss), 0x100);
    EXPECT_EQ(EnemyReaction::ModeBitOf(EDamageResolve::Deflected), 0);
}

TEST_F(ReactionDecoratorsTest, ThreeHitsWithinTheirPeriodFireTheHitInARow)
{
    struct FCase
    {
        const TCHAR* Name;
        int32 Mode;
        double Gap;
        bool bKilling;
        int32 ExpectedBranches;
    };
    // One row fires and each of the others breaks one condition: hits too far apart, no outcome
    // selected, or hits that kill.
    const FCase Cases[] = {
        {TEXT("three hits 1 s apart"), HitMode, 1.0, false, 1},
        {TEXT("three hits 5 s apart"), HitMode, 5.0, false, 0},
        {TEXT("mode 0"), 0, 0.5, false, 0},
        {TEXT("killing hits"), HitMode, 0.5, true, 0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The cases share one log, so it is emptied before each to count that case's starts alone.
        Log.Reset();
        auto* Decorator = Decorate<UBTDGetHitInARow>(
            [&](UBTDGetHitInARow& D)
            {
                // This mode lets the decorator interrupt Idle; without it the request would not
                // reach the branch while Idle runs.
                D.SetFlowAbortMode(EBTFlowAbortMode::LowerPriority);
                D.DamageResultMode = Case.Mode;
            });
        int32 MostCounted = 0;
        for (int32 Index = 0; Index < 3; ++Index)
        {
            Hit(EDamageResolve::Hit, 10.0f, [&](DamageResult& R) { R.bIsDead = Case.bKilling; });
            // Read right after the hit, since the count can be gone by the end of the gap.
            MostCounted = FMath::Max(MostCounted, Decorator->GetHitCount());
            // The gap after the third hit also gives the tree time to make the switch before the
            // branches are counted.
            TickSeconds(Case.Gap);
        }
        EXPECT_EQ(Branches(), Case.ExpectedBranches);
        if (Case.Gap > 4.0)
        {
            EXPECT_EQ(MostCounted, 1) << "each hit was forgotten before the next";
        }
        Abort();
    }
}

TEST_F(ReactionDecoratorsTest, CounterMeasureConditionsCountTheirHitsAndClampThePeriod)
{
    CounterMeasureCondition Slow;
    Slow.CheckPeriod = 30.0f; // acts as 20
    // Five is more than the hits counted in this test, so neither condition fires and the counters
    // stay readable.
    Slow.ReceivingDamageCount = 5;
    Slow.DamageResolveFlags = 1 << int32(EDamageResolve::Hit);
    CounterMeasureCondition Tagged = Slow;
    Tagged.bCheckHitTags = true;
    // The condition lists the parent of the tag the second hit carries, so the match has to work
    // through the tag hierarchy.
    Tagged.HitTags.AddTag(TAG_Test_ReactionHeavyChild.GetTag().RequestDirectParent());
    auto* Decorator = Decorate<UBTDCounterMeasure>(
        [&](UBTDCounterMeasure& D)
        {
            // The override makes the decorator use the conditions given here instead of those of
            // the row.
            D.bOverrideCondition = true;
            D.Conditions = {Slow, Tagged};
        });
    Hit(EDamageResolve::Hit);
    ASSERT_EQ(Decorator->AdjustedConditions.Num(), 2);
    EXPECT_FLOAT_EQ(Decorator->AdjustedConditions[0].CheckPeriod, 20.0f);
    // There is one counter per condition, in the order of Conditions. Each hit is tested against
    // both.
    EXPECT_EQ(Decorator->GetHitCounters(), TArray<int32>({1, 0})) << "untagged: only the first counts";
    Hit(EDamageResolve::Hit, 10.0f, [](DamageResult& R) { R.HitTags.AddTag(TAG_Test_ReactionHeavyChild); });
    EXPECT_EQ(Decorator->GetHitCounters(), TArray<int32>({2, 1})) << "a tag below the listed parent counts";
    // The next three hits each fail for a different reason, so the counters must stay at 2 and 1.
    Hit(EDamageResolve::Hit, 10.0f, [](DamageResult& R) { R.bIsSuperArmorHit = true; });
    Hit(EDamageResolve::Blocked);
    Hit(EDamageResolve::Hit, 10.0f, [](DamageResult& R) { R.bIsDead = true; });
    EXPECT_EQ(Decorator->GetHitCounters(), TArray<int32>({2, 1}))
        << "super armour, other outcomes, a killing hit";
    // No time passed between the hits, so both counted ones expire together. At 19.8 s they still
    // stand, and at 20.2 s they are gone.
    TickSeconds(19.8);
    EXPECT_EQ(Decorator->GetHitCounters()[0], 2);
    TickSeconds(0.4);
    EXPECT_EQ(Decorator->GetHitCounters(), TArray<int32>({0, 0})) << "20 s, not 30";
}

// Firing and switching are separate: two hits make the decorator fire in both modes, but the
// running Idle branch is interrupted only under LowerPriority.
TEST_F(ReactionDecoratorsTest, AFiredCounterMeasureInterruptsTheLowerBranchOnlyWhenItMayAbortIt)
{
    for (const EBTFlowAbortMode::Type Mode : {EBTFlowAbortMode::LowerPriority, EBTFlowAbortMode::None})
    {
        SCOPED_TRACE(int32(Mode));
        Log.Reset();
        CounterMeasureCondition Two;
        Two.ReceivingDamageCount = 2;
        Two.DamageResolveFlags = 1 << int32(EDamageResolve::Hit);
        auto* Decorator = Decorate<UBTDCounterMeasure>(
            [&](UBTDCounterMeasure& D)
            {
                D.SetFlowAbortMode(Mode);
                D.bOverrideCondition = true;
                D.Conditions = {Two};
            });
        // Confirms that the lower branch is the one running, or there would be nothing to
        // interrupt.
        EXPECT_EQ(Log.Filter(TEXT("Idle")).Num(), 1);
        Hit(EDamageResolve::Hit);
        Hit(EDamageResolve::Hit);
        EXPECT_TRUE(Decorator->HasFired());
        // The request is carried out on the tree's next tick, not inside the hit event.
        Game.TickFrames(1);
        EXPECT_EQ(Branches(), Mode == EBTFlowAbortMode::LowerPriority ? 1 : 0);
        Abort();
    }

    Log.Reset();
    // Without the override the conditions come from the enemy's row. That list is empty here, so
    // ten hits have nothing to count towards.
    auto* FromRow = Decorate<UBTDCounterMeasure>([](UBTDCounterMeasure& D)
                                                 { D.SetFlowAbortMode(EBTFlowAbortMode::LowerPriority); });
    for (int32 Index = 0; Index < 10; ++Index)
    {
        Hit(EDamageResolve::Hit);
    }
    Game.TickFrames(2);
    EXPECT_TRUE(FromRow->AdjustedConditions.IsEmpty()) << "a row without conditions";
    EXPECT_EQ(Branches(), 0) << "never fires";
}

TEST_F(ReactionDecoratorsTest, DamageTakenInAPeriodIsMeasuredFromTheNewestSample)
{
    // With a gap of 1 s both samples lie within the 2 s period and 10 + 20 = 30 reaches the 25
    // percent. With 3 s the first has dropped out and 20 falls short.
    for (const double Gap : {1.0, 3.0})
    {
        SCOPED_TRACE(Gap);
        auto* Decorator = Decorate<UBTDDamageTakenPeriod>(
            [](UBTDDamageTakenPeriod& D)
            {
                D.SetFlowAbortMode(EBTFlowAbortMode::LowerPriority); // relevant while Idle runs
                D.DamageResultMode = HitMode;
                D.Period = 2.0f;
                D.DamagedPercent = 25.0f;
            });
        Hit(EDamageResolve::Hit, 10.0f);
        TickSeconds(Gap);
        Hit(EDamageResolve::Hit, 20.0f);
        // Neither this killing hit nor the deflected one may count. Either would bring the 3 s
        // case from 20 to 70 and let it pass.
        Hit(EDamageResolve::Hit, 50.0f, [](DamageResult& R) { R.bIsDead = true; });
        Hit(EDamageResolve::Deflected, 50.0f);
        EXPECT_EQ(Passes(*Decorator), Gap < 2.0) << Decorator->GetDamagedFraction();
        Abort();
    }
}

TEST_F(ReactionDecoratorsTest, AttackedByMeLatchesTheEnemysOwnResults)
{
    auto* Decorator = Decorate<UBTDGetAttackedByMe>(
        [](UBTDGetAttackedByMe& D)
        {
            D.SetFlowAbortMode(EBTFlowAbortMode::LowerPriority);
            // The bits are outcome values of EDamageResolve taken directly, with no mapping
            // through ModeBitOf.
            D.DamageResolveTypes = 1 << int32(EDamageResolve::Parried);
        });
    EXPECT_FALSE(Passes(*Decorator));
    DamageResult Result(Enemy, DamageProperty());
    Result.Resolve = EDamageResolve::Hit;
    // This event carries the results of the enemy's own attacks, unlike the hit event, which
    // reports the damage it takes.
    Enemy->OnEventDamageResult.Broadcast(Result);
    EXPECT_FALSE(Decorator->IsLatched()) << "an outcome not listed";
    Result.Resolve = EDamageResolve::Parried;
    Enemy->OnEventDamageResult.Broadcast(Result);
    EXPECT_TRUE(Decorator->IsLatched());
    // The latch answers at once, while the switch to the branch waits for the next frame.
    EXPECT_TRUE(Passes(*Decorator));
    Game.TickFrames(1);
    EXPECT_EQ(Branches(), 1) << "the latch switched to the branch";
    Decorator->SetIsInversed(true);
    // The test compares with the latch as it now stands, because the switch may have changed it;
    // either state proves the inversion.
    EXPECT_EQ(Passes(*Decorator), !Decorator->IsLatched())
        << "inverted, it passes only while the latch is clear";
}

TEST_F(ReactionDecoratorsTest, TheAnimationCancelFollowsItsModes)
{
    // Five seconds is far longer than a case lasts, so a montage does not run out by itself and an
    // end is seen when the test sends it.
    UAnimMontage* Attack = MakeMontage(5.0f);
    UAnimMontage* Other = MakeMontage(5.0f);
    auto* Named = Keep(NewObject<UNotifyEventName>());
    Named->EventName = FName(TEXT("Cancel"));
    auto* StateNamed = Keep(NewObject<UNotifyStateEventName>());
    // Both notifies carry the name the decorator is given, so what decides between these rows is
    // the mode and the kind of event, not the name.
    StateNamed->EventName = FName(TEXT("Cancel"));
    auto* Window = Keep(NewObject<UNotifyAnimationCancel>());
    enum class EEvent
    {
        Recovery,
        Notify,
        StateAdded,
        WindowAdded,
        MontageEnd,
    };
    struct FCase
    {
        const TCHAR* Name;
        EAnimationCancelMode Mode;
        EEvent Event;
        bool bSpecific;
        UAnimMontage* Playing;
        bool bExpected;
    };
    // The recovery rows differ in whether the montage matters. In the any time rows the event
    // plays no part: the answer rests on the specific flag while the chosen montage plays.
    const FCase Cases[] = {
        {TEXT("recovery"), EAnimationCancelMode::CancelOnRecovery, EEvent::Recovery, false, Attack, true},
        {TEXT("recovery, other montage"), EAnimationCancelMode::CancelOnRecovery, EEvent::Recovery, true,
         Other, false},
        {TEXT("recovery, its montage"), EAnimationCancelMode::CancelOnRecovery, EEvent::Recovery, true,
         Attack, true},
        {TEXT("notify name"), EAnimationCancelMode::CancelOnNotifyEventName, EEvent::Notify, false, Attack,
         true},
        {TEXT("notify name, unbound mode"), EAnimationCancelMode::CancelOnRecovery, EEvent::Notify, false,
         Attack, false},
        {TEXT("state name"), EAnimationCancelMode::CancelOnNotifyStateEventName, EEvent::StateAdded, false,
         Attack, true},
        {TEXT("cancel window"), EAnimationCancelMode::CancelOnNotify, EEvent::WindowAdded, false, Attack,
         true},
        {TEXT("montage end"), EAnimationCancelMode::CancelOnNotify, EEvent::MontageEnd, false, Attack, true},
        {TEXT("any time, specific"), EAnimationCancelMode::CancelAnyTime, EEvent::Recovery, true, Attack,
         true},
        {TEXT("any time, not specific"), EAnimationCancelMode::CancelAnyTime, EEvent::Recovery, false, Attack,
         false},
    };
    UAnimInstance* AnimInstance = Enemy->GetMesh()->GetAnimInstance();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        auto* Decorator = Decorate<UBTDAnimationCancel>(
            [&](UBTDAnimationCancel& D)
            {
                D.SetFlowAbortMode(EBTFlowAbortMode::LowerPriority);
                // The mode is a bit mask, and each case sets a single bit, so an event belonging
                // to another mode must go unanswered.
                D.AnimationCancelMode = 1 << int32(Case.Mode);
                D.bSpecificAnimation = Case.bSpecific;
                D.AnimationToCancel = Attack;
                D.CancelEventName = FName(TEXT("Cancel"));
            });
        // Played after Decorate, so the decorator is already active when the montage starts.
        AnimInstance->Montage_Play(Case.Playing);
        // Nothing may pass before the event arrives. Any time is left out because it can pass as
        // soon as its montage plays.
        EXPECT_FALSE(Passes(*Decorator) && Case.Mode != EAnimationCancelMode::CancelAnyTime);
        switch (Case.Event)
        {
        case EEvent::Recovery:
            Enemy->OnEventAnimationRecovery.Broadcast();
            break;
        case EEvent::Notify:
            Enemy->OnAnimNotifyTriggered.Broadcast(Named);
            break;
        case EEvent::StateAdded:
            Enemy->OnAnimNotifyStateAdded.Broadcast(StateNamed);
            break;
        case EEvent::WindowAdded:
            Enemy->OnAnimNotifyStateAdded.Broadcast(Window);
            break;
        case EEvent::MontageEnd:
            // The end is announced by hand, with false for not interrupted. The row's mode is a
            // notify mode, so the pass comes from the separate setting for the animation's end.
            AnimInstance->OnMontageEnded.Broadcast(Case.Playing, false);
            break;
        }
        EXPECT_EQ(Passes(*Decorator), Case.bExpected);
        if (Case.Event == EEvent::WindowAdded)
        {
            Enemy->OnAnimNotifyStateRemoved.Broadcast(Window);
            EXPECT_FALSE(Passes(*Decorator)) << "the closing window withdraws it";
        }
        // A blend time of zero stops the montage at once, so it does not overlap the one played by
        // the next case.
        AnimInstance->Montage_Stop(0.0f);
        Abort();
    }

    // The loop key allows it unless the mode is any time.
    auto* Looping = Decorate<UBTDAnimationCancel>(
        [](UBTDAnimationCancel& D)
        {
            D.SetFlowAbortMode(EBTFlowAbortMode::LowerPriority);
            // With the cancel at the animation's end turned off and no event sent, the loop key is
            // what can change the answer.
            D.bIsCancelOnAnimationEnd = false;
        });
    EXPECT_FALSE(Passes(*Looping));
    Tree->GetBlackboardComponent()->SetValueAsBool(LoopingKey, true);
    EXPECT_TRUE(Passes(*Looping));
    // The key is still true, so the refusal comes from this setting alone.
    Looping->bCancelOnLoopAnimation = false;
    EXPECT_FALSE(Passes(*Looping));
}

TEST_F(ReactionDecoratorsTest, WatchersCountWithinTheirDistanceBand)
{
    struct FCase
    {
        double Distance;
        float Max;
        int32 Expected;
    };
    // A maximum of 0 means no limit: 600 units away is refused under 500 but counted under 0.
    const FCase Cases[] = {{0.0, 500.0f, 1}, {499.0, 500.0f, 1}, {600.0, 500.0f, 0}, {600.0, 0.0f, 1}};
    ACharacterPlayerBase* Player = MakePlayer(Enemy->GetActorLocation());
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("%.0f / %.0f"), Case.Distance, Case.Max));
        // The player is moved before the action is sent, so the action is measured at this case's
        // distance.
        Player->SetActorLocation(Enemy->GetActorLocation() + FVector(Case.Distance, 0, 0));
        auto* Decorator = Decorate<UBTDPlayerRelevantActionWatching>(
            [&](UBTDPlayerRelevantActionWatching& D)
            {
                D.SetFlowAbortMode(EBTFlowAbortMode::LowerPriority);
                D.ActionFlags = 1 << int32(EPlayerRelevantAction::Dodge);
                D.MaxDistanceFromPlayer = Case.Max;
            });
        // Jump is not in the flags, so the two actions may raise the count by one at most.
        Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Jump);
        Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::Dodge);
        EXPECT_EQ(Decorator->GetActionCount(), Case.Expected);
        EXPECT_EQ(Passes(*Decorator), Case.Expected > 0);
        Abort();
    }

    Player->SetActorLocation(Enemy->GetActorLocation() + FVector(300, 0, 0));
    // The event watcher listens to the attacking target, so the target is set before its tree
    // starts.
    Enemy->SetAttackingTarget(Player);
    auto* Events = Decorate<UBTDTargetEventWatching>(
        [](UBTDTargetEventWatching& D)
        {
            D.SetFlowAbortMode(EBTFlowAbortMode::LowerPriority);
            D.EventNames = {FName(TEXT("Swing"))};
            D.NeedActionCount = 2;
        });
    auto* Swing = Keep(NewObject<UNotifyEventName>());
    Swing->EventName = FName(TEXT("Swing"));
    auto* Step = Keep(NewObject<UNotifyEventName>());
    Step->EventName = FName(TEXT("Step"));
    Player->OnAnimNotifyTriggered.Broadcast(Swing);
    // Step is not a listed name. After Swing and Step the count is 1 of the 2 needed, and the
    // second Swing completes it.
    Player->OnAnimNotifyTriggered.Broadcast(Step);
    EXPECT_FALSE(Passes(*Events));
    Player->OnAnimNotifyTriggered.Broadcast(Swing);
    EXPECT_TRUE(Passes(*Events));
    Abort();

    auto* Watching =
        Decorate<UBTDPlayerWatching>([](UBTDPlayerWatching& D) { D.State = EFSMPlayerStateType::Idle; });
    Player->SetCurrentStateType(EFSMPlayerStateType::Idle);
    EXPECT_TRUE(Passes(*Watching));
    Watching->bUseAttackingTarget = false;
    EXPECT_TRUE(Passes(*Watching)) << "the attacking target is the same player";
    // The player is still idle, so the refusal comes from the cleared target and not from the
    // state.
    Enemy->SetAttackingTarget(nullptr);
    EXPECT_FALSE(Passes(*Watching));
    // Searching for the text instead of comparing the whole leaves other lines of the description
    // free.
    EXPECT_NE(
        Watching->GetStaticDescription().Find(TEXT("Watching State: Idle\nUse Attacking Target: False")),
        INDEX_NONE);
}

TEST_F(ReactionDecoratorsTest, TheFixedAnswers)
{
    auto* Reacting = Decorate<UBTDIsReacting>();
    EXPECT_FALSE(Passes(*Reacting));
    // The plain answer is no, so the inverted node passes. The inversion is set on the running
    // node and takes effect at the next check.
    Reacting->SetIsInversed(true);
    EXPECT_TRUE(Passes(*Reacting));
    Abort();
    auto* Has = Decorate<UBTDHasCounterMeasure>();
    EXPECT_TRUE(Passes(*Has)) << "the enemy's type is None";
    for (const EAICounterMeasureType Type :
         {EAICounterMeasureType::CounterMeasureGuard, EAICounterMeasureType::CounterMeasureHurt,
          EAICounterMeasureType::CounterMeasureAIGroupGuard})
    {
        // The type is read anew at each check, so one running node can serve for the three types,
        // none of which matches the enemy's.
        Has->CounterMeasureType = Type;
        EXPECT_FALSE(Passes(*Has)) << int32(Type);
    }
    // The description follows the current value, which is the last type the loop set.
    EXPECT_EQ(Has->GetStaticDescription(), TEXT("CounterMeasureAIGroupGuard"));
}
