// Which nodes run nothing but their own bookkeeping in a step: the step skips their calls and
// sets their flags in place.
#pragma once

#include "Nodes/SMConduit.h"
#include "Nodes/SMTransition.h"

// The to-state is a conduit evaluated together with the transitions that enter it.
inline bool EntersConduitEvaluatedWithTransitions(const FSMTransition& Transition)
{
    const FSMConduit* Conduit = Transition.ToState ? Transition.ToState->AsConduit() : nullptr;
    return Conduit && Conduit->bEvalWithTransitions;
}

// A transition with no node instance (main or stacked) and no handlers that does not enter a
// conduit evaluated with transitions: its initialise, shut-down and taking steps only set its
// flags.
inline bool HasNoTransitionLogic(const FSMTransition& Transition)
{
    return !Transition.NodeInstance && Transition.StackNodeInstances.IsEmpty() &&
           !Transition.FunctionHandlers && !EntersConduitEvaluatedWithTransitions(Transition);
}

// A plain state (FSMState, which nothing derives from) without node instances (main or stacked)
// or handlers: its initialise and shut-down steps only set its initialised mark, and its begin,
// update and end steps run no code but its own bookkeeping.
inline bool IsPlainStateWithoutLogic(const FSMState_Base& State)
{
    return State.GetNodeKind() == ESMNodeKind::State && !State.NodeInstance &&
           State.StackNodeInstances.IsEmpty() && !State.FunctionHandlers;
}
