/*
 * Applies the loadout gain logic to the Qi bullet passive. Charm changes and newly owned skills
 * are fed to the same HandleLoadoutChanged as the base class's instant skill event, so several
 * events in one tick still lead to one evaluation.
 */
#include "Feature/Player/Controller/FirstQiBulletTutorialComponent.h"

#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFirstQiBulletTutorialComponent, "/Script/Production") {}

bool UFirstQiBulletTutorialComponent::HasGainCondition() const
{
    // Without a skill manager the condition counts as unmet.
    const USkillManagerSubsystem* Skills = GetSkillManager();
    return Skills && Skills->HasQiBulletPassive();
}

void UFirstQiBulletTutorialComponent::BeginPlay()
{
    Super::BeginPlay();
    if (USkillManagerSubsystem* Skills = GetSkillManager())
    {
        Skills->OnCharmEquipChanged.AddUniqueDynamic(this,
                                                     &UFirstQiBulletTutorialComponent::HandleLoadoutChanged);
        Skills->OnAddedOwnedSkill.AddUniqueDynamic(this,
                                                   &UFirstQiBulletTutorialComponent::HandleLoadoutChanged);
    }
}

void UFirstQiBulletTutorialComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    // Unbinds before the base class clears the next-tick timer, so these events cannot book a new
    // evaluation after that.
    if (USkillManagerSubsystem* Skills = GetSkillManager())
    {
        Skills->OnCharmEquipChanged.RemoveDynamic(this,
                                                  &UFirstQiBulletTutorialComponent::HandleLoadoutChanged);
        Skills->OnAddedOwnedSkill.RemoveDynamic(this, &UFirstQiBulletTutorialComponent::HandleLoadoutChanged);
    }
    Super::EndPlay(EndPlayReason);
}
