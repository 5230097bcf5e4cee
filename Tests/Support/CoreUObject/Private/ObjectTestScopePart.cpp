// The object system's part of the per-test scope: assets a test registered are forgotten and
// objects it made are freed when it ends, and
// the default objects of classes that read configuration, when the test made them, are let go, so
// the next test's first use reads its own configuration. Types, the objects inside types and
// default objects, and rooted objects (the process's singletons) stay.
#include "Tests/TestScope.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

#include <unordered_set>

namespace
{
uint64 KeyOf(int32 Index, int32 Serial)
{
    return (static_cast<uint64>(static_cast<uint32>(Index)) << 32) | static_cast<uint32>(Serial);
}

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

class FObjectTestScopePart : public FTestScope::FPart
{
public:
    FObjectTestScopePart()
    {
        const int32 Num = GUObjectArray.GetObjectArrayNum();
        for (int32 Index = 0; Index < Num; ++Index)
        {
            const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
            if (Item && Item->Object.load(std::memory_order_acquire))
            {
                LiveBefore.insert(KeyOf(Index, Item->SerialNumber.load(std::memory_order_acquire)));
            }
        }
    }

    ~FObjectTestScopePart() override
    {
        FAssetRegistry::Get().Reset();
        CollectGarbage();
        TArray<UObject*> Made;
        TArray<UClass*> DefaultsToDiscard;
        std::unordered_set<const UObject*> HoldsKept;
        const int32 Num = GUObjectArray.GetObjectArrayNum();
        for (int32 Index = 0; Index < Num; ++Index)
        {
            const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
            UObject* Object = Item ? Item->Object.load(std::memory_order_acquire) : nullptr;
            if (!Object || LiveBefore.count(KeyOf(Index, Item->SerialNumber.load())) > 0)
            {
                continue;
            }
            if (Object->HasAnyFlags(RF_ClassDefaultObject) && ReadsConfiguration(Object->GetClass()))
            {
                DefaultsToDiscard.Add(Object->GetClass());
                continue;
            }
            if (!IsKept(Object))
            {
                Made.Add(Object);
                continue;
            }
            // The outers of what stays must stay too.
            for (const UObject* It = Object->GetOuter(); It; It = It->GetOuter())
            {
                HoldsKept.insert(It);
            }
        }
        for (UObject* Object : Made)
        {
            if (HoldsKept.count(Object) == 0)
            {
                Object->MarkAsGarbage();
            }
        }
        for (UClass* Class : DefaultsToDiscard)
        {
            Class->DiscardDefaultObject();
        }
        CollectGarbage();
    }

private:
    std::unordered_set<uint64> LiveBefore;
};

const bool bRegistered = FTestScope::RegisterPart(FTestScope::ObjectOrder,
                                                  []() -> TUniquePtr<FTestScope::FPart>
                                                  { return MakeUnique<FObjectTestScopePart>(); });
} // namespace
