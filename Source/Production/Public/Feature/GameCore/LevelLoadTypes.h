// Streaming vocabulary shared by the level records of the main save and the level scripts.
//
// Rules a caller must know:
// - The enumerator values are stored in save slots: never renumber them.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

// The state a streaming level is kept in.
enum class ELevelLoadState : uint8
{
    Load = 0,
    Unload = 1,
    Hide = 2,
};
DECLARE_ENUM(ELevelLoadState)
