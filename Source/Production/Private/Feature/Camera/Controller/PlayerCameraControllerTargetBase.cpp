/*
 * Does the work shared by the lock-target and auto-target controllers. UpdateTargetFraming turns
 * the line to the target into arm length, offsets and a look direction in the shared camera state.
 * ApplySoftLimitRotation reads that look direction, so it must run after it; it moves the control
 * rotation only as far as the yaw cone and pitch band require. Look input above a threshold goes
 * to OnLookInputPause, which a derived controller can replace.
 */
#include "Feature/Camera/Controller/PlayerCameraControllerTargetBase.h"

#include "Data/CurveFloat.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Math/RotationMatrix.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_CLASS(UPlayerCameraControllerTargetBase, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, bInputPaused, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, InputPauseElapsed, CPF_BlueprintVisible | CPF_Transient);
}

namespace
{
FVector Horizontal(const FVector& Vector)
{
    // A vector that points straight up or down has no horizontal part and gives the zero vector,
    // which the callers must allow for.
    return FVector(Vector.X, Vector.Y, 0.0).GetSafeNormal();
}

// From turned by Degrees toward Toward, about their unit cross product (the up axis when they are
// parallel).
FVector TurnToward(const FVector& From, const FVector& Toward, double Degrees)
{
    FVector Axis = FVector::CrossProduct(From, Toward).GetSafeNormal();
    if (Axis.IsZero())
    {
        Axis = FVector::UpVector;
    }
    return From.RotateAngleAxis(Degrees, Axis);
}
} // namespace

void UPlayerCameraControllerTargetBase::UpdateTargetFraming(const FVector& ToTarget)
{
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!Camera)
    {
        return;
    }
    const PlayerCameraParams& Params = Camera->CurrentCameraParams;
    PlayerCameraState& State = Camera->CameraState;
    const IPlayerCameraOwnerInterface* Player =
        Camera->GetCharacterPlayer() ? Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner()) : nullptr;
    const bool bFrozen = Params.TargetTracking.bFreezeFraming;
    // The first frozen frame still measures the target if the framing was not frozen before. After
    // that, side and distance keep their values until the freeze ends.
    if (!(bFrozen && State.bFramingFrozen))
    {
        State.TargetSideSign = 1.0f;
        State.TargetDistance = static_cast<float>(ToTarget.Size());
        if (Player)
        {
            const FVector Right = FRotationMatrix(Player->GetCameraYawControlRotation()).GetUnitAxis(EAxis::Y);
            // The sign is 1 for a target to the right of the view or straight ahead, and -1 for
            // one to the left.
            State.TargetSideSign = FVector::DotProduct(Right, Horizontal(ToTarget)) >= 0.0 ? 1.0f : -1.0f;
        }
    }
    State.bFramingFrozen = bFrozen;
    const float Distance = State.TargetDistance;
    // Each value is a fixed part plus a share of the distance: at distance 500, a multiplier of
    // 0.2 and a length of 300 give 500 * 0.2 + 300 = 400.
    State.DesiredArmLength = Distance * Params.SpringArmLength.LengthDistanceMultiplier + Params.SpringArmLength.Length;
    State.DesiredHeightOffset = Distance * Params.HeightOffset.OffsetDistanceMultiplier + Params.HeightOffset.Offset;
    State.DesiredLeftRightOffset =
        Distance * Params.LeftRightOffset.OffsetDistanceMultiplier + Params.LeftRightOffset.Offset;
    // The plain line to the target stands when there is no player; otherwise the framing below
    // replaces it.
    State.bHasLookDirection = true;
    State.LookDirection = ToTarget.GetSafeNormal();
    State.bWantIgnoreLookInput = Params.AngleSoftLimit.bIgnoreLookInput;
    if (!Player)
    {
        return;
    }
    if (!bFrozen && Player->IsCameraOwnerJumping())
    {
        State.DesiredArmLength += Params.SpringArmLength.LengthJumpingOffset;
    }
    // A dynamic offset changes side with the target: 50 becomes -50 when the target is to the
    // left. This must come before the look direction, which uses the signed offset.
    if (Params.LeftRightOffset.bIsDynamic)
    {
        State.DesiredLeftRightOffset *= State.TargetSideSign;
    }
    // Looking past the target by twice the side offset keeps player and target apart on screen.
    const FVector Flat = Horizontal(ToTarget);
    const FVector Right(-Flat.Y, Flat.X, 0.0);
    // For a target 400 ahead along X, a height offset of 50, a side offset of 30 and no target
    // height offset, the result is (400, -60, -50).
    const FVector Framing = ToTarget - static_cast<double>(State.DesiredHeightOffset) * FVector::UpVector -
                            2.0 * static_cast<double>(State.DesiredLeftRightOffset) * Right +
                            static_cast<double>(Params.TargetHeightOffset.Offset) * FVector::UpVector;
    const double Length = Framing.Size();
    // Too short a vector gives no dependable direction. The zero vector makes
    // ApplySoftLimitRotation keep the current yaw.
    State.LookDirection = Length < MinFramingLength ? FVector::ZeroVector : Framing / Length;
}

void UPlayerCameraControllerTargetBase::ApplySoftLimitRotation(const FVector& ToTarget, float DeltaTime)
{
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!Camera || Camera->CurrentCameraParams.TargetTracking.bDisableRotation)
    {
        return;
    }
    APlayerController* Controller = Camera->GetControllerPlayer();
    const IPlayerCameraOwnerInterface* Player =
        Camera->GetCharacterPlayer() ? Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner()) : nullptr;
    if (!Controller || !Player)
    {
        return;
    }
    const PlayerCameraParamsAngleSoftLimit& Limit = Camera->CurrentCameraParams.AngleSoftLimit;
    const FRotator Current = Controller->GetControlRotation();
    const FVector CurrentFlat = Horizontal(Current.Vector());
    const FVector LookFlat = Horizontal(Camera->CameraState.LookDirection);

    // Yaw: inside the cone (or falling right above the target) it stays; else the nearer cone edge.
    double WantedYaw = Current.Yaw;
    // Close above the target, a small sideways move swings its direction widely, so the yaw is
    // kept while falling there. The distance ignores height and is compared squared.
    const bool bAboveTarget = Player->IsCameraOwnerFalling() &&
                              ToTarget.SizeSquared2D() < FallingKeepYawDistanceSquared;
    // Comparing cosines avoids wrapped angles: with AngleYaw 30, a view 20 degrees off gives 0.94
    // against 0.87 and is inside.
    const bool bInsideCone =
        FVector::DotProduct(LookFlat, CurrentFlat) >= std::cos(FMath::DegreesToRadians(static_cast<double>(Limit.AngleYaw)));
    if (!bAboveTarget && !bInsideCone && !LookFlat.IsZero())
    {
        // The turn starts at the look direction and goes toward the current view, which gives the
        // near edge: with the look at yaw 0, the view at 50 and AngleYaw 30, the wanted yaw is 30.
        WantedYaw = TurnToward(LookFlat, CurrentFlat, Limit.AngleYaw).Rotation().Yaw;
    }

    // Pitch: inside the band around the line to the target it stays; else the nearer band edge.
    const double Centre = (static_cast<double>(Limit.AnglePitchMin) + Limit.AnglePitchMax) / 2.0;
    const double HalfWidth = static_cast<double>(Limit.AnglePitchMax) - Centre;
    // Both directions are built with yaw 0, so the angle between them is the pitch difference
    // alone.
    const FVector CentreDirection = FRotator(ToTarget.Rotation().Pitch + Centre, 0.0, 0.0).Vector();
    const FVector CurrentDirection = FRotator(Current.Pitch, 0.0, 0.0).Vector();
    double WantedPitch = Current.Pitch;
    if (FVector::DotProduct(CentreDirection, CurrentDirection) < std::cos(FMath::DegreesToRadians(HalfWidth)))
    {
        WantedPitch = TurnToward(CentreDirection, CurrentDirection, HalfWidth).Rotation().Pitch;
    }

    float Speed = Limit.AngleInterpSpeed;
    // The curve scales the speed by the angle still to turn, with both axes combined: 3 degrees of
    // pitch and 4 of yaw read it at 5.
    if (Limit.AngleInterpSpeedCurve)
    {
        const double PitchDifference = WantedPitch - Current.Pitch;
        const double YawDifference = FRotator::NormalizeAxis(WantedYaw - Current.Yaw);
        Speed *= Limit.AngleInterpSpeedCurve->GetFloatValue(
            static_cast<float>(FVector2D(PitchDifference, YawDifference).Size()));
    }
    // RInterpTo covers a share of the remaining angle each frame, and goes straight to the target
    // when the speed is 0 or less.
    Controller->SetControlRotation(
        FMath::RInterpTo(Current, FRotator(WantedPitch, WantedYaw, Current.Roll), DeltaTime, Speed));
}

void UPlayerCameraControllerTargetBase::ProcessLookInput(const FVector2D& Input2D)
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    if (!bActive || !Camera)
    {
        return;
    }
    // While look input is being ignored it must not pause the turn, and a pause already running is
    // lifted.
    if (Camera->CameraState.bIgnoreLookInputApplied)
    {
        bInputPaused = false;
        return;
    }
    if (!Camera->GetControllerPlayer())
    {
        return;
    }
    const IPlayerCameraOwnerInterface* Player = Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner());
    const PlayerCameraParamsAngleSoftLimit& Limit = Camera->CurrentCameraParams.AngleSoftLimit;
    // An owner without the camera interface is treated as using a mouse.
    const float Threshold = Player && Player->IsCameraOwnerUsingGamepad() ? Limit.InputPauseThresholdGamepad
                                                                          : Limit.InputPauseThresholdMouse;
    if (Input2D.Size() >= Threshold)
    {
        OnLookInputPause();
    }
}

void UPlayerCameraControllerTargetBase::OnLookInputPause()
{
    bInputPaused = true;
    // Restarts the count, so repeated input extends the pause; the lock-target controller adds up
    // the time and ends it.
    InputPauseElapsed = 0.0f;
}
