// UPerfectDodgeCollisionComponent: the sphere around the player that a dodge opens for a moment;
// an attack that meets it while it is active was dodged perfectly. This first version keeps the
// window's active flag and type; the dodge states open and close it.
#pragma once

#include "Components/SphereComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UPerfectDodgeCollisionComponent : public USphereComponent
{
    DECLARE_CLASS(UPerfectDodgeCollisionComponent, USphereComponent)
public:
    bool bIsActive = false;
    uint8 WindowType = 0;
};
