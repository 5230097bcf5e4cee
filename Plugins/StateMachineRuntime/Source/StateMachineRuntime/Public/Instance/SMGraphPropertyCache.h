// FSMGraphPropertyCache: what an initialisation looks up once and shares, possibly across threads
// (an instance may initialise on a worker): per class, its graph-property members; and the
// instance object's own graph properties by guid. Filled outside the lock, published under it;
// readers hold their own shared pointer to it.
#pragma once

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "HAL/CriticalSection.h"
#include "Misc/Guid.h"

class FProperty;
class UClass;
struct FSMGraphProperty_Base_Runtime;

class STATEMACHINERUNTIME_API FSMGraphPropertyCache
{
public:
    FSMGraphPropertyCache();

    // The class's graph-property members when they were stored; false on a miss.
    bool FindClassFields(const UClass* Class, TSet<FProperty*>& OutFields) const;
    void StoreClassFields(const UClass* Class, const TSet<FProperty*>& Fields);

    // The instance object's graph property of that guid, or null.
    FSMGraphProperty_Base_Runtime* FindInstanceProperty(const FGuid& Guid) const;
    void StoreInstanceProperties(const TMap<FGuid, FSMGraphProperty_Base_Runtime*>& Properties);

private:
    mutable FCriticalSection Lock;
    TMap<const UClass*, TSet<FProperty*>> ClassFields;
    TMap<FGuid, FSMGraphProperty_Base_Runtime*> InstanceProperties;
};
