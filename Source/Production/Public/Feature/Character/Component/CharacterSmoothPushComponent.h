// UCharacterSmoothPushComponent: pushes its character along a direction over a duration, with a
// speed shaped by a curve, and lets it pass the fall-proof walls when the push would carry it over
// a drop. Characters create it in their constructor; it ticks while a push runs.
//
// Rules a caller must know:
// - The distance value of a push is its speed (units per second at factor 1); the factor comes
//   from PushBackDistanceCurve (distance-curve form, 1 without a curve) or from the configuration's
//   SpeedCurve (configuration form).
// - A push ends in the first update after its time passed the duration: the velocity is zeroed
//   with the stop-velocity flag, a bypass it began ends, OnSmoothPushEnded is broadcast. A push of
//   duration 0 never moves and never ends by itself.
// - A new push replaces the running one; the bypass it began stays while the next push needs it
//   or the capsule still overlaps a fall-proof wall.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UCharacterMovementComponent;
class UCurveFloat;

class PRODUCTION_API UCharacterSmoothPushComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterSmoothPushComponent, UActorComponent)
public:
    UCharacterSmoothPushComponent();
    explicit UCharacterSmoothPushComponent(const FObjectInitializer& ObjectInitializer);

    TWeakObjectPtr<UCharacterMovementComponent> CharacterMovementComp;
    TWeakObjectPtr<ACharacterBase> OwnerCharacter;
    UCurveFloat* PushBackDistanceCurve = nullptr;
    float PushBackAnimationLength = 0.0f;
    ::SpeedCurve SpeedCurve;
    bool bEnableFallProofBypass = true;
    float MaxAngleFromWallNormal = 40.0f;
    float EdgeSearchStep = 25.0f;
    float MinFallDepth = 200.0f;
    float PassThroughMargin = 30.0f;

    void StartPushWithDistanceCurve(float Distance, UCurveFloat* Curve, const FVector& Direction,
                                    float Duration, bool bStopVelocity);
    void StartPushWithConfiguration(const CharacterPushConfiguration& Configuration, const FVector& Direction,
                                    float Duration, bool bStopVelocity);
    // The push ends in the next update, with this stop-velocity flag.
    void DeactivatePushBack(bool bStopVelocity);
    float GetSpeedFactor(float Alpha) const;
    void UpdateFallProofBypass();
    bool FindFallProofPassThrough() const;
    bool IsBypassActive() const { return bBypassActive; }
    const FVector& GetPushDirection() const { return PushDirection; }
    float GetPushSpeed() const { return PushSpeed; }

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void StartPush(float Speed, float Duration, bool bStopVelocity);

    float PushSpeed = 0.0f;
    FVector PushDirection = FVector::ZeroVector;
    float PushTime = 0.0f;
    bool bStopVelocityOnEnd = false;
    bool bConfigurationMode = false;
    bool bBypassActive = false;
};
