// USMBlueprintGeneratedClass: the compiled class of a state-machine asset. Its graph is a set of
// node properties (one struct property per node, named after the node's Guid); RootGuid names the
// root state-machine node, whose Guid the class default object also keeps in
// RootStateMachineGuid.
#pragma once

#include "Misc/Guid.h"
#include "UObject/Class.h"

class STATEMACHINERUNTIME_API USMBlueprintGeneratedClass : public UBlueprintGeneratedClass
{
    DECLARE_CLASS(USMBlueprintGeneratedClass, UBlueprintGeneratedClass)

public:
    const FGuid& GetRootGuid() const { return RootGuid; }
    void SetRootGuid(const FGuid& InGuid) { RootGuid = InGuid; }
    // Run when the class is purged before it is rebuilt: it no longer names a root.
    void PurgeClass() { RootGuid.Invalidate(); }

    FGuid RootGuid;
};
