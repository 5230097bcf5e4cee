// The notifies that place custom-shape collisions: the line's delays and window, placement,
// damage sources, the state's collision and its return at the state's end.
#include <gtest/gtest.h>

#include "Animation/AnimTypes.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/BoxComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Bullet/BulletAttackCollisionCustomShape.h"
#include "Feature/Bullet/Notify/NotifyBulletAttackCustomShape.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

namespace
{
constexpr const TCHAR* PooledMap = TEXT("/Game/Maps/CustomShapeNotifyTest_Pooled");

// Called from the fixture's initializer list, so the map is registered before the engine fixture
// is built with its name. The level script class matters too: SetUp casts the level's script actor
// to it to install the pool.
FEngineTestOptions PooledMapOptions()
{
    FMapDescription Map;
    Map.PackageName = PooledMap;
    Map.LevelScriptClass = ALevelScriptActorBase::StaticClass();
    FMapRegistry::Get().Register(Map);
    FEngineTestOptions Options;
    Options.Map = PooledMap;
    return Options;
}
// A slab of level ground.
class ACustomShapeGroundBlock : public AActor
{
    DECLARE_CLASS(ACustomShapeGroundBlock, AActor)
public:
    ACustomShapeGroundBlock()
    {
        Box = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("Box")));
        // The extent is a half size: the slab measures 200 x 200 x 20 and its top lies 10 above
        // the actor's location, so a slab spawned at Z -200 has its ground at -190.
        Box->SetBoxExtent(FVector(100.0, 100.0, 10.0), false);
        // The slab has to block the ground traces, which the ground test sets to look for
        // WorldStatic.
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")), false);
        SetRootComponent(Box);
    }
    UBoxComponent* Box = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ACustomShapeGroundBlock, "/Script/ProductionTests") {}

// Gives each test one caster at the origin and a level with a shared pool. The tests call a notify
// on the caster's mesh, then search the world for collisions in use, since firing returns nothing.
class NotifyBulletAttackCustomShapeTest : public ::testing::Test
{
protected:
    NotifyBulletAttackCustomShapeTest() : Game(PooledMapOptions()) {}

    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        auto* LevelScript = Cast<ALevelScriptActorBase>(Game.World()->GetLevelScriptActor());
        ASSERT_NE(LevelScript, nullptr);
        // The pool is written into the level script by property name through reflection. Renaming
        // that property, or changing its type from an actor pointer, would still compile and break
        // here at run time.
        AActor* Pool = Game.World()->SpawnActor<ALoadingSharedObjectPool>();
        *LevelScript->GetClass()
             ->FindPropertyByName(TEXT("LoadingSharedObjectPool"))
             ->ContainerPtrToValuePtr<AActor*>(LevelScript) = Pool;
        Caster = Game.World()->SpawnActor<ACharacterBase>(FVector(0.0, 0.0, 0.0), FRotator(0.0, 0.0, 0.0));
        ASSERT_NE(Caster, nullptr);
        Mesh = Caster->GetMesh();
        ASSERT_NE(Mesh, nullptr);
    }

    // Collisions handed back to the pool stay in the world as actors, so counting actors alone
    // would include those of earlier steps. The list is built anew on each call and goes stale
    // once a collision is placed or deactivated.
    TArray<ABulletAttackCollisionCustomShape*> ActiveCollisions() const
    {
        TArray<ABulletAttackCollisionCustomShape*> Found;
        for (TActorIterator<ABulletAttackCollisionCustomShape> It(Game.World()); It; ++It)
        {
            if (!It->IsInPool() && It->IsInUse())
            {
                Found.Add(*It);
            }
        }
        return Found;
    }
    // Works for any notify type with a BulletClass member. The class is filled in with a valid
    // one, so a test about a wrong or absent class has to replace it or call NewObject itself.
    template <class T> T* MakeNotify()
    {
        T* Notify = NewObject<T>();
        Notify->BulletClass = ABulletAttackCollisionCustomShape::StaticClass();
        return Notify;
    }
    // Takes the plain notify base. A state notify has a begin and an end, so its test calls those
    // two by hand.
    void Fire(UAnimNotify& Notify) { Notify.Notify(Mesh, nullptr, FAnimNotifyEventReference()); }

    FEngineTestFixture Game;
    ACharacterBase* Caster = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
};

// Covers the list of delays, the collisions placed from it, the single attack window around them
// and the notify's settings after firing.
TEST_F(NotifyBulletAttackCustomShapeTest, ALineGroupPlacesItsCollisionsWithGrowingDelaysAndOneWindow)
{
    auto* Line = MakeNotify<UNotifyBulletAttackCustomShapeLineGroup>();
    Line->SpawnCount = 3;
    Line->InBetweenDelayDuration = 1.0f;
    Line->InBetweenDelayDurationDelta = 0.5f;
    Line->DelayDuration = 0.2f;
    Line->InBetweenOffset = FVector(0.0, 100.0, 0.0);
    // The first delay is DelayDuration, 0.2. The next adds 1.0 and gives 1.2; the one after adds
    // 1.0 + 0.5 and gives 2.7, as the step grows by the delta each time.
    const TArray<float> Delays = Line->GetLineDelays();
    ASSERT_EQ(Delays.Num(), 3);
    EXPECT_FLOAT_EQ(Delays[0], 0.2f);
    EXPECT_FLOAT_EQ(Delays[1], 1.2f);
    EXPECT_FLOAT_EQ(Delays[2], 2.7f);
    Fire(*Line);
    const TArray<ABulletAttackCollisionCustomShape*> Placed = ActiveCollisions();
    ASSERT_EQ(Placed.Num(), 4) << "SpawnCount + 1";
    int32 AtFirstSpot = 0;
    for (const ABulletAttackCollisionCustomShape* Collision : Placed)
    {
        // Placed[0] is compared with itself as well, so the 2 expected below means that exactly
        // one other collision shares its place.
        AtFirstSpot += Collision->LaunchLocation.Equals(Placed[0]->LaunchLocation, 0.01) ? 1 : 0;
        EXPECT_TRUE(Collision->AttackTags.HasTagExact(TAG_AttackTagWindow_Default));
        EXPECT_TRUE(Collision->bSpawnedFromPool);
    }
    EXPECT_EQ(AtFirstSpot, 2);
    // One notify object serves many firings, so a firing must leave its settings as it found them.
    // If they stayed changed, the next firing would start with a later delay or from another
    // place.
    EXPECT_FLOAT_EQ(Line->DelayDuration, 0.2f) << "restored";
    EXPECT_TRUE(Line->SpawnPosition.IsZero()) << "restored";
    // The whole line opens one timed window, not one per collision. It lasts past the latest
    // delay: 2.7 + 0.2 + 0.1 = 3.0. The 0.2 in that sum isn't DelayDuration, since the next test
    // adds the same 0.2 to a delay of 0.3.
    ASSERT_EQ(Caster->ActiveAttackTagWindowDataArray.Num(), 1);
    EXPECT_TRUE(Caster->ActiveAttackTagWindowDataArray[0].bIsTimed);
    EXPECT_NEAR(Caster->ActiveAttackTagWindowDataArray[0].Duration, 2.7 + 0.2 + 0.1, 1e-4);

    // The second step would be 1.0 - 5.0 = -4.0. It is held at 0, so the third delay repeats 1.2
    // and the delays never run backwards.
    Line->InBetweenDelayDurationDelta = -5.0f;
    const TArray<float> Clamped = Line->GetLineDelays();
    EXPECT_FLOAT_EQ(Clamped[1], 1.2f);
    EXPECT_FLOAT_EQ(Clamped[2], 1.2f) << "a step below 0 adds nothing";
}

TEST_F(NotifyBulletAttackCustomShapeTest, ALineGroupWithoutALineStillPlacesItsFirstCollision)
{
    auto* Line = MakeNotify<UNotifyBulletAttackCustomShapeLineGroup>();
    // With no line the rule of SpawnCount + 1 still gives one collision, and its own delay sets
    // the window: 0.3 + 0.2 + 0.1 = 0.6.
    Line->SpawnCount = 0;
    Line->DelayDuration = 0.3f;
    Fire(*Line);
    EXPECT_EQ(ActiveCollisions().Num(), 1);
    ASSERT_EQ(Caster->ActiveAttackTagWindowDataArray.Num(), 1);
    EXPECT_NEAR(Caster->ActiveAttackTagWindowDataArray[0].Duration, 0.3 + 0.2 + 0.1, 1e-4);
}

// Fires once free in the mesh's frame and once attached to a socket, with the caster turned so
// that its rotation takes part in the placement.
TEST_F(NotifyBulletAttackCustomShapeTest, PlacementInTheMeshFrameOrOnASocket)
{
    Caster->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    auto* Free = MakeNotify<UNotifyBulletAttackCustomShape>();
    Free->SpawnPosition = FVector(100.0, 0.0, 0.0);
    Fire(*Free);
    TArray<ABulletAttackCollisionCustomShape*> Placed = ActiveCollisions();
    ASSERT_EQ(Placed.Num(), 1);
    // Worked out from the mesh's transform and not the actor's, so any offset or turn of the mesh
    // within the character is included.
    const FVector Expected = Mesh->GetComponentTransform().TransformPosition(FVector(100.0, 0.0, 0.0));
    EXPECT_TRUE(Placed[0]->GetActorLocation().Equals(Expected, 0.1));
    // The shape is turned 90 degrees further than the mesh. The sum is brought back into the range
    // of -180 to 180 before comparing: a mesh yaw of 135 would give 225, which reads as -135.
    EXPECT_NEAR(Placed[0]->RootShape->GetRelativeRotation().Yaw,
                FRotator::NormalizeAxis(Mesh->GetComponentRotation().Yaw + 90.0), 0.1);
    // Deactivated so that the attached collision is the only one found in the second half.
    Placed[0]->DeactiveBullet();

    auto* Attached = MakeNotify<UNotifyBulletAttackCustomShape>();
    Attached->bAttachOwner = true;
    Attached->SocketName = FName(TEXT("hand"));
    Attached->SpawnPosition = FVector(0.0, 0.0, 50.0);
    Fire(*Attached);
    Placed = ActiveCollisions();
    ASSERT_EQ(Placed.Num(), 1);
    EXPECT_EQ(Placed[0]->GetRootComponent()->GetAttachParent(), Mesh);
    EXPECT_EQ(Placed[0]->GetRootComponent()->GetAttachSocketName(), FName(TEXT("hand")));
    EXPECT_TRUE(Placed[0]->bAttachedToOwner);
    // For an attached collision LaunchLocation is the offset from the socket and ignores the
    // caster's turn. For one placed freely it is a world position, as the ground test reads it.
    EXPECT_TRUE(Placed[0]->LaunchLocation.Equals(FVector(0.0, 0.0, 50.0), 0.01)) << "the offset is relative";
}

// The three sources have an order: the notify's own damage wins over the tag, and the tag over
// what the collision brings along.
TEST_F(NotifyBulletAttackCustomShapeTest, DamageIsTheNotifysTheOverriddenTagOrTheCollisionsOwn)
{
    struct FCase
    {
        const char* Name;
        bool bDirect;
        bool bTag;
        bool bExpectNotifyDamage;
        bool bExpectTag;
    };
    // The first row sets both the direct flag and the tag, which shows that the direct damage wins
    // and the tag isn't passed on.
    const FCase Cases[] = {
        {"direct", true, true, true, false},
        {"tag", false, true, false, true},
        {"own", false, false, false, false},
    };
    for (const FCase& Case : Cases)
    {
        auto* Notify = MakeNotify<UNotifyBulletAttackCustomShape>();
        Notify->bDirectDamageOverride = Case.bDirect;
        // A marker set on every row: finding it on the collision means the notify's damage was
        // handed over, and its absence means it was left out.
        Notify->Damage.HitTags.AddTag(TAG_StatusEffect_Burn);
        if (Case.bTag)
        {
            Notify->OverriddenDamageTag = TAG_Character_Type_Fire;
        }
        Fire(*Notify);
        TArray<ABulletAttackCollisionCustomShape*> Placed = ActiveCollisions();
        ASSERT_EQ(Placed.Num(), 1) << Case.Name;
        EXPECT_EQ(Placed[0]->DamageCalculation.HitTags.HasTagExact(TAG_StatusEffect_Burn), Case.bExpectNotifyDamage)
            << Case.Name;
        EXPECT_EQ(Placed[0]->DamageTag == TAG_Character_Type_Fire, Case.bExpectTag) << Case.Name;
        // The pool may hand the same instance to the next row, so the rows also show that damage
        // and tag from an earlier use don't linger.
        Placed[0]->DeactiveBullet();
    }
}

// First a plain begin and end, then the harder case in which the collision has already gone to
// another caster when the first caster's state ends.
TEST_F(NotifyBulletAttackCustomShapeTest, AStateCollisionLivesAsLongAsTheStateAndOnlyItsOwnUseIsReturned)
{
    auto* State = MakeNotify<UNotifyBulletAttackCustomShapeState>();
    State->bIgnoreDamageToOwner = true;
    // The length of the state, 1.5, becomes the collision's duration.
    State->NotifyBegin(Mesh, nullptr, 1.5f, FAnimNotifyEventReference());
    TArray<ABulletAttackCollisionCustomShape*> Placed = ActiveCollisions();
    ASSERT_EQ(Placed.Num(), 1);
    ABulletAttackCollisionCustomShape* Collision = Placed[0];
    EXPECT_FLOAT_EQ(Collision->Duration, 1.5f);
    // The caster is entered among the actors already hit, which is how the collision passes it
    // over.
    EXPECT_TRUE(Collision->HitActors.Contains(TWeakObjectPtr<AActor>(Caster))) << "the caster is kept out";
    State->NotifyEnd(Mesh, nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(Collision->IsInPool());
    EXPECT_FALSE(Caster->NotifySpawnedActors.Contains(TWeakObjectPtr<UObject>(State))) << "the entry goes with the state's end";

    // The collision leaves early and another caster's state draws the same instance.
    State->NotifyBegin(Mesh, nullptr, 1.5f, FAnimNotifyEventReference());
    ASSERT_EQ(ActiveCollisions().Num(), 1);
    ABulletAttackCollisionCustomShape* Mine = ActiveCollisions()[0];
    // The record lies on the caster with the notify as its key. Two casters can run the same
    // notify object at once, so the notify itself can't hold the collision.
    const NotifySpawnedActor* Recorded = Caster->NotifySpawnedActors.Find(TWeakObjectPtr<UObject>(State));
    ASSERT_NE(Recorded, nullptr) << "recorded on the caster under the notify";
    EXPECT_EQ(Recorded->Actor.Get(), Mine);
    // The collision goes back while the caster's state is still running, so the caster is left
    // with a record of an instance that others may draw.
    Mine->DeactiveBullet();
    ACharacterBase* Other = Game.World()->SpawnActor<ACharacterBase>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
    State->NotifyBegin(Other->GetMesh(), nullptr, 1.5f, FAnimNotifyEventReference());
    ASSERT_EQ(ActiveCollisions().Num(), 1);
    ABulletAttackCollisionCustomShape* Theirs = ActiveCollisions()[0];
    // The rest depends on this: with two different instances, ending the first state couldn't
    // touch the second caster's collision and the checks below would prove nothing.
    ASSERT_EQ(Theirs, Mine) << "the pool hands the instance on";
    // The first caster's record names the very actor the second now uses. Comparing actors
    // wouldn't be enough to leave it alone; the end has to know that this is a later use.
    State->NotifyEnd(Mesh, nullptr, FAnimNotifyEventReference());
    EXPECT_FALSE(Theirs->IsInPool()) << "never taken from its new user";
    EXPECT_TRUE(Theirs->IsInUse());
    State->NotifyEnd(Other->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(Theirs->IsInPool());
}

TEST_F(NotifyBulletAttackCustomShapeTest, AClassThatIsNoCustomShapeIsLoggedAndNothingIsPlaced)
{
    auto* Notify = MakeNotify<UNotifyBulletAttackCustomShape>();
    // Any actor class that isn't a custom-shape collision will do. The notify's name treats it
    // like no class at all and shows None.
    Notify->BulletClass = AActor::StaticClass();
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("Bullet Attack Custom Shape: None"));
    Fire(*Notify);
    EXPECT_TRUE(ActiveCollisions().IsEmpty());
    EXPECT_TRUE(Game.Log().Contains(TEXT("is no custom-shape collision class")));
    Notify->BulletClass = ABulletAttackCollisionCustomShape::StaticClass();
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("Bullet Attack Custom Shape: BulletAttackCollisionCustomShape"));
    // Made with NewObject and not MakeNotify, so that no class is set.
    EXPECT_EQ(NewObject<UNotifyBulletAttackCustomShapeLineGroup>()->GetNotifyName(),
              TEXT("Bullet Attack Custom Shape Line Group: None"));
}

TEST_F(NotifyBulletAttackCustomShapeTest, UnderTheTargetOnItsGroundElseUnderTheOwnerElseAtTheOwner)
{
    ACharacterBase* Target = Game.World()->SpawnActor<ACharacterBase>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Target, nullptr);
    // Ground is looked for under the target in one case and under the owner in another, so both
    // characters need the channel that the slabs block.
    for (ACharacterBase* Character : {Caster, Target})
    {
        ASSERT_NE(Character->GetCharacterMovementComponentBase(), nullptr);
        Character->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
    }
    Caster->SetAttackingTarget(Target);
    // The tops of the slabs: -190 under the target, -290 under the caster.
    Game.World()->SpawnActor<ACustomShapeGroundBlock>(FVector(500.0, 0.0, -200.0), FRotator::ZeroRotator);
    Game.World()->SpawnActor<ACustomShapeGroundBlock>(FVector(0.0, 0.0, -300.0), FRotator::ZeroRotator);
    struct FCase
    {
        const char* Name;
        bool bTestNoTarget;
        float TraceLength;
        FVector Expected;
    };
    // The slabs lie at different heights and places, so the expected point tells which character
    // was used. In the last row a trace of 50 reaches neither -190 nor -290, which leaves the
    // owner's own location.
    const FCase Cases[] = {
        {"the target's ground", false, 1000.0f, FVector(500.0, 0.0, -190.0)},
        {"tested without target: the owner's ground", true, 1000.0f, FVector(0.0, 0.0, -290.0)},
        {"no ground in reach: the owner's root", false, 50.0f, Caster->GetActorLocation()},
    };
    for (const FCase& Case : Cases)
    {
        auto* Notify = MakeNotify<UNotifyBulletAttackCustomShapeUnderTarget>();
        // Makes the notify act as if there were no target, although the caster still has one.
        Notify->bTestNoTarget = Case.bTestNoTarget;
        Notify->GroundTraceLength = Case.TraceLength;
        Notify->Duration = 0.7f;
        Fire(*Notify);
        TArray<ABulletAttackCollisionCustomShape*> Placed = ActiveCollisions();
        ASSERT_EQ(Placed.Num(), 1) << Case.Name;
        EXPECT_TRUE(Placed[0]->LaunchLocation.Equals(Case.Expected, 0.5))
            << Case.Name << ": " << Placed[0]->LaunchLocation.X << ", " << Placed[0]->LaunchLocation.Z;
        // The collision is timed: it takes the notify's 0.7 as its duration.
        EXPECT_EQ(Placed[0]->TravelMode, ECustomShapeBulletMode::Duration) << Case.Name;
        EXPECT_FLOAT_EQ(Placed[0]->Duration, 0.7f) << Case.Name;
        Placed[0]->DeactiveBullet();
    }
    EXPECT_EQ(MakeNotify<UNotifyBulletAttackCustomShapeUnderTarget>()->GetNotifyName(),
              TEXT("Bullet Attack Collision Custom Shape Under Target: BulletAttackCollisionCustomShape"));
}
