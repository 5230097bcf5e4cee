// UInteractorComponent: the sphere on the player that finds the interactables in reach, decides
// which may be used now and shows or hides their prompts. So far it is the component that the
// interactables' hover events name; the finding and choosing are not built yet.
#pragma once

#include "Components/SphereComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UInteractorComponent : public USphereComponent
{
    DECLARE_CLASS(UInteractorComponent, USphereComponent)
};
