/*
 * Hooks the intro and outro cutscenes of a stamp enemy into a combat room's table of cutscenes by
 * room state. The outro goes under the end of the room; the place of the intro depends on which
 * wave holds the stamp enemy.
 */
#include "Feature/Encounter/RandomWave/RoguelikeRoomCutscenes.h"

#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "UObject/UObjectGlobals.h"

namespace
{
USingleCutsceneCombat* MakeSingle(ACombatRoom* Room, const CutSceneWave& Wave)
{
    // The room is the outer object, so the cutscene belongs to it.
    USingleCutsceneCombat* Single = NewObject<USingleCutsceneCombat>(Room);
    Single->CutSceneDataTable = Wave.CutSceneDataTable;
    Single->LSSettings = Wave.LSSettings;
    Single->ApplyCutSceneWave(Wave);
    return Single;
}
} // namespace

void ApplyRoguelikeRoomCutscenes(ACombatRoom* CombatRoom, const RoguelikeStampEnemyEntry& StampEntry,
                                 int32 StampWaveIndex)
{
    // A cutscene counts as present only if its data table is set.
    const bool bIntro = StampEntry.IntroCutscene.CutSceneDataTable != nullptr;
    const bool bOutro = StampEntry.OutroCutscene.CutSceneDataTable != nullptr;
    if (!CombatRoom || (!bIntro && !bOutro))
    {
        return;
    }
    TMap<ECombatRoomState, ::CutScene>& Cutscenes = CombatRoom->CombatRoomData.Cutscenes;
    // No wave comes before the first one, so the intro is tied to the start of the room.
    if (bIntro && StampWaveIndex < 1)
    {
        Cutscenes.FindOrAdd(ECombatRoomState::StartCombatRoom).Cutscene =
            MakeSingle(CombatRoom, StampEntry.IntroCutscene);
    }
    else if (bIntro)
    {
        UCutsceneByWaveIndexInstance* ByWave = NewObject<UCutsceneByWaveIndexInstance>(CombatRoom);
        // Keyed by the wave before the stamp wave: index 3 is stored under 2, at the end of that
        // wave.
        ByWave->CutSceneWaves.Add(static_cast<uint8>(StampWaveIndex - 1), StampEntry.IntroCutscene);
        ByWave->ApplyCutSceneWave(StampEntry.IntroCutscene);
        Cutscenes.FindOrAdd(ECombatRoomState::EndWave).Cutscene = ByWave;
    }
    if (bOutro)
    {
        Cutscenes.FindOrAdd(ECombatRoomState::EndCombatRoom).Cutscene =
            MakeSingle(CombatRoom, StampEntry.OutroCutscene);
    }
}
