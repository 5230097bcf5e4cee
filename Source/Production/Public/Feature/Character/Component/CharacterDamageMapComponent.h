// UCharacterDamageMapComponent: keeps the damage a character took, by attacker.
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class UCharacterDamageMapComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterDamageMapComponent, UActorComponent)
};
