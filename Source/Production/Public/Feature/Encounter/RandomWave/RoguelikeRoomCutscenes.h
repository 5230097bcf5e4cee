// ApplyRoguelikeRoomCutscenes: the stamped enemy's introduction and farewell as cutscenes of the
// combat room whose waves were just built with the stamp wave last. The introduction plays at the
// room's start when the stamp wave is the only wave, else at the end of the wave before it; the
// farewell at the room's end. Only those room states are replaced; nothing changes when the entry
// sets neither cutscene (a cutscene wave counts as set when it names a cutscene table).
#pragma once

#include "CoreMinimal.h"

class ACombatRoom;
struct RoguelikeStampEnemyEntry;

PRODUCTION_API void ApplyRoguelikeRoomCutscenes(ACombatRoom* CombatRoom,
                                                const RoguelikeStampEnemyEntry& StampEntry,
                                                int32 StampWaveIndex);
