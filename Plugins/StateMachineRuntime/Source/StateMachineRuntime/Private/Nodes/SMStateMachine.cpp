#include "Nodes/SMStateMachine.h"

#include "Instance/SMInstance.h"
#include "Instance/SMStateMachineInstance.h"
#include "Nodes/SMTransition.h"
#include "SMReflectionHelpers.h"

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
    if (!FSMState_Base::IsEndState())
    {
        return false;
    }
    return !bWaitForEndState || bHasNotifiedEndState || GetEffectiveMachine().bHasNotifiedEndState;
}

bool FSMStateMachine::IsInEndState() const
{
    const TArray<FSMState_Base*>& Active = GetActiveStates();
    for (const FSMState_Base* State : Active)
    {
        if (State->IsEndState())
        {
            return true;
        }
    }
    return Active.IsEmpty();
}

FSMState_Base* FSMStateMachine::FindContainedStateByName(const FString& StateName) const
{
    FSMState_Base* const* Found = GetEffectiveMachine().StatesByName.Find(StateName);
    return Found ? *Found : nullptr;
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
