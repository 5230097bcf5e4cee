/*
 * Checks how a shared object pool makes, hands out, takes back and grows its set of actors. The
 * test actors record their pool hooks in a log reached through GPoolLog, which the fixture points
 * at its own Log while a test runs. A draw takes two steps: BeginDeferredSpawnFromPool picks an
 * instance that the caller may configure, and FinishDeferredSpawnFromPool puts it into play and
 * runs its begin hook. ReturnToPool, or the end of the pool life span, parks the instance again,
 * hidden and without collision or tick.
 */
#include "SharedObjectPool.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "PoolFunctionLibrary.h"
#include "PooledActor.h"
#include "PooledPawn.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A global, because the pool creates the recording actors itself and leaves no place to hand them
// the fixture's log. It is null outside a test, and Record then does nothing.
FEventLog* GPoolLog = nullptr;

// Records the pool hooks of an instance, with the configuration it had when each ran.
template <class TBase> class TRecordingPooled : public TBase
{
public:
    int32 Damage = 0;

    void EVENT_OnPoolInstanceInitialize_Implementation() override { Record(TEXT("init")); }
    void EVENT_OnPoolBeginPlay_Implementation() override
    {
        // The state is written out inside the hook, so the log proves what was already set when
        // the hook ran, not just what holds afterwards. The this-> is needed because the base
        // class depends on the template parameter.
        Record(FString::Printf(TEXT("begin damage=%d collision=%d tick=%d hidden=%d"), Damage,
                               this->GetActorEnableCollision(), this->IsActorTickEnabled(),
                               this->IsHidden()));
    }
    void EVENT_OnPoolEndPlay_Implementation() override { Record(TEXT("end")); }

private:
    void Record(const FString& Event)
    {
        if (GPoolLog)
        {
            GPoolLog->Add(this->GetName() + TEXT(" ") + Event);
        }
    }
};
} // namespace

class ATestPooledBullet : public TRecordingPooled<APooledActor>
{
    // The reflected parent is APooledActor, not the recording template in between, which declares
    // no class of its own.
    DECLARE_CLASS(ATestPooledBullet, APooledActor)
public:
    // An Unreal actor can't have its tick enabled unless this is set, so the tick=1 expected in
    // the log depends on it.
    ATestPooledBullet() { PrimaryActorTick.bCanEverTick = true; }
};

class ATestPooledEnemy : public TRecordingPooled<APooledPawn>
{
    DECLARE_CLASS(ATestPooledEnemy, APooledPawn)
public:
    ATestPooledEnemy() { PrimaryActorTick.bCanEverTick = true; }
};

IMPLEMENT_CLASS(ATestPooledBullet, "/Script/OBJPoolTests") {}
IMPLEMENT_CLASS(ATestPooledEnemy, "/Script/OBJPoolTests") {}

namespace
{
class FSharedObjectPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        // Set before the pool is registered, because registering makes the instances and their
        // init hooks should land in the log.
        GPoolLog = &Log;
        PoolOwner = Game->World()->SpawnActor<AActor>();
        Pool = NewObject<USharedObjectPool>(PoolOwner, FName(TEXT("Shared Object Pool Component")));
        Pool->TemplateClasses.Add(ATestPooledBullet::StaticClass(), 2);
        Pool->TemplateClasses.Add(ATestPooledEnemy::StaticClass(), 1);
        Pool->RegisterComponent();
    }
    void TearDown() override
    {
        // Cleared before the game goes down, so hooks that run while the world is torn down record
        // nothing.
        GPoolLog = nullptr;
        Game.Reset();
    }
    // Does only the first half of a draw. The instance stays parked until the caller passes it to
    // FinishDeferredSpawnFromPool.
    template <class T> T* Begin(const FVector& Location, bool& bSuccess, AActor* Owner = nullptr)
    {
        return Cast<T>(UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            Game->World(), Pool, T::StaticClass(), FPoolSpawnOptions(), FTransform(Location),
            ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Owner, false, bSuccess));
    }

    TUniquePtr<FEngineTestFixture> Game;
    AActor* PoolOwner = nullptr;
    USharedObjectPool* Pool = nullptr;
    FEventLog Log;
};

TEST_F(FSharedObjectPoolTest, PoolMakesItsTemplateInstancesParked)
{
    // Two bullets and one enemy, made when the component was registered in SetUp.
    EXPECT_EQ(Pool->GetNumInstances(), 3);
    EXPECT_EQ(Pool->GetNumResting(ATestPooledBullet::StaticClass()), 2);
    EXPECT_EQ(Log.Filter(TEXT("")).Num(), 3);
    for (TActorIterator<ATestPooledBullet> It(Game->World()); It; ++It)
    {
        EXPECT_TRUE(It->IsInPool());
        EXPECT_TRUE(It->IsHidden());
        EXPECT_FALSE(It->GetActorEnableCollision());
        EXPECT_FALSE(It->IsActorTickEnabled());
    }
}

TEST_F(FSharedObjectPoolTest, ReturnedActorComesBackConfiguredBeforeItsBeginPlayHook)
{
    for (UClass* Class : {ATestPooledBullet::StaticClass(), ATestPooledEnemy::StaticClass()})
    {
        SCOPED_TRACE(*Class->GetName());
        // Drops the init lines from SetUp and the lines of the previous class, so the joined log
        // below holds just this round.
        Log.Reset();
        bool bSuccess = false;
        AActor* First = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            Game->World(), Pool, Class, FPoolSpawnOptions(), FTransform(FVector(10.0, 0.0, 0.0)),
            ESpawnActorCollisionHandlingMethod::AlwaysSpawn, PoolOwner, false, bSuccess);
        ASSERT_TRUE(bSuccess);
        FPooledObject* Pooled = FPooledObject::From(First);
        ASSERT_NE(Pooled, nullptr);
        // Drawn but not finished still counts as in the pool; the state changes in the finishing
        // call.
        EXPECT_TRUE(Pooled->IsInPool());
        UPoolFunctionLibrary::FinishDeferredSpawnFromPool(First, FTransform(FVector(10.0, 0.0, 0.0)));
        Pooled->ReturnToPool();
        EXPECT_TRUE(First->IsHidden());
        EXPECT_FALSE(First->GetActorEnableCollision());
        EXPECT_FALSE(First->IsActorTickEnabled());

        AActor* Again = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            Game->World(), Pool, Class, FPoolSpawnOptions(), FTransform(FVector(50.0, 0.0, 0.0)),
            ESpawnActorCollisionHandlingMethod::AlwaysSpawn, PoolOwner, false, bSuccess);
        // For bullets a second instance is resting too, so this also shows that the one just
        // returned is handed out ahead of it.
        ASSERT_EQ(Again, First);
        if (ATestPooledBullet* Bullet = Cast<ATestPooledBullet>(Again))
        {
            // Set between begin and finish, the window in which a caller configures an instance
            // before its begin hook reads it.
            Bullet->Damage = 7;
        }
        else
        {
            Cast<ATestPooledEnemy>(Again)->Damage = 7;
        }
        UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Again, FTransform(FVector(50.0, 0.0, 0.0)));
        const FString Name = First->GetName();
        // The first use logs damage=0, the return logs end, and the second use logs damage=7. No
        // init line appears, because the instance is reused and not made again.
        EXPECT_EQ(Log.Join(), Name + TEXT(" begin damage=0 collision=1 tick=1 hidden=0, ") + Name +
                                  TEXT(" end, ") + Name +
                                  TEXT(" begin damage=7 collision=1 tick=1 hidden=0"));
        EXPECT_EQ(Again->GetActorLocation(), FVector(50.0, 0.0, 0.0));
        EXPECT_EQ(Again->GetOwner(), PoolOwner);
    }
}

TEST_F(FSharedObjectPoolTest, SpawnOptionsDecideCollisionAndTick)
{
    struct FCase
    {
        EPoolCollisionType Type;
        bool bEnable;
        bool bTick;
        bool bExpectCollision;
    };
    // Collision needs both a type other than NoCollision and the enable flag: the second case
    // fails on the type alone, and the third has the flag off. Tick follows its own flag.
    const FCase Cases[] = {{EPoolCollisionType::QueryAndPhysics, true, true, true},
                           {EPoolCollisionType::NoCollision, true, true, false},
                           {EPoolCollisionType::QueryOnly, false, false, false}};
    for (const FCase& Case : Cases)
    {
        FPoolSpawnOptions Options;
        Options.CollisionType = Case.Type;
        Options.EnableCollision = Case.bEnable;
        Options.ActorTickEnabled = Case.bTick;
        bool bSuccess = false;
        AActor* Actor = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            Game->World(), Pool, ATestPooledBullet::StaticClass(), Options, FTransform::Identity,
            ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, false, bSuccess);
        UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Actor, FTransform::Identity);
        EXPECT_EQ(Actor->GetActorEnableCollision(), Case.bExpectCollision);
        EXPECT_EQ(Actor->IsActorTickEnabled(), Case.bTick);
        // Returning the bullet lets a later case draw it again, so options left over from an
        // earlier case would show up as a failure.
        Cast<ATestPooledBullet>(Actor)->ReturnToPool();
    }
}

TEST_F(FSharedObjectPoolTest, EmptyPoolGrowsAndRefusesWhatItCannotPool)
{
    bool bSuccess = false;
    TArray<ATestPooledBullet*> Drawn;
    // None of the three is finished or returned. Two use up the resting bullets and the third
    // makes the pool grow, from 3 instances to 4 with the enemy counted.
    for (int32 Index = 0; Index < 3; ++Index)
    {
        Drawn.Add(Begin<ATestPooledBullet>(FVector::ZeroVector, bSuccess));
        ASSERT_TRUE(bSuccess);
    }
    EXPECT_EQ(Pool->GetNumInstances(), 4);
    EXPECT_NE(Drawn[0], Drawn[2]);
    // A plain AActor is no pooled class, so the result is null. bSuccess was left true by the
    // loop, so the check after this call shows that a refusal writes it.
    EXPECT_EQ(UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
                  Game->World(), Pool, AActor::StaticClass(), FPoolSpawnOptions(), FTransform::Identity,
                  ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, false, bSuccess),
              nullptr);
    EXPECT_FALSE(bSuccess);
    EXPECT_EQ(UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
                  Game->World(), nullptr, ATestPooledBullet::StaticClass(), FPoolSpawnOptions(),
                  FTransform::Identity, ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, false,
                  bSuccess),
              nullptr);
    EXPECT_FALSE(bSuccess);
}

TEST_F(FSharedObjectPoolTest, LifeSpanReturnsTheActorAndActorsWithoutAPoolAreDestroyed)
{
    bool bSuccess = false;
    ATestPooledBullet* Bullet = Begin<ATestPooledBullet>(FVector::ZeroVector, bSuccess);
    // Set before finishing, so that the life span is known when the bullet goes into play. At 0.45
    // s it is still out; at 0.45 + 0.1 = 0.55 s it is past 0.5 s and back in the pool.
    Bullet->LifeSpanPool = 0.5f;
    UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Bullet, FTransform::Identity);
    Game->AdvanceSeconds(0.45);
    EXPECT_FALSE(Bullet->IsInPool());
    Game->AdvanceSeconds(0.1);
    EXPECT_TRUE(Bullet->IsInPool());

    // Spawned straight from the world, so no pool owns it, and returning it destroys it instead of
    // parking it.
    ATestPooledBullet* Loose = Game->World()->SpawnActor<ATestPooledBullet>();
    ASSERT_NE(Loose, nullptr);
    Loose->ReturnToPool();
    // IsValid also rejects an object that is pending destruction, so no garbage collection has to
    // run before this check.
    EXPECT_FALSE(IsValid(Loose));
}
} // namespace
