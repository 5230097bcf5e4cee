/*
 * Registers the combat room's enums and authored structs with the reflection system. No room logic
 * runs here: the code only describes the data that the wave and spawn code reads. A room holds a
 * list of waves, and several settings exist on both levels, as a room default and as a wave value
 * with its own override switch. Enum names are written out as strings, so renaming a value in C++
 * leaves its reflected name as it was.
 */
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"

#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "UObject/Reflection.h"

// The state also serves as a key: the wave code enters EndWave when a wave is done and looks up
// the room's cutscene under the same value.
IMPLEMENT_ENUM(ECombatRoomState, "/Script/Production")
{
    Enum.Value(ECombatRoomState::None, "None");
    Enum.Value(ECombatRoomState::StartCombatRoom, "StartCombatRoom");
    Enum.Value(ECombatRoomState::EndWave, "EndWave");
    Enum.Value(ECombatRoomState::EndCombatRoom, "EndCombatRoom");
}

// ManualActivate makes the room pause before a wave, provided that the wave overrides its mode.
// Alert does not hold the room back.
IMPLEMENT_ENUM(EWaveMode, "/Script/Production")
{
    Enum.Value(EWaveMode::Alert, "Alert");
    Enum.Value(EWaveMode::ManualActivate, "ManualActivate");
}

IMPLEMENT_ENUM(ECombatEvent, "/Script/Production")
{
    Enum.Value(ECombatEvent::OnStart, "OnStart");
    Enum.Value(ECombatEvent::OnEnd, "OnEnd");
    Enum.Value(ECombatEvent::OnReset, "OnReset");
    Enum.Value(ECombatEvent::Max, "Max");
}

IMPLEMENT_ENUM(EStalkerSpawnPolicy, "/Script/Production")
{
    Enum.Value(EStalkerSpawnPolicy::NoSpawn, "NoSpawn");
    Enum.Value(EStalkerSpawnPolicy::CanSpawn, "CanSpawn");
    Enum.Value(EStalkerSpawnPolicy::ForceSpawn, "ForceSpawn");
}

namespace
{
// Editable in the editor and visible to Blueprints. CPF_BlueprintReadOnly is absent, so Blueprints
// may write these fields too.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(CutScene, "/Script/Production")
{
    // The extra flag marks the cutscene as an instanced object belonging to this entry, not a
    // reference to a shared asset.
    REFLECT_PROPERTY(Struct, Cutscene, Edit | CPF_InstancedReference);
}

IMPLEMENT_STRUCT(CombatRoomLevelStream, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CombatRoomState, Edit);
    REFLECT_PROPERTY(Struct, Levels, Edit);
    REFLECT_PROPERTY(Struct, Operation, Edit);
    REFLECT_PROPERTY(Struct, LoadUnloadDelayTime, Edit);
    REFLECT_PROPERTY(Struct, bCollectGarbage, Edit);
}

IMPLEMENT_STRUCT(CombatRoomDestroyActors, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Actors, Edit);
}

IMPLEMENT_STRUCT(AIDestinationPoints, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ID, Edit);
    REFLECT_PROPERTY(Struct, Locations, Edit);
}

// SpawnTransform is drawn from a shuffled bag: with 3 transforms, three draws use each once before
// one comes back. A SpawnRandomRadius above 0 shifts the result in X and Y and keeps Z. The bag
// and the last drawn index are runtime state and are not registered here.
IMPLEMENT_STRUCT(AISpawnPoints, "/Script/Production")
{
    // IDs need not be unique: a lookup by ID takes the first matching list that has transforms, so
    // an empty list is passed over.
    REFLECT_PROPERTY(Struct, ID, Edit);
    REFLECT_PROPERTY(Struct, SpawnTransform, Edit);
    REFLECT_PROPERTY(Struct, SpawnRandomRadius, Edit);
    REFLECT_PROPERTY(Struct, bOverrideCutsceneTransforms, Edit);
    REFLECT_PROPERTY(Struct, EliteCutsceneTransform, Edit);
    REFLECT_PROPERTY(Struct, PlayerCutsceneTransform, Edit);
}

IMPLEMENT_STRUCT(ReferenceTransformInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Key, Edit);
    REFLECT_PROPERTY(Struct, Transform, Edit);
}

IMPLEMENT_STRUCT(Wave, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SpawnParameters, Edit);
    REFLECT_PROPERTY(Struct, SpawnDelay, Edit);
    REFLECT_PROPERTY(Struct, bOverrideWaveMode, Edit);
    REFLECT_PROPERTY(Struct, WaveMode, Edit);
    REFLECT_PROPERTY(Struct, FightAreaTriggerBox, Edit);
    REFLECT_PROPERTY(Struct, bCanSpawnWaveDuringCutscene, Edit);
    REFLECT_PROPERTY(Struct, bOverrideTokenAmount, Edit);
    REFLECT_PROPERTY(Struct, TokenAmount, Edit);
    REFLECT_PROPERTY(Struct, bOverrideTokenCooldown, Edit);
    REFLECT_PROPERTY(Struct, TokenCooldown, Edit);
    REFLECT_PROPERTY(Struct, bOverrideFilter, Edit);
    REFLECT_PROPERTY(Struct, FilterMap, Edit);
    REFLECT_PROPERTY(Struct, bOverrideExpMultiplier, Edit);
    REFLECT_PROPERTY(Struct, ExpMultiplier, Edit);
    REFLECT_PROPERTY(Struct, bOverrideNextWaveConditionAmount, Edit);
    REFLECT_PROPERTY(Struct, NextWaveConditionAmount, Edit);
}

IMPLEMENT_STRUCT(CombatRoomData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bIsUnloadCombatMemeberOnPlayerDead, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideIsEnableAgentCheck, Edit);
    REFLECT_PROPERTY(Struct, bIsEnableAgentCheck, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideDAPlayerAnimations, Edit);
    REFLECT_PROPERTY(Struct, AnimationAssets, Edit);
    // The runtime waves are built from this list in the same order, so a change here has no effect
    // on them until they are rebuilt.
    REFLECT_PROPERTY(Struct, WaveList, Edit);
    REFLECT_PROPERTY(Struct, BlockZone, Edit);
    REFLECT_PROPERTY(Struct, ActivationBoxes, Edit);
    REFLECT_PROPERTY(Struct, LoadCombatRoomBoxes, Edit);
    REFLECT_PROPERTY(Struct, UnloadCombatRoomBoxes, Edit);
    REFLECT_PROPERTY(Struct, bUseSpawnPointActor, Edit);
    REFLECT_PROPERTY(Struct, SpawnTransforms, Edit);
    REFLECT_PROPERTY(Struct, AIDestinations, Edit);
    REFLECT_PROPERTY(Struct, NextWaveConditionAmount, Edit);
    // Keyed by room state. A state without an entry simply has no cutscene.
    REFLECT_PROPERTY(Struct, Cutscenes, Edit);
    REFLECT_PROPERTY(Struct, LevelStreams, Edit);
    REFLECT_PROPERTY(Struct, DestroyActors, Edit);
    REFLECT_PROPERTY(Struct, bIsBossCombatRoom, Edit);
    REFLECT_PROPERTY(Struct, BossID, Edit);
    REFLECT_PROPERTY(Struct, bDestroyCombatRoomAfterUnloading, Edit);
    REFLECT_PROPERTY(Struct, bIsFinalCombatRoom, Edit);
    REFLECT_PROPERTY(Struct, CombatRoomFilters, Edit);
    REFLECT_PROPERTY(Struct, CombatRoomFilterMap, Edit);
    REFLECT_PROPERTY(Struct, DefaultWaveMode, Edit);
    REFLECT_PROPERTY(Struct, FightAreaTriggerBoxes, Edit);
    REFLECT_PROPERTY(Struct, TokenAmount, Edit);
    REFLECT_PROPERTY(Struct, TokenCooldown, Edit);
    REFLECT_PROPERTY(Struct, ExpMultiplier, Edit);
}
