/*
 * Fires single bullets in a small test world and checks their flight frame by frame: default speed
 * and gravity, homing, stopping at a wall, trigger boxes, fallback values, and the outward and
 * homeward legs of a returning bullet. The fixture holds the world and an attacker; a test draws a
 * bullet through World.Draw, whose lambda sets the flight up before it starts, then ticks the
 * world and reads the bullet's movement. One tick is 1/60 s, and the first leaves a fresh bullet
 * where it was shot, so ten ticks give nine steps of travel. The turn rate formula is checked
 * last, without a world.
 */
#include "BulletTestSupport.h"

#include "Components/BoxComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/TriggerBox.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletProjectileComponent.h"
#include "Feature/Bullet/BulletReturnFlightComponent.h"
#include "Tests/TestScope.h"
#include "Feature/Character/CharacterBase.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A bullet that comes back to its thrower.
class ABulletTestBoomerang : public ABulletTestBullet
{
    DECLARE_CLASS(ABulletTestBoomerang, ABulletTestBullet)
public:
    ABulletTestBoomerang()
    {
        ReturnFlight = CreateDefaultSubobject<UBulletReturnFlightComponent>(FName(TEXT("ReturnFlight")));
    }
    UBulletReturnFlightComponent* ReturnFlight = nullptr;
};

// Listens for the caught event. It has to be a UObject with a reflected handler, because
// AddDynamic binds an object and a function name. Both arrays grow together, so one index in both
// belongs to one catch.
class UReturnCatchLog : public UObject
{
    DECLARE_CLASS(UReturnCatchLog, UObject)
public:
    void HandleCaught(ABulletActorBase* Bullet, AActor* Caster)
    {
        Bullets.Add(Bullet);
        Casters.Add(Caster);
    }
    TArray<ABulletActorBase*> Bullets;
    TArray<AActor*> Casters;
};

class BulletFlightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use World and
        // Owner without checking them again.
        ASSERT_TRUE(World.IsReady());
        Owner = World.SpawnAttacker();
        ASSERT_NE(Owner, nullptr);
    }
    // An actor with a bare scene root (nothing collides with it).
    AActor* SpawnMarker(const FVector& Location)
    {
        // A plain AActor has no root component and so no place in the world; the root has to be
        // set before SetActorLocation can move it.
        AActor* Marker = World.World()->SpawnActor<AActor>();
        USceneComponent* Root = NewObject<USceneComponent>(Marker);
        Marker->SetRootComponent(Root);
        Root->RegisterComponent();
        Marker->SetActorLocation(Location);
        return Marker;
    }
    static double HeadingDegrees(const FVector& Velocity)
    {
        // Only the heading in the XY plane, from -180 to 180 degrees; climbing or falling does not
        // change it.
        return FMath::RadiansToDegrees(std::atan2(Velocity.Y, Velocity.X));
    }
    static double HeadingChange(const FVector& From, const FVector& To)
    {
        // Headings wrap at 180 degrees: from 179 to -179 the plain difference is 358, which the
        // next line turns into the real turn of 2.
        double Change = FMath::Abs(HeadingDegrees(To) - HeadingDegrees(From));
        return Change > 180.0 ? 360.0 - Change : Change;
    }

    FBulletTestWorld World;
    ABulletTestAttacker* Owner = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ABulletTestBoomerang, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UReturnCatchLog, "/Script/ProductionTests")
{
    // Registers the handler under its name, so that the dynamic delegate can find it when the
    // event fires.
    REFLECT_FUNCTION(Class, HandleCaught, {"Bullet", "Caster"});
}

TEST_F(BulletFlightTest, WithDefaultsABulletFlies3000UnderGravityAlongItsForwardAxisWithoutHoming)
{
    // A yaw of 90 degrees turns the forward axis from +X to +Y, so a bullet that ignored its
    // rotation would fail the X check below.
    const FTransform Start(FRotator(0.0, 90.0, 0.0), FVector(0.0, 0.0, 500.0));
    ABulletTestBullet* Bullet = World.Draw(Owner, Start, [](ABulletTestBullet&) {});
    ASSERT_NE(Bullet, nullptr);
    UProjectileMovementComponent* Movement = Bullet->ProjectileComponent->GetMovementComponent();
    ASSERT_NE(Movement, nullptr) << "a fresh movement for the shot";
    World.Game.TickFrames(1);
    EXPECT_TRUE(Bullet->GetActorLocation().Equals(Start.GetLocation(), 1.0e-6))
        << "the first tick puts the bullet back where it was shot";
    World.Game.TickFrames(30);
    // Half a second of gravity adds about 490 cm/s of fall, which alone would lift the total to
    // about 3040. Staying at 3000 shows that the cap holds for the whole velocity, so the forward
    // part gives way to the fall.
    EXPECT_NEAR(Movement->Velocity.Size(), 3000.0, 1.0e-2);
    EXPECT_NEAR(Movement->Velocity.X, 0.0, 1.0e-6);
    EXPECT_LT(Movement->Velocity.Z, -400.0) << "falling";
    // Thirty steps of 50 cm make 1500; the tolerance is a little more than one step.
    EXPECT_NEAR(Bullet->GetActorLocation().Y, 1500.0, 60.0) << "half a second along its forward axis";
    EXPECT_LT(Bullet->GetActorLocation().Z, 400.0);
    EXPECT_FALSE(Movement->bIsHomingProjectile);
    EXPECT_TRUE(Bullet->IsInFlight());
}

TEST_F(BulletFlightTest, HomingStartsWithinItsDistanceAndATargetLeavingTheConeEndsItForGood)
{
    AActor* Target = SpawnMarker(FVector(600.0, 0.0, 0.0));
    auto Homing = [&Target](float Speed)
    {
        // The inner lambda copies Target and Speed because it is returned and outlives the call
        // that holds Speed.
        return [Target, Speed](ABulletTestBullet& Configured)
        {
            UBulletProjectileComponent& Flight = *Configured.ProjectileComponent;
            Flight.InitialSpeed = Speed;
            Flight.MaxSpeed = Speed;
            Flight.ProjectileGravityScale = 0.0f;
            Flight.IsHomingProjectile = true;
            Flight.HomingTarget = Target;
        };
    };
    ABulletTestBullet* Bullet = World.Draw(Owner, FTransform::Identity, Homing(600.0f));
    ASSERT_NE(Bullet, nullptr);
    double SwitchedOnAt = -1.0;
    // At 600 cm/s a frame covers 10 cm, so the 500 cm mark is ten steps away and 30 frames are
    // enough. Homing that does not start leaves -1, which fails the first check below.
    for (int32 Frame = 0; Frame < 30 && SwitchedOnAt < 0.0; ++Frame)
    {
        World.Game.TickFrames(1);
        if (Bullet->ProjectileComponent->GetMovementComponent()->bIsHomingProjectile)
        {
            SwitchedOnAt = FVector::Dist(Bullet->GetActorLocation(), Target->GetActorLocation());
        }
    }
    // The first frame inside 500 cm can be at most one step of 10 cm further in; the rest is
    // margin.
    EXPECT_GT(SwitchedOnAt, 489.0);
    EXPECT_LE(SwitchedOnAt, 500.0);
    Bullet->ExpireBullet();

    struct FCase
    {
        double Degrees;
        bool bStillHoming;
    };
    // The two angles lie on either side of the cone's edge. The target is 400 cm away, within the
    // homing distance, and the bullet moves only 1 cm a frame, so the angle alone decides.
    for (const FCase& Case : {FCase{40.0, true}, FCase{50.0, false}})
    {
        SCOPED_TRACE(Case.Degrees);
        const double Radians = FMath::DegreesToRadians(Case.Degrees);
        Target->SetActorLocation(FVector(400.0 * std::cos(Radians), 400.0 * std::sin(Radians), 0.0));
        ABulletTestBullet* Slow = World.Draw(Owner, FTransform::Identity, Homing(60.0f));
        World.Game.TickFrames(2);
        EXPECT_EQ(Slow->ProjectileComponent->IsHomingProjectile, Case.bStillHoming);
        Target->SetActorLocation(FVector(400.0, 0.0, 0.0));
        World.Game.TickFrames(2);
        EXPECT_EQ(Slow->ProjectileComponent->IsHomingProjectile, Case.bStillHoming)
            << "a target back ahead does not bring homing back";
        // The component's flag and the engine movement's flag are separate and have to agree, or
        // the bullet would go on steering after its homing had ended.
        EXPECT_EQ(Slow->ProjectileComponent->GetMovementComponent()->bIsHomingProjectile, Case.bStillHoming);
        Slow->ExpireBullet();
    }
}

TEST_F(BulletFlightTest, AStoppingHitInsideTheMovementsOwnHitCallbackEndsTheFlightCleanly)
{
    struct FCase
    {
        float DelayDestroyWhenHit;
        bool bPooled;
    };
    // Without a delay the hit itself pools the bullet. With 0.2 s it must still be out after the
    // ten ticks, which last only 0.167 s in all.
    for (const FCase& Case : {FCase{0.0f, true}, FCase{0.2f, false}})
    {
        SCOPED_TRACE(Case.DelayDestroyWhenHit);
        ABulletTestTarget* Wall = World.SpawnTarget(FVector(300.0, 0.0, 0.0));
        ABulletTestBullet* Bullet = World.Draw(Owner, FTransform::Identity,
                                               [&Case](ABulletTestBullet& Configured)
                                               {
                                                   Configured.DelayDestroyWhenHit = Case.DelayDestroyWhenHit;
                                                   Configured.ProjectileComponent->ProjectileGravityScale =
                                                       0.0f;
                                               });
        ASSERT_TRUE(Wall && Bullet);
        World.Game.TickFrames(10);
        EXPECT_EQ(Wall->DamageTaken, 1);
        EXPECT_EQ(Bullet->IsInPool(), Case.bPooled);
        // The movement is gone in both cases, even while the delayed bullet still waits at the
        // wall.
        EXPECT_EQ(Bullet->ProjectileComponent->GetMovementComponent(), nullptr);
        if (!Case.bPooled)
        {
            EXPECT_NEAR(Bullet->GetActorLocation().X, 279.0, 0.5) << "stopped at the wall";
            World.Game.AdvanceSeconds(0.25);
            EXPECT_TRUE(Bullet->IsInPool());
        }
        // The next case puts its wall in the same place.
        Wall->Destroy();
    }
}

// Trigger boxes are for characters: a bullet flies through one as if it were not there, neither
// stopped by it nor touching it, whether the box keeps the engine's trigger preset or takes the
// game's own.
TEST_F(BulletFlightTest, ABulletFliesThroughATriggerBoxWithoutTouchingIt)
{
    for (const TCHAR* Preset : {TEXT("Trigger"), TEXT("TriggerBoxPreset")})
    {
        SCOPED_TRACE(Preset);
        ATriggerBox* Trigger = World.World()->SpawnActor<ATriggerBox>();
        ASSERT_NE(Trigger, nullptr);
        UBoxComponent* Volume = Cast<UBoxComponent>(Trigger->GetCollisionComponent());
        ASSERT_NE(Volume, nullptr);
        Volume->SetCollisionProfileName(FName(Preset));
        // Extents are half sizes: centred on X 300 the box spans 250 to 350, right across the
        // bullet's path.
        Volume->SetBoxExtent(FVector(50.0, 200.0, 200.0));
        Trigger->SetActorLocation(FVector(300.0, 0.0, 0.0));
        // Both presets share one event log, so it is emptied to leave only this shot's events for
        // the comparison below.
        FTestScope::Get().Events().Reset();
        ABulletTestBullet* Bullet =
            World.Draw(Owner, FTransform::Identity, [](ABulletTestBullet& Configured)
                       { Configured.ProjectileComponent->ProjectileGravityScale = 0.0f; });
        ASSERT_NE(Bullet, nullptr);
        World.Game.TickFrames(10);
        // Nine steps of 50 cm bring the bullet to 450, well behind the far face at 350.
        EXPECT_GT(Bullet->GetActorLocation().X, 400.0) << "through the box";
        EXPECT_FALSE(Bullet->HasHit());
        EXPECT_TRUE(Bullet->IsInFlight());
        // Filtering by the bullet's name leaves out other actors' events; the exact comparison
        // then fails on anything this bullet logs besides its shot.
        const FString Prefix = Bullet->GetName() + TEXT(":");
        EXPECT_EQ(FTestScope::Get().Events().Filter(Prefix), TArray<FString>{Prefix + TEXT("Shoot")})
            << *FTestScope::Get().Events().Join();
        Bullet->ReturnToPool();
        Trigger->Destroy();
        World.Game.TickFrames(1);
    }
}

TEST_F(BulletFlightTest, AShotWithoutDirectionOrSpeedIsLoggedAndFliesOnDefaults)
{
    ABulletTestBullet* Bullet = World.Draw(Owner, FTransform::Identity,
                                           [](ABulletTestBullet& Configured)
                                           {
                                               Configured.ProjectileComponent->Direction =
                                                   FVector::ZeroVector;
                                               Configured.ProjectileComponent->InitialSpeed = 0.0f;
                                               Configured.ProjectileComponent->ProjectileGravityScale = 0.0f;
                                           });
    ASSERT_NE(Bullet, nullptr);
    const UProjectileMovementComponent* Movement = Bullet->ProjectileComponent->GetMovementComponent();
    ASSERT_NE(Movement, nullptr);
    // No tick has run yet, so the fallback values are in place as soon as the bullet is drawn:
    // 3000 cm/s along +X, the forward axis of the identity transform.
    EXPECT_TRUE(Movement->Velocity.Equals(FVector(3000.0, 0.0, 0.0), 1.0e-3));
    EXPECT_TRUE(World.Game.Log().Contains(TEXT("has no direction")));
    EXPECT_TRUE(World.Game.Log().Contains(TEXT("is not positive")));
}

TEST_F(BulletFlightTest, AReturningBulletTurnsAtItsFarPointStallsAndComesBackLevelToBeCaught)
{
    AActor* Caster = SpawnMarker(FVector::ZeroVector);
    ABulletTestBoomerang* Bullet =
        World.Draw<ABulletTestBoomerang>(Caster, FTransform::Identity,
                                         [](ABulletTestBoomerang& Configured)
                                         {
                                             Configured.ProjectileComponent->InitialSpeed = 1500.0f;
                                             Configured.ProjectileComponent->MaxSpeed = 1500.0f;
                                         });
    ASSERT_NE(Bullet, nullptr);
    UReturnCatchLog* Log = NewObject<UReturnCatchLog>();
    Bullet->ReturnFlight->OnReturnCaught.AddDynamic(Log, &UReturnCatchLog::HandleCaught);

    const double Step = 1.0 / 60.0;
    double StallStart = -1.0;
    double ReturnStart = -1.0;
    double TurnX = 0.0;
    double FarTurnChange = 0.0;
    double LastDistance = 0.0;
    FVector LastVelocity = FVector::ZeroVector;
    bool bNearTurnChecked = false;
    // Frame counts from 1 so that Frame * Step is the time at the end of the tick. The limit of
    // 600 frames, or 10 s, ends the loop if the bullet is not caught.
    for (int32 Frame = 1; Frame <= 600 && !Bullet->IsInPool(); ++Frame)
    {
        // Measured before the tick, so after the catch it still holds the distance one step
        // earlier.
        LastDistance = FVector(Bullet->GetActorLocation().X, Bullet->GetActorLocation().Y, 0.0).Size();
        World.Game.TickFrames(1);
        // Has to come before the reads below, since a bullet whose flight has ended no longer has
        // a movement component to read.
        if (Bullet->IsInPool())
        {
            break;
        }
        const EReturnFlightPhase Phase = Bullet->ReturnFlight->GetPhase();
        const FVector Velocity = Bullet->ProjectileComponent->GetMovementComponent()->Velocity;
        if (Phase == EReturnFlightPhase::ApexStall && StallStart < 0.0)
        {
            StallStart = Frame * Step;
            TurnX = Bullet->GetActorLocation().Size();
        }
        if (Phase == EReturnFlightPhase::Returning)
        {
            if (ReturnStart < 0.0)
            {
                ReturnStart = Frame * Step;
                EXPECT_NEAR(Velocity.Size(), 1500.0, 1.0) << "back at its launch speed";
            }
            else if (LastDistance > 800.0 && FarTurnChange == 0.0)
            {
                // LastVelocity must come from the return leg too, which is why its first frame is
                // left out. Beyond 800 cm the slow rate applies: 180 / 60 = 3 degrees a frame.
                FarTurnChange = HeadingChange(LastVelocity, Velocity);
            }
            EXPECT_EQ(Velocity.Z, 0.0) << "the return flies level";
            const double Distance =
                FVector(Bullet->GetActorLocation().X, Bullet->GetActorLocation().Y, 0.0).Size();
            if (!bNearTurnChecked && Distance < 390.0 && Distance > 200.0)
            {
                // The thrower steps behind the bullet: near, it turns at the fastest rate.
                bNearTurnChecked = true;
                // Straight behind is a half turn away, so the rate and not the remaining angle
                // limits the change: 720 / 60 = 12 degrees. After a step of 25 cm the thrower is
                // about 325 cm off, inside the 400 cm of the fastest rate and outside the catch
                // radius of 180.
                Caster->SetActorLocation(Bullet->GetActorLocation() - Velocity.GetSafeNormal() * 300.0);
                // Frame does not count this tick, but both phase times have been taken by now.
                World.Game.TickFrames(1);
                const FVector After = Bullet->ProjectileComponent->GetMovementComponent()->Velocity;
                EXPECT_NEAR(HeadingChange(Velocity, After), 720.0 * Step, 0.01);
                Caster->SetActorLocation(FVector::ZeroVector);
            }
        }
        if (Phase == EReturnFlightPhase::ApexStall && ReturnStart < 0.0)
        {
            EXPECT_LE(Velocity.Size(), 1500.0);
        }
        LastVelocity = Velocity;
    }
    EXPECT_GE(TurnX, 1500.0 - 1.0);
    EXPECT_LT(TurnX, 1560.0) << "it turns once 1500 cm out";
    // The stall of 0.12 s is 7.2 frames long and phases are seen only at the end of a tick, hence
    // the tolerance of one frame.
    EXPECT_NEAR(ReturnStart - StallStart, 0.12, Step) << "the stall lasts its duration";
    EXPECT_NEAR(FarTurnChange, 180.0 * Step, 0.01) << "far from the thrower it turns at 180 degrees a second";
    EXPECT_TRUE(bNearTurnChecked);
    ASSERT_TRUE(Bullet->IsInPool()) << "caught and pooled";
    ASSERT_EQ(Log->Bullets.Num(), 1);
    EXPECT_EQ(Log->Bullets[0], Bullet);
    EXPECT_EQ(Log->Casters[0], Caster);
    // A step is 25 cm, so the distance before the catching tick can be up to 205.
    EXPECT_LE(LastDistance, 180.0 + 1500.0 * Step) << "caught within the catch radius";
}

TEST_F(BulletFlightTest, AReturningBulletTurnsPastItsTargetAndEndsWithItsCaster)
{
    AActor* Caster = SpawnMarker(FVector::ZeroVector);
    AActor* Target = SpawnMarker(FVector(600.0, 0.0, 0.0));
    ABulletTestBoomerang* Bullet =
        World.Draw<ABulletTestBoomerang>(Caster, FTransform::Identity,
                                         [Target](ABulletTestBoomerang& Configured)
                                         { Configured.ProjectileComponent->HomingTarget = Target; });
    ASSERT_NE(Bullet, nullptr);
    double TurnX = -1.0;
    double PastTarget = 0.0;
    for (int32 Frame = 0; Frame < 120 && TurnX < 0.0; ++Frame)
    {
        World.Game.TickFrames(1);
        if (Bullet->ReturnFlight->GetPhase() == EReturnFlightPhase::ApexStall)
        {
            // At the default speed a step is 50 cm, so a turn 300 cm past the target at 600 shows
            // up between 900 and 960, well before the 1500 cm of a throw without a target.
            TurnX = Bullet->GetActorLocation().X;
            PastTarget = FVector::Dist(Bullet->GetActorLocation(), Target->GetActorLocation());
        }
    }
    EXPECT_GT(TurnX, 600.0) << "beyond the target";
    EXPECT_GE(PastTarget, 300.0);
    EXPECT_LT(PastTarget, 360.0) << "300 cm past its target";
    Bullet->ExpireBullet();

    struct FCase
    {
        const char* Name;
        void (*Arrange)(AActor&);
    };
    const FCase Cases[] = {
        {"a dead caster",
         [](AActor& Thrower) {
             // Lowest hit points make the thrower dead while its actor stays in the world; the
             // other case removes the actor itself.
             Cast<ACharacterBase>(&Thrower)->HitPoint.Value =
                 Cast<ACharacterBase>(&Thrower)->HitPoint.MinValue;
         }},
        {"a gone caster", [](AActor& Thrower) { Thrower.Destroy(); }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ACharacterBase* Thrower = World.World()->SpawnActor<ACharacterBase>();
        ABulletTestBoomerang* Thrown =
            World.Draw<ABulletTestBoomerang>(Thrower, FTransform::Identity, [](ABulletTestBoomerang&) {});
        ASSERT_TRUE(Thrower && Thrown);
        World.Game.TickFrames(2);
        // Shows that the bullet was still flying before Arrange, so its end comes from what
        // happened to the caster.
        ASSERT_FALSE(Thrown->IsInPool());
        Case.Arrange(*Thrower);
        World.Game.TickFrames(1);
        EXPECT_TRUE(Thrown->IsInPool()) << "the bullet ends with its caster";
    }
}

TEST(BulletReturnFlightTurnRate, TheTurnRateRisesBetweenTheRampDistances)
{
    struct FCase
    {
        float Start;
        float End;
        float Distance;
        float Expected;
    };
    // Between the two distances the rate rises linearly: 600 is halfway from 800 to 400, giving
    // 180 + 0.5 * 540 = 450. Equal distances turn the ramp into a step, with 720 at 500 and 180 at
    // 501.
    const FCase Cases[] = {
        {800.0f, 400.0f, 1000.0f, 180.0f}, {800.0f, 400.0f, 800.0f, 180.0f}, {800.0f, 400.0f, 600.0f, 450.0f},
        {800.0f, 400.0f, 400.0f, 720.0f},  {800.0f, 400.0f, 100.0f, 720.0f}, {500.0f, 500.0f, 500.0f, 720.0f},
        {500.0f, 500.0f, 501.0f, 180.0f},
    };
    UBulletReturnFlightComponent* Flight = NewObject<UBulletReturnFlightComponent>();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Distance);
        Flight->Settings.TurnRateRampStartDistance = Case.Start;
        Flight->Settings.TurnRateRampEndDistance = Case.End;
        EXPECT_FLOAT_EQ(Flight->GetTurnRate(Case.Distance), Case.Expected);
    }
}
