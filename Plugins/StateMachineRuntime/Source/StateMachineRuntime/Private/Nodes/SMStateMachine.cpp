#include "Nodes/SMStateMachine.h"

#include "Component/SMTransaction_Base.h"
#include "Instance/SMGraphConstruction.h"
#include "Instance/SMInstance.h"
#include "Instance/SMStateMachineInstance.h"
#include "Nodes/SMTransition.h"
#include "SMNodeLogic.h"
#include "SMReflectionHelpers.h"
#include "SMScratch.h"

#include <atomic>

namespace
{
// References cannot form cycles (graph construction refuses them); the bound only keeps a
// hand-made link to the machine's own instance from looping.
constexpr int32 MaxReferenceDepth = 64;
} // namespace

IMPLEMENT_STRUCT(FSMStateMachine, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, bHasAdditionalLogic);
    REFLECT_PROPERTY(Struct, bReuseCurrentState);
    REFLECT_PROPERTY(Struct, bOnlyReuseIfNotEndState);
    REFLECT_PROPERTY(Struct, bAllowIndependentTick);
    REFLECT_PROPERTY(Struct, bCallReferenceTickOnManualUpdate);
    REFLECT_PROPERTY(Struct, bWaitForEndState);
    REFLECT_PROPERTY(Struct, NetworkedInterface);
    REFLECT_PROPERTY(Struct, ReferencedStateMachineClass);
    REFLECT_PROPERTY(Struct, ReferencedTemplateName);
    REFLECT_PROPERTY(Struct, DynamicStateMachineReferenceVariable);
    REFLECT_PROPERTY(Struct, ReferencedStateMachine);
    REFLECT_PROPERTY(Struct, IsReferencedByInstance);
}

UClass* FSMStateMachine::GetDefaultNodeInstanceClass() const
{
    return USMStateMachineInstance::StaticClass();
}

USMNodeInstance* FSMStateMachine::GetOrCreateNodeInstance()
{
    if (IsReferencedByStateMachine)
    {
        return IsReferencedByStateMachine->GetOrCreateNodeInstance();
    }
    return FSMState_Base::GetOrCreateNodeInstance();
}

void FSMStateMachine::Initialize(UObject* Instance)
{
    FSMState_Base::Initialize(Instance);
    if (ReferencedStateMachine)
    {
        FSMStateMachine& ReferencedRoot = ReferencedStateMachine->RootStateMachine;
        ReferencedRoot.IsReferencedByInstance = OwningInstance;
        ReferencedRoot.IsReferencedByStateMachine = this;
    }
    for (FSMState_Base* State : States)
    {
        State->Initialize(Instance);
    }
    for (FSMTransition* Transition : Transitions)
    {
        Transition->Initialize(Instance);
    }
}

void FSMStateMachine::ResetRunValues()
{
    FSMState_Base::ResetRunValues();
    bHasNotifiedEndState = false;
}

FSMStateMachine& FSMStateMachine::GetEffectiveMachine()
{
    FSMStateMachine* Machine = this;
    for (int32 Depth = 0; Machine->ReferencedStateMachine && Depth < MaxReferenceDepth; ++Depth)
    {
        Machine = &Machine->ReferencedStateMachine->RootStateMachine;
    }
    return *Machine;
}

const FSMStateMachine& FSMStateMachine::GetEffectiveMachine() const
{
    return const_cast<FSMStateMachine*>(this)->GetEffectiveMachine();
}

bool FSMStateMachine::IsEndState() const
{
    // The state's own rule (FSMState_Base::IsEndState), without the call.
    if (!IsEndStateByTransitions())
    {
        return false;
    }
    return !bWaitForEndState || bHasNotifiedEndState || GetEffectiveMachine().bHasNotifiedEndState;
}

namespace
{
// One of the states is an end state, or there is none. Asked several times a step: the list is
// walked by index (nothing in the loop changes it), in place at each use.
[[gnu::always_inline]] inline bool ListInEndState(const TArray<FSMState_Base*>& Active)
{
    const int32 Num = Active.Num();
    FSMState_Base* const* States = Active.GetData();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        if (States[Index]->IsEndStateFast())
        {
            return true;
        }
    }
    return Num == 0;
}
} // namespace

bool FSMStateMachine::IsInEndState() const
{
    // A machine that references nothing is its own effective machine.
    return ListInEndState(IsReference() ? GetActiveStates() : ActiveStates);
}

FSMState_Base* FSMStateMachine::FindContainedStateByName(const FString& StateName) const
{
    const FSMStateMachine& Machine = GetEffectiveMachine();
    if (FSMState_Base* const* Found = Machine.StatesByName.Find(StateName))
    {
        return *Found;
    }
    // A machine linked from its class finds its states by name in the class's graph.
    const USMInstance* Owner = Machine.GetOwningInstance();
    const FSMClassGraph* Shared = Owner ? Owner->GetSharedLookups() : nullptr;
    return Shared ? Shared->FindStateByName(*Owner, Machine, StateName) : nullptr;
}

FSMState_Base* FSMStateMachine::GetSingleActiveState() const
{
    const FSMStateMachine& Machine = GetEffectiveMachine();
    if (!Machine.ActiveStates.IsEmpty())
    {
        return Machine.ActiveStates[0];
    }
    return Machine.LoadedInitialStates.IsEmpty() ? nullptr : Machine.LoadedInitialStates[0];
}

void FSMStateMachine::CollectNodes(TArray<FSMNode_Base*>& OutNodes, bool bIncludeNested,
                                   bool bSkipReferencedContents, bool bIncludeSelf)
{
    if (bIncludeSelf)
    {
        OutNodes.Add(this);
    }
    if (IsReference())
    {
        if (!bSkipReferencedContents)
        {
            GetEffectiveMachine().CollectNodes(OutNodes, bIncludeNested, bSkipReferencedContents, true);
        }
        return;
    }
    for (FSMState_Base* State : States)
    {
        OutNodes.Add(State);
        FSMStateMachine* Nested = State->AsStateMachine();
        if (bIncludeNested && Nested)
        {
            Nested->CollectNodes(OutNodes, bIncludeNested, bSkipReferencedContents, false);
        }
    }
    for (FSMTransition* Transition : Transitions)
    {
        OutNodes.Add(Transition);
    }
}

void FSMStateMachine::GetAllActiveStates(TArray<FSMState_Base*>& OutStates) const
{
    const FSMStateMachine& Machine = GetEffectiveMachine();
    OutStates.Append(Machine.ActiveStates.IsEmpty() ? Machine.LoadedInitialStates : Machine.ActiveStates);
    for (const FSMState_Base* State : Machine.States)
    {
        if (const FSMStateMachine* Nested = State->AsStateMachine())
        {
            Nested->GetAllActiveStates(OutStates);
        }
    }
}

void FSMStateMachine::GetAllNestedLoadedInitialStates(TArray<FSMState_Base*>& OutStates) const
{
    for (FSMState_Base* State : GetEffectiveMachine().LoadedInitialStates)
    {
        OutStates.Add(State);
        if (const FSMStateMachine* Nested = State->AsStateMachine())
        {
            Nested->GetAllNestedLoadedInitialStates(OutStates);
        }
    }
}

void FSMStateMachine::ClearLoadedInitialStatesRecursive()
{
    FSMStateMachine& Machine = GetEffectiveMachine();
    Machine.LoadedInitialStates.Empty();
    for (FSMState_Base* State : Machine.States)
    {
        if (FSMStateMachine* Nested = State->AsStateMachine())
        {
            Nested->ClearLoadedInitialStatesRecursive();
        }
    }
}

// ---- Activation ------------------------------------------------------------------------------

namespace
{
FSMState_FunctionHandlers* StateHandlers(FSMNode_FunctionHandlers* Handlers)
{
    return static_cast<FSMState_FunctionHandlers*>(Handlers);
}

// Serials of the passes' lists (FSMState_Base::UpdatedPassMark): growing, never zero.
uint64 DrawListSerial()
{
    static std::atomic<uint64> Counter{0};
    return Counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Whether the list drawn with Serial holds State; Mark is the state's mark for such lists.
bool MarkedListHas(const TArray<FSMState_Base*>& List, uint64 Serial, uint64 Mark, FSMState_Base* State)
{
    return Mark >= Serial && List.Contains(State);
}

void MarkedListAdd(TArray<FSMState_Base*>& List, uint64 Serial, uint64& Mark, FSMState_Base* State)
{
    List.Add(State);
    Mark = Mark > Serial ? Mark : Serial;
}

// Run guids of passes started without one: unique in the process, never zero.
FGuid MakeRunGuid()
{
    static uint32 Counter = 0;
    return FGuid(0x534D5255u, 0, 0, ++Counter);
}

// The context of a pass over the machine's own active states.
const FSMRunContext NoRunContext;

bool IsStateMachineWaitingForEnd(const FSMState_Base* State)
{
    const FSMStateMachine* Machine = State ? State->AsStateMachine() : nullptr;
    return Machine && Machine->bWaitForEndState;
}
} // namespace

bool FSMStateMachine::BeginState()
{
    if (!FSMState_Base::BeginState())
    {
        return false;
    }
    if (bHasAdditionalLogic)
    {
        if (bCanExecuteLogic && FunctionHandlers)
        {
            ExecuteHandlers(StateHandlers(FunctionHandlers)->BeginStateGraphEvaluator);
        }
        if (IsReference())
        {
            return true;
        }
    }
    else if (IsReference())
    {
        ReferencedStateMachine->Start();
        return true;
    }
    const TArray<FSMState_Base*> StartSet =
        LoadedInitialStates.IsEmpty() ? InitialStates : LoadedInitialStates;
    const bool bNothingToStart = StartSet.IsEmpty() && ActiveStates.IsEmpty();
    if (!(bReuseCurrentState && !ActiveStates.IsEmpty()))
    {
        for (FSMState_Base* State : StartSet)
        {
            MakeStateCurrent(State);
        }
    }
    LoadedInitialStates.Empty();
    USMStateMachineInstance* Instance = Cast<USMStateMachineInstance>(NodeInstance);
    if (Instance)
    {
        Instance->OnStateBegin();
    }
    ProcessStates(0.0f, false, FGuid(), NoRunContext);
    if (Instance)
    {
        Instance->OnPostStateBeginEvent.Broadcast(Instance);
    }
    if (bNothingToStart && ActiveStates.IsEmpty() && !bHasNotifiedEndState)
    {
        NotifyEndStateReached();
    }
    return true;
}

bool FSMStateMachine::UpdateState(float DeltaSeconds)
{
    if (!FSMState_Base::UpdateState(DeltaSeconds))
    {
        return false;
    }
    if (bHasAdditionalLogic)
    {
        if (bCanExecuteLogic && FunctionHandlers)
        {
            ExecuteHandlers(StateHandlers(FunctionHandlers)->UpdateStateGraphEvaluator, &DeltaSeconds);
        }
        if (IsReference())
        {
            return true;
        }
    }
    else if (IsReference())
    {
        ReferencedStateMachine->Internal_Update(DeltaSeconds);
        return true;
    }
    if (USMStateMachineInstance* Instance = Cast<USMStateMachineInstance>(NodeInstance))
    {
        Instance->OnStateUpdate(DeltaSeconds);
    }
    ProcessStates(DeltaSeconds, false, FGuid(), NoRunContext);
    return true;
}

bool FSMStateMachine::EndState(float DeltaSeconds, FSMTransition* Transition)
{
    if (!FSMState_Base::EndState(DeltaSeconds, Transition))
    {
        return false;
    }
    if (bHasAdditionalLogic && bCanExecuteLogic && FunctionHandlers)
    {
        ExecuteHandlers(StateHandlers(FunctionHandlers)->EndStateGraphEvaluator);
    }
    if (IsReference())
    {
        if (!bHasAdditionalLogic)
        {
            FSMStateMachine& ReferencedRoot = ReferencedStateMachine->RootStateMachine;
            ReferencedRoot.TransitionToTake = Transition;
            if (Transition)
            {
                ReferencedRoot.SetServerTimeInState(Transition->GetServerTimeInState());
            }
            ReferencedStateMachine->Stop();
        }
        ShutdownTransitions();
        ExecuteShutdownNodes();
        return true;
    }
    USMStateMachineInstance* Instance = Cast<USMStateMachineInstance>(NodeInstance);
    if (Instance)
    {
        Instance->OnStateEnd();
    }
    const TArray<FSMState_Base*> Ending = ActiveStates;
    for (FSMState_Base* State : Ending)
    {
        State->EndState(DeltaSeconds, nullptr);
    }
    const bool bWasInEndState = IsInEndState();
    const bool bReuse = bReuseCurrentState && (!bWasInEndState || !bOnlyReuseIfNotEndState);
    if (!bReuse)
    {
        for (FSMState_Base* State : Ending)
        {
            if (!State->bStayActiveOnStateChange && ActiveStates.Remove(State) > 0 &&
                ActiveStates.IsEmpty() && !bWasInEndState)
            {
                NotifyEndStateReached();
            }
            if (OwningInstance)
            {
                OwningInstance->NotifyStateChange(nullptr, State);
            }
        }
    }
    if (Instance)
    {
        Instance->OnStateMachineCompleted();
    }
    ShutdownTransitions();
    ExecuteShutdownNodes();
    return true;
}

void FSMStateMachine::ExecuteInitializeNodes()
{
    if (bIsNodeInitialized)
    {
        return;
    }
    if (NodeInstance)
    {
        NodeInstance->NativeInitialize();
    }
    FSMState_Base::ExecuteInitializeNodes();
    if (!IsReferencedByInstance)
    {
        if (USMStateMachineInstance* Instance = Cast<USMStateMachineInstance>(NodeInstance))
        {
            Instance->OnStateInitialized();
        }
    }
}

void FSMStateMachine::ExecuteShutdownNodes()
{
    FSMState_Base::ExecuteShutdownNodes();
    if (NodeInstance)
    {
        NodeInstance->NativeShutdown();
    }
    if (!IsReferencedByInstance)
    {
        if (USMStateMachineInstance* Instance = Cast<USMStateMachineInstance>(NodeInstance))
        {
            Instance->OnStateShutdown();
        }
    }
}

void FSMStateMachine::OnStartedByInstance(USMInstance* Instance)
{
    if (Instance != OwningInstance)
    {
        return;
    }
    if (bHasAdditionalLogic)
    {
        FSMState_Base::OnStartedByInstance(Instance);
    }
    if (!IsReferencedByInstance && !Instance->GetReferenceOwner())
    {
        if (USMStateMachineInstance* MachineInstance = Cast<USMStateMachineInstance>(NodeInstance))
        {
            MachineInstance->OnRootStateMachineStart();
        }
    }
}

void FSMStateMachine::OnStoppedByInstance(USMInstance* Instance)
{
    if (Instance != OwningInstance)
    {
        return;
    }
    if (bHasAdditionalLogic)
    {
        FSMState_Base::OnStoppedByInstance(Instance);
    }
    if (!IsReferencedByInstance && !Instance->GetReferenceOwner())
    {
        if (USMStateMachineInstance* MachineInstance = Cast<USMStateMachineInstance>(NodeInstance))
        {
            MachineInstance->OnRootStateMachineStop();
        }
    }
}

void FSMStateMachine::SetStartTime(const FDateTime& InTime)
{
    FSMState_Base::SetStartTime(InTime);
    FSMStateMachine& Machine = GetEffectiveMachine();
    for (FSMState_Base* State :
         Machine.LoadedInitialStates.IsEmpty() ? Machine.InitialStates : Machine.LoadedInitialStates)
    {
        State->SetStartTime(InTime);
    }
}

void FSMStateMachine::SetEndTime(const FDateTime& InTime)
{
    FSMState_Base::SetEndTime(InTime);
    FSMStateMachine& Machine = GetEffectiveMachine();
    for (FSMState_Base* State :
         Machine.ActiveStates.IsEmpty() ? Machine.LoadedInitialStates : Machine.ActiveStates)
    {
        State->SetEndTime(InTime);
    }
}

void FSMStateMachine::SetServerTimeInStateForStates(float InTime)
{
    SetServerTimeInState(InTime);
    FSMStateMachine& Machine = GetEffectiveMachine();
    for (FSMState_Base* State :
         Machine.ActiveStates.IsEmpty() ? Machine.LoadedInitialStates : Machine.ActiveStates)
    {
        State->SetServerTimeInState(InTime);
    }
}

// ---- Processing pass ---------------------------------------------------------------------------

namespace
{
// Writes the state and what identifies its start into a slot of the queue, field by field (a
// whole record built aside and copied in costs more than the fields).
void FillQueued(FSMQueuedState& Slot, FSMState_Base* State)
{
    Slot.State = State;
    Slot.StartTime = State->StartTime;
    Slot.ServerStartTime = State->ServerStartTime;
    Slot.StartCount = State->StartCount;
}

// Inserting before the end is rare (a state that entered several states in one turn): kept out of
// the pass's own code.
[[gnu::noinline]] void EnqueueBeforeEnd(TArray<FSMQueuedState>& Queue, int32 At, FSMState_Base* State)
{
    Queue.Insert(FSMQueuedState(), At);
    FillQueued(Queue[At], State);
}

inline void Enqueue(TArray<FSMQueuedState>& Queue, int32 At, FSMState_Base* State)
{
    if (At != Queue.Num())
    {
        EnqueueBeforeEnd(Queue, At, State);
        return;
    }
    Queue.Add(FSMQueuedState{State, State->StartTime, State->ServerStartTime, State->StartCount});
}

bool StartedSinceQueued(const FSMQueuedState& Entry)
{
    const FSMState_Base& State = *Entry.State;
    return State.StartCount != Entry.StartCount || State.StartTime != Entry.StartTime ||
           State.ServerStartTime != Entry.ServerStartTime;
}

// Removes the element without giving its storage back (the lists are refilled at once).
template <class T> bool RemoveKeepingStorage(TArray<T>& Array, const T& Item)
{
    const int32 Index = Array.Find(Item);
    if (Index == INDEX_NONE)
    {
        return false;
    }
    Array.RemoveAt(Index, 1, false);
    return true;
}
} // namespace

namespace
{
// A transition the single-state pass below may evaluate and take: no logic of its own, not run in
// parallel, evaluated without a node instance, from Source to a plain state that is not running,
// starts without evaluating its transitions, is no end state (entering it announces nothing) and
// has transitions without logic.
bool IsPlainStepTransition(const FSMTransition& Transition, const FSMState_Base& Source)
{
    const FSMState_Base* To = Transition.ToState;
    return HasNoTransitionLogic(Transition) && !Transition.bRunParallel &&
           Transition.GetOwningInstance() == Source.GetOwningInstance() &&
           Transition.ConditionalEvaluationType != ESMConditionalEvaluationType::SM_NodeInstance &&
           Transition.FromState == &Source && To && To != &Source &&
           To->GetOwningInstance() == Source.GetOwningInstance() && IsPlainStateWithoutLogic(*To) &&
           !To->IsActive() && !To->bReentryPending && !To->bIsEnding && !To->bEvalTransitionsOnStart &&
           !To->IsEndStateByTransitions() && HasOnlyTransitionsWithoutLogic(*To);
}

// Whether a switch out of State through its outgoing transitions runs no code but the nodes' own
// bookkeeping: State and every state it may enter are plain states, the transitions plain step
// transitions, the machine neither networked nor referenced and the instance hears no switch.
bool SwitchRunsNoCode(const FSMStateMachine& Machine, const FSMState_Base& State)
{
    USMInstance* Instance = Machine.GetOwningInstance();
    if (!Instance || State.GetOwningInstance() != Instance || !IsPlainStateWithoutLogic(State) ||
        State.bStayActiveOnStateChange || Machine.IsReferencedByStateMachine ||
        Machine.NetworkedInterface.GetInterface() || !Machine.bCanTakeTransitions)
    {
        return false;
    }
    const int32 Num = State.OutgoingTransitions.Num();
    FSMTransition* const* Outgoing = State.OutgoingTransitions.GetData();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        if (!IsPlainStepTransition(*Outgoing[Index], State))
        {
            return false;
        }
    }
    return Instance->HearsNoSwitch();
}
} // namespace

bool FSMStateMachine::ProcessSingleRunningState(float DeltaSeconds)
{
    // The pass's first turn on a running state (ProcessStates): the transitions are scanned when
    // the machine may evaluate and the state has any; otherwise the state is updated.
    FSMState_Base* State = ActiveStates.GetData()[0];
    if (!State->IsActive() || State->bReentryPending)
    {
        return false;
    }
    const bool bMayEvaluate = bCanEvaluateTransitions && !bWaitingForTransitionConfirmation;
    const bool bHasTransitionsToScan =
        !State->OutgoingTransitions.IsEmpty() || State->GetNodeKind() == ESMNodeKind::Conduit;
    if (!bMayEvaluate || !bHasTransitionsToScan)
    {
        // Nothing is scanned and the update is the pass's last step: the queue, the run record and
        // the lists of updated states would hold this state alone.
        State->UpdateState(DeltaSeconds);
        return true;
    }
    if (!SwitchRunsNoCode(*this, *State))
    {
        return false;
    }
    if (State->bDisableTickTransitionEvaluation && !State->CanEvaluateTransitionsOnTick())
    {
        State->UpdateState(DeltaSeconds);
        return true;
    }
    // The first passing transition is the only chain (none runs in parallel); nothing it reaches
    // runs code, so what the general pass would check again between its steps holds.
    FSMTransition* Taken = nullptr;
    const int32 Num = State->OutgoingTransitions.Num();
    FSMTransition* const* Outgoing = State->OutgoingTransitions.GetData();
    for (int32 Index = 0; Index < Num && !Taken; ++Index)
    {
        Taken = Outgoing[Index]->DoesTransitionPass() ? Outgoing[Index] : nullptr;
    }
    if (!Taken)
    {
        State->UpdateState(DeltaSeconds);
        return true;
    }
    // SwitchThroughTransition and MakeStateCurrent for this case: the state leaves the machine's
    // only active slot and the destination takes it; the instance records the left state and
    // nothing hears the switch.
    FSMState_Base* Destination = Taken->ToState;
    bWaitingForTransitionConfirmation = false;
    EndUnheardPlainState(*State, DeltaSeconds, Taken);
    Taken->TakenSourceState = State;
    Taken->TakenDestinationState = Destination;
    Taken->SetActive(true);
    Taken->SetActive(false);
    Destination->PreviousActiveTransition = Taken;
    ActiveStates.GetData()[0] = Destination;
    Destination->PreviousActiveState = State;
    OwningInstance->RecordStateHistory(*State);
    // The pass's next turn: the destination starts (it evaluates no transitions on start).
    BeginUnheardPlainState(*Destination);
    Destination->bReentryPending = false;
    return true;
}

int32 FSMStateMachine::AcquireRunRecord(const FGuid& Run, bool& bOutCreated)
{
    int32 Free = INDEX_NONE;
    const int32 Num = RunRecords.Num();
    FRunRecord* Records = RunRecords.GetData();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        if (!Records[Index].bInUse)
        {
            Free = Free == INDEX_NONE ? Index : Free;
        }
        else if (Records[Index].Run == Run)
        {
            bOutCreated = false;
            return Index;
        }
    }
    bOutCreated = true;
    if (Free == INDEX_NONE)
    {
        Free = RunRecords.AddDefaulted();
    }
    // Released records were emptied when their pass ended.
    FRunRecord& Record = RunRecords[Free];
    Record.bInUse = true;
    Record.Run = Run;
    Record.Serial = DrawListSerial();
    return Free;
}

void FSMStateMachine::ProcessStates(float DeltaSeconds, bool bForceTransitionEvaluationIfActive,
                                    const FGuid& RunGuid, const FSMRunContext& Context)
{
    if (IsReference())
    {
        ReferencedStateMachine->RootStateMachine.ProcessStates(
            DeltaSeconds, bForceTransitionEvaluationIfActive, RunGuid, Context);
        return;
    }
    // A pass of its own over the machine's one running state (no forced evaluation, no context):
    // taken in place when it needs none of the pass's lists.
    if (!bForceTransitionEvaluationIfActive && !RunGuid.IsValid() && Context.StatesToProcess.IsEmpty() &&
        Context.AlreadyStarted.IsEmpty() && ActiveStates.Num() == 1 &&
        ProcessSingleRunningState(DeltaSeconds))
    {
        return;
    }
    ProcessQueuedStates(DeltaSeconds, bForceTransitionEvaluationIfActive, RunGuid, Context);
}

void FSMStateMachine::ProcessQueuedStates(float DeltaSeconds, bool bForceTransitionEvaluationIfActive,
                                          const FGuid& RunGuid, const FSMRunContext& Context)
{
    // The record of the run lives as long as the pass that first used it on this machine; only
    // that pass releases it, so its index holds while nested passes of this machine add theirs
    // (which may move the records: reach it through the index each time). A new run has no record
    // yet: the first free one is taken.
    bool bCreatedRecord = false;
    int32 RecordIndex = INDEX_NONE;
    FGuid Run = RunGuid;
    if (!Run.IsValid())
    {
        Run = MakeRunGuid();
        const int32 NumRecords = RunRecords.Num();
        const FRunRecord* Records = RunRecords.GetData();
        for (int32 Index = 0; Index < NumRecords; ++Index)
        {
            if (!Records[Index].bInUse)
            {
                RecordIndex = Index;
                break;
            }
        }
        if (RecordIndex == INDEX_NONE)
        {
            RecordIndex = RunRecords.AddDefaulted();
        }
        FRunRecord& Record = RunRecords.GetData()[RecordIndex];
        Record.bInUse = true;
        Record.Run = Run;
        Record.Serial = DrawListSerial();
        bCreatedRecord = true;
    }
    else
    {
        RecordIndex = AcquireRunRecord(Run, bCreatedRecord);
    }
    // RecordIndex names a record of RunRecords for the whole pass: it is reached without a range
    // check.
    const auto Processed = [this, RecordIndex]() -> TArray<FSMState_Base*>&
    { return RunRecords.GetData()[RecordIndex].Processed; };
    // The record's list and the pass's list of updated states are searched only for a state they
    // may hold (MarkedListHas).
    const uint64 RecordSerial = RunRecords.GetData()[RecordIndex].Serial;
    const uint64 PassSerial = DrawListSerial();
    const auto WasProcessed = [&](FSMState_Base* State)
    { return MarkedListHas(Processed(), RecordSerial, State->ProcessedRunMark, State); };
    const auto AddProcessed = [&](FSMState_Base* State)
    { MarkedListAdd(Processed(), RecordSerial, State->ProcessedRunMark, State); };

    TSMScratch<FSMPassScratch>::FScope Scratch(SMRunScratchOf(*this, &FSMRunScratch::Passes));
    TArray<FSMQueuedState>& Queue = Scratch->Queue;
    // A state re-entered without parallel re-entry comes round again in the same pass; it is
    // updated once.
    TArray<FSMState_Base*>& Updated = Scratch->Updated;
    Queue.Reset();
    Updated.Reset();
    const TArray<FSMState_Base*>& Source = !Context.StatesToProcess.IsEmpty() ? Context.StatesToProcess
                                           : !ActiveStates.IsEmpty()          ? ActiveStates
                                                                              : LoadedInitialStates;
    // Source is not changed before the walk begins: read by index.
    const int32 NumSources = Source.Num();
    FSMState_Base* const* Sources = Source.GetData();
    for (int32 Index = 0; Index < NumSources; ++Index)
    {
        Enqueue(Queue, Index, Sources[Index]);
    }
    // The caller's context does not change during the pass.
    const bool bHasAlreadyStarted = !Context.AlreadyStarted.IsEmpty();

    // The queue is walked from its head; states entered from the head state go right after it.
    for (int32 Head = 0; Head < Queue.Num(); ++Head)
    {
        // Head < Num: the entry is read without a range check (the queue may grow in the body, so
        // it is looked up again at each turn).
        const FSMQueuedState& Entry = Queue.GetData()[Head];
        FSMState_Base* State = Entry.State;
        if (StartedSinceQueued(Entry))
        {
            continue;
        }
        bool bWasRunning = false;
        bool bStartedNow = false;
        bool bMayTryTransitions = false;
        if (bHasAlreadyStarted && Context.AlreadyStarted.Contains(State))
        {
            bStartedNow = true;
            bMayTryTransitions = true;
        }
        else if (State->IsActive() && !State->bReentryPending)
        {
            bWasRunning = true;
            bMayTryTransitions = true;
        }
        else if (State->bIsEnding)
        {
            continue;
        }
        else if (State->IsActive() && !State->bAllowParallelReentry)
        {
            // Re-entered without parallel re-entry: it keeps running.
            State->bReentryPending = false;
            bWasRunning = true;
            bMayTryTransitions = ActiveStates.Contains(State) && State->bEvalTransitionsOnStart;
        }
        else
        {
            const bool bWasReentered = State->bReentryPending;
            State->BeginState();
            State->bReentryPending = false;
            bStartedNow = true;
            bMayTryTransitions = State->bEvalTransitionsOnStart;
            if (bWasReentered)
            {
                for (int32 Index = Head + 1; Index < Queue.Num(); ++Index)
                {
                    if (Queue[Index].State == State)
                    {
                        FillQueued(Queue[Index], State);
                    }
                }
            }
        }

        const bool bMayEvaluate = bCanEvaluateTransitions && !bWaitingForTransitionConfirmation;
        // A state other than a conduit without outgoing transitions has nothing to scan.
        const bool bHasTransitionsToScan =
            !State->OutgoingTransitions.IsEmpty() || State->GetNodeKind() == ESMNodeKind::Conduit;
        if (bMayTryTransitions && bMayEvaluate && bHasTransitionsToScan && !WasProcessed(State) &&
            (bForceTransitionEvaluationIfActive || !State->bDisableTickTransitionEvaluation ||
             State->CanEvaluateTransitionsOnTick()) &&
            !(IsStateMachineWaitingForEnd(State) && !State->IsInEndState()))
        {
            FSMTransitionChains& Chains = Scratch->Chains;
            Chains.Reset();
            State->FindValidTransitionChains(Chains);
            int32 InsertAt = Head + 1;
            bool bTakenAny = false;
            for (int32 ChainIndex = 0; ChainIndex < Chains.Num(); ++ChainIndex)
            {
                const bool bAlreadyRecorded = WasProcessed(State);
                if (!bAlreadyRecorded)
                {
                    AddProcessed(State);
                }
                FSMState_Base* Destination = nullptr;
                if (TryTakeTransitionChain(Chains[ChainIndex], DeltaSeconds, bStartedNow, Destination))
                {
                    bTakenAny = true;
                    Enqueue(Queue, InsertAt++, Destination);
                }
                else if (!bAlreadyRecorded)
                {
                    RemoveKeepingStorage(Processed(), State);
                }
            }
            if (bTakenAny && !State->IsActive())
            {
                continue;
            }
        }

        if (bWasRunning)
        {
            if (bForceTransitionEvaluationIfActive)
            {
                if (FSMStateMachine* Nested = State->AsStateMachine())
                {
                    Nested->ProcessStates(DeltaSeconds, true, Run, NoRunContext);
                }
            }
            else if (!MarkedListHas(Updated, PassSerial, State->UpdatedPassMark, State))
            {
                if (!WasProcessed(State))
                {
                    AddProcessed(State);
                }
                MarkedListAdd(Updated, PassSerial, State->UpdatedPassMark, State);
                State->UpdateState(DeltaSeconds);
            }
        }
    }
    if (bCreatedRecord)
    {
        FRunRecord& Record = RunRecords.GetData()[RecordIndex];
        Record.bInUse = false;
        Record.Processed.Reset();
    }
}

// ---- Switching ---------------------------------------------------------------------------------

bool FSMStateMachine::SwitchThroughTransition(FSMTransition& Transition, FSMState_Base* Source,
                                              FSMState_Base* Destination,
                                              const FSMTransitionTransaction* Transaction, float DeltaSeconds,
                                              const FDateTime* CurrentTime)
{
    if (IsReference())
    {
        return ReferencedStateMachine->RootStateMachine.SwitchThroughTransition(
            Transition, Source, Destination, Transaction, DeltaSeconds, CurrentTime);
    }
    FSMState_Base* From = Transition.FromState;
    FSMState_Base* To = Transition.ToState;
    if (!From || !To)
    {
        return false;
    }
    const bool bMayTakeHere = bCanTakeTransitions || Transaction != nullptr;
    bWaitingForTransitionConfirmation = false;
    if (Transaction)
    {
        if (!Transaction->bSuppressServerTimeInState)
        {
            Transition.SetServerTimeInState(Transaction->ActiveTime);
        }
        Transition.LastNetworkTimestamp = Transaction->Timestamp;
    }
    else if (NetworkedInterface.GetInterface())
    {
        FSMTransitionTransaction Outgoing;
        Outgoing.BaseGuid = Transition.GetPathGuid();
        if (Source && Destination && (Source != From || Destination != To))
        {
            Outgoing.AdditionalGuids = {Source->GetPathGuid(), Destination->GetPathGuid()};
        }
        Outgoing.Timestamp = CurrentTime ? *CurrentTime : FDateTime::UtcNow();
        Outgoing.ActiveTime =
            bCanTakeTransitions ? DeltaSeconds + (Source ? Source->TimeInState : 0.0f) : -1.0f;
        Transition.LastNetworkTimestamp = Outgoing.Timestamp;
        Transition.SetServerTimeInState(-1.0f);
        if (!bMayTakeHere)
        {
            bWaitingForTransitionConfirmation = true;
        }
        NetworkedInterface->NetTakeTransition(Outgoing);
    }
    if (!bMayTakeHere)
    {
        return false;
    }
    if (From->IsActive() && !From->bStayActiveOnStateChange)
    {
        From->EndState(DeltaSeconds, &Transition);
    }
    Transition.TakenSourceState = Source;
    Transition.TakenDestinationState = Destination;
    if (HasNoTransitionLogic(Transition))
    {
        // Taking it would only mark it active for the moment of the switch.
        Transition.SetActive(true);
        Transition.SetActive(false);
    }
    else
    {
        Transition.TakeTransition();
    }
    To->PreviousActiveTransition = &Transition;
    if (OwningInstance)
    {
        OwningInstance->NotifyTransitionTaken(Transition);
    }
    MakeStateCurrent(To, From, Source);
    return ActiveStates.Contains(To);
}

namespace
{
// The endpoint rules every chain shares: an active destination other than the source needs
// bEvalIfNextStateActive on one transition of the chain.
bool ChainMayEnter(const TArray<FSMTransition*>& Chain, FSMState_Base*& OutSource,
                   FSMState_Base*& OutDestination)
{
    const int32 Num = Chain.Num();
    const FSMTransition* const* Links = Chain.GetData();
    if (Num == 0 || !Links[0]->FromState)
    {
        return false;
    }
    OutSource = Links[0]->FromState;
    OutDestination = FSMTransition::GetChainDestination(Chain);
    if (!OutDestination)
    {
        return false;
    }
    if (OutDestination != OutSource && OutDestination->IsActive())
    {
        for (int32 Index = 0; Index < Num; ++Index)
        {
            if (Links[Index]->bEvalIfNextStateActive)
            {
                return true;
            }
        }
        return false;
    }
    return true;
}
} // namespace

bool FSMStateMachine::TryTakeTransitionChain(const TArray<FSMTransition*>& Chain, float DeltaSeconds,
                                             bool bRequireEvalWithStartState, FSMState_Base*& OutDestination)
{
    // The chain is the pass's scratch list: nothing a switch runs changes it, so it is read by
    // index.
    const int32 Num = Chain.Num();
    FSMTransition* const* Links = Chain.GetData();
    if (bRequireEvalWithStartState)
    {
        for (int32 Index = 0; Index < Num; ++Index)
        {
            if (!Links[Index]->bCanEvalWithStartState)
            {
                return false;
            }
        }
    }
    FSMState_Base* Source = nullptr;
    FSMState_Base* Destination = nullptr;
    if (!ChainMayEnter(Chain, Source, Destination))
    {
        return false;
    }
    bool bSwitched = false;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        bSwitched |=
            SwitchThroughTransition(*Links[Index], Source, Destination, nullptr, DeltaSeconds, nullptr);
    }
    if (bSwitched)
    {
        OutDestination = Destination;
    }
    return bSwitched;
}

bool FSMStateMachine::TakeTransitionChain(const TArray<FSMTransition*>& Chain)
{
    FSMState_Base* Source = nullptr;
    FSMState_Base* Destination = nullptr;
    if (!ChainMayEnter(Chain, Source, Destination))
    {
        return false;
    }
    bool bSwitched = false;
    for (FSMTransition* Transition : Chain)
    {
        bSwitched |= SwitchThroughTransition(*Transition, Source, Destination, nullptr, 0.0f, nullptr);
    }
    if (!bSwitched)
    {
        return false;
    }
    if (!GetEffectiveMachine().bCanTakeTransitions)
    {
        return true;
    }
    FSMRunContext Context;
    Context.StatesToProcess.Add(Destination);
    ProcessStates(0.0f, true, FGuid(), Context);
    return true;
}

void FSMStateMachine::MakeStateCurrent(FSMState_Base* NewState, FSMState_Base* PreviousState,
                                       FSMState_Base* ExplicitPrevious)
{
    // Whether the machine was in an end state matters only when the removal empties the list. The
    // list then held PreviousState alone, so the answer is PreviousState's own end-state rule, which
    // its removal does not change: it is asked only when needed. (A reference answers from the
    // referenced machine's list: asked before the removal, as it may differ.)
    const bool bMayEmpty = PreviousState && !PreviousState->bStayActiveOnStateChange &&
                           ActiveStates.Num() == 1 && ActiveStates[0] == PreviousState;
    const bool bReference = IsReference();
    const bool bReferenceWasInEndState = bMayEmpty && bReference && IsInEndState();
    const auto WasInEndState = [&]()
    { return bReference ? bReferenceWasInEndState : PreviousState->IsEndStateFast(); };
    bool bEmptied = false;
    // The list held PreviousState alone and another state takes its place: removing it and adding
    // the new one (which the emptied list cannot hold) is writing the new one over it.
    const bool bReplaceInPlace = bMayEmpty && NewState && NewState != PreviousState;
    if (bReplaceInPlace)
    {
        ActiveStates.GetData()[0] = NewState;
        bEmptied = true;
    }
    else if (bMayEmpty)
    {
        ActiveStates.RemoveAt(0, 1, false);
        bEmptied = true;
    }
    else if (PreviousState && !PreviousState->bStayActiveOnStateChange)
    {
        bEmptied = RemoveKeepingStorage(ActiveStates, PreviousState) && ActiveStates.IsEmpty();
    }
    if (NewState)
    {
        NewState->PreviousActiveState = ExplicitPrevious ? ExplicitPrevious : PreviousState;
        if (!bReplaceInPlace)
        {
            if (ActiveStates.Contains(NewState))
            {
                NewState->bReentryPending = true;
            }
            else
            {
                ActiveStates.Add(NewState);
            }
        }
        // A machine that neither references nor is referenced starts the announcement with its
        // own end-state check: asked here first, the usual answer (not in an end state) needs no
        // call.
        const bool bMayAnnounce = bReference || IsReferencedByStateMachine || ListInEndState(ActiveStates);
        if (bMayAnnounce && (!IsStateMachineWaitingForEnd(NewState) || (bEmptied && !WasInEndState())))
        {
            NotifyEndStateReached();
        }
    }
    else if (bEmptied && !WasInEndState())
    {
        NotifyEndStateReached();
    }
    if (OwningInstance)
    {
        OwningInstance->NotifyStateChange(NewState, PreviousState);
    }
}

int32 FSMStateMachine::RemoveActiveState(FSMState_Base* State)
{
    if (!State || !GetActiveStates().Contains(State))
    {
        return 0;
    }
    State->EndState(0.0f, nullptr);
    const bool bWasInEndState = IsInEndState();
    const int32 Removed = RemoveKeepingStorage(GetEffectiveMachine().ActiveStates, State) ? 1 : 0;
    if (Removed > 0 && GetActiveStates().IsEmpty() && !bWasInEndState)
    {
        NotifyEndStateReached();
    }
    if (OwningInstance)
    {
        OwningInstance->NotifyStateChange(nullptr, State);
    }
    return Removed;
}

void FSMStateMachine::AddActiveState(FSMState_Base* State)
{
    TArray<FSMState_Base*>& Active = GetEffectiveMachine().ActiveStates;
    if (State && !Active.Contains(State))
    {
        Active.Add(State);
    }
}

void FSMStateMachine::ApplyLoadedInitialStates()
{
    FSMStateMachine& Machine = GetEffectiveMachine();
    const TArray<FSMState_Base*> Active = Machine.ActiveStates;
    for (FSMState_Base* State : Active)
    {
        if (!Machine.LoadedInitialStates.Contains(State))
        {
            Machine.RemoveActiveState(State);
        }
    }
    const TArray<FSMState_Base*> Loaded = Machine.LoadedInitialStates;
    for (FSMState_Base* State : Loaded)
    {
        if (FSMStateMachine* Nested = State->AsStateMachine())
        {
            Nested->ApplyLoadedInitialStates();
        }
        Machine.AddActiveState(State);
    }
    Machine.LoadedInitialStates.Empty();
}

void FSMStateMachine::NotifyEndStateReached()
{
    FSMStateMachine* Machine = this;
    while (Machine->IsReferencedByStateMachine)
    {
        Machine = Machine->IsReferencedByStateMachine;
    }
    for (int32 Depth = 0; Machine && Depth < MaxReferenceDepth; ++Depth)
    {
        if (!Machine->IsInEndState())
        {
            return;
        }
        Machine->bHasNotifiedEndState = true;
        if (USMStateMachineInstance* Instance = Cast<USMStateMachineInstance>(Machine->NodeInstance))
        {
            Instance->OnEndStateReached();
        }
        if (!Machine->bWaitForEndState)
        {
            return;
        }
        Machine = Machine->OwnerNode;
    }
}
