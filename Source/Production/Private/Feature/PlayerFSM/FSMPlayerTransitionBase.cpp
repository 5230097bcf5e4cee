/*
 * Gives player transitions typed access to their context; the getter casts it on each call, giving
 * null for another type of context.
 */
#include "Feature/PlayerFSM/FSMPlayerTransitionBase.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerTransitionBase, "/Script/Production")
{
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

ACharacterPlayerBase* UFSMPlayerTransitionBase::GetCharacterPlayer() const
{
    return Cast<ACharacterPlayerBase>(GetContext());
}
