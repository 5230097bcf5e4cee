// USkillManagerSubsystem: the per-world keeper of the player's skills. Skill widgets and the
// player listen to its events to refresh what they show and use.
//
// Rules a caller must know:
// - Reach it with Get(WorldContextObject); it is null in worlds whose settings switch it off
//   (AGameWorldSettings::bEnableSkillManager).
// - The game instance broadcasts OnInstantSkillChanged and OnIgniteSkillEquipChanged after a
//   temporary progression starts or ends, so listeners re-read the current progression.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnInstantSkillChanged);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnIgniteSkillEquipChanged, FGameplayTag, EquippedSkillTag,
                                             int32, SlotIndex);

class USkillManagerSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(USkillManagerSubsystem, UWorldSubsystem)
public:
    // The skill manager of the object's world, or null without a world or manager.
    static USkillManagerSubsystem* Get(const UObject* WorldContextObject);

    bool ShouldCreateSubsystem(UObject* Outer) const override;

    FOnInstantSkillChanged OnInstantSkillChanged;
    FOnIgniteSkillEquipChanged OnIgniteSkillEquipChanged;
};
