/*
 * Turns the view of a lagging spring arm part of the way from the lagged origin towards the true
 * one. The engine's update runs first, and its socket result is then changed in rotation only, so
 * the camera stays where the arm put it.
 */
#include "Feature/Camera/PlayerSpringArmComponent.h"

#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerSpringArmComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, SetLagAimCompensation, {"Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetLagAimCompensation, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
// A unit vector, or the zero vector for one shorter than the safe-normal tolerance.
FVector SafeUnit(const FVector& Vector)
{
    // The tolerance is compared with the squared length, so 1e-8 cuts off vectors shorter than
    // 0.0001 units.
    return Vector.GetSafeNormal(1e-8);
}
} // namespace

UPlayerSpringArmComponent::UPlayerSpringArmComponent(const FObjectInitializer& ObjectInitializer)
    : USpringArmComponent(ObjectInitializer)
{
}

void UPlayerSpringArmComponent::SetLagAimCompensation(float Value)
{
    // NaN fails both comparisons and ends at 0.
    LagAimCompensation = Value > 0.0f ? FMath::Min(Value, 1.0f) : 0.0f;
}

void UPlayerSpringArmComponent::UpdateDesiredArmLocation(bool bDoTrace, bool bDoLocationLag, bool bDoRotationLag,
                                                         float DeltaTime)
{
    USpringArmComponent::UpdateDesiredArmLocation(bDoTrace, bDoLocationLag, bDoRotationLag, DeltaTime);
    // The engine's arm lags its origin only with lag on and time passing.
    const bool bLocationLagRan = bDoLocationLag && DeltaTime > 0.0f;
    if (!bLocationLagRan || LagAimCompensation <= 0.0f)
    {
        return;
    }
    const FTransform Socket = GetSocketTransform(SocketName, RTS_World);
    const FVector CameraLocation = Socket.GetLocation();
    const FRotator OldRotation = Socket.Rotator();
    const FVector ToLagged = SafeUnit(PreviousDesiredLoc - CameraLocation);
    const FVector ToTrue = SafeUnit(GetComponentLocation() + TargetOffset - CameraLocation);
    if (ToLagged.IsZero() || ToTrue.IsZero())
    {
        return;
    }
    // With a compensation of 0.5 and 10 degrees between the two directions, the view turns by 5
    // degrees.
    const FQuat Turn = FQuat::Slerp(FQuat::Identity, FQuat::FindBetweenNormals(ToLagged, ToTrue),
                                    FMath::Min(static_cast<double>(LagAimCompensation), 1.0));
    FRotator NewRotation = Turn.RotateVector(OldRotation.Vector()).Rotation();
    // Near the vertical a small turn can swing the yaw far round, so the old yaw stays and the
    // pitch is pinned on its own side. Normalizing makes a step from 179 to -179 count as 2
    // degrees, not 358.
    if (FMath::Abs(FRotator::NormalizeAxis(NewRotation.Yaw - OldRotation.Yaw)) > MaxCompensationYawSwing)
    {
        NewRotation.Yaw = OldRotation.Yaw;
        NewRotation.Pitch = NewRotation.Pitch >= 0.0 ? PinnedPitch : -PinnedPitch;
    }
    NewRotation.Pitch = FMath::Clamp(NewRotation.Pitch, -PinnedPitch, PinnedPitch);
    // A rotation made from a direction carries no roll, so the arm's roll is put back.
    NewRotation.Roll = OldRotation.Roll;
    // The socket rotation is stored relative to the component, so the component's world rotation
    // is taken out first.
    RelativeSocketRotation = GetComponentQuat().Inverse() * NewRotation.Quaternion();
    UpdateComponentToWorld();
}
