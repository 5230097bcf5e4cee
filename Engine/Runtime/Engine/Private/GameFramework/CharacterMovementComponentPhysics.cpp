// UCharacterMovementComponent's movement: the tick, the walking, falling and flying modes,
// steps, slides, landing, rotation and root motion.
#include "Components/CapsuleComponent.h"
#include "Engine/CollisionScene.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/Rotator.h"

namespace
{
// The floor is kept between these distances below the capsule, so that sweeps along it do not
// start touching it.
constexpr double MinFloorDistance = 1.9;
// Also how far beyond a step's height the floor searches reach, so that a floor at the far end of
// the band is still found.
constexpr double MaxFloorDistance = 2.4;
// The middle of the band, 2.15. Corrections aim here, so a small change either way needs no new
// one.
constexpr double WantedFloorDistance = (MinFloorDistance + MaxFloorDistance) * 0.5;
// Below this a move is not worth a sweep.
constexpr double MinMoveDistance = 1.0e-4;

// Drops the vertical part without renormalising, so a vector along a slope gets shorter.
FVector Horizontal(const FVector& V)
{
    return FVector(V.X, V.Y, 0.0);
}
} // namespace

// ---- Tick -----------------------------------------------------------------------------------------

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    UPawnMovementComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Counted down before the early return below, so a lock also runs out while the character
    // cannot move.
    if (AvoidanceLockTimer > 0.0f)
    {
        AvoidanceLockTimer -= DeltaTime;
    }
    // Before any movement, so that CalcVelocity already finds the registration that matches the
    // flag.
    SyncAvoidanceRegistration();
    if (!CharacterOwner || !UpdatedComponent || MovementMode == MOVE_None || DeltaTime <= 0.0f ||
        !CharacterOwner->CheckStillInWorld())
    {
        // Animation motion meant for this tick is thrown away; kept, it would be played out in a
        // later tick.
        RootMotionParams.Clear();
        // A character that does not move still stands where the others must avoid it.
        UpdateDefaultAvoidance();
        return;
    }
    // Jump, then launch, then impulses: a launch in the same tick replaces the jump's velocity,
    // and impulses add to whichever is left. All come before the switch on the mode, so a
    // character that leaves the ground here already moves as a falling one in this tick.
    CharacterOwner->CheckJumpInput(DeltaTime);
    HandlePendingLaunch();
    if (!PendingImpulseToApply.IsZero() || !PendingForceToApply.IsZero())
    {
        Velocity += PendingImpulseToApply + PendingForceToApply * DeltaTime;
        PendingImpulseToApply = FVector::ZeroVector;
        PendingForceToApply = FVector::ZeroVector;
        // Walking flattens the velocity, so an upward push would be lost unless the character
        // starts to fall first.
        if (IsMovingOnGround() && Velocity.Z > 0.0)
        {
            SetMovementMode(MOVE_Falling);
        }
    }
    const FVector Input = ConsumeInputVector();
    // Input is limited to a length of 1 before scaling, so a diagonal push of (1, 1), 1.41 long,
    // accelerates no harder than a straight one. Shorter input is kept and asks for less.
    Acceleration = Input.GetClampedToMaxSize(1.0) * MaxAcceleration;
    if (IsMovingOnGround())
    {
        Acceleration = Horizontal(Acceleration);
    }

    switch (MovementMode)
    {
    case MOVE_Walking:
    case MOVE_NavWalking:
        PhysWalking(DeltaTime);
        break;
    case MOVE_Falling:
        PhysFalling(DeltaTime);
        break;
    case MOVE_Flying:
        PhysFlying(DeltaTime);
        break;
    case MOVE_Custom:
        PhysCustom(DeltaTime);
        break;
    default:
        break;
    }
    PhysicsRotation(DeltaTime);
    // Time advances after the move, so a source in its last tick has still driven it. Finish
    // settings change Velocity here, before it is recorded and published below.
    AdvanceRootMotionSources(DeltaTime);
    RootMotionParams.Clear();
    LastUpdateRequestedVelocity = bHasRequestedVelocity ? RequestedVelocity : FVector::ZeroVector;
    // A requested move counts for one tick only; path following must ask again each tick to keep
    // the character going.
    bHasRequestedVelocity = false;
    LastUpdateVelocity = Velocity;
    UpdateComponentVelocity();
    UpdateDefaultAvoidance();
}

void UCharacterMovementComponent::RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed)
{
    // With bForceMaxSpeed only the direction of MoveVelocity matters. A zero vector has no
    // direction and stays zero.
    RequestedVelocity = bForceMaxSpeed ? MoveVelocity.GetSafeNormal() * GetMaxSpeed() : MoveVelocity;
    bHasRequestedVelocity = true;
}

float UCharacterMovementComponent::GetCapsuleHalfHeight() const
{
    const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(UpdatedComponent);
    return Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.0f;
}

// ---- Velocity -------------------------------------------------------------------------------------

void UCharacterMovementComponent::CalcVelocity(float DeltaTime, float Friction, float BrakingDeceleration)
{
    const float MaxSpeed = GetMaxSpeed();
    if (bHasRequestedVelocity)
    {
        // A requested velocity is taken at once, without acceleration or friction, and only
        // limited to the mode's top speed.
        Velocity = RequestedVelocity.GetClampedToMaxSize(MaxSpeed);
    }
    else if (Acceleration.IsNearlyZero())
    {
        // Braking: friction and deceleration against the velocity, never past zero.
        const double Speed = Velocity.Size();
        if (Speed > 0.0)
        {
            // At speed 600 with friction 8, a factor of 2 and a deceleration of 2048, a tick of
            // 0.01 s takes (9600 + 2048) * 0.01 = 116.48, leaving 483.52. The friction part fades
            // with the speed; the constant part is what brings the character to a full stop.
            const double Loss = (Friction * BrakingFrictionFactor * Speed + BrakingDeceleration) * DeltaTime;
            Velocity = Loss >= Speed ? FVector::ZeroVector : Velocity * ((Speed - Loss) / Speed);
        }
    }
    else
    {
        // Friction turns the velocity towards the acceleration, then the acceleration adds, up to
        // the speed the input's share of a full push asks for (MaxSpeed x the share, never below
        // MinAnalogWalkSpeed on the ground, so a slight push still walks); a faster character
        // brakes down to it.
        const double AnalogInputModifier =
            MaxAcceleration > 0.0f ? FMath::Min(1.0, Acceleration.Size() / double(MaxAcceleration)) : 0.0;
        const float MinAnalogSpeed = IsMovingOnGround() ? MinAnalogWalkSpeed : 0.0f;
        // With a MaxSpeed of 600, half input allows 300. The outer minimum keeps
        // MinAnalogWalkSpeed from lifting the limit above MaxSpeed.
        const double MaxInputSpeed =
            FMath::Min<double>(MaxSpeed, FMath::Max<double>(MaxSpeed * AnalogInputModifier, MinAnalogSpeed));
        const FVector Direction = Acceleration.GetSafeNormal();
        const double Speed = Velocity.Size();
        // Moves the velocity part of the way to the same speed along the input: friction 8 over
        // 0.01 s covers 8 percent. The limit of 1 stops a long tick from overshooting the new
        // direction.
        Velocity = Velocity - (Velocity - Direction * Speed) *
                                  FMath::Min(1.0, static_cast<double>(DeltaTime * Friction));
        const double Braked =
            Speed - (Friction * BrakingFrictionFactor * Speed + BrakingDeceleration) * DeltaTime;
        // A character faster than the input asks for is not cut down at once. At 600 with a limit
        // of 300, and 483.52 left after braking, the cap is 483.52 in this tick and falls in the
        // next ones until it reaches 300.
        const double Cap = Speed > MaxInputSpeed
                               ? FMath::Max(MaxInputSpeed, FMath::Min<double>(Braked, MaxSpeed))
                               : MaxInputSpeed;
        Velocity += Acceleration * DeltaTime;
        Velocity = Velocity.GetClampedToMaxSize(Cap);
    }
    // Comes last, so that avoidance judges the velocity the character really wants after input,
    // braking and limits.
    if (bUseRVOAvoidance)
    {
        CalcAvoidanceVelocity(DeltaTime);
    }
}

FVector UCharacterMovementComponent::ConstrainAnimRootMotionVelocity(const FVector& RootMotionVelocity,
                                                                     const FVector& CurrentVelocity) const
{
    // In the air the animation steers sideways only, and the vertical speed stays with gravity and
    // the jump.
    return IsFalling() ? FVector(RootMotionVelocity.X, RootMotionVelocity.Y, CurrentVelocity.Z)
                       : RootMotionVelocity;
}

bool UCharacterMovementComponent::ComputeRootMotionVelocity(float DeltaTime, FVector& OutVelocity,
                                                            bool& bOutAffectsVertical)
{
    // Collected anew in each call. The modes add it to the move on its own, apart from the
    // velocity this method returns.
    AdditiveRootMotionVelocity = FVector::ZeroVector;
    bOutAffectsVertical = false;
    bool bOverride = false;
    if (RootMotionParams.bHasRootMotion && DeltaTime > 0.0f)
    {
        // Animation gives a distance for the tick, so it is divided by DeltaTime: 6 units in 0.01
        // s is a velocity of 600. It is only the starting choice, as any overriding source below
        // replaces it.
        OutVelocity = ConstrainAnimRootMotionVelocity(
            RootMotionParams.GetTranslation() * RootMotionParams.BlendWeight / DeltaTime, Velocity);
        bOverride = true;
    }
    const FRootMotionSource* Winner = nullptr;
    for (const TSharedPtr<FRootMotionSource>& Source : CurrentRootMotion.RootMotionSources)
    {
        if (!Source.IsValid() || Source->IsFinished())
        {
            continue;
        }
        // CharacterOwner is dereferenced without a test; the tick has returned before this point
        // if it is null.
        Source->PrepareRootMotion(DeltaTime, DeltaTime, *CharacterOwner, *this);
        if (!Source->RootMotionParams.bHasRootMotion)
        {
            continue;
        }
        // Taken as a velocity as it stands, without the division by DeltaTime that the animation's
        // translation needs.
        const FVector SourceVelocity =
            Source->RootMotionParams.GetTranslation() * Source->RootMotionParams.BlendWeight;
        if (Source->AccumulateMode == ERootMotionAccumulateMode::Additive)
        {
            AdditiveRootMotionVelocity += SourceVelocity;
        }
        else if (!Winner || Source->Priority > Winner->Priority)
        {
            // The highest priority wins, and among equals the first in the array, as a later one
            // must be strictly greater. OutVelocity is not written when nothing overrides, so
            // callers may read it only if the result is true.
            Winner = Source.Get();
            OutVelocity = SourceVelocity;
            bOutAffectsVertical = Source->bApplyToVertical;
            bOverride = true;
        }
    }
    return bOverride;
}

void UCharacterMovementComponent::AdvanceRootMotionSources(float DeltaTime)
{
    TArray<uint16> Finished;
    for (const TSharedPtr<FRootMotionSource>& Source : CurrentRootMotion.RootMotionSources)
    {
        if (!Source.IsValid())
        {
            continue;
        }
        Source->SetTime(Source->GetTime() + DeltaTime);
        if (!Source->IsFinished())
        {
            continue;
        }
        // Only noted here and removed after the loop, since removing would change the array being
        // walked. If several sources finish together, their finish settings apply one after
        // another in array order.
        Finished.Add(Source->LocalID);
        const FRootMotionFinishVelocitySettings& Finish = Source->FinishVelocityParams;
        if (Finish.Mode == ERootMotionFinishVelocityMode::SetVelocity)
        {
            Velocity = Finish.SetVelocity;
        }
        else if (Finish.Mode == ERootMotionFinishVelocityMode::ClampVelocity)
        {
            Velocity = Velocity.GetClampedToMaxSize(Finish.ClampVelocity);
        }
    }
    for (const uint16 ID : Finished)
    {
        CurrentRootMotion.RemoveRootMotionSourceByID(ID);
    }
}

uint16 UCharacterMovementComponent::ApplyRootMotionSource(TSharedPtr<FRootMotionSource> SourcePtr)
{
    return CurrentRootMotion.ApplyRootMotionSource(SourcePtr);
}

TSharedPtr<FRootMotionSource> UCharacterMovementComponent::GetRootMotionSource(FName InstanceName) const
{
    return CurrentRootMotion.GetRootMotionSource(InstanceName);
}

TSharedPtr<FRootMotionSource>
UCharacterMovementComponent::GetRootMotionSourceByID(uint16 RootMotionSourceID) const
{
    return CurrentRootMotion.GetRootMotionSourceByID(RootMotionSourceID);
}

void UCharacterMovementComponent::RemoveRootMotionSource(FName InstanceName)
{
    CurrentRootMotion.RemoveRootMotionSource(InstanceName);
}

void UCharacterMovementComponent::RemoveRootMotionSourceByID(uint16 RootMotionSourceID)
{
    CurrentRootMotion.RemoveRootMotionSourceByID(RootMotionSourceID);
}

// ---- Floor ----------------------------------------------------------------------------------------

bool UCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
    // The small allowance keeps rounding from rejecting a floor that lies exactly at the limit.
    return Hit.IsValidBlockingHit() && Hit.ImpactNormal.Z >= WalkableFloorZ - UE_KINDA_SMALL_NUMBER;
}

bool UCharacterMovementComponent::FindFloor(FHitResult& OutFloorHit) const
{
    OutFloorHit = FHitResult();
    const UPrimitiveComponent* Primitive = UpdatedPrimitive;
    const UWorld* World = GetWorld();
    if (!Primitive || !World)
    {
        return false;
    }
    const FVector Start = UpdatedComponent->GetComponentLocation();
    // Reaches a full step below the band: with a MaxStepHeight of 45 the sweep is 47.4 long. That
    // lets a walking character follow stairs down without falling between them.
    const FVector End = Start - FVector(0.0, 0.0, MaxStepHeight + MaxFloorDistance);
    // The character itself and the actors its capsule ignores when moving are left out, so the
    // search meets what a move would meet.
    FCollisionQueryParams Params(FName(TEXT("CharacterFloor")), false, CharacterOwner);
    Params.AddIgnoredActors(Primitive->MoveIgnoreActors);
    const FCollisionResponseParams Responses(Primitive->GetCollisionResponseToChannels());
    const FCollisionQueryFilter Filter =
        FCollisionQueryFilter::ByChannel(Primitive->GetCollisionObjectType(), Params, Responses);
    // The floor is the first block the downward sweep comes down onto: a wall the capsule touches
    // at its side is met at once, but the sweep runs along it, so it is neither the floor nor
    // what hides it (as a move down that wall is not stopped by it).
    thread_local TArray<FHitResult> Hits;
    World->GetCollisionScene().Trace(Primitive->GetCollisionShape(), Primitive->GetComponentQuat(), Start, End,
                                     Filter, false, Hits);
    if (!FCollisionScene::FirstApproachedBlockingHit(Hits, End - Start, OutFloorHit))
    {
        OutFloorHit = FHitResult();
        return false;
    }
    // A floor that is too steep is still returned in OutFloorHit, but the result is false, so
    // callers must test the result and not the hit.
    return IsWalkable(OutFloorHit);
}

// Saves the sweep while neither the capsule nor its floor has changed. The stored hit counts only
// if both collision revisions and both limits, step height and floor Z, are the same as when it
// was taken. It therefore relies on a component's revision changing whenever its place or
// collision does.
bool UCharacterMovementComponent::FindFloorOrReuse(FHitResult& OutFloorHit)
{
    FFloorSearch& Last = LastFloorSearch;
    UPrimitiveComponent* Capsule = UpdatedPrimitive;
    if (Last.bValid && Capsule && Last.Capsule.Get() == Capsule &&
        Last.CapsuleRevision == Capsule->GetCollisionRevision() && Last.StepHeight == MaxStepHeight &&
        Last.FloorZ == WalkableFloorZ)
    {
        const UPrimitiveComponent* Floor = Last.FloorComponent.Get();
        // The floor may have been destroyed or taken out of the scene since; then the stored hit
        // is not used and a new search runs.
        if (Floor && Floor->GetCollisionRevision() == Last.FloorRevision && Floor->IsInCollisionScene())
        {
            OutFloorHit = Last.Floor;
            return true;
        }
    }
    const bool bFound = FindFloor(OutFloorHit);
    UPrimitiveComponent* Floor = bFound ? OutFloorHit.GetComponent() : nullptr;
    // Only a walkable floor with a known component is kept. Without one there is no revision to
    // compare, so the next call searches again.
    Last.bValid = Capsule && Floor;
    if (Last.bValid)
    {
        Last.Floor = OutFloorHit;
        Last.Capsule = Capsule;
        Last.CapsuleRevision = Capsule->GetCollisionRevision();
        Last.FloorComponent = Floor;
        Last.FloorRevision = Floor->GetCollisionRevision();
        Last.StepHeight = MaxStepHeight;
        Last.FloorZ = WalkableFloorZ;
    }
    return bFound;
}

// ---- Moves ----------------------------------------------------------------------------------------

void UCharacterMovementComponent::MoveSmooth(const FVector& InVelocity, float DeltaSeconds)
{
    if (!UpdatedComponent || DeltaSeconds <= 0.0f)
    {
        return;
    }
    Velocity = InVelocity;
    FHitResult Hit;
    // One move at the given velocity, with steps only on the ground. No acceleration, gravity or
    // floor search takes part.
    MoveWithCollision(InVelocity * double(DeltaSeconds), IsMovingOnGround(), Hit);
    UpdateComponentVelocity();
}

void UCharacterMovementComponent::MoveWithCollision(const FVector& Delta, bool bCanStepUp, FHitResult& OutHit)
{
    OutHit = FHitResult();
    if (Delta.SizeSquared() < MinMoveDistance * MinMoveDistance)
    {
        return;
    }
    const FQuat Rotation = UpdatedComponent->GetComponentQuat();
    MoveUpdatedComponent(Delta, Rotation, true, &OutHit);
    if (!OutHit.bBlockingHit)
    {
        return;
    }
    // Only what is left of the move goes into the step: a move of 10 blocked at 0.3 has 7 left.
    // Walkable surfaces need no step and go straight to the slide.
    if (bCanStepUp && !IsWalkable(OutHit) && StepUp(Delta * (1.0 - OutHit.Time), OutHit))
    {
        // A step taken counts as an unblocked move, so the wall that led to it is not reported to
        // the caller.
        OutHit = FHitResult();
        return;
    }
    SlideAlongSurface(Delta, 1.0f - OutHit.Time, OutHit.Normal, OutHit, IsMovingOnGround());
}

// Tries the step for real, by sweeping up, forward and down, and judges where the capsule ends up.
// On success the capsule stays there and CurrentFloor is set; otherwise it is put back, and the
// caller slides along the obstacle.
bool UCharacterMovementComponent::StepUp(const FVector& Delta, const FHitResult& Hit)
{
    const UPrimitiveComponent* HitComponent = Hit.GetComponent();
    if (MaxStepHeight <= 0.0f || (HitComponent && !HitComponent->CanCharacterStepUp(CharacterOwner)))
    {
        return false;
    }
    const FVector OldLocation = UpdatedComponent->GetComponentLocation();
    const FQuat Rotation = UpdatedComponent->GetComponentQuat();
    FHitResult StepHit;
    MoveUpdatedComponent(FVector(0.0, 0.0, MaxStepHeight), Rotation, true, &StepHit);
    // A low ceiling may stop the lift early, so the way down is measured from the rise achieved
    // and not from MaxStepHeight.
    const double Rise = UpdatedComponent->GetComponentLocation().Z - OldLocation.Z;
    MoveUpdatedComponent(Horizontal(Delta), Rotation, true, &StepHit);
    // Saved now because the sweep down writes into the same StepHit.
    const bool bForwardBlocked = StepHit.bBlockingHit;
    MoveUpdatedComponent(FVector(0.0, 0.0, -(Rise + MaxFloorDistance)), Rotation, true, &StepHit);
    const double Climb = UpdatedComponent->GetComponentLocation().Z - OldLocation.Z;
    // Measured at the contact: a rounded capsule perched on a ledge's edge sits lower than it stands.
    const double OldFloorZ = OldLocation.Z - GetCapsuleHalfHeight() - WantedFloorDistance;
    // With the capsule's centre at 90.15 and a half height of 88, the old floor is at 0, so a
    // contact at Z 30 is a ledge of 30. A MaxStepHeight of 45 accepts it.
    const double LedgeHeight = StepHit.ImpactPoint.Z - OldFloorZ;
    if (bForwardBlocked || !IsWalkable(StepHit) || LedgeHeight > MaxStepHeight || Climb > MaxStepHeight ||
        Climb < -UE_KINDA_SMALL_NUMBER)
    {
        // Too high, no floor on top, or nothing gained: back to where the step began.
        UpdatedComponent->SetWorldLocation(OldLocation, false, nullptr, ETeleportType::TeleportPhysics);
        return false;
    }
    CurrentFloor = StepHit;
    return true;
}

// Takes out the part of Delta that goes into the surface and sweeps along the rest for the share
// Time. Delta (10, 0, 0) against the normal (-0.6, 0.8, 0) becomes (6.4, 4.8, 0), and with half
// the move left (3.2, 2.4, 0). Hit is passed to the second sweep, so a caller can check what the
// slide ran into.
void UCharacterMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal,
                                                    FHitResult& Hit, bool bHorizontalOnly)
{
    FVector SlideNormal = Normal;
    if (bHorizontalOnly)
    {
        // On the ground, walls push sideways only: never up their face.
        SlideNormal = Horizontal(Normal).GetSafeNormal();
    }
    // A floor or ceiling that faces straight up or down has no sideways part, so a horizontal
    // slide has nothing to follow.
    if (SlideNormal.IsNearlyZero())
    {
        return;
    }
    const FVector SlideDelta = (Delta - SlideNormal * (Delta | SlideNormal)) * Time;
    // Running straight into a wall leaves nothing along it. Hit then still describes the first
    // contact.
    if ((SlideDelta | Delta) <= 0.0)
    {
        return;
    }
    MoveUpdatedComponent(SlideDelta, UpdatedComponent->GetComponentQuat(), true, &Hit);
}

// ---- Modes ----------------------------------------------------------------------------------------

void UCharacterMovementComponent::PhysWalking(float DeltaTime)
{
    FVector RootVelocity;
    bool bVertical = false;
    if (ComputeRootMotionVelocity(DeltaTime, RootVelocity, bVertical))
    {
        // Root motion replaces input, friction and braking altogether, and on the ground its
        // vertical part is dropped.
        Velocity = Horizontal(RootVelocity);
    }
    else
    {
        CalcVelocity(DeltaTime, GroundFriction, BrakingDecelerationWalking);
    }
    Velocity = Horizontal(Velocity);
    // Kept for two uses: going back from a ledge, and measuring the velocity really achieved.
    const FVector OldLocation = UpdatedComponent->GetComponentLocation();
    FHitResult Hit;
    MoveWithCollision((Velocity + Horizontal(AdditiveRootMotionVelocity)) * DeltaTime, true, Hit);

    FHitResult Floor;
    if (!FindFloorOrReuse(Floor))
    {
        // A character that may not leave ledges is returned to where the tick began and stopped,
        // instead of being moved along the edge.
        if (!bCanWalkOffLedges)
        {
            UpdatedComponent->SetWorldLocation(OldLocation, false, nullptr, ETeleportType::TeleportPhysics);
            Velocity = FVector::ZeroVector;
            return;
        }
        CurrentFloor = FHitResult();
        SetMovementMode(MOVE_Falling);
        return;
    }
    CurrentFloor = Floor;
    // Keep the floor at its distance: follows it down steps and slopes.
    const double FloorDistance = Floor.Distance;
    if (FloorDistance < MinFloorDistance || FloorDistance > MaxFloorDistance)
    {
        FHitResult AdjustHit;
        // A floor 10 below moves the capsule down by 7.85, one only 0.5 below lifts it by 1.65.
        // Swept, so a low ceiling can stop the lift.
        MoveUpdatedComponent(FVector(0.0, 0.0, WantedFloorDistance - FloorDistance),
                             UpdatedComponent->GetComponentQuat(), true, &AdjustHit);
    }
    // Skipped under root motion, where the displacement comes from the sources and must not be
    // turned into the character's own velocity.
    if (!HasAnimRootMotion() && !HasRootMotionSources() && DeltaTime > 0.0f)
    {
        // What the walls let through is the velocity.
        Velocity = Horizontal(UpdatedComponent->GetComponentLocation() - OldLocation) / DeltaTime;
    }
}

void UCharacterMovementComponent::PhysFalling(float DeltaTime)
{
    // Needed after Velocity is overwritten: to find the top of the jump, to average the move and
    // to keep the speed the character came with.
    const FVector OldVelocity = Velocity;
    FVector RootVelocity;
    bool bVertical = false;
    const bool bRootMotion = ComputeRootMotionVelocity(DeltaTime, RootVelocity, bVertical);
    // A source that also drives the vertical takes over completely, without gravity or the fall
    // speed limit. Other root motion replaces only the lateral part below.
    if (bRootMotion && bVertical)
    {
        Velocity = RootVelocity;
    }
    else
    {
        float Control = AirControl;
        // Slow lateral movement gets stronger control, so that a jump from standing can still be
        // steered. The squares are compared to avoid a square root.
        if (Horizontal(Velocity).SizeSquared() <
            AirControlBoostVelocityThreshold * AirControlBoostVelocityThreshold)
        {
            Control *= AirControlBoostMultiplier;
        }
        const FVector Lateral = Horizontal(Acceleration) * Control;
        FVector LateralVelocity = Horizontal(Velocity);
        if (bRootMotion)
        {
            LateralVelocity = Horizontal(RootVelocity);
        }
        else if (!Lateral.IsNearlyZero())
        {
            // Steering can turn a fast character but not speed it up: thrown at 1200 with a top
            // speed of 600, it is limited to 1200, and a slower one to 600.
            LateralVelocity =
                (LateralVelocity + Lateral * DeltaTime)
                    .GetClampedToMaxSize(FMath::Max<double>(GetMaxSpeed(), Horizontal(OldVelocity).Size()));
        }
        else if (BrakingDecelerationFalling > 0.0f)
        {
            const double Speed = LateralVelocity.Size();
            const double Loss = BrakingDecelerationFalling * DeltaTime;
            LateralVelocity =
                Loss >= Speed ? FVector::ZeroVector : LateralVelocity * ((Speed - Loss) / Speed);
        }
        // Limits the fall only; a rise may be of any speed. Downward is negative, hence the
        // maximum with -MaxFallSpeed.
        const double NewZ = FMath::Max<double>(-MaxFallSpeed, Velocity.Z + GetGravityZ() * DeltaTime);
        Velocity = FVector(LateralVelocity.X, LateralVelocity.Y, NewZ);
    }
    if (bNotifyApex && OldVelocity.Z > 0.0 && Velocity.Z <= 0.0 && CharacterOwner)
    {
        // Cleared before the call, so one rise gives one notification unless the flag is set
        // again. A Z going from 5 to -4.8 in a tick is such a crossing.
        bNotifyApex = false;
        CharacterOwner->NotifyJumpApex();
    }
    // The average of the old and the new velocity: a jump reaches JumpZ^2 / (2 g).
    const FVector AverageVelocity = bRootMotion ? Velocity : (OldVelocity + Velocity) * 0.5;
    const FVector Delta = (AverageVelocity + AdditiveRootMotionVelocity) * DeltaTime;
    const FVector OldLocation = UpdatedComponent->GetComponentLocation();
    FHitResult Hit;
    MoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, &Hit);
    if (!Hit.bBlockingHit)
    {
        return;
    }
    // The contact must also lie below the capsule's centre, so touching something higher up with a
    // floor-like normal is no landing.
    if (IsWalkable(Hit) && Hit.ImpactPoint.Z < UpdatedComponent->GetComponentLocation().Z)
    {
        ProcessLanded(Hit);
        return;
    }
    // Hitting a ceiling ends the rise at once. Otherwise the character would hang under it until
    // gravity had used up the upward speed.
    if (Hit.Normal.Z < -0.5 && Velocity.Z > 0.0)
    {
        Velocity.Z = 0.0;
    }
    SlideAlongSurface(Delta, 1.0f - Hit.Time, Hit.Normal, Hit, false);
    // The slide may have reached a floor, for example at the foot of a wall; without this second
    // check the landing would wait for another tick.
    if (Hit.bBlockingHit && IsWalkable(Hit) && Hit.ImpactPoint.Z < UpdatedComponent->GetComponentLocation().Z)
    {
        ProcessLanded(Hit);
        return;
    }
    if (!bRootMotion && DeltaTime > 0.0f)
    {
        const FVector Moved = (UpdatedComponent->GetComponentLocation() - OldLocation) / DeltaTime;
        // Lateral speed lost to the wall is lost for good. Z is kept from the gravity step, as the
        // distance moved reflects the averaged velocity and would slow the fall.
        Velocity = FVector(Moved.X, Moved.Y, Velocity.Z);
    }
}

void UCharacterMovementComponent::PhysFlying(float DeltaTime)
{
    FVector RootVelocity;
    bool bVertical = false;
    if (ComputeRootMotionVelocity(DeltaTime, RootVelocity, bVertical))
    {
        Velocity = RootVelocity;
    }
    else
    {
        // Half the ground friction, so a flying character turns and brakes more gently than a
        // walking one with the same settings.
        CalcVelocity(DeltaTime, GroundFriction * 0.5f, BrakingDecelerationFlying);
    }
    FHitResult Hit;
    // Flying never steps up, and a blocked move slides in all three directions, because the
    // horizontal rule holds only for modes on the ground.
    MoveWithCollision((Velocity + AdditiveRootMotionVelocity) * DeltaTime, false, Hit);
}

void UCharacterMovementComponent::ProcessLanded(const FHitResult& Hit)
{
    CurrentFloor = Hit;
    if (CharacterOwner)
    {
        // Told before the mode changes, so during Landed the character still counts as falling and
        // its jump count is not yet reset.
        CharacterOwner->Landed(Hit);
    }
    // If a Landed listener has launched another mode, that choice is respected. Otherwise a
    // landing always leads to one of the two walking modes, even if DefaultLandMovementMode is
    // something else, such as flying.
    if (IsFalling())
    {
        SetMovementMode(DefaultLandMovementMode == MOVE_NavWalking ? MOVE_NavWalking : MOVE_Walking);
    }
}

// ---- Rotation -------------------------------------------------------------------------------------

void UCharacterMovementComponent::PhysicsRotation(float DeltaTime)
{
    if (!bOrientRotationToMovement && !bUseControllerDesiredRotation)
    {
        return;
    }
    const FRotator Current = UpdatedComponent->GetComponentRotation();
    FRotator Desired = Current;
    if (bOrientRotationToMovement)
    {
        // Without input there is no direction to face, so the character keeps the one it has
        // instead of turning to yaw 0.
        if (Horizontal(Acceleration).SizeSquared() < UE_KINDA_SMALL_NUMBER)
        {
            return;
        }
        Desired = Horizontal(Acceleration).Rotation();
    }
    else if (CharacterOwner && CharacterOwner->GetController())
    {
        // Only the controller's yaw is followed; looking up or down does not tilt the capsule.
        Desired = FRotator(0.0, CharacterOwner->GetControlRotation().Yaw, 0.0);
    }
    // A negative rate means turning at once, as 360 degrees covers any difference. A rate of 360
    // allows 3.6 degrees in a tick of 0.01 s, and a rate of 0 none.
    const double MaxTurn = RotationRate.Yaw < 0.0 ? 360.0 : RotationRate.Yaw * DeltaTime;
    // Brought into half a turn either way, so the character takes the short way round: from 350 to
    // 10 the raw -340 becomes 20.
    const double Difference = FRotator::NormalizeAxis(Desired.Yaw - Current.Yaw);
    const double Turn = FMath::Clamp(Difference, -MaxTurn, MaxTurn);
    if (FMath::Abs(Turn) < UE_KINDA_SMALL_NUMBER)
    {
        return;
    }
    const FRotator NewRotation(Current.Pitch, Current.Yaw + Turn, Current.Roll);
    // Turned in place without a sweep, with pitch and roll kept as they were.
    MoveUpdatedComponent(FVector::ZeroVector, FQuat(NewRotation), false);
}
