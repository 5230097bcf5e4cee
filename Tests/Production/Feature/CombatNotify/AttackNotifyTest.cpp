/*
 * Runs attack notifies against enemies in a test world and checks what reaches the enemy that owns
 * the mesh. Some tests put notify states on a hand-built montage and advance the world until the
 * windows have passed; others call the notify's methods directly, which gives exact control over
 * frame times. The test enemy overrides the calls that receive hits and window openings and stores
 * them in arrays, which the tests read afterwards. One notify object may serve several enemies at
 * once, so its running state has to be kept apart for each of them. The last test needs no world,
 * as it checks static blend functions.
 */
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/CombatNotify/NotifyAttackSphereTrace.h"
#include "Feature/CombatNotify/NotifyAttackWindow.h"
#include "Feature/CombatNotify/NotifyCustomAttackCollisionWindow.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/NotifyLineTraceAttack.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// An enemy that plays montages and records what its notifies hand it.
class ANotifyTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ANotifyTestEnemy, ACharacterAIBase)
public:
    ANotifyTestEnemy() : ANotifyTestEnemy(FObjectInitializer::Get()) {}
    // The movement component class has to be swapped through the initializer, because the base
    // constructor creates that component before this body runs.
    explicit ANotifyTestEnemy(const FObjectInitializer& ObjectInitializer)
        : ACharacterAIBase(ObjectInitializer.SetDefaultSubobjectClass<UCharacterMovementComponentBase>(
              ACharacter::CharacterMovementComponentName))
    {
        // Montages are played through GetAnimInstanceCharacter, so the mesh needs an anim instance
        // of this class.
        GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
    }
    // Stores names rather than pointers, so that a failed comparison prints readable text. A hit
    // without an actor is kept as "none" instead of being dropped.
    void OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation) override
    {
        (void)Calculation;
        Reported.Add(HitResult.GetActor() ? HitResult.GetActor()->GetName() : FString(TEXT("none")));
    }
    // Does not call the base class, so no collision is opened and only the arguments are kept.
    // Opened grows with each window, while OpenedShapes holds just the latest one's tags.
    void EnableAttackCollision(FName SlotName, int32 WindowId, const DamageCalculation& Calculation,
                               const FGameplayTagContainer& ShapeTags) override
    {
        (void)SlotName;
        (void)WindowId;
        Opened.Add(Calculation);
        OpenedShapes = ShapeTags;
    }
    TArray<FString> Reported;
    TArray<DamageCalculation> Opened;
    FGameplayTagContainer OpenedShapes;
};

// Builds a montage without any animation in it, so its length is set by hand. With blend times of
// zero it has full weight from the start, and the one section at 0 gives playback a place to
// begin.
UAnimMontage* MakeMontage(float Length)
{
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    Montage->SequenceLength = Length;
    Montage->BlendIn.SetBlendTime(0.0f);
    Montage->BlendOut.SetBlendTime(0.0f);
    Montage->AddSection(FName(TEXT("Default")), 0.0f);
    return Montage;
}

class AttackNotifyTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }
    // Runs before the fixture's members are destroyed, so the world still exists when the montages
    // and notifies are released.
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // The name matters: it is what OnAttackTraceHit stores for a victim. The null rotation leaves
    // the enemy facing +X, the direction in which the victims are placed.
    ANotifyTestEnemy* Spawn(const TCHAR* Name, const FVector& Location)
    {
        FActorSpawnParameters Parameters;
        Parameters.Name = FName(Name);
        return Cast<ANotifyTestEnemy>(
            Game.World()->SpawnActor(ANotifyTestEnemy::StaticClass(), &Location, nullptr, Parameters));
    }

    FEngineTestFixture Game;
    TArray<UObject*> Garbage;
};
} // namespace

IMPLEMENT_CLASS(ANotifyTestEnemy, "/Script/ProductionTests") {}

TEST_F(AttackNotifyTest, WindowsCarryTheirMontageAndShapesAndSkipTheTeamTestUnlessAsked)
{
    ANotifyTestEnemy* Enemy = Spawn(TEXT("Caster"), FVector::ZeroVector);
    ASSERT_NE(Enemy, nullptr);
    UAnimMontage* Montage = MakeMontage(1.0f);
    auto* Window = NewObject<UNotifyAttackShapeWindow>();
    Window->ShapeTags.AddTag(TAG_HitBox_Main);
    auto* TeamWindow = NewObject<UNotifyAttackWindow>();
    TeamWindow->bIsCheckTeamID = true;
    // The arguments are start and duration, so the windows run from 0.1 to 0.3 and from 0.5 to
    // 0.7.
    Montage->AddNotifyState(0.1f, 0.2f, Window);
    Montage->AddNotifyState(0.5f, 0.2f, TeamWindow);
    Garbage = {Montage, Window, TeamWindow};
    EXPECT_EQ(Window->GetNotifyName(), TEXT("Attack Shape Window"));

    ASSERT_GT(Enemy->GetAnimInstanceCharacter()->Montage_Play(Montage), 0.0f);
    // 0.9 seconds covers both windows and stops short of the montage's end at 1.0.
    Game.AdvanceSeconds(0.9);
    ASSERT_EQ(Enemy->Opened.Num(), 2);
    EXPECT_EQ(Enemy->Opened[0].SourceAnimation.Get(), Montage) << "the montage of the event";
    EXPECT_TRUE(Enemy->Opened[0].HitTags.HasTagExact(TAG_Developer_Attack_IgnoreTeamCheck));
    EXPECT_FALSE(Enemy->Opened[1].HitTags.HasTagExact(TAG_Developer_Attack_IgnoreTeamCheck));
    // The second window overwrote the shapes of the first, so this reads what the plain window
    // passed.
    EXPECT_TRUE(Enemy->OpenedShapes.IsEmpty()) << "the plain window names no shapes";
}

TEST_F(AttackNotifyTest, TwoEnemiesOnOneSphereTraceMontageHitOnlyTheirOwnVictims)
{
    ANotifyTestEnemy* First = Spawn(TEXT("First"), FVector::ZeroVector);
    // At 3000 units apart, neither enemy's sphere, 150 ahead with a radius of 40, can reach the
    // other's victim.
    ANotifyTestEnemy* Second = Spawn(TEXT("Second"), FVector(0.0, 3000.0, 0.0));
    ANotifyTestEnemy* FirstVictim = Spawn(TEXT("FirstVictim"), FVector(150.0, 0.0, 0.0));
    ANotifyTestEnemy* SecondVictim = Spawn(TEXT("SecondVictim"), FVector(150.0, 3000.0, 0.0));
    ASSERT_TRUE(First && Second && FirstVictim && SecondVictim);
    UAnimMontage* Montage = MakeMontage(1.0f);
    auto* Sphere = NewObject<UNotifyAttackSphereTrace>();
    Sphere->Offset = FVector(150.0, 0.0, 0.0);
    Sphere->Radius = 40.0f;
    // The channel is read from a victim's capsule, so the sweep looks for the object type that
    // these enemies really have.
    Sphere->CollisionChannels.Add(FirstVictim->GetCapsuleComponent()->GetCollisionObjectType());
    Montage->AddNotifyState(0.1f, 0.6f, Sphere);
    Garbage = {Montage, Sphere};

    ASSERT_GT(First->GetAnimInstanceCharacter()->Montage_Play(Montage), 0.0f);
    // The stagger puts the two enemies at different points of the same window: the first enters it
    // at about 0.1 seconds, the second at about 0.15. State shared through the notify object would
    // mix them up.
    Game.AdvanceSeconds(0.05);
    ASSERT_GT(Second->GetAnimInstanceCharacter()->Montage_Play(Montage), 0.0f);
    // The second montage ends at about 1.05 seconds, well within the 1.25 advanced in all.
    Game.AdvanceSeconds(1.2);
    // One entry each, although the window stays open for 0.6 seconds: a victim is reported once
    // per window.
    EXPECT_EQ(First->Reported, TArray<FString>({TEXT("FirstVictim")}));
    EXPECT_EQ(Second->Reported, TArray<FString>({TEXT("SecondVictim")}));
}

TEST_F(AttackNotifyTest, ASphereTraceSweepsAtMostOncePerFrameAndCarriesOnlyTheRest)
{
    ANotifyTestEnemy* Enemy = Spawn(TEXT("Sweeper"), FVector::ZeroVector);
    ASSERT_NE(Enemy, nullptr);
    auto* Sphere = NewObject<UNotifyAttackSphereTrace>();
    Garbage = {Sphere};
    // This period and the frame times below are exact binary fractions, so their sums carry no
    // rounding error and the boundary cases are reliable.
    Sphere->TickDuration = 0.125f;
    USkeletalMeshComponent* Mesh = Enemy->GetMesh();
    const FAnimNotifyEventReference Event;
    Sphere->NotifyBegin(Mesh, nullptr, 1.0f, Event);
    // Two and a half periods: one sweep, 0.0625 carried; then 0.375: one sweep, nothing carried.
    for (const float Frame : {0.3125f, 0.3125f, 0.0625f})
    {
        Sphere->NotifyTick(Mesh, nullptr, Frame, Event);
    }
    // The third frame brings only 0.0625, half a period, so the count stays at 2.
    EXPECT_EQ(Sphere->GetSweepCount(Mesh), 2);
    // 0.0625 carried plus 0.0625 makes exactly 0.125, and reaching the period is enough for a
    // sweep.
    Sphere->NotifyTick(Mesh, nullptr, 0.0625f, Event);
    EXPECT_EQ(Sphere->GetSweepCount(Mesh), 3);
}

TEST_F(AttackNotifyTest, TheLineAttackHitsItsTarget)
{
    ANotifyTestEnemy* Enemy = Spawn(TEXT("Archer"), FVector::ZeroVector);
    ANotifyTestEnemy* Target = Spawn(TEXT("Mark"), FVector(500.0, 0.0, 0.0));
    ASSERT_TRUE(Enemy && Target);
    auto* Line = NewObject<UNotifyLineTraceAttack>();
    Garbage = {Line};
    Line->TraceChannel = ECC_GameTraceChannel1;
    Line->ObstacleLineTraceQuery.Add(ECC_WorldStatic);
    const FAnimNotifyEventReference Event;
    Line->Notify(Enemy->GetMesh(), nullptr, Event);
    // The archer itself stands at the origin, so that line has no length and meets nobody.
    EXPECT_TRUE(Enemy->Reported.IsEmpty()) << "no attacking target: the line runs to the origin";
    Enemy->SetAttackingTarget(Target);
    Line->Notify(Enemy->GetMesh(), nullptr, Event);
    EXPECT_EQ(Enemy->Reported, TArray<FString>({TEXT("Mark")}));
}

TEST(NotifyCustomAttackCollisionWindow, ShapesBlendTheShortWayAndAZeroBlendTimeIsTheEndShape)
{
    struct FCase
    {
        float From;
        float To;
        float W;
        float Expected;
    };
    // From 170 to -170 the short way is 20 degrees through 180, so half of it gives 180, where a
    // plain average would give 0. In the last case -10 and 350 are the same direction, so even
    // full weight leaves -10.
    const FCase Cases[] = {
        {170.0f, -170.0f, 0.5f, 180.0f}, {0.0f, 90.0f, 0.5f, 45.0f}, {-10.0f, 350.0f, 1.0f, -10.0f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.From);
        const FRotator Blended = UNotifyCustomAttackCollisionWindow::BlendRotation(
            FRotator(0.0, Case.From, 0.0), FRotator(0.0, Case.To, 0.0), Case.W);
        EXPECT_NEAR(Blended.Yaw, Case.Expected, 1e-3);
    }
    // A blend time of zero or less yields full weight at once, with no division.
    EXPECT_FLOAT_EQ(UNotifyCustomAttackCollisionWindow::BlendWeight(nullptr, 0.3f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(UNotifyCustomAttackCollisionWindow::BlendWeight(nullptr, 0.3f, -1.0f), 1.0f);
    // With null as the first argument the weight is elapsed time over blend time, 0.25 / 1 = 0.25.
    // The next check runs past the end, where 2 / 1 is capped at 1.
    EXPECT_FLOAT_EQ(UNotifyCustomAttackCollisionWindow::BlendWeight(nullptr, 0.25f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(UNotifyCustomAttackCollisionWindow::BlendWeight(nullptr, 2.0f, 1.0f), 1.0f);
}
