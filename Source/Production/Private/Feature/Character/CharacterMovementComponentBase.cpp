/*
 * Adds ground probes, scaled root motion and direct collision moves to the character movement
 * component. The ground queries all end in IsOnGroundByLocation, which differs between them only
 * in start point and length. MoveSmooth and SimulateRootMotion shift the updated component through
 * MoveWithCollision, and both do nothing without that component or with a time step that is not
 * positive.
 */
#include "Feature/Character/CharacterMovementComponentBase.h"

#include "Components/CapsuleComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterMovementComponentBase, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, GroundCollisionChannels, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, GroundDetectedLength, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetGroundCollisionChannels, {}, Pure);
    REFLECT_FUNCTION(Class, IsOnGround, {}, Pure);
    REFLECT_FUNCTION(Class, IsOnGroundByLocation, {"TraceStartPosition", "NewGroundDetectedLength"}, Pure);
    REFLECT_FUNCTION(
        Class, IsOnGroundByOffset,
        {"TraceStartOffset", "bIsUseFeedLocation", "OverrideGroundDetectedLength", "NewGroundDetectedLength"},
        Pure);
}

FVector UCharacterMovementComponentBase::GetFeetLocation() const
{
    const ACharacter* Character = Cast<ACharacter>(GetOwner());
    if (!Character)
    {
        // An owner that is not a character has no capsule to measure, so its own location counts
        // as the feet.
        return GetOwner() ? GetOwner()->GetActorLocation() : FVector::ZeroVector;
    }
    const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    const double HalfHeight = Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.0;
    // A character's location is the centre of its capsule: at Z 100 with a scaled half height of
    // 88, the feet are at Z 12.
    return Character->GetActorLocation() - FVector(0.0, 0.0, HalfHeight);
}

bool UCharacterMovementComponentBase::IsOnGround() const
{
    return IsOnGroundByLocation(GetFeetLocation(), GroundDetectedLength);
}

bool UCharacterMovementComponentBase::IsOnGroundByLocation(const FVector& TraceStartPosition,
                                                           float NewGroundDetectedLength) const
{
    TArray<AActor*> Ignored;
    if (AActor* Owner = GetOwner())
    {
        // The owner is left out of the probe, otherwise its own collision could be taken for
        // ground.
        Ignored.Add(Owner);
    }
    return FGameCoreLibrary::IsOnGround(this, GroundCollisionChannels, TraceStartPosition,
                                        NewGroundDetectedLength, Ignored);
}

bool UCharacterMovementComponentBase::IsOnGroundByOffset(const FVector& TraceStartOffset,
                                                         bool bIsUseFeedLocation,
                                                         bool OverrideGroundDetectedLength,
                                                         float NewGroundDetectedLength) const
{
    const float Length = OverrideGroundDetectedLength ? NewGroundDetectedLength : GroundDetectedLength;
    const FVector Feet = GetFeetLocation();
    // From the feet the probe still goes where the offset points (a probe ahead or aside of the
    // feet), over the length alone.
    if (bIsUseFeedLocation || !UpdatedComponent)
    {
        return IsOnGroundByLocation(Feet + TraceStartOffset, Length);
    }
    const FVector Start = UpdatedComponent->GetComponentLocation() + TraceStartOffset;
    // A probe from the component starts above the feet, so that height is added to reach equally
    // far below them. With the component at Z 100, feet at Z 12, no offset and a length of 20, the
    // probe is 108 long and ends at Z -8, 20 below the feet.
    const float HeightAboveFeet = static_cast<float>(UpdatedComponent->GetComponentLocation().Z - Feet.Z);
    return IsOnGroundByLocation(Start, Length + HeightAboveFeet);
}

FVector UCharacterMovementComponentBase::ConstrainAnimRootMotionVelocity(const FVector& RootMotionVelocity,
                                                                         const FVector& CurrentVelocity) const
{
    FVector Result = Super::ConstrainAnimRootMotionVelocity(RootMotionVelocity, CurrentVelocity);
    // The scales apply after the base class has settled the velocity. X and Y share one factor so
    // the horizontal direction is kept; a factor of 0 removes that part of the root motion.
    Result.X *= HorizontalRootMotionScale;
    Result.Y *= HorizontalRootMotionScale;
    Result.Z *= VerticalRootMotionScale;
    return Result;
}

void UCharacterMovementComponentBase::MoveSmooth(const FVector& InVelocity, float DeltaSeconds)
{
    if (!UpdatedComponent || DeltaSeconds <= 0.0f)
    {
        return;
    }
    FHitResult Hit;
    // Velocity times time gives the displacement: 600 units per second over 0.02 seconds moves 12
    // units.
    MoveWithCollision(InVelocity * DeltaSeconds, IsMovingOnGround(), Hit);
}

void UCharacterMovementComponentBase::SimulateRootMotion(float DeltaSeconds,
                                                         const FTransform& LocalRootMotionTransform)
{
    if (!UpdatedComponent || DeltaSeconds <= 0.0f)
    {
        return;
    }
    // Read once before the move, so the translation and the new rotation both start from the same
    // orientation.
    const FQuat Rotation = UpdatedComponent->GetComponentQuat();
    const FVector WorldDelta = Rotation.RotateVector(LocalRootMotionTransform.GetTranslation());
    FHitResult Hit;
    MoveWithCollision(WorldDelta, IsMovingOnGround(), Hit);
    // The root motion rotation is on the right, so it turns the component about its own axes;
    // swapping the factors would turn it about the world's. It is applied whether or not the move
    // was blocked.
    const FQuat NewRotation = Rotation * LocalRootMotionTransform.GetRotation();
    UpdatedComponent->SetWorldRotation(NewRotation);
}
