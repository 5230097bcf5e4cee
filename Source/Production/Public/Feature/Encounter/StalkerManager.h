// AStalkerManager: the level's stalker manager actor; found by class (the first one in the world).
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class PRODUCTION_API AStalkerManager : public AActor
{
    DECLARE_CLASS(AStalkerManager, AActor)
};
