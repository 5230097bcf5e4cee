// TSet: a set of unique elements with hash lookup and insertion-ordered iteration.
//
// Elements live in a sparse array (Containers/SparseArray.h): iteration visits them in slot order,
// which is insertion order except that an addition reuses the slot most recently freed by a
// removal. Lookup goes through a chained hash index over the slots.
//
// Rules a caller must know:
// - Elements hash with GetTypeHash and compare with operator== (see Templates/TypeHash.h); a
//   different key can be chosen with a KeyFuncs type (see DefaultKeyFuncs).
// - Adding an element equal to one in the set replaces that element in its slot.
// - Adding may reallocate: pointers and references to elements do not survive an addition.
// - Adding or removing while a range-for walks the set is a fatal error (checked); use
//   CreateIterator and RemoveCurrent to remove while walking.
#pragma once

#include "Containers/Array.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Containers/SparseArray.h"
#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

// Identifies an element of a TSet by its slot; valid until the element is removed or the set is
// compacted or sorted.
class CORE_API FSetElementId
{
public:
    FSetElementId() = default;

    bool IsValidId() const { return Index != INDEX_NONE; }
    int32 AsInteger() const { return Index; }
    static FSetElementId FromInteger(int32 Integer) { return FSetElementId(Integer); }

    bool operator==(const FSetElementId& Other) const { return Index == Other.Index; }
    bool operator!=(const FSetElementId& Other) const { return Index != Other.Index; }

private:
    explicit FSetElementId(int32 InIndex) : Index(InIndex) {}

    int32 Index = INDEX_NONE;
};

// How a set finds the key of an element, hashes it and matches it. The default: the element is
// its own key.
template <typename ElementType> struct DefaultKeyFuncs
{
    using KeyType = ElementType;
    using KeyInitType = const ElementType&;

    static KeyInitType GetSetKey(const ElementType& Element) { return Element; }
    static bool Matches(KeyInitType A, KeyInitType B) { return A == B; }
    static uint32 GetKeyHash(KeyInitType Key) { return GetTypeHash(Key); }
};

template <typename InElementType, typename KeyFuncs = DefaultKeyFuncs<InElementType>,
          typename Allocator = FDefaultSetAllocator>
class TSet
{
    struct FElement
    {
        InElementType Value;
        int32 HashNextId = INDEX_NONE;
        uint32 KeyHash = 0;

        template <typename ArgType>
        requires(!std::is_same_v<std::decay_t<ArgType>, FElement>) explicit FElement(ArgType&& Arg)
            : Value(std::forward<ArgType>(Arg))
        {
        }
    };

    using FElements = TSparseArray<FElement>;

    // The set's iterators walk the sparse array's slots (skipping holes, and checking in a
    // range-for that the set does not change) and show the element's value.
    template <typename SlotIteratorType, typename ElementRefType> class TBaseIterator
    {
    public:
        explicit TBaseIterator(const SlotIteratorType& InSlot) : Slot(InSlot) {}

        TBaseIterator& operator++()
        {
            ++Slot;
            return *this;
        }

        ElementRefType& operator*() const { return Slot->Value; }
        ElementRefType* operator->() const { return &Slot->Value; }
        explicit operator bool() const { return static_cast<bool>(Slot); }
        FSetElementId GetId() const { return FSetElementId::FromInteger(Slot.GetIndex()); }
        bool operator==(const TBaseIterator& Other) const { return Slot == Other.Slot; }
        bool operator!=(const TBaseIterator& Other) const { return Slot != Other.Slot; }

    protected:
        SlotIteratorType Slot;
    };

    template <typename SetType, typename SlotIteratorType, typename ElementRefType>
    class TSetIterator : public TBaseIterator<SlotIteratorType, ElementRefType>
    {
    public:
        TSetIterator(SetType& InSet, int32 StartIndex)
            : TBaseIterator<SlotIteratorType, ElementRefType>(SlotIteratorType(InSet.Elements, StartIndex))
        {
        }
    };

public:
    using ElementType = InElementType;
    using KeyInitType = typename KeyFuncs::KeyInitType;

    class TIterator : public TBaseIterator<typename FElements::TIterator, ElementType>
    {
    public:
        TIterator(TSet& InSet, int32 StartIndex)
            : TBaseIterator<typename FElements::TIterator, ElementType>(
                  typename FElements::TIterator(InSet.Elements, StartIndex)),
              Set(InSet)
        {
        }

        // Removes the current element; the next ++ reaches the element after it.
        void RemoveCurrent() { Set.RemoveByIndex(this->Slot.GetIndex()); }

    private:
        TSet& Set;
    };

    using TConstIterator = TSetIterator<const TSet, typename FElements::TConstIterator, const ElementType>;
    using TRangedForIterator = TSetIterator<TSet, typename FElements::TRangedForIterator, ElementType>;
    using TRangedForConstIterator =
        TSetIterator<const TSet, typename FElements::TRangedForConstIterator, const ElementType>;

    TSet() = default;

    TSet(std::initializer_list<ElementType> InitList) { Append(InitList); }

    explicit TSet(const TArray<ElementType>& Array) { Append(Array); }

    // ---- Size ----

    int32 Num() const { return Elements.Num(); }
    bool IsEmpty() const { return Elements.IsEmpty(); }
    int32 GetMaxIndex() const { return Elements.GetMaxIndex(); }
    bool IsValidId(FSetElementId Id) const { return Elements.IsValidIndex(Id.AsInteger()); }

    // Removes every element; keeps room for ExpectedNumElements.
    void Empty(int32 ExpectedNumElements = 0)
    {
        Elements.Empty(ExpectedNumElements);
        std::vector<int32>().swap(Hash);
        Rehash(DesiredHashSize(ExpectedNumElements));
    }

    // Removes every element, keeping the memory.
    void Reset()
    {
        Elements.Reset();
        std::fill(Hash.begin(), Hash.end(), INDEX_NONE);
    }

    void Reserve(int32 ExpectedNumElements)
    {
        Elements.Reserve(ExpectedNumElements);
        GrowHashFor(ExpectedNumElements);
    }

    // Frees spare memory; slots after the last element are released.
    void Shrink()
    {
        Elements.Shrink();
        Rehash(DesiredHashSize(Num()));
    }

    // Removes the holes left by removals, moving elements from the end (order changes).
    void Compact()
    {
        if (Elements.Compact())
        {
            Rehash(DesiredHashSize(Num()));
        }
    }

    // Removes the holes left by removals, keeping the order.
    void CompactStable()
    {
        if (Elements.CompactStable())
        {
            Rehash(DesiredHashSize(Num()));
        }
    }

    // ---- Adding ----

    // Adds Element, replacing an equal element in place. bIsAlreadyInSet, when given, tells which.
    FSetElementId Add(const ElementType& Element, bool* bIsAlreadyInSet = nullptr)
    {
        return Emplace(Element, bIsAlreadyInSet);
    }

    FSetElementId Add(ElementType&& Element, bool* bIsAlreadyInSet = nullptr)
    {
        return Emplace(std::move(Element), bIsAlreadyInSet);
    }

    // Constructs an element from Arg and adds it as Add does.
    template <typename ArgType> FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSet = nullptr)
    {
        ElementType NewElement(std::forward<ArgType>(Arg));
        const uint32 KeyHash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(NewElement));
        const int32 ExistingIndex = FindIndexByHash(KeyHash, KeyFuncs::GetSetKey(NewElement));
        if (bIsAlreadyInSet)
        {
            *bIsAlreadyInSet = ExistingIndex != INDEX_NONE;
        }
        if (ExistingIndex != INDEX_NONE)
        {
            Elements[ExistingIndex].Value = std::move(NewElement);
            return FSetElementId::FromInteger(ExistingIndex);
        }
        return FSetElementId::FromInteger(AddNew(KeyHash, std::move(NewElement)));
    }

    // The element equal to Element, added first if missing.
    ElementType& FindOrAdd(const ElementType& Element, bool* bIsAlreadyInSet = nullptr)
    {
        const int32 ExistingIndex = FindIndex(KeyFuncs::GetSetKey(Element));
        if (bIsAlreadyInSet)
        {
            *bIsAlreadyInSet = ExistingIndex != INDEX_NONE;
        }
        if (ExistingIndex != INDEX_NONE)
        {
            return Elements[ExistingIndex].Value;
        }
        const uint32 KeyHash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(Element));
        return Elements[AddNew(KeyHash, ElementType(Element))].Value;
    }

    template <typename OtherKeyFuncs, typename OtherAllocator>
    void Append(const TSet<ElementType, OtherKeyFuncs, OtherAllocator>& Other)
    {
        Reserve(Num() + Other.Num());
        for (const ElementType& Element : Other)
        {
            Add(Element);
        }
    }

    template <typename OtherAllocator> void Append(const TArray<ElementType, OtherAllocator>& Array)
    {
        Reserve(Num() + Array.Num());
        for (const ElementType& Element : Array)
        {
            Add(Element);
        }
    }

    void Append(std::initializer_list<ElementType> InitList)
    {
        Reserve(Num() + static_cast<int32>(InitList.size()));
        for (const ElementType& Element : InitList)
        {
            Add(Element);
        }
    }

    // ---- Removing ----

    // Removes the element matching Key; returns how many were removed (0 or 1).
    int32 Remove(KeyInitType Key)
    {
        const int32 Index = FindIndex(Key);
        if (Index == INDEX_NONE)
        {
            return 0;
        }
        RemoveByIndex(Index);
        return 1;
    }

    void Remove(FSetElementId Id)
    {
        check(IsValidId(Id));
        RemoveByIndex(Id.AsInteger());
    }

    // ---- Lookup ----

    bool Contains(KeyInitType Key) const { return FindIndex(Key) != INDEX_NONE; }

    // The element matching Key, or null.
    ElementType* Find(KeyInitType Key)
    {
        const int32 Index = FindIndex(Key);
        return Index == INDEX_NONE ? nullptr : &Elements[Index].Value;
    }

    const ElementType* Find(KeyInitType Key) const
    {
        const int32 Index = FindIndex(Key);
        return Index == INDEX_NONE ? nullptr : &Elements[Index].Value;
    }

    FSetElementId FindId(KeyInitType Key) const { return FSetElementId::FromInteger(FindIndex(Key)); }

    ElementType& FindChecked(KeyInitType Key)
    {
        ElementType* Element = Find(Key);
        check(Element != nullptr);
        return *Element;
    }

    const ElementType& FindChecked(KeyInitType Key) const
    {
        const ElementType* Element = Find(Key);
        check(Element != nullptr);
        return *Element;
    }

    ElementType& operator[](FSetElementId Id) { return Elements[Id.AsInteger()].Value; }
    const ElementType& operator[](FSetElementId Id) const { return Elements[Id.AsInteger()].Value; }
    ElementType& Get(FSetElementId Id) { return (*this)[Id]; }
    const ElementType& Get(FSetElementId Id) const { return (*this)[Id]; }

    // ---- Whole-set operations ----

    // The elements of both sets that are in both, in the order of the smaller set.
    TSet Intersect(const TSet& Other) const
    {
        const bool bOtherIsSmaller = Num() > Other.Num();
        const TSet& Smaller = bOtherIsSmaller ? Other : *this;
        const TSet& Larger = bOtherIsSmaller ? *this : Other;
        TSet Result;
        Result.Reserve(Smaller.Num());
        for (const ElementType& Element : Smaller)
        {
            if (Larger.Contains(KeyFuncs::GetSetKey(Element)))
            {
                Result.Add(Element);
            }
        }
        return Result;
    }

    // The elements of this set followed by those of Other that are not in it.
    TSet Union(const TSet& Other) const
    {
        TSet Result;
        Result.Reserve(Num() + Other.Num());
        Result.Append(*this);
        for (const ElementType& Element : Other)
        {
            if (!Result.Contains(KeyFuncs::GetSetKey(Element)))
            {
                Result.Add(Element);
            }
        }
        return Result;
    }

    // The elements of this set that are not in Other.
    TSet Difference(const TSet& Other) const
    {
        TSet Result;
        Result.Reserve(Num());
        for (const ElementType& Element : *this)
        {
            if (!Other.Contains(KeyFuncs::GetSetKey(Element)))
            {
                Result.Add(Element);
            }
        }
        return Result;
    }

    // Whether every element of Other is in this set.
    bool Includes(const TSet& Other) const
    {
        if (Other.Num() > Num())
        {
            return false;
        }
        for (const ElementType& Element : Other)
        {
            if (!Contains(KeyFuncs::GetSetKey(Element)))
            {
                return false;
            }
        }
        return true;
    }

    // The elements in iteration order.
    TArray<ElementType> Array() const
    {
        TArray<ElementType> Result;
        Result.Reserve(Num());
        for (const ElementType& Element : *this)
        {
            Result.Add(Element);
        }
        return Result;
    }

    // Sorts the storage with the engine's introspective sort, so iteration follows Predicate.
    // Element ids change.
    template <typename PredicateType> void Sort(const PredicateType& Predicate)
    {
        Elements.Sort([&Predicate](const FElement& A, const FElement& B)
                      { return Predicate(A.Value, B.Value); });
        Rehash(DesiredHashSize(Num()));
    }

    template <typename PredicateType> void StableSort(const PredicateType& Predicate)
    {
        Elements.StableSort([&Predicate](const FElement& A, const FElement& B)
                            { return Predicate(A.Value, B.Value); });
        Rehash(DesiredHashSize(Num()));
    }

    // ---- Iteration ----

    TIterator CreateIterator() { return TIterator(*this, 0); }
    TConstIterator CreateConstIterator() const { return TConstIterator(*this, 0); }

    // Range-for support; the set must not change during the walk (checked).
    TRangedForIterator begin() { return TRangedForIterator(*this, 0); }
    TRangedForIterator end() { return TRangedForIterator(*this, Elements.GetMaxIndex()); }
    TRangedForConstIterator begin() const { return TRangedForConstIterator(*this, 0); }
    TRangedForConstIterator end() const { return TRangedForConstIterator(*this, Elements.GetMaxIndex()); }

private:
    // Hash buckets for a given number of elements: a power of two, about two elements a bucket.
    static int32 DesiredHashSize(int32 NumElements)
    {
        if (NumElements <= 0)
        {
            return 0;
        }
        return static_cast<int32>(std::bit_ceil(static_cast<uint32>(NumElements / 2 + 8)));
    }

    int32 FindIndex(KeyInitType Key) const
    {
        if (Elements.Num() == 0)
        {
            return INDEX_NONE;
        }
        return FindIndexByHash(KeyFuncs::GetKeyHash(Key), Key);
    }

    int32 FindIndexByHash(uint32 KeyHash, KeyInitType Key) const
    {
        if (Hash.empty())
        {
            return INDEX_NONE;
        }
        // The chains link only slots that hold elements.
        for (int32 Index = Bucket(KeyHash); Index != INDEX_NONE;
             Index = Elements.GetUnchecked(Index).HashNextId)
        {
            const FElement& Element = Elements.GetUnchecked(Index);
            if (Element.KeyHash == KeyHash && KeyFuncs::Matches(KeyFuncs::GetSetKey(Element.Value), Key))
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }

    int32& Bucket(uint32 KeyHash) { return Hash[KeyHash & static_cast<uint32>(Hash.size() - 1)]; }
    int32 Bucket(uint32 KeyHash) const { return Hash[KeyHash & static_cast<uint32>(Hash.size() - 1)]; }

    int32 AddNew(uint32 KeyHash, ElementType&& Element)
    {
        const int32 Index = Elements.Emplace(std::move(Element));
        Elements.GetUnchecked(Index).KeyHash = KeyHash;
        if (!GrowHashFor(Num()))
        {
            LinkElement(Index);
        }
        return Index;
    }

    void LinkElement(int32 Index)
    {
        FElement& Element = Elements.GetUnchecked(Index);
        int32& Head = Bucket(Element.KeyHash);
        Element.HashNextId = Head;
        Head = Index;
    }

    void RemoveByIndex(int32 Index)
    {
        for (int32* Link = &Bucket(Elements[Index].KeyHash); *Link != INDEX_NONE;
             Link = &Elements[*Link].HashNextId)
        {
            if (*Link == Index)
            {
                *Link = Elements[Index].HashNextId;
                break;
            }
        }
        Elements.RemoveAt(Index);
    }

    // Grows the hash when NumElements need more buckets; returns whether it rehashed.
    bool GrowHashFor(int32 NumElements)
    {
        // The hash's size is zero or a power of two, so it is large enough exactly when it reaches
        // the bound DesiredHashSize rounds up.
        if (NumElements / 2 + 8 <= static_cast<int32>(Hash.size()))
        {
            return false;
        }
        const int32 Desired = DesiredHashSize(NumElements);
        if (Desired <= static_cast<int32>(Hash.size()))
        {
            return false;
        }
        Rehash(Desired);
        return true;
    }

    void Rehash(int32 NewHashSize)
    {
        Hash.assign(static_cast<SIZE_T>(NewHashSize), INDEX_NONE);
        if (NewHashSize == 0)
        {
            return;
        }
        for (int32 Index = 0; Index < Elements.GetMaxIndex(); ++Index)
        {
            if (Elements.IsAllocated(Index))
            {
                LinkElement(Index);
            }
        }
    }

    TSparseArray<FElement> Elements;
    std::vector<int32> Hash;
};
