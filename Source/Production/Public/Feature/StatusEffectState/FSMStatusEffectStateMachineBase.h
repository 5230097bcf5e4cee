// UFSMStatusEffectStateMachineBase: the class of every character's status-effect machine. The
// status-effect component makes one with itself as the context and runs it; the machine's graph
// (content) holds, per effect type, an Idle, an active and a Cooldown state.
//
// The accessors are shared by the machine, its states and its transitions: the component is the
// context when it is a UStatusEffectComponent, and the characters are that component's owner of
// the class asked for (null otherwise).
#pragma once

#include "CoreMinimal.h"
#include "Instance/SMInstance.h"

class ACharacterAIBase;
class ACharacterBase;
class ACharacterPlayerBase;
class UStatusEffectComponent;

// The context of a status-effect machine as its nodes see it.
struct PRODUCTION_API FStatusEffectMachineContext
{
    static UStatusEffectComponent* GetStatusEffectComponent(const UObject* Context);
    static ACharacterBase* GetCharacter(const UObject* Context);
    static ACharacterAIBase* GetCharacterAI(const UObject* Context);
    static ACharacterPlayerBase* GetCharacterPlayer(const UObject* Context);
};

// Gives a status-effect node class the four accessors, read from its machine's context.
#define STATUS_EFFECT_CONTEXT_ACCESSORS()                                                                    \
    UStatusEffectComponent* GetStatusEffectComponent() const                                                 \
    {                                                                                                        \
        return FStatusEffectMachineContext::GetStatusEffectComponent(GetContext());                          \
    }                                                                                                        \
    ACharacterBase* GetCharacter() const                                                                     \
    {                                                                                                        \
        return FStatusEffectMachineContext::GetCharacter(GetContext());                                      \
    }                                                                                                        \
    ACharacterAIBase* GetCharacterAI() const                                                                 \
    {                                                                                                        \
        return FStatusEffectMachineContext::GetCharacterAI(GetContext());                                    \
    }                                                                                                        \
    ACharacterPlayerBase* GetCharacterPlayer() const                                                         \
    {                                                                                                        \
        return FStatusEffectMachineContext::GetCharacterPlayer(GetContext());                                \
    }

class PRODUCTION_API UFSMStatusEffectStateMachineBase : public USMInstance
{
    DECLARE_CLASS(UFSMStatusEffectStateMachineBase, USMInstance)
public:
    STATUS_EFFECT_CONTEXT_ACCESSORS()
};
