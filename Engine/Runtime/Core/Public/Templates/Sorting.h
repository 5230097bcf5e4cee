// The engine's sorting algorithms over a contiguous range.
//
// IntroSort is the engine's unstable sort: quicksort with the middle element as pivot, a switch to
// heap sort once the partitioning depth passes the integer part of ln(n^2), and selection of the
// maximum for runs of at most eight elements. Equal elements end in the order this algorithm
// leaves them, and game code relies on that order, so the steps below must not be "improved".
// StableSort keeps equal elements in their original order.
//
// Every predicate is a strict "less": Less(A, B) is true when A must come before B.
#pragma once

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>

namespace AlgoImpl
{
// Moves the element at Index down the max-heap First[0 .. Count) until both its children are not
// greater than it. The right child is taken only when it is strictly greater than the left one.
template <typename T, typename PredicateType>
void HeapSiftDown(T* First, int32 Index, int32 Count, PredicateType& Less)
{
    for (;;)
    {
        const int32 LeftChild = Index * 2 + 1;
        if (LeftChild >= Count)
        {
            return;
        }
        const int32 RightChild = LeftChild + 1;
        int32 MaxChild = LeftChild;
        if (RightChild < Count && Less(First[LeftChild], First[RightChild]))
        {
            MaxChild = RightChild;
        }
        if (!Less(First[Index], First[MaxChild]))
        {
            return;
        }
        Swap(First[Index], First[MaxChild]);
        Index = MaxChild;
    }
}

// Moves the element at NodeIndex up the max-heap rooted at RootIndex while it is greater than its
// parent; returns where it ends.
template <typename T, typename PredicateType>
int32 HeapSiftUp(T* First, int32 RootIndex, int32 NodeIndex, PredicateType& Less)
{
    while (NodeIndex > RootIndex)
    {
        const int32 ParentIndex = (NodeIndex - 1) / 2;
        if (!Less(First[ParentIndex], First[NodeIndex]))
        {
            break;
        }
        Swap(First[ParentIndex], First[NodeIndex]);
        NodeIndex = ParentIndex;
    }
    return NodeIndex;
}

// Arranges First[0 .. Num) as a binary max-heap.
template <typename T, typename PredicateType> void Heapify(T* First, int32 Num, PredicateType& Less)
{
    if (Num < 2)
    {
        return;
    }
    for (int32 Index = (Num - 2) / 2; Index >= 0; --Index)
    {
        HeapSiftDown(First, Index, Num, Less);
    }
}

// Builds a max-heap in place, then repeatedly moves its top to the end of the shrinking heap.
template <typename T, typename PredicateType> void HeapSort(T* First, int32 Num, PredicateType& Less)
{
    Heapify(First, Num, Less);
    for (int32 Index = Num - 1; Index > 0; --Index)
    {
        Swap(First[0], First[Index]);
        HeapSiftDown(First, 0, Index, Less);
    }
}

// Sorts a run of few elements by repeatedly moving the maximum of First[Min .. Max] to Max. Of
// equal maxima the first one found wins.
template <typename T, typename PredicateType>
void SelectionSortByMaximum(T* First, int32 Min, int32 Max, PredicateType& Less)
{
    for (; Max > Min; --Max)
    {
        int32 MaxIndex = Min;
        for (int32 Index = Min + 1; Index <= Max; ++Index)
        {
            if (Less(First[MaxIndex], First[Index]))
            {
                MaxIndex = Index;
            }
        }
        Swap(First[MaxIndex], First[Max]);
    }
}

// Partitions First[Min .. Max] around its middle element, which ends at the returned index. On
// return, First[Min .. Pivot - 1] holds no element greater than the pivot and
// First[OutUpperMin .. Max] no element smaller than it.
template <typename T, typename PredicateType>
int32 PartitionAroundMiddle(T* First, int32 Min, int32 Max, PredicateType& Less, int32& OutUpperMin)
{
    const int32 Count = Max - Min + 1;
    Swap(First[Min + Count / 2], First[Min]);
    int32 Lower = Min;
    int32 Upper = Max + 1;
    for (;;)
    {
        do
        {
            ++Lower;
        } while (Lower <= Max && !Less(First[Min], First[Lower]));
        do
        {
            --Upper;
        } while (Upper > Min && !Less(First[Upper], First[Min]));
        if (Lower > Upper)
        {
            break;
        }
        Swap(First[Lower], First[Upper]);
    }
    Swap(First[Min], First[Upper]);
    OutUpperMin = Lower;
    return Upper;
}

// The engine's introspective sort; see the top of this file. Iterative: the larger side of each
// partition waits on a stack while the smaller side is sorted, which bounds the stack by log2(n).
template <typename T, typename PredicateType> void IntroSort(T* First, int32 Num, PredicateType Less)
{
    if (Num < 2)
    {
        return;
    }
    struct FFrame
    {
        int32 Min;
        int32 Max;
        int32 MaxDepth;
    };
    FFrame Stack[64];
    int32 StackNum = 0;
    Stack[StackNum++] = {0, Num - 1, static_cast<int32>(std::log(static_cast<float>(Num)) * 2.f)};
    while (StackNum > 0)
    {
        FFrame Current = Stack[--StackNum];
        for (;;)
        {
            if (Current.MaxDepth == 0)
            {
                HeapSort(First + Current.Min, Current.Max - Current.Min + 1, Less);
                break;
            }
            if (Current.Max - Current.Min + 1 <= 8)
            {
                SelectionSortByMaximum(First, Current.Min, Current.Max, Less);
                break;
            }
            int32 UpperMin = 0;
            const int32 Pivot = PartitionAroundMiddle(First, Current.Min, Current.Max, Less, UpperMin);
            const int32 Depth = Current.MaxDepth - 1;
            const FFrame LowerPart = {Current.Min, Pivot - 1, Depth};
            const FFrame UpperPart = {UpperMin, Current.Max, Depth};
            const bool bLowerIsLarger = LowerPart.Max - LowerPart.Min >= UpperPart.Max - UpperPart.Min;
            const FFrame& Larger = bLowerIsLarger ? LowerPart : UpperPart;
            const FFrame& Smaller = bLowerIsLarger ? UpperPart : LowerPart;
            if (Larger.Max > Larger.Min)
            {
                Stack[StackNum++] = Larger;
            }
            if (Smaller.Max <= Smaller.Min)
            {
                break;
            }
            Current = Smaller;
        }
    }
}

// Wraps a predicate over T so that it compares what pointers point at, the way the engine's
// containers sort arrays of pointers.
template <typename PredicateType> struct TDereferenceWrapper
{
    PredicateType& Predicate;

    template <typename A, typename B> bool operator()(A& X, B& Y) const
    {
        if constexpr (std::is_pointer_v<std::remove_cv_t<A>>)
        {
            return Predicate(*X, *Y);
        }
        else
        {
            return Predicate(X, Y);
        }
    }
};

// Start and length of a contiguous range: the engine's containers (GetData/Num), C arrays and
// standard containers.
template <typename RangeType> auto* RangeData(RangeType& Range)
{
    if constexpr (requires { Range.GetData(); })
    {
        return Range.GetData();
    }
    else
    {
        return std::data(Range);
    }
}

template <typename RangeType> int32 RangeNum(RangeType& Range)
{
    if constexpr (requires { Range.Num(); })
    {
        return static_cast<int32>(Range.Num());
    }
    else
    {
        return static_cast<int32>(std::size(Range));
    }
}
} // namespace AlgoImpl

// Sorts First[0 .. Num) with the engine's introspective sort. For arrays of pointers the predicate
// receives the pointed-at values.
template <typename T, typename PredicateType> void Sort(T* First, int32 Num, PredicateType Predicate)
{
    AlgoImpl::IntroSort(First, Num, AlgoImpl::TDereferenceWrapper<PredicateType>{Predicate});
}

template <typename T> void Sort(T* First, int32 Num)
{
    Sort(First, Num, TLess<>());
}

// Sorts First[0 .. Num) keeping equal elements in their original order. Pointers are compared by
// the values they point at, as with Sort.
template <typename T, typename PredicateType> void StableSort(T* First, int32 Num, PredicateType Predicate)
{
    if (Num < 2)
    {
        return;
    }
    AlgoImpl::TDereferenceWrapper<PredicateType> Less{Predicate};
    std::stable_sort(First, First + Num, [&Less](const T& A, const T& B) { return Less(A, B); });
}

template <typename T> void StableSort(T* First, int32 Num)
{
    StableSort(First, Num, TLess<>());
}

namespace Algo
{
// Sorts any contiguous range (a TArray, a C array) with the engine's introspective sort. Unlike
// TArray::Sort, pointers are compared as pointers.
template <typename RangeType, typename PredicateType> void Sort(RangeType&& Range, PredicateType Predicate)
{
    AlgoImpl::IntroSort(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range), Predicate);
}

template <typename RangeType> void Sort(RangeType&& Range)
{
    Algo::Sort(Range, TLess<>());
}

// Heap sort of any contiguous range.
template <typename RangeType, typename PredicateType>
void HeapSort(RangeType&& Range, PredicateType Predicate)
{
    AlgoImpl::HeapSort(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range), Predicate);
}

template <typename RangeType> void HeapSort(RangeType&& Range)
{
    TLess<> Less;
    AlgoImpl::HeapSort(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range), Less);
}

// Stable sort of any contiguous range.
template <typename RangeType, typename PredicateType>
void StableSort(RangeType&& Range, PredicateType Predicate)
{
    auto* First = AlgoImpl::RangeData(Range);
    std::stable_sort(First, First + AlgoImpl::RangeNum(Range), Predicate);
}

template <typename RangeType> void StableSort(RangeType&& Range)
{
    Algo::StableSort(Range, TLess<>());
}
} // namespace Algo
