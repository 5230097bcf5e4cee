// UHitStopRunnerComponent: runs the hit stops of a character (the short freeze of a landed or taken hit).
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class UHitStopRunnerComponent : public UActorComponent
{
    DECLARE_CLASS(UHitStopRunnerComponent, UActorComponent)
};
