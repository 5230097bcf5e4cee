/*
 * Manages which skills the player owns, which are equipped in which slots, and how many slots are
 * open. The saved state lives in the game instance's progression data, reached through
 * SkillRecord, while the fixed skill descriptions come from the PlayerSkillData catalogue loaded
 * in Initialize. A typical change validates its input, edits the record, saves and then
 * broadcasts, so listeners that read back see the new state. Slot counts combine settings, saved
 * extra counters and, for charms, owned passives; lowering them empties slots that become locked.
 * Passive queries at the end resolve a table row to a tag and then to the owned level's
 * configuration.
 */
#include "Feature/Skill/SkillManagerSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillAutoEquipInterface.h"
#include "Feature/Skill/SkillConfigFloat.h"
#include "Feature/Skill/SkillConfigInteger.h"
#include "Feature/Skill/SkillInfo.h"
#include "GameFramework/Character.h"
#include "GameplayTagsManager.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogSkillManager, Log, All);

IMPLEMENT_CLASS(USkillManagerSubsystem, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, OnInstantSkillChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnIgniteSkillEquipChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnAddedOwnedSkill, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCharmEquipChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, PlayerSkillData, CPF_Transient);
    REFLECT_STATIC_FUNCTION(Class, Get, {"WorldContextObject"}, Pure);
    REFLECT_FUNCTION(Class, GetSkillInfo, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, GetAllEquippedPassiveSkill, {}, Pure);
    REFLECT_FUNCTION(Class, GetAllEquippedCharmSkill, {}, Pure);
    REFLECT_FUNCTION(Class, GetAllEquippedTemporaryCharmSkill, {}, Pure);
    REFLECT_FUNCTION(Class, GetPassiveSkillInfo, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, GetInstantSkillInfo, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, GetIgniteSkillInfo, {"SkillTag"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsValidSkillTag, {"SkillTag"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsValidInstantSkillTag, {"SkillTag"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsValidIgniteSkillTag, {"SkillTag"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsValidPassiveSkillTag, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, AddOwnedSkill, {"SkillTag", "SkillLevel", "bIsTemporary"}, Callable);
    REFLECT_FUNCTION(Class, AddOwnedSkillExecute, {"SkillTag", "SkillLevel", "Result"}, Callable);
    REFLECT_FUNCTION(Class, AwardSkillIgnoringUnlockRequirements, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, LearnSkill, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, CanUpgradeSkill, {"SkillTag", "SkillLevel"}, Pure);
    REFLECT_FUNCTION(Class, UpgradeOwnedSkill, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, IsSkillUnlocked, {"SkillTag", "SkillLevel"}, Pure);
    REFLECT_FUNCTION(Class, RemoveOwnedSkill, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, ClearOwnedSkills, {}, Callable);
    REFLECT_FUNCTION(Class, IsSkillOwned, {"SkillTag", "SkillLevel"}, Pure);
    REFLECT_FUNCTION(Class, GetOwnedSkill, {"SkillTag", "OutOwnedSkillData"}, Pure);
    REFLECT_FUNCTION(Class, SetOwnedSkillTemporary, {"SkillTag", "bTemporary"}, Callable);
    REFLECT_FUNCTION(Class, GetAllOwnedSkills, {}, Pure);
    REFLECT_FUNCTION(Class, GetOwnedIgniteSkills, {}, Pure);
    REFLECT_FUNCTION(Class, GetOwnedCharmSkills, {}, Pure);
    REFLECT_FUNCTION(Class, GetSkillCountInfo, {"SkillType"}, Pure);
    REFLECT_FUNCTION(Class, GetUnlockedInstantSlotCount, {}, Pure);
    REFLECT_FUNCTION(Class, GetUnlockedIgniteSlotCount, {}, Pure);
    REFLECT_FUNCTION(Class, GetUnlockedCharmSlotCount, {}, Pure);
    REFLECT_FUNCTION(Class, IsInstantSlotUnlocked, {"SlotIndex"}, Pure);
    REFLECT_FUNCTION(Class, IsIgniteSlotUnlocked, {"SlotIndex"}, Pure);
    REFLECT_FUNCTION(Class, IsCharmSlotUnlocked, {"SlotIndex"}, Pure);
    REFLECT_FUNCTION(Class, GetExtraInstantSlots, {}, Pure);
    REFLECT_FUNCTION(Class, GetExtraIgniteSlots, {}, Pure);
    REFLECT_FUNCTION(Class, GetExtraCharmSlots, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxExtraInstantSlots, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxExtraIgniteSlots, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxExtraCharmSlots, {}, Pure);
    REFLECT_FUNCTION(Class, SetExtraInstantSlots, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, SetExtraIgniteSlots, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, SetExtraCharmSlots, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, AddExtraInstantSlots, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, AddExtraIgniteSlots, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, AddExtraCharmSlots, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, EquipPassiveSkillExecute, {"SkillTag", "Result"}, Callable);
    REFLECT_FUNCTION(Class, EquipCharmPassiveSkillExecute,
                     {"SkillTag", "bIsTemporary", "SlotIndex", "Result"}, Callable);
    REFLECT_FUNCTION(Class, EquipTemporaryCharmPassiveSkillExecute, {"SkillTag", "Result"}, Callable);
    REFLECT_FUNCTION(Class, UnequipPassiveSkillExecute, {"SkillTag", "Result"}, Callable);
    REFLECT_FUNCTION(Class, SwapInstantSkillSlot, {"FirstSkillSlotIndex", "SecondSkillSlotIndex"}, Callable);
    REFLECT_FUNCTION(Class, SwapIgniteSkillSlot, {"FirstSkillSlotIndex", "SecondSkillSlotIndex"}, Callable);
    REFLECT_FUNCTION(Class, HasEquippedInstantSkill, {"SkillSlotIndex"}, Pure);
    REFLECT_FUNCTION(Class, HasEquippedIgniteSkill, {"SkillSlotIndex"}, Pure);
    REFLECT_FUNCTION(Class, HasEquippedInstantSkillWithSkillTag, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, HasEquippedIgniteSkillWithSkillTag, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, HasEquippedPassiveSkillWithSkillTag, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, GetEquippedInstantSkillTagFromSlot, {"SkillSlotIndex"}, Pure);
    REFLECT_FUNCTION(Class, GetEquippedIgniteSkillTagFromSlot, {"SkillSlotIndex"}, Pure);
    REFLECT_FUNCTION(Class, GetEquippedInstantSkillSlotIndex, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, GetEquippedIgniteSkillSlotIndex, {"SkillTag"}, Pure);
    REFLECT_FUNCTION(Class, GetAllEquippedInstantSkillTag, {}, Pure);
    REFLECT_FUNCTION(Class, GetAllEquippedIgniteSkill, {}, Pure);
    REFLECT_FUNCTION(Class, GetEquippedCharmSkills, {"bIsTemporary"}, Pure);
    REFLECT_FUNCTION(Class, EquipInstantSkill, {"SkillSlotIndex", "SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, EquipIgniteSkill, {"SkillSlotIndex", "SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, EquipPassiveSkill, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, EquipCharmPassiveSkill, {"SkillTag", "bIsTemporary", "SlotIndex"}, Callable);
    REFLECT_FUNCTION(Class, UnequipInstantSkill, {"SkillSlotIndex"}, Callable);
    REFLECT_FUNCTION(Class, UnequipInstantSkillWithSkillTag, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, UnequipIgniteSkill, {"SkillSlotIndex"}, Callable);
    REFLECT_FUNCTION(Class, UnequipIgniteSkillWithSkillTag, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, UnequipPassiveSkill, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, UnequipCharmPassiveSkill, {"bIsTemporary", "SlotIndex"}, Callable);
    REFLECT_FUNCTION(Class, ClearEquippedInstantSkills, {}, Callable);
    REFLECT_FUNCTION(Class, ClearEquippedIgniteSkills, {}, Callable);
    REFLECT_FUNCTION(Class, ClearEquippedPassiveSkills, {}, Callable);
}

namespace
{
constexpr int32 InstantSlotCount = USkillManagerSubsystem::InstantSlotCount;
constexpr int32 IgniteSlotCount = USkillManagerSubsystem::IgniteSlotCount;
constexpr int32 CharmSlotCount = USkillManagerSubsystem::CharmSlotCount;
} // namespace

// Returns null for a null context, for a context without a world and for a world that has no such
// subsystem, so callers must test the result. Before the engine object exists, the context's own
// world is used.
USkillManagerSubsystem* USkillManagerSubsystem::Get(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UWorld::GetSubsystem<USkillManagerSubsystem>(World);
}

bool USkillManagerSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    // The base class's answer is passed on together with the world setting's switch, so a level
    // can do without this manager; Get then returns null there.
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bEnableSkillManager);
}

void USkillManagerSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    const UConfigGame* Config = UConfigGame::Get();
    const TSoftObjectPtr<UDataAsset> Catalogue =
        Config ? Config->GetPlayerSkillData() : TSoftObjectPtr<UDataAsset>();
    // An unconfigured catalogue is a supported state and is logged without a warning.
    // PlayerSkillData stays null, and the lookups by tag then return null.
    if (Catalogue.IsNull())
    {
        PlayerSkillData = nullptr;
        UE_LOG(LogSkillManager, Log, TEXT("no skill catalogue is configured (PlayerSkillData)"));
        return;
    }
    // An asset already in memory is used directly; the blocking load runs just when it is not. The
    // cast turns an asset of another class into null, which gives the same warning as a missing
    // one.
    UDataAsset* Loaded = Catalogue.Get();
    PlayerSkillData = Cast<UPlayerSkillData>(Loaded ? Loaded : Catalogue.LoadSynchronous());
    if (!PlayerSkillData)
    {
        UE_LOG(LogSkillManager, Warning, TEXT("the skill catalogue %s is missing or is no UPlayerSkillData"),
               *Catalogue.ToString());
    }
}

// Returns a pointer into the game instance's progression data, or null without a game instance.
// The subsystem does not own it, so methods fetch it again for each operation instead of storing
// it.
SkillCharacterData* USkillManagerSubsystem::SkillRecord()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance ? &GameInstance->GetProgressionDataRef().SkillCharacterData : nullptr;
}

// Writes the whole character progression, not the skills alone. Without a game instance it does
// nothing.
void USkillManagerSubsystem::SaveSkills()
{
    if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
    {
        GameInstance->SaveCharacterProgressionData();
    }
}

// ---- Catalogue -------------------------------------------------------------------------------------

USkillInfo* USkillManagerSubsystem::GetSkillInfo(FGameplayTag SkillTag) const
{
    return PlayerSkillData ? PlayerSkillData->GetSkillInfo(SkillTag) : nullptr;
}

UPassiveSkillInfo* USkillManagerSubsystem::GetPassiveSkillInfo(FGameplayTag SkillTag) const
{
    return PlayerSkillData ? PlayerSkillData->GetPassiveSkillInfo(SkillTag) : nullptr;
}

UInstantSkillInfo* USkillManagerSubsystem::GetInstantSkillInfo(FGameplayTag SkillTag) const
{
    return PlayerSkillData ? PlayerSkillData->GetInstantSkillInfo(SkillTag) : nullptr;
}

UIgniteSkillInfo* USkillManagerSubsystem::GetIgniteSkillInfo(FGameplayTag SkillTag) const
{
    return PlayerSkillData ? PlayerSkillData->GetIgniteSkillInfo(SkillTag) : nullptr;
}

namespace
{
// Every skill tag counts four components, itself and its parents, as the tag registry knows
// them; an unknown tag counts none.
constexpr int32 SkillTagComponents = 4;

// MatchesTag also accepts the root itself and tags at any depth below it. The node count narrows
// this to tags of exactly four components, so a skill group or a deeper child tag is refused.
bool IsValidTagUnder(const FGameplayTag& SkillTag, const FGameplayTag& Root)
{
    return SkillTag.IsValid() && SkillTag.MatchesTag(Root) &&
           UGameplayTagsManager::Get().GetNumberOfTagNodes(SkillTag) == SkillTagComponents;
}
} // namespace

bool USkillManagerSubsystem::IsValidSkillTag(FGameplayTag SkillTag)
{
    return IsValidTagUnder(SkillTag, TAG_Player_Skill);
}

bool USkillManagerSubsystem::IsValidInstantSkillTag(FGameplayTag SkillTag)
{
    return IsValidTagUnder(SkillTag, TAG_Player_Skill_Instant);
}

bool USkillManagerSubsystem::IsValidIgniteSkillTag(FGameplayTag SkillTag)
{
    return IsValidTagUnder(SkillTag, TAG_Player_Skill_IgniteSkill);
}

bool USkillManagerSubsystem::IsValidPassiveSkillTag(FGameplayTag SkillTag)
{
    return IsValidTagUnder(SkillTag, TAG_Player_Skill_Passive);
}

// ---- Ownership -------------------------------------------------------------------------------------

bool USkillManagerSubsystem::AddOwnedSkill(FGameplayTag SkillTag, int32 SkillLevel, bool bIsTemporary)
{
    // Levels start at 0 and GetMaxSkillLevel is the highest valid one, not a count: with a maximum
    // of 2, levels 0, 1 and 2 pass and 3 is refused. The tag must also be known to the catalogue.
    const USkillInfo* Info = SkillTag.IsValid() && SkillLevel >= 0 ? GetSkillInfo(SkillTag) : nullptr;
    SkillCharacterData* Record = Info && Info->GetMaxSkillLevel() >= SkillLevel ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bAdded = Record->AddOwnedSkill(SkillTag, SkillLevel, bIsTemporary);
    // The save runs whether or not the record accepted the skill, while the broadcast is limited
    // to a real addition.
    SaveSkills();
    if (bAdded)
    {
        OnAddedOwnedSkill.Broadcast();
    }
    return bAdded;
}

// Blueprint form of AddOwnedSkill that reports through an enum and adds the skill as permanent.
void USkillManagerSubsystem::AddOwnedSkillExecute(FGameplayTag SkillTag, int32 SkillLevel,
                                                  ESkillAddResult& Result)
{
    Result =
        AddOwnedSkill(SkillTag, SkillLevel, false) ? ESkillAddResult::OnSuccess : ESkillAddResult::OnFailure;
}

// Grants the next level without testing prerequisites or taking currency. A skill not yet owned
// starts at level 0 as temporary; one owned at level 1 goes to 2.
bool USkillManagerSubsystem::AwardSkillIgnoringUnlockRequirements(FGameplayTag SkillTag)
{
    const USkillInfo* Info = SkillTag.IsValid() && PlayerSkillData ? GetSkillInfo(SkillTag) : nullptr;
    if (!Info)
    {
        return false;
    }
    const SkillCharacterData* Record = SkillRecord();
    const OwnedSkillData* Owned = Record ? Record->FindOwnedSkill(SkillTag) : nullptr;
    const int32 TargetLevel = Owned ? Owned->SkillLevel + 1 : 0;
    // A skill already at its maximum level cannot be awarded again, and the caller learns this
    // from the false result.
    if (TargetLevel > Info->GetMaxSkillLevel())
    {
        return false;
    }
    // A reward raises a permanently owned skill without making it run-only: the run's end would
    // otherwise take the skill away.
    const bool bIsTemporary = Owned ? Owned->bIsTemporary : true;
    return AddOwnedSkill(SkillTag, TargetLevel, bIsTemporary);
}

// Tells whether the requirements for a level are met: the catalogue knows it, the previous level
// is owned, all required skills are owned at their levels and all required progress tags are
// present. Price and balance play no part here.
bool USkillManagerSubsystem::IsSkillUnlocked(FGameplayTag SkillTag, int32 SkillLevel) const
{
    if (SkillLevel < 0 || !PlayerSkillData || !SkillTag.IsValid())
    {
        return false;
    }
    const USkillInfo* Info = GetSkillInfo(SkillTag);
    if (!Info || Info->GetMaxSkillLevel() < SkillLevel)
    {
        return false;
    }
    // Levels must be gained in order: level 2 needs level 1 to be owned. Level 0 has no
    // predecessor and skips this test.
    if (SkillLevel >= 1 && !IsSkillOwned(SkillTag, SkillLevel - 1))
    {
        return false;
    }
    // Key is the required skill and Value the lowest level of it that will do.
    for (const auto& Required : Info->GetSkillLevelInfo(SkillLevel).UnlockRequiredHasSkills)
    {
        if (!IsSkillOwned(Required.Key, Required.Value))
        {
            return false;
        }
    }
    // The progress tags are stored in the game instance, so without one the answer is false even
    // for a skill that requires no tags.
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return false;
    }
    const TArray<FGameplayTag>& ProgressTags = GameInstance->GetProgressionDataRef().ObjectProgressTags;
    for (const FGameplayTag& Required : Info->UnlockRequiredObjectProgressTags)
    {
        if (!ProgressTags.Contains(Required))
        {
            return false;
        }
    }
    return true;
}

// Looks at the first player's character alone. The result is null when there is no character yet
// or it has no currency component, and the component stays owned by the character.
UPlayerCurrencyComponent* USkillManagerSubsystem::FindPlayerCurrency() const
{
    ACharacter* Player = UGameplayStatics::GetPlayerCharacter(GetWorld(), 0);
    return Player ? Player->FindComponentByClass<UPlayerCurrencyComponent>() : nullptr;
}

// Shared test for learning and upgrading. It finds the purse and the price but does not compare
// them; callers do that. The outputs are meaningful just when it returns true, since OutCurrency
// can already be set when a later test fails.
bool USkillManagerSubsystem::CheckUpgrade(FGameplayTag SkillTag, int32 SkillLevel, int32& OutExpCost,
                                          UPlayerCurrencyComponent*& OutCurrency) const
{
    // The stage run settings can switch off spending experience altogether, which refuses every
    // level before anything is looked up.
    if (SkillLevel < 0 || !GetDefault<UStageRunSettings>()->bAllowHubExpSpending)
    {
        return false;
    }
    const USkillInfo* Info = GetSkillInfo(SkillTag);
    if (!Info || Info->GetMaxSkillLevel() < SkillLevel)
    {
        return false;
    }
    OutCurrency = FindPlayerCurrency();
    if (!OutCurrency || !IsSkillUnlocked(SkillTag, SkillLevel))
    {
        return false;
    }
    OutExpCost = Info->GetSkillLevelInfo(SkillLevel).ExpCost;
    return true;
}

// A query without side effects. The balance is read after CheckUpgrade succeeds, because Currency
// is null until then. A balance equal to the price is enough.
bool USkillManagerSubsystem::CanUpgradeSkill(FGameplayTag SkillTag, int32 SkillLevel) const
{
    int32 ExpCost = 0;
    UPlayerCurrencyComponent* Currency = nullptr;
    return CheckUpgrade(SkillTag, SkillLevel, ExpCost, Currency) &&
           Currency->GetCurrency(EPlayerCurrencyType::Exp) >= ExpCost;
}

// Learning means buying the first level, which is 0.
bool USkillManagerSubsystem::LearnSkill(FGameplayTag SkillTag)
{
    return LearnSkillAtLevel(SkillTag, 0);
}

bool USkillManagerSubsystem::LearnSkillAtLevel(FGameplayTag SkillTag, int32 SkillLevel)
{
    int32 ExpCost = 0;
    UPlayerCurrencyComponent* Currency = nullptr;
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // The order of the tests matters: SpendCurrency takes the price, so it comes last and runs
    // when everything else has passed. A refused purchase therefore costs nothing.
    if (!GameInstance || !CheckUpgrade(SkillTag, SkillLevel, ExpCost, Currency) ||
        !Currency->SpendCurrency(EPlayerCurrencyType::Exp, ExpCost))
    {
        return false;
    }
    AddOwnedSkill(SkillTag, SkillLevel, false);
    // A newly learned passive is equipped at once. EquipPassiveSkill refuses charms, so a learned
    // charm stays unequipped; higher levels leave the equipment as it is.
    if (SkillLevel == 0 && IsValidPassiveSkillTag(SkillTag))
    {
        EquipPassiveSkill(SkillTag);
    }
    // The purchase is paid from the purse: the balances go into the progression with the skill.
    Currency->SaveToProgression(GameInstance->GetProgressionDataRef());
    GameInstance->SaveCharacterProgressionData();
    return true;
}

bool USkillManagerSubsystem::UpgradeOwnedSkill(FGameplayTag SkillTag)
{
    const SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    const OwnedSkillData* Owned = Record ? Record->FindOwnedSkill(SkillTag) : nullptr;
    if (!Owned)
    {
        return false;
    }
    // The target is one above the recorded level, so levels cannot be skipped. CheckUpgrade
    // refuses it when it lies past the maximum.
    const int32 NextLevel = Owned->SkillLevel + 1;
    int32 ExpCost = 0;
    UPlayerCurrencyComponent* Currency = nullptr;
    if (!CheckUpgrade(SkillTag, NextLevel, ExpCost, Currency) ||
        Currency->GetCurrency(EPlayerCurrencyType::Exp) < ExpCost)
    {
        return false;
    }
    return AddOwnedSkill(SkillTag, NextLevel, false);
}

// Returns whether the record really held the skill; the save and the broadcast happen in both
// cases.
bool USkillManagerSubsystem::RemoveOwnedSkill(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bRemoved = Record->RemoveOwnedSkill(SkillTag);
    SaveSkills();
    // An empty tag with INDEX_NONE names no particular slot, so listeners have to read the
    // equipped skills again.
    OnIgniteSkillEquipChanged.Broadcast(FGameplayTag(), INDEX_NONE);
    return bRemoved;
}

void USkillManagerSubsystem::ClearOwnedSkills()
{
    if (SkillCharacterData* Record = SkillRecord())
    {
        // Just the ownership list is emptied here. Permanently equipped passives may remain in
        // their lists, but IsPassiveSkillTagActive also demands ownership and so reports them
        // inactive.
        Record->OwnedSkills.Reset();
        SaveSkills();
        OnIgniteSkillEquipChanged.Broadcast(FGameplayTag(), INDEX_NONE);
    }
}

// Drops what was held on a temporary basis. Both ignite and charm listeners are told, as the
// record does not say here which kinds were affected.
void USkillManagerSubsystem::ClearTemporarySkills()
{
    if (SkillCharacterData* Record = SkillRecord())
    {
        Record->RemoveTemporarySkills();
        SaveSkills();
        OnIgniteSkillEquipChanged.Broadcast(FGameplayTag(), INDEX_NONE);
        OnCharmEquipChanged.Broadcast();
    }
}

bool USkillManagerSubsystem::SetOwnedSkillTemporary(FGameplayTag SkillTag, bool bTemporary)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    // The list is searched directly to get an entry that can be written to. Other lookups use
    // FindOwnedSkill and read its result alone.
    OwnedSkillData* Owned = Record
                                ? Record->OwnedSkills.FindByPredicate([&SkillTag](const OwnedSkillData& Entry)
                                                                      { return Entry.SkillTag == SkillTag; })
                                : nullptr;
    if (!Owned)
    {
        return false;
    }
    Owned->bIsTemporary = bTemporary;
    SaveSkills();
    return true;
}

// Ownership is tested as at least the given level: a skill owned at level 2 counts as owned at 0,
// 1 and 2. Without a game instance nothing counts as owned.
bool USkillManagerSubsystem::IsSkillOwned(FGameplayTag SkillTag, int32 SkillLevel) const
{
    const SkillCharacterData* Record = SkillRecord();
    const OwnedSkillData* Owned = Record ? Record->FindOwnedSkill(SkillTag) : nullptr;
    return Owned && Owned->SkillLevel >= SkillLevel;
}

// Hands out a copy, so changing it does not alter the record. On false, OutOwnedSkillData keeps
// whatever the caller had put in it.
bool USkillManagerSubsystem::GetOwnedSkill(FGameplayTag SkillTag, OwnedSkillData& OutOwnedSkillData) const
{
    const SkillCharacterData* Record = SkillRecord();
    const OwnedSkillData* Owned = Record ? Record->FindOwnedSkill(SkillTag) : nullptr;
    if (!Owned)
    {
        return false;
    }
    OutOwnedSkillData = *Owned;
    return true;
}

TArray<OwnedSkillData> USkillManagerSubsystem::GetAllOwnedSkills() const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->GetAllOwnedSkills() : TArray<OwnedSkillData>();
}

TArray<OwnedSkillData> USkillManagerSubsystem::GetOwnedIgniteSkills() const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->GetOwnedIgniteSkills() : TArray<OwnedSkillData>();
}

namespace
{
// Accepts null, so a failed catalogue lookup can be passed in directly and counts as no charm.
bool IsCharm(const UPassiveSkillInfo* Info)
{
    return Info && Info->PassiveSkillType == EPassiveSkillType::Charm;
}
} // namespace

// The saved entries do not say whether a passive is a charm, so each is looked up in the
// catalogue. Without a catalogue the list is empty, and owned skills it does not know are left
// out. Temporary charms are included.
TArray<OwnedSkillData> USkillManagerSubsystem::GetOwnedCharmSkills() const
{
    TArray<OwnedSkillData> Charms;
    const SkillCharacterData* Record = PlayerSkillData ? SkillRecord() : nullptr;
    if (!Record)
    {
        return Charms;
    }
    for (const OwnedSkillData& Owned : Record->OwnedSkills)
    {
        if (IsCharm(GetPassiveSkillInfo(Owned.SkillTag)))
        {
            Charms.Add(Owned);
        }
    }
    return Charms;
}

namespace
{
// Whether the catalogue's info of the owned skill is of the kind (for Passive, a charm).
bool IsOwnedOfKind(const USkillManagerSubsystem& Skills, const FGameplayTag& SkillTag, ESkillType SkillType)
{
    const USkillInfo* Info = Skills.GetSkillInfo(SkillTag);
    if (!Info || Info->GetSkillType() != SkillType)
    {
        return false;
    }
    return SkillType != ESkillType::Passive || IsCharm(Skills.GetPassiveSkillInfo(SkillTag));
}
} // namespace

// Gives the owned number and the catalogue total for one kind. The total stays at its default
// without a catalogue, and the owned number is not raised without a record.
SkillCountInfo USkillManagerSubsystem::GetSkillCountInfo(ESkillType SkillType) const
{
    SkillCountInfo Count;
    if (PlayerSkillData)
    {
        switch (SkillType)
        {
        case ESkillType::Instant:
            Count.SkillTotal = float(PlayerSkillData->InstantSkills.Num());
            break;
        case ESkillType::IgniteSkill:
            Count.SkillTotal = float(PlayerSkillData->IgniteSkills.Num());
            break;
        case ESkillType::Passive:
            // Passive stands for charms alone in these counts. IsOwnedOfKind applies the same
            // limit, so the owned number and the total cover the same set and permanent passives
            // affect neither.
            Count.SkillTotal = float(PlayerSkillData->CharmPassiveSkills.Num());
            break;
        case ESkillType::None:
            break;
        }
    }
    const SkillCharacterData* Record = SkillRecord();
    if (!Record)
    {
        return Count;
    }
    for (const OwnedSkillData& Owned : Record->OwnedSkills)
    {
        if (IsOwnedOfKind(*this, Owned.SkillTag, SkillType))
        {
            Count.SkillCount += 1.0f;
        }
    }
    return Count;
}

// Listeners are told just when the record reports that it marked the skill, so a tag the record
// refuses gives false and no broadcast.
bool USkillManagerSubsystem::MarkSkillAsRead(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillRecord();
    if (!Record || !Record->MarkOwnedSkillRead(SkillTag))
    {
        return false;
    }
    OnSkillInfoRead.Broadcast(SkillTag);
    return true;
}

bool USkillManagerSubsystem::HasUnreadSkillOfType(ESkillType SkillType) const
{
    const SkillCharacterData* Record = SkillRecord();
    if (!Record)
    {
        return false;
    }
    for (const OwnedSkillData& Owned : Record->OwnedSkills)
    {
        // The cheap tests on the entry come first, and the catalogue is asked just for unread
        // entries. As in GetSkillCountInfo, Passive finds unread charms alone.
        if (!Owned.bReadInfo && Owned.SkillTag.IsValid() && IsOwnedOfKind(*this, Owned.SkillTag, SkillType))
        {
            return true;
        }
    }
    return false;
}

// ---- Slot counts -----------------------------------------------------------------------------------

namespace
{
// The class defaults of the settings, created on first use.
const UStageRunSettings* SlotSettings()
{
    return GetDefault<UStageRunSettings>();
}

// Returns null when the settings or the run configuration are unavailable. Callers choose their
// own fallback: all charm slots open, or no extra slots allowed.
const UStageRunConfig* SlotConfig()
{
    const UStageRunSettings* Settings = SlotSettings();
    return Settings ? Settings->LoadStageRunConfig() : nullptr;
}

// Points into the game instance's live data, so a write through it changes the progression itself.
StageRunProgressionData* StageRunProgression()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance ? &GameInstance->GetProgressionDataRef().StageRunProgression : nullptr;
}

// The pointer to member picks which counter to read, which lets the three slot kinds share this
// code. A missing game instance reads as 0 extra slots.
int32 SavedCounter(int32 StageRunProgressionData::*Counter)
{
    const StageRunProgressionData* Progression = StageRunProgression();
    return Progression ? Progression->*Counter : 0;
}
} // namespace

// At least one slot is open initially, and extras count up to their maximum. Initial 2, Extra 3,
// MaxExtra 2 and Cap 3 give 2 + 2 = 4, cut to 3. A Cap of 0 or less gives 0, despite the minimum
// of one.
int32 USkillManagerSubsystem::ComputeUnlockedSlotCount(int32 Initial, int32 Extra, int32 MaxExtra, int32 Cap)
{
    const int32 Unlocked = FMath::Max(Initial, 1) + FMath::Clamp(Extra, 0, FMath::Max(MaxExtra, 0));
    return FMath::Min(Unlocked, FMath::Max(Cap, 0));
}

// Each threshold reached opens one more slot, whatever their order in the array. Base 2 with 5
// passives and thresholds 3, 5 and 8 gives 4; a Cap of 3 cuts that to 3. The result is never below
// 1, even with a negative base.
int32 USkillManagerSubsystem::ComputeUnlockedCharmSlotCount(int32 Base, int32 PermanentPassives,
                                                            const TArray<int32>& Thresholds, int32 Cap)
{
    int32 Unlocked = Base;
    for (const int32 Threshold : Thresholds)
    {
        if (PermanentPassives >= Threshold)
        {
            ++Unlocked;
        }
    }
    return FMath::Max(FMath::Min(Unlocked, FMath::Max(Cap, 1)), 1);
}

// The position in the order decides, not the slot number. With the order 2, 0, 1 and two slots
// unlocked, slots 2 and 0 are open and slot 1 is locked. A slot absent from the order stays
// locked.
bool USkillManagerSubsystem::IsSlotInUnlockOrder(const TArray<int32>& UnlockOrder, int32 SlotIndex,
                                                 int32 UnlockedCount)
{
    const int32 Position = UnlockOrder.Find(SlotIndex);
    return Position != INDEX_NONE && Position < UnlockedCount;
}

int32 USkillManagerSubsystem::GetUnlockedInstantSlotCount() const
{
    // Without settings there is nothing to restrict the slots, so all of them count as unlocked.
    const UStageRunSettings* Settings = SlotSettings();
    if (!Settings)
    {
        return InstantSlotCount;
    }
    // The cap includes the length of the unlock order, because a slot that is not listed there
    // could not be opened by IsSlotInUnlockOrder anyway.
    return ComputeUnlockedSlotCount(
        Settings->InitialInstantSlots, SavedCounter(&StageRunProgressionData::ExtraInstantSlots),
        Settings->MaxExtraInstantSlots, FMath::Min(Settings->InstantSlotUnlockOrder.Num(), InstantSlotCount));
}

int32 USkillManagerSubsystem::GetUnlockedIgniteSlotCount() const
{
    const UStageRunSettings* Settings = SlotSettings();
    if (!Settings)
    {
        return IgniteSlotCount;
    }
    return ComputeUnlockedSlotCount(
        Settings->InitialIgniteSlots, SavedCounter(&StageRunProgressionData::ExtraIgniteSlots),
        Settings->MaxExtraIgniteSlots, FMath::Min(Settings->IgniteSlotUnlockOrder.Num(), IgniteSlotCount));
}

// Charm slots also depend on progress: owning more permanent passives passes more of the
// configured thresholds. Without a record or a run configuration, all slots count as open.
int32 USkillManagerSubsystem::GetUnlockedCharmSlotCount() const
{
    const SkillCharacterData* Record = SkillRecord();
    const UStageRunConfig* Config = Record ? SlotConfig() : nullptr;
    if (!Config)
    {
        return CharmSlotCount;
    }
    int32 PermanentPassives = 0;
    for (const OwnedSkillData& Owned : Record->OwnedSkills)
    {
        // Temporary skills are left out, so the slots opened by this count do not depend on them.
        // The test goes by tag, without asking the catalogue what kind of passive it is.
        if (!Owned.bIsTemporary && IsValidPassiveSkillTag(Owned.SkillTag))
        {
            ++PermanentPassives;
        }
    }
    // The saved extra slots go into the base, so they add to the slots opened by thresholds, and
    // the cap applies to the sum.
    return ComputeUnlockedCharmSlotCount(Config->InitialCharmSlots +
                                             SavedCounter(&StageRunProgressionData::ExtraCharmSlots),
                                         PermanentPassives, Config->CharmSlotUnlockThresholds,
                                         FMath::Min(Config->MaxCharmSlots, CharmSlotCount));
}

// The range test comes first, so an index outside the slots is refused even when missing settings
// leave every slot open.
bool USkillManagerSubsystem::IsInstantSlotUnlocked(int32 SlotIndex) const
{
    if (SlotIndex < 0 || SlotIndex >= InstantSlotCount)
    {
        return false;
    }
    const UStageRunSettings* Settings = SlotSettings();
    return !Settings ||
           IsSlotInUnlockOrder(Settings->InstantSlotUnlockOrder, SlotIndex, GetUnlockedInstantSlotCount());
}

bool USkillManagerSubsystem::IsIgniteSlotUnlocked(int32 SlotIndex) const
{
    if (SlotIndex < 0 || SlotIndex >= IgniteSlotCount)
    {
        return false;
    }
    const UStageRunSettings* Settings = SlotSettings();
    return !Settings ||
           IsSlotInUnlockOrder(Settings->IgniteSlotUnlockOrder, SlotIndex, GetUnlockedIgniteSlotCount());
}

// Charm slots have no unlock order; they open from index 0 upwards. With 3 unlocked, slots 0 to 2
// are open.
bool USkillManagerSubsystem::IsCharmSlotUnlocked(int32 SlotIndex) const
{
    return SlotIndex >= 0 && SlotIndex < GetUnlockedCharmSlotCount();
}

int32 USkillManagerSubsystem::GetExtraInstantSlots() const
{
    return SavedCounter(&StageRunProgressionData::ExtraInstantSlots);
}

int32 USkillManagerSubsystem::GetExtraIgniteSlots() const
{
    return SavedCounter(&StageRunProgressionData::ExtraIgniteSlots);
}

int32 USkillManagerSubsystem::GetExtraCharmSlots() const
{
    return SavedCounter(&StageRunProgressionData::ExtraCharmSlots);
}

// A negative setting counts as 0. This limit is applied when the counter is stored and again when
// the unlocked slots are computed.
int32 USkillManagerSubsystem::GetMaxExtraInstantSlots() const
{
    const UStageRunSettings* Settings = SlotSettings();
    return Settings ? FMath::Max(Settings->MaxExtraInstantSlots, 0) : 0;
}

int32 USkillManagerSubsystem::GetMaxExtraIgniteSlots() const
{
    const UStageRunSettings* Settings = SlotSettings();
    return Settings ? FMath::Max(Settings->MaxExtraIgniteSlots, 0) : 0;
}

// The most extra charm slots are what the initial ones leave below the upper limit: a limit of 6
// with 2 initial slots allows 4. The limit itself cannot pass CharmSlotCount, and slots opened by
// thresholds are not considered here.
int32 USkillManagerSubsystem::GetMaxExtraCharmSlots() const
{
    const UStageRunConfig* Config = SlotConfig();
    return Config
               ? FMath::Max(FMath::Min(Config->MaxCharmSlots, CharmSlotCount) - Config->InitialCharmSlots, 0)
               : 0;
}

// ---- Extra slots -----------------------------------------------------------------------------------

namespace
{
// Stores the extra-slot counter clamped to its maximum and saves; false when there is no game
// instance or nothing changed.
bool StoreExtraSlots(int32 StageRunProgressionData::*Counter, int32 Count, int32 MaxExtra)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return false;
    }
    // With a maximum of 3, a count of 5 is stored as 3 and a count of -2 as 0.
    int32 NewValue = FMath::Min(Count, MaxExtra);
    NewValue = NewValue < 1 ? 0 : NewValue;
    int32& Saved = GameInstance->GetProgressionDataRef().StageRunProgression.*Counter;
    // An unchanged value returns false, which spares callers the save, the relocking and the
    // broadcast.
    if (Saved == NewValue)
    {
        return false;
    }
    Saved = NewValue;
    GameInstance->SaveCharacterProgressionData();
    return true;
}

// Raises the counter through its set operation; the rise.
template <class FSet> int32 AddExtraSlots(int32 StageRunProgressionData::*Counter, int32 Count, FSet&& Set)
{
    // Counts below 1 are refused, so this path cannot lower the counter. The progression is tested
    // here because SavedCounter would read a missing one as 0.
    if (Count < 1 || !StageRunProgression())
    {
        return 0;
    }
    const int32 Before = SavedCounter(Counter);
    // The set operation clamps to the maximum; the sum is held within int32 first.
    Set(int32(FMath::Min<int64>(int64(Before) + Count, std::numeric_limits<int32>::max())));
    // The real rise is measured after clamping: from 1, adding 5 with a maximum of 3 stores 3 and
    // returns 2.
    return SavedCounter(Counter) - Before;
}
} // namespace

// Empties the instant slots that hold a skill but are no longer unlocked. The skills stay owned.
void USkillManagerSubsystem::RelockInstantSlots()
{
    for (int32 Slot = 0; Slot < InstantSlotCount; ++Slot)
    {
        // The record and the lock state are read anew for each slot, because listeners to the
        // broadcast below may have changed them in the meantime.
        SkillCharacterData* Record = SkillRecord();
        if (Record && Record->GetEquippedInstantSkill(Slot).IsValid() && !IsInstantSlotUnlocked(Slot))
        {
            Record->UnequipInstantSkill(Slot);
            SaveSkills();
            OnInstantSkillChanged.Broadcast();
        }
    }
}

void USkillManagerSubsystem::RelockIgniteSlots()
{
    for (int32 Slot = 0; Slot < IgniteSlotCount; ++Slot)
    {
        SkillCharacterData* Record = SkillRecord();
        if (Record && Record->GetEquippedIgniteSkillTagFromSlot(Slot).IsValid() &&
            !IsIgniteSlotUnlocked(Slot))
        {
            Record->UnequipIgniteSkill(Slot);
            SaveSkills();
            // Sent per emptied slot: the empty tag together with a real index says that this slot
            // now holds nothing.
            OnIgniteSkillEquipChanged.Broadcast(FGameplayTag(), Slot);
        }
    }
}

// Covers the slotted charms alone; temporary charms are kept in a separate list without locked
// slots and are not touched.
void USkillManagerSubsystem::RelockCharmSlots()
{
    for (int32 Slot = 0; Slot < CharmSlotCount; ++Slot)
    {
        SkillCharacterData* Record = SkillRecord();
        // The saved array can be shorter than CharmSlotCount, so the index is tested before the
        // element is read.
        if (Record && Record->EquippedCharmPassiveSkills.IsValidIndex(Slot) &&
            Record->EquippedCharmPassiveSkills[Slot].IsValid() && Slot >= GetUnlockedCharmSlotCount())
        {
            // The entry is blanked and not removed, since removing it would move later charms into
            // other slots.
            Record->EquippedCharmPassiveSkills[Slot] = FGameplayTag();
            SaveSkills();
            OnInstantSkillChanged.Broadcast();
            OnCharmEquipChanged.Broadcast();
        }
    }
}

// Relocking follows the store, because it judges the slots by the new counter. The final broadcast
// goes out even if no slot was emptied, as the number of open slots has changed.
void USkillManagerSubsystem::SetExtraInstantSlots(int32 Count)
{
    if (StoreExtraSlots(&StageRunProgressionData::ExtraInstantSlots, Count, GetMaxExtraInstantSlots()))
    {
        RelockInstantSlots();
        OnInstantSkillChanged.Broadcast();
    }
}

void USkillManagerSubsystem::SetExtraIgniteSlots(int32 Count)
{
    if (StoreExtraSlots(&StageRunProgressionData::ExtraIgniteSlots, Count, GetMaxExtraIgniteSlots()))
    {
        RelockIgniteSlots();
    }
}

void USkillManagerSubsystem::SetExtraCharmSlots(int32 Count)
{
    if (StoreExtraSlots(&StageRunProgressionData::ExtraCharmSlots, Count, GetMaxExtraCharmSlots()))
    {
        // Lowering the count can lock occupied slots, so they are emptied before listeners hear of
        // the new count.
        RelockCharmSlots();
        OnCharmEquipChanged.Broadcast();
    }
}

// Goes through SetExtraInstantSlots so that clamping, saving, relocking and broadcasting happen as
// for a direct change. The return value is the real rise, which can be less than Count.
int32 USkillManagerSubsystem::AddExtraInstantSlots(int32 Count)
{
    return AddExtraSlots(&StageRunProgressionData::ExtraInstantSlots, Count,
                         [this](int32 NewCount) { SetExtraInstantSlots(NewCount); });
}

int32 USkillManagerSubsystem::AddExtraIgniteSlots(int32 Count)
{
    return AddExtraSlots(&StageRunProgressionData::ExtraIgniteSlots, Count,
                         [this](int32 NewCount) { SetExtraIgniteSlots(NewCount); });
}

int32 USkillManagerSubsystem::AddExtraCharmSlots(int32 Count)
{
    return AddExtraSlots(&StageRunProgressionData::ExtraCharmSlots, Count,
                         [this](int32 NewCount) { SetExtraCharmSlots(NewCount); });
}

// Tries to open a charm slot by raising the extra counter, and returns whether the slot is open
// afterwards. A slot that is already open changes nothing.
bool USkillManagerSubsystem::EnsureCharmSlotUnlocked(int32 SlotIndex)
{
    if (SlotIndex < 0)
    {
        return false;
    }
    const int32 Unlocked = GetUnlockedCharmSlotCount();
    if (SlotIndex < CharmSlotCount && SlotIndex >= Unlocked)
    {
        // The counter rises by the number of slots still missing. For slot 4 with 3 unlocked and 1
        // extra, the new value is 4 + 1 - 3 + 1 = 3, two more than before, which opens slots 3 and
        // 4.
        SetExtraCharmSlots(SlotIndex + GetExtraCharmSlots() - Unlocked + 1);
    }
    // The count is computed again because the request may have been clamped, leaving the slot
    // locked.
    return SlotIndex < GetUnlockedCharmSlotCount();
}

void USkillManagerSubsystem::UnequipCharmsInLockedSlots()
{
    RelockCharmSlots();
}

void USkillManagerSubsystem::UnequipIgniteSkillsInLockedSlots()
{
    RelockIgniteSlots();
}

// ---- Equipping -------------------------------------------------------------------------------------

bool USkillManagerSubsystem::EquipInstantSkill(int32 SkillSlotIndex, FGameplayTag SkillTag)
{
    // A locked or out-of-range slot is refused before the record is touched. After that the record
    // decides, and the broadcast depends on its answer.
    SkillCharacterData* Record =
        SkillTag.IsValid() && IsInstantSlotUnlocked(SkillSlotIndex) ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bEquipped = Record->EquipInstantSkill(SkillSlotIndex, SkillTag);
    SaveSkills();
    if (bEquipped)
    {
        OnInstantSkillChanged.Broadcast();
    }
    return bEquipped;
}

bool USkillManagerSubsystem::EquipIgniteSkill(int32 SkillSlotIndex, FGameplayTag SkillTag)
{
    // The tag must belong to an ignite skill in the catalogue, so nothing can be equipped here
    // while no catalogue is loaded.
    const bool bValid = SkillTag.IsValid() && SkillSlotIndex >= 0 && SkillSlotIndex < IgniteSlotCount &&
                        PlayerSkillData && PlayerSkillData->GetIgniteSkillInfo(SkillTag);
    SkillCharacterData* Record = bValid ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bEquipped = Record->EquipIgniteSkill(SkillSlotIndex, SkillTag);
    SaveSkills();
    if (bEquipped)
    {
        // Ignite listeners get the tag and the slot, so they can update that slot alone.
        OnIgniteSkillEquipChanged.Broadcast(SkillTag, SkillSlotIndex);
    }
    return bEquipped;
}

// Equips a permanent passive, which needs no slot.
bool USkillManagerSubsystem::EquipPassiveSkill(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    const UPassiveSkillInfo* Info = GetPassiveSkillInfo(SkillTag);
    // A tag known as another kind, such as a charm, is refused. A tag the catalogue does not know
    // passes this test, so equipping does not depend on a loaded catalogue.
    if (!Record || (Info && Info->PassiveSkillType != EPassiveSkillType::Permanent))
    {
        return false;
    }
    Record->EquipPassiveSkill(SkillTag);
    SaveSkills();
    // Passives have no event of their own; their changes are announced through
    // OnInstantSkillChanged.
    OnInstantSkillChanged.Broadcast();
    return true;
}

namespace
{
ESkillAddResult AddResult(bool bSucceeded)
{
    return bSucceeded ? ESkillAddResult::OnSuccess : ESkillAddResult::OnFailure;
}
} // namespace

void USkillManagerSubsystem::EquipPassiveSkillExecute(FGameplayTag SkillTag, ESkillAddResult& Result)
{
    Result = AddResult(EquipPassiveSkill(SkillTag));
}

// Equips a charm either in a numbered slot or, with bIsTemporary, in the temporary list. Passives
// known to be of another kind are refused.
bool USkillManagerSubsystem::EquipCharmPassiveSkill(FGameplayTag SkillTag, bool bIsTemporary, int32 SlotIndex)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    const UPassiveSkillInfo* Info = GetPassiveSkillInfo(SkillTag);
    if (!Record || (Info && Info->PassiveSkillType != EPassiveSkillType::Charm) ||
        (!bIsTemporary && SlotIndex >= GetUnlockedCharmSlotCount()))
    {
        return false;
    }
    const bool bEquipped = Record->EquipCharmPassiveSkill(bIsTemporary, SlotIndex, SkillTag);
    SaveSkills();
    if (bEquipped)
    {
        // Charms are passives as well, so both the general event and the charm event are sent.
        OnInstantSkillChanged.Broadcast();
        OnCharmEquipChanged.Broadcast();
    }
    return bEquipped;
}

void USkillManagerSubsystem::EquipCharmPassiveSkillExecute(FGameplayTag SkillTag, bool bIsTemporary,
                                                           int32 SlotIndex, ESkillAddResult& Result)
{
    Result = AddResult(EquipCharmPassiveSkill(SkillTag, bIsTemporary, SlotIndex));
}

// Leaves the choice of place to the record, so there is no slot argument. Neither the unlocked
// slots nor the catalogue's kind are consulted.
bool USkillManagerSubsystem::EquipTemporaryCharmPassiveSkill(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bEquipped = Record->EquipTemporaryCharmPassiveSkill(SkillTag);
    SaveSkills();
    if (bEquipped)
    {
        OnInstantSkillChanged.Broadcast();
        OnCharmEquipChanged.Broadcast();
    }
    return bEquipped;
}

void USkillManagerSubsystem::EquipTemporaryCharmPassiveSkillExecute(FGameplayTag SkillTag,
                                                                    ESkillAddResult& Result)
{
    Result = AddResult(EquipTemporaryCharmPassiveSkill(SkillTag));
}

// Locked slots may be emptied too; the index just has to be in range. The result is false, without
// a broadcast, when the record had nothing to remove.
bool USkillManagerSubsystem::UnequipInstantSkill(int32 SkillSlotIndex)
{
    SkillCharacterData* Record =
        SkillSlotIndex >= 0 && SkillSlotIndex < InstantSlotCount ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bEmptied = Record->UnequipInstantSkill(SkillSlotIndex);
    SaveSkills();
    if (bEmptied)
    {
        OnInstantSkillChanged.Broadcast();
    }
    return bEmptied;
}

// Returns true whenever the tag is valid and a record exists, even if the skill was not equipped,
// so the result does not prove that something changed.
bool USkillManagerSubsystem::UnequipInstantSkillWithSkillTag(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    Record->UnequipInstantSkillByTag(SkillTag);
    SaveSkills();
    OnInstantSkillChanged.Broadcast();
    return true;
}

// Reports the emptied slot by its index with an empty tag, the same form as RelockIgniteSlots
// uses.
bool USkillManagerSubsystem::UnequipIgniteSkill(int32 SkillSlotIndex)
{
    SkillCharacterData* Record =
        SkillSlotIndex >= 0 && SkillSlotIndex < IgniteSlotCount ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bEmptied = Record->UnequipIgniteSkill(SkillSlotIndex);
    SaveSkills();
    if (bEmptied)
    {
        OnIgniteSkillEquipChanged.Broadcast(FGameplayTag(), SkillSlotIndex);
    }
    return bEmptied;
}

bool USkillManagerSubsystem::UnequipIgniteSkillWithSkillTag(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    Record->UnequipIgniteSkillByTag(SkillTag);
    SaveSkills();
    // The slot is not known here, so the event names the removed skill and gives INDEX_NONE.
    // Listeners must not use the index without testing it.
    OnIgniteSkillEquipChanged.Broadcast(SkillTag, INDEX_NONE);
    return true;
}

// Works on the permanent passives; charms are removed through UnequipCharmPassiveSkill. True means
// that the request was carried out, not that the passive was equipped before.
bool USkillManagerSubsystem::UnequipPassiveSkill(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    Record->UnequipPassiveSkill(SkillTag);
    SaveSkills();
    OnInstantSkillChanged.Broadcast();
    return true;
}

void USkillManagerSubsystem::UnequipPassiveSkillExecute(FGameplayTag SkillTag, ESkillRemoveResult& Result)
{
    Result = UnequipPassiveSkill(SkillTag) ? ESkillRemoveResult::OnSuccess : ESkillRemoveResult::OnFailure;
}

// The slot index is passed on without a range test here, and the record's answer decides whether
// listeners are told.
bool USkillManagerSubsystem::UnequipCharmPassiveSkill(bool bIsTemporary, int32 SlotIndex)
{
    SkillCharacterData* Record = SkillRecord();
    if (!Record)
    {
        return false;
    }
    const bool bEmptied = Record->UnequipCharmPassiveSkill(bIsTemporary, SlotIndex);
    SaveSkills();
    if (bEmptied)
    {
        OnInstantSkillChanged.Broadcast();
        OnCharmEquipChanged.Broadcast();
    }
    return bEmptied;
}

// Both indices must be in range before the record is asked. If the record refuses the swap,
// nothing is saved or announced.
bool USkillManagerSubsystem::SwapInstantSkillSlot(int32 FirstSkillSlotIndex, int32 SecondSkillSlotIndex)
{
    const auto InRange = [](int32 Index) { return Index >= 0 && Index < InstantSlotCount; };
    SkillCharacterData* Record =
        InRange(FirstSkillSlotIndex) && InRange(SecondSkillSlotIndex) ? SkillRecord() : nullptr;
    if (!Record || !Record->SwapInstantSkills(FirstSkillSlotIndex, SecondSkillSlotIndex))
    {
        return false;
    }
    SaveSkills();
    OnInstantSkillChanged.Broadcast();
    return true;
}

// Like the instant swap, but with one event for each of the two slots, since ignite events carry a
// tag and an index.
bool USkillManagerSubsystem::SwapIgniteSkillSlot(int32 FirstSkillSlotIndex, int32 SecondSkillSlotIndex)
{
    const auto InRange = [](int32 Index) { return Index >= 0 && Index < IgniteSlotCount; };
    SkillCharacterData* Record =
        InRange(FirstSkillSlotIndex) && InRange(SecondSkillSlotIndex) ? SkillRecord() : nullptr;
    if (!Record || !Record->SwapIgniteSkills(FirstSkillSlotIndex, SecondSkillSlotIndex))
    {
        return false;
    }
    SaveSkills();
    // A listener may change the record: each slot's tag is read as it is announced.
    OnIgniteSkillEquipChanged.Broadcast(GetEquippedIgniteSkillTagFromSlot(FirstSkillSlotIndex),
                                        FirstSkillSlotIndex);
    OnIgniteSkillEquipChanged.Broadcast(GetEquippedIgniteSkillTagFromSlot(SecondSkillSlotIndex),
                                        SecondSkillSlotIndex);
    return true;
}

bool USkillManagerSubsystem::SwapCharmSkillSlot(int32 FirstSkillSlotIndex, int32 SecondSkillSlotIndex)
{
    // The indices are judged by the record alone here. One charm event covers both slots, as it
    // carries no slot data.
    SkillCharacterData* Record = SkillRecord();
    if (!Record || !Record->SwapCharmSkills(FirstSkillSlotIndex, SecondSkillSlotIndex))
    {
        return false;
    }
    SaveSkills();
    OnCharmEquipChanged.Broadcast();
    return true;
}

void USkillManagerSubsystem::ClearEquippedInstantSkills()
{
    if (SkillCharacterData* Record = SkillRecord())
    {
        Record->ClearEquippedInstantSkills();
        SaveSkills();
    }
}

void USkillManagerSubsystem::ClearEquippedIgniteSkills()
{
    if (SkillCharacterData* Record = SkillRecord())
    {
        Record->ClearEquippedIgniteSkills();
        SaveSkills();
        // One event without tag or index stands for all slots being emptied.
        OnIgniteSkillEquipChanged.Broadcast(FGameplayTag(), INDEX_NONE);
    }
}

void USkillManagerSubsystem::ClearEquippedPassiveSkills()
{
    if (SkillCharacterData* Record = SkillRecord())
    {
        Record->ClearEquippedPassiveSkills();
        SaveSkills();
    }
}

// ---- Automatic equip -------------------------------------------------------------------------------

int32 USkillManagerSubsystem::PickAutoEquipSlot(const TArray<int32>& UnlockOrder, int32 Count,
                                                TFunctionRef<bool(int32)> IsSlotUnlocked,
                                                TFunctionRef<bool(int32)> IsSlotOccupied) const
{
    // Picks the first unlocked slot that is free, in unlock order. With the order 2, 0, 1, slots 2
    // and 0 unlocked and slot 2 occupied, the result is 0.
    TArray<int32> Order;
    if (SlotSettings())
    {
        Order = UnlockOrder;
    }
    else
    {
        // Without settings there is no configured order, so the slots are tried from 0 upwards and
        // the UnlockOrder argument is ignored.
        for (int32 Slot = 0; Slot < Count; ++Slot)
        {
            Order.Add(Slot);
        }
    }
    TArray<int32> Candidates;
    for (const int32 Slot : Order)
    {
        // The order comes from editable settings, so indices outside the range and repeated ones
        // are dropped here.
        if (Slot >= 0 && Slot < Count && !Candidates.Contains(Slot) && IsSlotUnlocked(Slot))
        {
            Candidates.Add(Slot);
        }
    }
    for (const int32 Slot : Candidates)
    {
        if (!IsSlotOccupied(Slot))
        {
            return Slot;
        }
    }
    // If all unlocked slots are occupied, the first one in the order is returned and the caller's
    // equip replaces its skill. INDEX_NONE means that no slot is unlocked.
    return Candidates.IsEmpty() ? INDEX_NONE : Candidates[0];
}

// Equips a bought skill according to the kind its tag shows. Instant and ignite skills go to the
// slot chosen by PickAutoEquipSlot, while passives need no slot choice.
void USkillManagerSubsystem::AutoEquipPurchasedSkill(FGameplayTag SkillTag, AActor* PlayerCharacter)
{
    const UStageRunSettings* Settings = SlotSettings();
    const TArray<int32> NoOrder;
    if (IsValidInstantSkillTag(SkillTag) && GetEquippedInstantSkillSlotIndex(SkillTag) == INDEX_NONE)
    {
        const int32 Slot = PickAutoEquipSlot(
            Settings ? Settings->InstantSlotUnlockOrder : NoOrder, InstantSlotCount,
            [this](int32 Index) { return IsInstantSlotUnlocked(Index); },
            [this](int32 Index) { return HasEquippedInstantSkill(Index); });
        if (Slot != INDEX_NONE)
        {
            EquipInstantSkill(Slot, SkillTag);
        }
        return;
    }
    if (IsValidIgniteSkillTag(SkillTag) && GetEquippedIgniteSkillSlotIndex(SkillTag) == INDEX_NONE)
    {
        const int32 Slot = PickAutoEquipSlot(
            Settings ? Settings->IgniteSlotUnlockOrder : NoOrder, IgniteSlotCount,
            [this](int32 Index) { return IsIgniteSlotUnlocked(Index); },
            [this](int32 Index) { return HasEquippedIgniteSkill(Index); });
        if (Slot != INDEX_NONE)
        {
            EquipIgniteSkill(Slot, SkillTag);
        }
        return;
    }
    // An instant or ignite skill that is already equipped skips its branch above and ends here
    // too, so it is not placed in a second slot.
    if (!IsValidPassiveSkillTag(SkillTag))
    {
        return;
    }
    // The caller's actor is preferred; the first player's character is the fallback. If the actor
    // lacks the interface, the passive is still equipped and the projectile step is left out.
    AActor* Player = PlayerCharacter ? PlayerCharacter : UGameplayStatics::GetPlayerCharacter(GetWorld(), 0);
    ISkillAutoEquipInterface* Owner = Cast<ISkillAutoEquipInterface>(Player);
    // The projectile types must be read before equipping, as they are handed over afterwards to
    // show what was available earlier.
    const TArray<EQuickShotProjectileType> Before =
        Owner ? Owner->GetUnlockedProjectileTypes() : TArray<EQuickShotProjectileType>();
    const UPassiveSkillInfo* Info = GetPassiveSkillInfo(SkillTag);
    // A passive that is not known as permanent, including one missing from the catalogue, is
    // treated as a temporary charm.
    const bool bEquipped = Info && Info->PassiveSkillType == EPassiveSkillType::Permanent
                               ? EquipPassiveSkill(SkillTag)
                               : EquipTemporaryCharmPassiveSkill(SkillTag);
    if (bEquipped && Owner)
    {
        Owner->SwapToAvailableProjectile(Before);
    }
}

// ---- Slot queries ----------------------------------------------------------------------------------

bool USkillManagerSubsystem::HasEquippedInstantSkill(int32 SkillSlotIndex) const
{
    // An empty slot and a missing record both give an invalid tag, so both read as not equipped.
    return GetEquippedInstantSkillTagFromSlot(SkillSlotIndex).IsValid();
}

bool USkillManagerSubsystem::HasEquippedIgniteSkill(int32 SkillSlotIndex) const
{
    return GetEquippedIgniteSkillTagFromSlot(SkillSlotIndex).IsValid();
}

bool USkillManagerSubsystem::HasEquippedInstantSkillWithSkillTag(FGameplayTag SkillTag) const
{
    // The validity test comes first so that an empty tag cannot match an empty slot.
    return SkillTag.IsValid() && GetEquippedInstantSkillSlotIndex(SkillTag) != INDEX_NONE;
}

bool USkillManagerSubsystem::HasEquippedIgniteSkillWithSkillTag(FGameplayTag SkillTag) const
{
    return SkillTag.IsValid() && GetEquippedIgniteSkillSlotIndex(SkillTag) != INDEX_NONE;
}

// Looks at the permanent passives and at the charms, but not at ownership. Use
// IsPassiveSkillTagActive to know whether the passive takes effect.
bool USkillManagerSubsystem::HasEquippedPassiveSkillWithSkillTag(FGameplayTag SkillTag) const
{
    const SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    return Record && (Record->EquippedPassiveSkills.Contains(SkillTag) || Record->IsCharmEquipped(SkillTag));
}

FGameplayTag USkillManagerSubsystem::GetEquippedInstantSkillTagFromSlot(int32 SkillSlotIndex) const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->GetEquippedInstantSkill(SkillSlotIndex) : FGameplayTag();
}

FGameplayTag USkillManagerSubsystem::GetEquippedIgniteSkillTagFromSlot(int32 SkillSlotIndex) const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->GetEquippedIgniteSkillTagFromSlot(SkillSlotIndex) : FGameplayTag();
}

int32 USkillManagerSubsystem::GetEquippedInstantSkillSlotIndex(FGameplayTag SkillTag) const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->GetEquippedInstantSkillSlotIndex(SkillTag) : INDEX_NONE;
}

int32 USkillManagerSubsystem::GetEquippedIgniteSkillSlotIndex(FGameplayTag SkillTag) const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->GetEquippedIgniteSkillSlotIndex(SkillTag) : INDEX_NONE;
}

int32 USkillManagerSubsystem::GetEquippedCharmSkillSlotIndex(FGameplayTag SkillTag) const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->GetCharmSlotOfSkill(SkillTag) : INDEX_NONE;
}

// Returns a copy of the record's list, so a caller that edits it does not change the equipment.
TArray<FGameplayTag> USkillManagerSubsystem::GetAllEquippedInstantSkillTag() const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->EquippedInstantSkills : TArray<FGameplayTag>();
}

TArray<FGameplayTag> USkillManagerSubsystem::GetAllEquippedIgniteSkill() const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->EquippedIgniteSkills : TArray<FGameplayTag>();
}

TArray<FGameplayTag> USkillManagerSubsystem::GetEquippedCharmSkills(bool bIsTemporary) const
{
    return bIsTemporary ? GetAllEquippedTemporaryCharmSkill() : GetAllEquippedCharmSkill();
}

// Translates a table row name into a skill tag, returning an invalid tag when the configuration or
// the row gives none.
FGameplayTag USkillManagerSubsystem::GetSkillTag(FName RowName) const
{
    const UConfigGame* Config = UConfigGame::Get();
    const FGameplayTag Tag = Config ? Config->GetSkillTagData(RowName).SkillTag : FGameplayTag();
    if (!Tag.IsValid() && !ReportedMissingRows.Contains(RowName))
    {
        // Row names are looked up often, for example on damage queries, so each missing row is
        // remembered and logged once per subsystem.
        ReportedMissingRows.Add(RowName);
        UE_LOG(LogSkillManager, Warning, TEXT("the skill tag table has no tag for the row %s"),
               *RowName.ToString());
    }
    return Tag;
}

// Decides whether a passive takes effect. A temporary charm is active as soon as it is equipped,
// while a permanent passive or slotted charm must also be owned: one left equipped after its
// ownership was cleared is inactive.
bool USkillManagerSubsystem::IsPassiveSkillTagActive(FGameplayTag SkillTag) const
{
    const SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bTemporary = Record->TemporaryEquippedCharmPassiveSkills.Contains(SkillTag);
    const bool bEquipped = bTemporary || Record->EquippedPassiveSkills.Contains(SkillTag) ||
                           Record->EquippedCharmPassiveSkills.Contains(SkillTag);
    return bEquipped && (bTemporary || Record->FindOwnedSkill(SkillTag) != nullptr);
}

// Merges the three passive lists into one set of tags. Empty slots are skipped, a tag found in
// several lists appears once, and ownership is not tested.
FGameplayTagContainer USkillManagerSubsystem::GetEquippedPassiveSkillTags() const
{
    FGameplayTagContainer Tags;
    if (const SkillCharacterData* Record = SkillRecord())
    {
        for (const TArray<FGameplayTag>* List :
             {&Record->EquippedPassiveSkills, &Record->EquippedCharmPassiveSkills,
              &Record->TemporaryEquippedCharmPassiveSkills})
        {
            for (const FGameplayTag& Tag : *List)
            {
                if (Tag.IsValid())
                {
                    Tags.AddTag(Tag);
                }
            }
        }
    }
    return Tags;
}

TArray<FGameplayTag> USkillManagerSubsystem::GetAllEquippedPassiveSkill() const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->EquippedPassiveSkills : TArray<FGameplayTag>();
}

TArray<FGameplayTag> USkillManagerSubsystem::GetAllEquippedCharmSkill() const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->EquippedCharmPassiveSkills : TArray<FGameplayTag>();
}

TArray<FGameplayTag> USkillManagerSubsystem::GetAllEquippedTemporaryCharmSkill() const
{
    const SkillCharacterData* Record = SkillRecord();
    return Record ? Record->TemporaryEquippedCharmPassiveSkills : TArray<FGameplayTag>();
}

// OutLevel is set to -1 first, so it has a defined value on failure, where 0 would be a real
// level.
bool USkillManagerSubsystem::GetOwnedPassiveSkillLevel(FGameplayTag SkillTag, int32& OutLevel) const
{
    OutLevel = -1;
    const SkillCharacterData* Record = SkillRecord();
    const OwnedSkillData* Owned = Record ? Record->FindOwnedSkill(SkillTag) : nullptr;
    const UPassiveSkillInfo* Info = Owned ? GetPassiveSkillInfo(SkillTag) : nullptr;
    // A saved level above the catalogue's present maximum has no level data and is treated as a
    // failure.
    if (!Info || Owned->SkillLevel > Info->GetMaxSkillLevel())
    {
        return false;
    }
    OutLevel = Owned->SkillLevel;
    return true;
}

// Either of the two passives is enough; neither its level nor its configuration matters.
bool USkillManagerSubsystem::HasQiBulletPassive() const
{
    return IsPassiveSkillTagNameActive(FName(TEXT("Passive_PSV_C_4_3"))) ||
           IsPassiveSkillTagNameActive(FName(TEXT("Passive_YulaiPalm")));
}

// An unknown row gives an invalid tag, which counts as inactive.
bool USkillManagerSubsystem::IsPassiveSkillTagNameActive(FName RowName) const
{
    return IsPassiveSkillTagActive(GetSkillTag(RowName));
}

const USkillConfigBase* USkillManagerSubsystem::FindOwnedPassiveConfig(FName RowName) const
{
    return FindOwnedPassiveConfigByTag(GetSkillTag(RowName));
}

// Finds the configuration for the level the player owns. It depends on ownership and not on being
// equipped, so callers that need an active passive test that separately, as the qi drain charms
// do.
const USkillConfigBase* USkillManagerSubsystem::FindOwnedPassiveConfigByTag(FGameplayTag Tag) const
{
    const SkillCharacterData* Record = Tag.IsValid() ? SkillRecord() : nullptr;
    if (!Record)
    {
        return nullptr;
    }
    const OwnedSkillData* Owned = Record->OwnedSkills.FindByPredicate([&Tag](const OwnedSkillData& Entry)
                                                                      { return Entry.SkillTag == Tag; });
    const UPassiveSkillInfo* Info = Owned ? GetPassiveSkillInfo(Tag) : nullptr;
    // Besides an unowned or unknown passive, a saved level above the maximum gives null, so the
    // level lookup below is never asked for a level past the end.
    if (!Info || Owned->SkillLevel > Info->GetMaxSkillLevel())
    {
        return nullptr;
    }
    return Info->GetPassiveSkillLevelInfo(Owned->SkillLevel).Config;
}

// The cast fails both for a missing configuration and for one of another type. Value is then left
// untouched, so a caller can set a default beforehand.
bool USkillManagerSubsystem::GetPassiveSkillConfigFloatByTag(FGameplayTag SkillTag, float& Value) const
{
    const USkillConfigFloat* Config = Cast<USkillConfigFloat>(FindOwnedPassiveConfigByTag(SkillTag));
    if (!Config)
    {
        return false;
    }
    Value = Config->Value;
    return true;
}

// The row name form of the same lookup. GetDamageMultiplierBonus relies on Value staying unchanged
// on failure: it passes in 1 and gets no bonus.
bool USkillManagerSubsystem::GetPassiveSkillConfigFloat(FName RowName, float& Value) const
{
    const USkillConfigFloat* Config = Cast<USkillConfigFloat>(FindOwnedPassiveConfig(RowName));
    if (!Config)
    {
        return false;
    }
    Value = Config->Value;
    return true;
}

// Integer counterpart: a passive configured with a float gives false here and is not converted.
bool USkillManagerSubsystem::GetPassiveSkillConfigInteger(FName RowName, int32& Value) const
{
    const USkillConfigInteger* Config = Cast<USkillConfigInteger>(FindOwnedPassiveConfig(RowName));
    if (!Config)
    {
        return false;
    }
    Value = Config->Value;
    return true;
}

// For callers that already hold the tag; it skips the row table and so causes no missing row
// warning.
bool USkillManagerSubsystem::GetPassiveSkillConfigIntegerByTag(FGameplayTag SkillTag, int32& Value) const
{
    const USkillConfigInteger* Config = Cast<USkillConfigInteger>(FindOwnedPassiveConfigByTag(SkillTag));
    if (!Config)
    {
        return false;
    }
    Value = Config->Value;
    return true;
}
