/*
 * Checks the life of pooled characters: prewarming fills a list per class with switched-off
 * members, a draw hands out the first idle one or grows the list, and ending the pool's play
 * destroys them all. A draw is either immediate or deferred, and a deferred one needs a finishing
 * call before its member is in play. The test enemy writes each hook it receives to the event log
 * of the test scope, and the fixture empties that log between steps so that a comparison sees only
 * the calls of one step.
 */
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Enemy/CharacterAIBase.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// An enemy that writes the pool's hooks to the event log, by name.
class APoolTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(APoolTestEnemy, ACharacterAIBase)
public:
    APoolTestEnemy() : APoolTestEnemy(FObjectInitializer::Get()) {}
    explicit APoolTestEnemy(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        // The engine would possess it by itself if the pool let it.
        AIControllerClass = AController::StaticClass();
        AutoPossessAI = EAutoPossessAI::PlacedInWorldOrSpawned;
    }

    // Only records the call. The two hooks below record first and then run the base, so a hook
    // that the base triggers appears after its cause.
    void PrepareForPoolReuse() override { Record(TEXT("Prepare")); }
    void SetAIControlEnabled(bool Enable) override
    {
        Record(Enable ? TEXT("On") : TEXT("Off"));
        Super::SetAIControlEnabled(Enable);
    }
    void HandleBeginPool() override
    {
        Record(TEXT("BeginPool"));
        Super::HandleBeginPool();
    }

private:
    // The entry is the actor's name, a space and the hook. The fixture's Hook builds the expected
    // text in the same format, so the two have to change together.
    void Record(const TCHAR* Hook) const
    {
        FTestScope::Get().Events().Add(FString::Printf(TEXT("%s %s"), *GetName(), Hook));
    }
};

// An enemy whose root is built at half scale.
class AHalfScaleEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AHalfScaleEnemy, ACharacterAIBase)
public:
    AHalfScaleEnemy() : AHalfScaleEnemy(FObjectInitializer::Get()) {}
    explicit AHalfScaleEnemy(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        GetCapsuleComponent()->SetRelativeScale3D(FVector(0.5));
    }
};

class CharacterPoolActorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Pool = Game.World()->SpawnActor<ACharacterPoolActor>();
        ASSERT_NE(Pool, nullptr);
    }

    UClass* EnemyClass() const { return APoolTestEnemy::StaticClass(); }
    TArray<TWeakObjectPtr<ACharacter>>& List(UClass* Class)
    {
        // FindChecked stops on a class without a key, so the class has to be prewarmed before this
        // is called. The result is a reference to the pool's own list and shows later changes.
        return Pool->PoolActors.FindChecked(Class).Object;
    }
    // The hooks the pool called since the log was last emptied.
    TArray<FString> TakeHooks()
    {
        // Copied before the log is reset, so the caller keeps the entries.
        TArray<FString> Hooks = Game.Events().Events;
        Game.Events().Reset();
        return Hooks;
    }
    static FString Hook(const AActor* Character, const TCHAR* Name)
    {
        return FString::Printf(TEXT("%s %s"), *Character->GetName(), Name);
    }
    static bool IsIdle(const ACharacterAIBase* Character)
    {
        // Idle means four things at once: AI control off, hidden, no collision and no controller.
        // A member that misses one of them would still act or be seen in the world.
        return !Character->bAIControlEnabled && Character->IsHidden() &&
               !Character->GetActorEnableCollision() && Character->GetController() == nullptr;
    }

    FEngineTestFixture Game;
    ACharacterPoolActor* Pool = nullptr;
};
} // namespace

IMPLEMENT_CLASS(APoolTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AHalfScaleEnemy, "/Script/ProductionTests") {}

TEST_F(CharacterPoolActorTest, AClassNeverPrewarmedIsRefusedAndGetsNoKey)
{
    // Neither kind of draw creates a list on demand; a class has to be prewarmed first.
    EXPECT_EQ(Pool->SpawnPoolCharacter(EnemyClass(), FVector::ZeroVector, FRotator::ZeroRotator), nullptr);
    EXPECT_EQ(Pool->SpawnPoolCharacterDeferred(EnemyClass(), FTransform::Identity), nullptr);

    struct FCase
    {
        const char* Name;
        UClass* Class;
        int32 Count;
    };
    const FCase Cases[] = {
        {"count 0", EnemyClass(), 0},
        {"negative count", EnemyClass(), -3},
        {"engine character without the pool interface", ACharacter::StaticClass(), 2},
        {"no class", nullptr, 2},
    };
    for (const FCase& Case : Cases)
    {
        Pool->PrewarmPool(Case.Class, Case.Count);
        // The whole map is checked, because a refused request must not leave an empty list behind:
        // a key alone could make a later draw accept the class.
        EXPECT_TRUE(Pool->PoolActors.IsEmpty()) << Case.Name;
    }
    EXPECT_EQ(Pool->SpawnPoolCharacter(EnemyClass(), FVector::ZeroVector, FRotator::ZeroRotator), nullptr);
}

TEST_F(CharacterPoolActorTest, PrewarmingSpawnsIdleMembersUpToTheCountAndEveryEntryCounts)
{
    Pool->PrewarmPool(EnemyClass(), 2);
    ASSERT_EQ(List(EnemyClass()).Num(), 2);
    for (const TWeakObjectPtr<ACharacter>& Entry : List(EnemyClass()))
    {
        const auto* Member = Cast<ACharacterAIBase>(Entry.Get());
        ASSERT_NE(Member, nullptr);
        EXPECT_TRUE(IsIdle(Member)) << "hidden, inert and without the controller its class would get";
        // The class asks to be possessed on spawn, so this value can only come from the pool
        // changing the instance.
        EXPECT_EQ(Member->AutoPossessAI, EAutoPossessAI::Disabled);
        EXPECT_TRUE(Member->HasActorBegunPlay()) << "construction finished";
        EXPECT_FALSE(Member->bPendingPoolSpawn);
        EXPECT_TRUE(Member->GetActorLocation().IsNearlyZero());
    }

    // The count is the length to reach and not a number to add: with two entries, asking for 1 or
    // 2 changes nothing, and asking for 3 adds one.
    Pool->PrewarmPool(EnemyClass(), 1);
    Pool->PrewarmPool(EnemyClass(), 2);
    EXPECT_EQ(List(EnemyClass()).Num(), 2) << "a count not above the length spawns nothing";

    // The list holds weak pointers, so the destroyed member leaves a stale entry that is neither
    // removed nor refilled. Code that walks the list has to expect such entries.
    List(EnemyClass())[0].Get()->Destroy();
    Pool->PrewarmPool(EnemyClass(), 2);
    EXPECT_EQ(List(EnemyClass()).Num(), 2) << "a destroyed member's entry still counts";
    EXPECT_FALSE(List(EnemyClass())[0].IsValid());

    Pool->PrewarmPool(EnemyClass(), 3);
    EXPECT_EQ(List(EnemyClass()).Num(), 3);
}

TEST_F(CharacterPoolActorTest, DrawsTakeIdleMembersInListOrderGrowWhenAllPlayAndTakeBackASwitchedOffOne)
{
    Pool->PrewarmPool(EnemyClass(), 2);
    const FVector Where(100.0, 200.0, 0.0);
    const FRotator Facing(0.0, 90.0, 0.0);
    // Three draws from a pool of two: the first two take the idle entries in order, and the third
    // finds none and spawns.
    ACharacter* Drawn[3] = {};
    for (ACharacter*& Character : Drawn)
    {
        Character = Pool->SpawnPoolCharacter(EnemyClass(), Where, Facing);
        ASSERT_NE(Character, nullptr);
    }
    EXPECT_EQ(Drawn[0], List(EnemyClass())[0].Get());
    EXPECT_EQ(Drawn[1], List(EnemyClass())[1].Get());
    ASSERT_EQ(List(EnemyClass()).Num(), 3) << "the third draw grows the list";
    EXPECT_EQ(Drawn[2], List(EnemyClass())[2].Get());
    for (ACharacter* Character : Drawn)
    {
        EXPECT_TRUE(Cast<ACharacterAIBase>(Character)->bAIControlEnabled);
        EXPECT_FALSE(Character->IsHidden());
        EXPECT_TRUE(Character->GetActorLocation().Equals(Where));
        EXPECT_NEAR(Character->GetActorRotation().Yaw, 90.0, 1e-3);
    }

    // A member that died and switched itself off is handed out again; the list does not grow.
    Cast<ACharacterAIBase>(Drawn[1])->SetAIControlEnabled(false);
    EXPECT_EQ(Pool->SpawnPoolCharacter(EnemyClass(), Where, Facing), Drawn[1]);
    EXPECT_EQ(List(EnemyClass()).Num(), 3);
}

TEST_F(CharacterPoolActorTest, AnImmediateDrawCallsTheHooksInOrderAndGivesTheDefaultController)
{
    Pool->PrewarmPool(EnemyClass(), 1);
    // Drops what prewarming logged, so that the comparison below starts with the draw.
    TakeHooks();
    ACharacter* Idle = Pool->SpawnPoolCharacter(EnemyClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    ASSERT_NE(Idle, nullptr);
    EXPECT_EQ(TakeHooks(), TArray<FString>({Hook(Idle, TEXT("Prepare")), Hook(Idle, TEXT("On")),
                                            Hook(Idle, TEXT("BeginPool"))}));
    EXPECT_NE(Idle->GetController(), nullptr);

    // The first member is in play now, so this draw has to spawn. A new member must go through the
    // same three hooks in the same order as a reused one.
    ACharacter* Grown = Pool->SpawnPoolCharacter(EnemyClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    ASSERT_NE(Grown, nullptr);
    ASSERT_NE(Grown, Idle);
    EXPECT_EQ(TakeHooks(), TArray<FString>({Hook(Grown, TEXT("Prepare")), Hook(Grown, TEXT("On")),
                                            Hook(Grown, TEXT("BeginPool"))}));
    AController* Controller = Grown->GetController();
    ASSERT_NE(Controller, nullptr);
    // Looking at GetController alone would not reveal a second controller that still points at the
    // same pawn, so all controllers of the world are counted.
    int32 Controllers = 0;
    for (const TWeakObjectPtr<AController>& Each : Game.World()->GetControllers())
    {
        // An entry may be stale, so it is tested before its pawn is read.
        Controllers += Each.Get() && Each->GetPawn() == Grown ? 1 : 0;
    }
    EXPECT_EQ(Controllers, 1) << "the engine did not possess it on top of the pool";
}

TEST_F(CharacterPoolActorTest, ADeferredDrawLeavesItsMemberSwitchedOffUntilItIsFinishedOnce)
{
    Pool->PrewarmPool(EnemyClass(), 1);
    TakeHooks();
    const FTransform There(FRotator(0.0, 45.0, 0.0), FVector(300.0, 0.0, 0.0));
    ACharacter* Idle = Pool->SpawnPoolCharacterDeferred(EnemyClass(), There);
    ASSERT_EQ(Idle, List(EnemyClass())[0].Get());
    EXPECT_TRUE(Idle->GetActorLocation().Equals(There.GetLocation()));
    EXPECT_TRUE(IsIdle(Cast<ACharacterAIBase>(Idle))) << "placed, still switched off";
    // Reserving a member calls no hook; all three wait for the finishing call.
    EXPECT_TRUE(TakeHooks().IsEmpty());

    Pool->FinishSpawnPoolCharacterDeferred(Idle, There);
    EXPECT_EQ(TakeHooks(), TArray<FString>({Hook(Idle, TEXT("Prepare")), Hook(Idle, TEXT("On")),
                                            Hook(Idle, TEXT("BeginPool"))}));
    Pool->FinishSpawnPoolCharacterDeferred(Idle, There);
    EXPECT_TRUE(TakeHooks().IsEmpty()) << "a second finish does nothing: it is in play";

    // With every member in play the draw grows and leaves the new one unconstructed; no draw hands
    // it out until it is finished.
    auto* Pending = Cast<ACharacterAIBase>(Pool->SpawnPoolCharacterDeferred(EnemyClass(), There));
    // Unlike the reused member above, which had begun play during prewarming, a grown one is still
    // before construction and carries the pending flag until it is finished.
    ASSERT_NE(Pending, nullptr);
    EXPECT_TRUE(Pending->bPendingPoolSpawn);
    EXPECT_FALSE(Pending->HasActorBegunPlay());
    ASSERT_EQ(List(EnemyClass()).Num(), 2);
    // Neither of the two entries is free, one being in play and the other pending, so this draw
    // grows the list to 3. The immediate draw then has to pass over two pending members and grows
    // it to 4.
    ACharacter* Other = Pool->SpawnPoolCharacterDeferred(EnemyClass(), There);
    ACharacter* Immediate =
        Pool->SpawnPoolCharacter(EnemyClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    EXPECT_NE(Other, Pending);
    EXPECT_NE(Immediate, Pending);
    EXPECT_EQ(List(EnemyClass()).Num(), 4);

    // Clears the hooks of the immediate draw, which would otherwise precede those of the pending
    // member.
    TakeHooks();
    Pool->FinishSpawnPoolCharacterDeferred(Pending, There);
    EXPECT_FALSE(Pending->bPendingPoolSpawn);
    EXPECT_TRUE(Pending->HasActorBegunPlay());
    EXPECT_TRUE(Pending->bAIControlEnabled);
    EXPECT_TRUE(Pending->GetActorLocation().Equals(There.GetLocation()));
    EXPECT_EQ(TakeHooks(), TArray<FString>({Hook(Pending, TEXT("Prepare")), Hook(Pending, TEXT("On")),
                                            Hook(Pending, TEXT("BeginPool"))}));

    // Finishing null is allowed and does nothing, so a caller may pass on the result of a refused
    // draw.
    Pool->FinishSpawnPoolCharacterDeferred(nullptr, There);
    EXPECT_TRUE(TakeHooks().IsEmpty());
}

TEST_F(CharacterPoolActorTest, AGrownMemberTakesTheDrawnScaleTimesItsRootScale)
{
    Pool->PrewarmPool(AHalfScaleEnemy::StaticClass(), 1);
    // Takes the only idle member, so that the deferred draw below has to grow the list, which is
    // the case where the scales are multiplied.
    ASSERT_NE(
        Pool->SpawnPoolCharacter(AHalfScaleEnemy::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator),
        nullptr);
    ACharacter* Grown = Pool->SpawnPoolCharacterDeferred(
        AHalfScaleEnemy::StaticClass(), FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(2.0)));
    ASSERT_NE(Grown, nullptr);
    EXPECT_TRUE(Grown->GetActorScale3D().Equals(FVector(1.0))) << "2 times the root's 0.5";
}

TEST_F(CharacterPoolActorTest, EndingPlayDestroysEveryMemberIdleInPlayOrUnfinished)
{
    // Brings the list to one member of each kind: the prewarmed one is drawn, the deferred draw
    // grows the list to 2, and prewarming to 3 adds an idle one.
    Pool->PrewarmPool(EnemyClass(), 1);
    ACharacter* InPlay = Pool->SpawnPoolCharacter(EnemyClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    ACharacter* Unfinished = Pool->SpawnPoolCharacterDeferred(EnemyClass(), FTransform::Identity);
    ASSERT_NE(InPlay, nullptr);
    ASSERT_NE(Unfinished, nullptr);
    Pool->PrewarmPool(EnemyClass(), 3);
    // A copy, because the pool empties its map when it goes away. The weak pointers do not keep
    // the members alive, so they can show that each one is gone.
    const TArray<TWeakObjectPtr<ACharacter>> Members = List(EnemyClass());
    ASSERT_EQ(Members.Num(), 3);

    Pool->Destroy();
    for (const TWeakObjectPtr<ACharacter>& Member : Members)
    {
        EXPECT_FALSE(Member.IsValid());
    }
    EXPECT_FALSE(IsValid(InPlay));
    EXPECT_TRUE(Pool->PoolActors.IsEmpty());
}
