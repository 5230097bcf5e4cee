// UCharacterSmoothPushComponent: pushes its character along a direction over time.
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UCharacterSmoothPushComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterSmoothPushComponent, UActorComponent)
};
