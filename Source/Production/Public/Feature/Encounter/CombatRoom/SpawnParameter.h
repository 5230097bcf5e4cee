// SpawnParameter: one spawn entry of a wave (or one pre-placed member): where the enemy appears,
// where it goes, the spawner that draws it and how it enters. CombatRoomLoopSettings: what a
// combat room changes on one loop of a stage run (the spawn budget and the boss class).
//
// Rules a caller must know:
// - BuildSpawnInstanceFromClass gives an entry whose spawner describes the enemy class's defaults
//   (weapons, character types, rank, subtree overrides, AI modes); the spawner lives in the
//   transient package, so the caller keeps the entry (or its spawner) referenced.
// - OverrideBossSpawnClass changes only entries of rank Boss (the spawner's rank override, else
//   the class default's rank); it answers whether the entry holds BossClass afterwards.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "Math/Transform.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"

class ACharacterAIBase;
class UAnimMontage;
class ULevelSequence;
class USpawnInstanceCharacter;

struct PRODUCTION_API SpawnParameter
{
    DECLARE_STRUCT(SpawnParameter)

    FName SpawnLocationID;
    FName DestinationID;
    USpawnInstanceCharacter* Spawner = nullptr;
    int32 SpawnAmount = 1;
    NOT_OWNED UAnimMontage* SpawnAnimMontage = nullptr;
    TSoftObjectPtr<ULevelSequence> IntroLevelSequence;
    FMovieSceneSequencePlaybackSettings IntroSequenceSettings;
    bool bIntroSequenceRelativeToActor = true;
    FName UniqueID;
    FTransform StartInGameTransform = FTransform::Identity;
};

struct PRODUCTION_API CombatRoomLoopSettings
{
    DECLARE_STRUCT(CombatRoomLoopSettings)

    // Above 0: replaces the difficulty entry's own budget for every drawn wave.
    float SpawnBudget = 0.0f;
    // When set, the room's Boss-rank enemies become this class.
    TSubclassOf<ACharacterAIBase> BossClass;

    bool OverrideBossSpawnClass(SpawnParameter& InOutSpawnParameter) const;
};

// A default entry whose spawner is made from the enemy class's defaults; false (the entry left
// alone) without a class or its default object.
PRODUCTION_API bool BuildSpawnInstanceFromClass(TSubclassOf<ACharacterAIBase> EnemyClass,
                                                SpawnParameter& OutSpawnParameter);
