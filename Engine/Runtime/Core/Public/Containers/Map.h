// TMap: a map from unique keys to values with hash lookup and insertion-ordered iteration.
//
// The pairs live in a TSet (Containers/Set.h): iteration visits them in slot order, which is
// insertion order except that an addition reuses the slot most recently freed by a removal. So
// after adding a, b, c, removing b and adding d, iteration gives a, d, c.
//
// Rules a caller must know:
// - Keys hash with GetTypeHash and compare with operator== (see Templates/TypeHash.h).
// - Add on a key already present replaces the pair (key and value) in its slot.
// - Adding may reallocate: pointers from Find and references from Add do not survive the next
//   addition.
// - Range-for yields TPair<KeyType, ValueType>& with .Key and .Value; never change the key.
// - Adding or removing while a range-for walks the map is a fatal error (checked); use
//   CreateIterator and RemoveCurrent to remove while walking.
#pragma once

#include "Containers/Array.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Containers/Set.h"
#include "CoreTypes.h"
#include "Templates/Tuple.h"

#include <initializer_list>
#include <utility>

// Keys of a map's pair set: the pair's Key.
template <typename KeyType, typename ValueType> struct TDefaultMapKeyFuncs
{
    using KeyInitType = const KeyType&;
    using ElementType = TPair<KeyType, ValueType>;

    static KeyInitType GetSetKey(const ElementType& Element) { return Element.Key; }
    static bool Matches(KeyInitType A, KeyInitType B) { return A == B; }
    static uint32 GetKeyHash(KeyInitType Key) { return GetTypeHash(Key); }
};

template <typename InKeyType, typename InValueType, typename SetAllocator = FDefaultSetAllocator,
          typename KeyFuncs = TDefaultMapKeyFuncs<InKeyType, InValueType>>
class TMap
{
public:
    using KeyType = InKeyType;
    using ValueType = InValueType;
    using ElementType = TPair<KeyType, ValueType>;
    using KeyInitType = typename KeyFuncs::KeyInitType;

private:
    using FPairSet = TSet<ElementType, KeyFuncs, SetAllocator>;

    template <typename MapType, typename SetIteratorType, typename PairRefType> class TBaseIterator
    {
    public:
        explicit TBaseIterator(MapType& InMap) : Map(InMap), PairIt(InMap.Pairs.CreateIterator()) {}
        TBaseIterator(MapType& InMap, const SetIteratorType& InPairIt) : Map(InMap), PairIt(InPairIt) {}

        TBaseIterator& operator++()
        {
            ++PairIt;
            return *this;
        }

        explicit operator bool() const { return static_cast<bool>(PairIt); }
        PairRefType& operator*() const { return *PairIt; }
        PairRefType* operator->() const { return &*PairIt; }
        decltype(auto) Key() const { return (PairIt->Key); }
        decltype(auto) Value() const { return (PairIt->Value); }
        FSetElementId GetId() const { return PairIt.GetId(); }
        bool operator==(const TBaseIterator& Other) const { return PairIt == Other.PairIt; }
        bool operator!=(const TBaseIterator& Other) const { return PairIt != Other.PairIt; }

    protected:
        MapType& Map;
        SetIteratorType PairIt;
    };

public:
    class TIterator : public TBaseIterator<TMap, typename FPairSet::TIterator, ElementType>
    {
    public:
        using TBaseIterator<TMap, typename FPairSet::TIterator, ElementType>::TBaseIterator;

        // Removes the current pair; the next ++ reaches the pair after it.
        void RemoveCurrent() { this->PairIt.RemoveCurrent(); }
    };

    class TConstIterator
        : public TBaseIterator<const TMap, typename FPairSet::TConstIterator, const ElementType>
    {
    public:
        explicit TConstIterator(const TMap& InMap)
            : TBaseIterator<const TMap, typename FPairSet::TConstIterator, const ElementType>(
                  InMap, InMap.Pairs.CreateConstIterator())
        {
        }
    };

    TMap() = default;

    TMap(std::initializer_list<ElementType> InitList)
    {
        Reserve(static_cast<int32>(InitList.size()));
        for (const ElementType& Pair : InitList)
        {
            Add(Pair.Key, Pair.Value);
        }
    }

    // ---- Size ----

    int32 Num() const { return Pairs.Num(); }
    bool IsEmpty() const { return Pairs.IsEmpty(); }
    void Empty(int32 ExpectedNumElements = 0) { Pairs.Empty(ExpectedNumElements); }
    void Reset() { Pairs.Reset(); }
    void Reserve(int32 ExpectedNumElements) { Pairs.Reserve(ExpectedNumElements); }
    void Shrink() { Pairs.Shrink(); }
    void Compact() { Pairs.Compact(); }
    void CompactStable() { Pairs.CompactStable(); }

    // ---- Adding ----

    // Sets the value of Key (adding the pair or replacing it in place); returns the value.
    ValueType& Add(const KeyType& Key, const ValueType& Value) { return Emplace(Key, Value); }
    ValueType& Add(const KeyType& Key, ValueType&& Value) { return Emplace(Key, std::move(Value)); }
    ValueType& Add(KeyType&& Key, const ValueType& Value) { return Emplace(std::move(Key), Value); }
    ValueType& Add(KeyType&& Key, ValueType&& Value) { return Emplace(std::move(Key), std::move(Value)); }

    // Sets the value of Key to a value-initialised one.
    ValueType& Add(const KeyType& Key) { return Emplace(Key); }
    ValueType& Add(KeyType&& Key) { return Emplace(std::move(Key)); }

    ValueType& Add(const ElementType& Pair) { return Emplace(Pair.Key, Pair.Value); }

    template <typename KeyArgType, typename... ValueArgTypes>
    ValueType& Emplace(KeyArgType&& Key, ValueArgTypes&&... ValueArgs)
    {
        const FSetElementId Id = Pairs.Emplace(
            ElementType(std::forward<KeyArgType>(Key), ValueType(std::forward<ValueArgTypes>(ValueArgs)...)));
        return Pairs[Id].Value;
    }

    // The value of Key, adding a value-initialised one if Key is missing.
    ValueType& FindOrAdd(const KeyType& Key)
    {
        if (ValueType* Found = Find(Key))
        {
            return *Found;
        }
        return Emplace(Key);
    }

    ValueType& FindOrAdd(KeyType&& Key)
    {
        if (ValueType* Found = Find(Key))
        {
            return *Found;
        }
        return Emplace(std::move(Key));
    }

    // The value of Key, adding Value for it if Key is missing.
    template <typename ValueArgType> ValueType& FindOrAdd(const KeyType& Key, ValueArgType&& Value)
    {
        if (ValueType* Found = Find(Key))
        {
            return *Found;
        }
        return Emplace(Key, std::forward<ValueArgType>(Value));
    }

    // Adds every pair of Other, replacing the values of keys present in both.
    void Append(const TMap& Other)
    {
        Reserve(Num() + Other.Num());
        for (const ElementType& Pair : Other)
        {
            Add(Pair.Key, Pair.Value);
        }
    }

    void Append(TMap&& Other)
    {
        Reserve(Num() + Other.Num());
        for (ElementType& Pair : Other)
        {
            Add(std::move(Pair.Key), std::move(Pair.Value));
        }
        Other.Reset();
    }

    // ---- Removing ----

    // Removes the pair of Key; returns how many were removed (0 or 1).
    int32 Remove(KeyInitType Key) { return Pairs.Remove(Key); }

    // Removes the pair of Key, which must be present, and returns its value.
    ValueType FindAndRemoveChecked(KeyInitType Key)
    {
        ValueType* Found = Find(Key);
        check(Found != nullptr);
        ValueType Result = std::move(*Found);
        Pairs.Remove(Key);
        return Result;
    }

    // Removes the pair of Key, moving its value to OutRemovedValue; false when Key is missing.
    bool RemoveAndCopyValue(KeyInitType Key, ValueType& OutRemovedValue)
    {
        ValueType* Found = Find(Key);
        if (!Found)
        {
            return false;
        }
        OutRemovedValue = std::move(*Found);
        Pairs.Remove(Key);
        return true;
    }

    // ---- Lookup ----

    bool Contains(KeyInitType Key) const { return Pairs.Contains(Key); }

    // The value of Key, or null.
    ValueType* Find(KeyInitType Key)
    {
        ElementType* Pair = Pairs.Find(Key);
        return Pair ? &Pair->Value : nullptr;
    }

    const ValueType* Find(KeyInitType Key) const
    {
        const ElementType* Pair = Pairs.Find(Key);
        return Pair ? &Pair->Value : nullptr;
    }

    // A copy of the value of Key, or a value-initialised value when Key is missing.
    ValueType FindRef(KeyInitType Key) const
    {
        const ValueType* Found = Find(Key);
        return Found ? *Found : ValueType();
    }

    ValueType FindRef(KeyInitType Key, ValueType Default) const
    {
        const ValueType* Found = Find(Key);
        return Found ? *Found : Default;
    }

    // The value of Key, which must be present.
    ValueType& FindChecked(KeyInitType Key)
    {
        ValueType* Found = Find(Key);
        check(Found != nullptr);
        return *Found;
    }

    const ValueType& FindChecked(KeyInitType Key) const
    {
        const ValueType* Found = Find(Key);
        check(Found != nullptr);
        return *Found;
    }

    ValueType& operator[](KeyInitType Key) { return FindChecked(Key); }
    const ValueType& operator[](KeyInitType Key) const { return FindChecked(Key); }

    // The key of the first pair (in iteration order) whose value equals Value, or null.
    const KeyType* FindKey(const ValueType& Value) const
    {
        for (const ElementType& Pair : Pairs)
        {
            if (Pair.Value == Value)
            {
                return &Pair.Key;
            }
        }
        return nullptr;
    }

    // ---- Whole-map operations ----

    // Fills OutKeys with the keys in iteration order; returns their number.
    int32 GetKeys(TArray<KeyType>& OutKeys) const
    {
        GenerateKeyArray(OutKeys);
        return OutKeys.Num();
    }

    int32 GetKeys(TSet<KeyType>& OutKeys) const
    {
        OutKeys.Reset();
        for (const ElementType& Pair : Pairs)
        {
            OutKeys.Add(Pair.Key);
        }
        return OutKeys.Num();
    }

    void GenerateKeyArray(TArray<KeyType>& OutArray) const
    {
        OutArray.Empty(Num());
        for (const ElementType& Pair : Pairs)
        {
            OutArray.Add(Pair.Key);
        }
    }

    void GenerateValueArray(TArray<ValueType>& OutArray) const
    {
        OutArray.Empty(Num());
        for (const ElementType& Pair : Pairs)
        {
            OutArray.Add(Pair.Value);
        }
    }

    // A new map of the pairs matching Predicate (called with the pair), in order.
    template <typename PredicateType> TMap FilterByPredicate(PredicateType Predicate) const
    {
        TMap Result;
        for (const ElementType& Pair : Pairs)
        {
            if (Predicate(Pair))
            {
                Result.Add(Pair.Key, Pair.Value);
            }
        }
        return Result;
    }

    // Whether both maps hold the same keys with equal values, whatever their order.
    bool OrderIndependentCompareEqual(const TMap& Other) const
    {
        if (Num() != Other.Num())
        {
            return false;
        }
        for (const ElementType& Pair : Pairs)
        {
            const ValueType* OtherValue = Other.Find(Pair.Key);
            if (!OtherValue || !(*OtherValue == Pair.Value))
            {
                return false;
            }
        }
        return true;
    }

    // Sort the storage with the engine's introspective sort, so iteration follows Predicate on the
    // keys (KeySort) or the values (ValueSort).
    template <typename PredicateType> void KeySort(const PredicateType& Predicate)
    {
        Pairs.Sort([&Predicate](const ElementType& A, const ElementType& B)
                   { return Predicate(A.Key, B.Key); });
    }

    template <typename PredicateType> void ValueSort(const PredicateType& Predicate)
    {
        Pairs.Sort([&Predicate](const ElementType& A, const ElementType& B)
                   { return Predicate(A.Value, B.Value); });
    }

    template <typename PredicateType> void KeyStableSort(const PredicateType& Predicate)
    {
        Pairs.StableSort([&Predicate](const ElementType& A, const ElementType& B)
                         { return Predicate(A.Key, B.Key); });
    }

    template <typename PredicateType> void ValueStableSort(const PredicateType& Predicate)
    {
        Pairs.StableSort([&Predicate](const ElementType& A, const ElementType& B)
                         { return Predicate(A.Value, B.Value); });
    }

    // ---- Iteration ----

    TIterator CreateIterator() { return TIterator(*this); }
    TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

    // Range-for support; the map must not change during the walk (checked).
    typename FPairSet::TRangedForIterator begin() { return Pairs.begin(); }
    typename FPairSet::TRangedForIterator end() { return Pairs.end(); }
    typename FPairSet::TRangedForConstIterator begin() const { return Pairs.begin(); }
    typename FPairSet::TRangedForConstIterator end() const { return Pairs.end(); }

private:
    FPairSet Pairs;
};
