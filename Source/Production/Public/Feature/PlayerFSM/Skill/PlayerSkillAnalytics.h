// The analytics action events of the player's skill states.
#pragma once

#include "CoreMinimal.h"

// Tells the analytics of an action of the player, with a count when Count is not negative; the log
// shows it either way.
PRODUCTION_API void SendPlayerSkillAction(const TCHAR* Action, int32 Count = -1);
