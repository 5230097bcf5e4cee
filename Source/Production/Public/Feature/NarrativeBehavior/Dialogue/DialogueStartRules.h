// DialogueStartRules: when a conversation may start from the player: the NPC's and the dialogue actor's
// interaction and the dialogue trigger box ask the same.
#pragma once

#include "CoreMinimal.h"

class ACharacterPlayerBase;
class UObject;

namespace DialogueStartRules
{
// The player character of the object's world when it is the game's player, else null.
PRODUCTION_API ACharacterPlayerBase* GetPlayer(const UObject* WorldContextObject);
// Idle, not jumping, not sprinting and on the ground (false for null).
PRODUCTION_API bool IsPlayerSettled(const ACharacterPlayerBase* Player);
} // namespace DialogueStartRules
