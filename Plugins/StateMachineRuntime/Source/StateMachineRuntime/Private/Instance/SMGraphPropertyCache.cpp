/*
 * Keeps two look-ups behind one lock, property fields by class and graph properties by guid; a
 * class's fields are copied in and out, so no caller holds a reference into the map.
 */
#include "Instance/SMGraphPropertyCache.h"

namespace
{
constexpr int32 CacheLockSpinCount = 4000;
} // namespace

FSMGraphPropertyCache::FSMGraphPropertyCache() : Lock(CacheLockSpinCount) {}

bool FSMGraphPropertyCache::FindClassFields(const UClass* Class, TSet<FProperty*>& OutFields) const
{
    FScopeLock ScopeLock(&Lock);
    const TSet<FProperty*>* Found = ClassFields.Find(Class);
    if (!Found)
    {
        // OutFields is left untouched, which tells a class not yet stored from one stored with an
        // empty set.
        return false;
    }
    OutFields = *Found;
    return true;
}

void FSMGraphPropertyCache::StoreClassFields(const UClass* Class, const TSet<FProperty*>& Fields)
{
    FScopeLock ScopeLock(&Lock);
    ClassFields.Add(Class, Fields);
}

FSMGraphProperty_Base_Runtime* FSMGraphPropertyCache::FindInstanceProperty(const FGuid& Guid) const
{
    FScopeLock ScopeLock(&Lock);
    FSMGraphProperty_Base_Runtime* const* Found = InstanceProperties.Find(Guid);
    return Found ? *Found : nullptr;
}

void FSMGraphPropertyCache::StoreInstanceProperties(
    const TMap<FGuid, FSMGraphProperty_Base_Runtime*>& Properties)
{
    FScopeLock ScopeLock(&Lock);
    // Replaces the whole map, so guids from an earlier call no longer resolve.
    InstanceProperties = Properties;
}
