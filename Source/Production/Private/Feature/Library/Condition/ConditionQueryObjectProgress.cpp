/*
 * Passes when every configured progress tag is found in the current character's progression data.
 */
#include "Feature/Library/Condition/ConditionQueryObjectProgress.h"

#include "Feature/GameInstance/ProductionGameInstance.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UConditionQueryObjectProgress, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ObjectProgressTags, CPF_Edit | CPF_BlueprintVisible);
}

bool UConditionQueryObjectProgress::EvaluateQuery()
{
    // Tested before the game instance is fetched, so an empty container passes without one.
    if (ObjectProgressTags.IsEmpty())
    {
        return true;
    }
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    if (!GameInstance)
    {
        return false;
    }
    const TArray<FGameplayTag> Saved = GameInstance->GetCurrentCharacterProgressionData().ObjectProgressTags;
    for (const FGameplayTag& Tag : ObjectProgressTags.GetGameplayTagArray())
    {
        // Contains compares whole tags, so a saved A.B does not satisfy a required A.
        if (!Saved.Contains(Tag))
        {
            return false;
        }
    }
    return true;
}
