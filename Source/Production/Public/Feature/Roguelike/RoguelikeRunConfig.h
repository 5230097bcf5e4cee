// URoguelikeRunConfig: one roguelike run as content authors it (its state machine class, its biome
// and its combat), and URoguelikeBiomeConfig: the biome's level, chunk chooser and history depths.
// Both are data only; URoguelikeSettings::RunConfigs names the runs by identifier.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "UObject/SoftObjectPtr.h"

class UChooserTable;
class UFSMRoguelikeRun;
class URoguelikeCombatConfig;
class UWorld;

class PRODUCTION_API URoguelikeBiomeConfig : public UDataAsset
{
    DECLARE_CLASS(URoguelikeBiomeConfig, UDataAsset)
public:
    // Shown on the end screen as text.
    FName BiomeId;
    // Where the run travels when it starts.
    TSoftObjectPtr<UWorld> PersistentLevel;
    // Chooses chunk assets by chunk type.
    UChooserTable* ChunkChooserTable = nullptr;
    // Per chunk type, replaces the settings' default history depth.
    TMap<ERoguelikeChunkType, int32> ChunkHistoryDepthOverride;
    bool bOverrideSubChunkHistoryDepth = false;
    int32 SubChunkHistoryDepthOverride = 0;
};

class PRODUCTION_API URoguelikeRunConfig : public UDataAsset
{
    DECLARE_CLASS(URoguelikeRunConfig, UDataAsset)
public:
    TSoftClassPtr<UFSMRoguelikeRun> RunClass;
    URoguelikeBiomeConfig* BiomeConfig = nullptr;
    URoguelikeCombatConfig* CombatConfig = nullptr;
};
