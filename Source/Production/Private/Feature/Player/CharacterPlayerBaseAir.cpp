// The montages of the player's jump, wall-jump and air states, read from the montage data, and
// what the wall components ask of the player.
#include "Animation/AnimMontage.h"
#include "Camera/CameraComponent.h"
#include "Feature/Character/Component/CharacterLoopMontageComponent.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
// The smallest positive single-precision step: a horizontal speed at or below it is standing.
constexpr double StandingSpeed = 1.1920929e-7;
// A sideways strafe lands left or right beyond this dot product with the right vector.
constexpr double SideLandingDot = 0.45;

// Drops the height and returns a unit vector, so (3, 4, 12) gives (0.6, 0.8, 0). Planar lengths
// under 0.0001 give the zero vector, whose dot product with anything is 0 and so never counts as
// sideways.
FVector PlanarUnit(const FVector& V)
{
    const FVector Planar(V.X, V.Y, 0.0);
    return Planar.SizeSquared() < 1e-8 ? FVector::ZeroVector : Planar.GetSafeNormal();
}
} // namespace

// Chooses from the planar velocity: idle when standing, a side entry for a sideways strafe,
// forward for the rest, backward strafes included. With a right vector of (0, 1, 0), a strafe at
// (300, 300) has a dot of about 0.71 and lands right, while (300, 100) gives about 0.32 and lands
// forward.
UAnimMontage* ACharacterPlayerBase::GetJumpMontage() const
{
    if (!AnimationDataAsset)
    {
        return nullptr;
    }
    const FVector Velocity = GetVelocity();
    // Height is left out, so a player falling straight down counts as standing however fast the
    // fall.
    if (FVector(Velocity.X, Velocity.Y, 0.0).Size() <= StandingSpeed)
    {
        return AnimationDataAsset->GetJumpEndIdle();
    }
    if (ShouldStrafe())
    {
        const USceneComponent* Root = GetRootComponent();
        const FVector Right = PlanarUnit(Root ? Root->GetRightVector() : FVector(0.0, 1.0, 0.0));
        const double Dot = FVector::DotProduct(Right, PlanarUnit(Velocity));
        if (Dot >= SideLandingDot)
        {
            return AnimationDataAsset->GetJumpEndRight();
        }
        if (Dot <= -SideLandingDot)
        {
            return AnimationDataAsset->GetJumpEndLeft();
        }
    }
    return AnimationDataAsset->GetJumpEndForward();
}

// A strafe with sideways input asks for a left or right start first. Everything else, including a
// side entry that is null, falls through to the forward or idle choice.
UAnimMontage* ACharacterPlayerBase::GetJumpStartMontage() const
{
    if (!AnimationDataAsset)
    {
        return nullptr;
    }
    const FVector2D Input = GetInputMovement();
    if (ShouldStrafe() && Input.Y != 0.0)
    {
        const AActor* Target = GetStrafeTarget();
        // Only the sign of the later dot product matters, so this vector needs no normalising.
        // Without a target the view direction stands in for it.
        const FVector ToTarget =
            Target ? Target->GetActorLocation() - GetActorLocation() : GetControlRotation().Vector();
        // Yaw alone turns the input, so looking up or down does not tilt it out of the ground
        // plane.
        const double Yaw = GetControlRotation().Yaw;
        const FVector InputWorld =
            FRotator(0.0, Yaw, 0.0).RotateVector(FVector(Input.X, Input.Y, 0.0).GetSafeNormal());
        // The cross product points to the left of the target direction. Facing (1, 0, 0) it is (0,
        // -1, 0), so input (0, 1) at yaw 0 gives -1 and chooses right; a tie at 0 chooses left.
        const bool bLeft =
            FVector::DotProduct(FVector::CrossProduct(ToTarget, FVector::UpVector), InputWorld) >= 0.0;
        if (UAnimMontage* Side =
                bLeft ? AnimationDataAsset->GetJumpStartLeft() : AnimationDataAsset->GetJumpStartRight())
        {
            return Side;
        }
    }
    const UInputBufferComponent* Buffer = GetInputBufferComponent();
    const FVector2D Buffered = Buffer ? Buffer->GetInputMovement() : FVector2D::ZeroVector;
    const bool bMoving = Buffered.SizeSquared() > StandingSpeed;
    // Input alone is not enough: a player at rest has a zero velocity direction and a dot of 0, so
    // the idle start is used, as it is when moving backwards.
    if (bMoving && FVector::DotProduct(GetActorForwardVector(), GetVelocity().GetSafeNormal()) > 0.0)
    {
        return AnimationDataAsset->GetJumpStartForward();
    }
    return AnimationDataAsset->GetJumpStartIdle();
}

UAnimMontage* ACharacterPlayerBase::GetWallJumpStartMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::WallJumpStart) : nullptr;
}

UAnimMontage* ACharacterPlayerBase::GetWallJumpSnapMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::WallJumpSnap) : nullptr;
}

UAnimMontage* ACharacterPlayerBase::GetWallJumpOutMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::WallJumpOut) : nullptr;
}

UAnimMontage* ACharacterPlayerBase::GetSuperGlidingStartMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::SuperGlidingStart) : nullptr;
}

const TArray<UAnimMontage*>& ACharacterPlayerBase::GetInAirLightAttackMontages() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const TArray<UAnimMontage*> None;
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::InAirLightAttackAnimMontages)
                              : None;
}

bool ACharacterPlayerBase::GetDeflectMontage(UniqueRandomIndex* ShuffleStream, const DamageProperty& Damage,
                                             UAnimMontage*& OutMontage, PushBackVelocity& OutPushBack) const
{
    // Without a data asset the call is skipped, so both output parameters keep what the caller put
    // in them.
    return AnimationDataAsset &&
           AnimationDataAsset->GetDeflectMontage(ShuffleStream, Damage, OutMontage, OutPushBack);
}

FRotator ACharacterPlayerBase::GetTraversalCameraRotation() const
{
    const UCameraComponent* Camera = GetCameraComponent();
    return Camera ? Camera->GetComponentRotation() : FRotator::ZeroRotator;
}

bool ACharacterPlayerBase::SwitchLoopMontage(FOnLoopMontageFinished OnLoopFinished)
{
    // With no loop component the result is false and the delegate is handed to nobody, so a caller
    // must not wait for it then.
    return LoopMontageComponent && LoopMontageComponent->StopLoopMontage(OnLoopFinished);
}
