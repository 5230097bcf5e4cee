// UCharacterPlayMontageComponent: plays the character's montages and keeps the record of the last play.
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UCharacterPlayMontageComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterPlayMontageComponent, UActorComponent)
};
