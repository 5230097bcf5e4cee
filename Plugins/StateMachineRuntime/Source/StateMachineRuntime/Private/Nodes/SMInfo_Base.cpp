#include "Nodes/SMInfo_Base.h"

#include "Instance/SMNodeInstance.h"
#include "Nodes/SMStateHistory.h"
#include "Nodes/SMStateMachine.h"
#include "Nodes/SMTransition.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMInfo_Base, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, NodeName);
    REFLECT_PROPERTY(Struct, Guid);
    REFLECT_PROPERTY(Struct, OwnerGuid);
    REFLECT_PROPERTY(Struct, NodeGuid);
    REFLECT_PROPERTY(Struct, OwnerNodeGuid);
    REFLECT_PROPERTY(Struct, NodeInstance);
}

IMPLEMENT_STRUCT(FSMTransitionInfo, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, FromStateGuid);
    REFLECT_PROPERTY(Struct, ToStateGuid);
    REFLECT_PROPERTY(Struct, Priority);
    REFLECT_PROPERTY(Struct, LastNetworkTimestamp);
}

IMPLEMENT_STRUCT(FSMStateInfo, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, OutgoingTransitions);
    REFLECT_PROPERTY(Struct, bIsEndState);
}

IMPLEMENT_STRUCT(FSMStateHistory, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, StateGuid);
    REFLECT_PROPERTY(Struct, StartTime);
    REFLECT_PROPERTY(Struct, TimeInState);
    REFLECT_PROPERTY(Struct, ServerTimeInState);
}

namespace
{
// The node instance a record shows: the referencing node's for the root of a referenced
// instance, the node's own otherwise. None is made for the record.
USMNodeInstance* RecordedNodeInstance(const FSMNode_Base& Node)
{
    const FSMStateMachine* Machine = Node.AsStateMachine();
    if (Machine && Machine->IsReferencedByStateMachine)
    {
        return Machine->IsReferencedByStateMachine->GetNodeInstance();
    }
    return Node.GetNodeInstance();
}
} // namespace

FSMInfo_Base::FSMInfo_Base(const FSMNode_Base& Node)
    : NodeName(Node.NodeName), Guid(Node.PathGuid),
      OwnerGuid(Node.OwnerNode ? Node.OwnerNode->PathGuid : FGuid()), NodeGuid(Node.Guid),
      OwnerNodeGuid(Node.OwnerGuid), NodeInstance(RecordedNodeInstance(Node)), NodeOwner(&Node)
{
}

void FSMInfo_Base::AssignNode(const FSMNode_Base* Node)
{
    if (!Node)
    {
        NodeName.Empty(NodeName.Len());
        Guid = OwnerGuid = NodeGuid = OwnerNodeGuid = FGuid();
        NodeInstance = nullptr;
        NodeOwner = nullptr;
        return;
    }
    NodeName = Node->NodeName;
    Guid = Node->PathGuid;
    OwnerGuid = Node->OwnerNode ? Node->OwnerNode->PathGuid : FGuid();
    NodeGuid = Node->Guid;
    OwnerNodeGuid = Node->OwnerGuid;
    NodeInstance = RecordedNodeInstance(*Node);
    NodeOwner = Node;
}

void FSMTransitionInfo::Assign(const FSMTransition* Transition)
{
    AssignNode(Transition);
    FromStateGuid = Transition && Transition->FromState ? Transition->FromState->PathGuid : FGuid();
    ToStateGuid = Transition && Transition->ToState ? Transition->ToState->PathGuid : FGuid();
    Priority = Transition ? Transition->Priority : 0;
    LastNetworkTimestamp = Transition ? Transition->LastNetworkTimestamp : FDateTime();
}

void FSMStateInfo::Assign(const FSMState_Base* State)
{
    AssignNode(State);
    bIsEndState = State && State->IsEndState();
    const int32 Num = State ? State->OutgoingTransitions.Num() : 0;
    OutgoingTransitions.SetNum(Num, false);
    for (int32 Index = 0; Index < Num; ++Index)
    {
        OutgoingTransitions[Index].Assign(State->OutgoingTransitions[Index]);
    }
}

void FSMTransitionInfo::RefreshChanging(const FSMTransition& Transition)
{
    NodeInstance = RecordedNodeInstance(Transition);
    Priority = Transition.Priority;
    LastNetworkTimestamp = Transition.LastNetworkTimestamp;
}

void FSMStateInfo::RefreshChanging(const FSMState_Base& State)
{
    NodeInstance = RecordedNodeInstance(State);
    bIsEndState = State.IsEndState();
    const int32 Num = OutgoingTransitions.Num();
    for (int32 Index = 0; Index < Num; ++Index)
    {
        OutgoingTransitions[Index].RefreshChanging(*State.OutgoingTransitions[Index]);
    }
}

FSMTransitionInfo::FSMTransitionInfo(const FSMTransition& Transition)
    : FSMInfo_Base(Transition),
      FromStateGuid(Transition.FromState ? Transition.FromState->PathGuid : FGuid()),
      ToStateGuid(Transition.ToState ? Transition.ToState->PathGuid : FGuid()), Priority(Transition.Priority),
      LastNetworkTimestamp(Transition.LastNetworkTimestamp)
{
}

const FSMTransition* FSMTransitionInfo::GetOwnerTransition() const
{
    return NodeOwner ? NodeOwner->AsTransition() : nullptr;
}

namespace
{
FString NodeText(const FGuid& Guid, const FString& Name)
{
    return Guid.IsValid() ? FString(TEXT("(")) + Name + TEXT(")") : FString(TEXT("(null)"));
}

FString StateText(const FSMState_Base* State)
{
    return State ? NodeText(State->PathGuid, State->NodeName) : NodeText(FGuid(), FString());
}
} // namespace

FString FSMInfo_Base::ToString() const
{
    return NodeText(Guid, NodeName);
}

FString FSMTransitionInfo::ToString() const
{
    const FSMTransition* Transition = GetOwnerTransition();
    if (!Transition || !Transition->GetOwningInstance())
    {
        return FString();
    }
    const UClass* NodeClass = Transition->NodeInstanceClass.Get();
    return FString::Printf(TEXT("from %s to %s by transition %s with priority %s."),
                           *StateText(Transition->FromState), *StateText(Transition->ToState),
                           NodeClass ? *NodeClass->GetName() : TEXT("unknown"), *FString::FromInt(Priority));
}

FSMStateInfo::FSMStateInfo(const FSMState_Base& State) : FSMInfo_Base(State), bIsEndState(State.IsEndState())
{
    for (const FSMTransition* Transition : State.OutgoingTransitions)
    {
        OutgoingTransitions.Add(FSMTransitionInfo(*Transition));
    }
}

const FSMState_Base* FSMStateInfo::GetOwnerState() const
{
    return NodeOwner ? NodeOwner->AsStateBase() : nullptr;
}
