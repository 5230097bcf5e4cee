// Command queries: edit-inline objects that gather the actors around the querying pawn for the
// execute-command-query task, which runs them in turn on one list (starting empty) and stops at the
// first that answers false.
//
// - UCommandQueryRadius adds every actor overlapping a sphere around the querier on its channels.
// - UCommandQueryFilterNearest keeps the Count actors FARTHEST from the querier, farthest first.
//   Despite its name it is not the nearest: the trees built on it rely on that order, so it stays.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"

class AActor;
class AAIController;
class APawn;
class UWorld;

class PRODUCTION_API UCommandQueryBase : public UObject
{
    DECLARE_CLASS(UCommandQueryBase, UObject)
public:
    // Rewrites or extends Actors; the base answers false and changes nothing.
    virtual bool RunQuery(UWorld* World, AAIController* Controller, APawn* Querier, TArray<AActor*>& Actors);
    // The text of node descriptions; the class name unless a query has its own.
    virtual FString GetSummary() const;
};

class PRODUCTION_API UCommandQueryRadius : public UCommandQueryBase
{
    DECLARE_CLASS(UCommandQueryRadius, UCommandQueryBase)
public:
    float Radius = 1500.0f;
    // The object channels queried, each once however often it is listed.
    TArray<ECollisionChannel> ObjectType;

    // Appends each overlapping actor not yet listed (the querier never); true when the overlap test
    // found anything, even if every actor it found was listed already.
    bool RunQuery(UWorld* World, AAIController* Controller, APawn* Querier, TArray<AActor*>& Actors) override;
    // "Query Radius: " and the radius with at least one decimal.
    FString GetSummary() const override;
};

class PRODUCTION_API UCommandQueryFilterNearest : public UCommandQueryBase
{
    DECLARE_CLASS(UCommandQueryFilterNearest, UCommandQueryBase)
public:
    // 0 or below keeps nothing.
    int32 Count = 1;

    // False for an empty list; else sorts farthest first (stable), truncates to Count and answers
    // whether anything is left.
    bool RunQuery(UWorld* World, AAIController* Controller, APawn* Querier, TArray<AActor*>& Actors) override;
    FString GetSummary() const override;
};
