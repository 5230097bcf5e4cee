// The parameter objects of named commands (CommandData.CommandParams): the waypoint to move to and
// the combo subtree to run. One object goes to every receiver of a send; receivers read it and
// never change it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class AWaypointActor;
class UBehaviorTree;

class PRODUCTION_API UCommandParamsBase : public UObject
{
    DECLARE_CLASS(UCommandParamsBase, UObject)
public:
    // The text of node descriptions: "Params Base".
    virtual FString GetSummary() const;
};

class PRODUCTION_API UCommandParamsMoveToWaypoint : public UCommandParamsBase
{
    DECLARE_CLASS(UCommandParamsMoveToWaypoint, UCommandParamsBase)
public:
    TSoftObjectPtr<AWaypointActor> WaypointActor;
    float AcceptanceRadius = 100.0f;

    // "Params MoveToWaypoint: <waypoint name or None>, <radius>".
    FString GetSummary() const override;
};

class PRODUCTION_API UCommandExecuteComboSubTree : public UCommandParamsBase
{
    DECLARE_CLASS(UCommandExecuteComboSubTree, UCommandParamsBase)
public:
    TWeakObjectPtr<UBehaviorTree> ComboSubTree;

    FString GetSummary() const override;
};
