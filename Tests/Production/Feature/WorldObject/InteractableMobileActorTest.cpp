// The mobile interactable: its use and aim, its launch and flight, the targets it hits once each,
// its fuse, its explosion and its reset, in a small collision world with player 0 standing by.
#include "Feature/WorldObject/InteractableMobileActor.h"

#include "Animation/AnimInstance.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Attackable/MobileActorDamageMapData.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Combat/LockableInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Hazard/ExplosionDamageComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PooledProjectile.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include "../Hazard/HazardTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A target the prop may aim at: lockable, damageable, seen on screen unless told otherwise.
class AMobileTestTarget : public AHazardTestTarget, public ILockableInterface
{
    // Declares the reflection entry that the IMPLEMENT_CLASS lines after the namespace define; the
    // two must name the same class. An unnamed namespace is still visible to the rest of its own
    // source file, so those definitions can sit outside it.
    DECLARE_CLASS(AMobileTestTarget, AHazardTestTarget)
public:
    // Returning the actor's own location lets the aiming test work out the expected launch
    // direction by plain subtraction of two actor locations.
    FVector GetFocusLocation() override { return GetActorLocation(); }
};

// A character that counts the hits it takes instead of taking them.
class AMobileTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AMobileTestCharacter, ACharacterBase)
public:
    AMobileTestCharacter() : AMobileTestCharacter(FObjectInitializer::Get()) {}
    // Swaps the stock movement component for the project's own under the engine's subobject name.
    // This has to go through the initializer, because the base constructor creates that subobject.
    explicit AMobileTestCharacter(const FObjectInitializer& ObjectInitializer)
        : ACharacterBase(ObjectInitializer.SetDefaultSubobjectClass<UCharacterMovementComponentBase>(
              ACharacter::CharacterMovementComponentName))
    {
        GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
    }
    // Passes the incoming result through unchanged, keeps a copy of the damage and counts the
    // call. The base class is not called, so a character can be struck repeatedly within a test,
    // and a test reads Hits and LastDamage instead of hit points.
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage, const DamageResult& InDamageResult,
                         DamageResult& OutDamageResult) override
    {
        (void)HitResult;
        OutDamageResult = InDamageResult;
        LastDamage = Damage;
        ++Hits;
    }
    // Answers from the Team field, which SpawnCharacter fills in after the spawn; this is how a
    // test makes one character a friend and another an enemy.
    FGenericTeamId GetGenericTeamId() const override { return Team; }
    int32 Hits = 0;
    DamageProperty LastDamage;
    FGenericTeamId Team;
};

// Shared by the player's controller and friendly characters. Hostile ones get this value plus one,
// so 2 against 1.
constexpr uint8 PlayerTeam = 1;

class InteractableMobileActorTest : public ::testing::Test
{
protected:
    // Runs before each test on a fresh fixture, so no prop, target or team carries over from one
    // test to the next. A fatal assertion here keeps the test body from running, which is why the
    // tests use Player without checking it again.
    void SetUp() override
    {
        ASSERT_TRUE(Hazards.IsReady());
        Player = Hazards.SpawnPlayer(FVector(-200.0, 0.0, 100.0));
        ASSERT_NE(Player, nullptr);
        // The player's side: a game controller with a team of its own.
        auto* Controller = Hazards.World()->SpawnActor<AControllerPlayerBase>();
        ASSERT_NE(Controller, nullptr);
        Controller->SetGenericTeamId(FGenericTeamId(PlayerTeam));
        Controller->Possess(Player);
        // Standing (the world has no floor, and nothing here ticks its movement into a fall).
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
    }

    // Spawns a prop with the settings the tests rely on. Construction is deferred so that the
    // fields, and the explosion component if one is wanted, are in place before FinishSpawning
    // completes the actor. Returns null when the spawn fails, so callers assert on it first.
    AInteractableMobileActor* SpawnMobile(const FVector& Location = FVector(0.0, 0.0, 100.0),
                                          bool bExplosive = false)
    {
        FActorSpawnParameters Params;
        Params.bDeferConstruction = true;
        auto* Mobile = Hazards.World()->SpawnActor<AInteractableMobileActor>(
            AInteractableMobileActor::StaticClass(), FTransform(Location), Params);
        if (!Mobile)
        {
            return nullptr;
        }
        Mobile->bIgnoreSoftTarget = true;
        Mobile->bIsIgnoreInteractDegree = true;
        // Strike must carry this tag to launch the prop; a hit without it is treated as ordinary
        // damage.
        Mobile->ActiveMobileGameplayTag = TAG_Developer_Attack_Bomb;
        Mobile->SoftLockObjectQueries = {ECC_WorldDynamic};
        Mobile->CollisionChannels = {ECC_WorldDynamic, ECC_Pawn, ECC_GameTraceChannel5};
        // The two delays differ so that GetFuse shows which event armed the fuse: 0.5 after a hit
        // on a target, 0.25 after landing on flat ground.
        Mobile->DelayAfterHit = 0.5f;
        Mobile->DelayAfterStop = 0.25f;
        if (bExplosive)
        {
            auto* Explosion = NewObject<UExplosionDamageComponent>(Mobile, FName(TEXT("Explosion")));
            // The default prop stands 200 units from the player, so a radius of 400 takes the
            // player in as well. The blast test counts on that, and puts its distant target at
            // 2000 to stay out of it.
            Explosion->Radius = 400.0f;
            Explosion->RegisterComponent();
        }
        Mobile->FinishSpawning(FTransform(Location));
        return Mobile;
    }

    // Spawns a target and marks it as just rendered. The actor goes into Seen, so later SeeTargets
    // calls refresh it too; a test that wants an unseen target must spawn it directly instead.
    AMobileTestTarget* SpawnSeenTarget(const FVector& Location)
    {
        auto* Target = Hazards.World()->SpawnActor<AMobileTestTarget>(Location, FRotator::ZeroRotator);
        if (Target)
        {
            Seen.Add(Target);
        }
        SeeTargets();
        return Target;
    }

    // The seen targets were on screen this frame.
    void SeeTargets()
    {
        for (AMobileTestTarget* Target : Seen)
        {
            // The stamp is the world time at the moment of the call and grows old as frames are
            // ticked, so call SeeTargets again after ticking and before looking for candidates.
            Target->Box->SetLastRenderTimeOnScreen(float(Hazards.World()->GetTimeSeconds()));
        }
    }

    // The character is spawned first and then moved to its place, and its team is set last.
    // Hostile gives team 2, friendly gives the player's team 1. Returns null if the spawn fails.
    AMobileTestCharacter* SpawnCharacter(const FVector& Location, bool bHostile)
    {
        auto* Character = Cast<AMobileTestCharacter>(Hazards.World()->SpawnActor(AMobileTestCharacter::StaticClass()));
        if (Character)
        {
            Character->SetActorLocation(Location);
            Character->Team = FGenericTeamId(bHostile ? uint8(PlayerTeam + 1) : PlayerTeam);
        }
        return Character;
    }

    // Hands a hit straight to the prop's damage handler, with no attacker and an empty incoming
    // result. An invalid tag is left out, which makes an ordinary untagged hit. A tag given here
    // travels on the damage, not on the incoming result, so the rebound case below has to build
    // its own call.
    static void Strike(AInteractableMobileActor& Mobile, const FGameplayTag& Tag, float AttackDamage = 0.0f)
    {
        DamageProperty Damage;
        Damage.AttackDamage = AttackDamage;
        if (Tag.IsValid())
        {
            Damage.HitTags.AddTag(Tag);
        }
        DamageResult Out;
        Mobile.OnReceiveDamage(FHitResult(), Damage, DamageResult(), Out);
    }

    // Calls the overlap handler directly, so the two actors need not really meet: a target 300
    // units away can be touched without ticking the world, and the prop stays where it was
    // launched.
    static void Touch(AInteractableMobileActor& Mobile, AActor* Other)
    {
        Mobile.OnDamageCapsuleOverlapBegin(Mobile.DamageCapsuleComponent, Other, nullptr, 0, false, FHitResult());
    }

    // Calls the mesh hit handler directly with only the impact normal filled in, since the normal
    // is what sets ground, slope and wall apart in these cases.
    static void Bump(AInteractableMobileActor& Mobile, AActor* Other, const FVector& Normal)
    {
        FHitResult Hit;
        Hit.ImpactNormal = Normal;
        Mobile.OnMeshHit(Mobile.StaticMeshComponent, Other, nullptr, FVector::ZeroVector, Hit);
    }

    FHazardTestWorld Hazards;
    ACharacterPlayerBase* Player = nullptr;
    // Raw pointers that SeeTargets follows, so a target listed here must outlive the last call to
    // it.
    TArray<AMobileTestTarget*> Seen;
};
} // namespace

IMPLEMENT_CLASS(AMobileTestTarget, "/Script/ProductionTests")
{
    // Records the interface in the reflection data as well as in the C++ base list; the two have
    // to agree.
    Class.Interface<ILockableInterface>();
}
IMPLEMENT_CLASS(AMobileTestCharacter, "/Script/ProductionTests") {}

TEST_F(InteractableMobileActorTest, AResetLeavesTheDamageCapsuleOffAndTheUseCapsuleAsSaved)
{
    AInteractableMobileActor* Usable = SpawnMobile();
    ASSERT_NE(Usable, nullptr);
    EXPECT_EQ(Usable->DamageCapsuleComponent->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    EXPECT_EQ(Usable->InteractCapsuleComponent->GetCollisionEnabled(), ECollisionEnabled::QueryOnly);
    EXPECT_EQ(Usable->StaticMeshComponent->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
    // Before the first use the cooldown reads -1; a use sets it to 1 second.
    EXPECT_FLOAT_EQ(Usable->GetInteractCooldown(), -1.0f);

    // The launch needs no earlier use: a hit with the activation tag is enough.
    Strike(*Usable, TAG_Developer_Attack_Bomb);
    EXPECT_NE(Usable->DamageCapsuleComponent->GetCollisionEnabled(), ECollisionEnabled::NoCollision)
        << "flying, it hits with its damage capsule";
    EXPECT_EQ(Usable->StaticMeshComponent->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    Hazards.TickFrames(1);
    EXPECT_EQ(Usable->StaticMeshComponent->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    Hazards.TickFrames(1);
    EXPECT_EQ(Usable->StaticMeshComponent->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics)
        << "its mesh collides again two frames after the launch";
    Usable->ResetMobile();
    EXPECT_EQ(Usable->DamageCapsuleComponent->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    EXPECT_FALSE(Usable->bIsActive);

    AInteractableMobileActor* Unusable = SpawnMobile(FVector(0.0, 500.0, 100.0));
    ASSERT_NE(Unusable, nullptr);
    // Changed after spawning, so the interact capsule follows it only once ResetMobile runs.
    Unusable->bCanInteract = false;
    Unusable->ResetMobile();
    EXPECT_EQ(Unusable->InteractCapsuleComponent->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
}

TEST_F(InteractableMobileActorTest, AUseAimsAtTheNearestSeenTargetInItsConeAndASecondUseWaits)
{
    AInteractableMobileActor* Mobile = SpawnMobile();
    ASSERT_NE(Mobile, nullptr);

    // Nothing to aim at: straight on from the player through the prop.
    ASSERT_TRUE(Mobile->CanInteract(Player, 0.0f));
    Mobile->OnBeginInteract(Player);
    // The player stands at (-200, 0, 100) and the prop at (0, 0, 100), so the line through both
    // points along +X.
    EXPECT_TRUE(Mobile->GetLaunchDirection().Equals(FVector(1.0, 0.0, 0.0), 1.0e-6));
    EXPECT_FLOAT_EQ(Mobile->GetInteractCooldown(), 1.0f);

    // Candidates: one in the cone, one outside it, one not seen lately, one dead, one too far.
    AMobileTestTarget* InCone = SpawnSeenTarget(FVector(600.0, 200.0, 100.0));
    AMobileTestTarget* OutOfCone = SpawnSeenTarget(FVector(100.0, 400.0, 100.0));
    AMobileTestTarget* Unseen = Hazards.World()->SpawnActor<AMobileTestTarget>(FVector(300.0, 0.0, 100.0),
                                                                              FRotator::ZeroRotator);
    AMobileTestTarget* Dead = SpawnSeenTarget(FVector(300.0, 10.0, 100.0));
    AMobileTestTarget* Far = SpawnSeenTarget(FVector(1300.0, 0.0, 100.0));
    ASSERT_TRUE(InCone && OutOfCone && Unseen && Dead && Far);
    Dead->bDead = true;

    // A live target now stands in the cone, so a use that went through would turn the aim towards
    // it. The unchanged direction shows that the cooldown stopped it.
    Mobile->OnBeginInteract(Player);
    EXPECT_TRUE(Mobile->GetLaunchDirection().Equals(FVector(1.0, 0.0, 0.0), 1.0e-6))
        << "a second use within a second does nothing";
    // One frame more than the second of cooldown takes at sixty frames a second. The render stamps
    // are a second old by then, hence the refresh that follows.
    Hazards.TickFrames(61);
    EXPECT_LE(Mobile->GetInteractCooldown(), 1.0e-6f);
    SeeTargets();

    const TArray<AActor*> Candidates = Mobile->FindSoftLockCandidates();
    EXPECT_TRUE(Candidates.Contains(InCone));
    // The cone plays no part in gathering candidates. It is applied later, in
    // SelectSoftLockTarget, which turns this same target down below.
    EXPECT_TRUE(Candidates.Contains(OutOfCone));
    EXPECT_FALSE(Candidates.Contains(Unseen));
    EXPECT_FALSE(Candidates.Contains(Dead));
    EXPECT_FALSE(Candidates.Contains(Far));

    Mobile->OnBeginInteract(Player);
    // The offset is (600, 200, 0), which normalizes to about (0.949, 0.316, 0).
    const FVector ToInCone = (InCone->GetActorLocation() - Mobile->GetActorLocation()).GetSafeNormal();
    EXPECT_TRUE(Mobile->GetLaunchDirection().Equals(ToInCone, 1.0e-6)) << "aimed at the one in the cone";

    // Of two at the same distance, the later one wins.
    AMobileTestTarget* Left = SpawnSeenTarget(FVector(500.0, -100.0, 100.0));
    AMobileTestTarget* Right = SpawnSeenTarget(FVector(500.0, 100.0, 100.0));
    ASSERT_TRUE(Left && Right);
    // Both stand about 510 units away, so only their order in the list can decide. Swapping the
    // list swaps the answer, which rules out a preference for one side.
    EXPECT_EQ(Mobile->SelectSoftLockTarget({Left, Right}, FVector(1.0, 0.0, 0.0)), Right);
    EXPECT_EQ(Mobile->SelectSoftLockTarget({Right, Left}, FVector(1.0, 0.0, 0.0)), Left);
    // With nothing inside the cone the result is null, not the nearest target outside it.
    EXPECT_EQ(Mobile->SelectSoftLockTarget({OutOfCone}, FVector(1.0, 0.0, 0.0)), nullptr);

    // An obstacle between the prop and a target hides it.
    Mobile->ObstacleLineTraceQuery = {ECC_WorldDynamic};
    // The line from the prop to the target passes x = 450 at y = 150, the middle of this wall. The
    // extent set next makes it cover y from -50 to 350, so the line cannot slip past.
    AHazardTestTarget* Wall = Hazards.SpawnTarget(FVector(450.0, 150.0, 110.0));
    ASSERT_NE(Wall, nullptr);
    Wall->Box->SetBoxExtent(FVector(20.0, 200.0, 200.0));
    EXPECT_FALSE(Mobile->FindSoftLockCandidates().Contains(InCone));
}

TEST_F(InteractableMobileActorTest, HitsLaunchDestroyOrWearItDownInOrder)
{
    AInteractableMobileActor* Mobile = SpawnMobile();
    ASSERT_NE(Mobile, nullptr);
    const TWeakObjectPtr<AInteractableMobileActor> MobileWeak(Mobile);
    // The same tag as the activation one, so the tagged strike below matches both and shows which
    // is checked first.
    Mobile->ReboundAttackGameplayTag = TAG_Developer_Attack_Bomb;
    Mobile->SetMaxHitPoint(30.0f);
    Mobile->ResetHitPoint();

    Strike(*Mobile, FGameplayTag(), 10.0f);
    EXPECT_FLOAT_EQ(Mobile->GetHitPoint(), 20.0f) << "an ordinary hit wears it down";
    EXPECT_FALSE(Mobile->IsLaunched());

    Mobile->OnBeginInteract(Player);
    // The hit carries 10 damage, yet the hit points stay at 20: a hit that launches the prop does
    // not wear it down.
    Strike(*Mobile, TAG_Developer_Attack_Bomb, 10.0f);
    EXPECT_TRUE(Mobile->IsLaunched()) << "the activation tag comes before the rebound tag";
    EXPECT_TRUE(Mobile->bIsActive);
    EXPECT_FLOAT_EQ(Mobile->GetHitPoint(), 20.0f);
    EXPECT_GT(Mobile->PooledProjectile->Velocity.X, 0.0);
    EXPECT_GT(Mobile->PooledProjectile->Velocity.Z, 0.0) << "lifted by YAxisVelocity";
    // 50 is more than the 20 points left, so this hit would have finished the prop had it counted
    // in flight.
    Strike(*Mobile, FGameplayTag(), 50.0f);
    EXPECT_FLOAT_EQ(Mobile->GetHitPoint(), 20.0f) << "ignored in flight";
    EXPECT_TRUE(MobileWeak.IsValid());

    // The rebound tag arrives on the incoming result.
    AInteractableMobileActor* Rebounded = SpawnMobile(FVector(0.0, 300.0, 100.0));
    ASSERT_NE(Rebounded, nullptr);
    const TWeakObjectPtr<AInteractableMobileActor> ReboundedWeak(Rebounded);
    // A different tag from the activation one, so the launch cannot take this hit first.
    Rebounded->ReboundAttackGameplayTag = TAG_Developer_Attack_Cmd;
    DamageProperty Damage;
    DamageResult In;
    In.HitTags.AddTag(TAG_Developer_Attack_Cmd);
    DamageResult Out;
    Rebounded->OnReceiveDamage(FHitResult(), Damage, In, Out);
    EXPECT_FALSE(ReboundedWeak.IsValid()) << "destroyed (no pool: gone)";

    AInteractableMobileActor* Worn = SpawnMobile(FVector(0.0, -300.0, 100.0));
    ASSERT_NE(Worn, nullptr);
    // Destruction happens inside the strike, so the raw pointer must not be used afterwards; the
    // weak one tells whether the prop is still there.
    const TWeakObjectPtr<AInteractableMobileActor> WornWeak(Worn);
    Strike(*Worn, FGameplayTag(), 5.0f);
    EXPECT_FALSE(WornWeak.IsValid()) << "its last hit point gone, it is destroyed";
}

TEST_F(InteractableMobileActorTest, FlatGroundArmsTheStopFuseAndAWallDestroysAtOnce)
{
    // One row for each kind of surface. The first flag is a setting of the prop, the second picks
    // what it bumps into, and the last two are the expected results: a fuse armed, or the prop
    // gone at once. With both false the prop carries on untouched.
    struct Case
    {
        const char* Name;
        FVector Normal;
        bool bDestroyWhenMissed;
        bool bCharacter;
        bool bFuse;
        bool bGone;
    };
    const Case Cases[] = {
        {"flat ground", FVector(0.0, 0.0, 1.0), true, false, true, false},
        {"a slope", FVector(0.0, 0.6, 0.8), true, false, false, true},
        {"a wall", FVector(-1.0, 0.0, 0.0), true, false, false, true},
        {"a wall it survives", FVector(-1.0, 0.0, 0.0), false, false, false, false},
        {"a character", FVector(-1.0, 0.0, 0.0), true, true, false, false},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        AInteractableMobileActor* Mobile = SpawnMobile();
        ASSERT_NE(Mobile, nullptr);
        const TWeakObjectPtr<AInteractableMobileActor> MobileWeak(Mobile);
        Mobile->bIsDestroyWhenMissed = C.bDestroyWhenMissed;
        // The cast gives both branches a common type, as neither pointer converts to the other.
        // Both actors stand 900 units from the prop's start, on opposite sides, so that Bump alone
        // decides the contact.
        AActor* Other = C.bCharacter ? static_cast<AActor*>(SpawnCharacter(FVector(0.0, 900.0, 100.0), true))
                                     : Hazards.SpawnTarget(FVector(0.0, -900.0, 100.0));
        ASSERT_NE(Other, nullptr);
        Strike(*Mobile, TAG_Developer_Attack_Bomb);
        Bump(*Mobile, Other, C.Normal);
        EXPECT_TRUE(MobileWeak.IsValid()) << "nothing while the mesh is still off";
        // The mesh gets its collision back two frames after the launch, and hits count only from
        // then on. The same bump is repeated to show the difference.
        Hazards.TickFrames(2);
        Bump(*Mobile, Other, C.Normal);
        EXPECT_EQ(MobileWeak.IsValid(), !C.bGone);
        if (MobileWeak.IsValid())
        {
            EXPECT_EQ(Mobile->IsDestructPending(), C.bFuse);
            if (C.bFuse)
            {
                EXPECT_FLOAT_EQ(Mobile->GetFuse(), 0.25f);
                // A fuse of 0.25 seconds is about 15 frames: the prop is still there after 10 and
                // gone after 20.
                Hazards.TickFrames(10);
                EXPECT_TRUE(MobileWeak.IsValid());
                Hazards.TickFrames(10);
                EXPECT_FALSE(MobileWeak.IsValid()) << "gone when the stop fuse burns out";
            }
            else
            {
                // A prop that outlives its case is removed here, so that it does not share the
                // world with the next one.
                Mobile->Destroy();
            }
        }
        Other->Destroy();
    }
}

TEST_F(InteractableMobileActorTest, EachHostileTargetIsHitOnceAsThePlayersOwnHit)
{
    AInteractableMobileActor* Mobile = SpawnMobile();
    ASSERT_NE(Mobile, nullptr);
    // A fixed amount makes the damage that reaches the enemy exactly 17, whatever the player's own
    // attack would give.
    Mobile->DamageCalculation.bOverrideAttackDamage = true;
    Mobile->DamageCalculation.AttackDamageOverrideAmount = 17.0f;
    AHazardTestTarget* Barrel = Hazards.SpawnTarget(FVector(150.0, 0.0, 100.0));
    AMobileTestCharacter* Enemy = SpawnCharacter(FVector(300.0, 0.0, 100.0), true);
    AMobileTestCharacter* Friend = SpawnCharacter(FVector(300.0, 200.0, 100.0), false);
    auto* Shield = Hazards.World()->SpawnActor<AHazardTestShield>(FVector(150.0, 100.0, 100.0), FRotator());
    ASSERT_TRUE(Barrel && Enemy && Friend && Shield);
    // A touch on the shield is credited to the barrel, which has already been hit, so the third
    // touch adds nothing.
    Shield->Body = Barrel;

    Mobile->OnBeginInteract(Player);
    Strike(*Mobile, TAG_Developer_Attack_Bomb);
    Touch(*Mobile, Barrel);
    Touch(*Mobile, Barrel);
    Touch(*Mobile, Shield);
    EXPECT_EQ(Barrel->Hits, 1) << "once per launch, the shield standing for its bearer";
    EXPECT_TRUE(Mobile->IsDestructPending()) << "the hit arms DelayAfterHit";
    EXPECT_FLOAT_EQ(Mobile->GetFuse(), 0.5f);
    Touch(*Mobile, Friend);
    EXPECT_EQ(Friend->Hits, 0);
    EXPECT_FALSE(Mobile->HitActors.Contains(Friend)) << "a friend is not remembered";
    Touch(*Mobile, Enemy);
    Touch(*Mobile, Enemy);
    EXPECT_EQ(Enemy->Hits, 1);
    EXPECT_FLOAT_EQ(Enemy->LastDamage.AttackDamage, 17.0f);
    // The barrel and the enemy. The shield is not listed apart from its bearer, and the friend was
    // never added.
    EXPECT_EQ(Mobile->HitActors.Num(), 2);

    // The next use forgets the targets of the last launch.
    Mobile->ResetMobile();
    Mobile->OnBeginInteract(Player);
    EXPECT_TRUE(Mobile->HitActors.IsEmpty());
    Strike(*Mobile, TAG_Developer_Attack_Bomb);
    Touch(*Mobile, Enemy);
    // The character's own count runs on across launches, so 2 means one hit from each.
    EXPECT_EQ(Enemy->Hits, 2);
}

// An explosive prop deals no damage by touch. Contact with a character stops it and arms the fuse,
// and the damage comes from the blast when the fuse runs out.
TEST_F(InteractableMobileActorTest, AnExplosiveOneFusesOnACharacterAndBlastsEveryoneAroundThePlayerToo)
{
    AInteractableMobileActor* Mobile = SpawnMobile(FVector(0.0, 0.0, 100.0), true);
    ASSERT_NE(Mobile, nullptr);
    const TWeakObjectPtr<AInteractableMobileActor> MobileWeak(Mobile);
    auto* Map = NewObject<UMobileActorDamageMapData>(Mobile);
    MobileActorDamage Entry;
    Entry.Damage = 40.0f;
    Entry.PlayerDamage = 15.0f;
    // The entry is found through DamageTag, so the tag used as the key here and the one set on the
    // prop must match.
    Map->DamagesMap.Add(TAG_Developer_Attack_Cmd, Entry);
    Mobile->DamageMap = Map;
    Mobile->DamageTag = TAG_Developer_Attack_Cmd;
    const MobileActorDamage Record = Mobile->GetMobileDamage();
    // GetMobileDamage turns the plain Damage of the entry into an override in its damage
    // calculation, although the test never set that override itself.
    EXPECT_TRUE(Record.DamageCalculation.bOverrideAttackDamage);
    EXPECT_FLOAT_EQ(Record.DamageCalculation.AttackDamageOverrideAmount, 40.0f);

    AHazardTestTarget* Barrel = Hazards.SpawnTarget(FVector(100.0, 100.0, 100.0));
    AMobileTestCharacter* Enemy = SpawnCharacter(FVector(150.0, 0.0, 100.0), true);
    AHazardTestTarget* Distant = Hazards.SpawnTarget(FVector(2000.0, 0.0, 100.0));
    ASSERT_TRUE(Barrel && Enemy && Distant);

    Mobile->OnBeginInteract(Player);
    Strike(*Mobile, TAG_Developer_Attack_Bomb);
    Touch(*Mobile, Barrel);
    EXPECT_FALSE(Mobile->IsDestructPending()) << "with an explosion only characters count";
    Touch(*Mobile, Enemy);
    EXPECT_EQ(Enemy->Hits, 0) << "no direct damage: the fuse is armed";
    EXPECT_TRUE(Mobile->IsDestructPending());
    EXPECT_TRUE(Mobile->PooledProjectile->Velocity.IsZero()) << "the flight stops";

    // The 0.5 second fuse is about 30 frames, so the checks fall one frame before and one after
    // its end.
    Hazards.TickFrames(29);
    EXPECT_TRUE(MobileWeak.IsValid());
    Hazards.TickFrames(2);
    EXPECT_FALSE(MobileWeak.IsValid());
    EXPECT_EQ(Enemy->Hits, 1);
    EXPECT_FLOAT_EQ(Enemy->LastDamage.AttackDamage, 40.0f);
    // This single hit comes from the blast, about 141 units away; the earlier touch gave none.
    EXPECT_EQ(Barrel->Hits, 1);
    EXPECT_EQ(Distant->Hits, 0);
    // The player gets PlayerDamage, 15, while the others get Damage, 40, from the same entry.
    EXPECT_FLOAT_EQ(Player->GetLastTakenDamage().AttackDamage, 15.0f) << "the player stood in the blast";
}

TEST_F(InteractableMobileActorTest, DamageThatBreaksAnExplosiveOneBlastsOnTheNextFrame)
{
    AInteractableMobileActor* Mobile = SpawnMobile(FVector(0.0, 0.0, 100.0), true);
    AHazardTestTarget* Barrel = Hazards.SpawnTarget(FVector(100.0, 100.0, 100.0));
    ASSERT_TRUE(Mobile && Barrel);
    const TWeakObjectPtr<AInteractableMobileActor> MobileWeak(Mobile);
    Mobile->OnBeginInteract(Player);
    // The same 5 damage destroys a plain prop within the call. An explosive one only gets its fuse
    // armed, so it is still there to blast on the next tick.
    Strike(*Mobile, FGameplayTag(), 5.0f);
    EXPECT_TRUE(MobileWeak.IsValid());
    EXPECT_TRUE(Mobile->IsDestructPending());
    Hazards.TickFrames(1);
    EXPECT_FALSE(MobileWeak.IsValid());
    EXPECT_EQ(Barrel->Hits, 1);
}

TEST_F(InteractableMobileActorTest, ActivateLaunchesAndDestroysOnTheNextFrame)
{
    AInteractableMobileActor* Mobile = SpawnMobile();
    ASSERT_NE(Mobile, nullptr);
    const TWeakObjectPtr<AInteractableMobileActor> MobileWeak(Mobile);
    // The prop outlives this call, so it can still be read here; its destruction waits for the
    // next tick.
    Mobile->Activate();
    EXPECT_TRUE(Mobile->IsLaunched());
    EXPECT_TRUE(MobileWeak.IsValid());
    Hazards.TickFrames(1);
    EXPECT_FALSE(MobileWeak.IsValid());
}

TEST_F(InteractableMobileActorTest, OneThatSurvivesMissesRestsAndIsUsableAgain)
{
    AInteractableMobileActor* Mobile = SpawnMobile();
    ASSERT_NE(Mobile, nullptr);
    Mobile->bIsDestroyWhenMissed = false;
    Mobile->OnBeginInteract(Player);
    Strike(*Mobile, TAG_Developer_Attack_Bomb);
    // Ends the flight by hand, since the test has no ground for the prop to land on.
    Mobile->PooledProjectile->StopSimulating();
    Hazards.TickFrames(30);
    EXPECT_TRUE(Mobile->bIsActive) << "still cooling down";
    // That makes 70 frames in all, past the 1 second cooldown, whereas the check after 30 fell
    // about halfway through it. Being at rest is not enough for the reset; the cooldown has to be
    // over too.
    Hazards.TickFrames(40);
    EXPECT_FALSE(Mobile->bIsActive) << "at rest after the cooldown, it resets";
    EXPECT_FALSE(Mobile->IsLaunched());
}

TEST_F(InteractableMobileActorTest, AUseNeedsAStandingPlayerAndThePassiveWhenAsked)
{
    AInteractableMobileActor* Mobile = SpawnMobile();
    ASSERT_NE(Mobile, nullptr);
    // An actor that is not a player is turned away.
    EXPECT_FALSE(Mobile->CanInteract(Hazards.SpawnTarget(FVector(0.0, 300.0, 0.0)), 0.0f));
    EXPECT_TRUE(Mobile->CanInteract(Player, 0.0f));
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    EXPECT_FALSE(Mobile->CanInteract(Player, 0.0f)) << "not while falling";
    // Walking again, the player meets the earlier conditions, so only the passive skill can cause
    // the refusal that follows.
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
    Mobile->RequirePassiveSkill = true;
    EXPECT_FALSE(Mobile->CanInteract(Player, 0.0f)) << "the passive is not equipped";
}
