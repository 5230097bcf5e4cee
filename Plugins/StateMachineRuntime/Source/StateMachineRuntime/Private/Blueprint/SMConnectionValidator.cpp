/*
 * Registers the structs that describe which states, transitions and state machines may be
 * connected or placed together. They are data alone here; no rule is evaluated.
 */
#include "Blueprint/SMConnectionValidator.h"

#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMStateMachineInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMConnectionValidator, "/Script/StateMachineRuntime") {}

// Has separate lists for incoming and outgoing connections and one for the enclosing state
// machines.
IMPLEMENT_STRUCT(FSMStateConnectionValidator, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, AllowedInboundStates);
    REFLECT_PROPERTY(Struct, AllowedOutboundStates);
    REFLECT_PROPERTY(Struct, AllowedInStateMachines);
}

IMPLEMENT_STRUCT(FSMTransitionConnectionValidator, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, AllowedConnections);
}

// DefaultSubStateMachineClass sits beside the allow switches, so placement rules and the default
// class travel in one struct.
IMPLEMENT_STRUCT(FSMStateMachineNodePlacementValidator, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, AllowedStates);
    REFLECT_PROPERTY(Struct, AllowedTransitions);
    REFLECT_PROPERTY(Struct, bAllowReferences);
    REFLECT_PROPERTY(Struct, bAllowParents);
    REFLECT_PROPERTY(Struct, bAllowSubStateMachines);
    REFLECT_PROPERTY(Struct, DefaultSubStateMachineClass);
}
