// Class rules: authoring data with which a node class restricts where it may be placed. Each rule
// names a class (as a soft class reference) and answers it through GetClass; the running game
// registers the records but does not evaluate them.
#pragma once

#include "Templates/SubclassOf.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"

class USMNodeInstance;
class USMStateInstance_Base;
class USMStateMachineInstance;
class USMTransitionInstance;

struct STATEMACHINERUNTIME_API FSMNodeClassRule
{
    DECLARE_STRUCT(FSMNodeClassRule)

    virtual ~FSMNodeClassRule() = default;
    // The class the rule names; empty in the base.
    virtual TSoftClassPtr<USMNodeInstance> GetClass() const { return TSoftClassPtr<USMNodeInstance>(); }

    // Subclasses of the named class match too.
    bool bIncludeChildren = true;
    // The rule matches what the class does not.
    bool bNOT = false;
};

struct STATEMACHINERUNTIME_API FSMStateClassRule : public FSMNodeClassRule
{
    DECLARE_STRUCT(FSMStateClassRule, FSMNodeClassRule)

    TSoftClassPtr<USMNodeInstance> GetClass() const override
    {
        return TSoftClassPtr<USMNodeInstance>(StateClass.ToSoftObjectPath());
    }

    TSoftClassPtr<USMStateInstance_Base> StateClass;
};

struct STATEMACHINERUNTIME_API FSMStateMachineClassRule : public FSMNodeClassRule
{
    DECLARE_STRUCT(FSMStateMachineClassRule, FSMNodeClassRule)

    TSoftClassPtr<USMNodeInstance> GetClass() const override
    {
        return TSoftClassPtr<USMNodeInstance>(StateMachineClass.ToSoftObjectPath());
    }

    TSoftClassPtr<USMStateMachineInstance> StateMachineClass;
};

struct STATEMACHINERUNTIME_API FSMTransitionClassRule : public FSMNodeClassRule
{
    DECLARE_STRUCT(FSMTransitionClassRule, FSMNodeClassRule)

    TSoftClassPtr<USMNodeInstance> GetClass() const override
    {
        return TSoftClassPtr<USMNodeInstance>(TransitionClass.ToSoftObjectPath());
    }

    TSoftClassPtr<USMTransitionInstance> TransitionClass;
};

// A connection between two state classes inside a state-machine class.
struct STATEMACHINERUNTIME_API FSMNodeConnectionRule
{
    DECLARE_STRUCT(FSMNodeConnectionRule)

    FSMStateClassRule FromState;
    FSMStateClassRule ToState;
    FSMStateMachineClassRule InStateMachine;
};
