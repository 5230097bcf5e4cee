// FModifyContextOptions: how adding or removing an input mapping context takes effect.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct ENGINE_API FModifyContextOptions
{
    DECLARE_STRUCT(FModifyContextOptions)
    // Keys held when the change happens are ignored until they are released.
    bool bIgnoreAllPressedKeysUntilRelease = true;
    // The change applies at once instead of at the next input update.
    bool bForceImmediately = false;
    // The player's key-mapping settings are told about the change.
    bool bNotifyUserSettings = false;
};
