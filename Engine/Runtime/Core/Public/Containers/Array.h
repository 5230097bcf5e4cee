// TArray: the engine's dynamic array, a thin class over std::vector with the engine's operations.
//
// Rules a caller must know:
// - Indices are int32; INDEX_NONE (-1) means "not found". operator[] and the other indexed
//   accessors check the index and abort on a bad one.
// - Add, Emplace, Insert and the other growing operations may reallocate: pointers, references and
//   iterators into the array are invalid afterwards. Adding an element of the array to the same
//   array is safe.
// - Sort is the engine's introspective sort (Templates/Sorting.h): it is not stable, and equal
//   elements end in that algorithm's order. StableSort keeps the original order of equal elements.
//   Arrays of raw pointers are sorted by the pointed-at values.
// - Changing the number of elements while a range-for walks the array is a fatal error (checked);
//   use CreateIterator and RemoveCurrent to remove while walking.
// - Every element is initialised: AddUninitialized, AddZeroed and the SetNum family value-initialise
//   the new elements (zero for scalars).
// - TArray<bool> holds real bools (one byte each), unlike std::vector<bool>.
#pragma once

#include "Containers/ContainerAllocationPolicies.h"
#include "CoreTypes.h"
#include "Templates/Sorting.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <compare>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <vector>

template <typename InElementType, typename InAllocator = FDefaultAllocator> class TArray;
template <typename InElementType> class TArrayView;

namespace ArrayImpl
{
// std::vector<bool> packs bits and cannot hand out bool&, so an array of bools stores one-byte
// wrappers whose only member is the bool: the bool is reached through the wrapper's address.
struct CORE_API FBoolElement
{
    bool Value = false;

    FBoolElement() = default;
    FBoolElement(bool InValue) : Value(InValue) {}
};

template <typename T> struct TStorageElement
{
    using Type = T;
};

template <> struct TStorageElement<bool>
{
    using Type = FBoolElement;
};

// Elements an array compares with ==: operator== of an array exists only for them.
template <typename T>
concept CEqualityComparable = requires(const T& Element)
{
    {
        Element == Element
        } -> std::convertible_to<bool>;
};
} // namespace ArrayImpl

// Walks an indexed container and may remove the current element while walking.
template <typename ContainerType, typename ElementType> class TIndexedContainerIterator
{
public:
    explicit TIndexedContainerIterator(ContainerType& InContainer, int32 StartIndex = 0)
        : Container(InContainer), Index(StartIndex)
    {
    }

    TIndexedContainerIterator& operator++()
    {
        ++Index;
        return *this;
    }

    TIndexedContainerIterator& operator--()
    {
        --Index;
        return *this;
    }

    ElementType& operator*() const { return Container[Index]; }
    ElementType* operator->() const { return &Container[Index]; }
    explicit operator bool() const { return Container.IsValidIndex(Index); }
    int32 GetIndex() const { return Index; }
    void Reset() { Index = 0; }
    void SetToEnd() { Index = Container.Num(); }

    // Removes the current element, keeping the order of the rest; the next ++ reaches the element
    // that followed it.
    void RemoveCurrent()
    {
        Container.RemoveAt(Index);
        --Index;
    }

    // Removes the current element by moving the last element into its place; the next ++ reaches
    // the moved element.
    void RemoveCurrentSwap()
    {
        Container.RemoveAtSwap(Index);
        --Index;
    }

    bool operator==(const TIndexedContainerIterator& Other) const
    {
        return &Container == &Other.Container && Index == Other.Index;
    }
    bool operator!=(const TIndexedContainerIterator& Other) const { return !(*this == Other); }

private:
    ContainerType& Container;
    int32 Index;
};

// The iterator of a range-for over a TArray: a contiguous iterator that checks, each time it is
// compared, that the array still has the number of elements it had when the walk began.
template <typename ContainerType, typename ElementType> class TCheckedArrayIterator
{
public:
    using iterator_concept = std::contiguous_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_cv_t<ElementType>;
    using difference_type = std::ptrdiff_t;
    using pointer = ElementType*;
    using reference = ElementType&;

    TCheckedArrayIterator() = default;
    TCheckedArrayIterator(ContainerType* InContainer, ElementType* InPtr)
        : Container(InContainer), Ptr(InPtr), InitialNum(InContainer->Num())
    {
    }

    ElementType& operator*() const { return *Ptr; }
    ElementType* operator->() const { return Ptr; }
    ElementType& operator[](difference_type Offset) const { return Ptr[Offset]; }

    TCheckedArrayIterator& operator++()
    {
        ++Ptr;
        return *this;
    }
    TCheckedArrayIterator operator++(int)
    {
        TCheckedArrayIterator Old = *this;
        ++Ptr;
        return Old;
    }
    TCheckedArrayIterator& operator--()
    {
        --Ptr;
        return *this;
    }
    TCheckedArrayIterator operator--(int)
    {
        TCheckedArrayIterator Old = *this;
        --Ptr;
        return Old;
    }
    TCheckedArrayIterator& operator+=(difference_type Offset)
    {
        Ptr += Offset;
        return *this;
    }
    TCheckedArrayIterator& operator-=(difference_type Offset)
    {
        Ptr -= Offset;
        return *this;
    }
    friend TCheckedArrayIterator operator+(TCheckedArrayIterator It, difference_type Offset)
    {
        return It += Offset;
    }
    friend TCheckedArrayIterator operator+(difference_type Offset, TCheckedArrayIterator It)
    {
        return It += Offset;
    }
    friend TCheckedArrayIterator operator-(TCheckedArrayIterator It, difference_type Offset)
    {
        return It -= Offset;
    }
    friend difference_type operator-(const TCheckedArrayIterator& A, const TCheckedArrayIterator& B)
    {
        return A.Ptr - B.Ptr;
    }

    bool operator==(const TCheckedArrayIterator& Other) const
    {
        checkf(!Container || Container->Num() == InitialNum, "Array has changed during ranged-for iteration");
        return Ptr == Other.Ptr;
    }
    auto operator<=>(const TCheckedArrayIterator& Other) const { return Ptr <=> Other.Ptr; }

private:
    ContainerType* Container = nullptr;
    ElementType* Ptr = nullptr;
    int32 InitialNum = 0;
};

template <typename InElementType, typename InAllocator> class TArray
{
    template <typename, typename> friend class TArray;
    using StorageElement = typename ArrayImpl::TStorageElement<InElementType>::Type;

public:
    using ElementType = InElementType;
    using SizeType = int32;
    using AllocatorType = InAllocator;
    using TIterator = TIndexedContainerIterator<TArray, ElementType>;
    using TConstIterator = TIndexedContainerIterator<const TArray, const ElementType>;

    TArray() = default;
    TArray(const TArray&) = default;
    TArray(TArray&& Other) noexcept : Storage(static_cast<std::vector<StorageElement>&&>(Other.Storage)) {}
    TArray& operator=(const TArray&) = default;
    TArray& operator=(TArray&& Other) noexcept
    {
        if (this != &Other)
        {
            Storage = static_cast<std::vector<StorageElement>&&>(Other.Storage);
            Other.Storage.clear();
        }
        return *this;
    }
    ~TArray() = default;

    TArray(std::initializer_list<ElementType> InitList) : Storage(InitList.begin(), InitList.end()) {}

    // Copies Count elements starting at Ptr.
    TArray(const ElementType* Ptr, int32 Count)
    {
        check(Count >= 0 && (Ptr != nullptr || Count == 0));
        Storage.assign(Ptr, Ptr + Count);
    }

    template <typename OtherAllocator>
    explicit TArray(const TArray<ElementType, OtherAllocator>& Other) : Storage(Other.Storage)
    {
    }

    // Copies the viewed elements (see Containers/ArrayView.h).
    template <typename OtherElementType>
    requires std::is_same_v<std::remove_const_t<OtherElementType>, InElementType>
    explicit TArray(const TArrayView<OtherElementType>& View) : Storage(View.begin(), View.end()) {}

    TArray& operator=(std::initializer_list<ElementType> InitList)
    {
        Storage.assign(InitList.begin(), InitList.end());
        return *this;
    }

    // ---- Size and storage ----

    int32 Num() const { return static_cast<int32>(Storage.size()); }
    bool IsEmpty() const { return Storage.empty(); }
    int32 Max() const { return static_cast<int32>(Storage.capacity()); }
    int32 GetSlack() const { return Max() - Num(); }
    static constexpr uint32 GetTypeSize() { return sizeof(ElementType); }
    SIZE_T GetAllocatedSize() const { return Storage.capacity() * sizeof(StorageElement); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
    void RangeCheck(int32 Index) const { check(IsValidIndex(Index)); }
    void CheckInvariants() const {}

    ElementType* GetData() { return reinterpret_cast<ElementType*>(Storage.data()); }
    const ElementType* GetData() const { return reinterpret_cast<const ElementType*>(Storage.data()); }

    // Removes every element and keeps room for Slack elements (frees the memory when Slack is 0).
    void Empty(int32 Slack = 0)
    {
        Storage.clear();
        if (Max() != Slack)
        {
            std::vector<StorageElement>().swap(Storage);
            Storage.reserve(static_cast<SIZE_T>(Slack > 0 ? Slack : 0));
        }
    }

    // Removes every element, keeping the memory (and making room for NewSize elements).
    void Reset(int32 NewSize = 0)
    {
        Storage.clear();
        Reserve(NewSize);
    }

    void Reserve(int32 Number)
    {
        if (Number > 0)
        {
            Storage.reserve(static_cast<SIZE_T>(Number));
        }
    }

    // Grows (value-initialising the new elements) or shrinks the array to NewNum elements.
    void SetNum(int32 NewNum, bool bAllowShrinking = true)
    {
        check(NewNum >= 0);
        Storage.resize(static_cast<SIZE_T>(NewNum));
        if (bAllowShrinking && NewNum == 0)
        {
            Storage.shrink_to_fit();
        }
    }

    void SetNumZeroed(int32 NewNum, bool bAllowShrinking = true) { SetNum(NewNum, bAllowShrinking); }
    void SetNumUninitialized(int32 NewNum, bool bAllowShrinking = true) { SetNum(NewNum, bAllowShrinking); }
    void SetNumUnsafeInternal(int32 NewNum)
    {
        check(NewNum <= Num() && NewNum >= 0);
        TruncateTo(NewNum);
    }

    void Shrink() { Storage.shrink_to_fit(); }

    // ---- Element access ----

    ElementType& operator[](int32 Index)
    {
        RangeCheck(Index);
        return GetData()[Index];
    }

    const ElementType& operator[](int32 Index) const
    {
        RangeCheck(Index);
        return GetData()[Index];
    }

    // The element IndexFromEnd places before the end: Last() is the last element.
    ElementType& Last(int32 IndexFromEnd = 0) { return (*this)[Num() - IndexFromEnd - 1]; }
    const ElementType& Last(int32 IndexFromEnd = 0) const { return (*this)[Num() - IndexFromEnd - 1]; }
    ElementType& Top() { return Last(); }
    const ElementType& Top() const { return Last(); }

    // ---- Adding ----

    // Appends Item and returns its index.
    int32 Add(const ElementType& Item)
    {
        Storage.push_back(Item);
        return Num() - 1;
    }

    int32 Add(ElementType&& Item)
    {
        Storage.push_back(static_cast<ElementType&&>(Item));
        return Num() - 1;
    }

    ElementType& Add_GetRef(const ElementType& Item) { return (*this)[Add(Item)]; }
    ElementType& Add_GetRef(ElementType&& Item) { return (*this)[Add(static_cast<ElementType&&>(Item))]; }

    // Constructs an element at the end from Args and returns its index.
    template <typename... ArgsType> int32 Emplace(ArgsType&&... Args)
    {
        Storage.emplace_back(static_cast<ArgsType&&>(Args)...);
        return Num() - 1;
    }

    template <typename... ArgsType> ElementType& Emplace_GetRef(ArgsType&&... Args)
    {
        return (*this)[Emplace(static_cast<ArgsType&&>(Args)...)];
    }

    // Constructs an element at Index from Args, moving the later elements up.
    template <typename... ArgsType> void EmplaceAt(int32 Index, ArgsType&&... Args)
    {
        check(Index >= 0 && Index <= Num());
        Storage.emplace(Storage.begin() + Index, static_cast<ArgsType&&>(Args)...);
    }

    // Adds Item unless an equal element is present; returns the index of the one in the array.
    int32 AddUnique(const ElementType& Item)
    {
        const int32 Existing = Find(Item);
        return Existing != INDEX_NONE ? Existing : Add(Item);
    }

    int32 AddUnique(ElementType&& Item)
    {
        const int32 Existing = Find(Item);
        return Existing != INDEX_NONE ? Existing : Add(static_cast<ElementType&&>(Item));
    }

    // Appends Count value-initialised elements and returns the index of the first.
    int32 AddDefaulted(int32 Count = 1)
    {
        check(Count >= 0);
        const int32 FirstIndex = Num();
        Storage.resize(Storage.size() + static_cast<SIZE_T>(Count));
        return FirstIndex;
    }

    int32 AddZeroed(int32 Count = 1) { return AddDefaulted(Count); }
    int32 AddUninitialized(int32 Count = 1) { return AddDefaulted(Count); }
    ElementType& AddDefaulted_GetRef() { return (*this)[AddDefaulted()]; }
    ElementType& AddZeroed_GetRef() { return (*this)[AddDefaulted()]; }

    void Push(const ElementType& Item) { Add(Item); }
    void Push(ElementType&& Item) { Add(static_cast<ElementType&&>(Item)); }

    // Removes the last element and returns it.
    ElementType Pop(bool bAllowShrinking = true)
    {
        RangeCheck(0);
        ElementType Result = static_cast<ElementType&&>(Last());
        RemoveAt(Num() - 1, 1, bAllowShrinking);
        return Result;
    }

    // Appends copies of the elements of Source, which may be this array.
    template <typename OtherAllocator> void Append(const TArray<ElementType, OtherAllocator>& Source)
    {
        InsertRange(Num(), Source.GetData(), Source.Num());
    }

    void Append(TArray&& Source)
    {
        if (&Source == this)
        {
            InsertRange(Num(), GetData(), Num());
            return;
        }
        if (Storage.empty())
        {
            Storage = static_cast<std::vector<StorageElement>&&>(Source.Storage);
        }
        else
        {
            Storage.insert(Storage.end(), std::make_move_iterator(Source.Storage.begin()),
                           std::make_move_iterator(Source.Storage.end()));
        }
        Source.Storage.clear();
    }

    void Append(const ElementType* Ptr, int32 Count) { InsertRange(Num(), Ptr, Count); }

    template <typename OtherElementType>
    requires std::is_same_v<std::remove_const_t<OtherElementType>, InElementType>
    void Append(const TArrayView<OtherElementType>& View) { InsertRange(Num(), View.GetData(), View.Num()); }

    void Append(std::initializer_list<ElementType> InitList)
    {
        Storage.insert(Storage.end(), InitList.begin(), InitList.end());
    }

    template <typename OtherAllocator> TArray& operator+=(const TArray<ElementType, OtherAllocator>& Other)
    {
        Append(Other);
        return *this;
    }

    TArray& operator+=(TArray&& Other)
    {
        Append(static_cast<TArray&&>(Other));
        return *this;
    }

    TArray& operator+=(std::initializer_list<ElementType> InitList)
    {
        Append(InitList);
        return *this;
    }

    // Inserts Item at Index (0 .. Num), moving the later elements up; returns Index.
    int32 Insert(const ElementType& Item, int32 Index)
    {
        check(Index >= 0 && Index <= Num());
        Storage.insert(Storage.begin() + Index, Item);
        return Index;
    }

    int32 Insert(ElementType&& Item, int32 Index)
    {
        check(Index >= 0 && Index <= Num());
        Storage.insert(Storage.begin() + Index, static_cast<ElementType&&>(Item));
        return Index;
    }

    template <typename OtherAllocator>
    int32 Insert(const TArray<ElementType, OtherAllocator>& Items, int32 Index)
    {
        InsertRange(Index, Items.GetData(), Items.Num());
        return Index;
    }

    int32 Insert(std::initializer_list<ElementType> InitList, int32 Index)
    {
        check(Index >= 0 && Index <= Num());
        Storage.insert(Storage.begin() + Index, InitList.begin(), InitList.end());
        return Index;
    }

    int32 Insert(const ElementType* Ptr, int32 Count, int32 Index)
    {
        InsertRange(Index, Ptr, Count);
        return Index;
    }

    ElementType& Insert_GetRef(const ElementType& Item, int32 Index) { return (*this)[Insert(Item, Index)]; }

    // Inserts Count value-initialised elements at Index.
    void InsertDefaulted(int32 Index, int32 Count = 1)
    {
        check(Index >= 0 && Index <= Num() && Count >= 0);
        Storage.insert(Storage.begin() + Index, static_cast<SIZE_T>(Count), StorageElement());
    }

    void InsertZeroed(int32 Index, int32 Count = 1) { InsertDefaulted(Index, Count); }
    void InsertUninitialized(int32 Index, int32 Count = 1) { InsertDefaulted(Index, Count); }
    ElementType& InsertDefaulted_GetRef(int32 Index)
    {
        InsertDefaulted(Index);
        return (*this)[Index];
    }

    // Replaces the contents with Count copies of Element.
    void Init(const ElementType& Element, int32 Count)
    {
        check(Count >= 0);
        const ElementType Copy = Element;
        Storage.assign(static_cast<SIZE_T>(Count), Copy);
    }

    // ---- Removing ----

    // Removes Count elements starting at Index, keeping the order of the rest.
    void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
    {
        check(Count >= 0 && Index >= 0 && Index + Count <= Num());
        Storage.erase(Storage.begin() + Index, Storage.begin() + Index + Count);
        ShrinkIfEmpty(bAllowShrinking);
    }

    // Removes Count elements starting at Index by moving the last elements of the array into the
    // hole (fast, does not keep the order).
    void RemoveAtSwap(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
    {
        check(Count >= 0 && Index >= 0 && Index + Count <= Num());
        const int32 NumAfterHole = Num() - (Index + Count);
        const int32 NumToMove = Count < NumAfterHole ? Count : NumAfterHole;
        StorageElement* Data = Storage.data();
        for (int32 Offset = 0; Offset < NumToMove; ++Offset)
        {
            Data[Index + Offset] = static_cast<StorageElement&&>(Data[Num() - NumToMove + Offset]);
        }
        TruncateTo(Num() - Count);
        ShrinkIfEmpty(bAllowShrinking);
    }

    // Removes every element equal to Item, keeping the order; returns how many were removed.
    int32 Remove(const ElementType& Item)
    {
        const ElementType Copy = Item; // Item may live in this array
        return RemoveAll([&Copy](const ElementType& Element) { return Element == Copy; });
    }

    // Removes the first element equal to Item, keeping the order; returns 1 or 0.
    int32 RemoveSingle(const ElementType& Item)
    {
        const int32 Index = Find(Item);
        if (Index == INDEX_NONE)
        {
            return 0;
        }
        RemoveAt(Index);
        return 1;
    }

    // Removes every element equal to Item by swapping in the last ones; returns how many.
    int32 RemoveSwap(const ElementType& Item, bool bAllowShrinking = true)
    {
        const ElementType Copy = Item;
        return RemoveAllSwap([&Copy](const ElementType& Element) { return Element == Copy; },
                             bAllowShrinking);
    }

    int32 RemoveSingleSwap(const ElementType& Item, bool bAllowShrinking = true)
    {
        const int32 Index = Find(Item);
        if (Index == INDEX_NONE)
        {
            return 0;
        }
        RemoveAtSwap(Index, 1, bAllowShrinking);
        return 1;
    }

    // Removes every element matching Predicate, keeping the order; returns how many.
    template <typename PredicateType> int32 RemoveAll(const PredicateType& Predicate)
    {
        ElementType* Data = GetData();
        const int32 OldNum = Num();
        int32 WriteIndex = 0;
        for (int32 ReadIndex = 0; ReadIndex < OldNum; ++ReadIndex)
        {
            if (Predicate(Data[ReadIndex]))
            {
                continue;
            }
            if (WriteIndex != ReadIndex)
            {
                Data[WriteIndex] = static_cast<ElementType&&>(Data[ReadIndex]);
            }
            ++WriteIndex;
        }
        TruncateTo(WriteIndex);
        return OldNum - WriteIndex;
    }

    // Removes every element matching Predicate, each by moving the last element into its place.
    template <typename PredicateType>
    int32 RemoveAllSwap(const PredicateType& Predicate, bool bAllowShrinking = true)
    {
        const int32 OldNum = Num();
        for (int32 Index = 0; Index < Num();)
        {
            if (Predicate(GetData()[Index]))
            {
                RemoveAtSwap(Index, 1, false);
            }
            else
            {
                ++Index;
            }
        }
        ShrinkIfEmpty(bAllowShrinking);
        return OldNum - Num();
    }

    // ---- Searching ----

    // Index of the first element equal to Item, or INDEX_NONE.
    int32 Find(const ElementType& Item) const
    {
        const ElementType* Data = GetData();
        for (int32 Index = 0, Count = Num(); Index < Count; ++Index)
        {
            if (Data[Index] == Item)
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }

    bool Find(const ElementType& Item, int32& OutIndex) const
    {
        OutIndex = Find(Item);
        return OutIndex != INDEX_NONE;
    }

    int32 FindLast(const ElementType& Item) const
    {
        const ElementType* Data = GetData();
        for (int32 Index = Num() - 1; Index >= 0; --Index)
        {
            if (Data[Index] == Item)
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }

    bool FindLast(const ElementType& Item, int32& OutIndex) const
    {
        OutIndex = FindLast(Item);
        return OutIndex != INDEX_NONE;
    }

    // Index of the first element that compares equal to Key (Element == Key), or INDEX_NONE.
    template <typename KeyType> int32 IndexOfByKey(const KeyType& Key) const
    {
        return IndexOfByPredicate([&Key](const ElementType& Element) { return Element == Key; });
    }

    template <typename PredicateType> int32 IndexOfByPredicate(PredicateType Predicate) const
    {
        const ElementType* Data = GetData();
        for (int32 Index = 0, Count = Num(); Index < Count; ++Index)
        {
            if (Predicate(Data[Index]))
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }

    // Index of the last element matching Predicate, or INDEX_NONE.
    template <typename PredicateType> int32 FindLastByPredicate(PredicateType Predicate) const
    {
        const ElementType* Data = GetData();
        for (int32 Index = Num() - 1; Index >= 0; --Index)
        {
            if (Predicate(Data[Index]))
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }

    // The first element that compares equal to Key, or null.
    template <typename KeyType> ElementType* FindByKey(const KeyType& Key)
    {
        return PointerAt(IndexOfByKey(Key));
    }
    template <typename KeyType> const ElementType* FindByKey(const KeyType& Key) const
    {
        return PointerAt(IndexOfByKey(Key));
    }

    // The first element matching Predicate, or null.
    template <typename PredicateType> ElementType* FindByPredicate(PredicateType Predicate)
    {
        return PointerAt(IndexOfByPredicate(Predicate));
    }
    template <typename PredicateType> const ElementType* FindByPredicate(PredicateType Predicate) const
    {
        return PointerAt(IndexOfByPredicate(Predicate));
    }

    template <typename KeyType> bool Contains(const KeyType& Key) const
    {
        return IndexOfByKey(Key) != INDEX_NONE;
    }

    template <typename PredicateType> bool ContainsByPredicate(PredicateType Predicate) const
    {
        return IndexOfByPredicate(Predicate) != INDEX_NONE;
    }

    // A new array of the elements matching Predicate, in order.
    template <typename PredicateType> TArray FilterByPredicate(PredicateType Predicate) const
    {
        TArray Result;
        for (const ElementType& Element : *this)
        {
            if (Predicate(Element))
            {
                Result.Add(Element);
            }
        }
        return Result;
    }

    // ---- Ordering ----

    void Swap(int32 FirstIndex, int32 SecondIndex)
    {
        RangeCheck(FirstIndex);
        RangeCheck(SecondIndex);
        if (FirstIndex != SecondIndex)
        {
            ::Swap(GetData()[FirstIndex], GetData()[SecondIndex]);
        }
    }

    void SwapMemory(int32 FirstIndex, int32 SecondIndex) { Swap(FirstIndex, SecondIndex); }

    // The engine's introspective sort (unstable), by operator< or by Predicate as "less".
    void Sort() { ::Sort(GetData(), Num()); }
    template <typename PredicateType> void Sort(const PredicateType& Predicate)
    {
        ::Sort(GetData(), Num(), Predicate);
    }

    // Sort that keeps equal elements in their original order.
    void StableSort() { ::StableSort(GetData(), Num()); }
    template <typename PredicateType> void StableSort(const PredicateType& Predicate)
    {
        ::StableSort(GetData(), Num(), Predicate);
    }

    // Heap sort (unstable). Arrays of pointers are sorted by the pointed-at values.
    void HeapSort() { HeapSort(TLess<>()); }
    template <typename PredicateType> void HeapSort(const PredicateType& Predicate)
    {
        AlgoImpl::TDereferenceWrapper<const PredicateType> Less{Predicate};
        AlgoImpl::HeapSort(GetData(), Num(), Less);
    }

    // ---- Binary heap (the least element, by Predicate as "less", on top) ----
    // Arrays of pointers compare the pointed-at values, as Sort does.

    void Heapify() { Heapify(TLess<>()); }
    template <typename PredicateType> void Heapify(const PredicateType& Predicate)
    {
        auto Less = HeapLess(Predicate);
        AlgoImpl::Heapify(GetData(), Num(), Less);
    }

    // Adds Item to the heap; returns its index.
    int32 HeapPush(const ElementType& Item) { return HeapPush(ElementType(Item), TLess<>()); }
    int32 HeapPush(ElementType&& Item) { return HeapPush(static_cast<ElementType&&>(Item), TLess<>()); }
    template <typename PredicateType> int32 HeapPush(const ElementType& Item, const PredicateType& Predicate)
    {
        return HeapPush(ElementType(Item), Predicate);
    }
    template <typename PredicateType> int32 HeapPush(ElementType&& Item, const PredicateType& Predicate)
    {
        Add(static_cast<ElementType&&>(Item));
        auto Less = HeapLess(Predicate);
        return AlgoImpl::HeapSiftUp(GetData(), 0, Num() - 1, Less);
    }

    // Removes the top of the heap into OutItem.
    void HeapPop(ElementType& OutItem, bool bAllowShrinking = true)
    {
        HeapPop(OutItem, TLess<>(), bAllowShrinking);
    }
    template <typename PredicateType>
    void HeapPop(ElementType& OutItem, const PredicateType& Predicate, bool bAllowShrinking = true)
    {
        OutItem = static_cast<ElementType&&>((*this)[0]);
        HeapRemoveAt(0, Predicate, bAllowShrinking);
    }

    void HeapPopDiscard(bool bAllowShrinking = true) { HeapRemoveAt(0, TLess<>(), bAllowShrinking); }
    template <typename PredicateType>
    void HeapPopDiscard(const PredicateType& Predicate, bool bAllowShrinking = true)
    {
        HeapRemoveAt(0, Predicate, bAllowShrinking);
    }

    ElementType& HeapTop() { return (*this)[0]; }
    const ElementType& HeapTop() const { return (*this)[0]; }

    // Removes the element at Index and restores the heap.
    void HeapRemoveAt(int32 Index, bool bAllowShrinking = true)
    {
        HeapRemoveAt(Index, TLess<>(), bAllowShrinking);
    }
    template <typename PredicateType>
    void HeapRemoveAt(int32 Index, const PredicateType& Predicate, bool bAllowShrinking = true)
    {
        RemoveAtSwap(Index, 1, bAllowShrinking);
        if (Index >= Num())
        {
            return;
        }
        auto Less = HeapLess(Predicate);
        AlgoImpl::HeapSiftDown(GetData(), Index, Num(), Less);
        AlgoImpl::HeapSiftUp(GetData(), 0, Index, Less);
    }

    // ---- Comparison and iteration ----

    // Only for elements that compare with ==, so that "is this array comparable" answers truly
    // (a struct holding a TArray of a type without == gets no defaulted == either).
    bool operator==(const TArray& Other) const requires ArrayImpl::CEqualityComparable<ElementType>
    {
        if (Num() != Other.Num())
        {
            return false;
        }
        for (int32 Index = 0, Count = Num(); Index < Count; ++Index)
        {
            if (!(GetData()[Index] == Other.GetData()[Index]))
            {
                return false;
            }
        }
        return true;
    }

    bool operator!=(const TArray& Other) const requires ArrayImpl::CEqualityComparable<ElementType>
    {
        return !(*this == Other);
    }

    // Range-for support; the array must not change during the walk (checked).
    using RangedForIteratorType = TCheckedArrayIterator<const TArray, ElementType>;
    using RangedForConstIteratorType = TCheckedArrayIterator<const TArray, const ElementType>;

    RangedForIteratorType begin() { return RangedForIteratorType(this, GetData()); }
    RangedForIteratorType end() { return RangedForIteratorType(this, GetData() + Num()); }
    RangedForConstIteratorType begin() const { return RangedForConstIteratorType(this, GetData()); }
    RangedForConstIteratorType end() const { return RangedForConstIteratorType(this, GetData() + Num()); }

    TIterator CreateIterator() { return TIterator(*this); }
    TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

private:
    // The heap functions of Sorting.h keep the greatest element on top; reversing the predicate
    // keeps the least one there, as the engine's array heap does.
    template <typename PredicateType> static auto HeapLess(const PredicateType& Predicate)
    {
        return [&Predicate](const ElementType& A, const ElementType& B)
        { return AlgoImpl::TDereferenceWrapper<const PredicateType>{Predicate}(B, A); };
    }

    // Inserts copies of Count elements starting at Ptr, which may point into this array.
    void InsertRange(int32 Index, const ElementType* Ptr, int32 Count)
    {
        check(Index >= 0 && Index <= Num() && Count >= 0 && (Ptr != nullptr || Count == 0));
        const UPTRINT Address = reinterpret_cast<UPTRINT>(Ptr);
        const UPTRINT Begin = reinterpret_cast<UPTRINT>(GetData());
        if (Count > 0 && Address >= Begin && Address < Begin + Storage.size() * sizeof(StorageElement))
        {
            const TArray Copy(Ptr, Count);
            InsertRange(Index, Copy.GetData(), Count);
            return;
        }
        Storage.insert(Storage.begin() + Index, Ptr, Ptr + Count);
    }

    ElementType* PointerAt(int32 Index) { return Index == INDEX_NONE ? nullptr : GetData() + Index; }
    const ElementType* PointerAt(int32 Index) const
    {
        return Index == INDEX_NONE ? nullptr : GetData() + Index;
    }

    // Drops the elements from NewNum on. Unlike resize, this asks nothing of the element type, so
    // the removing operations work for types without a default constructor.
    void TruncateTo(int32 NewNum) { Storage.erase(Storage.begin() + NewNum, Storage.end()); }

    void ShrinkIfEmpty(bool bAllowShrinking)
    {
        if (bAllowShrinking && Storage.empty())
        {
            Storage.shrink_to_fit();
        }
    }

    std::vector<StorageElement> Storage;
};

// An array whose elements live in it even when small; here an ordinary TArray (see
// ContainerAllocationPolicies.h).
template <typename T, int32 NumInlineElements>
using TInlineArray = TArray<T, TInlineAllocator<NumInlineElements>>;

// Hash of the elements in order; arrays that compare equal hash equal.
template <typename ElementType, typename Allocator>
uint32 GetTypeHash(const TArray<ElementType, Allocator>& Array)
{
    uint32 Hash = 0;
    for (const ElementType& Element : Array)
    {
        Hash = HashCombineFast(Hash, GetTypeHash(Element));
    }
    return Hash;
}
