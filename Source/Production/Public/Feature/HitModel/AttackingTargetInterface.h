// AttackingTargetInterface: an attacker that knows whom it attacks (the player: its temporary
// lock, lock-on or soft-lock target; an enemy: its perceived target). Traces and notifies aim at it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;

class PRODUCTION_API UAttackingTargetInterface : public UInterface
{
    DECLARE_CLASS(UAttackingTargetInterface, UInterface)
};

class PRODUCTION_API IAttackingTargetInterface
{
    DECLARE_INTERFACE(IAttackingTargetInterface, UAttackingTargetInterface)

    // The actor being attacked, or null.
    virtual AActor* GetAttackingTarget() const { return nullptr; }
};
