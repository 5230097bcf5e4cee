#include "Feature/GameCore/Types/SkillTypes.h"

#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Media/MediaSource.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags SavedFlags = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_ENUM(EPlayerCurrencyType, "/Script/Production")
{
    Enum.Value(EPlayerCurrencyType::Exp, "Exp");
    Enum.Value(EPlayerCurrencyType::RunExp, "RunExp");
}

IMPLEMENT_ENUM(EQuickShotProjectileType, "/Script/Production")
{
    Enum.Value(EQuickShotProjectileType::QuickShot, "QuickShot");
    Enum.Value(EQuickShotProjectileType::SpiritRush, "SpiritRush");
    Enum.Value(EQuickShotProjectileType::YulaiPalm, "YulaiPalm");
    Enum.Value(EQuickShotProjectileType::Max, "Max");
}

IMPLEMENT_ENUM(ESkillType, "/Script/Production")
{
    Enum.Value(ESkillType::None, "None");
    Enum.Value(ESkillType::Instant, "Instant");
    Enum.Value(ESkillType::IgniteSkill, "IgniteSkill");
    Enum.Value(ESkillType::Passive, "Passive");
}

IMPLEMENT_ENUM(EPassiveSkillType, "/Script/Production")
{
    Enum.Value(EPassiveSkillType::Permanent, "Permanent");
    Enum.Value(EPassiveSkillType::Charm, "Charm");
    Enum.Value(EPassiveSkillType::Max, "Max");
}

IMPLEMENT_ENUM(ECharmRarity, "/Script/Production")
{
    Enum.Value(ECharmRarity::Common, "Common");
    Enum.Value(ECharmRarity::Rare, "Rare");
    Enum.Value(ECharmRarity::Epic, "Epic");
    Enum.Value(ECharmRarity::Max, "Max");
}

IMPLEMENT_ENUM(ESkillAddResult, "/Script/Production")
{
    Enum.Value(ESkillAddResult::OnSuccess, "OnSuccess");
    Enum.Value(ESkillAddResult::OnFailure, "OnFailure");
}

IMPLEMENT_ENUM(ESkillRemoveResult, "/Script/Production")
{
    Enum.Value(ESkillRemoveResult::OnSuccess, "OnSuccess");
    Enum.Value(ESkillRemoveResult::OnFailure, "OnFailure");
}

IMPLEMENT_STRUCT(SkillLevelInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ExpCost, SavedFlags);
    REFLECT_PROPERTY(Struct, UnlockRequiredHasSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, MediaSource, SavedFlags);
    REFLECT_PROPERTY(Struct, SkillLevelDescription, SavedFlags);
    REFLECT_PROPERTY(Struct, SkillLevelUpgradeDescription, SavedFlags);
}

IMPLEMENT_STRUCT(SkillCountInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SkillCount, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, SkillTotal, CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(OwnedSkillData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SkillTag, SavedFlags);
    REFLECT_PROPERTY(Struct, SkillLevel, SavedFlags);
    REFLECT_PROPERTY(Struct, bIsTemporary, SavedFlags);
    REFLECT_PROPERTY(Struct, bReadInfo, SavedFlags);
}

IMPLEMENT_STRUCT(SkillCharacterData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, OwnedSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, EquippedInstantSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, EquippedIgniteSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, EquippedPassiveSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, PlayedUnlockAnimSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, EquippedCharmPassiveSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, TemporaryEquippedCharmPassiveSkills, SavedFlags);
    REFLECT_PROPERTY(Struct, DiscoverySkills, SavedFlags);
}

FGameplayTag SkillCharacterData::GetEquippedInstantSkill(int32 SlotIndex) const
{
    return SlotIndex >= 0 && SlotIndex < 2 && EquippedInstantSkills.IsValidIndex(SlotIndex)
               ? EquippedInstantSkills[SlotIndex]
               : FGameplayTag();
}

bool SkillCharacterData::IsOwnedSkill(const FGameplayTag& SkillTag) const
{
    if (!SkillTag.IsValid())
    {
        return false;
    }
    for (const OwnedSkillData& Owned : OwnedSkills)
    {
        if (Owned.SkillTag == SkillTag)
        {
            return true;
        }
    }
    return false;
}

const OwnedSkillData* SkillCharacterData::FindOwnedSkill(const FGameplayTag& SkillTag) const
{
    if (!SkillTag.IsValid())
    {
        return nullptr;
    }
    for (const OwnedSkillData& Owned : OwnedSkills)
    {
        if (Owned.SkillTag == SkillTag)
        {
            return &Owned;
        }
    }
    return nullptr;
}

void SkillCharacterData::ClearInstantSkill(const FGameplayTag& SkillTag)
{
    if (!SkillTag.IsValid())
    {
        return;
    }
    constexpr int32 InstantSlots = 2;
    for (int32 Index = 0; Index < InstantSlots && Index < EquippedInstantSkills.Num(); ++Index)
    {
        if (EquippedInstantSkills[Index] == SkillTag)
        {
            EquippedInstantSkills[Index] = FGameplayTag();
        }
    }
}

bool SkillCharacterData::ClearIgniteSkill(const FGameplayTag& SkillTag)
{
    if (!SkillTag.IsValid())
    {
        return true;
    }
    constexpr int32 IgniteSlots = 3;
    constexpr int32 FixedIgniteSlot = 2;
    for (int32 Index = 0; Index < IgniteSlots && Index < EquippedIgniteSkills.Num(); ++Index)
    {
        if (EquippedIgniteSkills[Index] != SkillTag)
        {
            continue;
        }
        if (Index == FixedIgniteSlot)
        {
            return false;
        }
        EquippedIgniteSkills[Index] = FGameplayTag();
        return true;
    }
    return true;
}

void SkillCharacterData::RemovePassiveSkill(const FGameplayTag& SkillTag)
{
    if (SkillTag.IsValid())
    {
        EquippedPassiveSkills.Remove(SkillTag);
    }
}

int32 SkillCharacterData::GetCharmSlotOfSkill(const FGameplayTag& SkillTag) const
{
    return SkillTag.IsValid() ? EquippedCharmPassiveSkills.Find(SkillTag) : INDEX_NONE;
}

bool SkillCharacterData::RemoveOwnedSkill(const FGameplayTag& SkillTag)
{
    if (!SkillTag.IsValid())
    {
        return false;
    }
    for (int32 Index = 0; Index < OwnedSkills.Num(); ++Index)
    {
        if (OwnedSkills[Index].SkillTag == SkillTag)
        {
            OwnedSkills.RemoveAt(Index);
            return true;
        }
    }
    return false;
}

bool SkillCharacterData::AddOwnedSkill(const FGameplayTag& SkillTag, int32 SkillLevel, bool bIsTemporary)
{
    if (!SkillTag.IsValid())
    {
        return false;
    }
    OwnedSkillData* Entry = OwnedSkills.FindByPredicate([&SkillTag](const OwnedSkillData& Owned)
                                                        { return Owned.SkillTag == SkillTag; });
    if (!Entry)
    {
        Entry = &OwnedSkills.AddDefaulted_GetRef();
        Entry->SkillTag = SkillTag;
    }
    Entry->SkillLevel = SkillLevel;
    Entry->bIsTemporary = bIsTemporary;
    return true;
}

bool SkillCharacterData::IsCharmEquipped(const FGameplayTag& SkillTag) const
{
    return EquippedCharmPassiveSkills.Contains(SkillTag) ||
           TemporaryEquippedCharmPassiveSkills.Contains(SkillTag);
}

bool SkillCharacterData::MarkOwnedSkillRead(const FGameplayTag& SkillTag)
{
    OwnedSkillData* Entry = SkillTag.IsValid()
                                ? OwnedSkills.FindByPredicate([&SkillTag](const OwnedSkillData& Owned)
                                                              { return Owned.SkillTag == SkillTag; })
                                : nullptr;
    if (!Entry || Entry->bReadInfo)
    {
        return false;
    }
    Entry->bReadInfo = true;
    return true;
}

void SkillCharacterData::AddPlayedUnlockAnimSkill(const FGameplayTag& SkillTag)
{
    if (SkillTag.IsValid())
    {
        PlayedUnlockAnimSkills.AddUnique(SkillTag);
    }
}

TArray<OwnedSkillData> SkillCharacterData::GetOwnedIgniteSkills() const
{
    TArray<OwnedSkillData> Ignite;
    for (const OwnedSkillData& Owned : OwnedSkills)
    {
        if (Owned.SkillTag.MatchesTag(TAG_Player_Skill_IgniteSkill))
        {
            Ignite.Add(Owned);
        }
    }
    return Ignite;
}

void SkillCharacterData::RemoveTemporarySkills()
{
    constexpr int32 IgniteSlots = 3;
    TemporaryEquippedCharmPassiveSkills.Reset();
    EquippedIgniteSkills.SetNum(IgniteSlots);
    for (int32 Index = OwnedSkills.Num() - 1; Index >= 0; --Index)
    {
        if (!OwnedSkills[Index].bIsTemporary)
        {
            continue;
        }
        const FGameplayTag Tag = OwnedSkills[Index].SkillTag;
        ClearInstantSkill(Tag);
        RemovePassiveSkill(Tag);
        OwnedSkills.RemoveAt(Index);
    }
    for (FGameplayTag& Slot : EquippedIgniteSkills)
    {
        if (Slot.IsValid() && !IsOwnedSkill(Slot))
        {
            Slot = FGameplayTag();
        }
    }
}
