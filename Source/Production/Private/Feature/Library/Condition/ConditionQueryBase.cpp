/*
 * The base of conditions that can be nested. Evaluate is the way in: it remembers the world
 * context, runs the overridable EvaluateQuery and applies bInverse. CountChildResults lets a
 * condition combine children by evaluating them with the same context.
 */
#include "Feature/GameCore/ConditionQueryBase.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UConditionQueryBase, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, bInverse, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Evaluate, {"InWorldContextObject"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

bool UConditionQueryBase::Evaluate(UObject* InWorldContextObject)
{
    CachedWorldContext = InWorldContextObject;
    // Comparing with the flag flips the result when it is set: true with bInverse on gives false,
    // false gives true.
    return EvaluateQuery() != bInverse;
}

ACharacterPlayerBase* UConditionQueryBase::GetCharacterPlayer() const
{
    // Held weakly, so this is null before the first Evaluate and after the context object was
    // destroyed.
    const UObject* Context = CachedWorldContext.Get();
    if (!Context)
    {
        return nullptr;
    }
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(Context, 0));
}

bool UConditionQueryBase::EvaluateQuery()
{
    return true;
}

// Returns false only when the context is gone. Null children are not counted, so with children
// true, null and false it gives 2 visited and 1 true, and a caller can tell an empty list from one
// where all failed.
bool UConditionQueryBase::CountChildResults(const TArray<UConditionQueryBase*>& Children, int32& OutVisited,
                                            int32& OutTrue)
{
    OutVisited = 0;
    OutTrue = 0;
    UObject* Context = CachedWorldContext.Get();
    if (!Context)
    {
        return false;
    }
    for (UConditionQueryBase* Child : Children)
    {
        if (!Child)
        {
            continue;
        }
        ++OutVisited;
        // Goes through Evaluate, so the child's own bInverse counts and its context is set. There
        // is no early exit: later children run even after one was true.
        if (Child->Evaluate(Context))
        {
            ++OutTrue;
        }
    }
    return true;
}
