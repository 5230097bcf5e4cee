// The unique random bullet area and its window: one bullet at once then one per cooldown, never at
// the same character twice in a row, the limits, the nerf, and the window's end returning its own
// area.
#include <gtest/gtest.h>

#include "BulletTestSupport.h"
#include "Animation/AnimTypes.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Bullet/Notify/NotifyUniqueRandomBullet.h"
#include "Feature/Bullet/UniqueRandomBulletArea.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "SharedObjectPool.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

namespace
{
constexpr const TCHAR* AreaMap = TEXT("/Game/Maps/RandomBulletAreaTest_Pooled");

} // namespace

// Each test opens a window on a caster's mesh through a notify, looks the spawned area up again by
// that same mesh, and then ticks the world to make the area fire. The areas come from the level's
// pool and the bullets from the pool the caster carries, so both pools have to exist before a
// window opens.
class UniqueRandomBulletAreaTest : public ::testing::Test
{
protected:
    UniqueRandomBulletAreaTest() : Game(PooledLevelOptions(AreaMap)) {}

    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // the pool and the caster without checking them again.
        ASSERT_NE(InstallLevelPool(*World()), nullptr);
        Caster = SpawnCaster<ACharacterBase>(FVector::ZeroVector);
        ASSERT_NE(Caster, nullptr);
        // Every draw of the random generator picks the first of the candidates, and a yaw of 0.
        FMath::SetRandomGenerator([] { return 16383; });
    }
    // The generator is global state that SetUp and one test replace, so without the reset later
    // tests in the same process would go on drawing the constant.
    void TearDown() override { FMath::ResetRandomGenerator(); }
    UWorld* World() const { return Game.World(); }

    // A character with its own pool for the bullets ("Pool.Character").
    template <class T> T* SpawnCaster(const FVector& Location)
    {
        T* Character = World()->SpawnActor<T>(Location, FRotator::ZeroRotator);
        if (Character)
        {
            // The character is the outer of the component and so its owner, which makes this a
            // pool of that character and not of the level.
            NewObject<USharedObjectPool>(Character)->RegisterComponent();
            // No floor in this world: it stands where it is put.
            Character->GetCharacterMovement()->SetComponentTickEnabled(false);
        }
        return Character;
    }
    // Each call gives a new notify, so a test can change limits or damage without touching
    // another's settings. Within one test the object is reused, and changes to it count from the
    // next Begin on.
    UNotifyUniqueRandomBullet* MakeNotify() const
    {
        auto* Notify = NewObject<UNotifyUniqueRandomBullet>();
        Notify->UniqueRandomBulletAreaClass = AUniqueRandomBulletArea::StaticClass();
        Notify->BulletClass.BulletActorClass = ABulletActorBase::StaticClass();
        Notify->BulletClass.PoolTag = TAG_Pool_Character;
        // The bullets wait unshot: none of them strikes the characters the area picks from.
        Notify->BulletClass.bIsOverrideManualActivate = true;
        Notify->BulletClass.bIsManualActivate = true;
        // The characters' capsules are of the "Character" object type.
        Notify->ObjectTypes = {ECC_GameTraceChannel5};
        return Notify;
    }
    static void Begin(UNotifyUniqueRandomBullet& Notify, ACharacterBase& Owner)
    {
        // The duration of one second does not close the window. The alternation test ticks 90
        // frames, which is 1.5 s, and still gets its fourth bullet; the area stops when End is
        // called.
        Notify.NotifyBegin(Owner.GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
    }
    static void End(UNotifyUniqueRandomBullet& Notify, ACharacterBase& Owner)
    {
        Notify.NotifyEnd(Owner.GetMesh(), nullptr, FAnimNotifyEventReference());
    }
    int32 BulletsOut() const
    {
        int32 Count = 0;
        for (TActorIterator<ABulletActorBase> It(World()); It; ++It)
        {
            Count += !It->IsInPool();
        }
        return Count;
    }

    FEngineTestFixture Game;
    ACharacterBase* Caster = nullptr;
};

TEST_F(UniqueRandomBulletAreaTest, BulletsAlternateBetweenTwoAndOneLeftAloneGetsARandomDirection)
{
    // The caster stands at the origin, so A and B are both 300 away on different axes and Far is
    // 2000 away. The area's range lies somewhere between these distances.
    ACharacterBase* A = World()->SpawnActor<ACharacterBase>(FVector(300.0, 0.0, 0.0), FRotator::ZeroRotator);
    ACharacterBase* B = World()->SpawnActor<ACharacterBase>(FVector(0.0, 300.0, 0.0), FRotator::ZeroRotator);
    ACharacterBase* Far =
        World()->SpawnActor<ACharacterBase>(FVector(2000.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_TRUE(A && B && Far);
    for (ACharacterBase* Standing : {A, B})
    {
        // No floor in this world: they stand where they are put.
        Standing->GetCharacterMovement()->SetComponentTickEnabled(false);
    }
    UNotifyUniqueRandomBullet* Notify = MakeNotify();
    Begin(*Notify, *Caster);
    AUniqueRandomBulletArea* Area = Notify->GetSpawnedArea(Caster->GetMesh());
    ASSERT_NE(Area, nullptr);
    EXPECT_FLOAT_EQ(Area->GetBulletsFired(), 1.0f) << "the first bullet at once";
    // No frame has run since Begin, so this is the target of the immediate first bullet.
    TArray<AActor*> Targets = {Area->GetLastBulletTarget()};
    for (int32 Shot = 0; Shot < 3; ++Shot)
    {
        // Thirty frames are 0.5 s, exactly one cooldown, so each pass adds one shot and the total
        // becomes 1 + 3 = 4.
        Game.TickFrames(30);
        Targets.Add(Area->GetLastBulletTarget());
    }
    EXPECT_FLOAT_EQ(Area->GetBulletsFired(), 4.0f);
    // The fixed generator picks the first candidate, but which of the two characters comes first
    // is left open.
    ASSERT_TRUE(Targets[0] == A || Targets[0] == B) << "never the owner nor a character out of range";
    for (int32 Index = 1; Index < Targets.Num(); ++Index)
    {
        EXPECT_TRUE(Targets[Index] == A || Targets[Index] == B)
            << Index << " " << (Targets[Index] ? *Targets[Index]->GetName() : TEXT("none"));
        // With a generator that picks the first candidate each time, the targets can only
        // alternate because the previous target is taken out of the candidates.
        EXPECT_NE(Targets[Index], Targets[Index - 1]) << "shot " << Index;
    }
    End(*Notify, *Caster);
    EXPECT_TRUE(Area->IsInPool());

    // One character: the second shot has nobody left and flies in a random horizontal direction.
    B->SetActorLocation(FVector(0.0, 3000.0, 0.0));
    Begin(*Notify, *Caster);
    Area = Notify->GetSpawnedArea(Caster->GetMesh());
    ASSERT_NE(Area, nullptr);
    // If the area still remembered A from its last use, A would be left out, no candidate would
    // remain and the target here would be null.
    EXPECT_EQ(Area->GetLastBulletTarget(), A) << "the pool's begin forgot the last use's target";
    Game.TickFrames(30);
    EXPECT_EQ(Area->GetLastBulletTarget(), nullptr);
    // The context names an owner but no target, which is the case where the rotation comes from a
    // random draw.
    SpawnBulletContext NoTarget;
    NoTarget.OwnerActor = Caster;
    FMath::SetRandomGenerator([] { return 8192; });
    // The draw maps 0 to 32767 onto -180 to 180 degrees: 8192 * 360 / 32767 is about 90.003, so
    // the yaw is about -89.997. Pitch and roll stay 0, which keeps the flight horizontal.
    EXPECT_TRUE(
        Area->GetSpawnRotation(NoTarget).Equals(FRotator(0.0, 8192.0 * 360.0 / 32767.0 - 180.0, 0.0), 1e-3));
    FMath::SetRandomGenerator([] { return 0x7FFF | 0x18000; });
    // The value drawn is 0x1FFFF, or 131071. Its low 15 bits are 32767, which gives 360 - 180 =
    // 180; used whole it would give a yaw of about 1260.
    EXPECT_NEAR(Area->GetSpawnRotation(NoTarget).Yaw, 180.0, 1e-3) << "15 bits of the draw";
    End(*Notify, *Caster);
}

TEST_F(UniqueRandomBulletAreaTest, TheCooldownCarriesItsOvershootAndTheLimitHolds)
{
    UNotifyUniqueRandomBullet* Notify = MakeNotify();
    Begin(*Notify, *Caster);
    AUniqueRandomBulletArea* Area = Notify->GetSpawnedArea(Caster->GetMesh());
    ASSERT_NE(Area, nullptr);
    EXPECT_FLOAT_EQ(Area->GetCooldownRemaining(), 0.5f);
    // One frame of 0.7 s runs 0.2 s past the cooldown of 0.5 s. The area fires once and takes the
    // 0.2 s off the next wait, leaving 0.3 s.
    Game.Tick(0.7);
    EXPECT_FLOAT_EQ(Area->GetBulletsFired(), 2.0f) << "a long frame fires one bullet";
    EXPECT_NEAR(Area->GetCooldownRemaining(), 0.3f, 1e-4) << "and shortens the next wait";
    End(*Notify, *Caster);

    Notify->bUseMaxBulletCount = true;
    Notify->MaxBulletCount = 1;
    Begin(*Notify, *Caster);
    Area = Notify->GetSpawnedArea(Caster->GetMesh());
    ASSERT_NE(Area, nullptr);
    // This is 2 s, or four cooldowns, so the count stays at 1 because of the limit. The bullet
    // fired at once by Begin counts towards it.
    Game.TickFrames(120);
    EXPECT_FLOAT_EQ(Area->GetBulletsFired(), 1.0f) << "limit 1: the first bullet only";
    End(*Notify, *Caster);

    // The mesh gone: the area stops firing.
    Notify->bUseMaxBulletCount = false;
    Begin(*Notify, *Caster);
    Area = Notify->GetSpawnedArea(Caster->GetMesh());
    ASSERT_NE(Area, nullptr);
    // Only the area's reference to the mesh is cleared while the caster stays in the world. The 60
    // frames that follow would otherwise bring two more bullets.
    Area->SpawnMesh.Reset();
    Game.TickFrames(60);
    EXPECT_FLOAT_EQ(Area->GetBulletsFired(), 1.0f);
}

TEST_F(UniqueRandomBulletAreaTest, APlayersNerfedAreaDealsOneDamageAndStopsWhileNearlyDead)
{
    auto* Player = SpawnCaster<ACharacterPlayerBase>(FVector(0.0, 0.0, 0.0));
    ASSERT_NE(Player, nullptr);
    struct FCase
    {
        const TCHAR* Name;
        bool bOverrideDamage;
        bool bNearlyDead;
        float ExpectedDamage;
        float ExpectedFired;
    };
    // The nerf is switched on in each row, but its two effects have different conditions. The
    // damage of 1 needs the record's override, while the count of 2 needs the player to be nearly
    // dead: the first row deals 1 damage and still fires three bullets.
    const FCase Cases[] = {
        {TEXT("overriding record: 1 damage"), true, false, 1.0f, 3.0f},
        {TEXT("record without override: the bullet's own damage"), false, false, 0.0f, 3.0f},
        {TEXT("nearly dead: stops after the nerf's count"), true, true, 1.0f, 2.0f},
    };
    for (const FCase& Case : Cases)
    {
        Player->bIsOverheatNearlyDead = Case.bNearlyDead;
        UNotifyUniqueRandomBullet* Notify = MakeNotify();
        Notify->bNerfWhenOwnerOneHP = true;
        Notify->NerfMaxBulletCount = 2;
        Notify->BulletClass.bOverrideDamage = Case.bOverrideDamage;
        // The 40 tells the outcomes apart: the nerf turns it into 1 when the record overrides, and
        // without the override it is not used, so the bullet keeps its own 0.
        Notify->BulletClass.Damage.AttackDamageOverrideAmount = 40.0f;
        Begin(*Notify, *Player);
        AUniqueRandomBulletArea* Area = Notify->GetSpawnedArea(Player->GetMesh());
        ASSERT_NE(Area, nullptr) << Case.Name;
        // One bullet comes at once, one at 0.5 s and one at 1.0 s. The frame beyond 60 keeps
        // rounding in the summed frame times from holding the third one back.
        Game.TickFrames(61);
        EXPECT_FLOAT_EQ(Area->GetBulletsFired(), Case.ExpectedFired) << Case.Name;
        for (TActorIterator<ABulletActorBase> It(World()); It; ++It)
        {
            if (!It->IsInPool())
            {
                EXPECT_FLOAT_EQ(It->DamageCalculation.AttackDamageOverrideAmount, Case.ExpectedDamage)
                    << Case.Name;
                EXPECT_EQ(It->DamageCalculation.bOverrideAttackDamage, Case.bOverrideDamage) << Case.Name;
            }
        }
        End(*Notify, *Player);
        // End returns the area but not the bullets, which are still waiting unshot. Left out, the
        // first row's bullets with a damage of 1 would be read again in the second row, where 0 is
        // expected.
        for (TActorIterator<ABulletActorBase> It(World()); It; ++It)
        {
            if (!It->IsInPool())
            {
                It->ReturnToPool();
            }
        }
    }
}

TEST_F(UniqueRandomBulletAreaTest, OverlappingWindowsEachReturnTheirOwnArea)
{
    auto* Other = SpawnCaster<ACharacterBase>(FVector(0.0, 1000.0, 0.0));
    ASSERT_NE(Other, nullptr);
    // Both windows run through this one object, so the spawned area has to be kept per mesh. A
    // single field for it would be overwritten by the second Begin.
    UNotifyUniqueRandomBullet* Notify = MakeNotify();
    Notify->bAttachToOwner = true;
    Begin(*Notify, *Caster);
    Begin(*Notify, *Other);
    AUniqueRandomBulletArea* First = Notify->GetSpawnedArea(Caster->GetMesh());
    AUniqueRandomBulletArea* Second = Notify->GetSpawnedArea(Other->GetMesh());
    ASSERT_TRUE(First && Second);
    EXPECT_NE(First, Second);
    EXPECT_EQ(First->GetAttachParentActor(), Caster);
    End(*Notify, *Caster);
    EXPECT_TRUE(First->IsInPool());
    EXPECT_FALSE(Second->IsInPool());
    End(*Notify, *Other);
    EXPECT_TRUE(Second->IsInPool()) << "the first window's end did not take the second's area";
    EXPECT_EQ(First->GetAttachParentActor(), nullptr) << "back in the pool it follows no one";

    // An end after its area went back and was drawn again by another window leaves that use alone.
    Begin(*Notify, *Caster);
    AUniqueRandomBulletArea* Used = Notify->GetSpawnedArea(Caster->GetMesh());
    ASSERT_NE(Used, nullptr);
    // The area goes back by hand while the caster's window is still open, so what the notify
    // recorded for the caster is now out of date.
    Used->ReturnToPool();
    Begin(*Notify, *Other);
    // The rest depends on both windows naming the very same actor, so the test stops here if the
    // pool hands out another one.
    ASSERT_EQ(Notify->GetSpawnedArea(Other->GetMesh()), Used) << "the pool hands the same area out again";
    // The caster's end must notice that the area now serves another use. Returning it merely
    // because it was once recorded for this mesh would take it from the other window.
    End(*Notify, *Caster);
    EXPECT_FALSE(Used->IsInPool());
    End(*Notify, *Other);
    EXPECT_TRUE(Used->IsInPool());

    Notify->UniqueRandomBulletAreaClass = ABulletActorBase::StaticClass();
    // A pooled bullet actor is an actor but not an area, so Begin records nothing for the mesh and
    // reports the wrong class in the log.
    Begin(*Notify, *Caster);
    EXPECT_EQ(Notify->GetSpawnedArea(Caster->GetMesh()), nullptr);
    EXPECT_TRUE(Game.Log().Contains(TEXT("is no random bullet area")));
}
