/*
 * Runs a plain state's life cycle by adding the graph handlers and the stacked state instances to
 * what the base state does. Begin, update and end share one shape: the base call decides whether
 * the step happens at all, then, if logic may execute, the handlers run before the stack. Ending a
 * state also shuts down its transitions and nodes, so a later start can initialise them again. The
 * remaining overrides pass initialisation, shutdown, root start and stop, and graph property
 * evaluation on to the stack.
 */
#include "Nodes/SMState.h"

#include "Instance/SMInstance.h"
#include "Instance/SMStateInstance.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMState, "/Script/StateMachineRuntime") {}

namespace
{
// Calls Action on every stacked state instance, in stack order.
template <class TAction> void ForEachStackState(const TArray<USMNodeInstance*>& Stack, TAction&& Action)
{
    // Walks the live array, so Action must not add or remove stack entries.
    for (USMNodeInstance* Instance : Stack)
    {
        // Cast yields null for a null entry or another instance class; such entries are skipped.
        if (USMStateInstance* State = Cast<USMStateInstance>(Instance))
        {
            Action(*State);
        }
    }
}
} // namespace

UClass* FSMState::GetDefaultNodeInstanceClass() const
{
    return USMStateInstance::StaticClass();
}

bool FSMState::BeginState()
{
    const bool bStarted = FSMState_Base::BeginState();
    if (!bStarted)
    {
        return false;
    }
    if (bCanExecuteLogic)
    {
        RefreshStateReadStates();
        if (FunctionHandlers)
        {
            // The cast is unchecked: a plain state's FunctionHandlers must hold an
            // FSMState_FunctionHandlers.
            ExecuteHandlers(
                static_cast<FSMState_FunctionHandlers*>(FunctionHandlers.Get())->BeginStateGraphEvaluator);
        }
        ForEachStackState(StackNodeInstances,
                          [](USMStateInstance& State)
                          {
                              State.OnStateBeginEvent.Broadcast(&State);
                              State.OnStateBegin();
                              State.OnPostStateBeginEvent.Broadcast(&State);
                          });
    }
    // Comes after the stack loop, so listeners on the main instance run once the stacked states
    // have begun.
    if (USMStateInstance_Base* StateInstance = Cast<USMStateInstance_Base>(NodeInstance))
    {
        StateInstance->OnPostStateBeginEvent.Broadcast(StateInstance);
    }
    return true;
}

bool FSMState::UpdateState(float DeltaSeconds)
{
    if (!FSMState_Base::UpdateState(DeltaSeconds))
    {
        return false;
    }
    if (bCanExecuteLogic)
    {
        if (FunctionHandlers)
        {
            // The handlers get the address of this call's parameter, which is valid only until
            // UpdateState returns.
            ExecuteHandlers(
                static_cast<FSMState_FunctionHandlers*>(FunctionHandlers.Get())->UpdateStateGraphEvaluator,
                &DeltaSeconds);
        }
        ForEachStackState(StackNodeInstances,
                          [DeltaSeconds](USMStateInstance& State)
                          {
                              State.OnStateUpdateEvent.Broadcast(&State, DeltaSeconds);
                              State.OnStateUpdate(DeltaSeconds);
                          });
    }
    return true;
}

bool FSMState::EndState(float DeltaSeconds, FSMTransition* Transition)
{
    if (!FSMState_Base::EndState(DeltaSeconds, Transition))
    {
        return false;
    }
    if (bCanExecuteLogic)
    {
        // Marks the span in which end logic runs. A state machine pass started from that logic
        // skips an inactive state with this mark instead of beginning it again.
        bIsEnding = true;
        if (FunctionHandlers)
        {
            ExecuteHandlers(
                static_cast<FSMState_FunctionHandlers*>(FunctionHandlers.Get())->EndStateGraphEvaluator);
        }
        ForEachStackState(StackNodeInstances,
                          [](USMStateInstance& State)
                          {
                              State.OnStateEndEvent.Broadcast(&State);
                              State.OnStateEnd();
                          });
        bIsEnding = false;
    }
    // Outside the logic check, so transitions are shut down even when the state may not execute
    // logic, and after any end logic has run.
    ShutdownTransitions();
    if (!NodeInstance && StackNodeInstances.IsEmpty() && !FunctionHandlers)
    {
        // Without node instances or handlers the shut-down step only clears the initialised mark
        // (nothing derives from a plain state).
        bIsNodeInitialized = false;
    }
    else
    {
        ExecuteShutdownNodes();
    }
    return true;
}

void FSMState::ExecuteInitializeNodes()
{
    // Repeated calls do nothing while the mark is set. EndState's short path clears it, which lets
    // the next call initialise again.
    if (bIsNodeInitialized)
    {
        return;
    }
    if (NodeInstance)
    {
        NodeInstance->NativeInitialize();
    }
    FSMState_Base::ExecuteInitializeNodes();
    ForEachStackState(StackNodeInstances,
                      [](USMStateInstance& State)
                      {
                          State.NativeInitialize();
                          State.OnStateInitialized();
                      });
}

void FSMState::ExecuteShutdownNodes()
{
    FSMState_Base::ExecuteShutdownNodes();
    if (NodeInstance)
    {
        NodeInstance->NativeShutdown();
    }
    ForEachStackState(StackNodeInstances,
                      [](USMStateInstance& State)
                      {
                          // Reverse of the order at initialisation: the state's own shutdown hook
                          // runs before the native shutdown.
                          State.OnStateShutdown();
                          State.NativeShutdown();
                      });
}

void FSMState::OnStartedByInstance(USMInstance* Instance)
{
    FSMState_Base::OnStartedByInstance(Instance);
    ForEachStackState(StackNodeInstances, [](USMStateInstance& State) { State.OnRootStateMachineStart(); });
}

void FSMState::OnStoppedByInstance(USMInstance* Instance)
{
    FSMState_Base::OnStoppedByInstance(Instance);
    ForEachStackState(StackNodeInstances, [](USMStateInstance& State) { State.OnRootStateMachineStop(); });
}

bool FSMState::TryExecuteGraphProperties(uint32 Event)
{
    if (!NodeInstance && StackNodeInstances.IsEmpty())
    {
        return false;
    }
    // The base result is kept and the stack can only turn it true: if the base returns false and
    // one of two stacked states allows Event, the result is true.
    bool bExecuted = FSMState_Base::TryExecuteGraphProperties(Event);
    ForEachStackState(StackNodeInstances,
                      [this, Event, &bExecuted](USMStateInstance& State)
                      {
                          if (State.AllowsGraphEvaluationEvent(Event))
                          {
                              // TemplateGuid is passed along with the instance to tell this stack
                              // entry's graph properties from those of the others.
                              ExecuteGraphProperties(&State, &State.TemplateGuid);
                              bExecuted = true;
                          }
                      });
    return bExecuted;
}
