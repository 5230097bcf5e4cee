#include "Feature/Skill/SkillManagerSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillConfigFloat.h"
#include "Feature/Skill/SkillConfigInteger.h"
#include "Feature/Skill/SkillInfo.h"
#include "UObject/Reflection.h"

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
    REFLECT_FUNCTION(Class, AddOwnedSkill, {"SkillTag", "SkillLevel", "bIsTemporary"}, Callable);
    REFLECT_FUNCTION(Class, RemoveOwnedSkill, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, ClearOwnedSkills, {}, Callable);
    REFLECT_FUNCTION(Class, IsSkillOwned, {"SkillTag", "SkillLevel"}, Pure);
    REFLECT_FUNCTION(Class, IsInstantSlotUnlocked, {"SlotIndex"}, Pure);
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
        return;
    }
    UDataAsset* Loaded = Catalogue.Get();
    PlayerSkillData = Cast<UPlayerSkillData>(Loaded ? Loaded : Catalogue.LoadSynchronous());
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

bool USkillManagerSubsystem::IsSkillOwned(FGameplayTag SkillTag, int32 SkillLevel) const
{
    const SkillCharacterData* Record = SkillRecord();
    const OwnedSkillData* Owned = Record ? Record->FindOwnedSkill(SkillTag) : nullptr;
    return Owned && Owned->SkillLevel >= SkillLevel;
}

// ---- Slots -----------------------------------------------------------------------------------------

bool USkillManagerSubsystem::IsInstantSlotUnlocked(int32 SlotIndex) const
{
    return SlotIndex >= 0 && SlotIndex < InstantSlotCount;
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
    return Config ? Config->GetSkillTagData(RowName).SkillTag : FGameplayTag();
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
