// The plain bullet notify and the spawn-bullet interface's defaults: the loop, the context (target,
// place, rotation), the pooled spawn and the bullet's set-up; then the throws.
#include "Feature/Projectile/NotifyBullet.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Bullet/BulletProjectileComponent.h"
#include "Feature/Bullet/Notify/NotifyAIThrowAttack.h"
#include "Feature/Bullet/Notify/NotifyPlayerThrowWeapon.h"
#include "Feature/Bullet/ThrowWeaponBulletActor.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "Materials/Material.h"
#include "NativeGameplayTags.h"
#include "SharedObjectPool.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Defined at namespace scope so that the tag is registered during start-up, before a test asks for
// it. The enemy throw puts it on both the spear and the enemy's list of pickable tags.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_BulletNotifyTest_Weapon, "Weapon.BulletNotifyTest");

// A caster with its own shared pool at the origin facing +X, pitched up 10 degrees, with a mesh
// of three sockets; records draw from its own pool.
class NotifyBulletTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // The 10 degree pitch is there to be recognised: a result of 10 shows that the owner's
        // rotation was used, while 0 shows a cleared or missing one.
        Caster = SpawnCaster<ACharacterBase>(FRotator(10.0, 0.0, 0.0));
        ASSERT_NE(Caster, nullptr);
        SocketMesh = Make<USkeletalMesh>();
        // The sockets sit on a root bone with an identity transform, so their offsets are also
        // their places in the mesh component's space. The three offsets differ, which lets a
        // bullet's place tell which socket it came from.
        SocketMesh->AddBone(TEXT("root"), FTransform::Identity);
        SocketMesh->AddSocket(TEXT("Hand_L"), TEXT("root"), FTransform(FVector(0.0, -30.0, 0.0)));
        SocketMesh->AddSocket(TEXT("Hand_R"), TEXT("root"), FTransform(FVector(0.0, 30.0, 0.0)));
        SocketMesh->AddSocket(TEXT("Head"), TEXT("root"), FTransform(FVector(0.0, 0.0, 80.0)));
        Caster->GetMesh()->SetSkeletalMesh(SocketMesh);
    }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    template <class T> T* Make()
    {
        T* Object = NewObject<T>();
        Garbage.Add(Object);
        return Object;
    }

    // Gives the character a pool as its own component. A failed spawn returns null without one, so
    // callers assert on the result before using it.
    template <class T> T* SpawnCaster(const FRotator& Rotation = FRotator::ZeroRotator)
    {
        T* Character = Game.World()->SpawnActor<T>(FVector::ZeroVector, Rotation);
        if (Character)
        {
            USharedObjectPool* Pool = NewObject<USharedObjectPool>(Character);
            Pool->RegisterComponent();
        }
        return Character;
    }

    // A record with no socket, offset or override set, drawing from the pool on the character.
    // Passing nullptr as the class makes a record that cannot spawn.
    static BulletClass Record(UClass* Class = ABulletActorBase::StaticClass())
    {
        BulletClass Result;
        Result.BulletActorClass = Class;
        Result.PoolTag = TAG_Pool_Character;
        return Result;
    }

    // The bullets out of the pools (drawn and not yet returned).
    template <class T = ABulletActorBase> int32 CountDrawn() const
    {
        // The iterator visits T and its subclasses, so the default also counts thrown-weapon
        // bullets. An actor resting in a pool adds 0.
        int32 Count = 0;
        for (TActorIterator<T> It(Game.World()); It; ++It)
        {
            Count += !It->IsInPool();
        }
        return Count;
    }

    FEngineTestFixture Game;
    ACharacterBase* Caster = nullptr;
    USkeletalMesh* SocketMesh = nullptr;
    TArray<UObject*> Garbage;
    const FAnimNotifyEventReference Event;
};
} // namespace

TEST_F(NotifyBulletTest, EachRecordSpawnsInListOrderAndAFailedOneDoesNotStopTheLoop)
{
    auto* Notify = Make<UNotifyBullet>();
    Notify->Notify(Caster->GetMesh(), nullptr, Event);
    EXPECT_EQ(Notify->GetNumSpawnedBullets(), 0) << "no records, no bullets";

    const TCHAR* Sockets[] = {TEXT("Hand_L"), TEXT("Hand_R"), TEXT("Head")};
    for (const TCHAR* Socket : Sockets)
    {
        BulletClass Entry = Record();
        Entry.SocketName = Socket;
        Notify->BulletActorClasses.Add(Entry);
    }
    Notify->Notify(Caster->GetMesh(), nullptr, Event);
    TArray<ABulletActorBase*> Bullets = Notify->GetSpawnBullets();
    ASSERT_EQ(Bullets.Num(), 3);
    // These repeat the socket offsets from SetUp in the order of Sockets and must change with
    // them. They are taken through the mesh component's transform because the caster is pitched,
    // so Head does not end up straight above the mesh's origin.
    const FVector Expected[] = {FVector(0.0, -30.0, 0.0), FVector(0.0, 30.0, 0.0), FVector(0.0, 0.0, 80.0)};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        EXPECT_TRUE(Bullets[Index]->GetActorLocation().Equals(
            Caster->GetMesh()->GetComponentTransform().TransformPosition(Expected[Index]), 0.01))
            << Sockets[Index];
        EXPECT_EQ(Bullets[Index]->GetOwner(), Caster);
        EXPECT_EQ(Bullets[Index]->BulletOwner.Get(), Caster);
    }

    // Bad records between good ones: no class, a class that is no bullet, no pool under the tag,
    // an unknown socket (the component's own place).
    BulletClass NoClass = Record(nullptr);
    BulletClass NotABullet = Record(APickableWeapon::StaticClass());
    BulletClass NoPool = Record();
    NoPool.PoolTag = TAG_Pool_Global;
    BulletClass UnknownSocket = Record();
    UnknownSocket.SocketName = TEXT("NoSuchSocket");
    // Of these five, the second and the last spawn; the first, third and fourth fail. A failed
    // record leaves no gap in the result, so the unknown-socket bullet is at index 1, not 4.
    Notify->BulletActorClasses = {NoClass, Record(), NotABullet, NoPool, UnknownSocket};
    Notify->Notify(Caster->GetMesh(), nullptr, Event);
    // Bullets is a local copy that still holds the three from the previous firing, so the list has
    // to be read again.
    Bullets = Notify->GetSpawnBullets();
    ASSERT_EQ(Bullets.Num(), 2) << "only the latest firing's bullets";
    EXPECT_TRUE(Bullets[1]->GetActorLocation().Equals(Caster->GetMesh()->GetComponentLocation(), 0.01));
    // The record whose class is no bullet must not leave a stray weapon out in the world either.
    EXPECT_EQ(CountDrawn<APickableWeapon>(), 0);
}

TEST_F(NotifyBulletTest, TheRotationFollowsTheDirectionMode)
{
    // Seen from the origin, 1000 ahead and 1000 up is a pitch of atan(1000 / 1000) = 45 degrees,
    // and 1000 along +Y is a yaw of 90. The second one is held as a plain actor but spawned as a
    // character, which the prediction case needs.
    ACharacterBase* Above = Game.World()->SpawnActor<ACharacterBase>(FVector(1000.0, 0.0, 1000.0), FRotator::ZeroRotator);
    AActor* Prop = Game.World()->SpawnActor<ACharacterBase>(FVector(0.0, 1000.0, 0.0), FRotator::ZeroRotator);
    ASSERT_TRUE(Above && Prop);
    struct FCase
    {
        const TCHAR* Name;
        EBulletDirectionMode Mode;
        bool bVertical;
        AActor* Target;
        FRotator Expected;
    };
    // In these rows the vertical flag turns the look-at pitch of 45 into 0 but leaves the owner's
    // 10 under None. Without a target, look-at and predict both fall back to the owner's rotation.
    // Predicting a character that stands still gives its present place, hence the yaw of 90.
    const FCase Cases[] = {
        {TEXT("none keeps the owner's pitch"), EBulletDirectionMode::None, true, Above, FRotator(10.0, 0.0, 0.0)},
        {TEXT("aim flies along the owner"), EBulletDirectionMode::AimDirection, false, Above, FRotator(10.0, 0.0, 0.0)},
        {TEXT("look at a target above"), EBulletDirectionMode::LookAtTargetByHardOrSoftLockTarget, false, Above,
         FRotator(45.0, 0.0, 0.0)},
        {TEXT("look at, cleared"), EBulletDirectionMode::LookAtTargetByHardOrSoftLockTarget, true, Above,
         FRotator(0.0, 0.0, 0.0)},
        {TEXT("look at nothing"), EBulletDirectionMode::LookAtTargetByHardOrSoftLockTarget, false, nullptr,
         FRotator(10.0, 0.0, 0.0)},
        {TEXT("predict a still character: horizontal"), EBulletDirectionMode::PredictTargetPosition, false, Prop,
         FRotator(0.0, 90.0, 0.0)},
        {TEXT("predict nothing"), EBulletDirectionMode::PredictTargetPosition, false, nullptr,
         FRotator(10.0, 0.0, 0.0)},
    };
    auto* Notify = Make<UNotifyBullet>();
    for (const FCase& Case : Cases)
    {
        Caster->SetAttackingTarget(Case.Target);
        BulletClass Entry = Record();
        Entry.BulletDirectionMode = Case.Mode;
        Entry.bIsSpawnInVertical = Case.bVertical;
        // Starting from the actor puts the spawn place at the origin, which the expected angles
        // assume.
        Entry.bUsingActorAsStartPoint = true;
        const SpawnBulletContext Context = Notify->MakeSpawnBulletContext(Entry, Caster->GetMesh());
        EXPECT_EQ(Context.TargetActor, Case.Target) << Case.Name;
        EXPECT_TRUE(Context.SpawnRotation.Equals(Case.Expected, 0.01))
            << Case.Name << ": " << Context.SpawnRotation.Pitch << " " << Context.SpawnRotation.Yaw;
    }
    // A target that is no character is not predicted: the owner's rotation.
    AActor* Plain = Game.World()->SpawnActor<AActor>();
    EXPECT_EQ(Notify->GetBulletTargetActor(SpawnBulletContext{}), nullptr) << "no owner, no target";
    // Filled by hand and passed straight to GetSpawnRotation, without the target lookup, so that a
    // plain actor can stand in as the target.
    SpawnBulletContext Context;
    Context.OwnerActor = Caster;
    Context.TargetActor = Plain;
    Context.BulletActorClass.BulletDirectionMode = EBulletDirectionMode::PredictTargetPosition;
    EXPECT_TRUE(Notify->GetSpawnRotation(Context).Equals(FRotator(10.0, 0.0, 0.0), 0.01));
    // With no owner there is no rotation to fall back on, and the result is zero.
    Context.OwnerActor = nullptr;
    EXPECT_TRUE(Notify->GetSpawnRotation(Context).Equals(FRotator::ZeroRotator));
}

TEST_F(NotifyBulletTest, TheTargetIsTheCounterTargetThenTheLockThenTheSoftLockThenTheAttackingTarget)
{
    ACharacterPlayerBase* Player = SpawnCaster<ACharacterPlayerBase>();
    ASSERT_TRUE(Player && Player->LockTargetComp);
    USoftLockPlayerComponent* SoftLock = Player->FindComponentByClass<USoftLockPlayerComponent>();
    ASSERT_NE(SoftLock, nullptr);
    // Four distinct actors, so the returned pointer tells which source it came from.
    AActor* Counter = Game.World()->SpawnActor<AActor>();
    AActor* Locked = Game.World()->SpawnActor<AActor>();
    AActor* Soft = Game.World()->SpawnActor<AActor>();
    AActor* Attacking = Game.World()->SpawnActor<AActor>();
    Player->SetAttackingTarget(Attacking);
    auto* Notify = Make<UNotifyBullet>();
    // Asks with a context that holds just the owner and the counter flag. The target must then
    // come from the owner's own state.
    auto TargetOf = [&](AActor* Owner, bool bCounter)
    {
        SpawnBulletContext Context;
        Context.OwnerActor = Owner;
        Context.BulletActorClass.bIsCounterProjectile = bCounter;
        return Notify->GetBulletTargetActor(Context);
    };
    // The player's own answer for its attacking target.
    EXPECT_EQ(TargetOf(Player, true), Player->GetAttackingTarget()) << "no counter target yet";
    // From here all four sources are set, and the lock and the soft lock are then cleared one
    // after the other. Having the lower sources present at the same time is what proves the order:
    // with everything set, a counter shot gets Counter and an ordinary one gets Locked, although
    // Soft is there too.
    Player->SetCounterAttackTarget(Counter);
    SoftLock->SoftLockTarget = Soft;
    Player->LockTargetComp->LockingTargetActor = Locked;
    EXPECT_EQ(TargetOf(Player, true), Counter);
    EXPECT_EQ(TargetOf(Player, false), Locked) << "the counter target only for counter shots";
    Player->LockTargetComp->LockingTargetActor = nullptr;
    EXPECT_EQ(TargetOf(Player, false), Soft);
    SoftLock->SoftLockTarget = nullptr;
    EXPECT_EQ(TargetOf(Player, false), Player->GetAttackingTarget());
    Caster->SetAttackingTarget(Attacking);
    EXPECT_EQ(TargetOf(Caster, true), Attacking) << "an enemy has no counter target";
    EXPECT_EQ(TargetOf(Game.World()->SpawnActor<AActor>(), false), nullptr);
}

TEST_F(NotifyBulletTest, TheSetUpOverridesTheBulletInStepOrder)
{
    ACharacterBase* Target = Game.World()->SpawnActor<ACharacterBase>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
    // A row edits a fresh record, sets the caster's attacking target, fires, and reads the outcome
    // from the bullet.
    struct FCase
    {
        const TCHAR* Name;
        TFunction<void(BulletClass&)> Edit;
        AActor* AttackingTarget;
        TFunction<void(const ABulletActorBase&)> Check;
    };
    const float DefaultSpeed = UBulletProjectileComponent::DefaultSpeed;
    const FCase Cases[] = {
        {TEXT("override then aim"),
         [](BulletClass& R)
         {
             R.bOverrideInitialSpeed = true;
             R.InitialSpeed = 1000.0f;
             R.bIsAimProjectile = true;
         },
         nullptr,
         [&](const ABulletActorBase& B)
         {
             // The override comes first and the aim multiplier second: 1000 x 2.5 = 2500. The
             // other way round, InitialSpeed would end at 1000. The override leaves MaxSpeed
             // alone, so that one is the default times 2.5.
             EXPECT_FLOAT_EQ(B.ProjectileComponent->InitialSpeed, 2500.0f);
             EXPECT_FLOAT_EQ(B.ProjectileComponent->MaxSpeed, DefaultSpeed * 2.5f);
         }},
        {TEXT("homing values without the homing flag"),
         [](BulletClass& R)
         {
             R.bIsOverrideHomingProjectile = true;
             R.HomingAccelerationMagnitude = 1.0f;
         },
         Target,
         [](const ABulletActorBase& B)
         {
             // The homing values count only together with the homing flag: the 1 given here is
             // dropped and the magnitude stays 0, even though there is a target to chase.
             EXPECT_FALSE(B.ProjectileComponent->IsHomingProjectile);
             EXPECT_FLOAT_EQ(B.ProjectileComponent->HomingAccelerationMagnitude, 0.0f);
         }},
        {TEXT("homing without an attacking target"), [](BulletClass& R) { R.bIsHomingProjectile = true; }, nullptr,
         [](const ABulletActorBase& B)
         {
             EXPECT_FALSE(B.ProjectileComponent->IsHomingProjectile);
             EXPECT_EQ(B.ProjectileComponent->HomingTarget, nullptr);
         }},
        {TEXT("homing on the attacking target"),
         [](BulletClass& R)
         {
             R.bIsHomingProjectile = true;
             R.bIsOverrideHomingProjectile = true;
         },
         Target,
         [&](const ABulletActorBase& B)
         {
             EXPECT_TRUE(B.ProjectileComponent->IsHomingProjectile);
             EXPECT_EQ(B.ProjectileComponent->HomingTarget, Target);
             // The row sets the override flag but no values, so 10000 and 800 are the record's own
             // defaults arriving on the bullet.
             EXPECT_FLOAT_EQ(B.ProjectileComponent->HomingAccelerationMagnitude, 10000.0f);
             EXPECT_FLOAT_EQ(B.ProjectileComponent->ActivateHomingDistance, 800.0f);
         }},
        {TEXT("the other overrides"),
         [](BulletClass& R)
         {
             R.bIsCounterProjectile = true;
             R.bIsOverrideArrowLifeTime = true;
             R.ArrowLifeTime = 7.0f;
             R.bIsOverrideIgnoreDeactivateWhenHit = true;
             R.bIgnoreDeactivateWhenHit = true;
             R.bIsOverrideDelayDestroyAfterHit = true;
             R.DelayDestroyAfterHit = 0.5f;
             R.bOverrideDamage = true;
             R.Damage.bIsPiercing = true;
         },
         nullptr,
         [](const ABulletActorBase& B)
         {
             // Both flags end up in the same DamageCalculation. Piercing comes from the damage
             // override and the counter flag from the record itself, so neither step may wipe out
             // what the other wrote.
             EXPECT_TRUE(B.DamageCalculation.bIsCounterProjectile);
             EXPECT_TRUE(B.DamageCalculation.bIsPiercing);
             EXPECT_FLOAT_EQ(B.LifeSpanPool, 7.0f);
             EXPECT_TRUE(B.bIgnoreDeactivateWhenHit);
             EXPECT_FLOAT_EQ(B.DelayDestroyWhenHit, 0.5f);
         }},
    };
    auto* Notify = Make<UNotifyBullet>();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Homing follows the caster's attacking target, so this has to be set before firing. A
        // null clears the target left by the previous case.
        Caster->SetAttackingTarget(Case.AttackingTarget);
        BulletClass Entry = Record();
        Case.Edit(Entry);
        Notify->BulletActorClasses = {Entry};
        Notify->Notify(Caster->GetMesh(), nullptr, Event);
        const TArray<ABulletActorBase*> Bullets = Notify->GetSpawnBullets();
        ASSERT_EQ(Bullets.Num(), 1);
        Case.Check(*Bullets[0]);
        // Back in the pool, the bullet can be drawn by the next case, so a case may run on one
        // that an earlier set-up has changed.
        Bullets[0]->ReturnToPool();
    }
}

TEST_F(NotifyBulletTest, TheOffsetIsPlacedInTheSpawnFrame)
{
    // Replaces the pitch from SetUp, so the spawn frame is a plain 90 degree yaw. Forward is then
    // +Y: the offset (100, 0, 0) lands at (0, 100, 0), and the extra 30 degrees give a yaw of 120.
    // The scale of 2 goes to the bullet and does not stretch the offset, which would otherwise
    // reach 200.
    Caster->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    BulletClass Entry = Record();
    Entry.bUsingActorAsStartPoint = true;
    Entry.TargetSpawnTransform = FTransform(FQuat::Identity, FVector(100.0, 0.0, 0.0), FVector(2.0));
    Entry.TargetSpawnRotationOffset = FRotator(0.0, 30.0, 0.0);
    auto* Notify = Make<UNotifyBullet>();
    Notify->BulletActorClasses = {Entry};
    Notify->Notify(Caster->GetMesh(), nullptr, Event);
    ASSERT_EQ(Notify->GetNumSpawnedBullets(), 1);
    const ABulletActorBase* Bullet = Notify->GetSpawnBullets()[0];
    EXPECT_TRUE(Bullet->GetActorLocation().Equals(FVector(0.0, 100.0, 0.0), 0.01))
        << Bullet->GetActorLocation().X << " " << Bullet->GetActorLocation().Y;
    EXPECT_NEAR(Bullet->GetActorRotation().Yaw, 120.0, 0.01);
    EXPECT_TRUE(Bullet->GetActorScale3D().Equals(FVector(2.0)));
}

TEST_F(NotifyBulletTest, ThrowsDressTheirBulletsAndThePlayerKeepsAWeaponNoBulletCameOutFor)
{
    ACharacterPlayerBase* Player = SpawnCaster<ACharacterPlayerBase>();
    ASSERT_TRUE(Player && Player->InteractorComp);
    auto* Throw = Make<UNotifyPlayerThrowWeapon>();
    BulletClass ThrowRecord = Record(AThrowWeaponBulletActor::StaticClass());
    Throw->BulletActorClasses = {ThrowRecord};
    Throw->Notify(Player->GetMesh(), nullptr, Event);
    EXPECT_EQ(CountDrawn(), 0) << "nothing hovered, nothing thrown";

    // List order decides what is thrown: the door comes first but is no weapon and is passed over,
    // then First wins over Second.
    AActor* Door = Game.World()->SpawnActor<AActor>();
    APickableWeapon* First = Game.World()->SpawnActor<APickableWeapon>(FVector(50.0, 0.0, 0.0), FRotator::ZeroRotator);
    APickableWeapon* Second = Game.World()->SpawnActor<APickableWeapon>(FVector(60.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_TRUE(Door && First && Second);
    // First alone gets this mesh, so finding it on the bullet identifies the weapon that was
    // thrown.
    auto* Mesh = Make<UStaticMesh>();
    First->StaticMeshComponent->SetStaticMesh(Mesh);
    for (AActor* Hovered : {static_cast<AActor*>(Door), static_cast<AActor*>(First), static_cast<AActor*>(Second)})
    {
        OverlappedActor Entry;
        Entry.Actor = Hovered;
        Entry.bHover = true;
        Player->InteractorComp->OverlappedActors.Add(Entry);
    }
    Throw->Notify(Caster->GetMesh(), nullptr, Event);
    EXPECT_EQ(CountDrawn(), 0) << "a character that is no player throws nothing";
    // No pool under the record's tag, or no class: no bullet, and the weapon stays.
    for (const BulletClass& Bad : {Record(nullptr), [&] { BulletClass R = ThrowRecord; R.PoolTag = TAG_Pool_Global; return R; }()})
    {
        // The weapon may be used up only once a bullet has come out. If it were destroyed before
        // the spawn, a failing record like these would cost the player the weapon with nothing
        // thrown.
        Throw->BulletActorClasses = {Bad};
        Throw->Notify(Player->GetMesh(), nullptr, Event);
        EXPECT_EQ(CountDrawn(), 0);
        EXPECT_TRUE(IsValid(First)) << "no bullet came out: the weapon stays";
    }
    Throw->BulletActorClasses = {ThrowRecord};
    Throw->Notify(Player->GetMesh(), nullptr, Event);
    ASSERT_EQ(CountDrawn(), 1);
    const AThrowWeaponBulletActor* Bullet = Cast<AThrowWeaponBulletActor>(Throw->GetSpawnBullets()[0]);
    ASSERT_NE(Bullet, nullptr);
    EXPECT_EQ(Bullet->StaticMeshComponent->GetStaticMesh(), Mesh) << "the first hovered weapon's look";
    EXPECT_FALSE(IsValid(First));
    EXPECT_TRUE(IsValid(Second));
}

TEST_F(NotifyBulletTest, AnEnemyThrowEmptiesTheLeftHandAndDressesItsBulletsAsTheWeapon)
{
    ACharacterAIBase* Enemy = SpawnCaster<ACharacterAIBase>();
    ASSERT_NE(Enemy, nullptr);
    Enemy->PickableWeaponTags.AddTag(TAG_BulletNotifyTest_Weapon);
    auto* Throw = Make<UNotifyAIThrowAttack>();
    Throw->BulletActorClasses = {Record(AThrowWeaponBulletActor::StaticClass())};
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Shield;
    Throw->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_EQ(CountDrawn(), 0) << "a shield is not thrown";

    APickableWeapon* Spear = Game.World()->SpawnActor<APickableWeapon>(FVector(50.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Spear, nullptr);
    // A tiny capsule that overlaps everything keeps the spear from blocking the enemy, which
    // stands 50 units away.
    Spear->CapsuleComponent->SetCapsuleSize(2.0f, 2.0f);
    Spear->CapsuleComponent->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
    Spear->WeaponTag = TAG_BulletNotifyTest_Weapon;
    Spear->WeaponType = EAIWeaponType::Spear;
    auto* Mesh = Make<UStaticMesh>();
    auto* Material = Make<UMaterial>();
    Spear->StaticMeshComponent->SetStaticMesh(Mesh);
    Spear->StaticMeshComponent->SetMaterial(0, Material);
    // Hand stands for an empty hand: it replaces the shield before the pick, and the same value is
    // expected again after the throw.
    Enemy->WeaponTypeLeftHanded = EAIWeaponType::Hand;
    bool bPicked = false;
    Enemy->PickWeapon(EAIWeaponHanded::LeftHanded, Spear, bPicked);
    ASSERT_TRUE(bPicked);
    // The right hand is given a sword so that the check after the throw can show that it is left
    // alone while the left hand is emptied.
    Enemy->WeaponTypeRightHanded = EAIWeaponType::Sword;
    Throw->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_EQ(Enemy->WeaponTypeLeftHanded, EAIWeaponType::Hand);
    EXPECT_EQ(Enemy->WeaponTypeRightHanded, EAIWeaponType::Sword);
    ASSERT_EQ(CountDrawn(), 1);
    const AThrowWeaponBulletActor* Bullet = Cast<AThrowWeaponBulletActor>(Throw->GetSpawnBullets()[0]);
    ASSERT_NE(Bullet, nullptr);
    // The bullet keeps the mesh and the material although the spear itself is gone, so the look
    // has to be taken over before the weapon is destroyed.
    EXPECT_EQ(Bullet->StaticMeshComponent->GetStaticMesh(), Mesh);
    EXPECT_EQ(Bullet->StaticMeshComponent->GetMaterial(0), Material);
    EXPECT_EQ(Bullet->StaticMeshComponent->GetAttachParent(), Bullet->RootBullet) << "the weapon rides the bullet";
    EXPECT_EQ(Bullet->GetOwner(), Enemy);
    EXPECT_FALSE(IsValid(Spear)) << "the thrown weapon is gone";
    EXPECT_FALSE(Enemy->PickedWeapon.IsValid());
}
