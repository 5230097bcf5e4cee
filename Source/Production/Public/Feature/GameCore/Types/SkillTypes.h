// The saved vocabulary of skills, charms and progression: the owned and equipped skills of a
// character progression, the currencies and the quick-shot projectile choice.
//
// Rules a caller must know:
// - The enumerator values are stored in save slots: never renumber them.
// - SkillCharacterData is a plain record; the skill manager changes it on the current character
//   progression and saves it.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"

enum class EPlayerCurrencyType : uint8
{
    Exp = 0,
    RunExp = 1,
};
DECLARE_ENUM(EPlayerCurrencyType)

enum class EQuickShotProjectileType : uint8
{
    QuickShot = 0,
    SpiritRush = 1,
    YulaiPalm = 2,
    // The count, not a projectile: never selected.
    Max = 3,
};
DECLARE_ENUM(EQuickShotProjectileType)

enum class ESkillType : uint8
{
    None = 0,
    Instant = 1,
    IgniteSkill = 2,
    Passive = 3,
};
DECLARE_ENUM(ESkillType)

// The tabs of the hub skill screen.
enum class ESkillMenuPage : uint8
{
    Instant = 0,
    Ignite = 1,
    Charm = 2,
    InnerPower = 3,
    Max = 4,
};
DECLARE_ENUM(ESkillMenuPage)

enum class EPassiveSkillType : uint8
{
    Permanent = 0,
    Charm = 1,
    Max = 2,
};
DECLARE_ENUM(EPassiveSkillType)

enum class ECharmRarity : uint8
{
    Common = 0,
    Rare = 1,
    Epic = 2,
    // The count, not a rarity.
    Max = 3,
};
DECLARE_ENUM(ECharmRarity)

// The two outcomes of the skill manager's adding and equipping operations that end in Execute.
enum class ESkillAddResult : uint8
{
    OnSuccess = 0,
    OnFailure = 1,
};
DECLARE_ENUM(ESkillAddResult)

// The two outcomes of unequipping a passive.
enum class ESkillRemoveResult : uint8
{
    OnSuccess = 0,
    OnFailure = 1,
};
DECLARE_ENUM(ESkillRemoveResult)

class UMediaSource;

// The common part of one level of a skill.
struct PRODUCTION_API SkillLevelInfo
{
    DECLARE_STRUCT(SkillLevelInfo)
    // Exp paid to learn the level.
    int32 ExpCost = 1;
    // Skills that must be owned, each at least at its level, before the level can be learned.
    TMap<FGameplayTag, int32> UnlockRequiredHasSkills;
    // The level's preview video (the skill description panel).
    TSoftObjectPtr<UMediaSource> MediaSource;
    FText SkillLevelDescription;
    FText SkillLevelUpgradeDescription;
};

// Owned out of total skills of one kind, as the codex and the skill menus show them.
struct PRODUCTION_API SkillCountInfo
{
    DECLARE_STRUCT(SkillCountInfo)
    float SkillCount = 0.0f;
    float SkillTotal = 0.0f;
};

struct PRODUCTION_API OwnedSkillData
{
    DECLARE_STRUCT(OwnedSkillData)
    FGameplayTag SkillTag;
    int32 SkillLevel = 0;
    bool bIsTemporary = false;
    bool bReadInfo = false;
};

struct PRODUCTION_API SkillCharacterData
{
    DECLARE_STRUCT(SkillCharacterData)
    TArray<OwnedSkillData> OwnedSkills;
    // Instant slots 0 and 1, ignite slots 0 to 2 and charm slots 0 to 3; an empty tag is an
    // empty slot.
    TArray<FGameplayTag> EquippedInstantSkills{FGameplayTag(), FGameplayTag()};
    TArray<FGameplayTag> EquippedIgniteSkills{FGameplayTag(), FGameplayTag(), FGameplayTag()};
    TArray<FGameplayTag> EquippedPassiveSkills;
    TArray<FGameplayTag> PlayedUnlockAnimSkills;
    TArray<FGameplayTag> EquippedCharmPassiveSkills{FGameplayTag(), FGameplayTag(), FGameplayTag(),
                                                    FGameplayTag()};
    TArray<FGameplayTag> TemporaryEquippedCharmPassiveSkills;
    TArray<FGameplayTag> DiscoverySkills;

    // False for the empty tag; otherwise whether some owned entry carries exactly that tag.
    bool IsOwnedSkill(const FGameplayTag& SkillTag) const;
    // The first owned entry with exactly that tag, or null (also for the empty tag).
    const OwnedSkillData* FindOwnedSkill(const FGameplayTag& SkillTag) const;
    // The tag equipped in instant slot 0 or 1; the empty tag for any other index.
    FGameplayTag GetEquippedInstantSkill(int32 SlotIndex) const;
    // The tag equipped in ignite slot 0 to 2; the empty tag for any other index.
    FGameplayTag GetEquippedIgniteSkillTagFromSlot(int32 SlotIndex) const;
    // The first instant (ignite) slot holding the tag, INDEX_NONE when none; 0 for the empty tag.
    int32 GetEquippedInstantSkillSlotIndex(const FGameplayTag& SkillTag) const;
    int32 GetEquippedIgniteSkillSlotIndex(const FGameplayTag& SkillTag) const;

    // ---- Equipping (the skill manager validates kinds and unlocks before) -----------------------
    // Index 0 or 1 within the array: every instant slot holding the tag is emptied, then the tag
    // goes to the index.
    bool EquipInstantSkill(int32 SlotIndex, const FGameplayTag& SkillTag);
    // Index within the array: the first ignite slot holding the tag is emptied (the skill
    // moves), then the tag goes to the index.
    bool EquipIgniteSkill(int32 SlotIndex, const FGameplayTag& SkillTag);
    // Appended unless listed already; always true.
    bool EquipPassiveSkill(const FGameplayTag& SkillTag);
    // Refused for a charm already in a slot or the temporary list. A charm slot index 0 to 3
    // beyond the array first grows the array to 4 slots; an index outside the array is refused.
    bool EquipCharmPassiveSkill(bool bIsTemporary, int32 SlotIndex, const FGameplayTag& SkillTag);
    // Appended to the temporary charms unless equipped already.
    bool EquipTemporaryCharmPassiveSkill(const FGameplayTag& SkillTag);
    // Empties the slot (index within the array).
    bool UnequipInstantSkill(int32 SlotIndex);
    // Empties both instant slots holding the tag; true for any non-empty tag.
    bool UnequipInstantSkillByTag(const FGameplayTag& SkillTag);
    bool UnequipIgniteSkill(int32 SlotIndex);
    // Empties the first ignite slot holding the tag; true for any non-empty tag.
    bool UnequipIgniteSkillByTag(const FGameplayTag& SkillTag);
    // Removes every occurrence from the passive list; true for any non-empty tag.
    bool UnequipPassiveSkill(const FGameplayTag& SkillTag);
    // Empties the entry (the charm slots grow to 4 as for an equip); false outside the array or
    // when the entry holds no charm.
    bool UnequipCharmPassiveSkill(bool bIsTemporary, int32 SlotIndex);
    // Exchange two slots through the equip operations: the second's skill goes to the first,
    // then the first's to the second (an empty side empties the other slot).
    bool SwapInstantSkills(int32 FirstSlotIndex, int32 SecondSlotIndex);
    bool SwapIgniteSkills(int32 FirstSlotIndex, int32 SecondSlotIndex);
    // Both indices 0 to 3 within the array; the entries change places.
    bool SwapCharmSkills(int32 FirstSlotIndex, int32 SecondSlotIndex);
    // Exactly 2 (3) empty slots; the passive list and temporary charms emptied with exactly 4
    // empty charm slots.
    void ClearEquippedInstantSkills();
    void ClearEquippedIgniteSkills();
    void ClearEquippedPassiveSkills();

    // Empties every one of the first two instant slots that holds the tag.
    void ClearInstantSkill(const FGameplayTag& SkillTag);
    // Empties the first of the first three ignite slots that holds the tag when it is slot 0 or
    // 1 (true); a first match in slot 2 changes nothing (false); no match is true.
    bool ClearIgniteSkill(const FGameplayTag& SkillTag);
    // Removes every occurrence of the tag from the equipped passive skills.
    void RemovePassiveSkill(const FGameplayTag& SkillTag);
    // The first charm slot holding the tag, or INDEX_NONE.
    int32 GetCharmSlotOfSkill(const FGameplayTag& SkillTag) const;
    // Removes the first owned entry with that tag; true when one was removed.
    bool RemoveOwnedSkill(const FGameplayTag& SkillTag);
    // Sets the level and the temporary flag of the tag's entry, or appends a new unread entry;
    // false for the empty tag.
    bool AddOwnedSkill(const FGameplayTag& SkillTag, int32 SkillLevel, bool bIsTemporary);
    // Whether the charm sits in a charm slot or in the temporary list.
    bool IsCharmEquipped(const FGameplayTag& SkillTag) const;
    // Sets the read flag of the tag's first entry; false when there is none or it was read.
    bool MarkOwnedSkillRead(const FGameplayTag& SkillTag);
    // Remembers that the menus played the skill's unlock animation (once per tag; not the empty
    // tag).
    void AddPlayedUnlockAnimSkill(const FGameplayTag& SkillTag);
    // Copies of the owned entries, all of them or those under "Player.Skill.IgniteSkill", in
    // record order.
    TArray<OwnedSkillData> GetAllOwnedSkills() const { return OwnedSkills; }
    TArray<OwnedSkillData> GetOwnedIgniteSkills() const;
    // The end of a run: empties the temporary charms, makes the ignite slots exactly three,
    // removes every temporary entry (last first) after taking its tag out of the instant slots
    // and the passive list, then empties every ignite slot whose skill is no longer owned. The
    // charm slots are left alone.
    void RemoveTemporarySkills();
};
