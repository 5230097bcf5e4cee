// TSparseArray: an array whose elements keep their index for life. Removing an element leaves a
// hole; the next addition fills the most recently made hole first, otherwise it appends. Walking
// the array visits the elements in index order, skipping the holes. TSet and TMap keep their
// elements here, which is why their iteration order is insertion order with freed slots reused.
//
// Rules a caller must know: indices of live elements never change except through Compact,
// CompactStable and Sort; adding may reallocate, so pointers and references into the array do not
// survive an addition. Adding or removing while a range-for walks the array is a fatal error
// (checked; use CreateIterator and RemoveCurrent).
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Templates/Sorting.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

template <typename InElementType> class TSparseArray
{
    struct FSlot
    {
        std::optional<InElementType> Value;
        int32 NextFreeIndex = INDEX_NONE;
    };

    template <typename ArrayType, typename ElementRefType> class TBaseIterator
    {
    public:
        TBaseIterator(ArrayType& InArray, int32 StartIndex) : Array(InArray), Index(StartIndex)
        {
            SkipHoles();
        }

        TBaseIterator& operator++()
        {
            ++Index;
            SkipHoles();
            return *this;
        }

        ElementRefType& operator*() const { return Array[Index]; }
        ElementRefType* operator->() const { return &Array[Index]; }
        explicit operator bool() const { return Index < Array.GetMaxIndex(); }
        int32 GetIndex() const { return Index; }
        bool operator==(const TBaseIterator& Other) const { return Index == Other.Index; }
        bool operator!=(const TBaseIterator& Other) const { return Index != Other.Index; }

    protected:
        void SkipHoles()
        {
            while (Index < Array.GetMaxIndex() && !Array.IsAllocated(Index))
            {
                ++Index;
            }
        }

        ArrayType& Array;
        int32 Index;
    };

    // The iterator of a range-for: checks, each time it is compared, that the array still has the
    // number of elements it had when the walk began.
    template <typename ArrayType, typename ElementRefType>
    class TRangedForIteratorBase : public TBaseIterator<ArrayType, ElementRefType>
    {
    public:
        TRangedForIteratorBase(ArrayType& InArray, int32 StartIndex)
            : TBaseIterator<ArrayType, ElementRefType>(InArray, StartIndex), InitialNum(InArray.Num())
        {
        }

        bool operator==(const TRangedForIteratorBase& Other) const
        {
            checkf(this->Array.Num() == InitialNum, "Container has changed during ranged-for iteration");
            return this->Index == Other.Index;
        }
        bool operator!=(const TRangedForIteratorBase& Other) const { return !(*this == Other); }

    private:
        int32 InitialNum;
    };

public:
    using ElementType = InElementType;

    class TIterator : public TBaseIterator<TSparseArray, ElementType>
    {
    public:
        using TBaseIterator<TSparseArray, ElementType>::TBaseIterator;

        // Removes the current element; the next ++ reaches the element after it.
        void RemoveCurrent() { this->Array.RemoveAt(this->Index); }
    };

    using TConstIterator = TBaseIterator<const TSparseArray, const ElementType>;
    using TRangedForIterator = TRangedForIteratorBase<TSparseArray, ElementType>;
    using TRangedForConstIterator = TRangedForIteratorBase<const TSparseArray, const ElementType>;

    TSparseArray() = default;
    TSparseArray(const TSparseArray&) = default;
    TSparseArray& operator=(const TSparseArray&) = default;

    // A moved-from array is empty and usable.
    TSparseArray(TSparseArray&& Other) noexcept { *this = std::move(Other); }

    TSparseArray& operator=(TSparseArray&& Other) noexcept
    {
        if (this != &Other)
        {
            Slots = std::move(Other.Slots);
            FirstFreeIndex = std::exchange(Other.FirstFreeIndex, INDEX_NONE);
            NumFreeIndices = std::exchange(Other.NumFreeIndices, 0);
            Other.Slots.clear();
        }
        return *this;
    }

    // ---- Size ----

    int32 Num() const { return static_cast<int32>(Slots.size()) - NumFreeIndices; }
    bool IsEmpty() const { return Num() == 0; }
    // One past the highest index in use or free; walk 0 .. GetMaxIndex() with IsAllocated.
    int32 GetMaxIndex() const { return static_cast<int32>(Slots.size()); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < GetMaxIndex() && IsAllocated(Index); }
    bool IsAllocated(int32 Index) const { return Slots[static_cast<SIZE_T>(Index)].Value.has_value(); }
    bool IsCompact() const { return NumFreeIndices == 0; }

    // ---- Access ----

    ElementType& operator[](int32 Index)
    {
        check(IsValidIndex(Index));
        return *Slots[static_cast<SIZE_T>(Index)].Value;
    }

    const ElementType& operator[](int32 Index) const
    {
        check(IsValidIndex(Index));
        return *Slots[static_cast<SIZE_T>(Index)].Value;
    }

    // The element at Index, which the caller knows holds one (not checked).
    ElementType& GetUnchecked(int32 Index) { return *Slots[static_cast<SIZE_T>(Index)].Value; }
    const ElementType& GetUnchecked(int32 Index) const { return *Slots[static_cast<SIZE_T>(Index)].Value; }

    // ---- Adding and removing ----

    // Constructs an element from Args in the most recently freed slot, or at the end; returns its
    // index.
    template <typename... ArgsType> int32 Emplace(ArgsType&&... Args)
    {
        const int32 Index = AllocateIndex();
        Slots[static_cast<SIZE_T>(Index)].Value.emplace(std::forward<ArgsType>(Args)...);
        return Index;
    }

    int32 Add(const ElementType& Element) { return Emplace(Element); }
    int32 Add(ElementType&& Element) { return Emplace(std::move(Element)); }

    // Frees Count slots starting at Index, which must all hold elements.
    void RemoveAt(int32 Index, int32 Count = 1)
    {
        for (int32 Offset = 0; Offset < Count; ++Offset)
        {
            check(IsValidIndex(Index + Offset));
            FSlot& Slot = Slots[static_cast<SIZE_T>(Index + Offset)];
            Slot.Value.reset();
            Slot.NextFreeIndex = FirstFreeIndex;
            FirstFreeIndex = Index + Offset;
            ++NumFreeIndices;
        }
    }

    // Removes every element; keeps room for ExpectedNumElements.
    void Empty(int32 ExpectedNumElements = 0)
    {
        std::vector<FSlot>().swap(Slots);
        Reserve(ExpectedNumElements);
        FirstFreeIndex = INDEX_NONE;
        NumFreeIndices = 0;
    }

    // Removes every element, keeping the memory.
    void Reset()
    {
        Slots.clear();
        FirstFreeIndex = INDEX_NONE;
        NumFreeIndices = 0;
    }

    void Reserve(int32 ExpectedNumElements)
    {
        if (ExpectedNumElements > 0)
        {
            Slots.reserve(static_cast<SIZE_T>(ExpectedNumElements));
        }
    }

    // Frees the holes at the end of the array and the spare memory.
    void Shrink()
    {
        int32 NewMaxIndex = GetMaxIndex();
        while (NewMaxIndex > 0 && !IsAllocated(NewMaxIndex - 1))
        {
            --NewMaxIndex;
        }
        UnlinkFreeIndicesFrom(NewMaxIndex);
        Slots.resize(static_cast<SIZE_T>(NewMaxIndex));
        Slots.shrink_to_fit();
    }

    // Removes the holes by moving elements from the end of the array into them (order changes).
    // Returns whether any element moved.
    bool Compact()
    {
        if (NumFreeIndices == 0)
        {
            return false;
        }
        bool bMoved = false;
        int32 EndIndex = GetMaxIndex();
        const int32 TargetNum = EndIndex - NumFreeIndices;
        for (int32 FreeIndex = FirstFreeIndex; FreeIndex != INDEX_NONE;)
        {
            const int32 NextFreeIndex = Slots[static_cast<SIZE_T>(FreeIndex)].NextFreeIndex;
            if (FreeIndex < TargetNum)
            {
                do
                {
                    --EndIndex;
                } while (!IsAllocated(EndIndex));
                MoveSlot(EndIndex, FreeIndex);
                bMoved = true;
            }
            FreeIndex = NextFreeIndex;
        }
        TruncateToCompact(TargetNum);
        return bMoved;
    }

    // Removes the holes keeping the order of the elements. Returns whether any element moved.
    bool CompactStable()
    {
        if (NumFreeIndices == 0)
        {
            return false;
        }
        int32 WriteIndex = 0;
        for (int32 ReadIndex = 0; ReadIndex < GetMaxIndex(); ++ReadIndex)
        {
            if (!IsAllocated(ReadIndex))
            {
                continue;
            }
            if (WriteIndex != ReadIndex)
            {
                MoveSlot(ReadIndex, WriteIndex);
            }
            ++WriteIndex;
        }
        TruncateToCompact(WriteIndex);
        return true;
    }

    // Compacts the array keeping the order, then sorts it with the engine's introspective sort
    // (see Sorting.h). Elements that are pointers are compared as pointers.
    template <typename PredicateType> void Sort(const PredicateType& Predicate)
    {
        SortWith(
            [&Predicate](ElementType* First, int32 Count)
            {
                AlgoImpl::IntroSort(First, Count,
                                    [&Predicate](const ElementType& A, const ElementType& B)
                                    { return Predicate(A, B); });
            });
    }

    // Compacts the array, then sorts it keeping equal elements in their order.
    template <typename PredicateType> void StableSort(const PredicateType& Predicate)
    {
        SortWith(
            [&Predicate](ElementType* First, int32 Count)
            {
                std::stable_sort(First, First + Count,
                                 [&Predicate](const ElementType& A, const ElementType& B)
                                 { return Predicate(A, B); });
            });
    }

    // ---- Iteration ----

    TIterator CreateIterator() { return TIterator(*this, 0); }
    TConstIterator CreateConstIterator() const { return TConstIterator(*this, 0); }

    // Range-for support; the array must not change during the walk (checked).
    TRangedForIterator begin() { return TRangedForIterator(*this, 0); }
    TRangedForIterator end() { return TRangedForIterator(*this, GetMaxIndex()); }
    TRangedForConstIterator begin() const { return TRangedForConstIterator(*this, 0); }
    TRangedForConstIterator end() const { return TRangedForConstIterator(*this, GetMaxIndex()); }

private:
    int32 AllocateIndex()
    {
        if (FirstFreeIndex == INDEX_NONE)
        {
            Slots.emplace_back();
            return GetMaxIndex() - 1;
        }
        const int32 Index = FirstFreeIndex;
        FirstFreeIndex = Slots[static_cast<SIZE_T>(Index)].NextFreeIndex;
        --NumFreeIndices;
        return Index;
    }

    void MoveSlot(int32 From, int32 To)
    {
        Slots[static_cast<SIZE_T>(To)].Value.emplace(std::move(*Slots[static_cast<SIZE_T>(From)].Value));
        Slots[static_cast<SIZE_T>(From)].Value.reset();
    }

    void TruncateToCompact(int32 NewNum)
    {
        Slots.resize(static_cast<SIZE_T>(NewNum));
        FirstFreeIndex = INDEX_NONE;
        NumFreeIndices = 0;
    }

    // Drops the holes past the end of the array from the free list, keeping the order of the rest.
    void UnlinkFreeIndicesFrom(int32 FirstRemovedIndex)
    {
        int32* Link = &FirstFreeIndex;
        while (*Link != INDEX_NONE)
        {
            FSlot& Slot = Slots[static_cast<SIZE_T>(*Link)];
            if (*Link >= FirstRemovedIndex)
            {
                *Link = Slot.NextFreeIndex;
                --NumFreeIndices;
                continue;
            }
            Link = &Slot.NextFreeIndex;
        }
    }

    template <typename SortFunctionType> void SortWith(const SortFunctionType& SortFunction)
    {
        if (Num() < 2)
        {
            return;
        }
        CompactStable();
        TArray<ElementType> Sorted;
        Sorted.Reserve(Num());
        for (FSlot& Slot : Slots)
        {
            Sorted.Add(std::move(*Slot.Value));
        }
        SortFunction(Sorted.GetData(), Sorted.Num());
        for (int32 Index = 0; Index < Sorted.Num(); ++Index)
        {
            Slots[static_cast<SIZE_T>(Index)].Value.emplace(std::move(Sorted[Index]));
        }
    }

    std::vector<FSlot> Slots;
    int32 FirstFreeIndex = INDEX_NONE;
    int32 NumFreeIndices = 0;
};
