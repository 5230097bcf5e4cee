/*
 * Registers the assets that describe a run: the run config names the run class and links a biome
 * and a combat config, while the biome config holds its level, chunk chooser table and history
 * depths.
 */
#include "Feature/Roguelike/RoguelikeRunConfig.h"

#include "ChooserTable.h"
#include "Engine/World.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeBiomeConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BiomeId, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PersistentLevel, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ChunkChooserTable, CPF_Edit | CPF_BlueprintVisible);
    // Registered without a switch of its own, unlike the sub-chunk depth, which is paired with
    // bOverrideSubChunkHistoryDepth.
    REFLECT_PROPERTY(Class, ChunkHistoryDepthOverride, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bOverrideSubChunkHistoryDepth, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SubChunkHistoryDepthOverride, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(URoguelikeRunConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RunClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BiomeConfig, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CombatConfig, CPF_Edit | CPF_BlueprintVisible);
}
