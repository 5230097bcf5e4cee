// The parameters of scene queries: what a trace, sweep or overlap ignores and reports
// (FCollisionQueryParams), which object types a by-object-type query looks for
// (FCollisionObjectQueryParams), and the querier's own responses per channel
// (FCollisionResponseParams; a hit blocks only when both sides block).
#pragma once

#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class AActor;
class UPrimitiveComponent;

// A list of distinct pointers whose first few entries live inside the list itself. Query
// parameters are built on the stack every frame (every character's floor, moves, arms), and most
// ignore the querier and a component or two: those need no heap. Past NumInline entries the whole
// list moves to the heap.
template <typename ElementType, int32 NumInline> class TQueryIgnoreList
{
public:
    void AddUnique(ElementType Item)
    {
        if (Contains(Item))
        {
            return;
        }
        if (Heap.IsEmpty() && NumInlineUsed < NumInline)
        {
            Inline[NumInlineUsed++] = Item;
            return;
        }
        if (Heap.IsEmpty())
        {
            Heap.Append(Inline, NumInlineUsed);
        }
        Heap.Add(Item);
    }

    bool Contains(ElementType Item) const { return View().Contains(Item); }

    void Reset()
    {
        NumInlineUsed = 0;
        Heap.Reset();
    }

    TConstArrayView<ElementType> View() const
    {
        return Heap.IsEmpty() ? TConstArrayView<ElementType>(Inline, NumInlineUsed)
                              : TConstArrayView<ElementType>(Heap);
    }

private:
    ElementType Inline[NumInline] = {};
    int32 NumInlineUsed = 0;
    TArray<ElementType> Heap;
};

struct ENGINE_API FCollisionQueryParams
{
    FCollisionQueryParams() = default;
    explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false,
                                   const AActor* InIgnoreActor = nullptr);

    FName TraceTag;
    FName OwnerTag;
    // Accepted for callers; the scene has simple shapes only, so complex and simple agree.
    bool bTraceComplex = false;
    // Sweeps and multi traces report shapes that overlap at the start (bStartPenetrating).
    bool bFindInitialOverlaps = true;
    bool bReturnFaceIndex = false;
    bool bReturnPhysicalMaterial = false;
    // Components that do not generate overlap events are skipped.
    bool bIgnoreTouches = false;
    bool bIgnoreBlocks = false;

    void AddIgnoredActor(const AActor* InIgnoreActor);
    void AddIgnoredActors(const TArray<AActor*>& InIgnoreActors);
    void AddIgnoredActors(const TArray<const AActor*>& InIgnoreActors);
    void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent);
    void AddIgnoredComponents(const TArray<UPrimitiveComponent*>& InIgnoreComponents);
    void ClearIgnoredActors() { IgnoredActors.Reset(); }
    void ClearIgnoredComponents() { IgnoredComponents.Reset(); }
    TConstArrayView<const AActor*> GetIgnoredActors() const { return IgnoredActors.View(); }
    TConstArrayView<const UPrimitiveComponent*> GetIgnoredComponents() const
    {
        return IgnoredComponents.View();
    }
    // The component is ignored itself or belongs to an ignored actor.
    bool IsIgnored(const UPrimitiveComponent* Component) const;

    static const FCollisionQueryParams DefaultQueryParam;

private:
    TQueryIgnoreList<const AActor*, 4> IgnoredActors;
    TQueryIgnoreList<const UPrimitiveComponent*, 4> IgnoredComponents;
};

// Parameters of a query made on behalf of a component (its own moves and overlaps).
struct ENGINE_API FComponentQueryParams : public FCollisionQueryParams
{
    FComponentQueryParams() = default;
    explicit FComponentQueryParams(FName InTraceTag, const AActor* InIgnoreActor = nullptr)
        : FCollisionQueryParams(InTraceTag, false, InIgnoreActor)
    {
    }
    static const FComponentQueryParams DefaultComponentQueryParams;
};

struct ENGINE_API FCollisionObjectQueryParams
{
    enum InitType
    {
        AllObjects,
        AllStaticObjects,
        AllDynamicObjects,
    };

    FCollisionObjectQueryParams() = default;
    explicit FCollisionObjectQueryParams(ECollisionChannel QueryChannel)
    {
        AddObjectTypesToQuery(QueryChannel);
    }
    explicit FCollisionObjectQueryParams(InitType QueryType);
    explicit FCollisionObjectQueryParams(const TArray<ECollisionChannel>& ObjectTypes);

    void AddObjectTypesToQuery(ECollisionChannel QueryChannel);
    void RemoveObjectTypesToQuery(ECollisionChannel QueryChannel);
    bool IsValid() const { return ObjectTypesToQuery != 0; }
    bool IsQueried(ECollisionChannel Channel) const
    {
        return Channel < 32 && (ObjectTypesToQuery & (1u << Channel)) != 0;
    }
    static uint32 GetCollisionChannelBit(ECollisionChannel Channel)
    {
        return Channel < 32 ? 1u << Channel : 0u;
    }

    uint32 ObjectTypesToQuery = 0;

    static const FCollisionObjectQueryParams DefaultObjectQueryParam;
};

struct ENGINE_API FCollisionResponseParams
{
    FCollisionResponseParams() = default;
    explicit FCollisionResponseParams(ECollisionResponse DefaultResponse) : CollisionResponse(DefaultResponse)
    {
    }
    explicit FCollisionResponseParams(const FCollisionResponseContainer& ResponseContainer)
        : CollisionResponse(ResponseContainer)
    {
    }

    FCollisionResponseContainer CollisionResponse;

    static const FCollisionResponseParams DefaultResponseParam;
};
