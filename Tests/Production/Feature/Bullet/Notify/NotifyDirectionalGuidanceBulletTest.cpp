// The guided bullet notify: where each leg starts and ends (toward the player, along a direction,
// back to the caster), the sequence kept in the caster's guidance component, and the legs that
// cannot start.
#include <gtest/gtest.h>

#include "../BulletTestSupport.h"
#include "Animation/AnimTypes.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveVector.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Bullet/DirectionalGuidanceBullet.h"
#include "Feature/Bullet/Notify/NotifyDirectionalGuidanceBullet.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/DirectionalGuidanceBulletComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

namespace
{
constexpr const TCHAR* GuidanceMap = TEXT("/Game/Maps/GuidanceNotifyTest_Pooled");


// Each channel runs from 0 at time 0 to 1 at time 1, so all three axes advance alike and a leg
// driven by the curve covers its path evenly: half the time gives 0.5 on every axis.
UCurveVector* LinearCurve()
{
    UCurveVector* Curve = NewObject<UCurveVector>();
    for (FRichCurve& Channel : Curve->FloatCurves)
    {
        Channel.AddKey(0.0f, 0.0f);
        Channel.AddKey(1.0f, 1.0f);
    }
    return Curve;
}

// Distance with Z left out, so a difference in height between start and end doesn't count: from
// (0, 0, 80) to (3, 4, 100) it gives 5.
double Horizontal(const FVector& A, const FVector& B)
{
    return FVector(B.X - A.X, B.Y - A.Y, 0.0).Size();
}
} // namespace

// Sets up an enemy at the origin that attacks a possessed player 2000 units along X, on a level
// with a bullet pool. The tests call the notify directly and read the outcome from the bullet and
// from the caster's guidance component.
class NotifyDirectionalGuidanceBulletTest : public ::testing::Test
{
protected:
    NotifyDirectionalGuidanceBulletTest() : Game(PooledLevelOptions(GuidanceMap)) {}

    // A failed ASSERT here makes gtest skip the test body, so the tests use Player and Enemy
    // without checking them again. The pool goes in first, since the bullets are drawn from it.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        ASSERT_NE(InstallLevelPool(*World()), nullptr);
        Player =
            World()->SpawnActor<ACharacterPlayerBase>(FVector(2000.0, 0.0, 100.0), FRotator::ZeroRotator);
        APlayerController* Controller = World()->GetFirstPlayerController();
        // The level may come up without a player controller, so one is spawned for the player to
        // be possessed by.
        if (!Controller)
        {
            Controller = World()->SpawnActor<APlayerController>();
        }
        ASSERT_TRUE(Player && Controller);
        Controller->Possess(Player);
        Enemy = World()->SpawnActor<ACharacterAIBase>(FVector::ZeroVector, FRotator::ZeroRotator);
        ASSERT_NE(Enemy, nullptr);
        // A start leg needs its caster to be attacking the player; without this line the legs
        // would be refused, as the last test shows with another target.
        Enemy->SetAttackingTarget(Player);
    }
    // The random generator is global and one test replaces it with a constant. gtest runs TearDown
    // even after a failed ASSERT, so the constant can't leak into later tests.
    void TearDown() override { FMath::ResetRandomGenerator(); }
    UWorld* World() const { return Game.World(); }

    // The two flags choose the kind of leg: (true, false) is a start, (false, false) a middle leg
    // and (false, true) an end. Every call makes a fresh notify, so a test can change its settings
    // without touching another leg.
    UNotifyDirectionalGuidanceBullet* MakeNotify(bool bStart, bool bEnd)
    {
        auto* Notify = NewObject<UNotifyDirectionalGuidanceBullet>();
        Notify->DirectionalGuidanceBulletClass = ADirectionalGuidanceBullet::StaticClass();
        Notify->bIsStart = bStart;
        Notify->bIsEnd = bEnd;
        Notify->DirectionalCurveVector = LinearCurve();
        Notify->RotationCurveVector = LinearCurve();
        return Notify;
    }
    // Asks the caster's component and not the world, so the result is null as soon as the caster
    // has forgotten its bullet, even while that bullet is still flying. The caster must have the
    // component, as it is used without a check.
    static ADirectionalGuidanceBullet* Remembered(const ACharacterBase& Caster)
    {
        return Cast<ADirectionalGuidanceBullet>(
            Caster.GetDirectionalGuidanceBulletComponent()->GetActiveDirectionalGuidanceBullet());
    }
    // No montage plays: the animation is null and the event reference is empty, which leaves the
    // mesh as the notify's one way to its caster.
    static void Fire(UNotifyDirectionalGuidanceBullet& Notify, ACharacterBase& Caster)
    {
        Notify.Notify(Caster.GetMesh(), nullptr, FAnimNotifyEventReference());
    }

    FEngineTestFixture Game;
    ACharacterPlayerBase* Player = nullptr;
    ACharacterAIBase* Enemy = nullptr;
};

// Each row moves the player, fires a new start leg from the same enemy and checks where the leg
// ends. The checks that hold for every row stand in the loop; what differs lies in the row's
// Configure and Check.
TEST_F(NotifyDirectionalGuidanceBulletTest, TheStartLegEndsWhereItsSettingsSay)
{
    // A constant generator makes every random draw the same, so the ends of the legs don't vary
    // from run to run.
    FMath::SetRandomGenerator([] { return 16384; });
    struct FCase
    {
        const TCHAR* Name;
        FVector PlayerLocation;
        FVector PlayerVelocity;
        // Runs after the loop's common settings and just before the notify fires, so a row can
        // override any of them.
        std::function<void(UNotifyDirectionalGuidanceBullet&)> Configure;
        // Checks the leg from its start and its end.
        std::function<void(const FVector& Start, const FVector& End)> Check;
    };
    // Read once before the loop and copied into the lambdas. No frame is ticked in this test, so
    // the enemy's mesh stays where it was read.
    const FVector MeshLocation = Enemy->GetMesh()->GetComponentLocation();
    const FRotator MeshRotation = Enemy->GetMesh()->GetComponentRotation();
    const FCase Cases[] = {
        {TEXT("no lead: the player's place at the start's height"), FVector(2000.0, 0.0, 100.0),
         FVector::ZeroVector, [](UNotifyDirectionalGuidanceBullet&) {},
         [](const FVector& Start, const FVector& End)
         {
             EXPECT_NEAR(End.X, 2000.0, 0.5);
             EXPECT_NEAR(End.Y, 0.0, 0.5);
             EXPECT_NEAR(End.Z, Start.Z, 0.01);
         }},
        {TEXT("a zero time predicts at speed 0: still the player's place"), FVector(2000.0, 0.0, 100.0),
         FVector::ZeroVector, [](UNotifyDirectionalGuidanceBullet& Notify) { Notify.TravelingTime = 0.0f; },
         [](const FVector& Start, const FVector& End)
         {
             EXPECT_NEAR(End.X, 2000.0, 0.5);
             EXPECT_NEAR(End.Z, Start.Z, 0.01);
         }},
        {TEXT("a running player is led, the leg keeping its length"), FVector(2000.0, 0.0, 100.0),
         FVector(0.0, 600.0, 0.0),
         [](UNotifyDirectionalGuidanceBullet& Notify)
         {
             // With the lower and upper bound equal there is no spread left between them, so the
             // lead doesn't hang on a draw.
             Notify.MaxAccuracyPercentages = 100.0f;
             Notify.MinAccuracyPercentages = 100.0f;
         },
         [](const FVector& Start, const FVector& End)
         {
             EXPECT_GT(End.Y, 100.0) << "led toward where the player runs";
             // The lead turns the leg but doesn't stretch it: its horizontal length stays the
             // distance from the start to the player's present place.
             EXPECT_NEAR(Horizontal(Start, End), Horizontal(Start, FVector(2000.0, 0.0, 0.0)), 1.0);
         }},
        {TEXT("a far player: the end within the range of the mesh"), FVector(15000.0, 0.0, 100.0),
         FVector::ZeroVector, [](UNotifyDirectionalGuidanceBullet&) {},
         [MeshLocation](const FVector& Start, const FVector& End)
         {
             (void)Start;
             // The player stands 15000 away and the end is held to 10000. The distance is measured
             // from the mesh, not from the leg's start, which lies 50 to the side of it.
             EXPECT_NEAR(Horizontal(MeshLocation, End), 10000.0, 0.5);
         }},
        {TEXT("along a direction: 1000 along the mesh's yaw + 90, plus the offset"),
         FVector(2000.0, 0.0, 100.0), FVector::ZeroVector,
         [](UNotifyDirectionalGuidanceBullet& Notify)
         {
             Notify.bUsePLayerAsTargetLocation = false;
             Notify.EndLocationOffset = FVector(0.0, 0.0, 30.0);
         },
         [MeshRotation](const FVector& Start, const FVector& End)
         {
             // For a level mesh at yaw 0 the direction is +Y, so the end lies at the start plus
             // (0, 1000, 30). The offset turns with the mesh, but without the extra 90 degrees.
             const FVector Expected =
                 Start +
                 FRotator(MeshRotation.Pitch, MeshRotation.Yaw + 90.0, MeshRotation.Roll).Vector() * 1000.0 +
                 MeshRotation.RotateVector(FVector(0.0, 0.0, 30.0));
             EXPECT_TRUE(End.Equals(Expected, 0.01)) << End.X << " " << End.Y << " " << End.Z;
         }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Place and velocity must be set before the notify fires, because the end of the leg is
        // worked out at that moment.
        Player->SetActorLocation(Case.PlayerLocation);
        Player->GetCharacterMovement()->Velocity = Case.PlayerVelocity;
        UNotifyDirectionalGuidanceBullet* Notify = MakeNotify(true, false);
        Notify->StartPosition = FVector(0.0, 50.0, 80.0);
        Notify->bIsCheckTeamID = true;
        Notify->EndRotationOffset = FRotator(0.0, 45.0, 0.0);
        Case.Configure(*Notify);
        Fire(*Notify, *Enemy);
        ADirectionalGuidanceBullet* Bullet = Remembered(*Enemy);
        ASSERT_NE(Bullet, nullptr);
        EXPECT_FALSE(Bullet->IsInPool());
        EXPECT_NE(Bullet->GetPool(), nullptr) << "drawn from the level's pool";
        EXPECT_TRUE(Bullet->IsGuidanceActive());
        EXPECT_EQ(Bullet->GetOwner(), Enemy);
        EXPECT_TRUE(Bullet->bCheckTeam);
        const FVector Start =
            Enemy->GetMesh()->GetComponentTransform().TransformPosition(FVector(0.0, 50.0, 80.0));
        EXPECT_TRUE(Bullet->GetPathStartLocation().Equals(Start, 0.01));
        EXPECT_NEAR(Bullet->GetPathEndRotation().Yaw, MeshRotation.Yaw + 45.0, 0.01);
        // A leg aimed at the player belongs to the enemy, one along a direction to the player. The
        // casts give both arms of the conditional the same pointer type.
        EXPECT_EQ(Bullet->GuidanceOwner.Get(), Notify->bUsePLayerAsTargetLocation
                                                   ? static_cast<AActor*>(Enemy)
                                                   : static_cast<AActor*>(Player));
        Case.Check(Bullet->GetPathStartLocation(), Bullet->GetPathEndLocation());
        // No frame passes here to finish the leg, so the bullet is handed back by hand before the
        // next row draws one.
        Bullet->ReturnToPool();
    }
}

// Follows one bullet through a start, a middle and an end leg. The three notifies share nothing
// but the caster, whose component is what leads the later ones to the bullet.
TEST_F(NotifyDirectionalGuidanceBulletTest, LaterLegsTakeOverTheRememberedBulletUntilTheEnd)
{
    UNotifyDirectionalGuidanceBullet* Start = MakeNotify(true, false);
    UNotifyDirectionalGuidanceBullet* Middle = MakeNotify(false, false);
    Middle->bUsePLayerAsTargetLocation = false;
    UNotifyDirectionalGuidanceBullet* End = MakeNotify(false, true);
    End->EndLocationOffset = FVector(0.0, 0.0, 50.0);
    Fire(*Start, *Enemy);
    ADirectionalGuidanceBullet* Bullet = Remembered(*Enemy);
    ASSERT_NE(Bullet, nullptr);
    Game.TickFrames(30);
    // Taken right before the middle leg fires, with no tick in between, so the new path has to
    // begin exactly here.
    const FVector HalfWay = Bullet->GetActorLocation();
    Fire(*Middle, *Enemy);
    EXPECT_TRUE(Bullet->GetPathStartLocation().Equals(HalfWay, 0.01))
        << "the middle leg goes on from where it is";
    EXPECT_EQ(Bullet->GuidanceOwner.Get(), Player) << "a direction leg is dealt in the player's name";
    EXPECT_EQ(Remembered(*Enemy), Bullet);

    // The end leg still finds the bullet and gives it a last path before the caster forgets it.
    // From here on the test needs its own pointer to follow the bullet.
    Fire(*End, *Enemy);
    EXPECT_EQ(Remembered(*Enemy), nullptr) << "the end forgets the bullet";
    EXPECT_EQ(Bullet->GuidanceOwner.Get(), Enemy);
    // The way home ends at the caster's mesh plus the offset in the mesh's frame, which is 50
    // above the mesh for a level one.
    const FVector Home = Enemy->GetMesh()->GetComponentLocation() +
                         Enemy->GetMesh()->GetComponentRotation().RotateVector(FVector(0.0, 0.0, 50.0));
    EXPECT_TRUE(Bullet->GetPathEndLocation().Equals(Home, 0.01));
    const FVector LastEnd = Bullet->GetPathEndLocation();
    Fire(*Middle, *Enemy);
    EXPECT_TRUE(Bullet->GetPathEndLocation().Equals(LastEnd)) << "a later middle leg finds no bullet";
    // Though forgotten, the bullet keeps flying its last leg; 70 frames are enough for it to
    // finish and go back by itself.
    Game.TickFrames(70);
    EXPECT_TRUE(Bullet->IsInPool()) << "the last leg returns it";

    // Two casters on one montage keep their own bullets.
    auto* Second = World()->SpawnActor<ACharacterAIBase>(FVector(0.0, 500.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Second, nullptr);
    Second->SetAttackingTarget(Player);
    // The same notify object fires for both casters. A bullet kept on the notify would be shared
    // or overwritten, so it has to be kept per caster.
    Fire(*Start, *Enemy);
    Fire(*Start, *Second);
    ASSERT_TRUE(Remembered(*Enemy) && Remembered(*Second));
    EXPECT_NE(Remembered(*Enemy), Remembered(*Second));
}

TEST_F(NotifyDirectionalGuidanceBulletTest, AStartLegThatCannotStartGoesBackAndIsForgotten)
{
    // Serves twice: as the caster that is no enemy, and as the wrong target for the real enemy.
    auto* Plain = World()->SpawnActor<ACharacterBase>(FVector(0.0, -500.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Plain, nullptr);
    struct FCase
    {
        const TCHAR* Name;
        ACharacterBase* Caster;
        AActor* Target;
    };
    for (const FCase& Case : {FCase{TEXT("a caster that is no enemy"), Plain, Player},
                              FCase{TEXT("an enemy attacking someone else"), Enemy, Plain}})
    {
        Case.Caster->SetAttackingTarget(Case.Target);
        Fire(*MakeNotify(true, false), *Case.Caster);
        EXPECT_EQ(Remembered(*Case.Caster), nullptr) << Case.Name;
        // A forgotten bullet could still be left out in the world, so every bullet actor is
        // visited and those outside the pool are counted. Instances resting in the pool don't
        // count.
        int32 Out = 0;
        for (TActorIterator<ADirectionalGuidanceBullet> It(World()); It; ++It)
        {
            Out += !It->IsInPool();
        }
        EXPECT_EQ(Out, 0) << Case.Name << ": back in the pool at once";
    }

    UNotifyDirectionalGuidanceBullet* Wrong = MakeNotify(true, false);
    Wrong->DirectionalGuidanceBulletClass = ACharacterBase::StaticClass();
    // The enemy still attacks Plain from the loop above, so the log line is what tells a refusal
    // over the class from one over the target.
    Fire(*Wrong, *Enemy);
    EXPECT_EQ(Remembered(*Enemy), nullptr);
    EXPECT_TRUE(Game.Log().Contains(TEXT("is no guided bullet class")));
}
