#include "Feature/Cheats/ProductionGameModeBase.h"

#include "Blueprint/UserWidget.h"
#include "Data/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/HitResult.h"
#include "Engine/LatentActionManager.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Narrative/DeathQuoteInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "GameplayTagsManager.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/Optional.h"
#include "SaveGame/SaveGameSlots.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"
#include <limits>

// ---- Skills ------------------------------------------------------------------------------------------

void AProductionGameModeBase::AddOwnedSkill(FGameplayTag SkillTag, int32 SkillLevel)
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->AddOwnedSkill(SkillTag, SkillLevel, false);
    }
}

void AProductionGameModeBase::RemoveOwnedSkill(FGameplayTag SkillTag)
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->RemoveOwnedSkill(SkillTag);
    }
}

void AProductionGameModeBase::ClearOwnedSkills()
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->ClearOwnedSkills();
    }
}

void AProductionGameModeBase::ClearEquippedIgniteSkills()
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->ClearEquippedIgniteSkills();
    }
}

void AProductionGameModeBase::ClearEquippedInstantSkills()
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->ClearEquippedInstantSkills();
    }
}

void AProductionGameModeBase::ClearEquippedPassiveSkills()
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->ClearEquippedPassiveSkills();
    }
}

void AProductionGameModeBase::LockAllPassiveSkills()
{
    ClearEquippedPassiveSkills();
}

void AProductionGameModeBase::EquipIgniteSkill(int32 SkillSlotIndex, FGameplayTag SkillTag)
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->EquipIgniteSkill(SkillSlotIndex, SkillTag);
    }
}

void AProductionGameModeBase::EquipInstantSkill(int32 SkillSlotIndex, FGameplayTag SkillTag,
                                                const FString& ShowTutorial)
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Skills)
    {
        return;
    }
    while (!Skills->IsInstantSlotUnlocked(SkillSlotIndex) && Skills->AddExtraInstantSlots(1) > 0)
    {
    }
    // The first-instant-skill tutorial that a hidden equip would mark as handled is not part of
    // the game yet, so ShowTutorial changes nothing.
    (void)ShowTutorial;
    Skills->EquipInstantSkill(SkillSlotIndex, SkillTag);
}

void AProductionGameModeBase::EquipPassiveSkill(FGameplayTag SkillTag)
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (Skills && Skills->IsSkillOwned(SkillTag, 0))
    {
        Skills->EquipPassiveSkill(SkillTag);
    }
}

void AProductionGameModeBase::EquipCharmSkill(FGameplayTag SkillTag, bool bIsTemporary, int32 SlotIndex)
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Skills || !Skills->IsSkillOwned(SkillTag, 0))
    {
        return;
    }
    if (bIsTemporary)
    {
        Skills->EquipTemporaryCharmPassiveSkill(SkillTag);
        return;
    }
    Skills->EnsureCharmSlotUnlocked(SlotIndex);
    Skills->EquipCharmPassiveSkill(SkillTag, false, SlotIndex);
}

void AProductionGameModeBase::UnEquipCharmSkill(bool bIsTemporary, int32 SlotIndex)
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->UnequipCharmPassiveSkill(bIsTemporary, SlotIndex);
    }
}

void AProductionGameModeBase::UnequipIgniteSkill(int32 SkillSlotIndex)
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->UnequipIgniteSkill(SkillSlotIndex);
    }
}

void AProductionGameModeBase::UnequipInstantSkill(int32 SkillSlotIndex)
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->UnequipInstantSkill(SkillSlotIndex);
    }
}

void AProductionGameModeBase::UnequipIgniteSkillWithSkillTag(FGameplayTag SkillTag)
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->UnequipIgniteSkillWithSkillTag(SkillTag);
    }
}

void AProductionGameModeBase::UnequipInstantSkillWithSkillTag(FGameplayTag SkillTag)
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->UnequipInstantSkillWithSkillTag(SkillTag);
    }
}

void AProductionGameModeBase::UnequipPassiveSkill(FGameplayTag SkillTag)
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->UnequipPassiveSkill(SkillTag);
    }
}

TArray<FGameplayTag> AProductionGameModeBase::GetPassiveSkillTagsOfType(EPassiveSkillType Type) const
{
    TArray<FGameplayTag> Tags;
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!Skills || !PassiveSkillDataTable)
    {
        return Tags;
    }
    TArray<FGameplayTagTableRow*> Rows;
    PassiveSkillDataTable->GetAllRows<FGameplayTagTableRow>(TEXT("UnlockPassiveSkills"), Rows);
    for (const FGameplayTagTableRow* Row : Rows)
    {
        const FGameplayTag Tag = FGameplayTag::RequestGameplayTag(Row->Tag, false);
        const UPassiveSkillInfo* Info = Skills->GetPassiveSkillInfo(Tag);
        if (Info && Info->PassiveSkillType == Type)
        {
            Tags.Add(Tag);
        }
    }
    return Tags;
}

void AProductionGameModeBase::UnlockAllCharmPassiveSkills()
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    for (const FGameplayTag& Tag : GetPassiveSkillTagsOfType(EPassiveSkillType::Charm))
    {
        Skills->AddOwnedSkill(Tag, 0, false);
    }
}

void AProductionGameModeBase::UnlockAllPassiveSkills()
{
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    for (const FGameplayTag& Tag : GetPassiveSkillTagsOfType(EPassiveSkillType::Permanent))
    {
        Skills->AddOwnedSkill(Tag, 0, false);
        if (Skills->IsSkillOwned(Tag, 0))
        {
            Skills->EquipPassiveSkill(Tag);
        }
    }
}

void AProductionGameModeBase::AddRoguelikeTempCharmSkill(FGameplayTag GameplayTag)
{
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    if (Roguelike && Roguelike->HasLiveRunState())
    {
        Roguelike->SelectTemporaryCharmSkill(GameplayTag);
    }
}
