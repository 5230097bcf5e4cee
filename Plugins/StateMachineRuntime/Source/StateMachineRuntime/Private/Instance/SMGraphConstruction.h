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
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/UnrealString.h"
#include "Misc/Guid.h"

class UClass;
class USMInstance;
struct FSMGuidMap;
struct FSMNode_Base;
struct FSMStateMachine;

class FSMGraphConstruction
{
public:
    using FReferenceCounts = TMap<UClass*, int32>;
    using FPathCounts = TMap<FString, int32>;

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
    static bool BuildMachine(USMInstance& Instance, FSMStateMachine& Machine,
                             const TArray<FSMNode_Base*>& Nodes, bool bSkipReferenceInitialization,
                             FReferenceCounts& ReferenceCounts, TSet<const FSMStateMachine*>& InProgress);
    static bool BuildReference(USMInstance& Instance, FSMStateMachine& Machine,
                               bool bSkipReferenceInitialization, FReferenceCounts& ReferenceCounts);
    static bool IsClassAmongReferenceOwners(const USMInstance& Instance, const UClass* Class);
    static void AssignPathGuid(FSMNode_Base& Node, FPathCounts& PathCounts, bool bUseCache,
                               const TMap<FGuid, FSMGuidMap>& Cache);
};
