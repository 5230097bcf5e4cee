/*
 * Tells the loadout gain logic when an instant skill is equipped, and lets a caller silence one
 * gain.
 */
#include "Feature/Player/Controller/FirstInstantSkillTutorialComponent.h"

#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFirstInstantSkillTutorialComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, SuppressNextGain, {}, FUNC_BlueprintCallable);
}

bool UFirstInstantSkillTutorialComponent::HasGainCondition() const
{
    const USkillManagerSubsystem* Skills = GetSkillManager();
    if (!Skills)
    {
        return false;
    }
    // Entries can hold invalid tags, so a non-empty list alone does not meet the condition.
    for (const FGameplayTag& Tag : Skills->GetAllEquippedInstantSkillTag())
    {
        if (Tag.IsValid())
        {
            return true;
        }
    }
    return false;
}

bool UFirstInstantSkillTutorialComponent::ConsumeGainTrigger()
{
    // Reading clears the flag, so one suppression covers one evaluation, whether or not that
    // evaluation finds a gain.
    const bool bWasSuppressed = bSuppressNextGain;
    bSuppressNextGain = false;
    return bWasSuppressed;
}
