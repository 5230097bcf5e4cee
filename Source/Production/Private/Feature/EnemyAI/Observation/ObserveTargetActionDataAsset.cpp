/*
 * Registers a data asset class that groups a composite condition, a trigger event and a condition
 * duration, editable in the editor and readable from Blueprint through pure getters.
 */
#include "Feature/EnemyAI/Observation/ObserveTargetActionDataAsset.h"

#include "Feature/EnemyAI/Observation/ObserveActionBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UObserveTargetActionDataAsset, "/Script/Production")
{
    // Only the two object references are instanced; the duration is registered below without that
    // flag.
    constexpr EPropertyFlags Instanced = CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, CompositeCondition, Instanced);
    REFLECT_PROPERTY(Class, TriggerEvent, Instanced);
    REFLECT_PROPERTY(Class, ObserveActionConditionDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetCompositeCondition, {}, Pure);
    REFLECT_FUNCTION(Class, GetTriggerEvent, {}, Pure);
    REFLECT_FUNCTION(Class, GetObserveActionConditionDuration, {}, Pure);
}
