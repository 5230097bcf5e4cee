// The object system's part of the per-test scope: assets a test registered are forgotten and
// objects it made are freed when it ends, and
// the default objects of classes that read configuration, when the test made them, are let go, so
// the next test's first use reads its own configuration. Types, the objects inside types and
// default objects, and rooted objects (the process's singletons) stay.
//
// The part listens to the object array for the slots handed out while it is open, so that what it
// does at the end costs in proportion to what the test made, whatever earlier tests left alive.
#include "Tests/TestScope.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
bool ReadsConfiguration(const UClass* Class)
{
    return Class && (Class->HasAnyClassFlags(CLASS_Config) || !Class->GetConfigName().IsNone());
}

// Types, default objects and rooted objects stay, with everything inside them (the transient
// package is rooted but holds what tests made).
bool IsKept(const UObject* Object)
{
    const UObject* Transient = GetTransientPackage();
    for (const UObject* It = Object; It; It = It->GetOuter())
    {
        if (It->IsA(UField::StaticClass()) || It->HasAnyInternalFlags(EInternalObjectFlags::Native) ||
            It->HasAnyFlags(RF_ClassDefaultObject) || (It != Transient && It->IsRooted()))
        {
            return true;
        }
    }
    return false;
}

// What the collector moves out of a freed outer rather than free: a type, or a default object.
bool IsTypeOrDefaults(const UObject* Object)
{
    return Object->IsA(UField::StaticClass()) || Object->HasAnyInternalFlags(EInternalObjectFlags::Native) ||
           Object->HasAnyFlags(RF_ClassDefaultObject);
}

// Garbage already, or inside garbage: the next collection frees it whatever the scope decides.
bool IsGoing(const UObject* Object)
{
    for (const UObject* It = Object; It; It = It->GetOuter())
    {
        if (It->IsGarbage())
        {
            return true;
        }
    }
    return false;
}

class FObjectTestScopePart : public FTestScope::FPart, public FUObjectCreateListener
{
public:
    FObjectTestScopePart() { GUObjectArray.AddUObjectCreateListener(this); }

    ~FObjectTestScopePart() override
    {
        FAssetRegistry::Get().Reset();
        // What the collections themselves make (objects made while others are destroyed) is
        // looked at again; a few rounds settle it.
        constexpr int32 MaxRounds = 4;
        for (int32 Round = 0; Round < MaxRounds; ++Round)
        {
            if (!LetGoOfWhatWasMade() && GetNumPendingGarbage() == 0)
            {
                break;
            }
            CollectGarbage();
        }
        GUObjectArray.RemoveUObjectCreateListener(this);
    }

    void NotifyUObjectCreated(const UObject*, int32 Index) override
    {
        const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
        std::lock_guard<std::mutex> Lock(CreatedLock);
        Created.emplace_back(Index, Item->SerialNumber.load(std::memory_order_acquire));
    }

private:
    // Marks what the test made since the last round (and what is not kept) as garbage and lets go
    // of the default objects it made of classes that read configuration. True when it did either.
    bool LetGoOfWhatWasMade()
    {
        std::vector<std::pair<int32, int32>> Slots;
        {
            std::lock_guard<std::mutex> Lock(CreatedLock);
            Slots.swap(Created);
        }
        std::vector<UObject*> Made;
        std::vector<UClass*> DefaultsToDiscard;
        std::unordered_set<const UObject*> HoldsKept;
        for (const auto& [Index, Serial] : Slots)
        {
            const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
            UObject* Object = Item && Item->SerialNumber.load(std::memory_order_acquire) == Serial
                                  ? Item->Object.load(std::memory_order_acquire)
                                  : nullptr;
            if (!Object || IsGoing(Object))
            {
                continue;
            }
            if (Object->HasAnyFlags(RF_ClassDefaultObject) && ReadsConfiguration(Object->GetClass()))
            {
                DefaultsToDiscard.push_back(Object->GetClass());
                continue;
            }
            if (!IsKept(Object))
            {
                Made.push_back(Object);
                continue;
            }
            // The outers of what stays must stay too, up to the type or default object that keeps
            // it: those leave an outer that is freed (a package the test loaded content into), so
            // the content is unloaded whole and a later load makes its classes afresh.
            for (const UObject* It = Object; It && !IsTypeOrDefaults(It); It = It->GetOuter())
            {
                if (It != Object)
                {
                    HoldsKept.insert(It);
                }
            }
        }
        bool bLetGo = false;
        for (UObject* Object : Made)
        {
            if (HoldsKept.count(Object) == 0)
            {
                Object->MarkAsGarbage();
                bLetGo = true;
            }
        }
        for (UClass* Class : DefaultsToDiscard)
        {
            if (Class->GetDefaultObjectIfExists())
            {
                Class->DiscardDefaultObject();
                bLetGo = true;
            }
        }
        return bLetGo;
    }

    std::mutex CreatedLock;
    // Slot and serial number of every object made while the part is open and not yet looked at.
    std::vector<std::pair<int32, int32>> Created;
};

const bool bRegistered = FTestScope::RegisterPart(FTestScope::ObjectOrder,
                                                  []() -> TUniquePtr<FTestScope::FPart>
                                                  { return MakeUnique<FObjectTestScopePart>(); });
} // namespace
