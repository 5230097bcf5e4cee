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
#include "UObject/ObjectMacros.h"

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
};
DECLARE_ENUM(EQuickShotProjectileType)

struct OwnedSkillData
{
    DECLARE_STRUCT(OwnedSkillData)
    FGameplayTag SkillTag;
    int32 SkillLevel = 0;
    bool bIsTemporary = false;
    bool bReadInfo = false;
};

struct SkillCharacterData
{
    DECLARE_STRUCT(SkillCharacterData)
    TArray<OwnedSkillData> OwnedSkills;
    TArray<FGameplayTag> EquippedInstantSkills;
    TArray<FGameplayTag> EquippedIgniteSkills;
    TArray<FGameplayTag> EquippedPassiveSkills;
    TArray<FGameplayTag> PlayedUnlockAnimSkills;
    TArray<FGameplayTag> EquippedCharmPassiveSkills;
    TArray<FGameplayTag> TemporaryEquippedCharmPassiveSkills;
    TArray<FGameplayTag> DiscoverySkills;

    // False for the empty tag; otherwise whether some owned entry carries exactly that tag.
    bool IsOwnedSkill(const FGameplayTag& SkillTag) const;
};
