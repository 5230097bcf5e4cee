// UCombatControlComponent: a character's attack budget. Its total power is a filtered variable
// the character registers under CombatPower, so filters can raise or lower it.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/FilterTypes.h"

class PRODUCTION_API UCombatControlComponent : public UActorComponent
{
    DECLARE_CLASS(UCombatControlComponent, UActorComponent)
public:
    FilterIntegerVariable TotalPower;
};
