// The mist: smoke on its first frame and at its period for every character inside, poison and qi
// loss only for a hostile player (none when intercepted), a bomb mist's single explosion, and the
// notify state's countdown kept per caster.
#include "Feature/Hazard/MistAttackBulletBase.h"

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "EngineUtils.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Hazard/Notify/NotifyStateMistAttack.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HazardTestSupport.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A mist as content makes one: a sphere 200 cm round under its collision component.
class AMistTestCloud : public AMistAttackBulletBase
{
    DECLARE_CLASS(AMistTestCloud, AMistAttackBulletBase)
public:
    AMistTestCloud()
    {
        Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("Cloud"));
        Sphere->SetupAttachment(CollisionComponent);
        Sphere->SetSphereRadius(200.0f, false);
        Sphere->SetCollisionProfileName(FName(TEXT("TriggerBoxPreset")), false);
    }
    USphereComponent* Sphere = nullptr;
};

// The mist a bomb mist leaves: it lingers.
class AMistTestLingering : public AMistTestCloud
{
    DECLARE_CLASS(AMistTestLingering, AMistTestCloud)
public:
    // Ten seconds is 600 test frames, so the mist left by the bomb is still there when the test
    // counts.
    AMistTestLingering() { LifeTime = 10.0f; }
};

// A character on team 2, the caster's own, so a mist can hold someone it must smoke but not harm.
// Hits shows whether any damage was handed to it.
class AMistTestEnemy : public ACharacterBase
{
    DECLARE_CLASS(AMistTestEnemy, ACharacterBase)
public:
    // Construction always ends in the second constructor, because the movement component's class
    // is chosen through the FObjectInitializer, before the base creates the component.
    AMistTestEnemy() : AMistTestEnemy(FObjectInitializer::Get()) {}
    explicit AMistTestEnemy(const FObjectInitializer& ObjectInitializer)
        : ACharacterBase(ObjectInitializer.SetDefaultSubobjectClass<UCharacterMovementComponentBase>(
              ACharacter::CharacterMovementComponentName))
    {
        GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
    }
    FGenericTeamId GetGenericTeamId() const override { return FGenericTeamId(2); }
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage, const DamageResult& InDamageResult,
                         DamageResult& OutDamageResult) override
    {
        (void)HitResult;
        (void)Damage;
        OutDamageResult = InDamageResult;
        ++Hits;
    }
    int32 Hits = 0;
};

class MistAttackTest : public ::testing::Test
{
protected:
    // SpawnPlayer has the player possessed by the first player controller; the
    // AControllerPlayerBase then takes over, with its team set before Possess. Player on team 1
    // and caster on team 2 are hostile, which the poison checks rely on. The caster stands 3000
    // away, outside the 200 radius of the mist.
    void SetUp() override
    {
        ASSERT_TRUE(Hazards.IsReady());
        Player = Hazards.SpawnPlayer(FVector(0.0, 0.0, 100.0));
        auto* Controller = Hazards.World()->SpawnActor<AControllerPlayerBase>();
        ASSERT_TRUE(Player && Controller);
        Controller->SetGenericTeamId(FGenericTeamId(1));
        Controller->Possess(Player);
        // Flying keeps gravity from pulling the player out of the mist while frames tick.
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        Player->Qi.MaxValue = 100;
        Player->Qi.SetValue(50);
        Caster = Hazards.SpawnTarget(FVector(0.0, 3000.0, 100.0));
        ASSERT_NE(Caster, nullptr);
        Caster->TeamId = FGenericTeamId(2);
    }

    // Construction is deferred so that the delays, damage and bomb flag are in place before
    // FinishSpawning starts the mist. It is centred on the player's spawn point, so the player is
    // inside from the start. Returns null if the spawn fails, which the tests assert on.
    AMistTestCloud* SpawnMist(float DamageDelay, float SmokeDelay, bool bBomb = false)
    {
        FActorSpawnParameters Params;
        Params.bDeferConstruction = true;
        Params.Owner = Caster;
        auto* Mist = Hazards.World()->SpawnActor<AMistTestCloud>(AMistTestCloud::StaticClass(),
                                                                 FTransform(FVector(0.0, 0.0, 100.0)), Params);
        if (!Mist)
        {
            return nullptr;
        }
        Mist->DamagePoint = 5.0f;
        // A fraction, so truncation shows: 50 - 3 = 47, where rounding to 4 would leave 46.
        Mist->QiPoint = 3.7f;
        Mist->LifeTime = 10.0f;
        Mist->DamageDelayTime = DamageDelay;
        Mist->SmokedEffectDelayTime = SmokeDelay;
        Mist->SmokedEffect = SmokedEffect{1.0f, ESmokeType::Walk};
        Mist->bIsBombType = bBomb;
        Mist->FinishSpawning(FTransform(FVector(0.0, 0.0, 100.0)));
        return Mist;
    }

    // The iterator also returns subclasses, so an AMistTestLingering counts, but a plain
    // AMistAttackBulletBase doesn't. IsValid skips actors already marked for destruction.
    int32 CountMists() const
    {
        int32 Count = 0;
        for (TActorIterator<AMistTestCloud> It(Hazards.World()); It; ++It)
        {
            Count += IsValid(*It) ? 1 : 0;
        }
        return Count;
    }

    FHazardTestWorld Hazards;
    ACharacterPlayerBase* Player = nullptr;
    AHazardTestTarget* Caster = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AMistTestCloud, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AMistTestLingering, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AMistTestEnemy, "/Script/ProductionTests") {}

TEST_F(MistAttackTest, ItSmokesEveryoneOnItsFirstFrameAndPoisonsOnlyTheHostilePlayer)
{
    // About 71 from the mist's centre, well inside its 200 radius.
    const FVector Beside(50.0, 50.0, 100.0);
    auto* Enemy = Cast<AMistTestEnemy>(Hazards.World()->SpawnActor(AMistTestEnemy::StaticClass(), &Beside, nullptr));
    ASSERT_NE(Enemy, nullptr);
    Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
    // A smoke period of 10 seconds is far longer than the four frames run here, so the smoke seen
    // below can't come from a period running out.
    AMistTestCloud* Mist = SpawnMist(0.0f, 10.0f);
    ASSERT_NE(Mist, nullptr);
    const float HitPoints = Player->HitPoint.Value;

    Hazards.TickFrames(1);
    EXPECT_TRUE(Player->HasSmokedEffect()) << "smoke on the first frame, whatever its period";
    EXPECT_TRUE(Enemy->HasSmokedEffect());
    EXPECT_EQ(Player->GetQiValue(), 47) << "qi truncated to a whole 3";
    EXPECT_FLOAT_EQ(Player->HitPoint.Value, HitPoints - 5.0f);
    Hazards.TickFrames(2);
    // Three frames have now run: 50 - 3 * 3 = 41.
    EXPECT_EQ(Player->GetQiValue(), 41) << "a delay of 0 poisons every frame";
    EXPECT_EQ(Enemy->Hits, 0) << "enemies are only smoked";

    // A hit the player's interceptors take costs no qi.
    Player->AddReceiveAttackDelegate(FReceiveAttackDelegate::CreateLambda(
        [](const FHitResult&, const DamageProperty&, DamageResult&) { return true; }));
    // A fourth poisoning would leave 38. The delegate returns true to claim the hit, so qi stays
    // at 41.
    Hazards.TickFrames(1);
    EXPECT_EQ(Player->GetQiValue(), 41);
}

TEST_F(MistAttackTest, ABombMistWithTwoInsideExplodesOnceIntoItsMist)
{
    const FVector Beside(50.0, 50.0, 100.0);
    auto* Enemy = Cast<AMistTestEnemy>(Hazards.World()->SpawnActor(AMistTestEnemy::StaticClass(), &Beside, nullptr));
    // The 0.2-second fuse is 12 frames of 1/60. The first check comes after 6 frames, at 0.1
    // seconds, and the second after 14, at about 0.23, so neither sits on the boundary.
    AMistTestCloud* Bomb = SpawnMist(0.2f, 10.0f, true);
    ASSERT_TRUE(Enemy && Bomb);
    Bomb->MistAttackClass = AMistTestLingering::StaticClass();
    // The explosion destroys the bomb, so the test watches it through a weak pointer; Bomb itself
    // mustn't be used after the second run of frames.
    const TWeakObjectPtr<AMistTestCloud> BombWeak(Bomb);
    Hazards.TickFrames(6);
    EXPECT_TRUE(BombWeak.IsValid()) << "its fuse still burns";
    EXPECT_EQ(CountMists(), 1);
    Hazards.TickFrames(8);
    EXPECT_FALSE(BombWeak.IsValid());
    // The bomb is gone and its lingering mist is included in the count. One explosion for each of
    // the two characters inside would give 2.
    EXPECT_EQ(CountMists(), 1) << "exploded once, into one mist";
    for (TActorIterator<AMistTestCloud> It(Hazards.World()); It; ++It)
    {
        EXPECT_TRUE(It->IsA(AMistTestLingering::StaticClass()));
        EXPECT_EQ(It->GetOwner(), Caster) << "the caster owns what the bomb leaves";
    }
}

TEST_F(MistAttackTest, TheWindowsCountdownIsEachCastersOwn)
{
    // One notify object serves both casters, as it does when two meshes play the same animation.
    // Were the countdown kept on the notify, First's tick would start it and Second's first tick
    // would spawn nothing, giving 1 mist instead of 2.
    auto* Notify = NewObject<UNotifyStateMistAttack>();
    Notify->MistAttackClass = AMistTestCloud::StaticClass();
    Notify->Sockets = {NAME_None};
    Notify->SpawnDelayTime = 0.5f;
    const FVector A(0.0, 5000.0, 100.0);
    const FVector B(0.0, -5000.0, 100.0);
    auto* First = Cast<AMistTestEnemy>(Hazards.World()->SpawnActor(AMistTestEnemy::StaticClass(), &A, nullptr));
    auto* Second = Cast<AMistTestEnemy>(Hazards.World()->SpawnActor(AMistTestEnemy::StaticClass(), &B, nullptr));
    ASSERT_TRUE(First && Second);
    Notify->NotifyTick(First->GetMesh(), nullptr, 0.1f, FAnimNotifyEventReference());
    Notify->NotifyTick(Second->GetMesh(), nullptr, 0.1f, FAnimNotifyEventReference());
    EXPECT_EQ(CountMists(), 2) << "both casters spawn on their first tick";
    // Even counting both ticks, 0.2 seconds have passed for a caster, short of the 0.5 delay. No
    // world frames run here; the time is what is passed to NotifyTick.
    Notify->NotifyTick(First->GetMesh(), nullptr, 0.1f, FAnimNotifyEventReference());
    Notify->NotifyTick(Second->GetMesh(), nullptr, 0.1f, FAnimNotifyEventReference());
    EXPECT_EQ(CountMists(), 2) << "each waits its own half second";
}

// A mist as content makes it: the plain class, its own collision sphere sized. The player walks
// into it (the sphere overlaps the player's capsule and never stops it) and is poisoned.
TEST_F(MistAttackTest, APlainMistsOwnSphereLetsThePlayerWalkInAndPoisonsIt)
{
    FActorSpawnParameters Params;
    Params.bDeferConstruction = true;
    Params.Owner = Caster;
    // A sphere of 150 around X 300 begins at X 150, so the player at X 0 starts outside and has to
    // walk in.
    const FTransform Place(FVector(300.0, 0.0, 100.0));
    auto* Mist = Hazards.World()->SpawnActor<AMistAttackBulletBase>(AMistAttackBulletBase::StaticClass(), Place, Params);
    ASSERT_NE(Mist, nullptr);
    auto* Sphere = Cast<USphereComponent>(Mist->CollisionComponent);
    ASSERT_NE(Sphere, nullptr) << "the mist's collision component is a shape content can size";
    Sphere->SetSphereRadius(150.0f, false);
    Mist->DamagePoint = 5.0f;
    Mist->LifeTime = 10.0f;
    Mist->DamageDelayTime = 10.0f;
    Mist->FinishSpawning(Place);
    const float HitPoints = Player->HitPoint.Value;

    for (int32 Step = 1; Step <= 10; ++Step)
    {
        // The last argument asks for a sweep: a blocking shape would stop the move short of its
        // goal. A plain teleport would reach X 300 either way and prove nothing.
        Player->SetActorLocation(FVector(30.0 * Step, 0.0, 100.0), true);
    }
    EXPECT_NEAR(Player->GetActorLocation().X, 300.0, 1.0) << "the mist never blocks the player";
    EXPECT_TRUE(Mist->IsOverlappingActor(Player));
    // Makes a damage pass due now instead of after the 10-second delay. The following pass is
    // again 10 seconds off, so the frame costs a single DamagePoint of 5.
    Mist->DamagePassRemaining = 0.0f;
    Hazards.TickFrames(1);
    EXPECT_FLOAT_EQ(Player->HitPoint.Value, HitPoints - 5.0f);
}
