/*
 * Moves a character along an arc from StartLocation to TargetLocation over Duration. Each step
 * works out where the arc should be at the end of the step and turns the gap from the actual
 * location into a velocity.
 */
#include "Feature/Player/RootMotionSource_JumpToTarget.h"

#include "GameFramework/Character.h"

float JumpArcBlend::Evaluate(float Time) const
{
    // Reversing mirrors the blend about its centre, so an ease-in becomes an ease-out. If the
    // blend squares its input, 0.25 gives 0.0625 forwards and 1 - 0.75 * 0.75 = 0.4375 reversed.
    const float T = FMath::Clamp(Time, 0.0f, 1.0f);
    return bReverse ? 1.0f - FAlphaBlend::AlphaToBlendOption(1.0f - T, Blend, Curve)
                    : FAlphaBlend::AlphaToBlendOption(T, Blend, Curve);
}

FVector RootMotionSource_JumpToTarget::GetLocationAtFraction(float Fraction) const
{
    const float Time = FMath::Clamp(Fraction, 0.0f, 1.0f);
    const double Along = Progress.Evaluate(Time);
    // Clamped because a value outside 0 to 1 would make the rise negative. At 0.25 the rise is
    // 0.75 of ArcHeight.
    const double H = FMath::Clamp(double(Height.Evaluate(Time)), 0.0, 1.0);
    // 4 h (1 - h) peaks at 1 when the height blend is half way.
    const double Rise = ArcHeight * 4.0 * H * (1.0 - H);
    return StartLocation + (TargetLocation - StartLocation) * Along + FVector(0.0, 0.0, Rise);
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
    // The translation is a velocity: 30 units to cover in a 0.1 s tick gives 300 per second.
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
