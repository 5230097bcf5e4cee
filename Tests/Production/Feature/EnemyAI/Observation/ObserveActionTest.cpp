// The observe-action trees on an enemy's real memories and events, on the engine loop's clock: the
// count composites and their flag logics, the hit-tag composite, AND / OR, the chance modifier's
// draw, the event triggers' latches (own hits, hits on others, any hit, hit tags, the target's
// relevant actions), a logic node passing the latch reset on, the descriptions, and the hit
// conditions of the observing task.
#include "Feature/EnemyAI/Observation/ObserveActionComposites.h"
#include "Feature/EnemyAI/Observation/ObserveActionTriggers.h"
#include "Feature/EnemyAI/Observation/ObserveTakingDamageConditions.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "Feature/EnemyAI/Observation/DamageResolveMemoryComponent.h"
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NativeGameplayTags.h"
#include "ObservationTestPlayer.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/ScriptedRandom.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Two sibling tags under one parent. The tests use them as separate counters, and the hit
// conditions also use their common parent to tell exact matching from hierarchical matching.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_ObserveHeavy, "AI.Test.Observe.Heavy");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_ObserveLight, "AI.Test.Observe.Light");

// The flag fields hold one bit per enumerator, at the position of its value, so an enumerator with
// value 3 is flagged by 8. Masks are joined with |, and a value has to stay below 32 to fit into
// an int32.
int32 Bit(EDamageResolve Resolve)
{
    return 1 << int32(Resolve);
}

// Same layout for the player's actions. The overload keeps the call sites alike, but nothing in
// the int32 tells the two kinds of mask apart, so each result belongs only in the flag field of
// its own enum.
int32 Bit(EPlayerRelevantAction Action)
{
    return 1 << int32(Action);
}

// Holds one enemy with its two memories and a behavior tree component that is never started. The
// tests call the node methods by hand, in the order a running tree would, and feed the nodes by
// broadcasting the enemy's or the player's events.
class ObserveActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp and the test body is skipped. TearDown still runs and then
        // finds Garbage empty.
        ASSERT_TRUE(Game.IsReady());
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>(FVector::ZeroVector, FRotator::ZeroRotator);
        // The world has no floor here, so without this the enemy would fall while the tests
        // advance the clock.
        Enemy->GetCharacterMovement()->GravityScale = 0.0f;
        // Tests that let seconds pass need the enemy and its components to stay awake, whatever
        // the distance to a player.
        Enemy->DormancyComp->SetDormancyDisabled(true);
        // The enemy is the outer, which makes it the owner of the tree component that the nodes
        // are handed.
        Tree = NewObject<UBehaviorTreeComponent>(Enemy);
        Hits = Enemy->GetDamageResolveMemoryComponent();
        Actions = Enemy->GetTargetRelevantActionMemoryComponent();
    }
    // The nodes have no outer in the test world, so they do not go away with it. This runs before
    // the fixture's members are destroyed, so the engine is still up when the nodes are marked.
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // Creates a node or modifier with default settings and notes it for TearDown. Several tests
    // lean on those defaults, such as a threshold of 2 for the resolve counts and 1 for the
    // hit-tag counts.
    template <class T> T* Make()
    {
        T* Made = NewObject<T>();
        Garbage.Add(Made);
        return Made;
    }
    // Starts a node as the decorator does when its branch becomes relevant.
    void Observe(UObserveActionBase& Node)
    {
        // StartObserving comes first and gives the node its observer; BindObservedEvents then
        // makes an event trigger react. The latch test makes the first call alone to show that it
        // is not enough.
        Node.StartObserving(*Tree, nullptr, Enemy);
        Node.BindObservedEvents(*Tree, nullptr, Enemy);
    }
    bool Triggered(const UObserveActionBase& Node) { return Node.IsTriggered(*Tree, nullptr, Enemy); }
    // A hit the enemy takes through its own hit event.
    void TakeHit(EDamageResolve Resolve, std::initializer_list<FGameplayTag> Tags = {}, float Damage = 10.0f)
    {
        // The damage is set before the result is built from the property, and Resolve is
        // overwritten afterwards with the outcome under test. The broadcast runs its listeners
        // before it returns, so a test can check memories and latches on the very next line.
        DamageProperty Property;
        Property.AttackDamage = Damage;
        DamageResult Result(Enemy, Property);
        Result.Resolve = Resolve;
        for (const FGameplayTag& Tag : Tags)
        {
            Result.HitTags.AddTag(Tag);
        }
        Enemy->OnDamageReceived.Broadcast(FHitResult(), Property, Result);
    }
    void AdvanceSeconds(double Seconds) { Game.AdvanceSeconds(Seconds); }

    // Declared first, so it is destroyed after the other members. The raw pointers below refer to
    // objects in its world and are filled by SetUp for each test anew.
    FEngineTestFixture Game;
    ACharacterAIBase* Enemy = nullptr;
    UBehaviorTreeComponent* Tree = nullptr;
    UDamageResolveMemoryComponent* Hits = nullptr;
    UTargetRelevantActionMemoryComponent* Actions = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

// The composite keeps its defaults: the sum of the flagged counts has to reach 2 inside the time
// window. The window belongs to the question and not to the memory, which still holds the older
// outcomes.
TEST_F(ObserveActionTest, ADamageResolveSummaryCountsTheLastWholeSecondsOnly)
{
    auto* Count = Make<UObserveActionCompositeDamageResolveCount>();
    Count->DamageResolveFlags = Bit(EDamageResolve::Parried) | Bit(EDamageResolve::Deflected);
    Observe(*Count);
    EXPECT_FALSE(Triggered(*Count));
    TakeHit(EDamageResolve::Parried);
    TakeHit(EDamageResolve::Deflected);
    TakeHit(EDamageResolve::Hit); // not flagged
    EXPECT_TRUE(Triggered(*Count)) << "2 >= 2 within the second";

    // Three seconds push the first parry and deflection out of the window. The next parry alone
    // gives 1 >= 2, which fails, and only the one after it brings the sum back to 2.
    AdvanceSeconds(3.0);
    TakeHit(EDamageResolve::Parried);
    EXPECT_FALSE(Triggered(*Count)) << "the older two are out of the window";
    TakeHit(EDamageResolve::Parried);
    EXPECT_TRUE(Triggered(*Count));

    Count->bResetMemoryOnTaskEnd = true;
    // No task runs in this test, so the reset at its end is called by hand. It clears the flagged
    // outcomes only.
    Count->ResetMemory(*Tree, nullptr, Enemy);
    EXPECT_EQ(Hits->GetDamageResolveStackCount(EDamageResolve::Parried), 0);
    // The plain hit is more than three seconds old by now and still counts as 1, because this
    // query has no window.
    EXPECT_EQ(Hits->GetDamageResolveStackCount(EDamageResolve::Hit), 1) << "unflagged outcomes stay";

    Count->StopObserving(*Tree, nullptr, Enemy);
    // Two fresh parries would be enough for 2 >= 2, so a false answer can only come from the
    // observer being gone.
    TakeHit(EDamageResolve::Parried);
    TakeHit(EDamageResolve::Parried);
    EXPECT_FALSE(Triggered(*Count)) << "no observer, no truth";
}

// Two hits are recorded once and a single composite is then set up anew for each case. No time
// passes between cases, so the counts stay at Hit 2 and Blocked 0 throughout.
TEST_F(ObserveActionTest, FlagLogicsAndOperationsDecideOverTheSelectedCounts)
{
    struct FCase
    {
        const TCHAR* Name;
        int32 Flags;
        ECompositeFlagsLogic Logic;
        ECompositeOperation Operation;
        int32 StackCount;
        bool bExpected;
    };
    const int32 Hit = Bit(EDamageResolve::Hit);
    const int32 Blocked = Bit(EDamageResolve::Blocked);
    // And and Or compare each flagged count on its own, while Summary adds them first: with Hit 2
    // and Blocked 0, And fails on 0 >= 1, Or passes on 2 >= 1 and Summary compares 2. Without
    // flags And holds even for a threshold of 5, Or fails even for 0, and Summary compares a sum
    // of 0. The two cases with values outside the enums use a threshold of 0, which a valid >=
    // would pass, so they show that an unknown value yields false.
    const FCase Cases[] = {
        {TEXT("And without flags"), 0, ECompositeFlagsLogic::And, ECompositeOperation::GreaterEqual, 5, true},
        {TEXT("Or without flags"), 0, ECompositeFlagsLogic::Or, ECompositeOperation::GreaterEqual, 0, false},
        {TEXT("Summary without flags"), 0, ECompositeFlagsLogic::Summary, ECompositeOperation::Equal, 0,
         true},
        {TEXT("And: 2 hits, 0 blocks >= 1"), Hit | Blocked, ECompositeFlagsLogic::And,
         ECompositeOperation::GreaterEqual, 1, false},
        {TEXT("Or: 2 hits, 0 blocks >= 1"), Hit | Blocked, ECompositeFlagsLogic::Or,
         ECompositeOperation::GreaterEqual, 1, true},
        {TEXT("Summary 2 > 1"), Hit | Blocked, ECompositeFlagsLogic::Summary, ECompositeOperation::Greater, 1,
         true},
        {TEXT("Summary 2 < 2"), Hit | Blocked, ECompositeFlagsLogic::Summary, ECompositeOperation::Less, 2,
         false},
        {TEXT("Summary 2 != 3"), Hit, ECompositeFlagsLogic::Summary, ECompositeOperation::NotEqual, 3, true},
        {TEXT("Summary 2 <= 2"), Hit, ECompositeFlagsLogic::Summary, ECompositeOperation::LessEqual, 2, true},
        {TEXT("operation out of range"), Hit, ECompositeFlagsLogic::Summary, ECompositeOperation(9), 0,
         false},
        {TEXT("logic out of range"), Hit, ECompositeFlagsLogic(7), ECompositeOperation::GreaterEqual, 0,
         false},
    };
    auto* Count = Make<UObserveActionCompositeDamageResolveCount>();
    Observe(*Count);
    TakeHit(EDamageResolve::Hit);
    TakeHit(EDamageResolve::Hit);
    for (const FCase& Case : Cases)
    {
        // The settings are read at each evaluation, so changing them needs no new StartObserving.
        Count->DamageResolveFlags = Case.Flags;
        Count->FlagsLogic = Case.Logic;
        Count->Operation = Case.Operation;
        Count->StackCount = Case.StackCount;
        EXPECT_EQ(Triggered(*Count), Case.bExpected) << Case.Name;
    }
}

TEST_F(ObserveActionTest, RelevantActionAndHitTagCountsReadTheirMemories)
{
    auto* Player =
        Game.World()->SpawnActor<AObservationTestPlayer>(FVector(300, 0, 0), FRotator::ZeroRotator);
    // The action memory listens to the attacking target, so the target has to be set before the
    // first broadcast; an action performed earlier would not be heard.
    Enemy->SetAttackingTarget(Player);
    auto* Dodges = Make<UObserveActionCompositeRelevantActionCount>();
    Dodges->ActionFlags = Bit(EPlayerRelevantAction::Dodge) | Bit(EPlayerRelevantAction::Dodge3);
    Observe(*Dodges);
    // One Dodge gives a sum of 1 against the default threshold of 2. Dodge3 has a counter of its
    // own, and the two add up to 2.
    Player->Actions.Broadcast(EPlayerRelevantAction::Dodge);
    EXPECT_FALSE(Triggered(*Dodges));
    Player->Actions.Broadcast(EPlayerRelevantAction::Dodge3);
    EXPECT_TRUE(Triggered(*Dodges)) << "the sum of both dodges";
    Dodges->bResetMemoryOnTaskEnd = true;
    Dodges->ResetMemory(*Tree, nullptr, Enemy);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Dodge), 0);

    auto* Tags = Make<UObserveActionCompositeHitTagsCount>();
    Observe(*Tags);
    // With an empty tag container the composite stays false.
    EXPECT_FALSE(Triggered(*Tags)) << "no tags to count";
    Tags->HitTags.AddTag(TAG_Test_ObserveHeavy);
    Tags->HitTags.AddTag(TAG_Test_ObserveLight);
    // Heavy is now 1 and Light 0. The default Summary sees 1 + 0 >= 1, while And, set next, fails
    // on the light tag's 0 >= 1 until a light hit arrives.
    TakeHit(EDamageResolve::Hit, {TAG_Test_ObserveHeavy});
    EXPECT_TRUE(Triggered(*Tags)) << "Summary: 1 >= 1";
    Tags->FlagsLogic = ECompositeFlagsLogic::And;
    EXPECT_FALSE(Triggered(*Tags)) << "no light hit yet";
    TakeHit(EDamageResolve::Hit, {TAG_Test_ObserveLight});
    EXPECT_TRUE(Triggered(*Tags));
    // After a full second both hits have left the window, so And that held a moment ago now
    // compares 0 >= 1 for each tag.
    AdvanceSeconds(1.0);
    EXPECT_FALSE(Triggered(*Tags)) << "a window of 0 s counts less than a second";
}

TEST_F(ObserveActionTest, AndAndOrEvaluateEverySetChild)
{
    auto* Passing = Make<UObserveActionCompositeDamageResolveCount>();
    Passing->StackCount = 0; // Summary of nothing >= 0
    // Keeps the default threshold of 2 and no flags, so its sum of 0 never reaches it.
    auto* Failing = Make<UObserveActionCompositeDamageResolveCount>();
    auto* And = Make<UObserveActionCompositeLogicAnd>();
    auto* Or = Make<UObserveActionCompositeLogicOr>();
    Observe(*And);
    Observe(*Or);
    EXPECT_TRUE(Triggered(*And)) << "empty AND";
    EXPECT_FALSE(Triggered(*Or)) << "empty OR";
    // The unset entry sits in the middle and the deciding child comes last, so the evaluation has
    // to step over the gap to get the right answer.
    And->Composites = {Passing, nullptr, Failing};
    Or->Composites = {Failing, nullptr, Passing};
    // The first Observe ran while the lists were empty and reached no child. StartObserving has to
    // be repeated after the children are set, since a count composite without an observer is false
    // and would make the Or fail.
    Observe(*And); // the children learn their observer through the logic node
    Observe(*Or);
    EXPECT_FALSE(Triggered(*And));
    EXPECT_TRUE(Triggered(*Or));
    And->Composites = {Passing, nullptr};
    EXPECT_TRUE(Triggered(*And)) << "an unset child is skipped";
    // An unset child is skipped when evaluating but is still spelled out as None, so the gap shows
    // up in the description.
    EXPECT_EQ(And->GetDescription(), TEXT("No Damage Resolve Flags was set\nAND\nNone"));
}

TEST_F(ObserveActionTest, TheChanceModifierPassesADrawBelowTheChance)
{
    // One modifier serves all cases, because CheckCondition reads Chance afresh at each call.
    auto* Modifier = Make<UObserveActionTriggerModifierChance>();
    struct FCase
    {
        float Chance;
        int32 Raw;
        bool bExpected;
    };
    // The comparison is strict around one half: raw 16383 draws just under 0.5 and passes, 16384
    // does not. A chance of 1 or more passes even the highest draw, and a chance of 0 or less
    // fails even the lowest. NaN compares false with everything, so it never passes.
    const FCase Cases[] = {
        {0.0f, FScriptedRandom::Zero, false}, // a draw of exactly 0 does not pass a chance of 0
        {1.0f, FScriptedRandom::One, true},
        {1.5f, FScriptedRandom::One, true},
        {-0.1f, FScriptedRandom::Zero, false},
        {std::numeric_limits<float>::quiet_NaN(), 0, false},
        {0.5f, 16383, true},
        {0.5f, 16384, false},
    };
    for (const FCase& Case : Cases)
    {
        // The modifier takes its draw from the scripted source without being handed it, so the
        // script has to exist before the check. Being local to the loop, it gives each case its
        // own first value.
        FScriptedRandom Random({Case.Raw});
        Modifier->Chance = Case.Chance;
        EXPECT_EQ(Modifier->CheckCondition(), Case.bExpected) << Case.Chance << " / " << Case.Raw;
    }
}

TEST_F(ObserveActionTest, EventTriggersLatchWhileObservingUntilTheirReset)
{
    // Three triggers on one enemy, each with a different filter or source: hits it took and
    // blocked, hits it dealt that were deflected, and damage it took of whatever kind.
    auto* Own = Make<UObserveActionTriggerDamageResolveOwner>();
    Own->DamageResolveFlags = Bit(EDamageResolve::Blocked);
    auto* OnOthers = Make<UObserveActionTriggerDamageResolveTarget>();
    OnOthers->DamageResolveFlags = Bit(EDamageResolve::Deflected);
    auto* AnyHit = Make<UObserveActionTriggerTakeAnyHit>();
    // Only the first half of Observe, so the blocked hit that follows must leave no latch behind.
    Own->StartObserving(*Tree, nullptr, Enemy);
    TakeHit(EDamageResolve::Blocked);
    EXPECT_FALSE(Triggered(*Own)) << "bound but not yet observing";
    Observe(*Own);
    Observe(*OnOthers);
    Observe(*AnyHit);

    // Each of these fails one half of the any-hit condition: the miss carries damage 10 but no
    // contact, the hit makes contact but carries damage 0.
    TakeHit(EDamageResolve::Miss, {}, 10.0f);
    TakeHit(EDamageResolve::Hit, {}, 0.0f);
    EXPECT_FALSE(Triggered(*AnyHit)) << "a miss and a hit without damage do not count";
    // A deflected hit with damage counts as a hit taken. It is also the outcome OnOthers is
    // flagged for, so its silence shows that the trigger goes by the event and not only by the
    // outcome.
    TakeHit(EDamageResolve::Deflected);
    EXPECT_TRUE(Triggered(*AnyHit));
    EXPECT_FALSE(Triggered(*Own));
    EXPECT_FALSE(Triggered(*OnOthers)) << "a hit the enemy took is not one of its own";

    // The enemy's own strike deflected by its target.
    DamageProperty Strike;
    DamageResult Deflected(Enemy, Strike);
    Deflected.Resolve = EDamageResolve::Deflected;
    // The strike goes out on OnAttackHit, the event for hits the enemy deals, and not on
    // OnDamageReceived as in TakeHit.
    Enemy->OnAttackHit.Broadcast(FHitResult(), Strike, Deflected);
    EXPECT_TRUE(Triggered(*OnOthers));
    TakeHit(EDamageResolve::Hit);
    EXPECT_TRUE(Triggered(*OnOthers)) << "latched until reset";
    // The latch is cleared by this call alone; neither a later event nor reading it with
    // IsTriggered does so.
    OnOthers->ResetTriggerCount();
    EXPECT_FALSE(Triggered(*OnOthers));

    // A logic node passes the reset on: a latch under it does not stay set for good.
    auto* Or = Make<UObserveActionTriggerLogicOr>();
    // The Or is never observed itself. It only asks its children, and Own is still observing from
    // before, so the next blocked hit reaches Own directly.
    Or->Triggers = {Own, nullptr};
    EXPECT_FALSE(Triggered(*Or));
    TakeHit(EDamageResolve::Blocked);
    EXPECT_TRUE(Triggered(*Or));
    Or->ResetTriggerCount();
    EXPECT_FALSE(Triggered(*Own));

    // Unbinding ends the reaction to events, and StopObserving is the step after which the handle
    // must be gone. The relevant-action trigger differs: it gives up its handle in
    // UnbindObservedEvents already.
    Own->UnbindObservedEvents(*Tree, nullptr, Enemy);
    TakeHit(EDamageResolve::Blocked);
    EXPECT_FALSE(Triggered(*Own)) << "not observing";
    Own->StopObserving(*Tree, nullptr, Enemy);
    EXPECT_FALSE(Own->ObservedEventHandle.IsValid());
    auto* And = Make<UObserveActionTriggerLogicAnd>();
    EXPECT_TRUE(Triggered(*And)) << "empty AND";
}

// The draw is made before the flags are looked at. An event that cannot fire the trigger therefore
// still uses up a value of the random stream, and changing that would shift the later draws.
TEST_F(ObserveActionTest, TheModifierRollsOnEveryObservedEvent)
{
    auto* Own = Make<UObserveActionTriggerDamageResolveOwner>();
    Own->DamageResolveFlags = Bit(EDamageResolve::Blocked);
    Own->Modifier = Make<UObserveActionTriggerModifierChance>();
    Observe(*Own);
    // The default chance is 0.5, so One fails and Zero passes. If only flagged outcomes rolled,
    // the blocked hit would get the failing One and the trigger would stay unset.
    FScriptedRandom Random({FScriptedRandom::One, FScriptedRandom::Zero});
    TakeHit(EDamageResolve::Hit); // rolls (a miss of the draw) though not flagged
    EXPECT_EQ(Random.GetDraws(), 1u);
    TakeHit(EDamageResolve::Blocked); // rolls a pass
    EXPECT_EQ(Random.GetDraws(), 2u);
    EXPECT_TRUE(Triggered(*Own));
    // Without this Own would go on rolling on the hits below and the draw counts would no longer
    // belong to the tag trigger alone.
    Own->UnbindObservedEvents(*Tree, nullptr, Enemy); // rolls no more

    auto* Tags = Make<UObserveActionTriggerHitTagsCount>();
    Tags->StackCount = 2;
    auto* Always = Make<UObserveActionTriggerModifierChance>();
    // The script's two values are used up by now. A chance of 1 passes whatever is drawn next, so
    // from here on only the tag counts decide.
    Always->Chance = 1.0f;
    Tags->Modifier = Always;
    Observe(*Tags);
    // A hit without tags leaves before the roll, unlike an unflagged outcome in the trigger above.
    TakeHit(EDamageResolve::Hit); // no tags: not handled
    EXPECT_EQ(Random.GetDraws(), 2u);
    TakeHit(EDamageResolve::Hit, {TAG_Test_ObserveHeavy});
    EXPECT_EQ(Random.GetDraws(), 3u) << "one roll per handled hit, whatever the counts";
    EXPECT_FALSE(Triggered(*Tags)) << "Or: 1 >= 2 fails";
    // This makes heavy 2 and light 1. Under Or one tag at the threshold is enough, so 2 >= 2
    // fires.
    TakeHit(EDamageResolve::Hit, {TAG_Test_ObserveHeavy, TAG_Test_ObserveLight});
    EXPECT_TRUE(Triggered(*Tags)) << "heavy counted twice";
    // The reset empties the counts as well as the latch; otherwise the Summary part below would
    // start from the three tags already counted.
    Tags->ResetTriggerCount();
    EXPECT_TRUE(Tags->HitTagCounts.IsEmpty());
    Tags->FlagsLogic = ECompositeFlagsLogic::Summary;
    Tags->StackCount = 3;
    // Each tag of a hit is counted, so this one hit gives 1 + 1 = 2, still short of 3.
    TakeHit(EDamageResolve::Hit, {TAG_Test_ObserveHeavy, TAG_Test_ObserveLight});
    EXPECT_FALSE(Triggered(*Tags));
    TakeHit(EDamageResolve::Miss, {TAG_Test_ObserveHeavy});
    EXPECT_FALSE(Triggered(*Tags)) << "counted, but a miss does not fire";
    TakeHit(EDamageResolve::Hit, {TAG_Test_ObserveLight});
    EXPECT_TRUE(Triggered(*Tags)) << "sum 5 >= 3";
}

// This trigger follows the target and not the enemy, so the event it listens to exists only once a
// target is set. Binding is retried with each BindObservedEvents.
TEST_F(ObserveActionTest, TheRelevantActionTriggerHearsTheAttackingTargetWhileRelevant)
{
    auto* Player =
        Game.World()->SpawnActor<AObservationTestPlayer>(FVector(300, 0, 0), FRotator::ZeroRotator);
    auto* Trigger = Make<UObserveActionTriggerRelevantAction>();
    Trigger->RelevantActionFlags = Bit(EPlayerRelevantAction::Parry);
    Trigger->StartObserving(*Tree, nullptr, Enemy);
    Trigger->BindObservedEvents(*Tree, nullptr, Enemy);
    EXPECT_FALSE(Trigger->ObservedEventHandle.IsValid()) << "no target to listen to";
    // Nothing was bound, but the calls stay paired as they would in a tree, and the next bind has
    // to work after it.
    Trigger->UnbindObservedEvents(*Tree, nullptr, Enemy);

    Enemy->SetAttackingTarget(Player);
    Trigger->BindObservedEvents(*Tree, nullptr, Enemy);
    Trigger->BindObservedEvents(*Tree, nullptr, Enemy); // the held handle blocks a second binding
    // Jump reaches the trigger but is not in its flags. The parry after it is, and sets the latch.
    Player->Actions.Broadcast(EPlayerRelevantAction::Jump);
    EXPECT_FALSE(Triggered(*Trigger));
    Player->Actions.Broadcast(EPlayerRelevantAction::Parry);
    EXPECT_TRUE(Triggered(*Trigger));
    Trigger->UnbindObservedEvents(*Tree, nullptr, Enemy);
    EXPECT_FALSE(Trigger->ObservedEventHandle.IsValid());
    EXPECT_EQ(Actions->GetTargetActor(), Player) << "only the memory still listens";
    Trigger->ResetTriggerCount();
    // Takes away the last known listener, the memory. Had the second BindObservedEvents above
    // added another binding, the single unbind would have left one behind and the event would
    // still be bound here.
    Actions->ResetTargetActorRelevantAction();
    EXPECT_FALSE(Player->Actions.IsBound());
}

TEST_F(ObserveActionTest, DescriptionsSpellTheirNodes)
{
    auto* Resolves = Make<UObserveActionCompositeDamageResolveCount>();
    auto* Relevant = Make<UObserveActionCompositeRelevantActionCount>();
    auto* Tags = Make<UObserveActionCompositeHitTagsCount>();
    auto* TagTrigger = Make<UObserveActionTriggerHitTagsCount>();
    auto* Own = Make<UObserveActionTriggerDamageResolveOwner>();
    auto* OnOthers = Make<UObserveActionTriggerDamageResolveTarget>();
    auto* Action = Make<UObserveActionTriggerRelevantAction>();
    auto* AnyHit = Make<UObserveActionTriggerTakeAnyHit>();
    auto* Chance = Make<UObserveActionTriggerModifierChance>();
    // A node without flags, names or children states what is lacking instead of printing an empty
    // list.
    EXPECT_EQ(Resolves->GetDescription(), TEXT("No Damage Resolve Flags was set"));
    EXPECT_EQ(Relevant->GetDescription(), TEXT("No Relevant Action Flags was set"));
    EXPECT_EQ(Tags->GetDescription(), TEXT("No Hit names was set"));
    EXPECT_EQ(TagTrigger->GetDescription(), TEXT("No Hit names was set"));
    EXPECT_EQ(Make<UObserveActionCompositeLogicOr>()->GetDescription(), TEXT("No Composites"));
    EXPECT_EQ(Make<UObserveActionTriggerLogicAnd>()->GetDescription(), TEXT("No Triggers"));

    // The names come out as Deflected, Parried although the mask is written the other way round,
    // because the text follows the bits and not the order of the expression.
    Resolves->DamageResolveFlags = Bit(EDamageResolve::Parried) | Bit(EDamageResolve::Deflected);
    EXPECT_EQ(Resolves->GetDescription(),
              TEXT("Damage Resolve Flags: Sum of 'Deflected, Parried' Greater than or "
                   "equals to 2"));
    Resolves->FlagsLogic = ECompositeFlagsLogic::Or;
    Resolves->Operation = ECompositeOperation::LessEqual;
    EXPECT_EQ(Resolves->GetDescription(),
              TEXT("Damage Resolve Flags: 'Deflected or Parried' Less than or equals to 2"));
    // Values outside the enums are spelled Unknown, and an unknown logic prints no outcome names
    // at all. The threshold is still shown.
    Resolves->FlagsLogic = ECompositeFlagsLogic(5);
    Resolves->Operation = ECompositeOperation(8);
    EXPECT_EQ(Resolves->GetDescription(), TEXT("Damage Resolve Flags: Unknown Unknown 2"));
    Relevant->ActionFlags = Bit(EPlayerRelevantAction::Dodge);
    EXPECT_EQ(Relevant->GetDescription(),
              TEXT("Relevant Action Flags: Sum of Dodge Greater than or equals to 2"));
    // The text lists HitNames, while the counting test above fills HitTags. Setting one says
    // nothing about the other.
    Tags->HitNames = {FName(TEXT("Heavy")), FName(TEXT("Light"))};
    Tags->FlagsLogic = ECompositeFlagsLogic::And;
    EXPECT_EQ(Tags->GetDescription(), TEXT("Hit Names: 'Heavy and Light' Greater than or equals to 1"));
    TagTrigger->HitNames = {FName(TEXT("Heavy"))};
    TagTrigger->Operation = ECompositeOperation::LessEqual;
    EXPECT_EQ(TagTrigger->GetDescription(), TEXT("Hit names 'Heavy' Less or equals to 1"));
    TagTrigger->Operation = ECompositeOperation::GreaterEqual;
    EXPECT_EQ(TagTrigger->GetDescription(), TEXT("Hit names 'Heavy' Greater or equals to 1"));

    Own->DamageResolveFlags = Bit(EDamageResolve::Hit) | Bit(EDamageResolve::Blocked);
    EXPECT_EQ(Own->GetDescription(), TEXT("Damage Resolve Flags From Owner 'Hit | Blocked'"));
    OnOthers->DamageResolveFlags = Bit(EDamageResolve::Deflected);
    // The modifier appends its own text, here with the default chance of 0.5 shown as 50.0%.
    OnOthers->Modifier = Chance;
    EXPECT_EQ(OnOthers->GetDescription(),
              TEXT("Damage Resolve Flags From Target 'Deflected' With Chance: 50.0%"));
    Action->RelevantActionFlags = Bit(EPlayerRelevantAction::Jump);
    EXPECT_EQ(Action->GetDescription(), TEXT("Relevant Action Flags 'Jump'"));
    EXPECT_EQ(AnyHit->GetDescription(), TEXT("Taking Any Hit Event"));
    auto* Or = Make<UObserveActionTriggerLogicOr>();
    Or->Triggers = {AnyHit, nullptr};
    EXPECT_EQ(Or->GetDescription(), TEXT("Taking Any Hit Event\nOR\nNone"));
    auto* And = Make<UObserveActionCompositeLogicAnd>();
    And->Composites = {Relevant, Resolves};
    // The expectation is built from the children's own texts, so it checks only how they are
    // joined and holds whatever settings Resolves was left with.
    EXPECT_EQ(And->GetDescription(),
              Relevant->GetDescription() + TEXT("\nAND\n") + Resolves->GetDescription());
}

// These conditions look only at the damage passed to Evaluate and keep no count or latch, so they
// need no observing and no reset and can be asked in any order.
TEST_F(ObserveActionTest, HitConditionsScreenTheIncomingDamage)
{
    DamageProperty Heavy;
    Heavy.HitTags.AddTag(TAG_Test_ObserveHeavy);
    const DamageProperty Untagged;
    auto* HeavyTag = Make<UObserveTakingDamageConditionHitTag>();
    HeavyTag->HitTag = TAG_Test_ObserveHeavy;
    auto* ParentTag = Make<UObserveTakingDamageConditionHitTag>();
    // The parent of the heavy tag. A hierarchical tag match would accept the heavy hit for it, so
    // the false result below pins the exact comparison.
    ParentTag->HitTag = TAG_Test_ObserveHeavy.GetTag().RequestDirectParent();
    // Left without a tag, to show that an unset ignite action matches nothing, not even a tagged
    // hit.
    auto* Unset = Make<UObserveTakingDamageConditionIgniteAction>();
    auto* Ignite = Make<UObserveTakingDamageConditionIgniteAction>();
    Ignite->IgniteActionFlags = TAG_Test_ObserveHeavy;
    auto* Any = Make<UObserveTakingDamageConditionAnyHit>();
    auto* And = Make<UObserveTakingDamageConditionAnd>();
    auto* Or = Make<UObserveTakingDamageConditionOr>();
    const FHitResult Hit;

    EXPECT_TRUE(HeavyTag->Evaluate(Hit, Heavy));
    EXPECT_FALSE(HeavyTag->Evaluate(Hit, Untagged));
    EXPECT_FALSE(ParentTag->Evaluate(Hit, Heavy)) << "exact tags only";
    EXPECT_FALSE(Unset->Evaluate(Hit, Heavy));
    EXPECT_TRUE(Ignite->Evaluate(Hit, Heavy));
    EXPECT_TRUE(Any->Evaluate(Hit, Untagged));
    EXPECT_TRUE(And->Evaluate(Hit, Untagged)) << "empty AND";
    // Here an empty Or passes, unlike the Or nodes of composites and triggers, which are false
    // when empty.
    EXPECT_TRUE(Or->Evaluate(Hit, Untagged)) << "empty OR";
    // The list is no longer empty, so the pass for an empty Or does not apply, and an unset entry
    // cannot pass on its own.
    Or->Conditions = {nullptr};
    EXPECT_FALSE(Or->Evaluate(Hit, Untagged)) << "only unset entries";
    Or->Conditions = {nullptr, HeavyTag, Any};
    EXPECT_TRUE(Or->Evaluate(Hit, Untagged));
    // The untagged hit fails on HeavyTag although Any would pass. The heavy one passes both, and
    // the unset entry between them does not count against it.
    And->Conditions = {HeavyTag, nullptr, Any};
    EXPECT_FALSE(And->Evaluate(Hit, Untagged));
    EXPECT_TRUE(And->Evaluate(Hit, Heavy));
    EXPECT_EQ(And->GetDescription(), TEXT("Hit Tag: AI.Test.Observe.Heavy AND None AND Any Hit"));
    EXPECT_EQ(Or->GetDescription(), TEXT("None OR Hit Tag: AI.Test.Observe.Heavy OR Any Hit"));
    EXPECT_EQ(Ignite->GetDescription(), TEXT("Ignite Action: AI.Test.Observe.Heavy"));
    EXPECT_EQ(Make<UObserveTakingDamageConditionAnd>()->GetDescription(), TEXT(""));
}
