/*
 * Turns the player's movement input into a desired direction and rotation, and turns the owner to
 * match. BeginPlay caches the owner, without which the tick does nothing of its own. A tick then
 * works in a fixed order: direction from input, rotation from the direction or strafe target, an
 * interpolated step towards it, the break test, and last the turn itself. The break test sits
 * before the turn because a break that starts suppresses the turn for that tick. The force and
 * snap methods write the same stored direction and rotations from outside the tick.
 */
#include "Feature/Player/DesiredMovementComponent.h"

#include "Components/SceneComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDesiredMovementComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MovementRotationRate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DesiredMovementRotation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DesiredMovementRotationDelta, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DesiredMovementDirection, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CanRotateByDesiredMovement, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bEnableTurnInPlace, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BreakAngleOffsetFromOppositESimpleDirection, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BreakFactor, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BreakInterpSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BreakMinSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsBreak, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetDesiredMovementDirection, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetDesiredMovementDirectionAsEnum, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetDesiredMovementRotation, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetDesiredMovementRotationDelta, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetIsBreak, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetMovementRotationRate, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetActiveUpdateDesiredMovement, {"bActive"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsActiveUpdateDesiredMovement, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetEnableRotateDesiredMovement, {"bEnable"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsEnableRotateDesireMovement, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ForceSetDesiredMovementByGivingDirection, {"Direction"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ForceSetDesiredMovementToForwardVector, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ForceUpdatePlayerRotationToDesiredMovement, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SnapDesiredMovementToDesireRotation, {}, FUNC_BlueprintCallable);
    // These two names have to match the strings that the event methods below pass to
    // DispatchScriptEvent.
    REFLECT_FUNCTION(Class, OnEventDesiredBreak, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnEventDesiredBreakReset, {}, FUNC_BlueprintEvent | FUNC_Event);
}

namespace
{
// The rotation whose only non-zero part is the yaw from Start towards Target.
FRotator LookAtYaw(const FVector& Start, const FVector& Target)
{
    return FRotator(0.0, (Target - Start).Rotation().Yaw, 0.0);
}

// Drops the height and scales the rest to length 1, so (3, 4, 5) becomes (0.6, 0.8, 0). A flat
// part shorter than 0.0001 (squared, 1e-8) gives the zero vector, which callers must be ready for.
FVector HorizontalUnit(const FVector& Vector)
{
    const FVector Flat(Vector.X, Vector.Y, 0.0);
    return Flat.SizeSquared() < 1e-8 ? FVector::ZeroVector : Flat.GetSafeNormal();
}
} // namespace

UDesiredMovementComponent::UDesiredMovementComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

UDesiredMovementComponent::UDesiredMovementComponent(const FObjectInitializer& ObjectInitializer)
    : UDesiredMovementComponent()
{
    (void)ObjectInitializer;
}

// The owner is cached before the last call, which returns early without one. An owner of another
// class leaves OwnerPlayer empty. The rotation rate is saved as it stands at this moment, so later
// changes to MovementRotationRate do not alter the default.
void UDesiredMovementComponent::BeginPlay()
{
    Super::BeginPlay();
    OwnerPlayer = Cast<ACharacterPlayerBase>(GetOwner());
    DefaultMovementRotationRate = MovementRotationRate;
    ForceSetDesiredMovementToForwardVector();
}

// The native _Implementation is the fallback and runs only when the dispatch returns false.
// OnEventDesiredBreakReset works the same way.
void UDesiredMovementComponent::OnEventDesiredBreak()
{
    if (!DispatchScriptEvent(this, TEXT("OnEventDesiredBreak")))
    {
        OnEventDesiredBreak_Implementation();
    }
}

void UDesiredMovementComponent::OnEventDesiredBreakReset()
{
    if (!DispatchScriptEvent(this, TEXT("OnEventDesiredBreakReset")))
    {
        OnEventDesiredBreakReset_Implementation();
    }
}

// The stored direction outlives the input it came from, so this returns zero while the owner
// reports no input. Code that reads the field directly still gets the last direction.
FVector UDesiredMovementComponent::GetDesiredMovementDirection() const
{
    const ACharacterPlayerBase* Owner = OwnerPlayer.Get();
    return Owner && Owner->HasInputMovement() ? DesiredMovementDirection : FVector::ZeroVector;
}

// Input X runs along the reference's forward axis and Y along its right axis. The sum is flattened
// and normalised, so the strength of the input is lost: with a reference yaw of 90, inputs (1, 0)
// and (0.5, 0) both give (0, 1, 0). The result is stored as well as returned.
FVector UDesiredMovementComponent::CalculateDesiredMovementDirection()
{
    const ACharacterPlayerBase* Owner = OwnerPlayer.Get();
    if (!Owner)
    {
        return FVector::ZeroVector;
    }
    const FVector2D Input = Owner->GetInputMovement();
    const FRotator Reference = Owner->GetMovementReferenceRotation();
    const FVector World = Reference.GetForwardVector().GetSafeNormal() * Input.X +
                          Reference.GetRightVector().GetSafeNormal() * Input.Y;
    DesiredMovementDirection = HorizontalUnit(World);
    return DesiredMovementDirection;
}

void UDesiredMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                              FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    ACharacterPlayerBase* Owner = OwnerPlayer.Get();
    if (!bActiveUpdateDesiredMovement || !Owner || (bEnableTurnInPlace && !Owner->HasRawInputMovement()))
    {
        return;
    }
    // Without input the tick goes on only during a break, so that EvaluateBreak below gets the
    // chance to end it.
    if (!Owner->HasInputMovement() && !bIsBreak)
    {
        return;
    }
    CalculateDesiredMovementDirection();
    const FVector Location = Owner->GetActorLocation();
    // A strafing owner faces its target, or the reference rotation if there is none, whichever way
    // it moves. Otherwise it faces along the movement direction.
    if (Owner->ShouldStrafe())
    {
        const AActor* Target = Owner->GetStrafeTarget();
        DesiredMovementRotation =
            Target ? LookAtYaw(Location, Target->GetActorLocation()) : Owner->GetMovementReferenceRotation();
    }
    else
    {
        DesiredMovementRotation = LookAtYaw(Location, Location + DesiredMovementDirection);
    }
    // Despite its name this holds a whole rotation, the next step from the actor's present
    // rotation towards the desired one, and no difference. At a rate of 10 and a frame of 0.02 s
    // the step covers a fifth of the remaining angle. A rate of 0 or less makes RInterpTo return
    // the target at once.
    DesiredMovementRotationDelta =
        FMath::RInterpTo(Owner->GetActorRotation(), DesiredMovementRotation, DeltaTime, MovementRotationRate);
    const bool bMayRotate =
        !Owner->IsNotifyActive(EPlayerNotifyType::PreventDesiredMovement) && bEnableRotateDesiredMovement;
    // EvaluateBreak has to stay the first operand: it then runs, updates bIsBreak and fires its
    // events even while rotation is disabled.
    if (EvaluateBreak(DeltaTime) || !bMayRotate)
    {
        return;
    }
    // A locked or softly locked owner takes the full desired rotation in one tick; otherwise it
    // takes the interpolated step.
    TurnOwnerAtOnce(Owner->HasLockingTarget() || Owner->IsActiveSoftLock() ? DesiredMovementRotation
                                                                           : DesiredMovementRotationDelta);
}

// The flag is set before the event, so a handler that asks for the break state already sees it on.
void UDesiredMovementComponent::StartBreak()
{
    bIsBreak = true;
    OnEventDesiredBreak();
}

// Returns true on each call whose test passes, and fires the start event again each time. A call
// whose test fails clears the flag and fires the reset event, even if no break was running, so
// handlers must cope with repeats. With a soft-lock target nothing is tested and the flag and
// smoothed value stay as they were.
bool UDesiredMovementComponent::EvaluateBreak(float DeltaTime)
{
    const ACharacterPlayerBase* Owner = OwnerPlayer.Get();
    if (!Owner || Owner->HasSoftLockTarget())
    {
        return false;
    }
    const double Speed = Owner->GetVelocity().Size();
    if (Owner->IsNotifyActive(EPlayerNotifyType::BreakStopOnOppositESimpleDirection))
    {
        // The yaws are subtracted without wrapping, which is why the band reaches past 180. With
        // an offset of 30 it runs from 150 to 210: yaws of 100 and -100 differ by 200 here, really
        // 160 degrees apart, and count as opposite.
        const double YawDifference = FMath::Abs(Owner->GetActorRotation().Yaw - DesiredMovementRotation.Yaw);
        const double Offset = BreakAngleOffsetFromOppositESimpleDirection;
        if (Speed >= BreakMinSpeed && YawDifference > 180.0 - Offset && YawDifference < 180.0 + Offset)
        {
            StartBreak();
            // Has to follow StartBreak: the start event still sees the opposite rotation that
            // caused the break, while listeners of the broadcast below find the desired values
            // reset to the actor's facing.
            ForceSetDesiredMovementToForwardVector();
            OnDesiredBreakStarted.Broadcast();
            return true;
        }
    }
    else
    {
        // The cosine of the angle between the desired and actual facing: 1 when they agree, 0 at a
        // right angle, -1 when opposite.
        const float Agreement = static_cast<float>(
            FVector::DotProduct(DesiredMovementRotation.Vector(), Owner->GetActorForwardVector()));
        const float Lag = Agreement - BreakAgreementSmoothed;
        // Moves the smoothed value a share of the way to the current one; the clamp stops a long
        // frame from overshooting. From 1 towards -1 with speed 5 and a frame of 0.1 s, the lag is
        // -2, the share 0.5 and the new value 0. Without a positive speed, or within 0.0001, it
        // takes the current value directly.
        BreakAgreementSmoothed =
            BreakInterpSpeed > 0.0f && Lag * Lag >= 1e-8f
                ? BreakAgreementSmoothed + Lag * FMath::Clamp(DeltaTime * BreakInterpSpeed, 0.0f, 1.0f)
                : Agreement;
        // What counts is the gap left after smoothing, so a sudden reversal triggers a break and a
        // slow turn does not. In the example above the gap is 1, enough for any BreakFactor below
        // 1 if the owner is also fast enough.
        if (FMath::Abs(BreakAgreementSmoothed - Agreement) > BreakFactor && Speed >= BreakMinSpeed)
        {
            StartBreak();
            OnDesiredBreakStarted.Broadcast();
            return true;
        }
    }
    bIsBreak = false;
    OnEventDesiredBreakReset();
    return false;
}

// Rotates by a move of zero length without a sweep, so no collision test can stop the turn.
// Without an UpdatedComponent nothing turns.
void UDesiredMovementComponent::TurnOwnerAtOnce(const FRotator& Rotation)
{
    if (UpdatedComponent)
    {
        MoveUpdatedComponent(FVector::ZeroVector, Rotation.Quaternion(), false);
    }
}

// Turns the owner at once, with no interpolation. The rotation keeps the pitch of Direction while
// the stored direction is flat: (0, 1, 1) gives yaw 90 and pitch 45, but a direction of (0, 1, 0).
void UDesiredMovementComponent::ForceSetDesiredMovementByGivingDirection(FVector Direction)
{
    if (!OwnerPlayer.IsValid())
    {
        return;
    }
    DesiredMovementRotation = Direction.Rotation();
    DesiredMovementRotationDelta = DesiredMovementRotation;
    DesiredMovementDirection = HorizontalUnit(Direction);
    TurnOwnerAtOnce(DesiredMovementRotation);
}

// Runs from the actor to the stored values, the reverse of
// ForceUpdatePlayerRotationToDesiredMovement: the desired state takes over the present facing and
// the owner is not turned.
void UDesiredMovementComponent::ForceSetDesiredMovementToForwardVector()
{
    const ACharacterPlayerBase* Owner = OwnerPlayer.Get();
    if (!Owner)
    {
        return;
    }
    DesiredMovementRotation = Owner->GetActorRotation();
    DesiredMovementRotationDelta = DesiredMovementRotation;
    DesiredMovementDirection = DesiredMovementRotation.Vector();
}

void UDesiredMovementComponent::ForceUpdatePlayerRotationToDesiredMovement()
{
    if (OwnerPlayer.IsValid())
    {
        TurnOwnerAtOnce(DesiredMovementRotation);
    }
}

// Finishes the interpolation in the stored values only. The owner is left as it is, so no owner is
// needed.
void UDesiredMovementComponent::SnapDesiredMovementToDesireRotation()
{
    DesiredMovementRotationDelta = DesiredMovementRotation;
    DesiredMovementDirection = DesiredMovementRotation.Vector();
}

// Sorts the stored world direction into one of four sides as seen from the movement reference.
// With a reference yaw of 90 the direction (0, 1, 0) has an ahead part of 1 and a side part of 0,
// which is Forward. An exact diagonal goes to Right or Left, because ahead must be strictly
// larger.
ESimpleDirection UDesiredMovementComponent::GetDesiredMovementDirectionAsEnum() const
{
    const ACharacterPlayerBase* Owner = OwnerPlayer.Get();
    if (!Owner || !Owner->HasInputMovement() ||
        DesiredMovementDirection.Size() <= PlayerInputMovementThreshold)
    {
        return ESimpleDirection::None;
    }
    const FRotator Reference = Owner->GetMovementReferenceRotation();
    const double Ahead =
        FVector::DotProduct(HorizontalUnit(Reference.GetForwardVector()), DesiredMovementDirection);
    const double Side =
        FVector::DotProduct(HorizontalUnit(Reference.GetRightVector()), DesiredMovementDirection);
    if (FMath::Abs(Ahead) > FMath::Abs(Side))
    {
        return Ahead > 0.0 ? ESimpleDirection::Forward : ESimpleDirection::Backward;
    }
    return Side > 0.0 ? ESimpleDirection::Right : ESimpleDirection::Left;
}
