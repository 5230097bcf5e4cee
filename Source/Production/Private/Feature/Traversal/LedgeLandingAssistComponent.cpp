/*
 * Carries a character onto a ledge that the rounded bottom of its capsule would catch on the way
 * down. While the assist is active and no push or cooldown is running, a tick looks for a landing
 * spot, tests it for room and, if both succeed, turns normal movement off and starts a push. Later
 * ticks move the character along an eased path until EndLandingPush restores walking or falling,
 * starts the cooldown and tells listeners. PushStart, PushTarget and PushElapsed belong to one
 * push and hold meaning only while bPushing is set.
 */
#include "Feature/Traversal/LedgeLandingAssistComponent.h"

#include "Components/CapsuleComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULedgeLandingAssistComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bEnabled, Edit);
    REFLECT_PROPERTY(Class, ProbeDistance, Edit);
    REFLECT_PROPERTY(Class, MinEdgeOffsetRatio, Edit);
    REFLECT_PROPERTY(Class, InwardProbe, Edit);
    REFLECT_PROPERTY(Class, MaxStepUp, Edit);
    REFLECT_PROPERTY(Class, MaxDropBelowFeet, Edit);
    REFLECT_PROPERTY(Class, LandInsetRatio, Edit);
    REFLECT_PROPERTY(Class, PushDuration, Edit);
    REFLECT_PROPERTY(Class, CooldownAfterPush, Edit);
    // Runtime state, so it is transient and not saved with the component.
    REFLECT_PROPERTY(Class, bAssistActive, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bPushing, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, ActivateAssist, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DeactivateAssist, {}, FUNC_BlueprintCallable);
}

namespace
{
const FName AssistTraceTag(TEXT("LedgeLandingAssist"));
const FName ClearanceTraceTag(TEXT("LedgeLandingAssistClearance"));

// The capsule's radius and half height with the owner's scale: the radius by the smaller of the
// X and Y scales, the half height by the Z scale.
void ScaledCapsule(const UCapsuleComponent& Capsule, double& OutRadius, double& OutHalfHeight)
{
    // Absolute values keep the sizes positive under a mirrored scale: a radius of 34 at scale (2,
    // -1, 1) stays 34.
    const FVector Scale = Capsule.GetComponentScale();
    OutRadius = Capsule.GetUnscaledCapsuleRadius() * FMath::Min(FMath::Abs(Scale.X), FMath::Abs(Scale.Y));
    OutHalfHeight = Capsule.GetUnscaledCapsuleHalfHeight() * FMath::Abs(Scale.Z);
}

FCollisionResponseParams ResponsesOf(const UCapsuleComponent& Capsule)
{
    return FCollisionResponseParams(Capsule.GetCollisionResponseToChannels());
}
} // namespace

ULedgeLandingAssistComponent::ULedgeLandingAssistComponent()
    : ULedgeLandingAssistComponent(FObjectInitializer::Get())
{
}

ULedgeLandingAssistComponent::ULedgeLandingAssistComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticking stays off until ActivateAssist asks for it, so an idle component costs no probes.
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

void ULedgeLandingAssistComponent::BeginPlay()
{
    Super::BeginPlay();
    if (const ACharacter* Character = Cast<ACharacter>(GetOwner()))
    {
        MovementComp = Character->GetCharacterMovement();
        if (UCharacterMovementComponent* Movement = MovementComp.Get())
        {
            // Movement ticks first, so the probe and the push start from where the character ended
            // up this frame.
            AddTickPrerequisiteComponent(Movement);
        }
    }
}

void ULedgeLandingAssistComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    bAssistActive = false;
    bPushing = false;
    MovementComp.Reset();
    Super::EndPlay(EndPlayReason);
}

void ULedgeLandingAssistComponent::ActivateAssist()
{
    // Refuses a new activation but leaves an assist that is already active as it was.
    if (!bEnabled)
    {
        return;
    }
    bAssistActive = true;
    SetComponentTickEnabled(true);
}

void ULedgeLandingAssistComponent::DeactivateAssist()
{
    // Cleared before EndLandingPush runs, because that method reads the flag to decide whether
    // ticking should stop.
    bAssistActive = false;
    if (bPushing)
    {
        UCharacterMovementComponent* Movement = MovementComp.Get();
        USceneComponent* Moved = Movement ? Movement->UpdatedComponent : nullptr;
        bool bReached = false;
        if (Moved)
        {
            // Finishes a running push in a single swept move instead of leaving the character
            // between ledge and air with its movement mode off. The sweep can stop short, so the
            // distance is measured afterwards.
            Moved->MoveComponent(PushTarget - Moved->GetComponentLocation(), Moved->GetComponentQuat(), true);
            bReached = FVector::Dist(Moved->GetComponentLocation(), PushTarget) <= ReachedTolerance;
        }
        EndLandingPush(bReached);
    }
    // Must follow EndLandingPush, which has just set a cooldown; the next activation can then
    // probe without waiting.
    CooldownRemaining = 0.0f;
    SetComponentTickEnabled(false);
}

// Closes a push from either path, the timed step or early deactivation. bReached picks the mode:
// walking on the ledge, or falling if something stopped the capsule short of it.
void ULedgeLandingAssistComponent::EndLandingPush(bool bReached)
{
    CooldownRemaining = CooldownAfterPush;
    bPushing = false;
    if (UCharacterMovementComponent* Movement = MovementComp.Get())
    {
        // Drops leftover vertical speed, so the character neither hops off the ledge nor resumes
        // an old fall at full speed.
        Movement->Velocity.Z = 0.0;
        Movement->SetMovementMode(bReached ? MOVE_Walking : MOVE_Falling);
    }
    if (!bAssistActive)
    {
        SetComponentTickEnabled(false);
    }
    // Comes after the flag and the movement mode have changed, so listeners see a push that is
    // already over.
    OnLandingPushEnded.Broadcast(bReached);
}

void ULedgeLandingAssistComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                 FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    UCharacterMovementComponent* Movement = MovementComp.Get();
    if (!Movement || !Movement->UpdatedComponent)
    {
        return;
    }
    // A running push takes precedence over cooldown and activation, since the character has no
    // movement mode of its own until it ends.
    if (bPushing)
    {
        StepLandingPush(DeltaTime);
        return;
    }
    if (CooldownRemaining > 0.0f)
    {
        // The tick that uses up the cooldown still returns; probing resumes on the following one.
        CooldownRemaining -= DeltaTime;
        return;
    }
    if (!bAssistActive)
    {
        return;
    }
    const TOptional<FVector> Spot = FindLandingSpot();
    if (Spot.IsSet() && IsLandingSpotClear(Spot.GetValue()))
    {
        bPushing = true;
        // The start is captured once, so easing runs between fixed points and not from the moving
        // capsule.
        PushStart = Movement->UpdatedComponent->GetComponentLocation();
        PushElapsed = 0.0f;
        PushTarget = Spot.GetValue();
        // With no movement mode, the movement component applies no gravity or input that would
        // work against the push.
        Movement->SetMovementMode(MOVE_None);
    }
}

// Finds the capsule centre for standing on a nearby ledge, or returns nothing. A downward capsule
// sweep finds the edge, then a line beyond that edge finds the top surface and checks that it is
// walkable and within reach of the feet.
TOptional<FVector> ULedgeLandingAssistComponent::FindLandingSpot() const
{
    const ACharacter* Character = Cast<ACharacter>(GetOwner());
    const UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
    const UWorld* World = GetWorld();
    const UCharacterMovementComponent* Movement = MovementComp.Get();
    if (!Capsule || !World || !Movement)
    {
        return NullOpt;
    }
    double Radius = 0.0;
    double HalfHeight = 0.0;
    ScaledCapsule(*Capsule, Radius, HalfHeight);
    const FVector Centre = Capsule->GetComponentLocation();
    // Using the capsule's own channel and responses makes the probes stop at what would block the
    // capsule itself.
    const ECollisionChannel Channel = Capsule->GetCollisionObjectType();
    FCollisionQueryParams Params(AssistTraceTag, false, Character);
    const FCollisionResponseParams Responses = ResponsesOf(*Capsule);

    FHitResult Edge;
    const bool bEdge = World->SweepSingleByChannel(
        Edge, Centre, Centre - FVector::UpVector * ProbeDistance, Capsule->GetComponentQuat(), Channel,
        FCollisionShape::MakeCapsule(static_cast<float>(Radius), static_cast<float>(HalfHeight)), Params,
        Responses);
    const double LowerHemisphereCentreZ = Centre.Z - HalfHeight + Radius;
    // The contact must lie on the lower hemisphere and far enough off centre. With centre Z 100,
    // half height 88 and radius 34, it must be below Z 46; a ratio of 0.5 also asks for 17 units
    // of horizontal offset. Contacts nearer the middle are ground under the character, not an
    // edge.
    if (!bEdge || !Edge.bBlockingHit || Edge.bStartPenetrating ||
        Edge.ImpactPoint.Z >= LowerHemisphereCentreZ - 1e-4 ||
        FVector::Dist2D(Centre, Edge.ImpactPoint) < Radius * MinEdgeOffsetRatio)
    {
        return NullOpt;
    }
    const FVector Across(Edge.ImpactPoint.X - Centre.X, Edge.ImpactPoint.Y - Centre.Y, 0.0);
    const FVector Dir = Across.SizeSquared() < 1e-8 ? FVector::ZeroVector : Across.GetSafeNormal();

    // Starts past the edge and above it, then reaches MaxStepUp + MaxDropBelowFeet below the
    // contact, so the line meets the top face and not the corner.
    const FVector ProbeStart = Edge.ImpactPoint + Dir * InwardProbe + FVector::UpVector * MaxStepUp;
    const FVector ProbeEnd = ProbeStart - FVector::UpVector * (2.0 * MaxStepUp + MaxDropBelowFeet);
    FHitResult Top;
    const bool bTop = World->LineTraceSingleByChannel(Top, ProbeStart, ProbeEnd, Channel, Params, Responses);
    if (!bTop || !Top.bBlockingHit || Top.bStartPenetrating || !Movement->IsWalkable(Top))
    {
        return NullOpt;
    }
    // Height of the surface relative to the feet: positive is a step up, negative a drop.
    const double LedgeHeight = Top.ImpactPoint.Z - (Centre.Z - HalfHeight);
    if (LedgeHeight > MaxStepUp || LedgeHeight < -MaxDropBelowFeet)
    {
        return NullOpt;
    }
    // Without a horizontal direction there is no inward side to place the capsule on. This can
    // happen when the minimum offset ratio is 0.
    if (Dir.IsNearlyZero(1e-4))
    {
        return NullOpt;
    }
    const double Inset = Radius * LandInsetRatio;
    // The inset is measured from the edge contact, not from the line probe. The height puts the
    // capsule bottom Clearance above the surface.
    return FVector(Edge.ImpactPoint.X + Dir.X * Inset, Edge.ImpactPoint.Y + Dir.Y * Inset,
                   Top.ImpactPoint.Z + HalfHeight + Clearance);
}

bool ULedgeLandingAssistComponent::IsLandingSpotClear(const FVector& Spot) const
{
    const ACharacter* Character = Cast<ACharacter>(GetOwner());
    const UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
    const UWorld* World = GetWorld();
    if (!Capsule || !World)
    {
        return false;
    }
    double Radius = 0.0;
    double HalfHeight = 0.0;
    ScaledCapsule(*Capsule, Radius, HalfHeight);
    // Shrinking by Clearance keeps mere contact with floor or walls from counting as blocked; the
    // lower bound of 1 keeps the shape from vanishing on tiny capsules.
    const float ShrunkRadius = static_cast<float>(FMath::Max(Radius - Clearance, 1.0));
    const float ShrunkHalfHeight = static_cast<float>(FMath::Max(HalfHeight - Clearance, 1.0));
    const FCollisionQueryParams Params(ClearanceTraceTag, false, Character);
    return !World->OverlapBlockingTestByChannel(
        Spot, Capsule->GetComponentQuat(), Capsule->GetCollisionObjectType(),
        FCollisionShape::MakeCapsule(ShrunkRadius, ShrunkHalfHeight), Params, ResponsesOf(*Capsule));
}

void ULedgeLandingAssistComponent::StepLandingPush(float DeltaTime)
{
    UCharacterMovementComponent* Movement = MovementComp.Get();
    USceneComponent* Moved = Movement ? Movement->UpdatedComponent : nullptr;
    if (!Moved)
    {
        return;
    }
    PushElapsed += DeltaTime;
    // A push of no length is done at its first step.
    const double T = PushDuration > 0.0f ? FMath::Clamp(double(PushElapsed) / PushDuration, 0.0, 1.0) : 1.0;
    const double Across = T * T * (3.0 - 2.0 * T);
    // The climb eases out and is complete at half time, while the horizontal part eases in and
    // out. At T = 0.25 the height is 75% done but the crossing only about 16%, so the capsule
    // rises over the lip before moving across it.
    const double Climb = 1.0 - FMath::Square(1.0 - FMath::Min(2.0 * T, 1.0));
    const FVector Next(PushStart.X + (PushTarget.X - PushStart.X) * Across,
                       PushStart.Y + (PushTarget.Y - PushStart.Y) * Across,
                       PushStart.Z + (PushTarget.Z - PushStart.Z) * Climb);
    // The delta is taken from the actual position, so a step cut short by the sweep is made up by
    // later steps if the way clears.
    Moved->MoveComponent(Next - Moved->GetComponentLocation(), Moved->GetComponentQuat(), true);
    if (T >= 1.0)
    {
        EndLandingPush(FVector::Dist(Moved->GetComponentLocation(), PushTarget) <= ReachedTolerance);
    }
}
