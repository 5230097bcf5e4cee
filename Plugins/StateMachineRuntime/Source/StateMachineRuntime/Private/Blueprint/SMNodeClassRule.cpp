/*
 * Registers the rule structs that name node classes and the connections between them. Nothing is
 * matched here; the structs only carry data.
 */
#include "Blueprint/SMNodeClassRule.h"

#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMStateMachineInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "SMReflectionHelpers.h"

// Two switches that qualify a class match; the class itself is a property of the more specific
// rules below.
IMPLEMENT_STRUCT(FSMNodeClassRule, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, bIncludeChildren);
    REFLECT_PROPERTY(Struct, bNOT);
}

IMPLEMENT_STRUCT(FSMStateClassRule, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, StateClass);
}

IMPLEMENT_STRUCT(FSMStateMachineClassRule, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, StateMachineClass);
}

IMPLEMENT_STRUCT(FSMTransitionClassRule, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, TransitionClass);
}

// Groups the rules for both ends of a connection with one for the state machine around it.
IMPLEMENT_STRUCT(FSMNodeConnectionRule, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, FromState);
    REFLECT_PROPERTY(Struct, ToState);
    REFLECT_PROPERTY(Struct, InStateMachine);
}
