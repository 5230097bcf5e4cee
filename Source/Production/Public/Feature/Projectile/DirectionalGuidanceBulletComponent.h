// UDirectionalGuidanceBulletComponent: steers the guided bullets aimed at this character.
// Characters create it in their constructor; it works only while something asks it to.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UDirectionalGuidanceBulletComponent : public UActorComponent
{
    DECLARE_CLASS(UDirectionalGuidanceBulletComponent, UActorComponent)
};
