#include "Feature/EnemyAI/Observation/ObserveTargetActionDataAsset.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UObserveTargetActionDataAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ObserveActionConditionDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetObserveActionConditionDuration, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
