// ULedgeLandingAssistComponent: helps the player land on a ledge it barely reaches. This first version is the
// component the player carries.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API ULedgeLandingAssistComponent : public UActorComponent
{
    DECLARE_CLASS(ULedgeLandingAssistComponent, UActorComponent)
public:
};
