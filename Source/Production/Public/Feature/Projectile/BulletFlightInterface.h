// IBulletFlightInterface: what a pooled bullet tells the pieces below the bullets (the player's
// aim bullet time) about its flight.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UBulletFlightInterface : public UInterface
{
    DECLARE_CLASS(UBulletFlightInterface, UInterface)
};

class PRODUCTION_API IBulletFlightInterface
{
    DECLARE_INTERFACE(IBulletFlightInterface, UBulletFlightInterface)
public:
    // Shot, not stopped, and moving.
    virtual bool IsBulletInFlight() const { return false; }

    // Whether Actor is a bullet in flight (false for none and for actors that are no bullets).
    static bool IsActorInFlight(const AActor* Actor);
};
