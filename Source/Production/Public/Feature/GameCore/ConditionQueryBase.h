// UConditionQueryBase: a small boolean test that content builds inline inside its owner (an
// instanced sub-object, never shared) and asks at the moment it needs an answer. Subclasses are
// the combinators all, any and none and the tests of the combat room, the level's saved objects
// and the progress tags. The declaration sits here so that every folder (the camera and the
// dialogue among them) may hold and evaluate conditions; its sources and subclasses are in
// Library/Condition/, above the player they read.
//
// Rules a caller must know:
// - Evaluate(Context) stores the context, runs the raw test and inverts it when bInverse is set.
//   A missing context, player, room or game instance makes the raw test false; nothing is logged.
// - One instance is not evaluated from two places at once (it keeps the context). Game thread.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

class PRODUCTION_API UConditionQueryBase : public UObject
{
    DECLARE_CLASS(UConditionQueryBase, UObject)
public:
    bool Evaluate(UObject* InWorldContextObject);

    // The player character (index 0) of the cached context's world, or null.
    virtual ACharacterPlayerBase* GetCharacterPlayer() const;

    // Inverts the raw test's result.
    bool bInverse = false;

protected:
    // The raw test, before inversion; the base answers true.
    virtual bool EvaluateQuery();

    // Each child evaluated with this query's context (every one, no early stop); empty entries
    // are skipped. False when the context is gone.
    bool CountChildResults(const TArray<UConditionQueryBase*>& Children, int32& OutVisited, int32& OutTrue);

    TWeakObjectPtr<UObject> CachedWorldContext;
};
