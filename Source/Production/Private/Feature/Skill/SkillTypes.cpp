/*
 * Registers two skill enums and two skill structs with the reflection system and implements the
 * ownership lookup on the character's skill record. The struct properties share one flag set, so
 * the editor and Blueprint see them all in the same way.
 */
#include "Feature/Skill/SkillTypes.h"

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

// Scans OwnedSkills for an exactly equal tag, so owning a child tag does not count as owning its
// parent. Temporary entries count as owned too, because bIsTemporary is not consulted.
bool SkillCharacterData::IsOwnedSkill(const FGameplayTag& SkillTag) const
{
    // Without this check an entry with an empty tag would equal an empty query and count as owned.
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
