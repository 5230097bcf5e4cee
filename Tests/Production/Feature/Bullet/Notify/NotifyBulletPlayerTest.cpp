// The player's bullet notifies: aiming, the quick shot, the palm strike and its tracking in aim
// bullet time, and the rush shot.
#include "Feature/Bullet/Notify/NotifyBulletPlayerAim.h"

#include "../BulletTestSupport.h"
#include "../../Level/LevelTestSupport.h"
#include "Feature/Bullet/Notify/NotifyPullBullet.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Components/CapsuleComponent.h"
#include "EngineUtils.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Bullet/BulletProjectileComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "SharedObjectPool.h"
#include "TimerManager.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Records the rush events the player broadcasts.
class URushListener : public UObject
{
    // The two arrays grow together in HandleRush, so index 0 of both describes the same rush, and
    // their length is the number of rushes heard.
    DECLARE_CLASS(URushListener, UObject)
public:
    void HandleRush(FVector InTargetLocation, const PlayerRushAttackParams& InParams)
    {
        Locations.Add(InTargetLocation);
        Speeds.Add(InParams.RushSpeed);
    }
    TArray<FVector> Locations;
    TArray<float> Speeds;
};

// gtest builds a new fixture for each test, so every test starts with its own world, a player at
// the origin facing +X and empty lists. A failed ASSERT in SetUp skips the test body, but TearDown
// still runs.
class NotifyBulletPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>(FVector::ZeroVector, FRotator(0.0, 0.0, 0.0));
        ASSERT_TRUE(Player && Player->GetPlayerCameraComponent() && Player->AimBulletTimeComponent);
        // The pool is created with the player as its outer, which makes it the player's component.
        // The fixture's records name TAG_Pool_Character and need a pool on the character to draw
        // from.
        USharedObjectPool* Pool = NewObject<USharedObjectPool>(Player);
        Pool->RegisterComponent();
        Player->OnRelevantActionPerformed.AddLambda([this](EPlayerRelevantAction Action) { Actions.Add(Action); });
    }
    void TearDown() override
    {
        // Notifies and listeners are not actors and do not belong to the world, so they are marked
        // here for the garbage collector.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // Makes a notify that holds a single record. T needs a BulletActorClasses list; the pull
    // notify keeps its one record in BulletProperty instead, so its tests build it by hand.
    template <class T> T* MakeNotify()
    {
        T* Notify = NewObject<T>();
        Garbage.Add(Notify);
        BulletClass Entry;
        Entry.BulletActorClass = ABulletActorBase::StaticClass();
        Entry.PoolTag = TAG_Pool_Character;
        Entry.bUsingActorAsStartPoint = true;
        Notify->BulletActorClasses = {Entry};
        return Notify;
    }

    FEngineTestFixture Game;
    ACharacterPlayerBase* Player = nullptr;
    TArray<EPlayerRelevantAction> Actions;
    TArray<UObject*> Garbage;
    const FAnimNotifyEventReference Event;
};
} // namespace

// The class is still visible here because its unnamed namespace is in the same file. HandleRush
// has to be reflected by name, since AddDynamic binds a reflected function.
IMPLEMENT_CLASS(URushListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleRush, {"InTargetLocation", "InParams"});
}

TEST_F(NotifyBulletPlayerTest, AQuickShotPaysSaysSoAndKeepsOnlyItsLatestBullets)
{
    auto* Notify = MakeNotify<UNotifyQuickshot>();
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("Quickshot"));
    ACharacterBase* Enemy = Game.World()->SpawnActor<ACharacterBase>();
    Notify->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_EQ(Notify->GetNumSpawnedBullets(), 0) << "the player's only";
    EXPECT_TRUE(Actions.IsEmpty());

    const int32 QiBefore = Player->GetQiValue();
    // Two firings log two actions, yet one bullet is left in the list, because a firing replaces
    // what the previous one stored. Element 0 below is therefore the second shot's bullet.
    Notify->Notify(Player->GetMesh(), nullptr, Event);
    Notify->Notify(Player->GetMesh(), nullptr, Event);
    EXPECT_EQ(Actions, (TArray<EPlayerRelevantAction>{EPlayerRelevantAction::QuickShot, EPlayerRelevantAction::QuickShot}));
    EXPECT_LE(Player->GetQiValue(), QiBefore);
    ASSERT_EQ(Notify->GetNumSpawnedBullets(), 1) << "each firing forgets the one before";
    const ABulletActorBase* Bullet = Notify->GetSpawnBullets()[0];
    EXPECT_FALSE(Bullet->DamageCalculation.SourceAnimation.IsValid()) << "no source animation";
    EXPECT_NEAR(Bullet->GetActorRotation().Yaw, 0.0, 0.01) << "not aiming: the record's own mode";
}

TEST_F(NotifyBulletPlayerTest, WhileAimingTheShotFliesTowardTheFarPointOfTheAimRayAndFaster)
{
    UPlayerCameraComponent* Camera = Player->GetPlayerCameraComponent();
    Camera->bAiming = true;
    auto* Notify = MakeNotify<UNotifyQuickshot>();
    Notify->OverrideAimBulletSpeedMultiplier = true;
    Notify->AimBulletSpeedMultiplier = 2.0f;
    // The context is worked out without spawning, so the aim choices can be read before firing. It
    // carries its own copy of the record: bIsAimProjectile is set there while the record in the
    // notify's list stays false.
    const SpawnBulletContext Context = Notify->MakeSpawnBulletContext(Notify->BulletActorClasses[0], Player->GetMesh());
    EXPECT_TRUE(Context.BulletActorClass.bIsAimProjectile);
    EXPECT_FLOAT_EQ(Context.BulletActorClass.AimSpeedMultiplier, 2.0f);
    EXPECT_FALSE(Notify->BulletActorClasses[0].bIsAimProjectile) << "the authored record is untouched";
    FVector Origin;
    FVector Direction;
    Camera->GetAimRay(Origin, Direction);
    // The rotation runs from the spawn place, not from the camera, to the point FarAimDistance
    // along the aim ray. Where the two starts differ, reusing the camera's direction would send
    // the shot parallel to the ray instead of meeting it at that point.
    const FRotator Expected = (Origin + Direction * UNotifyBulletPlayerAim::FarAimDistance - Context.SpawnLocation).Rotation();
    EXPECT_TRUE(Context.SpawnRotation.Equals(Expected, 0.01));

    Notify->Notify(Player->GetMesh(), nullptr, Event);
    ASSERT_EQ(Notify->GetNumSpawnedBullets(), 1);
    EXPECT_FLOAT_EQ(Notify->GetSpawnBullets()[0]->ProjectileComponent->InitialSpeed,
                    UBulletProjectileComponent::DefaultSpeed * 2.0f);
    // Aiming is read afresh for each context: the same notify and record give an ordinary shot
    // once the camera stops aiming.
    Camera->bAiming = false;
    EXPECT_FALSE(Notify->MakeSpawnBulletContext(Notify->BulletActorClasses[0], Player->GetMesh())
                     .BulletActorClass.bIsAimProjectile);
}

TEST_F(NotifyBulletPlayerTest, APalmBulletThatLeftFlightIsDroppedAtTheNextPalm)
{
    auto* Notify = MakeNotify<UNotifyYulaiPalm>();
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("YulaiPalm"));
    Notify->Notify(Player->GetMesh(), nullptr, Event);
    EXPECT_EQ(Actions, (TArray<EPlayerRelevantAction>{EPlayerRelevantAction::YulaiPalm}));
    ASSERT_EQ(Notify->GetNumSpawnedBullets(), 1);
    ABulletActorBase* First = Notify->GetSpawnBullets()[0];
    ASSERT_EQ(Player->AimBulletTimeComponent->GetTrackedBullets().Num(), 1);
    EXPECT_EQ(Player->AimBulletTimeComponent->GetTrackedBullets()[0].Get(), First);

    // Two frames put the bullet in flight, and returning it to the pool takes it out again. That
    // is what makes the next palm drop it.
    Game.TickFrames(2);
    ASSERT_TRUE(First->IsInFlight());
    First->ReturnToPool();
    Notify->Notify(Player->GetMesh(), nullptr, Event);
    ASSERT_EQ(Notify->GetNumSpawnedBullets(), 1);
    // One entry, not two: the second palm dropped the first bullet and added its own. It is
    // compared with the notify's current bullet rather than with First, since a pool may hand the
    // same actor out again.
    const TArray<TWeakObjectPtr<AActor>>& Tracked = Player->AimBulletTimeComponent->GetTrackedBullets();
    ASSERT_EQ(Tracked.Num(), 1) << "the first one left flight";
    EXPECT_EQ(Tracked[0].Get(), Notify->GetSpawnBullets()[0]);
}

TEST_F(NotifyBulletPlayerTest, ARushShotRushesTowardWhatItsBulletHitAndLetsGoAtPoolEnd)
{
    auto* Notify = MakeNotify<UNotifyBulletPlayerRushAttack>();
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("Player Aim Bullet"));
    auto* Listener = NewObject<URushListener>();
    Garbage.Add(Listener);
    Player->OnPlayerRushAttackEvent.AddDynamic(Listener, &URushListener::HandleRush);
    const int32 QiBefore = Player->GetQiValue();
    Notify->Notify(Player->GetMesh(), nullptr, Event);
    EXPECT_EQ(Player->GetQiValue(), QiBefore) << "a cost of 0 pays nothing";
    EXPECT_EQ(Notify->GetNotifyPlayer(), Player);
    ASSERT_EQ(Notify->GetNumSpawnedBullets(), 1);
    ABulletActorBase* Bullet = Notify->GetSpawnBullets()[0];
    EXPECT_TRUE(Bullet->OnBulletTargetHit.Contains(Notify, TEXT("OnBulletTargetHit")));

    // A shield that redirects to its bearer: the rush goes to the bearer; a prop is no character.
    ACharacterBase* Bearer = Game.World()->SpawnActor<ACharacterBase>(FVector(800.0, 0.0, 0.0), FRotator::ZeroRotator);
    // The decoy is spawned at the origin while its Body stands 800 units away, so the location
    // heard tells whether the rush went to the shield or to its bearer.
    ABulletTestDecoy* Shield = Game.World()->SpawnActor<ABulletTestDecoy>();
    Shield->Body = Bearer;
    DamageResult Result;
    // A blocked hit still rushes here, unlike the pull bullet further down, which does nothing on
    // a block.
    Result.Resolve = EDamageResolve::Blocked;
    Bullet->OnBulletTargetHit.Broadcast(Bullet, Shield, Result);
    ASSERT_EQ(Listener->Locations.Num(), 1);
    EXPECT_TRUE(Listener->Locations[0].Equals(FVector(800.0, 0.0, 0.0)));
    EXPECT_FLOAT_EQ(Listener->Speeds[0], 3000.0f);
    // Neither of the next two broadcasts adds a rush: a plain actor is no character, and a shield
    // whose Body is null has no bearer to go to. The count stays at 1.
    Bullet->OnBulletTargetHit.Broadcast(Bullet, Game.World()->SpawnActor<AActor>(), Result);
    Shield->Body = nullptr;
    Bullet->OnBulletTargetHit.Broadcast(Bullet, Shield, Result);
    EXPECT_EQ(Listener->Locations.Num(), 1);

    // Pooled bullets are reused, so the return must undo both bindings. Left in place, a later
    // shot with the same actor would still call this notify.
    Bullet->ReturnToPool();
    EXPECT_FALSE(Bullet->OnBulletTargetHit.Contains(Notify, TEXT("OnBulletTargetHit")));
    EXPECT_FALSE(Bullet->OnBulletPoolEndPlay.Contains(Notify, TEXT("OnBulletPoolEndPlay")));
}

TEST_F(NotifyBulletPlayerTest, AQuickShotHitsTheCharacterItFliesAt)
{
    auto* Notify = MakeNotify<UNotifyQuickshot>();
    Notify->BulletActorClasses[0].TargetSpawnTransform.SetTranslation(FVector(60.0, 0.0, 0.0));
    ABulletTestTarget* Target = Game.World()->SpawnActor<ABulletTestTarget>(FVector(300.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Target, nullptr);
    Player->GetPlayerCameraComponent()->bAiming = true;
    // Fired inside a frame, as a montage's notify is.
    Game.World()->GetTimerManager().SetTimerForNextTick([&] { Notify->Notify(Player->GetMesh(), nullptr, Event); });
    // The timer's lambda holds Notify by reference, so it has to run while this body is active.
    // This frame runs it, and the count checked next confirms the shot. The 20 frames after that
    // are the flight, from X 60 to the target at X 300.
    Game.TickFrames(1);
    ASSERT_EQ(Notify->GetNumSpawnedBullets(), 1);
    const ABulletActorBase* Bullet = Notify->GetSpawnBullets()[0];
    Game.TickFrames(20);
    // Exactly 1 means that the bullet hit and that no later frame counted the hit again. On
    // failure, the printed X shows how far it came.
    EXPECT_EQ(Target->DamageTaken, 1) << Bullet->GetActorLocation().X;
}

// Runs without the fixture, since it needs a started level with a level script and a player of its
// own. The test gives this player no pool and leaves PoolTag at its default; the resting counts
// show that the level's pool serves the shot.
TEST(NotifyBulletLevelPool, AShotFromTheLevelsPoolFliesAndGoesBackToIt)
{
    FLevelTestGame Level;
    ASSERT_TRUE(Level.Start());
    ALoadingSharedObjectPool* LevelPool = Level.World()->SpawnActor<ALoadingSharedObjectPool>();
    Level.LevelScript()->LoadingSharedObjectPool = LevelPool;
    ACharacterPlayerBase* Player = Level.Player();
    ASSERT_NE(Player, nullptr);
    auto* Notify = NewObject<UNotifyQuickshot>();
    BulletClass Entry;
    Entry.BulletActorClass = ABulletActorBase::StaticClass();
    Entry.bUsingActorAsStartPoint = true;
    Entry.TargetSpawnTransform.SetTranslation(FVector(100.0, 0.0, 0.0));
    Entry.bIsOverrideArrowLifeTime = true;
    Entry.ArrowLifeTime = 1.0f;
    Notify->BulletActorClasses = {Entry};
    const FVector Start = Player->GetActorLocation();
    const FAnimNotifyEventReference Event;
    Notify->Notify(Player->GetMesh(), nullptr, Event);
    ASSERT_EQ(Notify->GetNumSpawnedBullets(), 1);
    ABulletActorBase* Bullet = Notify->GetSpawnBullets()[0];
    // Taken before a frame runs, so the distance measured later is pure flight and leaves out the
    // 100 unit spawn offset.
    const FVector SpawnedAt = Bullet->GetActorLocation();
    Level.TickFrames(5);
    EXPECT_GT(FVector::Dist(Bullet->GetActorLocation(), SpawnedAt), 100.0) << "it flies";
    EXPECT_EQ(LevelPool->GetSharedObjectPoolComponent()->GetNumResting(ABulletActorBase::StaticClass()), 0);
    // Five frames plus 1.1 seconds exceed the record's lifetime of 1 second, so the bullet's life
    // ends within this step and the resting count goes from 0 to 1.
    Level.Runs().GetLoop().AdvanceSeconds(1.1);
    EXPECT_EQ(LevelPool->GetSharedObjectPoolComponent()->GetNumResting(ABulletActorBase::StaticClass()), 1)
        << "back at rest after its life";
    (void)Start;
    Notify->MarkAsGarbage();
}

namespace
{
// An enemy whose character data marks it large.
class ATestLargeEnemy : public ACharacterBase
{
    DECLARE_CLASS(ATestLargeEnemy, ACharacterBase)
public:
    ATestLargeEnemy() { bLargeEnemy = true; }
};

// A character that can be pulled: a pull distance and duration of its own.
class ATestPulledEnemy : public ACharacterBase
{
    DECLARE_CLASS(ATestPulledEnemy, ACharacterBase)
public:
    ATestPulledEnemy()
    {
        PullDistance = 200.0f;
        PullDuration = 0.5f;
    }
};
} // namespace

IMPLEMENT_CLASS(ATestLargeEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ATestPulledEnemy, "/Script/ProductionTests") {}

TEST_F(NotifyBulletPlayerTest, APullBulletRushesToALargeEnemyAndDoesNothingOnABlockOrAShield)
{
    auto* Notify = NewObject<UNotifyPullBullet>();
    Garbage.Add(Notify);
    Notify->BulletProperty.BulletActorClass.BulletActorClass = ABulletActorBase::StaticClass();
    Notify->BulletProperty.BulletActorClass.PoolTag = TAG_Pool_Character;
    // Differs from the 3000 that the rush shot gives by default, so the check further down shows
    // that this very value reached the event.
    Notify->PullRushParams.RushSpeed = 1234.0f;
    auto* Listener = NewObject<URushListener>();
    Garbage.Add(Listener);
    Player->OnPlayerRushAttackEvent.AddDynamic(Listener, &URushListener::HandleRush);
    Notify->Notify(Player->GetMesh(), nullptr, Event);
    EXPECT_EQ(Notify->GetNotifyPlayer(), Player);
    ABulletActorBase* Bullet = nullptr;
    // The bullet is looked up in the world instead of in a list kept by the notify. Bullets
    // resting in a pool are skipped, and if several were out, the last one visited would be kept.
    for (TActorIterator<ABulletActorBase> It(Game.World()); It; ++It)
    {
        Bullet = It->IsInPool() ? Bullet : *It;
    }
    ASSERT_NE(Bullet, nullptr) << "one bullet";
    ASSERT_TRUE(Bullet->OnBulletTargetHit.Contains(Notify, TEXT("OnBulletTargetHit")));

    ATestLargeEnemy* Large = Game.World()->SpawnActor<ATestLargeEnemy>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
    ACharacterBase* Bearer = Game.World()->SpawnActor<ACharacterBase>(FVector(800.0, 0.0, 0.0), FRotator::ZeroRotator);
    ABulletTestDecoy* Shield = Game.World()->SpawnActor<ABulletTestDecoy>();
    Shield->Body = Bearer;
    DamageResult Blocked;
    Blocked.Resolve = EDamageResolve::Blocked;
    DamageResult Hit;
    Hit.Resolve = EDamageResolve::Hit;
    // Each of these two broadcasts spoils one condition: a large enemy that blocked, then a full
    // hit on a shield with a bearer. The rush shot goes to such a bearer; the pull does not. No
    // frame is ticked in this test, so the hits are the ones broadcast by hand.
    Bullet->OnBulletTargetHit.Broadcast(Bullet, Large, Blocked);
    Bullet->OnBulletTargetHit.Broadcast(Bullet, Shield, Hit);
    EXPECT_TRUE(Listener->Locations.IsEmpty()) << "a block or a shield neither pulls nor rushes";
    EXPECT_EQ(Player->GetPullTarget(), nullptr);
    Bullet->OnBulletTargetHit.Broadcast(Bullet, Large, Hit);
    ASSERT_EQ(Listener->Locations.Num(), 1);
    EXPECT_TRUE(Listener->Locations[0].Equals(FVector(500.0, 0.0, 0.0)));
    EXPECT_FLOAT_EQ(Listener->Speeds[0], 1234.0f);
    EXPECT_EQ(Player->GetPullTarget(), nullptr) << "a large enemy is not pulled";

    // Back in its pool, the bullet lets go, and so does the player's capsule.
    Player->GetCapsuleComponent()->OnComponentHit.AddUniqueDynamic(Player, &ACharacterBase::OnPullHitTarget);
    // The capsule binding was added by hand just above, because a large enemy starts no pull and
    // there would be nothing to remove. The return must clear it along with the bullet's own
    // binding.
    Bullet->ReturnToPool();
    EXPECT_FALSE(Bullet->OnBulletTargetHit.Contains(Notify, TEXT("OnBulletTargetHit")));
    EXPECT_FALSE(Player->GetCapsuleComponent()->OnComponentHit.Contains(Player, TEXT("OnPullHitTarget")));
}

TEST_F(NotifyBulletPlayerTest, APullBulletPullsAnOrdinaryCharacterUntilItTouchesThePlayer)
{
    auto* Notify = NewObject<UNotifyPullBullet>();
    Garbage.Add(Notify);
    Notify->BulletProperty.BulletActorClass.BulletActorClass = ABulletActorBase::StaticClass();
    Notify->BulletProperty.BulletActorClass.PoolTag = TAG_Pool_Character;
    Notify->BulletProperty.PullDistanceMultiply = 1.0f;
    Notify->Notify(Player->GetMesh(), nullptr, Event);
    ABulletActorBase* Bullet = nullptr;
    for (TActorIterator<ABulletActorBase> It(Game.World()); It; ++It)
    {
        Bullet = It->IsInPool() ? Bullet : *It;
    }
    ASSERT_NE(Bullet, nullptr) << "one bullet";
    ATestPulledEnemy* Enemy =
        Game.World()->SpawnActor<ATestPulledEnemy>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Enemy, nullptr);
    DamageResult Hit;
    Hit.Resolve = EDamageResolve::Hit;
    Bullet->OnBulletTargetHit.Broadcast(Bullet, Enemy, Hit);
    EXPECT_EQ(Player->GetPullTarget(), Enemy) << "an ordinary character is pulled to the player";
    EXPECT_TRUE(Player->GetCapsuleComponent()->OnComponentHit.Contains(Player, TEXT("OnPullHitTarget")))
        << "until it touches the player's capsule";
    // No touch has happened yet, so this shows that the bullet's return alone also removes the
    // capsule binding. Otherwise a later bump into the capsule would still call OnPullHitTarget.
    Bullet->ReturnToPool();
    EXPECT_FALSE(Player->GetCapsuleComponent()->OnComponentHit.Contains(Player, TEXT("OnPullHitTarget")));
}
