// UPlayerExecutionFocusComponent: the enemies the player may execute and the one it aims at. This first
// version is the component the player carries.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UPlayerExecutionFocusComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerExecutionFocusComponent, UActorComponent)
public:
};
