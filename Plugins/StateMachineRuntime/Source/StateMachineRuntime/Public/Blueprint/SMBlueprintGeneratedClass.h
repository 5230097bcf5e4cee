// USMBlueprintGeneratedClass: the compiled class of a state-machine asset. Its graph is a set of
// node properties (one struct property per node, named after the node's Guid); RootGuid names the
// root state-machine node, whose Guid the class default object also keeps in
// RootStateMachineGuid.
#pragma once

#include "Misc/Guid.h"
#include "Templates/SharedPointer.h"
#include "UObject/Class.h"

#include <atomic>

struct FSMClassGraph;

class STATEMACHINERUNTIME_API USMBlueprintGeneratedClass : public UBlueprintGeneratedClass
{
    DECLARE_CLASS(USMBlueprintGeneratedClass, UBlueprintGeneratedClass)

public:
    const FGuid& GetRootGuid() const { return RootGuid; }
    void SetRootGuid(const FGuid& InGuid) { RootGuid = InGuid; }
    // Run when the class is purged before it is rebuilt: it no longer names a root, and the graph
    // its instances linked from is gone.
    void PurgeClass()
    {
        RootGuid.Invalidate();
        ClassGraph.Reset();
    }

    // How many instances of the class built their graph in full (node properties collected and
    // matched by guid); one linked from ClassGraph counts nothing.
    int32 GetFullGraphBuildCount() const { return FullGraphBuilds.load(std::memory_order_relaxed); }
    void CountFullGraphBuild() { FullGraphBuilds.fetch_add(1, std::memory_order_relaxed); }

    FGuid RootGuid;
    // The graph its first fully built instance recorded for later instances to link from (read
    // and written under the graph construction's lock).
    TSharedPtr<const FSMClassGraph> ClassGraph;

private:
    std::atomic<int32> FullGraphBuilds{0};
};
