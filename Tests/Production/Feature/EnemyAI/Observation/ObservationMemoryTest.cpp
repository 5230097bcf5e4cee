// The enemy's two memories on the engine loop's clock: the recent counts over whole seconds of real
// time, the one wipe timer from the first recording after a reset, the target drop, the hits
// recorded through the damage entry with their own tags, and the pool end emptying both.
#include "Feature/EnemyAI/Observation/DamageResolveMemoryComponent.h"
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"

#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyDormancyComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NativeGameplayTags.h"
#include "ObservationTestPlayer.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <limits>

IMPLEMENT_CLASS(AObservationTestPlayer, "/Script/ProductionTests") {}

namespace
{
// Two siblings under AI.Test.Memory: one can be reset while the other stays, and their common
// parent can be asked for a count of its own.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_MemoryHeavy, "AI.Test.Memory.Heavy");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_MemoryLight, "AI.Test.Memory.Light");

// Both memories belong to the spawned enemy; the fixture only borrows the pointers.
class ObservationMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Enemy = Game.World()->SpawnActor<ACharacterAIBase>(FVector::ZeroVector, FRotator::ZeroRotator);
        // There is no floor in this world, and some tests let several minutes pass, during which
        // the enemy would otherwise keep falling.
        Enemy->GetCharacterMovement()->GravityScale = 0.0f;
        // Dormancy is switched off so that it cannot interfere with the enemy during long waits
        // without a player.
        Enemy->DormancyComp->SetDormancyDisabled(true);
        Actions = Enemy->GetTargetRelevantActionMemoryComponent();
        Hits = Enemy->GetDamageResolveMemoryComponent();
        ASSERT_NE(Actions, nullptr);
        ASSERT_NE(Hits, nullptr);
    }
    double RealNow() const { return Game.World()->GetRealTimeSeconds(); }
    // Takes a point in time, not a duration, so the small overshoot of one advance does not add up
    // over the next ones. The point must lie ahead of the current time.
    void AdvanceTo(double RealTime) { Game.AdvanceSeconds(RealTime - RealNow()); }

    FEngineTestFixture Game;
    ACharacterAIBase* Enemy = nullptr;
    UTargetRelevantActionMemoryComponent* Actions = nullptr;
    UDamageResolveMemoryComponent* Hits = nullptr;
};
} // namespace

TEST_F(ObservationMemoryTest, RecentCountsGoByWholeSecondsOfRealTime)
{
    // One stamp at second 10 for every case; only the clock and the window vary.
    const TArray<float> Stamps = {10.0f};
    struct FCase
    {
        double Now;
        float Duration;
        int32 Expected;
    };
    // The age is rounded down to whole seconds before it is compared with the window. At 11.9 the
    // age 1.9 becomes 1 and fits a window of 1; at 12.0 it is 2 and does not. With a window of
    // 0.5, 10.99 gives 0 and counts, 11.0 gives 1 and does not. A window of 0 therefore still
    // covers the first second, while a negative or NaN window matches nothing.
    const FCase Cases[] = {
        {11.9, 1.0f, 1},
        {12.0, 1.0f, 0}, // a whole second of age beyond the window
        {10.99, 0.5f, 1},
        {11.0, 0.5f, 0},
        {10.99, 0.0f, 1},
        {10.5, -1.0f, 0},
        {10.5, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ObservationMemory::CountWithin(Stamps, Case.Duration, Case.Now), Case.Expected)
            << Case.Now << " / " << Case.Duration;
    }
    // Counting runs from the back: 9.8 fits, 5.0 is five seconds old and ends the walk, so 9.5 is
    // never reached. For stamps in the order of recording, the early stop loses nothing, because
    // everything further forward is older still.
    EXPECT_EQ(ObservationMemory::CountWithin({1.0f, 9.5f, 5.0f, 9.8f}, 1.0f, 10.0), 1)
        << "newest first, stopping at the first older stamp";

    AdvanceTo(3.0);
    Actions->OnRelevantActionReceived(EPlayerRelevantAction::Dodge);
    // The clock moves in frames and may not land exactly on 3.0, so later offsets are measured
    // from the real time of the recording.
    const double Recorded = RealNow();
    AdvanceTo(Recorded + 1.5);
    // The same rounding through the component: 1.5 seconds of age count as 1 and fit the window.
    EXPECT_EQ(Actions->GetStackCountFilteredByDuration(EPlayerRelevantAction::Dodge, 1.0f), 1);
    EXPECT_EQ(Actions->GetStackCountFilteredByDuration(EPlayerRelevantAction::Dodge, -0.1f), 0);
    EXPECT_EQ(Actions->GetStackCountFilteredByDuration(EPlayerRelevantAction::Jump, 5.0f), 0) << "no entry";
    AdvanceTo(Recorded + 2.1);
    EXPECT_EQ(Actions->GetStackCountFilteredByDuration(EPlayerRelevantAction::Dodge, 1.0f), 0);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Dodge), 1) << "the plain count takes every age";
}

TEST_F(ObservationMemoryTest, OneWipeAPeriodAfterTheFirstRecordingAndResetStartsAFreshPeriod)
{
    // Every time below is an offset from the first recording, which starts the 120 second wipe
    // timer.
    const double First = RealNow();
    Actions->OnRelevantActionReceived(EPlayerRelevantAction::LightAttack);
    AdvanceTo(First + 60.0);
    Actions->OnRelevantActionReceived(EPlayerRelevantAction::LightAttack);
    AdvanceTo(First + 119.0);
    // Recorded one second before the wipe and still lost with the rest: the timer clears the whole
    // memory, whatever the age of an entry.
    Actions->OnRelevantActionReceived(EPlayerRelevantAction::HeavyAttack);
    AdvanceTo(First + 119.9);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::LightAttack), 2)
        << "later recordings never restart it";
    // The checks at 119.9 and 120.1 enclose the period from both sides.
    AdvanceTo(First + 120.1);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::LightAttack), 0);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::HeavyAttack), 0) << "all wiped together";

    // Resetting at 150 puts the new period out of step with the old one. A timer still running
    // from the first recording would fire again at 240, only 90 seconds into the new period, and
    // the check at 119 seconds would find the count gone.
    AdvanceTo(First + 150.0);
    Actions->Reset();
    EXPECT_FALSE(Actions->ClearMemoryTimerHandle.IsValid());
    const double Again = RealNow();
    Actions->OnRelevantActionReceived(EPlayerRelevantAction::Parry);
    AdvanceTo(Again + 119.0);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Parry), 1)
        << "a full period after the new first one";
    AdvanceTo(Again + 120.1);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Parry), 0);
}

TEST_F(ObservationMemoryTest, ANewTargetDropsTheOldOneAndAGoneTargetLeavesNothingBehind)
{
    AActor* First = Game.World()->SpawnActor<AActor>();
    // A plain actor is enough here: the test feeds the actions in by hand and looks only at what
    // changing the target does to the memory.
    Actions->SetTargetActorRelevantAction(First);
    Actions->OnRelevantActionReceived(EPlayerRelevantAction::Block);
    Actions->SetTargetActorRelevantAction(First);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Block), 0)
        << "the same target again clears first";
    EXPECT_EQ(Actions->GetTargetActor(), First);

    Actions->OnRelevantActionReceived(EPlayerRelevantAction::Block);
    // Writes a valid handle directly, so the memory looks bound to a target when the reset comes.
    Actions->RelevantActionHandle = FDelegateHandle(FDelegateHandle::GenerateNewHandle);
    // Destroyed before the reset, so the memory has no living target to unbind from and must still
    // drop its counts and its handle.
    First->Destroy();
    Actions->ResetTargetActorRelevantAction();
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Block), 0) << "emptied though the target is gone";
    EXPECT_FALSE(Actions->RelevantActionHandle.IsValid()) << "no stale handle to block the next binding";
    EXPECT_EQ(Actions->GetTargetActor(), nullptr);
}

TEST_F(ObservationMemoryTest, HitsThroughTheDamageEntryAreRecordedByOutcomeAndByTheirOwnTags)
{
    // The outcome and the tags are filled in by hand, which tests the recording apart from how the
    // enemy resolves a hit. The tags are put on the result only; the damage passed along is empty,
    // so the counts below must come from the result.
    DamageResult Result(Enemy, DamageProperty());
    Result.Resolve = EDamageResolve::Miss;
    Result.HitTags.AddTag(TAG_Test_MemoryHeavy);
    Result.HitTags.AddTag(TAG_Test_MemoryLight);
    Hits->OnFinalizeTakeDamage(FHitResult(), DamageProperty(), Result);
    EXPECT_EQ(Hits->GetDamageResolveStackCount(EDamageResolve::Miss), 1) << "a miss is recorded too";
    EXPECT_EQ(Hits->GetHitTagCount(TAG_Test_MemoryHeavy), 1);
    EXPECT_EQ(Hits->GetHitTagCount(TAG_Test_MemoryLight), 1);
    // Stamps are stored under the exact tag. AI.Test.Memory was not on the hit itself, so it
    // counts 0 although both of its children have a stamp.
    EXPECT_EQ(Hits->GetHitTagCount(TAG_Test_MemoryHeavy.GetTag().RequestDirectParent()), 0)
        << "the parent holds none of its children's stamps";
    // The hit was recorded in this same moment, so its age rounds down to 0 and fits even an empty
    // window.
    EXPECT_EQ(Hits->GetHitTagCountFilteredByDuration(TAG_Test_MemoryHeavy, 0.0f), 1);
    // Each reset empties one key: the light tag from the same hit keeps its stamp.
    Hits->ResetHitTagStack(TAG_Test_MemoryHeavy);
    Hits->ResetDamageResolveStack(EDamageResolve::Miss);
    EXPECT_EQ(Hits->GetHitTagCount(TAG_Test_MemoryHeavy), 0);
    EXPECT_EQ(Hits->GetHitTagCount(TAG_Test_MemoryLight), 1);
    EXPECT_EQ(Hits->GetDamageResolveStackCount(EDamageResolve::Miss), 0);

    // A hit with an owner through the enemy's damage entry, resolved by the enemy.
    AActor* Attacker = Game.World()->SpawnActor<ACharacterBase>(FVector(300, 0, 0), FRotator::ZeroRotator);
    DamageProperty Damage;
    Damage.DamageOwner = Attacker;
    Damage.AttackDamage = 1.0f;
    DamageResult Resolved(Enemy, Damage);
    // Empties every outcome first, so the total counted below comes from the next hit alone.
    Hits->ClearAllDamageResolveStacks();
    // The last argument receives the outcome. The test does not fix which one the enemy chooses;
    // it reads it back from there.
    Enemy->OnReceiveDamage(FHitResult(), Damage, DamageResult(Enemy, Damage), Resolved);
    int32 Recorded = 0;
    // Sums over all outcomes, because checking only the resolved one would miss a second stamp
    // filed under another.
    for (const auto& [Resolve, Stamps] : Hits->DamageResolveStacks)
    {
        Recorded += Stamps.Num();
    }
    EXPECT_EQ(Recorded, 1);
    EXPECT_EQ(Hits->GetDamageResolveStackCount(Resolved.Resolve), 1)
        << "under the outcome the enemy resolved";
}

TEST_F(ObservationMemoryTest, ThePoolEndEmptiesBothMemoriesAndStopsTheirTimers)
{
    Actions->OnRelevantActionReceived(EPlayerRelevantAction::Jump);
    DamageResult Result(Enemy, DamageProperty());
    Result.Resolve = EDamageResolve::Hit;
    Hits->OnFinalizeTakeDamage(FHitResult(), DamageProperty(), Result);
    // Without this, the handle checks at the end could pass on timers that had never been started.
    ASSERT_TRUE(Actions->ClearMemoryTimerHandle.IsValid());
    ASSERT_TRUE(Hits->ClearMemoryTimerHandle.IsValid());
    Enemy->HandleEndPool();
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Jump), 0);
    EXPECT_EQ(Hits->GetDamageResolveStackCount(EDamageResolve::Hit), 0);
    EXPECT_FALSE(Actions->ClearMemoryTimerHandle.IsValid());
    EXPECT_FALSE(Hits->ClearMemoryTimerHandle.IsValid());
}

TEST_F(ObservationMemoryTest, APlayerTargetIsListenedToOnceAndLetGoWhenDroppedOrTheEnemyDies)
{
    auto* Player =
        Game.World()->SpawnActor<AObservationTestPlayer>(FVector(500, 0, 0), FRotator::ZeroRotator);
    Actions->SetTargetActorRelevantAction(Player);
    // Setting the same player again must not add a second listener. With two bindings, the single
    // broadcast below would count 2.
    Actions->SetTargetActorRelevantAction(Player);
    Player->Actions.Broadcast(EPlayerRelevantAction::Deflect);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Deflect), 1)
        << "the same player twice, one binding";

    AActor* Other = Game.World()->SpawnActor<AActor>();
    // The new target sends no player actions, so any count after the next broadcast could only
    // come from a binding left on the player.
    Actions->SetTargetActorRelevantAction(Other);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Deflect), 0);
    Player->Actions.Broadcast(EPlayerRelevantAction::Deflect);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Deflect), 0) << "the dropped player is not heard";
    // Asks the player's side as well: the binding itself is gone, not just ignored by the memory.
    EXPECT_FALSE(Player->Actions.IsBound());

    // The enemy's own target choice points the memory at the player; its death empties both memories.
    Enemy->SetAttackingTarget(Player);
    Player->Actions.Broadcast(EPlayerRelevantAction::Jump);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Jump), 1);
    DamageResult Result(Enemy, DamageProperty());
    Result.Resolve = EDamageResolve::Hit;
    // Gives the hit memory an entry and a running timer too, so the death has something to clear
    // in both memories.
    Hits->OnFinalizeTakeDamage(FHitResult(), DamageProperty(), Result);
    Enemy->HandleCharacterDeath(true);
    EXPECT_EQ(Actions->GetStackCount(EPlayerRelevantAction::Jump), 0);
    EXPECT_EQ(Hits->GetDamageResolveStackCount(EDamageResolve::Hit), 0);
    EXPECT_FALSE(Actions->ClearMemoryTimerHandle.IsValid());
    EXPECT_FALSE(Hits->ClearMemoryTimerHandle.IsValid());
    // The player is still alive at this point, so the binding can only have been removed from the
    // enemy's side.
    EXPECT_FALSE(Player->Actions.IsBound()) << "a dead enemy listens to nobody";
}
