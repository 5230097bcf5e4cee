// USpawnInstanceCharacter: the spawner object of one wave entry: it knows what character the
// entry stands for. Abstract; the enemy spawner derives from it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class USpawnInstanceCharacter : public UObject
{
    DECLARE_CLASS(USpawnInstanceCharacter, UObject)
};
