/*
 * A condition that holds when at least one child condition holds; an empty list or a lost world
 * context gives false, before bInverse is applied.
 */
#include "Feature/Library/Condition/ConditionQueryAny.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UConditionQueryAny, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ConditionQueries, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
}

bool UConditionQueryAny::EvaluateQuery()
{
    int32 Visited = 0;
    int32 True = 0;
    return CountChildResults(ConditionQueries, Visited, True) && True > 0;
}
