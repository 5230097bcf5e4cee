// USFXHitImpactComponent: the hit-impact sounds and effects a character plays when it is struck.
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API USFXHitImpactComponent : public UActorComponent
{
    DECLARE_CLASS(USFXHitImpactComponent, UActorComponent)
};
