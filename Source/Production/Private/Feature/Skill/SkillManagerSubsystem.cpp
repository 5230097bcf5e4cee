#include "Feature/Skill/SkillManagerSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillConfigFloat.h"
#include "Feature/Skill/SkillConfigInteger.h"
#include "Feature/Skill/SkillInfo.h"
#include "GameFramework/Character.h"
#include "GameplayTagsManager.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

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
    REFLECT_FUNCTION(Class, GetAllOwnedSkills, {}, Pure);
    REFLECT_FUNCTION(Class, GetOwnedIgniteSkills, {}, Pure);
    REFLECT_FUNCTION(Class, GetOwnedCharmSkills, {}, Pure);
    REFLECT_FUNCTION(Class, GetSkillCountInfo, {"SkillType"}, Pure);
    REFLECT_FUNCTION(Class, IsInstantSlotUnlocked, {"SlotIndex"}, Pure);
    REFLECT_FUNCTION(Class, IsIgniteSlotUnlocked, {"SlotIndex"}, Pure);
    REFLECT_FUNCTION(Class, GetUnlockedCharmSlotCount, {}, Pure);
    REFLECT_FUNCTION(Class, AddExtraInstantSlots, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, SetExtraInstantSlots, {"Count"}, Callable);
    REFLECT_FUNCTION(Class, SetExtraCharmSlots, {"Count"}, Callable);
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
constexpr int32 InstantSlotCount = 2;
constexpr int32 IgniteSlotCount = 3;
constexpr int32 CharmSlotCount = 4;

TArray<FGameplayTag> EmptySlots(int32 Count)
{
    TArray<FGameplayTag> Slots;
    Slots.SetNum(Count);
    return Slots;
}

// Empties every slot (or, with bFirstOnly, the first) that holds the tag.
void EmptySlotsHolding(TArray<FGameplayTag>& Slots, const FGameplayTag& SkillTag, int32 Limit,
                       bool bFirstOnly)
{
    for (int32 Index = 0; Index < FMath::Min(Limit, Slots.Num()); ++Index)
    {
        if (Slots[Index] == SkillTag)
        {
            Slots[Index] = FGameplayTag();
            if (bFirstOnly)
            {
                return;
            }
        }
    }
}
} // namespace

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
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bEnableSkillManager);
}

void USkillManagerSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    const UConfigGame* Config = UConfigGame::Get();
    const TSoftObjectPtr<UDataAsset> Catalogue =
        Config ? Config->GetPlayerSkillData() : TSoftObjectPtr<UDataAsset>();
    if (Catalogue.IsNull())
    {
        PlayerSkillData = nullptr;
        UE_LOG(LogSkillManager, Log, TEXT("no skill catalogue is configured (PlayerSkillData)"));
        return;
    }
    UDataAsset* Loaded = Catalogue.Get();
    PlayerSkillData = Cast<UPlayerSkillData>(Loaded ? Loaded : Catalogue.LoadSynchronous());
    if (!PlayerSkillData)
    {
        UE_LOG(LogSkillManager, Warning, TEXT("the skill catalogue %s is missing or is no UPlayerSkillData"),
               *Catalogue.ToString());
    }
}

SkillCharacterData* USkillManagerSubsystem::SkillRecord()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance ? &GameInstance->GetProgressionDataRef().SkillCharacterData : nullptr;
}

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
    const USkillInfo* Info = SkillTag.IsValid() && SkillLevel >= 0 ? GetSkillInfo(SkillTag) : nullptr;
    SkillCharacterData* Record = Info && Info->GetMaxSkillLevel() >= SkillLevel ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bAdded = Record->AddOwnedSkill(SkillTag, SkillLevel, bIsTemporary);
    SaveSkills();
    if (bAdded)
    {
        OnAddedOwnedSkill.Broadcast();
    }
    return bAdded;
}

void USkillManagerSubsystem::AddOwnedSkillExecute(FGameplayTag SkillTag, int32 SkillLevel,
                                                  ESkillAddResult& Result)
{
    Result =
        AddOwnedSkill(SkillTag, SkillLevel, false) ? ESkillAddResult::OnSuccess : ESkillAddResult::OnFailure;
}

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
    if (TargetLevel > Info->GetMaxSkillLevel())
    {
        return false;
    }
    // A reward raises a permanently owned skill without making it run-only: the run's end would
    // otherwise take the skill away.
    const bool bIsTemporary = Owned ? Owned->bIsTemporary : true;
    return AddOwnedSkill(SkillTag, TargetLevel, bIsTemporary);
}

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
    if (SkillLevel >= 1 && !IsSkillOwned(SkillTag, SkillLevel - 1))
    {
        return false;
    }
    for (const auto& Required : Info->GetSkillLevelInfo(SkillLevel).UnlockRequiredHasSkills)
    {
        if (!IsSkillOwned(Required.Key, Required.Value))
        {
            return false;
        }
    }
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

UPlayerCurrencyComponent* USkillManagerSubsystem::FindPlayerCurrency() const
{
    ACharacter* Player = UGameplayStatics::GetPlayerCharacter(GetWorld(), 0);
    return Player ? Player->FindComponentByClass<UPlayerCurrencyComponent>() : nullptr;
}

bool USkillManagerSubsystem::CheckUpgrade(FGameplayTag SkillTag, int32 SkillLevel, int32& OutExpCost,
                                          UPlayerCurrencyComponent*& OutCurrency) const
{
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

bool USkillManagerSubsystem::CanUpgradeSkill(FGameplayTag SkillTag, int32 SkillLevel) const
{
    int32 ExpCost = 0;
    UPlayerCurrencyComponent* Currency = nullptr;
    return CheckUpgrade(SkillTag, SkillLevel, ExpCost, Currency) &&
           Currency->GetCurrency(EPlayerCurrencyType::Exp) >= ExpCost;
}

bool USkillManagerSubsystem::LearnSkill(FGameplayTag SkillTag)
{
    return LearnSkillAtLevel(SkillTag, 0);
}

bool USkillManagerSubsystem::LearnSkillAtLevel(FGameplayTag SkillTag, int32 SkillLevel)
{
    int32 ExpCost = 0;
    UPlayerCurrencyComponent* Currency = nullptr;
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance || !CheckUpgrade(SkillTag, SkillLevel, ExpCost, Currency) ||
        !Currency->SpendCurrency(EPlayerCurrencyType::Exp, ExpCost))
    {
        return false;
    }
    AddOwnedSkill(SkillTag, SkillLevel, false);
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

bool USkillManagerSubsystem::RemoveOwnedSkill(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bRemoved = Record->RemoveOwnedSkill(SkillTag);
    SaveSkills();
    OnIgniteSkillEquipChanged.Broadcast(FGameplayTag(), INDEX_NONE);
    return bRemoved;
}

void USkillManagerSubsystem::ClearOwnedSkills()
{
    if (SkillCharacterData* Record = SkillRecord())
    {
        Record->OwnedSkills.Reset();
        SaveSkills();
        OnIgniteSkillEquipChanged.Broadcast(FGameplayTag(), INDEX_NONE);
    }
}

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

bool USkillManagerSubsystem::IsSkillOwned(FGameplayTag SkillTag, int32 SkillLevel) const
{
    const SkillCharacterData* Record = SkillRecord();
    const OwnedSkillData* Owned = Record ? Record->FindOwnedSkill(SkillTag) : nullptr;
    return Owned && Owned->SkillLevel >= SkillLevel;
}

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
bool IsCharm(const UPassiveSkillInfo* Info)
{
    return Info && Info->PassiveSkillType == EPassiveSkillType::Charm;
}
} // namespace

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
        if (!Owned.bReadInfo && Owned.SkillTag.IsValid() && IsOwnedOfKind(*this, Owned.SkillTag, SkillType))
        {
            return true;
        }
    }
    return false;
}

// ---- Slots -----------------------------------------------------------------------------------------

bool USkillManagerSubsystem::IsInstantSlotUnlocked(int32 SlotIndex) const
{
    return SlotIndex >= 0 && SlotIndex < InstantSlotCount;
}

bool USkillManagerSubsystem::IsIgniteSlotUnlocked(int32 SlotIndex) const
{
    return SlotIndex >= 0 && SlotIndex < IgniteSlotCount;
}

int32 USkillManagerSubsystem::GetUnlockedCharmSlotCount() const
{
    return CharmSlotCount;
}

int32 USkillManagerSubsystem::AddExtraInstantSlots(int32 Count)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (Count < 1 || !GameInstance)
    {
        return 0;
    }
    const int32& Saved = GameInstance->GetProgressionDataRef().StageRunProgression.ExtraInstantSlots;
    const int32 Before = Saved;
    SetExtraInstantSlots(Saved + Count);
    return Saved - Before;
}

namespace
{
// Stores the extra-slot counter clamped to its maximum; false when nothing changed.
bool StoreExtraSlots(int32 StageRunProgressionData::*Counter, int32 Count, int32 MaxExtra)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return false;
    }
    int32 NewValue = FMath::Min(Count, MaxExtra);
    NewValue = NewValue < 1 ? 0 : NewValue;
    int32& Saved = GameInstance->GetProgressionDataRef().StageRunProgression.*Counter;
    if (Saved == NewValue)
    {
        return false;
    }
    Saved = NewValue;
    GameInstance->SaveCharacterProgressionData();
    return true;
}
} // namespace

void USkillManagerSubsystem::SetExtraInstantSlots(int32 Count)
{
    if (StoreExtraSlots(&StageRunProgressionData::ExtraInstantSlots, Count, GetMaxExtraInstantSlots()))
    {
        OnInstantSkillChanged.Broadcast();
    }
}

void USkillManagerSubsystem::SetExtraCharmSlots(int32 Count)
{
    if (StoreExtraSlots(&StageRunProgressionData::ExtraCharmSlots, Count, GetMaxExtraCharmSlots()))
    {
        OnCharmEquipChanged.Broadcast();
    }
}

bool USkillManagerSubsystem::EnsureCharmSlotUnlocked(int32 SlotIndex)
{
    if (SlotIndex < 0)
    {
        return false;
    }
    const int32 Unlocked = GetUnlockedCharmSlotCount();
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (SlotIndex < CharmSlotCount && SlotIndex >= Unlocked && GameInstance)
    {
        const int32 Extra = GameInstance->GetProgressionDataRef().StageRunProgression.ExtraCharmSlots;
        SetExtraCharmSlots(SlotIndex + Extra - Unlocked + 1);
    }
    return SlotIndex < GetUnlockedCharmSlotCount();
}

void USkillManagerSubsystem::UnequipCharmsInLockedSlots()
{
    const SkillCharacterData* Record = SkillRecord();
    if (!Record)
    {
        return;
    }
    const int32 Unlocked = GetUnlockedCharmSlotCount();
    for (int32 Slot = FMath::Max(0, Unlocked); Slot < Record->EquippedCharmPassiveSkills.Num(); ++Slot)
    {
        if (Record->EquippedCharmPassiveSkills[Slot].IsValid())
        {
            UnequipCharmPassiveSkill(false, Slot);
        }
    }
}

void USkillManagerSubsystem::UnequipIgniteSkillsInLockedSlots()
{
    const SkillCharacterData* Record = SkillRecord();
    if (!Record)
    {
        return;
    }
    for (int32 Slot = 0; Slot < IgniteSlotCount && Slot < Record->EquippedIgniteSkills.Num(); ++Slot)
    {
        if (!IsIgniteSlotUnlocked(Slot) && Record->EquippedIgniteSkills[Slot].IsValid())
        {
            UnequipIgniteSkill(Slot);
        }
    }
}

// ---- Equipping -------------------------------------------------------------------------------------

bool USkillManagerSubsystem::EquipInstantSkill(int32 SkillSlotIndex, FGameplayTag SkillTag)
{
    SkillCharacterData* Record =
        SkillTag.IsValid() && IsInstantSlotUnlocked(SkillSlotIndex) ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    EmptySlotsHolding(Record->EquippedInstantSkills, SkillTag, InstantSlotCount, false);
    const bool bEquipped = Record->EquippedInstantSkills.IsValidIndex(SkillSlotIndex);
    if (bEquipped)
    {
        Record->EquippedInstantSkills[SkillSlotIndex] = SkillTag;
    }
    SaveSkills();
    if (bEquipped)
    {
        OnInstantSkillChanged.Broadcast();
    }
    return bEquipped;
}

bool USkillManagerSubsystem::EquipIgniteSkill(int32 SkillSlotIndex, FGameplayTag SkillTag)
{
    const bool bValid = SkillTag.IsValid() && SkillSlotIndex >= 0 && SkillSlotIndex < IgniteSlotCount &&
                        PlayerSkillData && PlayerSkillData->GetIgniteSkillInfo(SkillTag);
    SkillCharacterData* Record = bValid ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bEquipped = Record->EquippedIgniteSkills.IsValidIndex(SkillSlotIndex);
    if (bEquipped)
    {
        EmptySlotsHolding(Record->EquippedIgniteSkills, SkillTag, IgniteSlotCount, true);
        Record->EquippedIgniteSkills[SkillSlotIndex] = SkillTag;
    }
    SaveSkills();
    if (bEquipped)
    {
        OnIgniteSkillEquipChanged.Broadcast(SkillTag, SkillSlotIndex);
    }
    return bEquipped;
}

bool USkillManagerSubsystem::EquipPassiveSkill(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    const UPassiveSkillInfo* Info = GetPassiveSkillInfo(SkillTag);
    if (!Record || (Info && Info->PassiveSkillType != EPassiveSkillType::Permanent))
    {
        return false;
    }
    Record->EquippedPassiveSkills.AddUnique(SkillTag);
    SaveSkills();
    OnInstantSkillChanged.Broadcast();
    return true;
}

bool USkillManagerSubsystem::EquipCharmPassiveSkill(FGameplayTag SkillTag, bool bIsTemporary, int32 SlotIndex)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    const UPassiveSkillInfo* Info = GetPassiveSkillInfo(SkillTag);
    if (!Record || (Info && Info->PassiveSkillType != EPassiveSkillType::Charm) ||
        (!bIsTemporary && SlotIndex >= GetUnlockedCharmSlotCount()))
    {
        return false;
    }
    bool bEquipped = false;
    if (!Record->IsCharmEquipped(SkillTag))
    {
        TArray<FGameplayTag>& Target =
            bIsTemporary ? Record->TemporaryEquippedCharmPassiveSkills : Record->EquippedCharmPassiveSkills;
        if (!bIsTemporary && SlotIndex >= Target.Num() && SlotIndex < CharmSlotCount)
        {
            Target.SetNum(CharmSlotCount);
        }
        bEquipped = Target.IsValidIndex(SlotIndex);
        if (bEquipped)
        {
            Target[SlotIndex] = SkillTag;
        }
    }
    SaveSkills();
    if (bEquipped)
    {
        OnInstantSkillChanged.Broadcast();
        OnCharmEquipChanged.Broadcast();
    }
    return bEquipped;
}

bool USkillManagerSubsystem::EquipTemporaryCharmPassiveSkill(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bEquipped = !Record->IsCharmEquipped(SkillTag);
    if (bEquipped)
    {
        Record->TemporaryEquippedCharmPassiveSkills.Add(SkillTag);
    }
    SaveSkills();
    if (bEquipped)
    {
        OnInstantSkillChanged.Broadcast();
        OnCharmEquipChanged.Broadcast();
    }
    return bEquipped;
}

bool USkillManagerSubsystem::UnequipInstantSkill(int32 SkillSlotIndex)
{
    SkillCharacterData* Record =
        SkillSlotIndex >= 0 && SkillSlotIndex < InstantSlotCount ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bEmptied = Record->EquippedInstantSkills.IsValidIndex(SkillSlotIndex);
    if (bEmptied)
    {
        Record->EquippedInstantSkills[SkillSlotIndex] = FGameplayTag();
    }
    SaveSkills();
    if (bEmptied)
    {
        OnInstantSkillChanged.Broadcast();
    }
    return bEmptied;
}

bool USkillManagerSubsystem::UnequipInstantSkillWithSkillTag(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    EmptySlotsHolding(Record->EquippedInstantSkills, SkillTag, InstantSlotCount, false);
    SaveSkills();
    OnInstantSkillChanged.Broadcast();
    return true;
}

bool USkillManagerSubsystem::UnequipIgniteSkill(int32 SkillSlotIndex)
{
    SkillCharacterData* Record =
        SkillSlotIndex >= 0 && SkillSlotIndex < IgniteSlotCount ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    const bool bEmptied = Record->EquippedIgniteSkills.IsValidIndex(SkillSlotIndex);
    if (bEmptied)
    {
        Record->EquippedIgniteSkills[SkillSlotIndex] = FGameplayTag();
    }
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
    EmptySlotsHolding(Record->EquippedIgniteSkills, SkillTag, IgniteSlotCount, true);
    SaveSkills();
    OnIgniteSkillEquipChanged.Broadcast(SkillTag, INDEX_NONE);
    return true;
}

bool USkillManagerSubsystem::UnequipPassiveSkill(FGameplayTag SkillTag)
{
    SkillCharacterData* Record = SkillTag.IsValid() ? SkillRecord() : nullptr;
    if (!Record)
    {
        return false;
    }
    Record->RemovePassiveSkill(SkillTag);
    SaveSkills();
    OnInstantSkillChanged.Broadcast();
    return true;
}

bool USkillManagerSubsystem::UnequipCharmPassiveSkill(bool bIsTemporary, int32 SlotIndex)
{
    SkillCharacterData* Record = SkillRecord();
    if (!Record)
    {
        return false;
    }
    TArray<FGameplayTag>& Target =
        bIsTemporary ? Record->TemporaryEquippedCharmPassiveSkills : Record->EquippedCharmPassiveSkills;
    if (!bIsTemporary && SlotIndex >= Target.Num() && SlotIndex < CharmSlotCount)
    {
        Target.SetNum(CharmSlotCount);
    }
    const bool bEmptied = Target.IsValidIndex(SlotIndex);
    if (bEmptied)
    {
        Target[SlotIndex] = FGameplayTag();
    }
    SaveSkills();
    if (bEmptied)
    {
        OnInstantSkillChanged.Broadcast();
        OnCharmEquipChanged.Broadcast();
    }
    return bEmptied;
}

void USkillManagerSubsystem::ClearEquippedInstantSkills()
{
    if (SkillCharacterData* Record = SkillRecord())
    {
        Record->EquippedInstantSkills = EmptySlots(InstantSlotCount);
        SaveSkills();
    }
}

void USkillManagerSubsystem::ClearEquippedIgniteSkills()
{
    if (SkillCharacterData* Record = SkillRecord())
    {
        Record->EquippedIgniteSkills = EmptySlots(IgniteSlotCount);
        SaveSkills();
        OnIgniteSkillEquipChanged.Broadcast(FGameplayTag(), INDEX_NONE);
    }
}

void USkillManagerSubsystem::ClearEquippedPassiveSkills()
{
    if (SkillCharacterData* Record = SkillRecord())
    {
        Record->EquippedPassiveSkills.Reset();
        Record->EquippedCharmPassiveSkills = EmptySlots(CharmSlotCount);
        Record->TemporaryEquippedCharmPassiveSkills.Reset();
        SaveSkills();
    }
}

FGameplayTag USkillManagerSubsystem::GetSkillTag(FName RowName) const
{
    const UConfigGame* Config = UConfigGame::Get();
    const FGameplayTag Tag = Config ? Config->GetSkillTagData(RowName).SkillTag : FGameplayTag();
    if (!Tag.IsValid() && !ReportedMissingRows.Contains(RowName))
    {
        ReportedMissingRows.Add(RowName);
        UE_LOG(LogSkillManager, Warning, TEXT("the skill tag table has no tag for the row %s"),
               *RowName.ToString());
    }
    return Tag;
}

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

bool USkillManagerSubsystem::GetOwnedPassiveSkillLevel(FGameplayTag SkillTag, int32& OutLevel) const
{
    OutLevel = -1;
    const SkillCharacterData* Record = SkillRecord();
    const OwnedSkillData* Owned = Record ? Record->FindOwnedSkill(SkillTag) : nullptr;
    const UPassiveSkillInfo* Info = Owned ? GetPassiveSkillInfo(SkillTag) : nullptr;
    if (!Info || Owned->SkillLevel > Info->GetMaxSkillLevel())
    {
        return false;
    }
    OutLevel = Owned->SkillLevel;
    return true;
}

bool USkillManagerSubsystem::IsPassiveSkillTagNameActive(FName RowName) const
{
    const FGameplayTag Tag = GetSkillTag(RowName);
    const SkillCharacterData* Record = Tag.IsValid() ? SkillRecord() : nullptr;
    return Record &&
           (Record->EquippedPassiveSkills.Contains(Tag) || Record->EquippedCharmPassiveSkills.Contains(Tag) ||
            Record->TemporaryEquippedCharmPassiveSkills.Contains(Tag));
}

const USkillConfigBase* USkillManagerSubsystem::FindOwnedPassiveConfig(FName RowName) const
{
    return FindOwnedPassiveConfigByTag(GetSkillTag(RowName));
}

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
    if (!Info || Owned->SkillLevel > Info->GetMaxSkillLevel())
    {
        return nullptr;
    }
    return Info->GetPassiveSkillLevelInfo(Owned->SkillLevel).Config;
}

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
