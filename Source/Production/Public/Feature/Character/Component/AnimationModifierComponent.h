// UAnimationModifierComponent: adjusts the character's animation at run time (play rates, blends).
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UAnimationModifierComponent : public UActorComponent
{
    DECLARE_CLASS(UAnimationModifierComponent, UActorComponent)
};
