// USpawnWaveCombat: one wave of a running combat room, made by the room for each of its waves; it
// spawns the wave's enemies one at a time through the room's character pool.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class PRODUCTION_API USpawnWaveCombat : public UObject
{
    DECLARE_CLASS(USpawnWaveCombat, UObject)
};
