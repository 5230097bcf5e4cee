/*
 * Links the nodes an instance holds as properties into a graph of states and transitions, gives
 * the nodes guids hashed from their owner paths, and fills look-ups keyed by them.
 * BuildInstanceGraph first tries to copy the links from a record kept on the class and otherwise
 * builds in full; a suitable full build makes that record. Records hold byte offsets and indices,
 * so one serves other instances of the class. Referenced instances link their own nodes, while the
 * primary computes path guids and look-ups for the whole tree. PathGuidCacheLock guards the class
 * record and the path-guid cache.
 */
#include "Instance/SMGraphConstruction.h"

#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "HAL/CriticalSection.h"
#include "Instance/SMInstance.h"
#include "Instance/SMStateMachineInstance.h"
#include "SMUtils.h"
#include "StateMachineRuntimeLog.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <type_traits>

namespace
{
// The machine takes its graph from another instance (a reference, fixed or chosen per instance).
bool IsReferenceMachine(const FSMStateMachine& Machine)
{
    return Machine.ReferencedStateMachineClass.Get() || Machine.ReferencedStateMachine ||
           !Machine.DynamicStateMachineReferenceVariable.IsNone();
}

// The machine holds links from an earlier build.
bool IsLinked(const FSMStateMachine& Machine)
{
    return !Machine.States.IsEmpty() || !Machine.Transitions.IsEmpty();
}

// The instance's node carries the guids (and entry flag) the class's record was built from, and
// is no reference.
bool MatchesRecord(const FSMNode_Base& Node, const FSMClassGraph::FNode& Record)
{
    // Guids are compared because the recorded links stand for them: a node with another owner guid
    // would have been linked under another machine.
    if (Node.Guid != Record.Guid || Node.OwnerGuid != Record.OwnerGuid)
    {
        return false;
    }
    if (const FSMTransition* Transition = Node.AsTransition())
    {
        return Transition->FromGuid == Record.FromGuid && Transition->ToGuid == Record.ToGuid;
    }
    const FSMState_Base* State = Node.AsStateBase();
    // A node that is neither a transition nor a state has only its guids to compare, so it matches
    // here; a state with another entry flag or name does not.
    if (!State || State->bIsRootNode != Record.bIsRootNode || State->NodeName != Record.NodeName)
    {
        return State == nullptr;
    }
    const FSMStateMachine* Machine = State->AsStateMachine();
    // Only a linked record rules out a reference, since an unlinked node gets no links from the
    // record anyway.
    return !(Record.bLinked && Machine && IsReferenceMachine(*Machine));
}

// Owner chains are as deep as the nesting of machines and references; the bound only keeps a
// corrupted chain from looping.
constexpr int32 MaxPathDepth = 1024;

// The referenced instance built its graph: its root was initialised for it.
bool HasBuiltGraph(const USMInstance& Referenced)
{
    return Referenced.RootStateMachine.GetOwningInstance() == &Referenced;
}

// The cache sits on the class default object, so that instances of one class share it; a default
// object uses its own. Call this, and use the map it returns, with PathGuidCacheLock held.
TMap<FGuid, FSMGuidMap>& PathGuidCacheOf(USMInstance& Primary)
{
    if (Primary.HasAnyFlags(RF_ClassDefaultObject))
    {
        return Primary.RootPathGuidCache;
    }
    USMInstance* Defaults = Cast<USMInstance>(Primary.GetClass()->GetDefaultObject());
    return Defaults ? Defaults->RootPathGuidCache : Primary.RootPathGuidCache;
}

// Class default objects' path-guid caches are filled by the first instance of a class and read by
// every later one, on the game thread and on initialisation workers alike.
FCriticalSection& PathGuidCacheLock()
{
    // A function-local static is built on first use, and the language makes that safe when several
    // threads arrive together.
    static FCriticalSection Lock;
    return Lock;
}

// Whether the graph below Machine takes the same shape in every instance of the class (a dynamic
// reference may pick another class per instance).
bool HasFixedShape(FSMStateMachine& Machine)
{
    TArray<FSMNode_Base*> Nodes;
    Machine.CollectNodes(Nodes, true, false, true);
    for (FSMNode_Base* Node : Nodes)
    {
        const FSMStateMachine* Nested = Node->AsStateMachine();
        if (Nested && !Nested->DynamicStateMachineReferenceVariable.IsNone())
        {
            return false;
        }
    }
    return true;
}

// Records every node's path guid, keyed as the look-up reads it: by the path guid of the owning
// instance's root machine, or for a root machine by the path guid of the node that references it
// (zero for the primary's root).
void FillPathGuidCache(FSMStateMachine& Root, TMap<FGuid, FSMGuidMap>& Cache)
{
    TArray<FSMNode_Base*> Nodes;
    Root.CollectNodes(Nodes, true, false, true);
    for (FSMNode_Base* Node : Nodes)
    {
        const USMInstance* Owner = Node->GetOwningInstance();
        if (!Owner)
        {
            continue;
        }
        const bool bIsOwnersRoot = &Owner->RootStateMachine == Node;
        // The key reads path guids of the owner's root and of the referencing node, so the cache
        // can be filled only after ComputePathGuids has run over the whole tree.
        const FGuid Key = bIsOwnersRoot ? (Node->OwnerNode ? Node->OwnerNode->PathGuid : FGuid())
                                        : Owner->RootStateMachine.PathGuid;
        Cache.FindOrAdd(Key).NodeToPathGuids.Add(Node->Guid, Node->PathGuid);
    }
}
} // namespace

bool FSMGraphConstruction::BuildInstanceGraph(USMInstance& Instance)
{
    // An instance with a reference owner never uses the record: its root hangs below a node of
    // another instance, which the recorded offsets cannot describe.
    USMBlueprintGeneratedClass* Class =
        Instance.ReferenceOwner ? nullptr : Cast<USMBlueprintGeneratedClass>(Instance.GetClass());
    TSharedPtr<const FSMClassGraph> Graph;
    if (Class)
    {
        // The lock covers only the copy of the shared pointer. The copy keeps the record alive
        // while linking goes on without the lock.
        FScopeLock Lock(&PathGuidCacheLock());
        Graph = Class->ClassGraph;
    }
    if (Graph && LinkFromClassGraph(Instance, Graph))
    {
        return true;
    }
    return BuildFullGraph(Instance);
}

bool FSMGraphConstruction::BuildFullGraph(USMInstance& Instance)
{
    // Taken before CollectNodeProperties, which may replace the root guid with that of a parent
    // class. Later instances are compared with the record before that replacement has happened to
    // them.
    const FGuid RootGuidBefore = Instance.RootStateMachineGuid;
    TArray<FSMNode_Base*> Nodes;
    if (!CollectNodeProperties(Instance, Nodes) || !Instance.RootStateMachineGuid.IsValid())
    {
        return false;
    }
    USMBlueprintGeneratedClass* Class = Cast<USMBlueprintGeneratedClass>(Instance.GetClass());
    if (Class)
    {
        Class->CountFullGraphBuild();
    }
    FSMStateMachine& Root = Instance.RootStateMachine;
    // Only the first build of a class is recorded: not that of an instance initialised again after
    // a shutdown (it keeps its links), nor that of one whose nodes differ from the record.
    bool bRecord = Class && !Instance.ReferenceOwner && !IsLinked(Root);
    if (bRecord)
    {
        // This is an early test that saves recording for nothing. The lock is released during the
        // build, so another thread may still publish first, and the test is repeated before the
        // record is stored.
        FScopeLock Lock(&PathGuidCacheLock());
        bRecord = !Class->ClassGraph;
    }
    // The root needs its guid before the build, because nodes are assigned to a machine by
    // comparing their owner guid with it.
    PrepareRoot(Instance);

    FReferenceCounts ReferenceCounts;
    if (!BuildStateMachineGraph(Instance, Root, Nodes, false, ReferenceCounts))
    {
        return false;
    }
    // Recorded before the nodes are prepared, which sorts each state's transitions: a later
    // instance links the lists as built here and sorts them the same way.
    TSharedPtr<FSMClassGraph> Graph;
    if (bRecord)
    {
        Graph = RecordClassGraph(Instance, RootGuidBefore, Nodes);
    }
    Root.Initialize(&Instance);
    // A referenced instance stops here. Its path guids and look-ups come from the primary, whose
    // walk passes through the reference into this root.
    if (Instance.ReferenceOwner)
    {
        return true;
    }

    {
        FScopeLock Lock(&PathGuidCacheLock());
        TMap<FGuid, FSMGuidMap>& Cache = PathGuidCacheOf(Instance);
        // The cache is filled once, and only for a shape that cannot vary. The filling run ignores
        // the cache and computes each guid; other runs read it and compute what they do not find.
        const bool bFillCache = Cache.IsEmpty() && HasFixedShape(Root);
        FPathCounts PathCounts;
        // The lock stays held through the whole walk, since the walk reads the shared map that
        // another thread could be filling.
        ComputePathGuids(Root, PathCounts, !bFillCache, Cache);
        if (bFillCache)
        {
            FillPathGuidCache(Root, Cache);
        }
    }
    // Comes after the path guids because they are the keys of the maps.
    FillInstanceLookupMaps(Instance);

    if (Graph)
    {
        const uint8* const Base = reinterpret_cast<const uint8*>(&Instance);
        for (FSMClassGraph::FNode& Record : Graph->Nodes)
        {
            if (Record.bLinked)
            {
                // Path guids did not exist when the links were recorded, so they are added now.
                // The base address plus the recorded offset leads to the same node property in
                // this instance.
                Record.PathGuid = reinterpret_cast<const FSMNode_Base*>(Base + Record.Offset)->PathGuid;
            }
        }
        // The record is published only after its look-up tables are complete, so a thread that
        // reads it from the class never sees it half filled. If another build published first,
        // this instance still keeps its own record through SharedLookups.
        if (ShareLookUps(Instance, Graph))
        {
            FScopeLock Lock(&PathGuidCacheLock());
            if (!Class->ClassGraph)
            {
                Class->ClassGraph = Graph;
            }
        }
    }
    return true;
}

// Rewrites the instance's pointer maps as tables of node indices, which hold for other instances
// too. Returns false when a map contains a node outside the record; the instance then keeps its
// own maps, and the caller does not publish the record.
bool FSMGraphConstruction::ShareLookUps(USMInstance& Instance, const TSharedPtr<FSMClassGraph>& SharedGraph)
{
    FSMClassGraph& Graph = *SharedGraph;
    TMap<const FSMNode_Base*, int32> Indices;
    Indices.Reserve(Graph.Nodes.Num());
    for (int32 Index = 0; Index < Graph.Nodes.Num(); ++Index)
    {
        Indices.Add(Graph.NodeIn(Instance, Index), Index);
    }
    const auto Move = [&Indices](const auto& Map, auto& OutTable)
    {
        OutTable.Reserve(Map.Num());
        for (const auto& Pair : Map)
        {
            // For example, a map entry from guid G to the node at index 3 becomes G to 3, and a
            // reader finds the node by adding the offset of record 3 to its own instance's
            // address.
            const int32* Index = Indices.Find(Pair.Value);
            if (!Index)
            {
                return false;
            }
            OutTable.Add(Pair.Key, *Index);
        }
        return true;
    };
    if (!Move(Instance.NodeMap, Graph.NodeByPathGuid) || !Move(Instance.StateMap, Graph.StateByPathGuid) ||
        !Move(Instance.TransitionMap, Graph.TransitionByPathGuid))
    {
        return false;
    }
    for (int32 Index = 0; Index < Graph.Nodes.Num(); ++Index)
    {
        FSMClassGraph::FNode& Record = Graph.Nodes[Index];
        const FSMStateMachine* Machine = Graph.NodeIn(Instance, Index)->AsStateMachine();
        // Unlinked machines were never built, so they have no names to share.
        if (!Machine || !Record.bLinked)
        {
            continue;
        }
        if (!Move(Machine->StatesByName, Record.StatesByName))
        {
            return false;
        }
        Graph.MachineByOffset.Add(Record.Offset, Index);
    }
    // The per-machine name maps are emptied in a second pass, once every move has succeeded;
    // emptying them earlier would leave the instance without names if a later machine failed.
    for (const TPair<int32, int32>& Pair : Graph.MachineByOffset)
    {
        Graph.NodeIn<FSMStateMachine>(Instance, Pair.Value)->StatesByName.Empty();
    }
    // Copied before UseSharedLookUps, which empties the instance's set.
    Graph.StateMachineGuids = Instance.StateMachineGuids;
    UseSharedLookUps(Instance, SharedGraph);
    return true;
}

// Gives a fresh instance its links from the class's record, without searching by guid or hashing
// paths. Returns false if the instance differs from the record, and the caller then builds in
// full.
bool FSMGraphConstruction::LinkFromClassGraph(USMInstance& Instance,
                                              const TSharedPtr<const FSMClassGraph>& SharedGraph)
{
    const FSMClassGraph& Graph = *SharedGraph;
    // An instance that already has links, such as one initialised again after a shutdown, is
    // refused: appending the recorded lists would double its entries.
    if (Instance.RootStateMachineGuid != Graph.RootGuidBefore || Graph.Nodes.IsEmpty() ||
        IsLinked(Instance.RootStateMachine))
    {
        return false;
    }
    uint8* const Base = reinterpret_cast<uint8*>(&Instance);
    const auto NodeAt = [Base, &Graph](int32 Index)
    { return reinterpret_cast<FSMNode_Base*>(Base + Graph.Nodes[Index].Offset); };
    if (IsReferenceMachine(Instance.RootStateMachine))
    {
        return false;
    }
    // Index 0 is the root, which is left out because PrepareRoot has not yet given it its guid and
    // name. The root guid and the reference test above stand in for it.
    for (int32 Index = 1; Index < Graph.Nodes.Num(); ++Index)
    {
        if (!MatchesRecord(*NodeAt(Index), Graph.Nodes[Index]))
        {
            return false;
        }
    }

    // Nothing in the instance has been written up to here, so each refusal above leaves it
    // untouched for the full build. Keep new checks above this line.
    Instance.RootStateMachineGuid = Graph.RootGuid;
    PrepareRoot(Instance);
    const auto LinkList =
        [&NodeAt, &Graph](auto& List, const FSMClassGraph::FNode& Record, FSMClassGraph::ELinkList Which)
    {
        using FElement = std::remove_pointer_t<typename std::remove_reference_t<decltype(List)>::ElementType>;
        // All lists lie end to end in one array, and each record holds a start and a length per
        // list. With start 5 and length 2, the list is made of the nodes whose indices stand at
        // Links[5] and Links[6].
        const int32* const Indices = Graph.Links.GetData() + Record.ListStart[Which];
        const int32 Num = Record.ListNum[Which];
        List.Reserve(Num);
        for (int32 Each = 0; Each < Num; ++Each)
        {
            // The cast down to the list's element type relies on the record: the index was taken
            // from the same kind of list, and MatchesRecord has compared the node at that place.
            List.Add(static_cast<FElement*>(NodeAt(Indices[Each])));
        }
    };
    for (int32 Index = 0; Index < Graph.Nodes.Num(); ++Index)
    {
        const FSMClassGraph::FNode& Record = Graph.Nodes[Index];
        // A node no machine claimed in the recorded build stays without links or a path guid here
        // too, as it would after a full build.
        if (!Record.bLinked)
        {
            continue;
        }
        FSMNode_Base& Node = *NodeAt(Index);
        if (Record.Owner != INDEX_NONE)
        {
            Node.OwnerNode = NodeAt(Record.Owner)->AsStateMachine();
        }
        if (FSMTransition* Transition = Node.AsTransition())
        {
            // Both indices are valid for a linked transition, because RecordClassGraph gives up on
            // one with a missing end.
            Transition->FromState = NodeAt(Record.From)->AsStateBase();
            Transition->ToState = NodeAt(Record.To)->AsStateBase();
            continue;
        }
        FSMState_Base* State = Node.AsStateBase();
        if (!State)
        {
            continue;
        }
        LinkList(State->OutgoingTransitions, Record, FSMClassGraph::Outgoing);
        LinkList(State->IncomingTransitions, Record, FSMClassGraph::Incoming);
        if (FSMStateMachine* Machine = State->AsStateMachine())
        {
            LinkList(Machine->States, Record, FSMClassGraph::States);
            LinkList(Machine->Transitions, Record, FSMClassGraph::Transitions);
            LinkList(Machine->InitialStates, Record, FSMClassGraph::InitialStates);
        }
    }

    FSMStateMachine& Root = Instance.RootStateMachine;
    // Runs after the links are in place and before path guids are set, in the same order as the
    // full build.
    Root.Initialize(&Instance);
    for (int32 Index = 0; Index < Graph.Nodes.Num(); ++Index)
    {
        if (Graph.Nodes[Index].bLinked)
        {
            // The stored guids replace the walk over owner paths; they hold for this instance
            // because a primary's own nodes have the same paths in each instance that matches the
            // record.
            NodeAt(Index)->SetPathGuid(Graph.Nodes[Index].PathGuid);
        }
    }
    UseSharedLookUps(Instance, SharedGraph);
    return true;
}

// Describes the freshly built links as offsets and indices. Returns null when the graph cannot be
// shared: a link leads outside the instance's own nodes, a list holds a null, or a machine is a
// reference.
TSharedPtr<FSMClassGraph> FSMGraphConstruction::RecordClassGraph(USMInstance& Instance,
                                                                 const FGuid& RootGuidBefore,
                                                                 const TArray<FSMNode_Base*>& Nodes)
{
    TArray<const FSMNode_Base*> All;
    All.Reserve(Nodes.Num() + 1);
    // The root always takes index 0, which LinkFromClassGraph and the bLinked rule below depend
    // on. It is skipped in the loop so that it cannot appear twice.
    All.Add(&Instance.RootStateMachine);
    for (const FSMNode_Base* Node : Nodes)
    {
        if (Node != &Instance.RootStateMachine)
        {
            All.Add(Node);
        }
    }
    TMap<const FSMNode_Base*, int32> Indices;
    Indices.Reserve(All.Num());
    for (int32 Index = 0; Index < All.Num(); ++Index)
    {
        Indices.Add(All[Index], Index);
    }
    // False for a link to a node that is not one of the instance's own.
    const auto IndexOf = [&Indices](const FSMNode_Base* Linked, int32& OutIndex)
    {
        OutIndex = INDEX_NONE;
        if (!Linked)
        {
            // A null link is no failure here; it yields INDEX_NONE, as for the root's owner.
            // Callers that need a target test for that themselves.
            return true;
        }
        const int32* Found = Indices.Find(Linked);
        OutIndex = Found ? *Found : INDEX_NONE;
        return Found != nullptr;
    };
    TSharedPtr<FSMClassGraph> Graph = MakeShared<FSMClassGraph>();
    Graph->RootGuidBefore = RootGuidBefore;
    Graph->RootGuid = Instance.RootStateMachineGuid;
    Graph->Nodes.Reserve(All.Num());
    TArray<int32>& Links = Graph->Links;
    const auto IndicesOf =
        [&IndexOf, &Links](const auto& List, FSMClassGraph::FNode& Record, FSMClassGraph::ELinkList Which)
    {
        // The start is taken before anything is appended, so it points at this list's first index.
        // An empty list gets length 0.
        Record.ListStart[Which] = Links.Num();
        Record.ListNum[Which] = List.Num();
        for (const FSMNode_Base* Linked : List)
        {
            int32 Index = INDEX_NONE;
            if (!Linked || !IndexOf(Linked, Index))
            {
                return false;
            }
            Links.Add(Index);
        }
        return true;
    };

    const uint8* const Base = reinterpret_cast<const uint8*>(&Instance);
    for (int32 Index = 0; Index < All.Num(); ++Index)
    {
        const FSMNode_Base& Node = *All[Index];
        FSMClassGraph::FNode& Record = Graph->Nodes.AddDefaulted_GetRef();
        // Nodes are properties inside the instance, so the distance from its start is the same for
        // other instances of the class.
        Record.Offset = static_cast<int32>(reinterpret_cast<const uint8*>(&Node) - Base);
        Record.Guid = Node.Guid;
        Record.OwnerGuid = Node.OwnerGuid;
        // The build sets OwnerNode on each node it claims, so an owner marks a linked node. The
        // root has no owner in a primary and is counted as linked by its index.
        Record.bLinked = Index == 0 || Node.OwnerNode.Get() != nullptr;
        if (!IndexOf(Node.OwnerNode.Get(), Record.Owner))
        {
            return nullptr;
        }
        if (const FSMTransition* Transition = Node.AsTransition())
        {
            Record.FromGuid = Transition->FromGuid;
            Record.ToGuid = Transition->ToGuid;
            if (Record.bLinked && (!IndexOf(Transition->FromState.Get(), Record.From) ||
                                   !IndexOf(Transition->ToState.Get(), Record.To) ||
                                   Record.From == INDEX_NONE || Record.To == INDEX_NONE))
            {
                return nullptr;
            }
            continue;
        }
        const FSMState_Base* State = Node.AsStateBase();
        if (!State)
        {
            continue;
        }
        // The flag and name are stored even for unlinked states, because MatchesRecord compares
        // them for each node after the root.
        Record.bIsRootNode = State->bIsRootNode;
        Record.NodeName = State->NodeName;
        if (!Record.bLinked)
        {
            continue;
        }
        if (!IndicesOf(State->OutgoingTransitions, Record, FSMClassGraph::Outgoing) ||
            !IndicesOf(State->IncomingTransitions, Record, FSMClassGraph::Incoming))
        {
            return nullptr;
        }
        if (const FSMStateMachine* Machine = State->AsStateMachine())
        {
            // A reference may lead to another class or another instance's nodes, so one such
            // machine keeps the whole class on the full build.
            if (IsReferenceMachine(*Machine) || !IndicesOf(Machine->States, Record, FSMClassGraph::States) ||
                !IndicesOf(Machine->Transitions, Record, FSMClassGraph::Transitions) ||
                !IndicesOf(Machine->InitialStates, Record, FSMClassGraph::InitialStates))
            {
                return nullptr;
            }
        }
    }
    return Graph;
}

void FSMGraphConstruction::PrepareRoot(USMInstance& Instance)
{
    FSMStateMachine& Root = Instance.RootStateMachine;
    Root.Guid = Instance.RootStateMachineGuid;
    Root.NodeName = TEXT("Root");
    Root.NodeInstanceClass = Instance.StateMachineClass.Get();
}

// Empties the instance's own maps and points it at the shared record. A null Graph detaches it
// from any record and leaves the maps empty, ready to be filled.
void FSMGraphConstruction::UseSharedLookUps(USMInstance& Instance, TSharedPtr<const FSMClassGraph> Graph)
{
    Instance.NodeMap.Empty();
    Instance.StateMap.Empty();
    Instance.TransitionMap.Empty();
    Instance.StateMachineGuids.Empty();
    Instance.SharedLookups = MoveTemp(Graph);
}

void FSMGraphConstruction::FillInstanceLookupMaps(USMInstance& Instance)
{
    // Clearing first keeps guids from an earlier build out of the new maps.
    UseSharedLookUps(Instance, nullptr);
    TSet<USMInstance*> Visited;
    // The primary counts as visited from the start, so a reference leading back to it is not
    // entered.
    Visited.Add(&Instance);
    FillLookupMaps(Instance, Instance.RootStateMachine, Visited);
}

// Gathers the nodes declared by the most derived class that has any. Nodes of different classes
// are never mixed: a class with nodes of its own hides those of its parents.
bool FSMGraphConstruction::CollectNodeProperties(USMInstance& Instance, TArray<FSMNode_Base*>& OutNodes)
{
    for (UClass* Class = Instance.GetClass(); Class;)
    {
        for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper); It; ++It)
        {
            if (FSMNode_Base* Node = FSMUtils::NodeFromProperty(*It, &Instance))
            {
                OutNodes.Add(Node);
            }
        }
        if (!OutNodes.IsEmpty())
        {
            return true;
        }
        USMBlueprintGeneratedClass* Super = Cast<USMBlueprintGeneratedClass>(Class->GetSuperClass());
        if (!Super)
        {
            return false;
        }
        // The root guid has to follow the class the nodes come from, or no owner guid would match
        // it. If B has no nodes and its parent A does, the instance takes A's root guid along with
        // A's nodes.
        Instance.RootStateMachineGuid = Super->RootGuid;
        Class = Super;
    }
    return false;
}

bool FSMGraphConstruction::BuildStateMachineGraph(USMInstance& Instance, FSMStateMachine& Machine,
                                                  const TArray<FSMNode_Base*>& Nodes,
                                                  bool bSkipReferenceInitialization,
                                                  FReferenceCounts& ReferenceCounts)
{
    // Starts empty for each build and is passed down the recursion, holding the machines whose
    // build has begun but not ended.
    TSet<const FSMStateMachine*> InProgress;
    return BuildMachine(Instance, Machine, Nodes, bSkipReferenceInitialization, ReferenceCounts, InProgress);
}

// Links one machine in two passes, states first and transitions second, because a transition looks
// up both its ends among the states just found. Nested machines are built by recursion during the
// first pass. A false from any level fails the whole build.
bool FSMGraphConstruction::BuildMachine(USMInstance& Instance, FSMStateMachine& Machine,
                                        const TArray<FSMNode_Base*>& Nodes, bool bSkipReferenceInitialization,
                                        FReferenceCounts& ReferenceCounts,
                                        TSet<const FSMStateMachine*>& InProgress)
{
    UClass* ReferencedClass = Machine.ReferencedStateMachineClass.Get();
    if (ReferencedClass && ReferencedClass->IsChildOf(USMInstance::StaticClass()))
    {
        // The states of a reference belong to the other instance, so none are sought among this
        // instance's nodes.
        return BuildReference(Instance, Machine, bSkipReferenceInitialization, ReferenceCounts);
    }
    // Repeated guids can cause this. Say the root has guid R, its child A has guid X, and A's
    // child B has guid R again: building B finds A by owner guid R while A is still in progress.
    // Without the test the recursion would not end.
    if (InProgress.Contains(&Machine))
    {
        UE_LOG(LogStateMachineRuntime, Error,
               TEXT("%s: state machine %s contains itself; its graph cannot be built."),
               *Instance.GetClass()->GetName(), *Machine.NodeName);
        return false;
    }
    InProgress.Add(&Machine);

    TMap<FGuid, FSMState_Base*> LocalStates;
    for (FSMNode_Base* Node : Nodes)
    {
        FSMState_Base* State = Node->AsStateBase();
        // The pointer test keeps a machine whose owner guid equals its own guid from becoming its
        // own child.
        if (!State || State == &Machine || State->OwnerGuid != Machine.Guid)
        {
            continue;
        }
        State->OwnerNode = &Machine;
        // AddUnique lets an instance that kept its links be built again without doubling entries.
        // In the name map, a later state with the same name replaces the earlier one.
        Machine.States.AddUnique(State);
        Machine.StatesByName.Add(State->NodeName, State);
        LocalStates.Add(State->Guid, State);
        FSMStateMachine* Nested = State->AsStateMachine();
        if (Nested && !BuildMachine(Instance, *Nested, Nodes, bSkipReferenceInitialization, ReferenceCounts,
                                    InProgress))
        {
            return false;
        }
        if (State->bIsRootNode)
        {
            Machine.InitialStates.AddUnique(State);
        }
    }

    for (FSMNode_Base* Node : Nodes)
    {
        FSMTransition* Transition = Node->AsTransition();
        if (!Transition || Transition->OwnerGuid != Machine.Guid)
        {
            continue;
        }
        FSMState_Base** From = LocalStates.Find(Transition->FromGuid);
        FSMState_Base** To = LocalStates.Find(Transition->ToGuid);
        // Only states of this same machine count as ends, so a transition whose from or to guid
        // lies in another machine, or nowhere, fails the build.
        if (!From || !To)
        {
            return false;
        }
        Transition->FromState = *From;
        Transition->ToState = *To;
        (*From)->OutgoingTransitions.AddUnique(Transition);
        (*To)->IncomingTransitions.AddUnique(Transition);
        Transition->OwnerNode = &Machine;
        Machine.Transitions.AddUnique(Transition);
    }
    // Taken out again so that the set holds only the chain of machines now open, not every machine
    // built so far.
    InProgress.Remove(&Machine);
    return true;
}

bool FSMGraphConstruction::IsClassAmongReferenceOwners(const USMInstance& Instance, const UClass* Class)
{
    int32 Depth = 0;
    // The walk begins with the instance itself, so a direct reference to its own class is found as
    // well as a longer cycle. Classes are compared exactly; a subclass does not count as its
    // parent.
    for (const USMInstance* Owner = &Instance; Owner && Depth < MaxPathDepth;
         Owner = Owner->ReferenceOwner, ++Depth)
    {
        if (Owner->GetClass() == Class)
        {
            return true;
        }
    }
    return false;
}

// Resolves which class and template a reference uses, finds or creates the instance, initialises
// it and ties it to Machine. The order matters: the class must be final before the cycle check,
// and the owner links must be set before Initialize.
bool FSMGraphConstruction::BuildReference(USMInstance& Instance, FSMStateMachine& Machine,
                                          bool bSkipReferenceInitialization,
                                          FReferenceCounts& ReferenceCounts)
{
    UClass* ReferencedClass = Machine.ReferencedStateMachineClass.Get();

    USMInstance* Template = nullptr;
    if (!Machine.ReferencedTemplateName.IsNone())
    {
        Template =
            Cast<USMInstance>(FSMUtils::FindTemplate(Instance.GetClass(), Machine.ReferencedTemplateName));
        if (Template && Template->GetClass() != ReferencedClass)
        {
            // A template decides the class when it differs from the one named on the machine,
            // since the new object is to start from the template's values.
            ReferencedClass = Template->GetClass();
        }
    }

    // The class whose count is raised here is the one lowered below, whatever class a dynamic
    // reference then chooses.
    UClass* const CountedClass = ReferencedClass;
    int32& Count = ReferenceCounts.FindOrAdd(CountedClass);
    // A class not seen before starts at 0, so entries at 0 and 1 go on and an entry at 2 is
    // refused. The count drops again at the end of a successful call.
    if (Count > 1)
    {
        return false;
    }
    ++Count;

    if (!Machine.DynamicStateMachineReferenceVariable.IsNone() && !bSkipReferenceInitialization)
    {
        const FClassProperty* Variable = CastField<FClassProperty>(
            Instance.GetClass()->FindPropertyByName(Machine.DynamicStateMachineReferenceVariable));
        if (!Variable)
        {
            return false;
        }
        // A variable that holds no class keeps the class found so far, while a name that matches
        // no class property has already failed the build.
        if (UClass* Chosen = Cast<UClass>(Variable->GetObjectPropertyValue_InContainer(&Instance)))
        {
            ReferencedClass = Chosen;
        }
        if (ReferencedClass == Instance.GetClass())
        {
            return false;
        }
        // The template belongs to the earlier class and cannot serve as the template of an object
        // of the chosen one. A transient object of the chosen class takes its place, filled from
        // the old template.
        if (Template && Template->GetClass() != ReferencedClass &&
            ReferencedClass->IsChildOf(USMInstance::StaticClass()))
        {
            USMInstance* Replacement = NewObject<USMInstance>(GetTransientPackage(), ReferencedClass);
            if (Replacement)
            {
                CopyPropertiesByName(Template, Replacement);
            }
            Template = Replacement;
        }
    }

    // Checked after the dynamic choice, which may have changed the class. If A refers to B and B
    // back to A, then B's build finds A among its reference owners and stops here, before another
    // instance is created.
    if (IsClassAmongReferenceOwners(Instance, ReferencedClass))
    {
        UE_LOG(LogStateMachineRuntime, Error,
               TEXT("%s: reference %s to %s refused: %s already occurs among its reference owners (a "
                    "reference cycle)."),
               *Instance.GetClass()->GetName(), *Machine.NodeName, *ReferencedClass->GetName(),
               *ReferencedClass->GetName());
        return false;
    }

    FPathCounts ReferencePathCounts;
    // Fresh counts make this the plain hash of the machine's path, so it is the same on each build
    // and can identify the reference in the primary's list. Two references to one class differ,
    // because their paths do.
    const FGuid ReferencePathGuid = CalculatePathGuid(Machine, ReferencePathCounts);

    // The primary keeps the list for the whole tree, so a nested reference is sought there and not
    // in its direct owner.
    USMInstance* Primary = Instance.GetPrimaryReferenceOwner();
    USMInstance* Referenced = nullptr;
    for (const FSMReferenceContainer& Container : Primary->ReplicatedReferences)
    {
        if (Container.PathGuid == ReferencePathGuid && Container.Reference)
        {
            Referenced = Container.Reference;
            break;
        }
    }
    const bool bReused = Referenced != nullptr;
    if (!Referenced)
    {
        Referenced = NewObject<USMInstance>(&Instance, ReferencedClass, NAME_None, RF_NoFlags, Template);
        if (!Referenced)
        {
            return false;
        }
    }

    // Set before Initialize because the referenced build reads it: it keeps that instance off the
    // class record, leaves path guids to the primary and feeds the cycle check.
    Referenced->ReferenceOwner = &Instance;
    // A reused instance may still sit under another outer and is moved below this one.
    if (Referenced->GetOuter() != &Instance)
    {
        Referenced->Rename(nullptr, &Instance);
    }
    // The owner chain continues through the reference while the referenced instance builds, so
    // that the paths it computes reach the primary's root.
    Referenced->RootStateMachine.OwnerNode = &Machine;

    if (!bSkipReferenceInitialization)
    {
        // A reused instance is already in the list, and adding it again would give one path guid
        // two entries.
        if (!bReused && Referenced->bCanReplicateAsReference)
        {
            Primary->ReplicatedReferences.Add(FSMReferenceContainer(ReferencePathGuid, Referenced));
        }
        Referenced->Initialize(Instance.R_StateMachineContext);
        // A referenced class without nodes leaves its root empty and the owner builds on; one
        // whose graph has nodes but failed (a reference cycle among them) fails the owner too.
        TArray<FSMNode_Base*> ReferencedNodes;
        if (!HasBuiltGraph(*Referenced) && CollectNodeProperties(*Referenced, ReferencedNodes) &&
            Referenced->RootStateMachineGuid.IsValid())
        {
            return false;
        }
    }

    UClass* ReferencedNodeClass = Referenced->StateMachineClass.Get();
    Machine.NodeInstanceClass = ReferencedNodeClass;

    --ReferenceCounts.FindOrAdd(CountedClass);
    Machine.ReferencedStateMachine = Referenced;

    // The settings of the referring node override those on the referenced machine, so they are
    // copied after its initialisation.
    FSMStateMachine& ReferencedRoot = Referenced->RootStateMachine.GetEffectiveMachine();
    ReferencedRoot.bReuseCurrentState = Machine.bReuseCurrentState;
    ReferencedRoot.bOnlyReuseIfNotEndState = Machine.bOnlyReuseIfNotEndState;
    Referenced->bTickRegistered = Machine.bAllowIndependentTick;
    Referenced->SetCanEverTick(Machine.bAllowIndependentTick);
    Referenced->bCallTickOnManualUpdate = Machine.bCallReferenceTickOnManualUpdate;

    Referenced->RootStateMachine.OwnerNode = &Machine;
    return true;
}

// Walks from the node up through its owners, then writes the chain in reverse so that the
// outermost root comes first. A state S directly under root R gives R/S. OwnerNode also links a
// referenced root to its referring machine, so paths run across instances.
FString FSMGraphConstruction::BuildPathString(const FSMNode_Base& Node)
{
    TArray<const FSMNode_Base*> Chain;
    for (const FSMNode_Base* Current = &Node; Current && Chain.Num() < MaxPathDepth;
         Current = Current->OwnerNode)
    {
        Chain.Add(Current);
    }
    // Three nodes need 3 * 32 digits and 2 separators, 98 characters, and reserve 99.
    FString Path;
    // 32 digits a guid and a separator between two.
    Path.Reserve(Chain.Num() * 33);
    for (int32 Index = Chain.Num() - 1; Index >= 0; --Index)
    {
        Path += Chain[Index]->Guid.ToString(EGuidFormats::Digits);
        if (Index > 0)
        {
            Path += TEXT("/");
        }
    }
    return Path;
}

FGuid FSMGraphConstruction::CalculatePathGuid(const FSMNode_Base& Node, FPathCounts& PathCounts)
{
    FString Path = BuildPathString(Node);
    const FGuid PathHash = FSMUtils::StringToGuidHash(Path);
    // The post-increment returns how often this hash was met before. The first node keeps the
    // plain hash, the second hashes its path with _1 added, the third with _2. Nodes with equal
    // paths therefore get guids by visiting order, which has to stay the same between builds.
    const int32 Earlier = PathCounts.FindOrAdd(PathHash)++;
    if (Earlier == 0)
    {
        return PathHash;
    }
    Path += FString::Printf(TEXT("_%d"), Earlier);
    return FSMUtils::StringToGuidHash(Path);
}

void FSMGraphConstruction::AssignPathGuid(FSMNode_Base& Node, FPathCounts& PathCounts, bool bUseCache,
                                          const TMap<FGuid, FSMGuidMap>& Cache)
{
    const USMInstance* Owner = Node.GetOwningInstance();
    const bool bIsOwnersRoot = Owner && &Owner->RootStateMachine == &Node;
    // The key must match the one FillPathGuidCache writes. It also needs the owner's root, or the
    // referencing node, to have its path guid already, which the top-down walk ensures.
    if (bUseCache && Owner && !Cache.IsEmpty())
    {
        // A root machine is found by the node that references it (zero for the primary's root).
        const FGuid Key = bIsOwnersRoot ? (Node.OwnerNode ? Node.OwnerNode->PathGuid : FGuid())
                                        : Owner->RootStateMachine.PathGuid;
        const FSMGuidMap* Map = Cache.Find(Key);
        const FGuid* Cached = Map ? Map->NodeToPathGuids.Find(Node.Guid) : nullptr;
        if (Cached)
        {
            Node.SetPathGuid(*Cached);
            return;
        }
    }
    // A cache miss falls back to computing. Guids taken from the cache are not entered in
    // PathCounts.
    Node.SetPathGuid(CalculatePathGuid(Node, PathCounts));
}

// Visits the machine first, then its reference, states and transitions, passing one set of counts
// through the whole tree. Changing this order would change which of several nodes with equal paths
// gets a suffix.
void FSMGraphConstruction::ComputePathGuids(FSMStateMachine& Machine, FPathCounts& PathCounts, bool bUseCache,
                                            const TMap<FGuid, FSMGuidMap>& Cache)
{
    AssignPathGuid(Machine, PathCounts, bUseCache, Cache);
    if (Machine.ReferencedStateMachine)
    {
        // Below a dynamic reference the class may differ from the one the cache was filled for, so
        // the cache is off there and in everything nested under it.
        const bool bUseCacheInReference = bUseCache && Machine.DynamicStateMachineReferenceVariable.IsNone();
        ComputePathGuids(Machine.ReferencedStateMachine->RootStateMachine, PathCounts, bUseCacheInReference,
                         Cache);
    }
    for (FSMState_Base* State : Machine.States)
    {
        if (FSMStateMachine* Nested = State->AsStateMachine())
        {
            // The recursion assigns the nested machine's own guid. Assigning it here as well would
            // count its path twice and give it the _1 variant.
            ComputePathGuids(*Nested, PathCounts, bUseCache, Cache);
        }
        else
        {
            AssignPathGuid(*State, PathCounts, bUseCache, Cache);
        }
    }
    for (FSMTransition* Transition : Machine.Transitions)
    {
        AssignPathGuid(*Transition, PathCounts, bUseCache, Cache);
    }
}

// Enters a machine and all below it in the primary's maps, going through references, so that one
// look-up on the primary reaches nodes of referenced instances. Path guids must be set beforehand.
void FSMGraphConstruction::FillLookupMaps(USMInstance& Primary, FSMStateMachine& Machine,
                                          TSet<USMInstance*>& VisitedInstances)
{
    Primary.StateMachineGuids.Add(Machine.PathGuid);
    // The first machine entered under a path guid keeps its place; a later one with the same guid
    // does not replace it.
    if (!Primary.NodeMap.Contains(Machine.PathGuid))
    {
        Primary.NodeMap.Add(Machine.PathGuid, &Machine);
        Primary.StateMap.Add(Machine.PathGuid, &Machine);
    }
    if (USMInstance* Referenced = Machine.ReferencedStateMachine)
    {
        // An instance already visited is not entered again, which also ends the recursion if
        // references lead back to one another.
        if (!VisitedInstances.Contains(Referenced))
        {
            VisitedInstances.Add(Referenced);
            FillLookupMaps(Primary, Referenced->RootStateMachine, VisitedInstances);
        }
        // The referring machine's own lists are passed over, since its content is that of the
        // referenced root.
        return;
    }
    for (FSMTransition* Transition : Machine.Transitions)
    {
        Primary.NodeMap.Add(Transition->PathGuid, Transition);
        Primary.TransitionMap.Add(Transition->PathGuid, Transition);
    }
    for (FSMState_Base* State : Machine.States)
    {
        if (FSMStateMachine* Nested = State->AsStateMachine())
        {
            FillLookupMaps(Primary, *Nested, VisitedInstances);
            // The call above has already entered the nested machine as both node and state, so it
            // skips the entries below.
            continue;
        }
        Primary.NodeMap.Add(State->PathGuid, State);
        Primary.StateMap.Add(State->PathGuid, State);
    }
}
