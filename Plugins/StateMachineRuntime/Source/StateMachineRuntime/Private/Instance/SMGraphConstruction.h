// FSMGraphConstruction: turns the node properties of an instance's class into its linked run-time
// graph, makes the referenced instances, computes path guids and fills the primary instance's
// lookup maps. Called by USMInstance::Initialize.
//
// Rules a caller must know:
// - Each machine is built in two passes over the collected properties in property order: first
//   its states (nested machines recursively), then its transitions, whose ends must be states of
//   the same machine or the build fails.
// - A reference node makes (or reuses) an instance of its class and initialises it with the
//   owning instance's context; that instance builds its own graph. A reference whose class
//   already occurs among its reference owners fails with a log line (a reference cycle).
// - Path guids and lookup maps are made on the primary instance only, once the whole graph,
//   references included, is built.
// - A class's graph is built in full once: the first primary instance whose graph stays inside it
//   (no references) records its links in the class (FSMClassGraph), and later instances of the
//   class link their own nodes from that record. An instance whose nodes carry other guids than
//   the record's (made from another template) is built in full.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/UnrealString.h"
#include "Misc/Guid.h"
#include "Nodes/SMState_Base.h"
#include "Templates/SharedPointer.h"

class UClass;
class USMInstance;
struct FSMGuidMap;
struct FSMNode_Base;
struct FSMStateMachine;

// The linked graph of one state-machine class as its first fully built instance took it: every
// node by its offset within an instance, every link by the index of the node it names, and the
// guids the build matched (checked against each later instance's own nodes before linking them).
// Shared by every instance of the class and never changed once recorded.
struct FSMClassGraph
{
    struct FNode
    {
        // Of the node's FSMNode_Base within an instance.
        int32 Offset = 0;
        FGuid Guid;
        FGuid OwnerGuid;
        FGuid FromGuid;
        FGuid ToGuid;
        bool bIsRootNode = false;
        // Part of the graph; a node property no machine owns is only checked.
        bool bLinked = false;
        FGuid PathGuid;
        int32 Owner = INDEX_NONE;
        int32 From = INDEX_NONE;
        int32 To = INDEX_NONE;
        // A state's name (checked like the guids); a machine's states by name, as node indices.
        FString NodeName;
        TMap<FString, int32> StatesByName;
        // Where the node's lists of links (ELinkList) start in Links, and how long they are.
        int32 ListStart[5] = {};
        int32 ListNum[5] = {};
    };
    enum ELinkList : uint8
    {
        States,
        Transitions,
        InitialStates,
        Outgoing,
        Incoming
    };
    // Every node's lists of links (node indices), one after another.
    TArray<int32> Links;
    // The instance's RootStateMachineGuid before its node properties were collected, and after
    // (a child class without nodes builds its parent's root).
    FGuid RootGuidBefore;
    FGuid RootGuid;
    // [0] is the root machine.
    TArray<FNode> Nodes;
    // The primary's look-ups by path guid, as node indices in the order the build filled them.
    TMap<FGuid, int32> NodeByPathGuid;
    TMap<FGuid, int32> StateByPathGuid;
    TMap<FGuid, int32> TransitionByPathGuid;
    TSet<FGuid> StateMachineGuids;
    // Node indices of the machines, by their offsets.
    TMap<int32, int32> MachineByOffset;

    template <class TNode = FSMNode_Base> TNode* NodeIn(const USMInstance& Instance, int32 Index) const
    {
        const uint8* const Base = reinterpret_cast<const uint8*>(&Instance);
        return static_cast<TNode*>(
            reinterpret_cast<FSMNode_Base*>(const_cast<uint8*>(Base) + Nodes[Index].Offset));
    }
    // The state of Machine (a machine of Instance) with the name, or null.
    FSMState_Base* FindStateByName(const USMInstance& Instance, const FSMStateMachine& Machine,
                                   const FString& Name) const
    {
        const int32 Offset = static_cast<int32>(reinterpret_cast<const uint8*>(&Machine) -
                                                reinterpret_cast<const uint8*>(&Instance));
        const int32* MachineIndex = MachineByOffset.Find(Offset);
        const int32* Index = MachineIndex ? Nodes[*MachineIndex].StatesByName.Find(Name) : nullptr;
        return Index ? NodeIn<FSMState_Base>(Instance, *Index) : nullptr;
    }
    // The node of Instance a look-up table names, or null.
    template <class TNode>
    TNode* Find(const TMap<FGuid, int32>& Table, const USMInstance& Instance, const FGuid& PathGuid) const
    {
        const int32* Index = Table.Find(PathGuid);
        return Index ? NodeIn<TNode>(Instance, *Index) : nullptr;
    }
};

class FSMGraphConstruction
{
public:
    using FReferenceCounts = TMap<UClass*, int32>;
    // How often each path occurred, keyed by the hash of the path without a repeat suffix.
    using FPathCounts = TMap<FGuid, int32>;

    // Collects the node properties, prepares the root ("Root", RootStateMachineGuid,
    // StateMachineClass), builds the graph, initialises every node for the instance and, on the
    // primary, computes path guids and fills the maps. False leaves the instance uninitialised.
    static bool BuildInstanceGraph(USMInstance& Instance);

    // The node structures declared by the instance's class itself, else by its nearest generated
    // state-machine super class that has some (whose RootGuid then becomes the instance's
    // RootStateMachineGuid). False when there are none.
    static bool CollectNodeProperties(USMInstance& Instance, TArray<FSMNode_Base*>& OutNodes);

    static bool BuildStateMachineGraph(USMInstance& Instance, FSMStateMachine& Machine,
                                       const TArray<FSMNode_Base*>& Nodes, bool bSkipReferenceInitialization,
                                       FReferenceCounts& ReferenceCounts);

    // The path of a node: the Guid of every node from the outermost root down to it, each as 32
    // uppercase hexadecimal digits, joined with "/".
    static FString BuildPathString(const FSMNode_Base& Node);
    // The path guid of a node: its path, with "_<n>" appended from the second occurrence of the
    // same path on, hashed with FSMUtils::StringToGuidHash.
    static FGuid CalculatePathGuid(const FSMNode_Base& Node, FPathCounts& PathCounts);
    // Path guids of a machine, its referenced root, its states and its transitions, in that order.
    static void ComputePathGuids(FSMStateMachine& Machine, FPathCounts& PathCounts, bool bUseCache,
                                 const TMap<FGuid, FSMGuidMap>& Cache);

    static void FillLookupMaps(USMInstance& Primary, FSMStateMachine& Machine,
                               TSet<USMInstance*>& VisitedInstances);

private:
    static bool BuildFullGraph(USMInstance& Instance);
    // The root machine's name, guid and node class, before either build.
    static void PrepareRoot(USMInstance& Instance);
    static void FillInstanceLookupMaps(USMInstance& Instance);
    // Empties the instance's own look-up maps; it reads Graph's tables instead (none: its maps).
    static void UseSharedLookUps(USMInstance& Instance, TSharedPtr<const FSMClassGraph> Graph);
    // Links the instance's nodes from the record; false (nothing changed) when a node of the
    // instance carries other guids than the record's, or the instance holds links already.
    static bool LinkFromClassGraph(USMInstance& Instance, const TSharedPtr<const FSMClassGraph>& Graph);
    // Moves the primary's look-up maps into the record as node indices (the instance then reads
    // the record's); false, with nothing moved, when a map names a node the record does not hold.
    static bool ShareLookUps(USMInstance& Instance, const TSharedPtr<FSMClassGraph>& SharedGraph);
    // The record of a primary instance's graph just linked (path guids not yet filled), or null
    // when the graph leaves the instance (references) or links a node the collected properties
    // do not hold.
    static TSharedPtr<FSMClassGraph> RecordClassGraph(USMInstance& Instance, const FGuid& RootGuidBefore,
                                                      const TArray<FSMNode_Base*>& Nodes);

    static bool BuildMachine(USMInstance& Instance, FSMStateMachine& Machine,
                             const TArray<FSMNode_Base*>& Nodes, bool bSkipReferenceInitialization,
                             FReferenceCounts& ReferenceCounts, TSet<const FSMStateMachine*>& InProgress);
    static bool BuildReference(USMInstance& Instance, FSMStateMachine& Machine,
                               bool bSkipReferenceInitialization, FReferenceCounts& ReferenceCounts);
    static bool IsClassAmongReferenceOwners(const USMInstance& Instance, const UClass* Class);
    static void AssignPathGuid(FSMNode_Base& Node, FPathCounts& PathCounts, bool bUseCache,
                               const TMap<FGuid, FSMGuidMap>& Cache);
};
