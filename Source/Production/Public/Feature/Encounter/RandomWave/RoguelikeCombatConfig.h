// URoguelikeCombatConfig: the enemies of a roguelike run's combat rooms (the first room's, the
// wave pools, the elite and stalker pools and stamp enemies) and the budget of each difficulty
// level. Data only; the run's combat rooms draw from it.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"

class ACharacterAIBase;
class UAnimMontage;
class ULevelSequence;

// One enemy a wave may draw.
struct PRODUCTION_API RoguelikeEnemyEntry
{
    DECLARE_STRUCT(RoguelikeEnemyEntry)
    TSubclassOf<ACharacterAIBase> CharacterAIClass;
    bool bSpawnsAlone = false;
    // An entry costing 0 or less is never drawn.
    int32 SpawnCost = 1;
    int32 TokensAddedOnDeath = 0;
    float TokenCooldownRemovedOnDeath = 0.0f;
    UAnimMontage* SpawnAnimMontage = nullptr;
    TSoftObjectPtr<ULevelSequence> IntroLevelSequence;
};

// A stamp enemy, added to an elite or stalker room as a wave of its own.
struct PRODUCTION_API RoguelikeStampEnemyEntry : public RoguelikeEnemyEntry
{
    DECLARE_STRUCT(RoguelikeStampEnemyEntry, RoguelikeEnemyEntry)
    // Played before and after the stamp enemy's wave.
    ::CutSceneWave IntroCutscene;
    ::CutSceneWave OutroCutscene;
};

// The budget and enemy count of one difficulty level; an unedited entry spawns nothing.
struct PRODUCTION_API RoguelikeDifficultyEntry
{
    DECLARE_STRUCT(RoguelikeDifficultyEntry)
    // The key rooms ask for.
    int32 DifficultyLevel = 1;
    float SpawnBudget = 0.0f;
    ::IntRange EnemyCount;
    bool bLimitCharacterType = false;
    FGameplayTag LimitedCharacterType;
    int32 MaxOfLimitedCharacterType = 0;
};

class PRODUCTION_API URoguelikeCombatConfig : public UDataAsset
{
    DECLARE_CLASS(URoguelikeCombatConfig, UDataAsset)
public:
    // The most enemies a difficulty may ask of one wave, and the most tokens an entry may add.
    static constexpr int32 MaxEnemiesPerWave = 1000;
    static constexpr int32 MaxTokensPerEntry = 1000;

    // Puts counts, ranges and budgets outside what a wave can use back to their defaults, and
    // warns of entries that can never spawn, each with the asset and the field.
    void PostLoad() override;

    TArray<TSubclassOf<ACharacterAIBase>> FirstCombatRoomEnemies;
    // The room's enemies are placed as soon as its chunk is ready.
    bool bPrePlaceEnemiesAtLevelReady = true;
    TArray<RoguelikeEnemyEntry> WaveEnemies;
    TArray<RoguelikeEnemyEntry> EliteRoomEnemies;
    TArray<RoguelikeEnemyEntry> StalkerRoomEnemies;
    TArray<RoguelikeStampEnemyEntry> EliteEnemies;
    TArray<RoguelikeStampEnemyEntry> StalkerEnemies;
    TArray<RoguelikeDifficultyEntry> Difficulties;
};
