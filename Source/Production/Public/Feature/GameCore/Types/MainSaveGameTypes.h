// The records of the main save (UMainSaveGame): the character's permanent progression, the level
// being played, the per-level collectibles, the chapter position and the arena result. Each
// record carries its defaults, so a save written before a field existed loads with that field at
// its default.
//
// Rules a caller must know:
// - These are the save format: renaming or retyping a field loses its value in existing saves.
// - The game instance keeps working copies of CharacterProgressionData,
//   CurrentLevelProgressionSaveData, LevelsProgressionSaveData and ChapterProgressionSaveData;
//   its Save... operations copy them into the save and Load... copy them back.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/CodexTypes.h"
#include "Feature/GameCore/Types/LevelLoadTypes.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "GameplayTagContainer.h"
#include "Math/Transform.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"

class UWorld;

// The progression that survives levels.
struct PRODUCTION_API CharacterProgressionData
{
    DECLARE_STRUCT(CharacterProgressionData)
    TMap<EPlayerCurrencyType, int32> Currencies;
    ::SkillCharacterData SkillCharacterData;
    TArray<FGameplayTag> ObjectProgressTags;
    TArray<CodexSaveDataItem> CodexSaveData;
    // Levels that count as unlocked; each chapter save adds the level before the new position.
    TArray<FName> UnlockedLevelID;
    int32 MaxHitPointUpgradeCount = 0;
    int32 MaxQiUpgradeCount = 0;
    int32 AttackUpgradeCount = 0;
    int32 MaxHitPointFragments = 0;
    int32 MaxQiFragments = 0;
    // -1: no ignite-skill slot selected.
    int32 SelectedIgniteSkillSlot = -1;
    EQuickShotProjectileType SelectedQuickShotProjectile = EQuickShotProjectileType::QuickShot;
    // Temporary progression: the permanent skills (and, when bBackupIncludesStats, the three
    // upgrade counts) set aside while a temporary skill set is active.
    bool bUseTemporaryProgression = false;
    ::SkillCharacterData BackupCharacterData;
    FName TempCharacterID;
    bool bBackupIncludesStats = false;
    int32 BackupMaxHitPointUpgradeCount = 0;
    int32 BackupMaxQiUpgradeCount = 0;
    int32 BackupAttackUpgradeCount = 0;
    TArray<FName> BossRewardPaidRunIds;
    StageRunProgressionData StageRunProgression;
    TArray<FName> PlayedOncePerPlaythroughCutsceneIDs;

    // Codex entries: at most one item per tag; a tag without one counts as Veiled, not to notify.
    // The state of the tag's item; Veiled without one.
    ECodexState GetCodexEntryState(const FGameplayTag& CodexTag) const;
    // A changed state raises the item's notify flag; the same state changes nothing. A tag
    // without an item gets one, with the flag raised, whatever the state.
    void SetCodexEntryState(const FGameplayTag& CodexTag, ECodexState NewState);
    // Lowers the item's notify flag; nothing for a tag without one.
    void ClearCodexEntryNotify(const FGameplayTag& CodexTag);

    // Temporary progression steps on this record.
    // Backs up skills and upgrade counts; the current skills become the temporary set.
    void BeginTemporaryFromCurrent();
    // Backs up the skills only; the given set and character configuration become current.
    void BeginTemporaryFrom(const ::SkillCharacterData& TemporarySkills, FName CharacterID);
    // Back to the backed-up skills (and counts, when backed up); the markers cleared.
    void RestoreFromTemporary();
    // The temporary skills stay as the permanent ones; the markers cleared, counts untouched.
    void CommitTemporary();

private:
    void ClearTemporaryMarkers();
};

struct PRODUCTION_API CheckPointData
{
    DECLARE_STRUCT(CheckPointData)
    FName LevelName;
    FName UniqueID;
    // Identity by default: no rotation, the origin, scale 1.
    FTransform CurrentPlayerTransform;
    float CurrentPlayerHP = 0.0f;
    float CurrentPlayerQi = 0.0f;
    float CurrentPlayerIgniteGauge = 0.0f;
};

struct PRODUCTION_API CombatRoomSaveData
{
    DECLARE_STRUCT(CombatRoomSaveData)
    bool bIsPass = false;
    bool bSummonCacheMonster = false;
};

struct PRODUCTION_API LevelToLoadSaveData
{
    DECLARE_STRUCT(LevelToLoadSaveData)
    TSoftObjectPtr<UWorld> Level;
    ELevelLoadState LoadState = ELevelLoadState::Load;
};

struct PRODUCTION_API DoorSaveData
{
    DECLARE_STRUCT(DoorSaveData)
    FName UniqueID;
    bool bIsOpenFontDoor = false;
};

// The state of the level being played.
struct PRODUCTION_API CurrentLevelProgressionSaveData
{
    DECLARE_STRUCT(CurrentLevelProgressionSaveData)
    ::CheckPointData CheckPointData;
    TMap<FName, bool> CheckPointCollisionData;
    TMap<FName, CombatRoomSaveData> CombatZoneData;
    TArray<FName> KilledCharacterID;
    TArray<LevelToLoadSaveData> LevelToLoads;
    TArray<FName> IndependentRoomID;
    TArray<::DoorSaveData> DoorID;
    TArray<FName> ObjectID;
    TArray<FName> StalkerCombatZoneUniqueIDs;
};

// The collectibles of one level.
struct PRODUCTION_API LevelsProgressionSaveData
{
    DECLARE_STRUCT(LevelsProgressionSaveData)
    TSoftObjectPtr<UWorld> ProgressLevelData;
    TMap<FName, bool> CollectibleItemData;
    TArray<FName> ObjectNames;
};

// The position in the chapters: a chapter of the chapter list and an index into its levels.
struct PRODUCTION_API ChapterProgressionSaveData
{
    DECLARE_STRUCT(ChapterProgressionSaveData)
    FName ChapterName;
    int32 LevelIndex = 0;
};

struct PRODUCTION_API ArenaSaveData
{
    DECLARE_STRUCT(ArenaSaveData)
    int32 BestScore = 0;

    void SetBestScore(int32 NewBestScore) { BestScore = NewBestScore; }
};
