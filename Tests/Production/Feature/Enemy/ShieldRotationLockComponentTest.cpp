/*
 * Drives a UShieldRotationLockComponent on a spawned enemy and checks how far it turns a shield
 * back toward its hold rotation. The fixture builds a two-bone mesh with one socket, hangs the
 * shield on that socket and registers the lock. A test starts the lock, turns the socket by a
 * chosen angle, ticks the world and reads the shield's relative transform. Mesh, enemy, shield and
 * lock are shared through the fixture.
 */
#include "Feature/Enemy/ShieldRotationLockComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class AShieldTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AShieldTestEnemy, ACharacterAIBase)
};

const FName ForearmBone(TEXT("LwrArm_L_Jnt"));
const FName ShieldSocket(TEXT("ShieldSocket"));
const FVector ShieldOffset(10.0, 4.0, -2.0);
const FRotator ShieldTilt(5.0, 10.0, 15.0);

// The angle between two unit rotations. Their dot product is the cosine of half the angle, so 2 x
// Dot x Dot - 1 is the cosine of the whole. Squaring also drops the sign, so that q and -q, which
// are the same rotation, give 0 degrees.
double AngleDegrees(const FQuat& A, const FQuat& B)
{
    const double Dot = A | B;
    // Rounding can lift the value just above 1, where acos would return NaN; the clamp prevents
    // that.
    return FMath::RadiansToDegrees(std::acos(FMath::Clamp(2.0 * Dot * Dot - 1.0, -1.0, 1.0)));
}

// An enemy whose mesh has a forearm bone with a shield socket on it, and a left shield attached
// at that socket. The socket's rotation relative to the forearm is what the animation would turn.
class ShieldRotationLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Asset = NewObject<USkeletalMesh>();
        Asset->AddBone(TEXT("Root"), FTransform::Identity);
        Asset->AddBone(ForearmBone, TEXT("Root"),
                       FTransform(FRotator(20.0, -35.0, 50.0), FVector(0.0, 30.0, 120.0)));
        Asset->AddSocket(ShieldSocket, ForearmBone, FTransform::Identity);
        Enemy = Game.World()->SpawnActor<AShieldTestEnemy>(FVector::ZeroVector, FRotator(0.0, 30.0, 0.0));
        ASSERT_NE(Enemy, nullptr);
        // Without gravity the enemy does not fall while the tests tick the world.
        Enemy->GetCharacterMovement()->GravityScale = 0.0f;
        Enemy->GetMesh()->SetSkeletalMesh(Asset);
        Shield = NewObject<UStaticMeshComponent>(Enemy, FName(TEXT("StaticMeshWeaponLeftShield")));
        // Set before the attachment: KeepRelativeTransform then takes these values over as the
        // shield's pose relative to the socket.
        Shield->SetRelativeLocationAndRotation(ShieldOffset, ShieldTilt);
        Shield->AttachToComponent(Enemy->GetMesh(), FAttachmentTransformRules::KeepRelativeTransform,
                                  ShieldSocket);
        Shield->RegisterComponent();
        Lock = NewObject<UShieldRotationLockComponent>(Enemy);
        Lock->RegisterComponent();
        Hold = Lock->ShieldHoldRotation.Quaternion().GetNormalized();
    }
    void TearDown() override { Asset->MarkAsGarbage(); }

    // Turns the socket Degrees away from the hold rotation (relative to the forearm).
    void TurnSocket(double Degrees)
    {
        // The axis has length 1 (0.36 + 0.64), so Degrees is exactly the angle between the socket
        // and Hold.
        const FQuat Relative = Hold * FQuat(FVector(0.0, 0.6, 0.8), FMath::DegreesToRadians(Degrees));
        Asset->Sockets[0].RelativeTransform.SetRotation(Relative);
    }
    FQuat Bone() const
    {
        return Enemy->GetMesh()->GetBoneTransform(Enemy->GetMesh()->GetBoneIndex(ForearmBone)).GetRotation();
    }
    // The socket rotation relative to the forearm that the shield now shows.
    FQuat ShownRelative() const
    {
        const FQuat Socket = Enemy->GetMesh()->GetSocketTransform(ShieldSocket).GetRotation();
        const FQuat ShieldWorld = Socket * Shield->GetRelativeRotation().Quaternion();
        // Takes off the forearm's rotation on the left and the shield's own tilt on the right. For
        // an uncorrected shield this leaves the rotation that TurnSocket set, so a correction
        // shows up as a smaller angle to Hold.
        return Bone().Inverse() * ShieldWorld * ShieldTilt.Quaternion().Inverse();
    }

    FEngineTestFixture Game;
    USkeletalMesh* Asset = nullptr;
    AShieldTestEnemy* Enemy = nullptr;
    UStaticMeshComponent* Shield = nullptr;
    UShieldRotationLockComponent* Lock = nullptr;
    FQuat Hold;
};
} // namespace

IMPLEMENT_CLASS(AShieldTestEnemy, "/Script/ProductionTests") {}

TEST_F(ShieldRotationLockTest, AShieldFarFromTheHoldRotationIsPulledTowardItBySmoothstep)
{
    struct Case
    {
        double Degrees;
        double Weight;
    };
    // The weights fit 3t^2 - 2t^3 with t running from 0 at 90 degrees to 1 at 120: 95 gives t =
    // 1/6 and 0.074, 100 gives t = 1/3 and 0.259. The 85 comes after the full correction at 130 to
    // check that the animated pose returns.
    const Case Cases[] = {{80.0, 0.0}, {95.0, 0.074}, {100.0, 0.259}, {130.0, 1.0}, {85.0, 0.0}};
    Lock->StartShieldRotationLock();
    ASSERT_TRUE(Lock->IsLocking());
    ASSERT_EQ(Lock->GetNumLockedShields(), 1);
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Degrees);
        TurnSocket(C.Degrees);
        Game.Tick(1.0 / 60.0);
        EXPECT_NEAR(Lock->GetCorrectionWeight(float(C.Degrees)), C.Weight, 1e-3);
        // The weight is the share of the angle that is taken away: 100 degrees at 0.259 leaves
        // 74.1, and 130 at 1.0 leaves 0.
        EXPECT_NEAR(AngleDegrees(ShownRelative(), Hold), C.Degrees * (1.0 - C.Weight), 0.2);
        if (C.Weight == 0.0)
        {
            EXPECT_TRUE(Shield->GetRelativeLocation().Equals(ShieldOffset, 1e-6))
                << "the animated pose is kept";
            EXPECT_TRUE(Shield->GetRelativeRotation().Equals(ShieldTilt, 1e-3));
        }
        else
        {
            EXPECT_NEAR(Shield->GetRelativeLocation().Size(), ShieldOffset.Size(), 1e-6)
                << "the offset turns with it";
        }
    }
}

TEST_F(ShieldRotationLockTest, StoppingGivesTheShieldItsPoseBackAndEndsTheUpdates)
{
    Lock->StartShieldRotationLock();
    TurnSocket(130.0);
    Game.Tick(1.0 / 60.0);
    EXPECT_FALSE(Shield->GetRelativeLocation().Equals(ShieldOffset, 1e-3));
    Lock->StopShieldRotationLock();
    EXPECT_FALSE(Lock->IsLocking());
    EXPECT_TRUE(Shield->GetRelativeLocation().Equals(ShieldOffset, 1e-6));
    EXPECT_TRUE(Shield->GetRelativeRotation().Equals(ShieldTilt, 1e-3));
    // The socket is still turned by 130 degrees, so an update that went on would move the shield
    // again here.
    Game.Tick(1.0 / 60.0);
    EXPECT_TRUE(Shield->GetRelativeLocation().Equals(ShieldOffset, 1e-6)) << "no update after stop";
}

// Each step first puts the previous obstacle right, so that a single cause keeps the lock from
// starting.
TEST_F(ShieldRotationLockTest, NothingIsLockedWithoutTheBoneTheSwitchOrAShieldOnASocket)
{
    Lock->bLockShieldRotationToBone = false;
    Lock->StartShieldRotationLock();
    EXPECT_FALSE(Lock->IsLocking());

    Lock->bLockShieldRotationToBone = true;
    Lock->ShieldRotationSourceBoneName = TEXT("NoSuchBone");
    Lock->StartShieldRotationLock();
    EXPECT_FALSE(Lock->IsLocking());

    Lock->ShieldRotationSourceBoneName = ForearmBone;
    Shield->AttachToComponent(Enemy->GetMesh(), FAttachmentTransformRules::KeepRelativeTransform,
                              TEXT("NoSuchSocket"));
    Lock->StartShieldRotationLock();
    EXPECT_FALSE(Lock->IsLocking());
    EXPECT_EQ(Lock->GetNumLockedShields(), 0);
}
