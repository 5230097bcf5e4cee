// FInputIconControllerQuery: whether the player's gamepad is a PlayStation controller, which the
// input-icon lookup asks to pick the DualSense icons. The platform's subsystem binds the answer
// when it starts; unbound, or without a game instance, the answer is no.
#pragma once

#include "CoreMinimal.h"

class UGameInstance;

struct PRODUCTION_API FInputIconControllerQuery
{
    using FQuery = bool (*)(const UGameInstance& GameInstance);

    // Binds Query (null unbinds) and returns the query bound before.
    static FQuery Bind(FQuery Query);
    static bool IsPlayStationControllerConnected(const UGameInstance* GameInstance);
};
