// UCommandTargetFilterBase: an edit-inline object that narrows the enemies a named command may
// reach. The command manager runs the order's filters in turn, each on the output of the one
// before; the filters themselves (class, character type, distance, camera view, picks, weapon
// type) are in the enemy behaviour's command folder.
//
// Rules a caller must know:
// - ApplyFilter rewrites Targets in place. Every filter drops the entries that no longer resolve
//   first, keeps the input order unless it sorts, and never lists an enemy twice.
// - A filter keeps no state of its own beyond its edited properties.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterAIBase;

// Whose distance the distance filters measure.
enum class ECommandTargetFilterReferenceActorType : uint8
{
    // The first local player's character.
    Player = 0,
    CommandSender = 1,
};
DECLARE_ENUM(ECommandTargetFilterReferenceActorType)

enum class ECommandTargetFilterPickByDistancePolicy : uint8
{
    Nearest = 0,
    Farthest = 1,
};
DECLARE_ENUM(ECommandTargetFilterPickByDistancePolicy)

class PRODUCTION_API UCommandTargetFilterBase : public UObject
{
    DECLARE_CLASS(UCommandTargetFilterBase, UObject)
public:
    // The base keeps every target as it is.
    virtual void ApplyFilter(AActor* CommandSender, TArray<TWeakObjectPtr<ACharacterAIBase>>& Targets);
    // The text of node descriptions; the class name unless a filter has its own.
    virtual FString GetSummary() const;

    // The distance of the filters and queries: between the two root locations (the world origin
    // for an actor without a root), computed in double precision and compared as a float.
    static float DistanceBetween(const AActor* First, const AActor* Second);
};
