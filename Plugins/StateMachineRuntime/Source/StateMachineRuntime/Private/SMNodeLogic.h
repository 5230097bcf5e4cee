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

// A state's transitions all have no logic (HasNoTransitionLogic): initialising or shutting them
// down only sets their flags, and none enters a conduit evaluated with transitions.
inline bool HasOnlyTransitionsWithoutLogic(const FSMState_Base& State)
{
    const int32 Num = State.OutgoingTransitions.Num();
    FSMTransition* const* Outgoing = State.OutgoingTransitions.GetData();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        if (!HasNoTransitionLogic(*Outgoing[Index]))
        {
            return false;
        }
    }
    return true;
}

// FSMState::BeginState and EndState for a plain state (IsPlainStateWithoutLogic) whose
// transitions have no logic (HasOnlyTransitionsWithoutLogic), in a switch nothing hears
// (USMInstance::HearsNoSwitch): the same steps without the calls and checks for logic the state
// does not have. The begin is for a state that is not running, the end for one that is.
void BeginUnheardPlainState(FSMState_Base& State);
void EndUnheardPlainState(FSMState_Base& State, float DeltaSeconds, FSMTransition* Transition);
