// UBulletReturnFlightComponent: makes a bullet in flight come back to the character that threw it,
// like a boomerang. The bullet flies out until it is MaxTravelDistance from where it started (or
// OvershootDistanceAfterTarget past its target), slows to a standstill over ApexStallDuration, then
// flies back level at its launch speed, turning toward the caster faster as it nears, and is
// caught within CatchRadius (horizontally): OnReturnCaught, then back to its pool.
//
// Rules a caller must know:
// - It takes over the velocity of its bullet's movement every tick while the bullet flies; any
//   stop of the flight puts it back to Idle.
// - A caster that is gone or dead ends the bullet at once.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ABulletActorBase;

struct PRODUCTION_API BulletReturnFlightSettings
{
    DECLARE_STRUCT(BulletReturnFlightSettings)

    float MaxTravelDistance = 1500.0f;
    float OvershootDistanceAfterTarget = 300.0f;
    float ApexStallDuration = 0.12f;
    float InitialReturnTurnRate = 180.0f;
    float MaxReturnTurnRate = 720.0f;
    float TurnRateRampStartDistance = 800.0f;
    float TurnRateRampEndDistance = 400.0f;
    float CatchRadius = 180.0f;
};

enum class EReturnFlightPhase : uint8
{
    Idle = 0,
    Outbound = 1,
    ApexStall = 2,
    Returning = 3,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnReturnCaught, ABulletActorBase*, Bullet, AActor*, Caster);

class PRODUCTION_API UBulletReturnFlightComponent : public UActorComponent
{
    DECLARE_CLASS(UBulletReturnFlightComponent, UActorComponent)
public:
    UBulletReturnFlightComponent();

    BulletReturnFlightSettings Settings;
    FOnReturnCaught OnReturnCaught;

    EReturnFlightPhase GetPhase() const { return Phase; }
    // The turn rate, in degrees per second, at horizontal distance Distance from the caster.
    float GetTurnRate(float Distance) const;

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void ResetFlight();
    // Outbound: turns at the far point; false while it flies on.
    bool ShouldTurn(const ABulletActorBase& Bullet, const FVector& Velocity,
                    const FVector* TargetPoint) const;

    TWeakObjectPtr<ABulletActorBase> OwnerBullet;
    EReturnFlightPhase Phase = EReturnFlightPhase::Idle;
    FVector StartLocation = FVector::ZeroVector;
    float LaunchSpeed = 0.0f;
    float StallTimeLeft = 0.0f;
    float ApexSpeed = 0.0f;
    FVector ApexDirection = FVector::ZeroVector;
};
