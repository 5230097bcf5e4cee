#include "Feature/Player/RootMotionSource_JumpToTarget.h"

#include "GameFramework/Character.h"

FVector RootMotionSource_JumpToTarget::GetLocationAtFraction(float Fraction) const
{
    const double Alpha = FMath::Clamp(double(Fraction), 0.0, 1.0);
    // 4 h (1 - h) peaks at 1 when half the time has passed.
    const double Rise = ArcHeight * 4.0 * Alpha * (1.0 - Alpha);
    return StartLocation + (TargetLocation - StartLocation) * Alpha + FVector(0.0, 0.0, Rise);
}

void RootMotionSource_JumpToTarget::PrepareRootMotion(float SimulationTime, float MovementTickTime,
                                                      const ACharacter& Character,
                                                      const UCharacterMovementComponent& MoveComponent)
{
    (void)MoveComponent;
    RootMotionParams.Clear();
    if (Duration <= 1.0e-8f || MovementTickTime <= 1.0e-8f)
    {
        return;
    }
    const FVector Wanted = GetLocationAtFraction((CurrentTime + SimulationTime) / Duration);
    const FVector Current = Character.GetRootComponent() ? Character.GetActorLocation() : FVector::ZeroVector;
    RootMotionParams.Set(
        FTransform(FQuat::Identity, (Wanted - Current) / MovementTickTime, FVector::OneVector));
}

bool RootMotionSource_JumpToTarget::Matches(const FRootMotionSource* Other) const
{
    if (!FRootMotionSource::Matches(Other))
    {
        return false;
    }
    // The base match has checked that Other is of this type.
    const auto* OtherJump = static_cast<const RootMotionSource_JumpToTarget*>(Other);
    return StartLocation.Equals(OtherJump->StartLocation, MatchTolerance) &&
           TargetLocation.Equals(OtherJump->TargetLocation, MatchTolerance) &&
           FMath::Abs(double(ArcHeight) - double(OtherJump->ArcHeight)) <= MatchTolerance;
}
