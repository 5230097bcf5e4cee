// UPlayerAnimationChooserComponent: picks the player's animations from chooser tables. This first version is
// the component the player carries.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UPlayerAnimationChooserComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerAnimationChooserComponent, UActorComponent)
public:
};
