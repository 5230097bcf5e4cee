// Connection validators: authoring data that lists the class rules a node class allows around it
// (inbound and outbound states, parent machines, placements). Registered, not evaluated, at run
// time.
#pragma once

#include "Blueprint/SMNodeClassRule.h"
#include "Containers/Array.h"

struct STATEMACHINERUNTIME_API FSMConnectionValidator
{
    DECLARE_STRUCT(FSMConnectionValidator)

    virtual ~FSMConnectionValidator() = default;
};

struct STATEMACHINERUNTIME_API FSMStateConnectionValidator : public FSMConnectionValidator
{
    DECLARE_STRUCT(FSMStateConnectionValidator, FSMConnectionValidator)

    TArray<FSMStateClassRule> AllowedInboundStates;
    TArray<FSMStateClassRule> AllowedOutboundStates;
    TArray<FSMStateMachineClassRule> AllowedInStateMachines;
};

struct STATEMACHINERUNTIME_API FSMTransitionConnectionValidator : public FSMConnectionValidator
{
    DECLARE_STRUCT(FSMTransitionConnectionValidator, FSMConnectionValidator)

    TArray<FSMNodeConnectionRule> AllowedConnections;
};

struct STATEMACHINERUNTIME_API FSMStateMachineNodePlacementValidator : public FSMConnectionValidator
{
    DECLARE_STRUCT(FSMStateMachineNodePlacementValidator, FSMConnectionValidator)

    TArray<FSMStateClassRule> AllowedStates;
    TArray<FSMTransitionClassRule> AllowedTransitions;
    bool bAllowReferences = true;
    bool bAllowParents = true;
    bool bAllowSubStateMachines = true;
    TSoftClassPtr<USMStateMachineInstance> DefaultSubStateMachineClass;
};
