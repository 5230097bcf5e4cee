/*
 * Finds the objects a status-effect machine works on, starting from its context object, which has
 * to be the status-effect component itself. The character is the component's owner, and the AI and
 * player lookups narrow that owner further. A null or a wrong type at any step gives null, so
 * callers must check the result.
 */
#include "Feature/StatusEffectState/FSMStatusEffectStateMachineBase.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMStatusEffectStateMachineBase, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_FUNCTION(Class, GetStatusEffectComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacter, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterAI, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, Pure);
}

UStatusEffectComponent* FStatusEffectMachineContext::GetStatusEffectComponent(const UObject* Context)
{
    // The const_cast lets callers that hold a const context still get a component they can change.
    return Cast<UStatusEffectComponent>(const_cast<UObject*>(Context));
}

ACharacterBase* FStatusEffectMachineContext::GetCharacter(const UObject* Context)
{
    const UStatusEffectComponent* Component = GetStatusEffectComponent(Context);
    return Component ? Cast<ACharacterBase>(Component->GetOwner()) : nullptr;
}

ACharacterAIBase* FStatusEffectMachineContext::GetCharacterAI(const UObject* Context)
{
    return Cast<ACharacterAIBase>(GetCharacter(Context));
}

ACharacterPlayerBase* FStatusEffectMachineContext::GetCharacterPlayer(const UObject* Context)
{
    return Cast<ACharacterPlayerBase>(GetCharacter(Context));
}
