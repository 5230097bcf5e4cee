// UCharacterMoveToTargetComponent: moves its character up to a target with a montage.
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UCharacterMoveToTargetComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterMoveToTargetComponent, UActorComponent)
};
