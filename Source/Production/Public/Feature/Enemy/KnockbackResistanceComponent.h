// UKnockbackResistanceComponent: an enemy's knock-down resistance window: while it is open, one
// knock-down the enemy would take is consumed instead.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UKnockbackResistanceComponent : public UActorComponent
{
    DECLARE_CLASS(UKnockbackResistanceComponent, UActorComponent)
public:
    // Uses the open window up; false when none is open.
    bool TryConsume();
    void ResetResistance();

    bool bResistanceActive = false;
};
