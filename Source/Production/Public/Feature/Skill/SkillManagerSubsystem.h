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
// - The stage-run settings and configuration size the slots (see the slot counts below); the
//   extra slots bought are saved in the stage-run progression.
// - The game instance broadcasts OnInstantSkillChanged and OnIgniteSkillEquipChanged after a
//   temporary progression starts or ends, so listeners re-read the current progression.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/Skill/SkillConfigBase.h"
#include "GameplayTagContainer.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/Function.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnInstantSkillChanged);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnIgniteSkillEquipChanged, FGameplayTag, EquippedSkillTag,
                                             int32, SlotIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAddedOwnedSkill);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnCharmEquipChanged);
// An owned skill's information was marked as read (native only).
DECLARE_MULTICAST_DELEGATE_OneParam(FOnSkillInfoRead, FGameplayTag);

class AActor;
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
    // The slots of each kind, locked or not: instant 0-1, ignite 0-2, charm 0-3.
    static constexpr int32 InstantSlotCount = 2;
    static constexpr int32 IgniteSlotCount = 3;
    static constexpr int32 CharmSlotCount = 4;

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
    // Sets the temporary flag of the skill's owned entry (its level kept) and saves; false when
    // the skill is not owned or without a game instance.
    bool SetOwnedSkillTemporary(FGameplayTag SkillTag, bool bTemporary);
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
    // IsPassiveSkillTagActive for the tag of the row; false without the row.
    bool IsPassiveSkillTagNameActive(FName RowName) const;
    // A passive that fires qi bullets is active: the row "Passive_PSV_C_4_3" or "Passive_YulaiPalm".
    bool HasQiBulletPassive() const;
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
    bool GetPassiveSkillConfigIntegerByTag(FGameplayTag SkillTag, int32& Value) const;
    // The configuration of the owned level of the passive of the row when it is a TConfig;
    // otherwise false with a null OutConfig.
    template <class TConfig> bool TryGetSkillConfig(FName RowName, const TConfig*& OutConfig) const
    {
        OutConfig = Cast<TConfig>(FindOwnedPassiveConfig(RowName));
        return OutConfig != nullptr;
    }
    // The configuration of the owned level of the passive of the row, or null.
    const USkillConfigBase* FindOwnedPassiveConfig(FName RowName) const;
    const USkillConfigBase* FindOwnedPassiveConfigByTag(FGameplayTag SkillTag) const;

    // ---- Slot counts ------------------------------------------------------------------------------
    // Unlocked slots: the settings' initial slots (at least 1) plus the saved extra slots (within
    // their maximum), capped by the slots the unlock order names (at most the record's 2 instant
    // and 3 ignite slots); without settings every slot. Charm slots: the configuration's initial
    // slots plus the extra ones, plus one per unlock threshold that the number of permanently owned
    // passives reaches, within 1 and the configuration's maximum (at most 4); 4 without a game
    // instance or configuration.
    int32 GetUnlockedInstantSlotCount() const;
    int32 GetUnlockedIgniteSlotCount() const;
    int32 GetUnlockedCharmSlotCount() const;
    // A slot is unlocked when its index first occurs in the unlock order below the unlocked
    // count (an index missing from the order never is); charm slots unlock in index order.
    bool IsInstantSlotUnlocked(int32 SlotIndex) const;
    bool IsIgniteSlotUnlocked(int32 SlotIndex) const;
    bool IsCharmSlotUnlocked(int32 SlotIndex) const;
    // The saved counters (0 without a game instance) and their maximums (0 without settings or,
    // for charms, without configuration).
    int32 GetExtraInstantSlots() const;
    int32 GetExtraIgniteSlots() const;
    int32 GetExtraCharmSlots() const;
    int32 GetMaxExtraInstantSlots() const;
    int32 GetMaxExtraIgniteSlots() const;
    int32 GetMaxExtraCharmSlots() const;
    // min(max(Initial, 1) + clamp(Extra, 0, max(MaxExtra, 0)), max(Cap, 0)).
    static int32 ComputeUnlockedSlotCount(int32 Initial, int32 Extra, int32 MaxExtra, int32 Cap);
    // Base plus the thresholds reached by PermanentPassives, within 1 and max(Cap, 1).
    static int32 ComputeUnlockedCharmSlotCount(int32 Base, int32 PermanentPassives,
                                               const TArray<int32>& Thresholds, int32 Cap);
    // Whether the index first occurs in the order at a position below UnlockedCount.
    static bool IsSlotInUnlockOrder(const TArray<int32>& UnlockOrder, int32 SlotIndex, int32 UnlockedCount);

    // ---- Extra slots ------------------------------------------------------------------------------
    // The counter becomes Count within 0 and its maximum; an unchanged counter does nothing at
    // all. Otherwise it is saved, every filled slot that is no longer unlocked is emptied (saved
    // and announced slot by slot), then instant and charm changes are announced once more.
    void SetExtraInstantSlots(int32 Count);
    void SetExtraIgniteSlots(int32 Count);
    void SetExtraCharmSlots(int32 Count);
    // The set operation with the counter raised by Count (nothing below 1); the slots actually
    // added.
    int32 AddExtraInstantSlots(int32 Count);
    int32 AddExtraIgniteSlots(int32 Count);
    int32 AddExtraCharmSlots(int32 Count);
    // Raises the extra charm slots so that the slot is unlocked (within the maximum); whether it
    // is now unlocked.
    bool EnsureCharmSlotUnlocked(int32 SlotIndex);
    // Empty the filled slots that the current counts do not unlock, as a counter change would.
    void UnequipCharmsInLockedSlots();
    void UnequipIgniteSkillsInLockedSlots();

    // ---- Equipping --------------------------------------------------------------------------------
    // Each saves once it reached the record and announces a success. Instant: the slot must be
    // unlocked; the skill moves when it already sits in another slot.
    bool EquipInstantSkill(int32 SkillSlotIndex, FGameplayTag SkillTag);
    // A catalogued ignite skill; the skill moves. The slot's unlock is the caller's to check.
    bool EquipIgniteSkill(int32 SkillSlotIndex, FGameplayTag SkillTag);
    // Permanent passives only (charms go to charm slots); a repeated equip keeps its place.
    bool EquipPassiveSkill(FGameplayTag SkillTag);
    void EquipPassiveSkillExecute(FGameplayTag SkillTag, ESkillAddResult& Result);
    // A charm is equipped at most once, in a slot or in the temporary list; a slot must be
    // unlocked.
    bool EquipCharmPassiveSkill(FGameplayTag SkillTag, bool bIsTemporary, int32 SlotIndex);
    void EquipCharmPassiveSkillExecute(FGameplayTag SkillTag, bool bIsTemporary, int32 SlotIndex,
                                       ESkillAddResult& Result);
    bool EquipTemporaryCharmPassiveSkill(FGameplayTag SkillTag);
    void EquipTemporaryCharmPassiveSkillExecute(FGameplayTag SkillTag, ESkillAddResult& Result);
    bool UnequipInstantSkill(int32 SkillSlotIndex);
    // True for any tag, also one no slot holds.
    bool UnequipInstantSkillWithSkillTag(FGameplayTag SkillTag);
    bool UnequipIgniteSkill(int32 SkillSlotIndex);
    bool UnequipIgniteSkillWithSkillTag(FGameplayTag SkillTag);
    bool UnequipPassiveSkill(FGameplayTag SkillTag);
    void UnequipPassiveSkillExecute(FGameplayTag SkillTag, ESkillRemoveResult& Result);
    // No unlock check: a locked slot can always be emptied. False when the entry holds no charm.
    bool UnequipCharmPassiveSkill(bool bIsTemporary, int32 SlotIndex);
    // The swaps save and announce only when they succeed.
    bool SwapInstantSkillSlot(int32 FirstSkillSlotIndex, int32 SecondSkillSlotIndex);
    bool SwapIgniteSkillSlot(int32 FirstSkillSlotIndex, int32 SecondSkillSlotIndex);
    bool SwapCharmSkillSlot(int32 FirstSkillSlotIndex, int32 SecondSkillSlotIndex);
    void ClearEquippedInstantSkills();
    void ClearEquippedIgniteSkills();
    // The passive list, the charm slots and the temporary charms.
    void ClearEquippedPassiveSkills();
    // After a shop purchase: an instant or ignite skill goes to the first empty unlocked slot in
    // unlock order (else the first unlocked one), a permanent passive to the passive list, a charm
    // to the temporary charms; the player's projectile selection follows a passive's equip. The
    // player is the given one, else the world's player 0.
    void AutoEquipPurchasedSkill(FGameplayTag SkillTag, AActor* PlayerCharacter = nullptr);
    // The first candidate slot (distinct entries of the order below Count that are unlocked)
    // that is empty, else the first candidate, else -1. Without settings the order is 0..Count-1.
    int32 PickAutoEquipSlot(const TArray<int32>& UnlockOrder, int32 Count,
                            TFunctionRef<bool(int32)> IsSlotUnlocked,
                            TFunctionRef<bool(int32)> IsSlotOccupied) const;

    // ---- Slot queries -----------------------------------------------------------------------------
    bool HasEquippedInstantSkill(int32 SkillSlotIndex) const;
    bool HasEquippedIgniteSkill(int32 SkillSlotIndex) const;
    bool HasEquippedInstantSkillWithSkillTag(FGameplayTag SkillTag) const;
    bool HasEquippedIgniteSkillWithSkillTag(FGameplayTag SkillTag) const;
    // In the passive list, a charm slot or the temporary charms.
    bool HasEquippedPassiveSkillWithSkillTag(FGameplayTag SkillTag) const;
    FGameplayTag GetEquippedInstantSkillTagFromSlot(int32 SkillSlotIndex) const;
    FGameplayTag GetEquippedIgniteSkillTagFromSlot(int32 SkillSlotIndex) const;
    // The first slot holding the tag; -1 when none or without a game instance; 0 for the empty tag.
    int32 GetEquippedInstantSkillSlotIndex(FGameplayTag SkillTag) const;
    int32 GetEquippedIgniteSkillSlotIndex(FGameplayTag SkillTag) const;
    // The first charm slot holding the tag; -1 when none, for the empty tag or without a game
    // instance.
    int32 GetEquippedCharmSkillSlotIndex(FGameplayTag SkillTag) const;
    TArray<FGameplayTag> GetAllEquippedInstantSkillTag() const;
    TArray<FGameplayTag> GetAllEquippedIgniteSkill() const;
    // The temporary charms, or the charm slots.
    TArray<FGameplayTag> GetEquippedCharmSkills(bool bIsTemporary) const;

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
    // The relock sweeps: each filled slot the current counts do not unlock is emptied, saved and
    // announced.
    void RelockInstantSlots();
    void RelockIgniteSlots();
    void RelockCharmSlots();
    // The row names already reported missing from the skill tag table.
    mutable TSet<FName> ReportedMissingRows;
};
