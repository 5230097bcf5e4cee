// IBurnDetonationInterface: how the player's burn detonation sets up the detonation it spawned
// (the actor lives with the bullets, above the player).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UBurnDetonationInterface : public UInterface
{
    DECLARE_CLASS(UBurnDetonationInterface, UInterface)
};

class PRODUCTION_API IBurnDetonationInterface
{
    DECLARE_INTERFACE(IBurnDetonationInterface, UBurnDetonationInterface)
public:
    // Player deals the damage; Target is the burning character it burst from. Starts the detonation.
    virtual void InitializeBurnDetonation(AActor* Player, AActor* Target, bool bFromPool) = 0;
    // The target this detonation burst from: its own blast never detonates it again.
    virtual AActor* GetBurnTarget() const = 0;
};
