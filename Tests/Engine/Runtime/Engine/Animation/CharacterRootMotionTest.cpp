/*
 * Measures how far a montage with root motion really carries a character, through scaling,
 * rotation, movement modes and a turned mesh. Most tests follow one path: choose a movement mode,
 * note the location, play a montage, tick a known number of frames and compare the displacement
 * with that part of the track. The movement and character classes at the top add a scale per axis,
 * applied where the movement component constrains the root motion velocity.
 */
#include "AnimTestTypes.h"

#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

// Movement that scales the animation's root-motion velocity per axis, as game movement does.
class UScaledRootMotionMovement : public UCharacterMovementComponent
{
    DECLARE_CLASS(UScaledRootMotionMovement, UCharacterMovementComponent)
public:
    float HorizontalScale = 1.0f;
    float VerticalScale = 1.0f;

    FVector ConstrainAnimRootMotionVelocity(const FVector& RootMotionVelocity,
                                            const FVector& CurrentVelocity) const override
    {
        // The engine's rule for the movement mode is applied first and its result is scaled. In
        // flying mode that rule leaves the vertical part alone, so VerticalScale then acts on the
        // track's own rise.
        const FVector Engine =
            UCharacterMovementComponent::ConstrainAnimRootMotionVelocity(RootMotionVelocity, CurrentVelocity);
        return FVector(Engine.X * HorizontalScale, Engine.Y * HorizontalScale, Engine.Z * VerticalScale);
    }
};
IMPLEMENT_CLASS(UScaledRootMotionMovement, "/Script/EngineTests") {}

class AScaledRootMotionCharacter : public ACharacter
{
    DECLARE_CLASS(AScaledRootMotionCharacter, ACharacter)
public:
    // The component class has to be replaced in the initializer handed to the base, because
    // ACharacter creates its movement component during its own construction. The name must be the
    // one ACharacter uses for that component.
    explicit AScaledRootMotionCharacter(const FObjectInitializer& ObjectInitializer)
        : ACharacter(ObjectInitializer.SetDefaultSubobjectClass<UScaledRootMotionMovement>(
              ACharacter::CharacterMovementComponentName))
    {
    }
};
IMPLEMENT_CLASS(AScaledRootMotionCharacter, "/Script/EngineTests") {}

namespace
{
class FCharacterRootMotionTest : public FAnimTestBase
{
protected:
    // A one-second montage whose root moves (100, 0, 40) in a straight line.
    UAnimMontage* MakeStraightMontage()
    {
        UAnimMontage* Montage = MakeMontage(TEXT("Lunge"), 1.0f);
        // Track and montage both last one second, so 32 frames of 1/64 s cover half of it: (50, 0,
        // 20).
        Montage->AddSegment(MakeSequence(1.0f, {FVector(0, 0, 0), FVector(100, 0, 40)}));
        return Montage;
    }
};
} // namespace

TEST_F(FCharacterRootMotionTest, AMontageMovesTheCharacterByItsTrackBetweenTwoTimesScaled)
{
    struct FScaleCase
    {
        float TranslationScale;
        double Yaw;
        FVector Expected;
    };
    // Expected is (50, 0, 20) times the scale, then turned by the yaw. For 2.0 and 180 degrees
    // that is (100, 0, 40) turned to (-100, 0, 40); yaw never touches Z.
    const FScaleCase Cases[] = {
        {1.0f, 0.0, FVector(50, 0, 20)},
        {0.5f, 0.0, FVector(25, 0, 10)},
        {1.0f, 90.0, FVector(0, 50, 20)},
        {2.0f, 180.0, FVector(-100, 0, 40)},
    };
    UAnimMontage* Montage = MakeStraightMontage();
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    // Checks the montage's data by itself first, so a failure further down points to the movement
    // and not to the track.
    ASSERT_TRUE(
        Montage->ExtractRootMotionFromTrackRange(0.0f, 0.5f).GetTranslation().Equals(FVector(50, 0, 20)));
    for (const FScaleCase& Case : Cases)
    {
        // Flying keeps gravity out of the result and lets the track's rise through. The velocity
        // is cleared as well, so speed left from the previous case adds no distance.
        Movement->SetMovementMode(MOVE_Flying);
        Movement->Velocity = FVector::ZeroVector;
        Character->SetActorRotation(FRotator(0.0, Case.Yaw, 0.0));
        Character->SetAnimRootMotionTranslationScale(Case.TranslationScale);
        const FVector Start = Character->GetActorLocation();
        ASSERT_GT(Character->PlayAnimMontage(Montage), 0.0f);
        EXPECT_TRUE(Character->IsPlayingRootMotion());
        TickFrames(32); // the montage from 0 to 0.5 s
        EXPECT_TRUE((Character->GetActorLocation() - Start).Equals(Case.Expected, 1e-3))
            << Case.TranslationScale << " yaw " << Case.Yaw;
        Character->StopAnimMontage();
        // The montage has no blend-out time, so one frame is enough to finish the stopped play
        // before the next case measures its start.
        TickFrames(1);
    }
    Character->SetAnimRootMotionTranslationScale(1.0f);
}

TEST_F(FCharacterRootMotionTest, MovementScalesHorizontalAndVerticalRootMotionApart)
{
    struct FAxisCase
    {
        float Horizontal;
        float Vertical;
        FVector Expected;
    };
    // The last case scales (50, 0, 20) to (50 * 0.5, 0, 20 * 2) = (25, 0, 40), which a single
    // common factor could not produce.
    const FAxisCase Cases[] = {
        {1.0f, 1.0f, FVector(50, 0, 20)}, {0.0f, 1.0f, FVector(0, 0, 20)}, {0.5f, 2.0f, FVector(25, 0, 40)}};
    AScaledRootMotionCharacter* Scaled = Game.World()->SpawnActor<AScaledRootMotionCharacter>(
        FVector(0.0, -500.0, 100.0), FRotator::ZeroRotator);
    ASSERT_NE(Scaled, nullptr);
    auto* Movement = Cast<UScaledRootMotionMovement>(Scaled->GetCharacterMovement());
    ASSERT_NE(Movement, nullptr);
    // This instance gets no recorder, so its montage events stay out of the fixture's log.
    Scaled->GetMesh()->SetAnimInstanceClass(UTestAnimInstance::StaticClass());
    UAnimMontage* Montage = MakeStraightMontage();
    for (const FAxisCase& Case : Cases)
    {
        Movement->SetMovementMode(MOVE_Flying);
        Movement->Velocity = FVector::ZeroVector;
        Movement->HorizontalScale = Case.Horizontal;
        Movement->VerticalScale = Case.Vertical;
        const FVector Start = Scaled->GetActorLocation();
        Scaled->PlayAnimMontage(Montage);
        TickFrames(32);
        EXPECT_TRUE((Scaled->GetActorLocation() - Start).Equals(Case.Expected, 1e-3))
            << Case.Horizontal << " " << Case.Vertical;
        Scaled->StopAnimMontage();
        TickFrames(1);
    }
}

TEST_F(FCharacterRootMotionTest, AFallingCharacterIgnoresVerticalRootMotion)
{
    // The reference plays the same track without its rise.
    ACharacter* Reference =
        Game.World()->SpawnActor<ACharacter>(FVector(500.0, 0.0, 100.0), FRotator::ZeroRotator);
    ASSERT_NE(Reference, nullptr);
    Reference->GetMesh()->SetAnimInstanceClass(UTestAnimInstance::StaticClass());
    UAnimMontage* Flat = MakeMontage(TEXT("Flat"), 1.0f);
    Flat->AddSegment(MakeSequence(1.0f, {FVector(0, 0, 0), FVector(100, 0, 0)}));
    UAnimMontage* Montage = MakeStraightMontage();
    Character->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    // Both characters fall under the same conditions for the same frames, so the expected drop is
    // measured on the reference and not computed from gravity.
    Reference->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    const FVector Start = Character->GetActorLocation();
    const FVector ReferenceStart = Reference->GetActorLocation();
    Character->PlayAnimMontage(Montage);
    Reference->PlayAnimMontage(Flat);
    TickFrames(32);

    // Each character is measured from its own start, as the two stand 500 units apart.
    const FVector Moved = Character->GetActorLocation() - Start;
    const FVector ReferenceMoved = Reference->GetActorLocation() - ReferenceStart;
    EXPECT_NEAR(Moved.X, 50.0, 1e-3) << "horizontal root motion still moves a falling character";
    EXPECT_LT(ReferenceMoved.Z, 0.0);
    EXPECT_NEAR(Moved.Z, ReferenceMoved.Z, 1e-6) << "the fall is gravity's alone";

    struct FModeCase
    {
        EMovementMode Mode;
        double ExpectedZ;
    };
    // Calls the rule directly with a current velocity of (3, 3, -7). Falling keeps the current Z
    // of -7 and takes X and Y from the root motion; flying and walking take all three axes from
    // it.
    const FModeCase Cases[] = {{MOVE_Falling, -7.0}, {MOVE_Flying, 40.0}, {MOVE_Walking, 40.0}};
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    for (const FModeCase& Case : Cases)
    {
        Movement->SetMovementMode(Case.Mode);
        const FVector Constrained =
            Movement->ConstrainAnimRootMotionVelocity(FVector(100, 0, 40), FVector(3, 3, -7));
        EXPECT_EQ(Constrained, FVector(100, 0, Case.ExpectedZ)) << static_cast<int32>(Case.Mode);
    }
}

TEST_F(FCharacterRootMotionTest, IgnoredRootMotionLeavesTheCharacterInPlace)
{
    UAnimMontage* Montage = MakeStraightMontage();
    Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
    // Set before the first tick, so no root motion is consumed. The 16 frames would otherwise have
    // carried the character by (25, 0, 10).
    Anim->SetRootMotionMode(ERootMotionMode::IgnoreRootMotion);
    const FVector Start = Character->GetActorLocation();
    Character->PlayAnimMontage(Montage);
    TickFrames(16);
    EXPECT_TRUE(Character->GetActorLocation().Equals(Start, 1e-6));
    // The montage is still playing here; the query reports on root motion being used, not on a
    // montage being active.
    EXPECT_FALSE(Character->IsPlayingRootMotion());
    Anim->SetRootMotionMode(ERootMotionMode::RootMotionFromMontagesOnly);
}

TEST_F(FCharacterRootMotionTest, RootMotionTurnsWithTheMeshPlacedOnTheCapsule)
{
    AOffsetMeshCharacter* Offset =
        Game.World()->SpawnActor<AOffsetMeshCharacter>(FVector(0.0, 500.0, 100.0), FRotator::ZeroRotator);
    ASSERT_NE(Offset, nullptr);

    Offset->GetMesh()->SetAnimInstanceClass(UTestAnimInstance::StaticClass());
    Offset->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
    UAnimMontage* Montage = MakeStraightMontage();
    const FVector Start = Offset->GetActorLocation();
    ASSERT_GT(Offset->PlayAnimMontage(Montage, 1.0f, FName(TEXT("Default"))), 0.0f);
    EXPECT_EQ(Offset->GetCurrentMontage(), Montage);
    TickFrames(32);
    // The mesh's yaw of -90 turns the half track (50, 0, 20) into (0, -50, 20). The mesh's offset
    // of -90 in height has no effect, since a displacement is only rotated.
    EXPECT_TRUE((Offset->GetActorLocation() - Start).Equals(FVector(0, -50, 20), 1e-3))
        << "the mesh's forward is the capsule's -Y";
    Offset->StopAnimMontage(Montage);
    TickFrames(1);
    EXPECT_EQ(Offset->GetCurrentMontage(), nullptr);
}
