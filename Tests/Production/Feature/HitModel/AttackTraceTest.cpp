/*
 * Checks how weapon traces turn movement into reported hits: first the step, sample and tolerance
 * arithmetic on its own, then whole attack windows in a ticked world. A trace hangs on a character
 * and is registered with its attack manager; EnableAttackCollision opens a window by weapon name
 * and id, frames do the tracing, and DisableAttackCollision closes it with the same pair. Accepted
 * hits come back through the character's OnAttackTraceHit, and a range trace also broadcasts each
 * shot to a listener. A probe with handed-in hits tests the acceptance rules without geometry,
 * while the blade and gun tests use real positions and shapes.
 */
#include "Audio/AudioDeviceSubsystem.h"
#include "Audio/SoundBase.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/HitModel/AttackManagerComponent.h"
#include "Feature/HitModel/AttackTraceLineComponent.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/HitModel/EnvHitFeedbackComponent.h"
#include "Feature/HitModel/RangeAttackTraceComponent.h"
#include "GenericTeamAgentInterface.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A character of a team that records the hits its traces report.
class ATraceTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(ATraceTestCharacter, ACharacterBase)
public:
    ATraceTestCharacter() : ATraceTestCharacter(FObjectInitializer::Get()) {}
    // The movement component's class has to be swapped in the object initializer, because the base
    // constructor creates that component; afterwards it would be too late.
    explicit ATraceTestCharacter(const FObjectInitializer& ObjectInitializer)
        : ACharacterBase(ObjectInitializer.SetDefaultSubobjectClass<UCharacterMovementComponentBase>(
              ACharacter::CharacterMovementComponentName))
    {
    }
    FGenericTeamId GetGenericTeamId() const override { return Team; }
    // Records the actor named by the hit itself, so a hit on a redirector appears under the
    // redirector's name, not its target's. Names rather than pointers let a failed comparison
    // print something readable.
    void OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation) override
    {
        (void)Calculation;
        Reported.Add(HitResult.GetActor() ? HitResult.GetActor()->GetName() : FString(TEXT("none")));
    }
    FGenericTeamId Team;
    TArray<FString> Reported;
};

// A prop that names another actor to take its hits (or none).
class ATraceTestDecoy : public AActor, public IDamageRedirectorInterface
{
    DECLARE_CLASS(ATraceTestDecoy, AActor)
public:
    // Body is weak, so a decoy without a body, or with one that has gone, returns null and has
    // nobody to take its hits.
    AActor* GetDamageRedirectActor() const override { return Body.Get(); }
    TWeakObjectPtr<AActor> Body;
};

// A shape trace whose frame hits the test hands in.
class UTraceTestProbe : public UAttackTraceComponent
{
    DECLARE_CLASS(UTraceTestProbe, UAttackTraceComponent)
public:
    // Stays filled from frame to frame until a test resets it, so the same hits are offered again
    // in each frame of an open window.
    TArray<FHitResult> NextHits;

protected:
    // Replaces the sweep alone. ProcessHits is the inherited step and receives just the window, so
    // the hits must be in the shared HitResults before it is called.
    void TraceAttackWindow(AttackWindow& Window, float DeltaTime) override
    {
        (void)DeltaTime;
        HitResults = NextHits;
        ProcessHits(Window);
    }
};

// Records the shots of a range trace.
class URangeShotListener : public UObject
{
    DECLARE_CLASS(URangeShotListener, UObject)
public:
    struct Shot
    {
        FVector Start;
        FVector End;
        bool bWasHit = false;
        bool bIsEnhanced = false;
    };
    // Bound through AddDynamic, which is why the class registers it for reflection with its
    // parameter names in this order.
    void HandleShot(FVector Start, FVector End, bool bWasHit, bool bIsEnhanced)
    {
        Shots.Add({Start, End, bWasHit, bIsEnhanced});
    }
    TArray<Shot> Shots;
};

// Turns about Z, with the angle used as given and not wrapped. Yaw(310) therefore has a half angle
// of 155 degrees and a negative W, which gives the 300 degree case below a quaternion of the other
// sign.
FQuat Yaw(double Degrees)
{
    return FQuat(FVector::ZAxisVector, FMath::DegreesToRadians(Degrees));
}

class AttackTraceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // The name is fixed because the tests compare reports by name. The team is assigned after
    // spawning, and a failed spawn returns null for the caller to assert on.
    ATraceTestCharacter* Spawn(const TCHAR* Name, const FVector& Location, uint8 Team)
    {
        FActorSpawnParameters Parameters;
        Parameters.Name = FName(Name);
        auto* Character = Cast<ATraceTestCharacter>(
            Game.World()->SpawnActor(ATraceTestCharacter::StaticClass(), &Location, nullptr, Parameters));
        if (Character)
        {
            Character->Team = FGenericTeamId(Team);
        }
        return Character;
    }
    // One name serves as object name and WeaponName, and it is the name later passed to
    // EnableAttackCollision. It is set before the trace is registered with the attack manager, so
    // the manager meets the trace under its final name.
    template <class T> T* AddTrace(ACharacterBase* Owner, FName WeaponName)
    {
        T* Trace = NewObject<T>(Owner, WeaponName);
        Trace->WeaponName = WeaponName;
        Trace->CollisionChannel = ECC_GameTraceChannel1;
        Trace->SetupAttachment(Owner->GetRootComponent());
        Trace->RegisterComponent();
        Owner->AttackManagerComp->RegisterAttackComponent(Trace);
        return Trace;
    }

    FEngineTestFixture Game;
};
} // namespace

IMPLEMENT_CLASS(ATraceTestCharacter, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ATraceTestDecoy, "/Script/ProductionTests")
{
    // Inheriting the interface in C++ does not enter it in the class's reflection data; this line
    // does.
    Class.Interface<IDamageRedirectorInterface>();
}
IMPLEMENT_CLASS(UTraceTestProbe, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(URangeShotListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleShot, {"Start", "End", "bWasHit", "bIsEnhanced"});
}

TEST(AttackTraceSteps, ATurnIsCutIntoStepsOfAtMostTheMaximumAngle)
{
    struct FCase
    {
        const char* Name;
        double Turn;
        double MaxAngle;
        int32 Expected;
    };
    // The count is the turn divided by the maximum, rounded up and kept between 1 and 16. So 15.1
    // / 15 gives 2, 50 / 15 = 3.3 gives 4, and 180 / 10 = 18 is capped at 16. A maximum of zero
    // goes straight to the cap. An exact fit such as 15 / 15 must stay at 1 despite rounding in
    // the quaternions.
    const FCase Cases[] = {
        {"translation only", 0.0, 15.0, 1},    {"exactly one step", 15.0, 15.0, 1},
        {"just over one step", 15.1, 15.0, 2}, {"a fast swing", 50.0, 15.0, 4},
        {"capped", 180.0, 10.0, 16},           {"300 degrees is a 60 degree turn", 300.0, 15.0, 4},
        {"no maximum", 1.0, 0.0, 16},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(UAttackTraceComponent::CalculateSubSteps(Yaw(10.0), Yaw(10.0 + Case.Turn), Case.MaxAngle),
                  Case.Expected);
        // Negating all four parts gives the same rotation. A step count taken from the raw dot
        // product would see a far larger turn here.
        const FQuat Flipped(-Yaw(10.0).X, -Yaw(10.0).Y, -Yaw(10.0).Z, -Yaw(10.0).W);
        EXPECT_EQ(UAttackTraceComponent::CalculateSubSteps(Flipped, Yaw(10.0 + Case.Turn), Case.MaxAngle),
                  Case.Expected)
            << "either sign of the quaternion";
    }
}

TEST(AttackTraceSteps, SamplePointsLieEveryGapAndEndAtTheTip)
{
    struct FCase
    {
        float Length;
        float Gap;
        TArray<double> Expected;
    };
    // There are at least two points, a start and an end, even for no length. With 100 and 30 the
    // last stretch is a short one of 10; with 100 and 25 the tip falls on a gap and must not
    // appear twice. A negative length counts as zero, and a zero gap still has to finish.
    const FCase Cases[] = {
        {0.0f, 25.0f, {0.0, 0.0}},
        {100.0f, 30.0f, {0.0, 30.0, 60.0, 90.0, 100.0}},
        {100.0f, 25.0f, {0.0, 25.0, 50.0, 75.0, 100.0}},
        {-5.0f, 0.0f, {0.0, 0.0}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Length);
        EXPECT_EQ(UAttackTraceLineComponent::BuildSampleDistances(Case.Length, Case.Gap), Case.Expected);
    }
}

TEST(AttackTraceSteps, AStillWeaponIsRecognisedWithinTolerance)
{
    // Brackets the tolerance: an offset of 0.00005 with the quaternion negated is still the same
    // pose, while 0.001 in position or 0.1 degrees in rotation is movement.
    const FTransform A(Yaw(20.0), FVector(1.0, 2.0, 3.0));
    const FQuat R = Yaw(20.0);
    EXPECT_TRUE(UAttackTraceComponent::IsSameTransform(
        A, FTransform(FQuat(-R.X, -R.Y, -R.Z, -R.W), FVector(1.00005, 2.0, 3.0))));
    EXPECT_FALSE(UAttackTraceComponent::IsSameTransform(A, FTransform(R, FVector(1.001, 2.0, 3.0))));
    EXPECT_FALSE(UAttackTraceComponent::IsSameTransform(A, FTransform(Yaw(20.1), FVector(1.0, 2.0, 3.0))));
}

TEST_F(AttackTraceTest, AcceptsOnlyNewHostileDamageableVictimsUnlessTheTeamCheckIsSkipped)
{
    ATraceTestCharacter* Attacker = Spawn(TEXT("Attacker"), FVector::ZeroVector, 1);
    ATraceTestCharacter* Hostile = Spawn(TEXT("Hostile"), FVector(0.0, 500.0, 0.0), 2);
    ATraceTestCharacter* Friend = Spawn(TEXT("Friend"), FVector(0.0, 1000.0, 0.0), 1);
    ATraceTestCharacter* Neutral =
        Spawn(TEXT("Neutral"), FVector(0.0, 1500.0, 0.0), FGenericTeamId::NoTeamValue);
    // The decoys get generated names, so the comparison loop below translates the first one's name
    // back to "Decoy".
    auto* Decoy = Game.World()->SpawnActor<ATraceTestDecoy>();
    auto* EmptyDecoy = Game.World()->SpawnActor<ATraceTestDecoy>();
    AActor* Prop = Game.World()->SpawnActor<AActor>();
    ASSERT_TRUE(Attacker && Hostile && Friend && Neutral && Decoy && EmptyDecoy && Prop);
    Decoy->Body = Hostile;
    UTraceTestProbe* Probe = AddTrace<UTraceTestProbe>(Attacker, FName(TEXT("Probe")));
    // Only the actor matters to the acceptance rules tested here, so the hit carries no component.
    auto HitOn = [](AActor* Actor)
    { return FHitResult(Actor, nullptr, FVector::ZeroVector, FVector::XAxisVector); };

    struct FCase
    {
        const char* Name;
        bool bIgnoreTeam;
        TArray<AActor*> Touched;
        TArray<FString> Expected;
    };
    // Each case runs in a window of its own, so a victim of one case is new again in the next. In
    // the last case the team check is skipped and still nothing is reported: that tag does not
    // turn an empty redirector or a plain prop into a victim.
    const FCase Cases[] = {
        {"owner never", true, {Attacker}, {}},
        {"hostile once", false, {Hostile, Hostile}, {TEXT("Hostile")}},
        {"friend and neutral need the tag", false, {Friend, Neutral}, {}},
        {"with the tag", true, {Friend, Neutral}, {TEXT("Friend"), TEXT("Neutral")}},
        // The hit on the redirector is reported (the owner follows it); its target is then known.
        {"redirector then its target once", false, {Decoy, Hostile}, {TEXT("Decoy")}},
        {"empty redirector and a prop", true, {EmptyDecoy, Prop}, {}},
    };
    int32 WindowId = 0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Attacker->Reported.Reset();
        Probe->NextHits.Reset();
        for (AActor* Actor : Case.Touched)
        {
            Probe->NextHits.Add(HitOn(Actor));
        }
        DamageCalculation Calculation;
        if (Case.bIgnoreTeam)
        {
            // The exemption travels in the window's damage record, so it applies to this window
            // and not to the attacker in general.
            Calculation.HitTags.AddTag(TAG_Developer_Attack_IgnoreTeamCheck);
        }
        Attacker->EnableAttackCollision(FName(TEXT("Probe")), ++WindowId, Calculation,
                                        FGameplayTagContainer());
        // One frame is enough for the probe, which hands over its hits at once; a real blade first
        // needs a frame to note its starting pose.
        Game.TickFrames(1);
        Attacker->DisableAttackCollision(FName(TEXT("Probe")), WindowId);
        TArray<FString> Reported;
        for (const FString& Name : Attacker->Reported)
        {
            // Puts the label used in the case table in place of the generated name.
            Reported.Add(Name == Decoy->GetName() ? TEXT("Decoy") : Name);
        }
        EXPECT_EQ(Reported, Case.Expected) << *FString::Join(Reported, TEXT(","));
    }
}

TEST_F(AttackTraceTest, AFastBladeHitsOncePerWindowAndFeedbackPlaysOncePerComponent)
{
    ATraceTestCharacter* Attacker = Spawn(TEXT("Swordsman"), FVector::ZeroVector, 1);
    // On the 25 degree line, 400 away: a single chord of the 50 degree swing passes inside it.
    const FVector Where = Yaw(25.0).RotateVector(FVector(400.0, 0.0, 0.0));
    ATraceTestCharacter* Victim = Spawn(TEXT("Victim"), Where, 2);
    ASSERT_TRUE(Attacker && Victim);
    auto* Feedback = NewObject<UEnvHitFeedbackComponent>(Victim, FName(TEXT("Feedback")));
    auto* Surfaces = NewObject<UDAEnvHitFeedback>();
    auto* Clang = NewObject<USoundBase>();
    Surfaces->Surfaces.Add(TAG_SFX_HitImpact, EnvHitFeedback{Clang, nullptr, FVector(1.0)});
    Feedback->FeedbackData = Surfaces;
    Feedback->SurfaceTag = TAG_SFX_HitImpact;
    // Without a minimum interval, the limit of one sound per component and window is the one thing
    // that can hold back a second sound.
    Feedback->MinInterval = 0.0f;
    Feedback->RegisterComponent();
    const UAudioDeviceSubsystem* Audio = UAudioDeviceSubsystem::Get(Game.World());
    ASSERT_NE(Audio, nullptr);
    const auto Played = [Audio] { return Audio->GetPlayingComponents().Num(); };
    // Sounds are counted against this baseline, so anything already playing does not matter.
    const int32 PlayedBefore = Played();
    auto* Blade = AddTrace<UAttackTraceLineComponent>(Attacker, FName(TEXT("Blade")));
    // The blade just reaches the victim's centre at 400. A gap of 50 gives nine sample points, at
    // 0, 50 and so on up to 400.
    Blade->TraceLength = 400.0f;
    Blade->TraceSampleGap = 50.0f;
    const FName Slot(TEXT("Blade"));

    Attacker->EnableAttackCollision(Slot, 7, DamageCalculation(), FGameplayTagContainer());
    // The first frame of a window has no earlier pose to sweep from and just records one. Turning
    // the attacker before this frame would lose the swing.
    Game.TickFrames(1);
    EXPECT_TRUE(Attacker->Reported.IsEmpty()) << "opening sweeps nothing";
    // The whole 50 degrees pass in one frame. A straight sweep of the tip would cross the middle
    // at 400 * cos(25), about 362, some 37 units short of the victim's centre, so the turn has to
    // be cut into steps.
    Attacker->SetActorRotation(FRotator(0.0, 50.0, 0.0));
    Game.TickFrames(1);
    EXPECT_EQ(Attacker->Reported, TArray<FString>({TEXT("Victim")}));
    // The swing back passes through the victim again in the same window, and must add neither a
    // report nor a sound.
    Attacker->SetActorRotation(FRotator(0.0, 0.0, 0.0));
    Game.TickFrames(1);
    EXPECT_EQ(Attacker->Reported.Num(), 1) << "once per window";
    EXPECT_EQ(Played() - PlayedBefore, 1) << "once per touched component per window";
    Attacker->DisableAttackCollision(Slot, 7);

    // The id 7 is reused on purpose: closing the window must forget its victims and touched
    // components, so a repeated id is no reason to skip them.
    Attacker->EnableAttackCollision(Slot, 7, DamageCalculation(), FGameplayTagContainer());
    Game.TickFrames(1);
    Attacker->SetActorRotation(FRotator(0.0, 50.0, 0.0));
    Game.TickFrames(1);
    EXPECT_EQ(Attacker->Reported.Num(), 2) << "a new window with the same id hits again";
    EXPECT_EQ(Played() - PlayedBefore, 2);
    Attacker->DisableAttackCollision(Slot, 7);
    // The sound and its data asset were created without an owning actor, so the test releases them
    // itself.
    Clang->MarkAsGarbage();
    Surfaces->MarkAsGarbage();
}

TEST_F(AttackTraceTest, ARangeShotEndsAtAnObstacleAndReportsWhereItWent)
{
    ATraceTestCharacter* Shooter = Spawn(TEXT("Shooter"), FVector::ZeroVector, 1);
    ATraceTestCharacter* Enemy = Spawn(TEXT("Enemy"), FVector(600.0, 0.0, 0.0), 2);
    ASSERT_TRUE(Shooter && Enemy);
    auto* Gun = AddTrace<URangeAttackTraceComponent>(Shooter, FName(TEXT("Gun")));
    // The range of 1000 goes well past the enemy at 600, so an end short of 600 shows that the hit
    // cut the shot off.
    Gun->TraceLength = 1000.0f;
    // Obstacles are looked up by object type, which is why the wall below is made WorldStatic.
    Gun->ObstacleLineTraceQuery.Add(ECC_WorldStatic);
    auto* Listener = NewObject<URangeShotListener>();
    Gun->OnRangeAttackTrace.AddDynamic(Listener, &URangeShotListener::HandleShot);
    // A reference, so shots recorded later in the test show up here without reading the listener
    // again.
    const TArray<URangeShotListener::Shot>& Shots = Listener->Shots;
    const FName Slot(TEXT("Gun"));

    Shooter->EnableAttackCollision(Slot, 1, DamageCalculation(), FGameplayTagContainer());
    // Two frames, yet one shot is expected, here after a hit and again further down after a miss.
    Game.TickFrames(2);
    Shooter->DisableAttackCollision(Slot, 1);
    ASSERT_EQ(Shots.Num(), 1);
    EXPECT_TRUE(Shots[0].bWasHit);
    EXPECT_LT(Shots[0].End.X, 600.0) << "the shot ends where it hit";
    EXPECT_EQ(Shooter->Reported, TArray<FString>({TEXT("Enemy")})) << "once, the window has hit";

    AActor* Wall = Game.World()->SpawnActor<AActor>();
    auto* Box = NewObject<UBoxComponent>(Wall, FName(TEXT("Wall")));
    // The extent is half the size: placed at 300, the wall runs from 290 to 310 along the line of
    // fire and 200 to each side, between shooter and enemy.
    Box->SetBoxExtent(FVector(10.0, 200.0, 200.0), false);
    Box->SetCollisionObjectType(ECC_WorldStatic);
    Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    Box->SetCollisionResponseToAllChannels(ECR_Block);
    // The box becomes the root before the actor is moved; without a root component the actor has
    // no location to set.
    Wall->SetRootComponent(Box);
    Box->RegisterComponent();
    Wall->SetActorLocation(FVector(300.0, 0.0, 0.0));
    Shooter->Reported.Reset();
    Shooter->EnableAttackCollision(Slot, 1, DamageCalculation(), FGameplayTagContainer());
    Game.TickFrames(2);
    Shooter->DisableAttackCollision(Slot, 1);
    ASSERT_EQ(Shots.Num(), 2);
    EXPECT_FALSE(Shots[1].bWasHit);
    // The wall keeps the enemy from being hit, but the reported end remains the full 1000 and not
    // the wall's near face at 290. A listener has to read bWasHit rather than judge by the
    // distance.
    EXPECT_NEAR(Shots[1].End.X, 1000.0, 1e-3) << "the full range";
    EXPECT_FALSE(Shots[1].bIsEnhanced);
    EXPECT_TRUE(Shooter->Reported.IsEmpty());
    Listener->MarkAsGarbage();
}
