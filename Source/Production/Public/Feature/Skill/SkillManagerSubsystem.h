// USkillManagerSubsystem: the per-world keeper of the player's skills. It holds no skill state:
// every operation reads and changes the skill record of the game instance's current character
// progression and saves it at once. Skill widgets and the player listen to its events.
//
// Rules a caller must know:
// - Reach it with Get(WorldContextObject); it is null in worlds whose settings switch it off
//   (AGameWorldSettings::bEnableSkillManager).
// - Without a game instance every operation answers false (or empty) and changes nothing.
// - The catalogue (UConfigGame::PlayerSkillData) is loaded at initialisation; without it every
//   lookup answers null, so nothing can be added (logged once, with the configured name).
// - Every change of the record is saved (the game instance's SaveCharacterProgressionData)
//   before any event is broadcast, so a listener may call back in and sees the saved record.
// - Refusals answer false (or empty) without a log.
// - Learning and upgrading with Exp need UStageRunSettings::bAllowHubExpSpending and the world's
//   player 0 with a UPlayerCurrencyComponent.
// - Until the stage run limits the slots, every slot of the record is unlocked and no extra slot
//   can be bought.
// - The game instance broadcasts OnInstantSkillChanged and OnIgniteSkillEquipChanged after a
//   temporary progression starts or ends, so listeners re-read the current progression.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "GameplayTagContainer.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnInstantSkillChanged);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnIgniteSkillEquipChanged, FGameplayTag, EquippedSkillTag,
                                             int32, SlotIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAddedOwnedSkill);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnCharmEquipChanged);
// An owned skill's information was marked as read (native only).
DECLARE_MULTICAST_DELEGATE_OneParam(FOnSkillInfoRead, FGameplayTag);

class UIgniteSkillInfo;
class UInstantSkillInfo;
class UPassiveSkillInfo;
class UPlayerCurrencyComponent;
class USkillConfigBase;
class UPlayerSkillData;
class USkillInfo;
struct SkillCharacterData;

class PRODUCTION_API USkillManagerSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(USkillManagerSubsystem, UWorldSubsystem)
public:
    // The skill manager of the object's world, or null without a world or manager.
    static USkillManagerSubsystem* Get(const UObject* WorldContextObject);

    bool ShouldCreateSubsystem(UObject* Outer) const override;
    void Initialize(FSubsystemCollectionBase& Collection) override;

    FOnInstantSkillChanged OnInstantSkillChanged;
    FOnIgniteSkillEquipChanged OnIgniteSkillEquipChanged;
    FOnAddedOwnedSkill OnAddedOwnedSkill;
    FOnSkillInfoRead OnSkillInfoRead;
    FOnCharmEquipChanged OnCharmEquipChanged;
    UPlayerSkillData* PlayerSkillData = nullptr;

    // ---- Catalogue and tags ---------------------------------------------------------------------
    // The catalogue's lookups; null without a catalogue.
    USkillInfo* GetSkillInfo(FGameplayTag SkillTag) const;
    UInstantSkillInfo* GetInstantSkillInfo(FGameplayTag SkillTag) const;
    UIgniteSkillInfo* GetIgniteSkillInfo(FGameplayTag SkillTag) const;
    UPassiveSkillInfo* GetPassiveSkillInfo(FGameplayTag SkillTag) const;
    // A known tag under the kind's root ("Player.Skill" for any kind) with exactly four
    // components, itself counted: the root plus one more for a kind, two more for any skill.
    static bool IsValidSkillTag(FGameplayTag SkillTag);
    static bool IsValidInstantSkillTag(FGameplayTag SkillTag);
    static bool IsValidIgniteSkillTag(FGameplayTag SkillTag);
    static bool IsValidPassiveSkillTag(FGameplayTag SkillTag);

    // ---- Ownership --------------------------------------------------------------------------------
    // Any level from 0 to the skill's maximum, also lowering one or turning a permanent entry
    // temporary; no cost, no unlock rule. Saves once the checks passed, broadcasts
    // OnAddedOwnedSkill when the record took it.
    bool AddOwnedSkill(FGameplayTag SkillTag, int32 SkillLevel, bool bIsTemporary);
    // AddOwnedSkill as a permanent skill, its answer as a result.
    void AddOwnedSkillExecute(FGameplayTag SkillTag, int32 SkillLevel, ESkillAddResult& Result);
    // A run's reward: the next level of the skill (level 0 when unowned), temporary unless the
    // character already owns the skill permanently; false at the skill's maximum.
    bool AwardSkillIgnoringUnlockRequirements(FGameplayTag SkillTag);
    // May the level be bought: levels in order, the level's required skills and the skill's
    // required progress tags. Whether it is owned already does not matter.
    bool IsSkillUnlocked(FGameplayTag SkillTag, int32 SkillLevel) const;
    // Can the player buy the level now: hub Exp spending allowed, the level unlocked and the
    // player's Exp covering its cost.
    bool CanUpgradeSkill(FGameplayTag SkillTag, int32 SkillLevel) const;
    // LearnSkillAtLevel at level 0.
    bool LearnSkill(FGameplayTag SkillTag);
    // Buys the level with Exp: pays, owns it permanently (saved, OnAddedOwnedSkill), equips a
    // newly learned permanent passive, then copies the balances into the progression and saves.
    bool LearnSkillAtLevel(FGameplayTag SkillTag, int32 SkillLevel);
    // Raises an owned skill by one level after the checks of CanUpgradeSkill; the Exp balance
    // must cover the cost but nothing is paid (buying is LearnSkillAtLevel).
    bool UpgradeOwnedSkill(FGameplayTag SkillTag);
    // Saves and broadcasts also when nothing was removed; equipped slots keep the tag.
    bool RemoveOwnedSkill(FGameplayTag SkillTag);
    void ClearOwnedSkills();
    // The run ended or starts: the record drops its temporary skills and charms; saves, then
    // broadcasts OnIgniteSkillEquipChanged (empty, -1) and OnCharmEquipChanged.
    void ClearTemporarySkills();
    // Owned at SkillLevel or above (0: owned at all).
    bool IsSkillOwned(FGameplayTag SkillTag, int32 SkillLevel) const;
    // A copy of the tag's entry; false when not owned.
    bool GetOwnedSkill(FGameplayTag SkillTag, OwnedSkillData& OutOwnedSkillData) const;
    // Copies of the owned entries in record order: all, those under "Player.Skill.IgniteSkill",
    // those the catalogue lists as charms.
    TArray<OwnedSkillData> GetAllOwnedSkills() const;
    TArray<OwnedSkillData> GetOwnedIgniteSkills() const;
    TArray<OwnedSkillData> GetOwnedCharmSkills() const;
    // Owned out of the catalogue's list of the kind (Passive: charms only; empty entries count
    // in the total).
    SkillCountInfo GetSkillCountInfo(ESkillType SkillType) const;
    // Marks the owned skill's information read and broadcasts OnSkillInfoRead; false when not
    // owned or already read. Not saved here: the next save takes it.
    bool MarkSkillAsRead(FGameplayTag SkillTag);
    // Some owned skill of the kind (Passive: a charm) that the catalogue knows is unread.
    bool HasUnreadSkillOfType(ESkillType SkillType) const;

    // ---- By-name queries (rows of the skill tag table) -------------------------------------------
    // The skill's tag of the row; empty when the row or the table is missing.
    FGameplayTag GetSkillTag(FName RowName) const;
    // Whether the passive or charm of the row is equipped (passive list, charm slots or temporary
    // charms); false without the row.
    bool IsPassiveSkillTagNameActive(FName RowName) const;
    // Equipped (passive list, charm slots or temporary charms) and either a temporary charm or
    // owned.
    bool IsPassiveSkillTagActive(FGameplayTag SkillTag) const;
    // Every equipped passive skill, charm and temporary charm (empty slots left out).
    FGameplayTagContainer GetEquippedPassiveSkillTags() const;
    // Copies of the equipped lists (the charm slots with their empty entries); empty without a
    // game instance.
    TArray<FGameplayTag> GetAllEquippedPassiveSkill() const;
    TArray<FGameplayTag> GetAllEquippedCharmSkill() const;
    TArray<FGameplayTag> GetAllEquippedTemporaryCharmSkill() const;
    // The owned level of a passive or charm listed in the catalogue, when it is within the
    // skill's levels; OutLevel is -1 otherwise.
    bool GetOwnedPassiveSkillLevel(FGameplayTag SkillTag, int32& OutLevel) const;
    // The float configured for the owned level of the passive of the row: true and Value written
    // when the row, the owned entry, the passive's info, the level and a float configuration are
    // all there; otherwise false with Value unchanged (the caller's default). Equipping is not
    // asked: callers ask IsPassiveSkillTagNameActive first.
    bool GetPassiveSkillConfigFloat(FName RowName, float& Value) const;
    // The same, keyed directly by the skill's tag.
    bool GetPassiveSkillConfigFloatByTag(FGameplayTag SkillTag, float& Value) const;
    // The same for an integer configuration (USkillConfigInteger).
    bool GetPassiveSkillConfigInteger(FName RowName, int32& Value) const;
    // The configuration of the owned level of the passive of the row, or null.
    const USkillConfigBase* FindOwnedPassiveConfig(FName RowName) const;
    const USkillConfigBase* FindOwnedPassiveConfigByTag(FGameplayTag SkillTag) const;
    // The configuration of the owned level of the passive of the row when it is a TConfig: true
    // with OutConfig set; otherwise false with OutConfig null.
    template <class TConfig> bool TryGetSkillConfig(FName RowName, const TConfig*& OutConfig) const
    {
        OutConfig = Cast<TConfig>(FindOwnedPassiveConfig(RowName));
        return OutConfig != nullptr;
    }

    // ---- Slots ------------------------------------------------------------------------------------
    bool IsInstantSlotUnlocked(int32 SlotIndex) const;
    int32 GetUnlockedCharmSlotCount() const;
    int32 GetMaxExtraInstantSlots() const { return 0; }
    int32 GetMaxExtraCharmSlots() const { return 0; }
    // The number of slots actually added.
    int32 AddExtraInstantSlots(int32 Count);
    void SetExtraInstantSlots(int32 Count);
    void SetExtraCharmSlots(int32 Count);
    // Raises the extra charm slots so that the slot exists; whether it is now unlocked.
    bool EnsureCharmSlotUnlocked(int32 SlotIndex);

    // ---- Equipping --------------------------------------------------------------------------------
    // The skill moves when it already sits in another slot of its kind.
    bool EquipInstantSkill(int32 SkillSlotIndex, FGameplayTag SkillTag);
    bool EquipIgniteSkill(int32 SkillSlotIndex, FGameplayTag SkillTag);
    // Permanent passives only (charms go to charm slots); a repeated equip keeps its place.
    bool EquipPassiveSkill(FGameplayTag SkillTag);
    // A charm is equipped at most once, in a slot or in the temporary list.
    bool EquipCharmPassiveSkill(FGameplayTag SkillTag, bool bIsTemporary, int32 SlotIndex);
    bool EquipTemporaryCharmPassiveSkill(FGameplayTag SkillTag);
    bool UnequipInstantSkill(int32 SkillSlotIndex);
    bool UnequipInstantSkillWithSkillTag(FGameplayTag SkillTag);
    bool UnequipIgniteSkill(int32 SkillSlotIndex);
    bool UnequipIgniteSkillWithSkillTag(FGameplayTag SkillTag);
    bool UnequipPassiveSkill(FGameplayTag SkillTag);
    bool UnequipCharmPassiveSkill(bool bIsTemporary, int32 SlotIndex);
    void ClearEquippedInstantSkills();
    void ClearEquippedIgniteSkills();
    // The passive list, the charm slots and the temporary charms.
    void ClearEquippedPassiveSkills();

private:
    // The live skill record, or null without a game instance.
    static SkillCharacterData* SkillRecord();
    static void SaveSkills();
    // The currency component of the world's player 0, or null.
    UPlayerCurrencyComponent* FindPlayerCurrency() const;
    // The checks LearnSkillAtLevel and UpgradeOwnedSkill share with CanUpgradeSkill: spending
    // allowed, the level within the skill, a player with a purse, the level unlocked. The level's
    // cost and the purse come back.
    bool CheckUpgrade(FGameplayTag SkillTag, int32 SkillLevel, int32& OutExpCost,
                      UPlayerCurrencyComponent*& OutCurrency) const;
    // The row names already reported missing from the skill tag table.
    mutable TSet<FName> ReportedMissingRows;
};
