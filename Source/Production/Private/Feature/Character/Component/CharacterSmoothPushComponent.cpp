/*
 * Moves the character along a direction for a set time, with a speed shaped by a curve, and can
 * let it pass a fall-proof barrier on the way. Both start calls store the push through StartPush,
 * add their own curve and direction, and then let UpdateFallProofBypass predict whether the push
 * gets past an edge. TickComponent does the moving and is also where a push ends, closes its
 * bypass and tells listeners. bBypassActive keeps the owner's begin and end calls paired.
 */
#include "Feature/Character/Component/CharacterSmoothPushComponent.h"

#include "Components/CapsuleComponent.h"
#include "Data/CurveFloat.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Character/Component/CharacterCollisionBypassComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterSmoothPushComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, PushBackDistanceCurve, Edit);
    REFLECT_PROPERTY(Class, PushBackAnimationLength, Edit);
    REFLECT_PROPERTY(Class, SpeedCurve, Edit);
    REFLECT_PROPERTY(Class, bEnableFallProofBypass, Edit);
    REFLECT_PROPERTY(Class, MaxAngleFromWallNormal, Edit);
    REFLECT_PROPERTY(Class, EdgeSearchStep, Edit);
    REFLECT_PROPERTY(Class, MinFallDepth, Edit);
    REFLECT_PROPERTY(Class, PassThroughMargin, Edit);
}

namespace
{
constexpr float KindaSmall = 1.1920929e-7f;
// The speed factor is summed at the middles of 20 equal steps of the push.
constexpr int32 PushSamples = 20;
// Must stay 1 / PushSamples, or the distance estimate is scaled wrongly.
constexpr float PushSampleWidth = 0.05f;
} // namespace

UCharacterSmoothPushComponent::UCharacterSmoothPushComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UCharacterSmoothPushComponent::UCharacterSmoothPushComponent(const FObjectInitializer& ObjectInitializer)
    : UCharacterSmoothPushComponent()
{
    (void)ObjectInitializer;
}

void UCharacterSmoothPushComponent::BeginPlay()
{
    Super::BeginPlay();
    OwnerCharacter = Cast<ACharacterBase>(GetOwner());
    CharacterMovementComp = OwnerCharacter.IsValid() ? OwnerCharacter->GetCharacterMovement() : nullptr;
    // Ticking is switched off here, so a push has to be started after begin play.
    SetComponentTickEnabled(false);
}

// Replaces a running push without broadcasting its end, as the time simply restarts at 0.
void UCharacterSmoothPushComponent::StartPush(float Speed, float Duration, bool bStopVelocity)
{
    SetComponentTickEnabled(true);
    PushSpeed = Speed;
    PushBackAnimationLength = Duration;
    bStopVelocityOnEnd = bStopVelocity;
    PushTime = 0.0f;
}

void UCharacterSmoothPushComponent::StartPushWithDistanceCurve(float Distance, UCurveFloat* Curve,
                                                               const FVector& Direction, float Duration,
                                                               bool bStopVelocity)
{
    StartPush(Distance, Duration, bStopVelocity);
    PushBackDistanceCurve = Curve;
    const double SizeSquared = Direction.SizeSquared();
    // Unit vectors are kept as they are and very short ones become zero; (3, 4, 0) turns into
    // (0.6, 0.8, 0).
    PushDirection = SizeSquared == 1.0
                        ? Direction
                        : (SizeSquared >= 1e-8 ? Direction.GetSafeNormal() : FVector::ZeroVector);
    bConfigurationMode = false;
    // Comes last because the prediction reads the direction, the curve and the mode set above.
    UpdateFallProofBypass();
}

void UCharacterSmoothPushComponent::StartPushWithConfiguration(
    const CharacterPushConfiguration& Configuration, const FVector& Direction, float Duration,
    bool bStopVelocity)
{
    StartPush(Configuration.PushDistance, Duration, bStopVelocity);
    SpeedCurve = Configuration.SpeedCurve;
    // Not normalized, so the vector's length scales the speed, both in the tick and in the
    // distance estimate.
    PushDirection = Direction;
    bConfigurationMode = true;
    UpdateFallProofBypass();
}

// Only moves the clock to the end; the next tick then passes it and does the closing work.
void UCharacterSmoothPushComponent::DeactivatePushBack(bool bStopVelocity)
{
    PushTime = PushBackAnimationLength;
    bStopVelocityOnEnd = bStopVelocity;
}

float UCharacterSmoothPushComponent::GetSpeedFactor(float Alpha) const
{
    if (bConfigurationMode)
    {
        return SpeedCurve.GetSpeedFactor(Alpha);
    }
    return PushBackDistanceCurve ? PushBackDistanceCurve->GetFloatValue(Alpha) : 1.0f;
}

void UCharacterSmoothPushComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                  FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    ACharacterBase* Owner = OwnerCharacter.Get();
    UCharacterMovementComponent* Movement = CharacterMovementComp.Get();
    if (PushBackAnimationLength < KindaSmall || !Owner || !Movement)
    {
        return;
    }
    PushTime += DeltaTime;
    if (PushBackAnimationLength < PushTime)
    {
        // Ticking and the bypass are shut down before the broadcast, so a listener that starts a
        // new push keeps its tick and its own bypass. No movement happens in this frame.
        SetComponentTickEnabled(false);
        if (bStopVelocityOnEnd)
        {
            Movement->Velocity = FVector::ZeroVector;
        }
        if (bBypassActive)
        {
            bBypassActive = false;
            Owner->EndFallProofBypass();
        }
        Owner->OnSmoothPushEnded.Broadcast();
        return;
    }
    const float Alpha = FMath::Clamp(PushTime / PushBackAnimationLength, 0.0f, 1.0f);
    Owner->AddMoveSmooth(PushDirection * PushSpeed * GetSpeedFactor(Alpha), DeltaTime);
}

// Runs at each push start, when a bypass from the previous push may still be on.
void UCharacterSmoothPushComponent::UpdateFallProofBypass()
{
    ACharacterBase* Owner = OwnerCharacter.Get();
    if (!Owner)
    {
        return;
    }
    if (bEnableFallProofBypass && Owner->CanBypassFallProof() && FindFallProofPassThrough())
    {
        if (!bBypassActive)
        {
            Owner->BeginFallProofBypass();
        }
        bBypassActive = true;
        return;
    }
    if (!bBypassActive)
    {
        return;
    }
    const UCharacterCollisionBypassComponent* Bypass = Owner->CollisionBypassComponent;
    // Still inside the barrier, so the bypass stays on until the tick ends this push.
    if (Bypass && Bypass->IsOverlappingFallProof())
    {
        return;
    }
    bBypassActive = false;
    Owner->EndFallProofBypass();
}

bool UCharacterSmoothPushComponent::FindFallProofPassThrough() const
{
    const ACharacterBase* Owner = OwnerCharacter.Get();
    const UWorld* World = GetWorld();
    const UCapsuleComponent* Capsule = Owner ? Owner->GetCapsuleComponent() : nullptr;
    const UCharacterMovementComponentBase* Movement =
        Owner ? Owner->GetCharacterMovementComponentBase() : nullptr;
    if (!World || !Capsule || !Movement)
    {
        return false;
    }
    const FVector Horizontal(PushDirection.X, PushDirection.Y, 0.0);
    const FVector Direction =
        Horizontal.SizeSquared() < 1e-8 ? FVector::ZeroVector : Horizontal.GetSafeNormal();
    float FactorSum = 0.0f;
    for (int32 Sample = 0; Sample < PushSamples; ++Sample)
    {
        FactorSum += GetSpeedFactor(PushSampleWidth * (static_cast<float>(Sample) + 0.5f));
    }
    // Speed times duration times the mean factor: speed 400 for 0.5 with a unit horizontal
    // direction and a factor of 1 gives 400 * 0.5 * 0.05 * 20 = 200.
    const float Expected = PushBackAnimationLength < KindaSmall
                               ? 0.0f
                               : static_cast<float>(Horizontal.Size()) * PushSpeed * PushBackAnimationLength *
                                     PushSampleWidth * FactorSum;
    const bool bHasDirection = FMath::Abs(Direction.X) > 0.0001 || FMath::Abs(Direction.Y) > 0.0001 ||
                               FMath::Abs(Direction.Z) > 0.0001;
    if (!bHasDirection || Expected <= 0.0001f)
    {
        return false;
    }

    const ECollisionChannel FallProof = Owner->GetFallProofChannel();
    // Object types are queried through a 32-bit mask, so higher channels can't be used.
    if (static_cast<int32>(FallProof) >= 32)
    {
        return false;
    }
    const float Radius = Capsule->GetScaledCapsuleRadius();
    const float HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
    const FVector Start = Owner->GetActorLocation();
    FHitResult Hit;
    const FCollisionQueryParams Params(FName(TEXT("FallProofBypass")), false, Owner);
    if (!World->SweepSingleByObjectType(Hit, Start, Start + Direction * Expected, FQuat::Identity,
                                        FCollisionObjectQueryParams(FallProof),
                                        FCollisionShape::MakeCapsule(Radius, HalfHeight), Params))
    {
        return false;
    }
    const FVector Normal = FVector(Hit.ImpactNormal.X, Hit.ImpactNormal.Y, 0.0).GetSafeNormal();
    // Compares cosines, so a smaller value means a wider angle. With a limit of 45 degrees
    // (0.707), a push 30 degrees off the normal (0.866) goes on and one at 60 (0.5) is refused.
    if (-FVector::DotProduct(Direction, Normal) < FMath::Cos(FMath::DegreesToRadians(MaxAngleFromWallNormal)))
    {
        return false;
    }

    // The lower bound of 5 keeps the loop moving forward when EdgeSearchStep is zero or negative.
    const int32 Step = static_cast<int32>(FMath::Max(EdgeSearchStep, 5.0f));
    const FVector Feet = Owner->GetCharacterFeetLocation();
    for (int32 Distance = static_cast<int32>(Hit.Distance); static_cast<float>(Distance) <= Expected;
         Distance += Step)
    {
        const FVector Probe =
            Feet + FVector::UpVector * HalfHeight + Direction * static_cast<double>(Distance);
        if (!Movement->IsOnGroundByLocation(Probe, HalfHeight + MinFallDepth))
        {
            // The first spot without ground decides. With radius 35, margin 10 and a gap at 120,
            // the push must cover 165, so 200 is enough and 150 is not.
            return Expected >= Radius + static_cast<float>(Distance) + PassThroughMargin;
        }
    }
    return false;
}
