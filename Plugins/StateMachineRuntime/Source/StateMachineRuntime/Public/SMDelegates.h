// The events of the state-machine runtime: the dynamic multicast signatures of instances, state
// instances and transition instances, and the native callback of an asynchronous initialisation.
//
// Every broadcast of an instance passes the instance first; info records are passed by constant
// reference and are copies.
#pragma once

#include "Delegates/Delegate.h"
#include "Nodes/SMInfo_Base.h"
#include "UObject/ScriptDelegates.h"

class USMInstance;
class USMStateInstance_Base;
class USMTransitionInstance;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStateMachineInitializedSignature, USMInstance*, Instance);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStateMachineStartedSignature, USMInstance*, Instance);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnStateMachineUpdatedSignature, USMInstance*, Instance, float,
                                             DeltaSeconds);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStateMachineStoppedSignature, USMInstance*, Instance);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStateMachineShutdownSignature, USMInstance*, Instance);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnStateMachineTransitionTakenSignature, USMInstance*, Instance,
                                             const FSMTransitionInfo&, Transition);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnStateMachineStateChangedSignature, USMInstance*, Instance,
                                               const FSMStateInfo&, NewState, const FSMStateInfo&,
                                               PreviousState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnStateMachineStateStartedSignature, USMInstance*, Instance,
                                             const FSMStateInfo&, State);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStateBeginSignature, USMStateInstance_Base*, StateInstance);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnStateUpdateSignature, USMStateInstance_Base*, StateInstance,
                                             float, DeltaSeconds);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStateEndSignature, USMStateInstance_Base*, StateInstance);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnTransitionEnteredSignature, USMTransitionInstance*,
                                            TransitionInstance);

// Run once on the game thread when an asynchronous initialisation completes.
DECLARE_DELEGATE_OneParam(FOnStateMachineInstanceInitializedAsync, USMInstance*);
