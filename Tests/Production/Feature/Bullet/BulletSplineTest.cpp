// Bullets on splines: the manager's riding, launching, transfers and discards, the notifies that
// fill, launch, send and discard its bullets, and the engine's spline component they ride on.
#include <gtest/gtest.h>

#include "Animation/AnimTypes.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SplineComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Bullet/BulletProjectileComponent.h"
#include "Feature/Bullet/BulletSplineManager.h"
#include "Feature/Bullet/Notify/NotifySplineBullets.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PoolFunctionLibrary.h"
#include "ProductionProjectDir.h"
#include "SharedObjectPool.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// A straight spline of Length along local X under the manager's SplineRoot.
USplineComponent* AddSpline(ABulletSplineManager& Manager, const TCHAR* Name, double Length)
{
    // The name given here is the one GetSplineByName looks for, and the attachment puts the spline
    // under the root where managers find theirs.
    auto* Spline = NewObject<USplineComponent>(&Manager, FName(Name));
    Spline->SetupAttachment(Manager.SplineRoot);
    Spline->RegisterComponent();
    // False puts off rebuilding the curve; the last call below passes true and rebuilds it once
    // for all the changes. Linear points make the length the plain distance between them.
    Spline->SetSplinePoints({FVector::ZeroVector, FVector(Length, 0.0, 0.0)}, ESplineCoordinateSpace::Local,
                            false);
    Spline->SetSplinePointType(0, ESplinePointType::Linear, false);
    Spline->SetSplinePointType(1, ESplinePointType::Linear, true);
    return Spline;
}
} // namespace

// Gives each test two living enemies 2000 cm apart, each with its own bullet pool. Only the Caster
// has an attacking target, so a notify fired on its mesh can reach the Target's manager, while one
// fired on the Target's mesh has nobody to aim at.
class BulletSplineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Caster = SpawnEnemy(FVector::ZeroVector);
        Target = SpawnEnemy(FVector(0.0, 2000.0, 0.0));
        ASSERT_TRUE(Caster && Target);
        Caster->SetAttackingTarget(Target);
    }
    UWorld* World() const { return Game.World(); }

    // An enemy with its own pool ("Pool.Character") standing where it is put.
    ACharacterAIBase* SpawnEnemy(const FVector& Location)
    {
        auto* Enemy = World()->SpawnActor<ACharacterAIBase>(Location, FRotator::ZeroRotator);
        if (Enemy)
        {
            // Bullet() finds this pool by its class on the character, so an enemy without it could
            // not supply any bullets.
            NewObject<USharedObjectPool>(Enemy)->RegisterComponent();
            // Keeps the enemy where it was put; the distances in the tests are measured from these
            // places.
            Enemy->GetCharacterMovement()->SetComponentTickEnabled(false);
            // Above the minimum, so the enemy counts as living; the sending test lowers it to make
            // a dead target.
            Enemy->HitPoint.Value = 100.0f;
        }
        return Enemy;
    }
    ABulletSplineManager* ManagerOf(ACharacterBase& Character, double Length = 1000.0)
    {
        // The last argument creates a manager when the character has none; with false the call
        // only looks. Once a manager is being destroyed, the next call yields a new one, which
        // several tests use to start afresh.
        ABulletSplineManager* Manager =
            ABulletSplineManager::FindSplineManager(&Character, ABulletSplineManager::StaticClass(), true);
        // The ring is added only once per manager, so Length counts on the first call and is
        // ignored afterwards.
        if (Manager && !Manager->GetSplineByName(TEXT("Ring")))
        {
            AddSpline(*Manager, TEXT("Ring"), Length);
        }
        return Manager;
    }
    // A manual bullet drawn from the character's pool, waiting where it is.
    ABulletActorBase* Bullet(ACharacterBase& Owner)
    {
        bool bSuccess = false;
        // The spawn is deferred so that the owner and the manual flag are set before it finishes.
        // Set later, they would miss the activation, and the bullet could fly off instead of
        // waiting for its spline.
        auto* Drawn = Cast<ABulletActorBase>(UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
            World(), Owner.FindComponentByClass<USharedObjectPool>(), ABulletActorBase::StaticClass(),
            FPoolSpawnOptions(), FTransform::Identity, ESpawnActorCollisionHandlingMethod::AlwaysSpawn,
            &Owner, false, bSuccess));
        if (Drawn)
        {
            Drawn->BulletOwner = &Owner;
            Drawn->bManualActivate = true;
            UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Drawn, FTransform::Identity);
        }
        return Drawn;
    }
    TArray<ABulletActorBase*> Attach(ABulletSplineManager& Manager, ACharacterBase& Owner, int32 Count,
                                     float PlayRate = 0.0f, float Offset = 0.0f)
    {
        // Bullets are returned in the order they were attached, so on an empty manager index 0 is
        // the oldest and matches container 0. With the default play rate of 0 they stand still on
        // the spline.
        TArray<ABulletActorBase*> Bullets;
        for (int32 Index = 0; Index < Count; ++Index)
        {
            ABulletActorBase* New = Bullet(Owner);
            // Every bullet gets the fixture's Target, whoever owns it. A refused attach is
            // reported but does not stop the loop.
            EXPECT_TRUE(Manager.AttachBulletToSpline(TEXT("Ring"), PlayRate, Offset, New, Target));
            Bullets.Add(New);
        }
        return Bullets;
    }
    void Frames(int32 Count) { Game.TickFrames(Count); }

    FEngineTestFixture Game;
    ACharacterAIBase* Caster = nullptr;
    ACharacterAIBase* Target = nullptr;
};

TEST_F(BulletSplineTest, TheSplineComponentMeasuresAndPlacesAlongItself)
{
    ABulletSplineManager* Manager = ManagerOf(*Caster);
    ASSERT_NE(Manager, nullptr);
    // The spline was added as "Ring".
    USplineComponent* Ring = Manager->GetSplineByName(TEXT("ring"));
    ASSERT_NE(Ring, nullptr) << "names compare without case";
    EXPECT_EQ(Manager->GetSplineByName(TEXT("Nowhere")), nullptr);
    EXPECT_NEAR(Ring->GetSplineLength(), 1000.0f, 0.5f);
    EXPECT_TRUE(Ring->GetLocationAtDistanceAlongSpline(250.0f, ESplineCoordinateSpace::Local)
                    .Equals(FVector(250.0, 0.0, 0.0), 0.5));
    // Moves the character and not the manager. The height is then compared with the root's own, so
    // the check does not depend on where the root sits on the character.
    Caster->SetActorLocation(FVector(0.0, 0.0, 300.0));
    EXPECT_NEAR(Ring->GetLocationAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::World).Z,
                Manager->SplineRoot->GetComponentLocation().Z, 0.01)
        << "it follows its parent";
    EXPECT_TRUE(Ring->GetLocationAtDistanceAlongSpline(5000.0f, ESplineCoordinateSpace::Local)
                    .Equals(FVector(1000.0, 0.0, 0.0), 0.5))
        << "beyond the end: the end";
    // Both points fall on the origin, so the length is zero; asking for a place along it must
    // still give that point and not the result of a division by zero.
    USplineComponent* Point = AddSpline(*Manager, TEXT("Point"), 0.0);
    EXPECT_FLOAT_EQ(Point->GetSplineLength(), 0.0f);
    EXPECT_TRUE(Point->GetLocationAtDistanceAlongSpline(10.0f, ESplineCoordinateSpace::Local).IsNearlyZero());
}

// The first n containers are the oldest bullets, and within them the launch runs backwards:
// container i waits (n - 1 - i) steps. For three bullets and 0.2 s that is 0.4, 0.2 and 0.
TEST_F(BulletSplineTest, LaunchesGoFromTheLastOfTheFirstNWithGrowingDelays)
{
    struct FCase
    {
        const TCHAR* Name;
        int32 Held;
        int32 Launched;
        bool bManagerGoes;
    };
    for (const FCase& Case :
         {FCase{TEXT("three of three"), 3, 3, true}, FCase{TEXT("two of four"), 4, 2, false}})
    {
        ABulletSplineManager* Manager = ManagerOf(*Caster);
        ASSERT_NE(Manager, nullptr) << Case.Name;
        // The manager may destroy itself during the frames below, so it is watched through a weak
        // pointer.
        const TWeakObjectPtr<ABulletSplineManager> Weak(Manager);
        TArray<ABulletActorBase*> Bullets = Attach(*Manager, *Caster, Case.Held);
        Manager->DiscardBulletsInSplineAndActivateBulletInstantly(Case.Launched, 0.2f,
                                                                  BulletOverrideParameter());
        for (int32 Index = 0; Index < Case.Launched; ++Index)
        {
            // Read before any frame runs, while the launched bullets are still in the list and
            // their delays are untouched.
            EXPECT_NEAR(Manager->AttachingBulletContainers[Index].DelayActivate,
                        0.2f * float(Case.Launched - 1 - Index), 1e-5)
                << Case.Name << " " << Index;
        }
        Frames(1);
        EXPECT_TRUE(Bullets[Case.Launched - 1]->IsActivated())
            << Case.Name << ": the last of the first n at once";
        EXPECT_FALSE(Bullets[0]->IsActivated()) << Case.Name;
        // 13 frames in all, or 0.217 s, just past the second launch at 0.2 s.
        Frames(12);
        EXPECT_TRUE(Bullets[Case.Launched - 2]->IsActivated()) << Case.Name;
        // Only with three launched does the oldest still wait for 0.4 s; with two it is the one
        // just checked as activated.
        EXPECT_FALSE(Bullets[0]->IsActivated() && Case.Launched == 3) << Case.Name;
        // 26 frames in all, or 0.433 s, just past the third launch at 0.4 s.
        Frames(13);
        EXPECT_TRUE(Bullets[0]->IsActivated()) << Case.Name;
        for (int32 Index = Case.Launched; Index < Case.Held; ++Index)
        {
            EXPECT_FALSE(Bullets[Index]->IsActivated()) << Case.Name << ": the newest keep riding";
        }
        Frames(1);
        // A manager whose last bullet has been launched destroys itself; one with bullets left
        // stays.
        EXPECT_EQ(!Weak.IsValid() || Weak->IsActorBeingDestroyed(), Case.bManagerGoes) << Case.Name;
        if (Weak.IsValid())
        {
            // Clears the bullets still riding, and their manager with them, before the next case
            // asks for one.
            Weak->DiscardAllBulletsInSpline(true);
        }
        Frames(1);
    }
}

TEST_F(BulletSplineTest, RidingLoopsAndOffsetsSpaceTheBullets)
{
    ABulletSplineManager* Manager = ManagerOf(*Caster);
    ASSERT_NE(Manager, nullptr);
    // The rate is in splines a second and the offset in centimetres: 0.5 covers 500 cm a second,
    // and 100 cm on a spline of 1000 shifts each further bullet by 0.1 of its length.
    TArray<ABulletActorBase*> Bullets = Attach(*Manager, *Caster, 3, 0.5f, 100.0f);
    for (int32 Index = 0; Index < 3; ++Index)
    {
        EXPECT_NEAR(Manager->AttachingBulletContainers[Index].CurrentAlpha, 0.1f * float(Index), 1e-5);
    }
    const FVector Start = Manager->GetSplineByName(TEXT("Ring"))
                              ->GetLocationAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::World);
    Frames(61);
    // The tolerance is a little more than one frame's ride of 8.3 cm.
    EXPECT_NEAR(FVector::Dist(Bullets[0]->GetActorLocation(), Start), 500.0, 10.0)
        << "half the spline in 1 s";
    Frames(61);
    EXPECT_LT(FVector::Dist(Bullets[0]->GetActorLocation(), Start), 10.0)
        << "round in 2 s, back at its start";
}

TEST_F(BulletSplineTest, ATransferRidesOutItsDelayThenFliesAndJoinsTheNewSpline)
{
    ABulletSplineManager* Source = ManagerOf(*Caster);
    ABulletSplineManager* Destination = ManagerOf(*Target);
    ASSERT_TRUE(Source && Destination);
    const TWeakObjectPtr<ABulletSplineManager> Emptied(Source);
    ABulletActorBase* Sent = Attach(*Source, *Caster, 1, 0.1f)[0];
    // The container changes hands in this call, before the delay has run: it leaves the source's
    // list at once and waits in the destination's transfer list.
    ASSERT_TRUE(Destination->TransferBulletToSpline(TEXT("Ring"), 0, Source, 2000.0f, 1.0f, nullptr, 0.5f));
    EXPECT_EQ(Source->GetAttachingBulletContainerCount(), 0);
    ASSERT_EQ(Destination->TransferAttachingBulletContainers.Num(), 1);
    EXPECT_FALSE(Destination->TransferBulletToSpline(TEXT("Ring"), 5, Source, 2000.0f, 0.0f, nullptr, 0.5f))
        << "no container at the index";
    // Half of the 1 s delay. At a rate of 0.1 the bullet has covered only about 50 cm of its old
    // spline.
    Frames(30);
    EXPECT_LT(FVector::Dist(Sent->GetActorLocation(), Caster->GetActorLocation()), 1000.0)
        << "still riding its old spline";
    // 150 frames, or 2.5 s in all, hold the delay, the flight of about 2000 cm and the start of
    // the new ride. The time of arrival is not fixed exactly, so the check below allows any X
    // along the ring.
    Frames(120);
    EXPECT_TRUE(Destination->TransferAttachingBulletContainers.IsEmpty());
    ASSERT_EQ(Destination->GetAttachingBulletContainerCount(), 1);
    // The play rate given with the transfer replaces the 0.1 of the old spline.
    EXPECT_FLOAT_EQ(Destination->AttachingBulletContainers[0].PlayRate, 0.5f);
    const FVector Goal = Destination->GetSplineByName(TEXT("Ring"))
                             ->GetLocationAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::World);
    const FVector Along = Sent->GetActorLocation() - Goal;
    EXPECT_TRUE(FMath::Abs(Along.Y) < 1.0 && FMath::Abs(Along.Z) < 1.0 && Along.X >= 0.0 && Along.X < 1000.0)
        << "joined at the start, riding on: " << Along.X << " " << Along.Y;
    EXPECT_TRUE(!Emptied.IsValid() || Emptied->IsActorBeingDestroyed()) << "all its bullets sent away";

    // A discard while bullets are in transfer empties both lists.
    Source = ManagerOf(*Caster);
    ASSERT_NE(Source, nullptr);
    // The destination now has two riding bullets, Sent and this one, and gets a third in transfer
    // below.
    Attach(*Destination, *Target, 1);
    ABulletActorBase* Flying = Attach(*Source, *Caster, 1)[0];
    ASSERT_TRUE(Destination->TransferBulletToSpline(TEXT("Ring"), 0, Source, 10.0f, 0.0f, nullptr, 0.5f));
    // Called with no frame in between, so the third bullet is still in the transfer list.
    Destination->DiscardAllBulletsInSpline(true);
    EXPECT_TRUE(Destination->AttachingBulletContainers.IsEmpty());
    EXPECT_TRUE(Destination->TransferAttachingBulletContainers.IsEmpty());
    EXPECT_TRUE(Flying->IsInPool()) << "without a life span it goes back at once";
    EXPECT_TRUE(Sent->IsInPool());
}

TEST_F(BulletSplineTest, TheDiscardTagDeathsAndTheLimitOfTheManager)
{
    ABulletSplineManager* Manager = ManagerOf(*Caster);
    ASSERT_NE(Manager, nullptr);
    TArray<ABulletActorBase*> Bullets = Attach(*Manager, *Caster, 2);
    // The parent tag comes first: a match by tag family instead of by exact tag would already
    // discard the bullets here.
    Caster->OnReceiveAttackDelegateEvent.Broadcast(
        TAG_Developer_Attack_DiscardBulletsFromSpline.GetTag().RequestDirectParent());
    EXPECT_EQ(Manager->GetAttachingBulletContainerCount(), 2) << "only the exact tag";
    Caster->OnReceiveAttackDelegateEvent.Broadcast(TAG_Developer_Attack_DiscardBulletsFromSpline);
    // No frame is ticked: the manager goes and its bullets are pooled within the broadcast itself.
    EXPECT_TRUE(Manager->IsActorBeingDestroyed());
    EXPECT_TRUE(Bullets[0]->IsInPool() && Bullets[1]->IsInPool());

    Manager = ManagerOf(*Caster);
    ASSERT_NE(Manager, nullptr);
    Manager->MaxBulletCount = 5;
    Attach(*Manager, *Caster, 5);
    ABulletActorBase* Sixth = Bullet(*Caster);
    EXPECT_FALSE(Manager->AttachBulletToSpline(TEXT("Ring"), 0.0f, 0.0f, Sixth, Target))
        << "a sixth on a full five";
    EXPECT_FALSE(Manager->AttachBulletToSpline(TEXT("Nowhere"), 0.0f, 0.0f, Sixth, Target));
    DamageResult Dead;
    Dead.bIsDead = true;
    // A default result is a hit that did not kill, and it must leave the manager alone.
    Caster->OnEventDamageResult.Broadcast(DamageResult());
    EXPECT_FALSE(Manager->IsActorBeingDestroyed());
    Caster->OnEventDamageResult.Broadcast(Dead);
    EXPECT_TRUE(Manager->IsActorBeingDestroyed()) << "a hit of the character that killed";

    // A manager removed otherwise gives its bullets back first.
    Manager = ManagerOf(*Caster);
    ASSERT_NE(Manager, nullptr);
    TArray<ABulletActorBase*> Riding = Attach(*Manager, *Caster, 2);
    // Destroyed directly, without a discard, so the bullets have to be handed back as part of the
    // manager's own removal.
    Manager->Destroy();
    EXPECT_TRUE(Riding[0]->IsInPool() && Riding[1]->IsInPool());
}

TEST_F(BulletSplineTest, LaunchOverridesReachTheBullets)
{
    ABulletSplineManager* Manager = ManagerOf(*Caster);
    ASSERT_NE(Manager, nullptr);
    ABulletActorBase* Shot = Attach(*Manager, *Caster, 1)[0];
    // Each value counts only together with its flag, and Speed and MaxSpeed share one. The values
    // are read back without a frame, so the launch call itself must write them to the bullet.
    BulletOverrideParameter Record;
    Record.bOverrideDelayAfterHit = true;
    Record.DelayAfterHit = 0.3f;
    Record.bIsOverrideSpeed = true;
    Record.Speed = 700.0f;
    Record.MaxSpeed = 900.0f;
    Record.bOverrideDamage = true;
    Record.Damage.AttackDamageOverrideAmount = 12.0f;
    Record.bOverrideLifeTime = true;
    Record.LifeTime = 2.0f;
    Manager->DiscardBulletsInSplineAndActivateBulletInstantly(1, 0.0f, Record);
    // The record's delay after a hit ends up in the bullet's activation delay, under a different
    // name.
    EXPECT_FLOAT_EQ(Shot->DelayActivate, 0.3f);
    EXPECT_FLOAT_EQ(Shot->ProjectileComponent->InitialSpeed, 700.0f);
    EXPECT_FLOAT_EQ(Shot->ProjectileComponent->MaxSpeed, 900.0f);
    EXPECT_FLOAT_EQ(Shot->DamageCalculation.AttackDamageOverrideAmount, 12.0f);
    EXPECT_FLOAT_EQ(Shot->LifeSpanPool, 2.0f);
    // Homing is not part of the record: the launch switches it on and aims at the target given
    // when the bullet was attached.
    EXPECT_TRUE(Shot->ProjectileComponent->IsHomingProjectile);
    EXPECT_EQ(Shot->ProjectileComponent->HomingTarget, Target);
}

// ---- The notifies -----------------------------------------------------------------------------------

TEST_F(BulletSplineTest, TheActivateNotifyLaunchesTheOldestWithItsSteps)
{
    auto* Notify = NewObject<UNotifyActivateBulletOnSpline>();
    Notify->TargetBulletSpline = ABulletSplineManager::StaticClass();
    Notify->AttackBulletAmount = 3;
    Notify->DelayBetweenBullet = 0.5f;
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("Activate Bullet On Spline"));
    // The Target has no attacking target of its own. The lookup below passes false, so that the
    // check cannot create the manager it is looking for.
    Notify->Notify(Target->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(ABulletSplineManager::FindSplineManager(Caster, ABulletSplineManager::StaticClass(), false),
              nullptr)
        << "never created";

    // The notify is fired on the Caster but by default acts on the manager of the character it
    // attacks.
    ABulletSplineManager* Manager = ManagerOf(*Target);
    ASSERT_NE(Manager, nullptr);
    Attach(*Manager, *Target, 5);
    Notify->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    // The same backward order as a direct launch: 0.5 * (3 - 1 - Index).
    const float Expected[] = {1.0f, 0.5f, 0.0f};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        EXPECT_TRUE(Manager->AttachingBulletContainers[Index].bStartActive);
        EXPECT_FLOAT_EQ(Manager->AttachingBulletContainers[Index].DelayActivate, Expected[Index]);
    }
    EXPECT_FALSE(Manager->AttachingBulletContainers[3].bStartActive);
    EXPECT_FALSE(Manager->AttachingBulletContainers[4].bStartActive);

    // All of an empty manager of the owner's: nothing.
    ABulletSplineManager* Own = ManagerOf(*Caster);
    // Switches the notify from the attacked character's manager to the Caster's own, which holds
    // nothing yet.
    Notify->bActivateOwnerBulletSpline = true;
    Notify->bActivateAllBullet = true;
    Notify->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Own->GetAttachingBulletContainerCount(), 0);
}

TEST_F(BulletSplineTest, TheSpawnNotifyFillsOnlyTheRoomLeftOnEachCastersOwnManager)
{
    auto* Notify = NewObject<UNotifySpawnBulletAndAttachToSpline>();
    Notify->SplineManagerClass = ABulletSplineManager::StaticClass();
    Notify->SplineName = TEXT("Ring");
    Notify->Offset = 100.0f;
    BulletClass Record;
    Record.BulletActorClass = ABulletActorBase::StaticClass();
    Record.PoolTag = TAG_Pool_Character;
    // Two records ask for two bullets a firing; with three riding and a limit of five, that is
    // exactly the room left.
    Notify->BulletActorClasses = {Record, Record};
    ABulletSplineManager* Manager = ManagerOf(*Caster);
    ASSERT_NE(Manager, nullptr);
    Manager->MaxBulletCount = 5;
    Attach(*Manager, *Caster, 3);
    Notify->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Manager->GetAttachingBulletContainerCount(), 5);
    EXPECT_EQ(Notify->GetNumSpawnedBullets(), 2);
    Notify->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    // The count is started anew at each firing, so the two bullets from before no longer show.
    EXPECT_EQ(Notify->GetNumSpawnedBullets(), 0) << "full: none spawned, and the list holds only this firing";
    // Index 4 is the last bullet this notify added, after the three attached by hand.
    ABulletActorBase* Riding = Manager->AttachingBulletContainers[4].BulletActor.Get();
    ASSERT_NE(Riding, nullptr);
    EXPECT_TRUE(Riding->bManualActivate);
    EXPECT_FALSE(Riding->IsActivated());
    // The spawned bullets take the Caster's attacking target.
    EXPECT_EQ(Manager->AttachingBulletContainers[4].TargetActor.Get(), Target);

    // A second caster on the same notify rides its own splines.
    ABulletSplineManager* Other = ManagerOf(*Target);
    ASSERT_NE(Other, nullptr);
    // The first manager is full, so a notify that kept hold of it would add nothing here.
    Notify->Notify(Target->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Other->GetAttachingBulletContainerCount(), 2);
    EXPECT_EQ(Manager->GetAttachingBulletContainerCount(), 5);

    // An unknown spline: the bullets go back at once.
    Notify->SplineName = TEXT("Nowhere");
    // A new enemy has no bullets yet, so the failure comes from the spline's name and not from a
    // lack of room.
    auto* Third = SpawnEnemy(FVector(2000.0, 0.0, 0.0));
    Notify->Notify(Third->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(Game.Log().Contains(TEXT("has no spline named Nowhere")));
    for (ABulletActorBase* Spawned : Notify->GetSpawnBullets())
    {
        EXPECT_TRUE(Spawned->IsInPool());
    }
}

TEST_F(BulletSplineTest, SendingNeedsALivingTargetAndSpacesTheTransfers)
{
    auto* Notify = NewObject<UNotifySendBulletsFromSplineToTargetsSpline>();
    Notify->TargetSplineName = TEXT("Ring");
    Notify->Delay = 0.25f;
    Notify->OwnerBulletSplineManager = ABulletSplineManager::StaticClass();
    Notify->TargetBulletSplineManager = ABulletSplineManager::StaticClass();
    ABulletSplineManager* Source = ManagerOf(*Caster);
    ABulletSplineManager* Destination = ManagerOf(*Target);
    ASSERT_TRUE(Source && Destination);
    TArray<ABulletActorBase*> Bullets = Attach(*Source, *Caster, 3);
    // The actor still exists, so the notify has to look at its hit points and not just at the
    // pointer.
    Target->HitPoint.Value = Target->HitPoint.MinValue;
    Notify->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Source->GetAttachingBulletContainerCount(), 3) << "a dead target: nothing";
    Target->HitPoint.Value = 100.0f;
    Notify->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Source->GetAttachingBulletContainerCount(), 0);
    ASSERT_EQ(Destination->TransferAttachingBulletContainers.Num(), 3);
    for (int32 Index = 0; Index < 3; ++Index)
    {
        const TransferAttachingBulletContainer& Transfer =
            Destination->TransferAttachingBulletContainers[Index];
        // The transfers leave one after another, at 0, 0.25 and 0.5 s.
        EXPECT_FLOAT_EQ(Transfer.DelayTransition, 0.25f * float(Index));
        // Sending takes the bullets from the end of the list: transfer 0 holds Bullets[2] and
        // transfer 2 holds Bullets[0].
        EXPECT_EQ(Transfer.BulletContainer.BulletActor.Get(), Bullets[2 - Index]) << "the newest first";
        // The emptied source must not pool the bullets it has given away.
        EXPECT_FALSE(Bullets[Index]->IsInPool()) << "taken over, not pooled";
    }
}

TEST_F(BulletSplineTest, DiscardAndSurroundNotifies)
{
    ABulletSplineManager* Manager = ManagerOf(*Caster);
    ASSERT_NE(Manager, nullptr);
    TArray<ABulletActorBase*> Bullets = Attach(*Manager, *Caster, 3);
    auto* Discard = NewObject<UNotifyDiscardBulletsFromSpline>();
    // With an amount instead of all, the notify launches that many bullets rather than putting
    // them back.
    Discard->bIsDiscardAllBullets = false;
    Discard->DiscardAmount = 2;
    Discard->SplineManagerClass = ABulletSplineManager::StaticClass();
    Discard->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    // The launch only marks the containers; the bullets are activated by the frame that follows.
    Frames(1);
    EXPECT_TRUE(Bullets[0]->IsActivated() && Bullets[1]->IsActivated()) << "the oldest two launched at once";
    EXPECT_FALSE(Bullets[2]->IsActivated());

    auto* Surround = NewObject<UNotifyBulletSurroundAttackFromSpline>();
    Surround->TargetBulletSplineManager = ABulletSplineManager::StaticClass();
    Surround->DelayAfterFinish = 0.7f;
    EXPECT_EQ(Surround->GetNotifyName(), TEXT("Surround Bullet Attack Collision From Spline"));
    ABulletSplineManager* TargetsManager = ManagerOf(*Target);
    // Rides on the attacked character's manager, which the notify below reaches from the Caster's
    // mesh.
    ABulletActorBase* Around = Attach(*TargetsManager, *Target, 1)[0];
    Surround->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(TargetsManager->AttachingBulletContainers[0].bStartActive);
    EXPECT_FLOAT_EQ(Around->DelayActivate, 0.0f) << "the delay after finish has no override flag";

    // Bullets[2] is the only one still riding, so discarding everything empties the manager and
    // removes it.
    Discard->bIsDiscardAllBullets = true;
    Discard->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(Manager->IsActorBeingDestroyed());
    EXPECT_FALSE(Bullets[2]->IsInPool()) << "without bReturnToPullInstantly it stays where it is";
}

TEST(BulletSplineContentClass, TheRingManagersSplinesAreEachManagersOwnUnderItsRoot)
{
    // The _C ending names the class generated from the blueprint, which is what can be spawned,
    // and not the blueprint asset itself.
    constexpr const TCHAR* ClassPath =
        TEXT("/Game/Characters/Enemy/Attacks/BP_RingSplineManager.BP_RingSplineManager_C");
    // Takes the loaded class and its package out of use again for later tests. As a destructor it
    // also runs when an ASSERT leaves the test early, and being declared before Game it runs after
    // the world is gone.
    struct FUnload
    {
        ~FUnload()
        {
            // FindObject looks without loading, so after a failed load there is nothing to mark.
            if (UClass* Class = FindObject<UClass>(nullptr, ClassPath))
            {
                Class->GetOutermost()->MarkAsGarbage();
                Class->MarkAsGarbage();
            }
        }
    } Unload;
    FEngineTestOptions Options;
    // The class is read from the project's content on disk, which a file system in memory would
    // not hold.
    Options.bMemoryFileSystem = false;
    FEngineTestFixture Game(Options);
    ASSERT_TRUE(Game.IsReady());
    // Has to be set before LoadClass, which resolves the /Game path through it.
    FAssetRegistry::Get().SetContentDir(GetProductionProjectDir() + TEXT("/Content"));
    UClass* ManagerClass = LoadClass<ABulletSplineManager>(nullptr, ClassPath);
    ASSERT_NE(ManagerClass, nullptr);
    auto* First = Game.World()->SpawnActor<ABulletSplineManager>(ManagerClass, FVector::ZeroVector,
                                                                 FRotator::ZeroRotator);
    auto* Second = Game.World()->SpawnActor<ABulletSplineManager>(ManagerClass, FVector(1000, 0, 0),
                                                                  FRotator::ZeroRotator);
    ASSERT_TRUE(First && Second);
    USplineComponent* Ring = First->GetSplineByName(TEXT("ring"));
    ASSERT_NE(Ring, nullptr) << "found under SplineRoot, by a name in any case";
    // Two instances of one class must each get a component of their own; sharing the class's
    // spline would make both rings move as one.
    EXPECT_NE(Ring, Second->GetSplineByName(TEXT("Ring")));
    EXPECT_EQ(Ring->GetOwner(), First);
    EXPECT_TRUE(Ring->IsRegistered());
    EXPECT_TRUE(Ring->IsClosedLoop());
    // The circumference is about 754 cm. The wide tolerance leaves room for a curve through a few
    // points, which is not an exact circle.
    EXPECT_NEAR(Ring->GetSplineLength(), 2.0 * 3.14159 * 120.0, 60.0) << "a ring of 120 cm";
    // The ring starts 120 cm along X from its centre and the second manager stands at 1000, hence
    // 1120.
    EXPECT_NEAR(Second->GetSplineByName(TEXT("Ring"))
                    ->GetLocationAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::World)
                    .X,
                1120.0, 1.0)
        << "the ring follows its own manager";
}

TEST_F(BulletSplineTest, ClearingTheManagersOfAnActorDestroysOnlyItsOwn)
{
    ABulletSplineManager* Own = ManagerOf(*Target);
    ABulletSplineManager* Other = ManagerOf(*Caster);
    ASSERT_TRUE(Own && Other);
    // A null actor is accepted, and the Caster's manager must survive this call as well as the
    // next.
    ABulletSplineManager::ClearAllSplineManagers(nullptr);
    ABulletSplineManager::ClearAllSplineManagers(Target);
    EXPECT_TRUE(Own->IsActorBeingDestroyed());
    EXPECT_FALSE(Other->IsActorBeingDestroyed());
    // The search has to leave out managers being destroyed, since no frame has passed since the
    // call.
    EXPECT_TRUE(ABulletSplineManager::FindAllSplineManagers(Target).IsEmpty());
}
