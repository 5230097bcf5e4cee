/*
 * Defines parameter objects that accompany commands, one for moving to a waypoint and one for
 * running a combo subtree, each with a text summary.
 */
#include "Feature/EnemyAI/Command/CommandParams.h"

#include "BehaviorTree/BehaviorTree.h"
#include "Feature/EnemyAI/Waypoint/WaypointActor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandParamsBase, "/Script/Production", CLASS_Abstract) {}

IMPLEMENT_CLASS(UCommandParamsMoveToWaypoint, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, WaypointActor, Edit);
    REFLECT_PROPERTY(Class, AcceptanceRadius, Edit);
}

IMPLEMENT_CLASS(UCommandExecuteComboSubTree, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ComboSubTree, CPF_Edit | CPF_BlueprintVisible);
}

// Fallback text for parameter types without a summary of their own.
FString UCommandParamsBase::GetSummary() const
{
    return TEXT("Params Base");
}

FString UCommandParamsMoveToWaypoint::GetSummary() const
{
    // The waypoint may be unset, so it is resolved once and tested before its name is read. The
    // radius is printed with six decimals, for example 150.000000.
    const AWaypointActor* Waypoint = WaypointActor.Get();
    return FString::Printf(TEXT("Params MoveToWaypoint: %s, %f"),
                           Waypoint ? *Waypoint->GetName() : TEXT("None"), AcceptanceRadius);
}

FString UCommandExecuteComboSubTree::GetSummary() const
{
    return TEXT("Execute Combo SubTree");
}
