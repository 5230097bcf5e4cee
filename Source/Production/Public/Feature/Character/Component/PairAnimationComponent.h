// UPairAnimationComponent: plays the paired animations of two characters (drains, executions).
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UPairAnimationComponent : public UActorComponent
{
    DECLARE_CLASS(UPairAnimationComponent, UActorComponent)
};
