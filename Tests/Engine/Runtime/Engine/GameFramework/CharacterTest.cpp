/*
 * Checks how a character is put together and how its movement component answers direct calls. The
 * fixture spawns one character in a world without a floor, so tests choose the movement mode
 * themselves and tick only where an effect waits for the next frame. The rest covers the
 * components' names and attachment, editing the mesh from JSON during spawning, and finding
 * sockets through bones.
 */
#include "../EngineTestTypes.h"

#include "Animation/AnimInstance.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Serialization/PropertyJson.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Holds one character and its movement component for each test. SetUp stops at the first failed
// check, so test bodies can use both pointers freely.
class FCharacterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Character = Game.World()->SpawnActor<ACharacter>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Character, nullptr);
        Movement = Character->GetCharacterMovement();
        ASSERT_NE(Movement, nullptr);
    }

    FEngineTestFixture Game;
    ACharacter* Character = nullptr;
    UCharacterMovementComponent* Movement = nullptr;
};
} // namespace

TEST_F(FCharacterTest, HasItsEngineComponentsUnderTheirNames)
{
    EXPECT_EQ(Character->GetRootComponent(), Character->GetCapsuleComponent());
    EXPECT_EQ(Character->GetCapsuleComponent()->GetFName(), ACharacter::CapsuleComponentName);
    EXPECT_EQ(Character->GetMesh()->GetFName(), ACharacter::MeshComponentName);
    EXPECT_EQ(Movement->GetFName(), ACharacter::CharacterMovementComponentName);
    // The movement component moves the capsule, and the mesh hangs from it. This attachment is
    // what carries the visible body along.
    EXPECT_EQ(Character->GetMesh()->GetAttachParent(), Character->GetCapsuleComponent());
    EXPECT_EQ(Movement->UpdatedComponent, Character->GetCapsuleComponent());
    EXPECT_EQ(Movement->CharacterOwner, Character);
    EXPECT_EQ(Character->GetMovementComponent(), Movement);
    EXPECT_FLOAT_EQ(Character->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 88.0f);
}

// A placed character's values (a map's "Properties") edit its own mesh in place, as a content
// subclass would: the mesh keeps its name and attachment and runs the anim class they name.
TEST_F(FCharacterTest, PlacedValuesEditTheMeshInPlace)
{
    FActorSpawnParameters Params;
    FString Error;
    bool bRead = false;
    // Runs inside SpawnActor on the new actor, before spawning completes. It captures locals by
    // reference, which works because the call returns before they go out of scope.
    Params.CustomPreSpawnInitalization = [&](AActor* Actor)
    {
        // The name given for the mesh has to be that of the component the character already has.
        // Only then do the values land on that component, as the name and attachment checks below
        // confirm.
        bRead = FPropertyJson::JsonStringToObject(
            TEXT(R"({"Mesh": {"Class": "/Script/Engine.SkeletalMeshComponent", "Name": "CharacterMesh0",
                              "Properties": {"AnimClass": "/Script/Engine.AnimInstance"}}})"),
            Actor, &Error);
    };
    const FTransform Placed(FVector(300.0, 0.0, 100.0));
    ACharacter* Edited =
        Cast<ACharacter>(Game.World()->SpawnActor(ACharacter::StaticClass(), &Placed, Params));
    ASSERT_NE(Edited, nullptr);
    // The flag starts out false, so this catches a callback that never ran as well as JSON that
    // could not be read.
    ASSERT_TRUE(bRead) << *Error;
    USkeletalMeshComponent* Mesh = Edited->GetMesh();
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(Mesh->GetFName(), ACharacter::MeshComponentName);
    EXPECT_EQ(Mesh->GetAttachParent(), Edited->GetCapsuleComponent());
    EXPECT_EQ(Mesh->GetAnimClass(), UAnimInstance::StaticClass());
    // A class name alone is not enough: an instance must be running, which shows that the value
    // was in place in time for the mesh to start it.
    EXPECT_NE(Mesh->GetAnimInstance(), nullptr);
    EXPECT_EQ(Character->GetMesh()->GetAnimClass(), nullptr) << "the class default is left as it was";
}

TEST_F(FCharacterTest, WalkableFloorAngleAndZStayConsistent)
{
    struct FFloorCase
    {
        float Angle;
        float Z;
    };
    // Z is the cosine of the angle: 60 degrees gives 0.5. Setting either value must update the
    // other, so each pair is checked in both directions.
    const FFloorCase Cases[] = {{0.0f, 1.0f}, {45.0f, 0.70710678f}, {60.0f, 0.5f}, {90.0f, 0.0f}};
    for (const FFloorCase& Case : Cases)
    {
        Movement->SetWalkableFloorAngle(Case.Angle);
        EXPECT_NEAR(Movement->GetWalkableFloorZ(), Case.Z, 1e-5) << Case.Angle;
        Movement->SetWalkableFloorZ(Case.Z);
        EXPECT_NEAR(Movement->GetWalkableFloorAngle(), Case.Angle, 1e-3) << Case.Z;
    }
    // Angles past vertical are limited, so 120 is stored as 90.
    Movement->SetWalkableFloorAngle(120.0f);
    EXPECT_FLOAT_EQ(Movement->GetWalkableFloorAngle(), 90.0f) << "clamped";
}

TEST_F(FCharacterTest, MovementModeChangesAreAnnouncedAndAnswered)
{
    struct FModeCase
    {
        EMovementMode Mode;
        bool bFalling;
        bool bOnGround;
        float MaxSpeed;
    };
    // An unusual value that differs from the walking speed of 600, so the flying case shows which
    // limit GetMaxSpeed reads.
    Movement->MaxFlySpeed = 321.0f;
    const FModeCase Cases[] = {
        {MOVE_Falling, true, false, 600.0f}, {MOVE_Walking, false, true, 600.0f},
        {MOVE_Flying, false, false, 321.0f}, {MOVE_NavWalking, false, true, 600.0f},
        {MOVE_None, false, false, 0.0f},
    };
    for (const FModeCase& Case : Cases)
    {
        Movement->SetMovementMode(Case.Mode);
        EXPECT_EQ(Movement->MovementMode, Case.Mode);
        EXPECT_EQ(Movement->IsFalling(), Case.bFalling);
        EXPECT_EQ(Movement->IsMovingOnGround(), Case.bOnGround);
        EXPECT_FLOAT_EQ(Movement->GetMaxSpeed(), Case.MaxSpeed);
    }
    // The second argument picks a mode within MOVE_Custom, and the query must match that number
    // too.
    Movement->SetMovementMode(MOVE_Custom, 3);
    EXPECT_TRUE(Movement->IsCustomMovementMode(3));
}

TEST_F(FCharacterTest, LaunchAndJumpTakeEffectAtTheNextMovementTick)
{
    Movement->SetMovementMode(MOVE_Walking);
    // Both flags are true, so the launch replaces the sideways and vertical velocity and does not
    // add to them.
    Character->LaunchCharacter(FVector(100.0, 0.0, 500.0), true, true);
    EXPECT_TRUE(Movement->Velocity.IsZero()) << "stored until the component ticks";
    Game.TickFrames(1);
    // Read after the tick, so the delta is the length of the frame just run. The value is
    // negative: at -980 and 1/60 second it would take about 16.3 off the launch speed of 500.
    const double GravityStep = Movement->GetGravityZ() * Game.World()->GetDeltaSeconds();
    EXPECT_TRUE(Movement->Velocity.Equals(FVector(100.0, 0.0, 500.0 + GravityStep), 1.0e-3))
        << "launched, then one falling step of gravity";
    EXPECT_TRUE(Movement->IsFalling());

    // Puts the character back in its starting state. Otherwise the jump would begin in the air
    // with the launch velocity still applied.
    Movement->SetMovementMode(MOVE_Walking);
    Movement->Velocity = FVector::ZeroVector;
    Character->Jump();
    Game.TickFrames(1);
    EXPECT_TRUE(Movement->IsFalling());
    EXPECT_NEAR(Movement->Velocity.Z, Movement->JumpZVelocity + GravityStep, 1.0e-3);
    EXPECT_EQ(Character->JumpCurrentCount, 1);
    // Letting go of the jump does not give it back: the count stays used up while the character is
    // falling.
    Character->StopJumping();
    EXPECT_FALSE(Character->CanJump()) << "one jump while falling";
}

TEST_F(FCharacterTest, GravityFollowsTheWorldAndTheScale)
{
    Movement->GravityScale = 2.0f;
    EXPECT_FLOAT_EQ(Movement->GetGravityZ(), Game.World()->GetGravityZ() * 2.0f);
}

TEST_F(FCharacterTest, MeshSocketsAndBonesComeFromTheSkeletalMesh)
{
    USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
    // The first bone added gets index 0. The socket sits 10 along X from it, so its place in the
    // component is (10, 50, 100).
    Mesh->AddBone(FName(TEXT("hand_r")), FTransform(FVector(0.0, 50.0, 100.0)));
    Mesh->AddSocket(FName(TEXT("WeaponSocket")), FName(TEXT("hand_r")), FTransform(FVector(10.0, 0.0, 0.0)));
    USkeletalMeshComponent* MeshComponent = Character->GetMesh();
    MeshComponent->SetSkeletalMesh(Mesh);
    EXPECT_TRUE(MeshComponent->DoesSocketExist(FName(TEXT("WeaponSocket"))));
    // A bone's name is accepted where a socket's is expected, even though no socket was added
    // under it.
    EXPECT_TRUE(MeshComponent->DoesSocketExist(FName(TEXT("hand_r"))));
    EXPECT_EQ(MeshComponent->GetBoneIndex(FName(TEXT("hand_r"))), 0);
    const FVector Base = MeshComponent->GetComponentLocation();
    EXPECT_TRUE(MeshComponent->GetSocketLocation(FName(TEXT("WeaponSocket")))
                    .Equals(Base + FVector(10.0, 50.0, 100.0)));
    // A yaw of 90 turns (x, y) into (-y, x), so the offset (10, 50, 100) becomes (-50, 10, 100).
    // The component's location is read again, as turning the actor may have moved it.
    Character->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    EXPECT_TRUE(MeshComponent->GetSocketLocation(FName(TEXT("WeaponSocket")))
                    .Equals(MeshComponent->GetComponentLocation() + FVector(-50.0, 10.0, 100.0), 1e-6));
}
