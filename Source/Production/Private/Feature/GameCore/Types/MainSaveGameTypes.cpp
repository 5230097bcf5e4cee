/*
 * Registers the save game structs for reflection and implements the codex and temporary
 * progression rules of CharacterProgressionData. Codex entries live in one array searched by tag,
 * where a missing entry counts as Veiled and a change of state raises a notify flag. Temporary
 * progression starts with one of two Begin methods, which copy the current skills to a backup, and
 * ends with either RestoreFromTemporary or CommitTemporary. Both endings run
 * ClearTemporaryMarkers, which wipes the backup, so a restore has to copy from it first.
 */
#include "Feature/GameCore/Types/MainSaveGameTypes.h"

#include "Engine/World.h"
#include "UObject/Reflection.h"

namespace
{
// Shared by every property in this file, so a change here alters editor and Blueprint access for
// all the save structs at once.
constexpr EPropertyFlags SavedFlags = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(CharacterProgressionData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Currencies, SavedFlags);
    REFLECT_PROPERTY(Struct, SkillCharacterData, SavedFlags);
    REFLECT_PROPERTY(Struct, ObjectProgressTags, SavedFlags);
    REFLECT_PROPERTY(Struct, CodexSaveData, SavedFlags);
    REFLECT_PROPERTY(Struct, UnlockedLevelID, SavedFlags);
    REFLECT_PROPERTY(Struct, MaxHitPointUpgradeCount, SavedFlags);
    REFLECT_PROPERTY(Struct, MaxQiUpgradeCount, SavedFlags);
    REFLECT_PROPERTY(Struct, AttackUpgradeCount, SavedFlags);
    REFLECT_PROPERTY(Struct, MaxHitPointFragments, SavedFlags);
    REFLECT_PROPERTY(Struct, MaxQiFragments, SavedFlags);
    REFLECT_PROPERTY(Struct, SelectedIgniteSkillSlot, SavedFlags);
    REFLECT_PROPERTY(Struct, SelectedQuickShotProjectile, SavedFlags);
    // From here to BackupAttackUpgradeCount are the temporary progression fields. They are
    // reflected like the rest, so the backup and its markers are visible beside the live values
    // they protect.
    REFLECT_PROPERTY(Struct, bUseTemporaryProgression, SavedFlags);
    REFLECT_PROPERTY(Struct, BackupCharacterData, SavedFlags);
    REFLECT_PROPERTY(Struct, TempCharacterID, SavedFlags);
    REFLECT_PROPERTY(Struct, bBackupIncludesStats, SavedFlags);
    REFLECT_PROPERTY(Struct, BackupMaxHitPointUpgradeCount, SavedFlags);
    REFLECT_PROPERTY(Struct, BackupMaxQiUpgradeCount, SavedFlags);
    REFLECT_PROPERTY(Struct, BackupAttackUpgradeCount, SavedFlags);
    REFLECT_PROPERTY(Struct, BossRewardPaidRunIds, SavedFlags);
    REFLECT_PROPERTY(Struct, StageRunProgression, SavedFlags);
    REFLECT_PROPERTY(Struct, PlayedOncePerPlaythroughCutsceneIDs, SavedFlags);
}

IMPLEMENT_STRUCT(CheckPointData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, LevelName, SavedFlags);
    REFLECT_PROPERTY(Struct, UniqueID, SavedFlags);
    REFLECT_PROPERTY(Struct, CurrentPlayerTransform, SavedFlags);
    REFLECT_PROPERTY(Struct, CurrentPlayerHP, SavedFlags);
    REFLECT_PROPERTY(Struct, CurrentPlayerQi, SavedFlags);
    REFLECT_PROPERTY(Struct, CurrentPlayerIgniteGauge, SavedFlags);
}

IMPLEMENT_STRUCT(CombatRoomSaveData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bIsPass, SavedFlags);
    REFLECT_PROPERTY(Struct, bSummonCacheMonster, SavedFlags);
}

IMPLEMENT_STRUCT(LevelToLoadSaveData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Level, SavedFlags);
    REFLECT_PROPERTY(Struct, LoadState, SavedFlags);
}

IMPLEMENT_STRUCT(DoorSaveData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, UniqueID, SavedFlags);
    REFLECT_PROPERTY(Struct, bIsOpenFontDoor, SavedFlags);
}

IMPLEMENT_STRUCT(CurrentLevelProgressionSaveData, "/Script/Production")
{
    // The member has the same name as its type, so inside this struct the plain name means the
    // member.
    REFLECT_PROPERTY(Struct, CheckPointData, SavedFlags);
    REFLECT_PROPERTY(Struct, CheckPointCollisionData, SavedFlags);
    REFLECT_PROPERTY(Struct, CombatZoneData, SavedFlags);
    REFLECT_PROPERTY(Struct, KilledCharacterID, SavedFlags);
    REFLECT_PROPERTY(Struct, LevelToLoads, SavedFlags);
    REFLECT_PROPERTY(Struct, IndependentRoomID, SavedFlags);
    REFLECT_PROPERTY(Struct, DoorID, SavedFlags);
    REFLECT_PROPERTY(Struct, ObjectID, SavedFlags);
    REFLECT_PROPERTY(Struct, StalkerCombatZoneUniqueIDs, SavedFlags);
}

IMPLEMENT_STRUCT(LevelsProgressionSaveData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ProgressLevelData, SavedFlags);
    REFLECT_PROPERTY(Struct, CollectibleItemData, SavedFlags);
    REFLECT_PROPERTY(Struct, ObjectNames, SavedFlags);
}

IMPLEMENT_STRUCT(ChapterProgressionSaveData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ChapterName, SavedFlags);
    REFLECT_PROPERTY(Struct, LevelIndex, SavedFlags);
}

IMPLEMENT_STRUCT(ArenaSaveData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, BestScore, SavedFlags);
}

namespace
{
// The first item of the tag (const or not, as the array).
template <class ItemArray> auto* FindCodexItem(ItemArray& Items, const FGameplayTag& CodexTag)
{
    // The pointer leads into the array itself, so writes through it change the saved item, and it
    // goes stale once the array grows or shrinks. If a tag occurs twice, the later item is never
    // reached.
    return Items.FindByPredicate([&CodexTag](const CodexSaveDataItem& Item)
                                 { return Item.CodexTag == CodexTag; });
}
} // namespace

ECodexState CharacterProgressionData::GetCodexEntryState(const FGameplayTag& CodexTag) const
{
    const CodexSaveDataItem* Item = FindCodexItem(CodexSaveData, CodexTag);
    // A tag with no entry reads as Veiled without being added, so asking about an entry leaves the
    // save data unchanged.
    return Item ? Item->State : ECodexState::Veiled;
}

void CharacterProgressionData::SetCodexEntryState(const FGameplayTag& CodexTag, ECodexState NewState)
{
    CodexSaveDataItem* Item = FindCodexItem(CodexSaveData, CodexTag);
    if (!Item)
    {
        // A new entry starts with its notify flag set, even when the state given is Veiled, which
        // is what a missing entry already reads as.
        CodexSaveData.Add({CodexTag, NewState, true});
        return;
    }
    // Setting the state an entry already has leaves the flag alone. After ClearCodexEntryNotify,
    // repeating the same state raises no new notice, while a different state does.
    if (Item->State != NewState)
    {
        Item->State = NewState;
        Item->bShouldNotify = true;
    }
}

void CharacterProgressionData::ClearCodexEntryNotify(const FGameplayTag& CodexTag)
{
    if (CodexSaveDataItem* Item = FindCodexItem(CodexSaveData, CodexTag))
    {
        Item->bShouldNotify = false;
    }
}

// Keeps the live skills and upgrade counts in use and copies both to the backup. If
// MaxHitPointUpgradeCount is 3 here and later rises to 5, RestoreFromTemporary brings back 3 and
// CommitTemporary keeps 5. TempCharacterID is not touched.
void CharacterProgressionData::BeginTemporaryFromCurrent()
{
    bUseTemporaryProgression = true;
    BackupCharacterData = SkillCharacterData;
    BackupMaxHitPointUpgradeCount = MaxHitPointUpgradeCount;
    BackupMaxQiUpgradeCount = MaxQiUpgradeCount;
    BackupAttackUpgradeCount = AttackUpgradeCount;
    bBackupIncludesStats = true;
}

// Swaps in another set of skills and backs up only the old skills, not the upgrade counts. With
// the flag false, a later restore leaves the counts as they then are: a rise from 3 to 5 stays at
// 5. The parameter type needs the leading :: because the member of the same name hides it in this
// class.
void CharacterProgressionData::BeginTemporaryFrom(const ::SkillCharacterData& TemporarySkills,
                                                  FName CharacterID)
{
    bBackupIncludesStats = false;
    BackupMaxHitPointUpgradeCount = 0;
    BackupMaxQiUpgradeCount = 0;
    BackupAttackUpgradeCount = 0;
    bUseTemporaryProgression = true;
    // The backup has to be taken before the next line overwrites the live skills. Starting again
    // while a temporary set is active would store that set as the backup.
    BackupCharacterData = SkillCharacterData;
    SkillCharacterData = TemporarySkills;
    TempCharacterID = CharacterID;
}

// Meant for an active temporary progression: the flag is not tested, and outside one the backup is
// the default record that ClearTemporaryMarkers leaves. Only skills and, if they were backed up,
// the three upgrade counts go back; currencies and codex entries keep their changes.
void CharacterProgressionData::RestoreFromTemporary()
{
    SkillCharacterData = BackupCharacterData;
    if (bBackupIncludesStats)
    {
        MaxHitPointUpgradeCount = BackupMaxHitPointUpgradeCount;
        MaxQiUpgradeCount = BackupMaxQiUpgradeCount;
        AttackUpgradeCount = BackupAttackUpgradeCount;
    }
    ClearTemporaryMarkers();
}

// Keeps the live values simply by not copying the backup over them, then drops the backup so that
// it can't be restored later.
void CharacterProgressionData::CommitTemporary()
{
    ClearTemporaryMarkers();
}

void CharacterProgressionData::ClearTemporaryMarkers()
{
    bUseTemporaryProgression = false;
    BackupCharacterData = ::SkillCharacterData();
    TempCharacterID = NAME_None;
    bBackupIncludesStats = false;
    BackupMaxHitPointUpgradeCount = 0;
    BackupMaxQiUpgradeCount = 0;
    BackupAttackUpgradeCount = 0;
}
