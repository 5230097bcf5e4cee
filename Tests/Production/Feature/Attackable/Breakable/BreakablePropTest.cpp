/*
 * Puts breakable props into an engine test world and checks when they break, who is told and what
 * a break does to parts, debris and lifetime. The fixture spawns each prop deferred so that a test
 * can change its rules before begin play, then binds counters for damage broadcasts and breaks.
 * Tests reach the prop through damage calls, hand-made hit broadcasts on its intact mesh, or a
 * direct call to break apart, and then read what its body recorded. The counters belong to the
 * fixture, so they add up over the props that one test spawns.
 */
#include "Feature/Attackable/Breakable/BreakablePropActor.h"
#include "Feature/Attackable/Breakable/BreakablePropComponent.h"

#include "Animation/AnimInstance.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "GameFramework/Pawn.h"
#include "GeometryCollection/GeometryCollectionComponent.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// A jar as content makes one: the intact mesh and the fracturing body under the names the
// component looks for, and a dormant effect.
class ATestBreakableProp : public ABreakablePropActor
{
    DECLARE_CLASS(ATestBreakableProp, ABreakablePropActor)
public:
    ATestBreakableProp()
    {
        Intact = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("StaticMesh"));
        Intact->SetupAttachment(GetRootComponent());
        Body = CreateDefaultSubobject<UGeometryCollectionComponent>(TEXT("Mesh"));
        Body->SetupAttachment(GetRootComponent());
        // The body starts hidden, so the swap test can see a break reveal it.
        Body->SetHiddenInGame(true);
        Dormant = CreateDefaultSubobject<UNiagaraComponent>(TEXT("DustEffect"));
        Dormant->SetupAttachment(GetRootComponent());
        // With auto activation on, the effect would run from the spawn and the check that a break
        // wakes it would prove nothing.
        Dormant->bAutoActivate = false;
    }
    // The actor owns these subobjects. The raw pointers let tests compare them with what the
    // component found, and hold only as long as the prop lives.
    UStaticMeshComponent* Intact = nullptr;
    UGeometryCollectionComponent* Body = nullptr;
    UNiagaraComponent* Dormant = nullptr;
};

// Something that runs into the prop: a box body, or a pawn.
class ATestBreakableMover : public APawn
{
    DECLARE_CLASS(ATestBreakableMover, APawn)
public:
    ATestBreakableMover()
    {
        Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
        // The impact test sets the pawn's speed on this box, which as the root stands for the
        // whole actor.
        SetRootComponent(Box);
    }
    UBoxComponent* Box = nullptr;
};

// A body that is no pawn, with a physics velocity and a mass a test can set. It also serves as
// attacker and as floor where a test just needs some other actor.
class ATestBreakableRock : public AActor
{
    DECLARE_CLASS(ATestBreakableRock, AActor)
public:
    ATestBreakableRock()
    {
        Body = CreateDefaultSubobject<UGeometryCollectionComponent>(TEXT("Rock"));
        SetRootComponent(Body);
    }
    UGeometryCollectionComponent* Body = nullptr;
};

// A character that remembers what it was told of the props it broke or crashed into.
class ABreakableTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(ABreakableTestCharacter, ACharacterBase)
public:
    ABreakableTestCharacter() : ABreakableTestCharacter(FObjectInitializer::Get()) {}
    // The movement class has to be swapped in the initializer handed to the base, because the base
    // constructors create that subobject before this body runs.
    explicit ABreakableTestCharacter(const FObjectInitializer& ObjectInitializer)
        : ACharacterBase(ObjectInitializer.SetDefaultSubobjectClass<UCharacterMovementComponentBase>(
              ACharacter::CharacterMovementComponentName))
    {
        GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
    }
    // Only records the call and does not forward it to the base class, so being told has no
    // further effect on the character.
    void OnHitDestructibleObject(const FHitResult& HitResult, AActor* DestructibleObject,
                                 const DamageCalculation& HitDamageCalculation) override
    {
        (void)HitResult;
        // Appended without a check for duplicates, so a prop that reports twice shows up as a
        // higher count.
        Told.Add(DestructibleObject);
        // Overwritten by each call, so it holds the damage of the latest prop only.
        ToldDamage = HitDamageCalculation.AttackDamageOverrideAmount;
    }
    TArray<AActor*> Told;
    float ToldDamage = 0.0f;
};

// Counts the take-damage broadcasts of the props it is bound to.
class UBreakableTestListener : public UObject
{
    DECLARE_CLASS(UBreakableTestListener, UObject)
public:
    void OnTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result)
    {
        (void)HitResult;
        (void)Damage;
        (void)Result;
        ++Count;
    }
    // One listener serves all props of a test, so this is a total and not a count per prop.
    int32 Count = 0;
};

// Owns the test world and the two counters. gtest builds a fresh fixture for each test, so counts
// and props do not carry over from one to the next.
class BreakablePropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so tests may use the world without
        // checking it again.
        ASSERT_TRUE(Game.IsReady());
        Listener = NewObject<UBreakableTestListener>(Game.World());
    }

    // A prop spawned with Configure applied to its rules before begin play.
    ATestBreakableProp* SpawnProp(const std::function<void(UBreakablePropComponent&)>& Configure = {})
    {
        FActorSpawnParameters Params;
        // Deferring holds back construction and begin play until FinishSpawning. The component
        // settles its parts by the rules found then, so changed names and flags must be in place
        // before that call.
        Params.bDeferConstruction = true;
        auto* Prop = Game.World()->SpawnActor<ATestBreakableProp>(ATestBreakableProp::StaticClass(),
                                                                  FTransform(FVector(0.0, 0.0, 0.0)), Params);
        if (!Prop)
        {
            // The caller asserts on null, since gtest's fatal assertions cannot be used in a
            // function that returns a value.
            return nullptr;
        }
        // Calling an empty std::function throws, so the default argument has to be skipped here.
        if (Configure)
        {
            Configure(*Prop->BreakableComp);
        }
        Prop->FinishSpawning(FTransform(FVector(0.0, 0.0, 0.0)));
        // Bound once spawning is complete, so the count covers only what the test itself causes.
        Prop->OnTakeDamageDelegate.AddUniqueDynamic(Listener, &UBreakableTestListener::OnTakeDamage);
        // Kept apart from the listener's count, so a test can tell a break from a reported hit.
        Prop->BreakableComp->OnBrokenNative.AddLambda([this]() { ++Broken; });
        return Prop;
    }

    // Builds the smallest damage a prop can judge: who attacks and with which tag. A default
    // FGameplayTag is not valid, so passing one leaves the tag container empty and makes an
    // untagged attack.
    static DamageProperty Attack(AActor* Owner, const FGameplayTag& Tag)
    {
        DamageProperty Damage;
        Damage.DamageOwner = Owner;
        if (Tag.IsValid())
        {
            Damage.HitTags.AddTag(Tag);
        }
        return Damage;
    }

    int32 Broadcasts() const { return Listener->Count; }

    // Declared first, so the world is built before and torn down after the members that refer to
    // it.
    FEngineTestFixture Game;
    UBreakableTestListener* Listener = nullptr;
    int32 Broken = 0;
};
} // namespace

IMPLEMENT_CLASS(UBreakableTestListener, "/Script/ProductionTests")
{
    // Dynamic delegates call their target through reflection, so the handler has to be registered
    // here before it can be bound.
    REFLECT_FUNCTION(Class, OnTakeDamage, {"HitResult", "Damage", "Result"});
}
IMPLEMENT_CLASS(ATestBreakableProp, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ATestBreakableMover, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ATestBreakableRock, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ABreakableTestCharacter, "/Script/ProductionTests") {}

// Covers the order of the lookup: the configured name comes first, then the component type if no
// component has that name. One component must not end up in both roles.
TEST_F(BreakablePropTest, PartsAreFoundByNameThenByKindAndNeverTwice)
{
    ATestBreakableProp* Named = SpawnProp();
    ASSERT_NE(Named, nullptr);
    EXPECT_EQ(Named->BreakableComp->IntactComponent.Get(), Named->Intact);
    EXPECT_EQ(Named->BreakableComp->FracturedComponent.Get(), Named->Body);

    // Neither name exists on the actor, so only a search by type can find the mesh and the body.
    ATestBreakableProp* ByKind = SpawnProp([](UBreakablePropComponent& Rules) {
        Rules.IntactComponentName = FName(TEXT("NoSuchMesh"));
        Rules.FracturedComponentName = FName(TEXT("NoSuchBody"));
    });
    ASSERT_NE(ByKind, nullptr);
    EXPECT_EQ(ByKind->BreakableComp->IntactComponent.Get(), ByKind->Intact);
    EXPECT_EQ(ByKind->BreakableComp->FracturedComponent.Get(), ByKind->Body);

    // The intact name now points at the fracturing body. The intact part must stay empty and not
    // fall back to the static mesh, while the body keeps its own role.
    ATestBreakableProp* Same = SpawnProp([](UBreakablePropComponent& Rules) { Rules.IntactComponentName = FName(TEXT("Mesh")); });
    ASSERT_NE(Same, nullptr);
    EXPECT_FALSE(Same->BreakableComp->IntactComponent.IsValid()) << "one component is not both parts";
    EXPECT_EQ(Same->BreakableComp->FracturedComponent.Get(), Same->Body);

    // With impacts switched off, the body must not ask for collision damage either. The first
    // prop, with default rules, is the counterpart that does.
    ATestBreakableProp* NoImpacts = SpawnProp([](UBreakablePropComponent& Rules) { Rules.bBreakOnImpact = false; });
    ASSERT_NE(NoImpacts, nullptr);
    EXPECT_FALSE(NoImpacts->Body->bEnableDamageFromCollision);
    EXPECT_TRUE(Named->Body->bEnableDamageFromCollision);
}

// One prop is tried in turn with an untagged attack, a script call, a tagged attack and a repeat,
// so each step relies on the state the one before it left.
TEST_F(BreakablePropTest, AttacksBreakOnlyWithARequiredTagAndOnlyOnce)
{
    // Standing at x = -100 with the prop at the origin, the attacker makes the expected push point
    // along +X. Its height of 50 must drop out of the direction.
    AActor* Attacker = Game.World()->SpawnActor<ATestBreakableRock>(FVector(-100.0, 0.0, 50.0), FRotator());
    ATestBreakableProp* Prop = SpawnProp([](UBreakablePropComponent& Rules) {
        // The parent tag is required here, while the attack further down carries one below it.
        Rules.RequiredDamageTags.AddTag(FGameplayTag::RequestGameplayTag(FName(TEXT("Developer.Attack"))));
    });
    ASSERT_TRUE(Prop && Attacker);

    FHitResult Hit;
    DamageProperty Untagged = Attack(Attacker, FGameplayTag());
    DamageResult In;
    DamageResult Out;
    Prop->OnReceiveDamage(Hit, Untagged, In, Out);
    // The hit is still answered as an attackable hit. What the missing tag prevents is the break
    // and the broadcast.
    EXPECT_EQ(Out.Resolve, EDamageResolve::AttackableHit);
    EXPECT_FALSE(Prop->IsBroken());
    EXPECT_EQ(Broadcasts(), 0);
    // A script call brings no tag, so a prop that requires one has to refuse it.
    Prop->BreakApart(FVector::ZeroVector, FVector::ZeroVector);
    EXPECT_FALSE(Prop->IsBroken()) << "script cannot bypass the required tags";

    DamageProperty Tagged = Attack(Attacker, TAG_Developer_Attack_Bomb);
    // Cleared because the first attack already left the same outcome here, which would hide a
    // second call that wrote nothing.
    Out = DamageResult();
    Prop->OnReceiveDamage(Hit, Tagged, In, Out);
    EXPECT_EQ(Out.Resolve, EDamageResolve::AttackableHit);
    EXPECT_TRUE(Prop->IsBroken()) << "a tag below a required one counts";
    EXPECT_TRUE(Prop->IsDeadInterface());
    EXPECT_EQ(Broadcasts(), 1);
    EXPECT_EQ(Broken, 1);
    // The pieces are pushed away from the attacker, horizontally.
    const TArray<FRecordedImpulse>& Impulses = Prop->Body->GetImpulses();
    // The radial burst comes first and the directional push second; the checks below depend on
    // that order.
    ASSERT_EQ(Impulses.Num(), 2);
    EXPECT_TRUE(Impulses[0].bRadial);
    // From (-100, 0, 50) to the origin is (100, 0, -50). Without the height and at unit length
    // that is (1, 0, 0), and the strength of 250 makes it (250, 0, 0).
    EXPECT_TRUE(Impulses[1].Impulse.Equals(FVector(250.0, 0.0, 0.0), 1.0e-3));

    Prop->OnReceiveDamage(Hit, Tagged, In, Out);
    EXPECT_TRUE(Prop->IsBroken());
    EXPECT_EQ(Broadcasts(), 1) << "a second hit does nothing";
    EXPECT_EQ(Broken, 1);

    ATestBreakableProp* Plain = SpawnProp();
    ASSERT_NE(Plain, nullptr);
    Plain->BreakApart(FVector::ZeroVector, FVector::ZeroVector);
    EXPECT_TRUE(Plain->IsBroken()) << "script breaks a prop that requires no tags";
    // A zero vector has no direction to push along, so one impulse is left where the attack above
    // made two.
    EXPECT_EQ(Plain->Body->GetImpulses().Num(), 1) << "no direction, no directional push";
}

// Runs each case on a new prop, since a broken one stays broken, and feeds it a hit made by hand.
TEST_F(BreakablePropTest, ImpactsBreakFromTheMinimumSpeedOrOnPawnContactWithItsFlag)
{
    struct Case
    {
        const char* Name;
        bool bPawn;
        bool bAnyPawnContact;
        FVector Velocity;      // the mover's own velocity (a pawn's root, a rock's body)
        FVector NormalImpulse; // handed with the hit (a rock of mass 2)
        bool bBreaks;
    };
    // The minimum speed is 900 and counts as reached at exactly 900: 899 fails, and 900 passes
    // along Y as well as along X. For the pushed rock, an impulse of 1800 on a mass of 2 gives
    // 900, while its own speed of 10 would not do. The contact flag helps a slow pawn but not a
    // slow rock.
    const Case Cases[] = {
        {"slow pawn without the flag", true, false, FVector(100.0, 0.0, 0.0), FVector::ZeroVector, false},
        {"slow pawn with the flag", true, true, FVector(100.0, 0.0, 0.0), FVector::ZeroVector, true},
        {"fast pawn", true, false, FVector(900.0, 0.0, 0.0), FVector::ZeroVector, true},
        {"rock at 899", false, false, FVector(899.0, 0.0, 0.0), FVector::ZeroVector, false},
        {"rock at 900", false, false, FVector(0.0, 900.0, 0.0), FVector::ZeroVector, true},
        {"rock pushed by its impulse", false, false, FVector(10.0, 0.0, 0.0), FVector(1800.0, 0.0, 0.0), true},
        {"a slow rock is no pawn", false, true, FVector(100.0, 0.0, 0.0), FVector::ZeroVector, false},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        ATestBreakableProp* Prop =
            SpawnProp([&C](UBreakablePropComponent& Rules) { Rules.bBreakOnAnyPawnContact = C.bAnyPawnContact; });
        ASSERT_NE(Prop, nullptr);
        AActor* Other = nullptr;
        UPrimitiveComponent* OtherComp = nullptr;
        if (C.bPawn)
        {
            auto* Pawn = Game.World()->SpawnActor<ATestBreakableMover>(FVector(-200.0, 0.0, 0.0), FRotator());
            ASSERT_NE(Pawn, nullptr);
            Pawn->Box->SetComponentVelocity(C.Velocity);
            Other = Pawn;
            OtherComp = Pawn->Box;
        }
        else
        {
            auto* Rock = Game.World()->SpawnActor<ATestBreakableRock>(FVector(-200.0, 0.0, 0.0), FRotator());
            ASSERT_NE(Rock, nullptr);
            // Physics is switched on first, because the mass and velocity set next belong to the
            // simulated body.
            Rock->Body->SetSimulatePhysics(true);
            // This mass divides the impulse from the table: 1800 / 2 = 900.
            Rock->Body->SetMass(2.0f);
            Rock->Body->SetPhysicsLinearVelocity(C.Velocity);
            Other = Rock;
            OtherComp = Rock->Body;
        }
        FHitResult Hit;
        Hit.ImpactPoint = FVector(-10.0, 0.0, 0.0);
        // Broadcasting the hit directly leaves out the collision simulation, so the result depends
        // on the numbers of the case alone.
        Prop->Intact->OnComponentHit.Broadcast(Prop->Intact, Other, OtherComp, C.NormalImpulse, Hit);
        EXPECT_EQ(Prop->IsBroken(), C.bBreaks);
        // Frees the origin, where the next case spawns its prop.
        Prop->Destroy();
    }
}

// Takes one character through an attack and a crash, then lets a rock break a third prop. The list
// of told props grows across these steps, so each count builds on the one before.
TEST_F(BreakablePropTest, ACharacterThatBreaksOrCrashesIntoAPropIsToldWithItsDamage)
{
    auto* Hero = Cast<ABreakableTestCharacter>(Game.World()->SpawnActor(ABreakableTestCharacter::StaticClass()));
    ASSERT_NE(Hero, nullptr);
    Hero->SetActorLocation(FVector(-300.0, 0.0, 0.0));
    auto Configure = [](UBreakablePropComponent& Rules) {
        // An arbitrary amount that the character must receive unchanged.
        Rules.CharacterHitDamageCalculation.AttackDamageOverrideAmount = 35.0f;
        // The character stands still in this test, so its crash can break a prop only through this
        // flag.
        Rules.bBreakOnAnyPawnContact = true;
    };

    ATestBreakableProp* Struck = SpawnProp(Configure);
    ASSERT_NE(Struck, nullptr);
    FHitResult Hit;
    // No tag is needed, as these rules require none.
    DamageProperty Damage = Attack(Hero, FGameplayTag());
    DamageResult In;
    DamageResult Out;
    Struck->OnReceiveDamage(Hit, Damage, In, Out);
    ASSERT_TRUE(Struck->IsBroken());
    ASSERT_EQ(Hero->Told.Num(), 1);
    EXPECT_EQ(Hero->Told[0], Struck);
    EXPECT_FLOAT_EQ(Hero->ToldDamage, 35.0f);
    Struck->OnReceiveDamage(Hit, Damage, In, Out);
    EXPECT_EQ(Hero->Told.Num(), 1) << "a broken prop tells nobody again";

    ATestBreakableProp* Crashed = SpawnProp(Configure);
    ASSERT_NE(Crashed, nullptr);
    // The impulse is zero too, which leaves pawn contact as the sole reason for this break.
    Crashed->Intact->OnComponentHit.Broadcast(Crashed->Intact, Hero, Hero->GetCapsuleComponent(), FVector::ZeroVector,
                                              Hit);
    ASSERT_TRUE(Crashed->IsBroken());
    ASSERT_EQ(Hero->Told.Num(), 2);
    EXPECT_EQ(Hero->Told[1], Crashed);

    // Something that is no character breaks the prop and is told nothing.
    auto* Rock = Game.World()->SpawnActor<ATestBreakableRock>(FVector(-200.0, 0.0, 0.0), FRotator());
    ATestBreakableProp* Slammed = SpawnProp(Configure);
    ASSERT_TRUE(Rock && Slammed);
    Rock->Body->SetSimulatePhysics(true);
    // A rock gains nothing from the contact flag, so it has to exceed the minimum speed of 900.
    Rock->Body->SetPhysicsLinearVelocity(FVector(1000.0, 0.0, 0.0));
    Slammed->Intact->OnComponentHit.Broadcast(Slammed->Intact, Rock, Rock->Body, FVector::ZeroVector, Hit);
    EXPECT_TRUE(Slammed->IsBroken());
    EXPECT_EQ(Hero->Told.Num(), 2);
}

// Reads the prop straight after the break and again after some frames, because part of the
// crumbling is spread over later ticks.
TEST_F(BreakablePropTest, ABreakSwapsThePartsCrumblesOnTheNextTicksAndWakesDormantEffects)
{
    ATestBreakableProp* Prop = SpawnProp();
    ASSERT_NE(Prop, nullptr);
    UGeometryCollectionComponent* Body = Prop->Body;
    EXPECT_FALSE(Prop->Dormant->IsActive());

    // Origin and direction differ from zero and from each other, so mixing them up would show in
    // the recorded impulses.
    Prop->BreakableComp->BreakApart(FVector(5.0, 0.0, 0.0), FVector(0.0, 1.0, 0.0));
    EXPECT_TRUE(Prop->Intact->IsHiddenInGame());
    EXPECT_FALSE(Prop->Intact->IsCollisionEnabled());
    EXPECT_FALSE(Body->IsHiddenInGame());
    EXPECT_EQ(Body->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
    EXPECT_EQ(Body->GetCollisionObjectType(), ECC_GameTraceChannel18);
    EXPECT_EQ(Body->GetCollisionResponseToChannel(ECC_GameTraceChannel4), ECR_Ignore);
    EXPECT_TRUE(Body->IsSimulatingPhysics());
    EXPECT_EQ(Body->GetNumKinematicFields(), 1);
    // The first level crumbles within the break itself, before any tick.
    EXPECT_EQ(Body->GetNumCrumbles(), 1);
    ASSERT_EQ(Body->GetImpulses().Num(), 2);
    // A reference to the recorded entry, read before the ticks below can add to the record.
    const FRecordedImpulse& Radial = Body->GetImpulses()[0];
    EXPECT_TRUE(Radial.Origin.Equals(FVector(5.0, 0.0, 0.0)));
    EXPECT_FLOAT_EQ(Radial.Radius, 400.0f);
    EXPECT_FLOAT_EQ(Radial.Strength, 300.0f);
    EXPECT_EQ(Radial.Falloff, RIF_Linear);
    // A velocity change ignores mass, so small and large pieces get the same speed from the burst.
    EXPECT_TRUE(Radial.bVelChange);
    EXPECT_TRUE(Prop->Dormant->IsActive());
    EXPECT_EQ(Broken, 1);

    // Each tick takes one more level: 1 at the break, 2 after this frame, 3 after the next.
    Game.TickFrames(1);
    EXPECT_EQ(Body->GetNumCrumbles(), 2);
    // Three frames would allow a count of 5, so stopping at 3 shows that the levels ran out.
    Game.TickFrames(3);
    EXPECT_EQ(Body->GetNumCrumbles(), 3) << "three levels in all";
    EXPECT_EQ(Prop->BreakableComp->RemainingCrumbleLevels, 0);
}

// Feeds impacts to the debris one at a time. The rejected ones come early, while there is still
// room under the limit, so the count alone cannot be what turns them away.
TEST_F(BreakablePropTest, DebrisImpactEffectsKeepToTheirCountSpeedGroundAndSpacing)
{
    UNiagaraSystem* Effect = NewObject<UNiagaraSystem>();
    ATestBreakableProp* Prop = SpawnProp([Effect](UBreakablePropComponent& Rules) { Rules.DebrisImpactEffect = Effect; });
    auto* Floor = Game.World()->SpawnActor<ATestBreakableRock>(FVector(0.0, 0.0, -100.0), FRotator());
    auto* Pawn = Game.World()->SpawnActor<ATestBreakableMover>(FVector(300.0, 0.0, 0.0), FRotator());
    ASSERT_TRUE(Prop && Floor && Pawn);
    Prop->BreakableComp->BreakApart(FVector::ZeroVector, FVector::ZeroVector);

    // Sends one made-up collision and returns how many impact locations are stored afterwards. An
    // unchanged number means the impact was rejected.
    auto Impact = [&](const FVector& Location, const FVector& Normal, const FVector& Velocity,
                      UPrimitiveComponent* Other) {
        FChaosPhysicsCollisionInfo Info;
        Info.Component = Prop->Body;
        Info.OtherComponent = Other;
        Info.Location = Location;
        Info.Normal = Normal;
        Info.Velocity = Velocity;
        Info.Mass = 1.0f;
        Prop->Body->DispatchChaosPhysicsCollision(Info);
        return Prop->BreakableComp->DebrisImpactLocations.Num();
    };
    const FVector Up(0.0, 0.0, 1.0);
    // At 300 this is fast enough; the slow case below uses 249 and is refused.
    const FVector Down(0.0, 0.0, -300.0);
    EXPECT_EQ(Impact(FVector(0.0, 0.0, 0.0), Up, Down, Floor->Body), 1);
    EXPECT_EQ(Impact(FVector(79.0, 0.0, 0.0), Up, Down, Floor->Body), 1) << "too close to the first";
    // The speed is 300 here as well, so only the sideways normal can be the reason for the
    // refusal.
    EXPECT_EQ(Impact(FVector(200.0, 0.0, 0.0), FVector(1.0, 0.0, 0.0), FVector(-300.0, 0.0, 0.0), Floor->Body), 1)
        << "a wall";
    EXPECT_EQ(Impact(FVector(300.0, 0.0, 0.0), Up, FVector(0.0, 0.0, -249.0), Floor->Body), 1) << "too slow";
    EXPECT_EQ(Impact(FVector(400.0, 0.0, 0.0), Up, Down, Pawn->Box), 1) << "on a pawn";
    EXPECT_EQ(Impact(FVector(500.0, 0.0, 0.0), Up, Down, Prop->Intact), 1) << "on the prop itself";
    // Lies 100 from the first impact and is accepted, where 79 was too close.
    EXPECT_EQ(Impact(FVector(100.0, 0.0, 0.0), -Up, Down, Floor->Body), 2) << "a ceiling counts as ground";
    // The wall impact was refused at this very spot, so a rejected impact must not reserve its
    // location.
    EXPECT_EQ(Impact(FVector(200.0, 0.0, 0.0), Up, Down, Floor->Body), 3);
    EXPECT_EQ(Impact(FVector(300.0, 0.0, 0.0), Up, Down, Floor->Body), 4);
    EXPECT_EQ(Impact(FVector(400.0, 0.0, 0.0), Up, Down, Floor->Body), 5);
    // It is 200 away from the nearest accepted impact, with good speed and normal, which leaves
    // the limit of five as the only reason.
    EXPECT_EQ(Impact(FVector(600.0, 0.0, 0.0), Up, Down, Floor->Body), 5) << "the sixth spawns nothing";
}

// Runs once with a fade of one second and once with none, where the actor must go as soon as the
// lifetime is over.
TEST_F(BreakablePropTest, TheDebrisFadesAfterItsLifetimeAndTheActorGoes)
{
    for (const float Duration : {1.0f, 0.0f})
    {
        SCOPED_TRACE(Duration);
        ATestBreakableProp* Prop =
            SpawnProp([Duration](UBreakablePropComponent& Rules) { Rules.FadeDuration = Duration; });
        ASSERT_NE(Prop, nullptr);
        // The slot needs a material before a dynamic instance can be made from it.
        Prop->Body->SetMaterial(0, NewObject<UMaterial>());
        UMaterialInstanceDynamic* Material = Prop->Body->CreateDynamicMaterialInstance(0);
        ASSERT_NE(Material, nullptr);
        Material->SetScalarParameterValue(FName(TEXT("Opacity")), 1.0f);
        // A weak pointer can be asked whether the actor still exists, while the raw one would
        // dangle after its destruction.
        TWeakObjectPtr<ATestBreakableProp> Watch(Prop);
        Prop->BreakableComp->BreakApart(FVector::ZeroVector, FVector::ZeroVector);

        Game.AdvanceSeconds(1.9);
        ASSERT_TRUE(Watch.IsValid());
        EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(FName(TEXT("Opacity"))), 1.0f) << "settling";
        // This brings the clock to 2.1 s, just past the point where the fade starts.
        Game.AdvanceSeconds(0.2);
        if (Duration > 0.0f)
        {
            ASSERT_TRUE(Watch.IsValid());
            // At 2.6 s a fade that began at about 2 s has run for 0.6 of its second, so opacity is
            // near 0.4. The wide bounds allow for frame steps.
            Game.AdvanceSeconds(0.5);
            ASSERT_TRUE(Watch.IsValid());
            const float Opacity = Material->K2_GetScalarParameterValue(FName(TEXT("Opacity")));
            EXPECT_GT(Opacity, 0.3f);
            EXPECT_LT(Opacity, 0.7f);
            // At 3.2 s the fade is over.
            Game.AdvanceSeconds(0.6);
        }
        // Accepts both an actor already collected and one that is marked as being destroyed but
        // still in memory.
        EXPECT_FALSE(Watch.IsValid() && !Watch->IsActorBeingDestroyed()) << "destroyed at alpha 1";
    }
}
