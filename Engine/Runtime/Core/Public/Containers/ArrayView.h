// TArrayView: a non-owning view of contiguous elements (a TArray, a C array, pointer and count).
// TConstArrayView<T> is TArrayView<const T>. A view never outlives what it views and is invalid
// once that storage reallocates; pass views as parameters, do not keep them.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"

#include <initializer_list>
#include <type_traits>

// Pairs a raw pointer with an element count so that code can index, search and iterate over
// contiguous storage without copying elements. The constructors read both values once from their
// source, so a later change in an array's size is not seen by the view. Left and Right go through
// Slice, which makes another view of the same storage, and Last goes through operator[], so each
// pair shares one bounds check. The MakeArrayView overloads pick the element type, and its
// constness, from their argument.
template <typename InElementType> class TArrayView
{
public:
    using ElementType = InElementType;
    using FMutableElementType = std::remove_const_t<InElementType>;

    TArrayView() = default;

    TArrayView(ElementType* InData, int32 InNum) : Data(InData), ArrayNum(InNum) { check(InNum >= 0); }

    template <typename Allocator>
    TArrayView(TArray<FMutableElementType, Allocator>& Array) : Data(Array.GetData()), ArrayNum(Array.Num())
    {
    }

    // Only a view of const elements accepts a const array; otherwise the view would allow writes
    // to it.
    template <typename Allocator>
    requires std::is_const_v<InElementType> TArrayView(const TArray<FMutableElementType, Allocator>& Array)
        : Data(Array.GetData()), ArrayNum(Array.Num())
    {
    }

    // N counts the whole array, so a const char view made from the literal "abc" has 4 elements,
    // including the terminator.
    template <SIZE_T N> TArrayView(ElementType (&Array)[N]) : Data(Array), ArrayNum(static_cast<int32>(N)) {}

    // A view of a braced list; valid only within the full expression that makes the list.
    // GCC warns on keeping a pointer into the list; clang has no such warning to silence.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winit-list-lifetime"
#endif
    TArrayView(std::initializer_list<FMutableElementType> List) requires std::is_const_v<InElementType>
        : Data(List.begin()), ArrayNum(static_cast<int32>(List.size()))
    {
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    // Comparing pointers to arrays lets const be added but refuses derived-to-base conversion,
    // where indexing would step by the wrong element size.
    template <typename OtherElementType>
    requires std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>
    TArrayView(const TArrayView<OtherElementType>& Other) : Data(Other.GetData()), ArrayNum(Other.Num())
    {
    }

    ElementType* GetData() const
    {
        return Data;
    }
    int32 Num() const
    {
        return ArrayNum;
    }
    bool IsEmpty() const
    {
        return ArrayNum == 0;
    }
    bool IsValidIndex(int32 Index) const
    {
        return Index >= 0 && Index < ArrayNum;
    }

    // Constness of the view does not reach the elements: a const TArrayView<int32> still hands out
    // writable references.
    ElementType& operator[](int32 Index) const
    {
        check(IsValidIndex(Index));
        return Data[Index];
    }

    ElementType& Last(int32 IndexFromEnd = 0) const
    {
        // With 5 elements, Last(1) reads index 3. On an empty view Last() gives index -1, which
        // fails the check in operator[].
        return (*this)[ArrayNum - IndexFromEnd - 1];
    }

    // The view of Count elements starting at Index.
    TArrayView Slice(int32 Index, int32 Count) const
    {
        // An empty slice at the very end is allowed: with 5 elements, Slice(5, 0) passes and
        // Slice(3, 3) fails.
        check(Index >= 0 && Count >= 0 && Index + Count <= ArrayNum);
        return TArrayView(Data + Index, Count);
    }

    // A Count above the size yields the whole view; a negative one is not clamped and fails the
    // check in Slice.
    TArrayView Left(int32 Count) const
    {
        return Slice(0, Count < ArrayNum ? Count : ArrayNum);
    }
    TArrayView Right(int32 Count) const
    {
        const int32 Clamped = Count < ArrayNum ? Count : ArrayNum;
        // With 5 elements, Right(2) becomes Slice(3, 2) and Right(9) becomes Slice(0, 5).
        return Slice(ArrayNum - Clamped, Clamped);
    }

    int32 Find(const FMutableElementType& Item) const
    {
        for (int32 Index = 0; Index < ArrayNum; ++Index)
        {
            if (Data[Index] == Item)
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }

    // Key may be of another type, as long as an element compares to it with ==; no element is
    // built from it.
    template <typename KeyType> bool Contains(const KeyType& Key) const
    {
        for (int32 Index = 0; Index < ArrayNum; ++Index)
        {
            if (Data[Index] == Key)
            {
                return true;
            }
        }
        return false;
    }

    // Returns a pointer into the viewed storage, to the first match, or null if there is none.
    template <typename PredicateType> ElementType* FindByPredicate(PredicateType Predicate) const
    {
        for (int32 Index = 0; Index < ArrayNum; ++Index)
        {
            if (Predicate(Data[Index]))
            {
                return Data + Index;
            }
        }
        return nullptr;
    }

    ElementType* begin() const
    {
        return Data;
    }
    ElementType* end() const
    {
        return Data + ArrayNum;
    }

private:
    ElementType* Data = nullptr;
    int32 ArrayNum = 0;
};

template <typename ElementType> using TConstArrayView = TArrayView<const ElementType>;

template <typename ElementType> TArrayView<ElementType> MakeArrayView(ElementType* Data, int32 Num)
{
    return TArrayView<ElementType>(Data, Num);
}

template <typename ElementType, typename Allocator>
TArrayView<ElementType> MakeArrayView(TArray<ElementType, Allocator>& Array)
{
    return TArrayView<ElementType>(Array);
}

// A temporary array also binds here, and the resulting view dangles once the full expression ends.
template <typename ElementType, typename Allocator>
TArrayView<const ElementType> MakeArrayView(const TArray<ElementType, Allocator>& Array)
{
    return TArrayView<const ElementType>(Array);
}

template <typename ElementType, SIZE_T N> TArrayView<ElementType> MakeArrayView(ElementType (&Array)[N])
{
    return TArrayView<ElementType>(Array);
}
