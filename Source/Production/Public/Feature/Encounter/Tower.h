// ATower: a tower of an encounter. Its body hides what stands behind it from the player's qi-drain
// sight.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class PRODUCTION_API ATower : public AActor
{
    DECLARE_CLASS(ATower, AActor)
};
