/*
 * Keeps one process-wide list of tickable objects and calls them for one world at a time.
 * Constructing an object, or setting a tick type other than Never, puts it on the list, but its
 * type is asked for only when TickObjects next reaches it, as a base constructor cannot reach
 * overrides of the derived class. Removal leaves a null slot, so that objects may go while a loop
 * walks the list; the slots close once no loop is running.
 */
#include "Tickable.h"

#include "Containers/Array.h"
#include "EngineGlobals.h"

struct FTickableObjectRegistry
{
    // Each object's RegistryIndex is its slot here, so removal needs no search; both must change
    // together.
    TArray<FTickableGameObject*> Objects;
    int32 NumHoles = 0;
    int32 TickDepth = 0;

    static FTickableObjectRegistry& Get()
    {
        static FTickableObjectRegistry Registry;
        return Registry;
    }

    void Add(FTickableGameObject* Object)
    {
        // A listed object keeps its slot, and so its place in the tick order; only its type is
        // asked for again.
        if (Object->RegistryIndex != INDEX_NONE)
        {
            Object->bPendingTypeCheck = true;
            return;
        }
        Object->RegistryIndex = Objects.Add(Object);
        Object->bPendingTypeCheck = true;
    }

    void Remove(FTickableGameObject* Object)
    {
        const int32 Index = Object->RegistryIndex;
        if (!Objects.IsValidIndex(Index) || Objects[Index] != Object)
        {
            return;
        }
        Objects[Index] = nullptr;
        Object->RegistryIndex = INDEX_NONE;
        ++NumHoles;
        CompactIfIdle();
    }

    void CompactIfIdle()
    {
        // Closing holes during a tick would shift objects below the running loop's index and make
        // it skip some. TickDepth is a count and not a flag, as a Tick may call TickObjects again.
        if (TickDepth > 0 || NumHoles == 0)
        {
            return;
        }
        int32 Write = 0;
        for (int32 Read = 0; Read < Objects.Num(); ++Read)
        {
            if (FTickableGameObject* Object = Objects[Read])
            {
                Object->RegistryIndex = Write;
                Objects[Write++] = Object;
            }
        }
        Objects.SetNum(Write, false);
        NumHoles = 0;
    }
};

FTickableGameObject::FTickableGameObject(ETickableTickType RegistrationType)
{
    if (RegistrationType != ETickableTickType::Never && RegistrationType != ETickableTickType::NewObject)
    {
        FTickableObjectRegistry::Get().Add(this);
    }
}

FTickableGameObject::~FTickableGameObject()
{
    FTickableObjectRegistry::Get().Remove(this);
}

void FTickableGameObject::SetTickableTickType(ETickableTickType NewTickableTickType)
{
    if (NewTickableTickType == ETickableTickType::Never)
    {
        FTickableObjectRegistry::Get().Remove(this);
        return;
    }
    FTickableObjectRegistry::Get().Add(this);
}

int32 FTickableGameObject::GetNumRegisteredObjects()
{
    const FTickableObjectRegistry& Registry = FTickableObjectRegistry::Get();
    return Registry.Objects.Num() - Registry.NumHoles;
}

void FTickableGameObject::TickObjects(UWorld* World, bool bNullWorld, bool bIsPaused, float DeltaSeconds)
{
    FTickableObjectRegistry& Registry = FTickableObjectRegistry::Get();
    ++Registry.TickDepth;
    // Objects registered from here on wait for the next frame.
    const int32 Num = Registry.Objects.Num();
    // The slot is read anew each time, as a Tick may grow the array and move its storage.
    for (int32 Index = 0; Index < Num; ++Index)
    {
        FTickableGameObject* Object = Registry.Objects[Index];
        if (!Object)
        {
            continue;
        }
        if (Object->bPendingTypeCheck)
        {
            const ETickableTickType Type = Object->GetTickableTickType();
            if (Type == ETickableTickType::Never)
            {
                Registry.Remove(Object);
                continue;
            }
            Object->bTickEveryFrame = Type == ETickableTickType::Always;
            Object->bPendingTypeCheck = false;
        }
        const UWorld* ObjectWorld = Object->GetTickableGameObjectWorld();
        if (ObjectWorld ? ObjectWorld != World : !bNullWorld)
        {
            continue;
        }
        if (!ObjectWorld && Object->LastTickFrame == GFrameCounter + 1)
        {
            // Objects of no world tick once per engine frame.
            continue;
        }
        if ((bIsPaused && !Object->IsTickableWhenPaused()) || !Object->IsAllowedToTick())
        {
            continue;
        }
        if (!Object->bTickEveryFrame && !Object->IsTickable())
        {
            continue;
        }
        // Set before Tick, so a nested TickObjects call passes over an object of no world. With
        // the added one, a tick in frame 0 stores 1 and not 0.
        Object->LastTickFrame = GFrameCounter + 1;
        Object->Tick(DeltaSeconds);
    }
    --Registry.TickDepth;
    Registry.CompactIfIdle();
}
