// TTuple, a fixed group of values, and TPair, the two-element tuple whose members are Key and
// Value (the element type of TMap). Both work with structured bindings:
//     for (auto& [Key, Value] : Map) ...
// Tuples compare member by member and hash with HashCombine of their members' hashes.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

// Stores a fixed list of values in a std::tuple, except that a partial specialisation for exactly
// two types keeps two named members and has no Elements. Both forms offer the same Get, Num and
// ApplyAfter, so the get overloads work on either without knowing the storage, while GetTypeHash
// reads the storage and needs one overload per form. For structured bindings, the std traits give
// the number and types of the members and get fetches each one.
template <typename... Types> struct TTuple
{
    std::tuple<Types...> Elements;

    TTuple() = default;

    // A single argument that is itself this TTuple is excluded; otherwise copying a non-const
    // TTuple<int32> would match here better than the copy constructor and try to build the int32
    // from a tuple.
    template <typename... ArgTypes>
    requires(sizeof...(ArgTypes) == sizeof...(Types) && sizeof...(Types) > 0 &&
             !(sizeof...(ArgTypes) == 1 && (std::is_same_v<std::decay_t<ArgTypes>, TTuple> && ...)))
        TTuple(ArgTypes&&... Args)
        : Elements(std::forward<ArgTypes>(Args)...)
    {
    }

    template <int32 Index> auto& Get() & { return std::get<Index>(Elements); }
    template <int32 Index> const auto& Get() const& { return std::get<Index>(Elements); }
    template <int32 Index> auto&& Get() && { return std::get<Index>(std::move(Elements)); }

    static constexpr int32 Num() { return static_cast<int32>(sizeof...(Types)); }

    // Calls Function with the members as arguments.
    template <typename FunctionType> decltype(auto) ApplyAfter(FunctionType&& Function) const
    {
        return std::apply(std::forward<FunctionType>(Function), Elements);
    }

    bool operator==(const TTuple& Other) const { return Elements == Other.Elements; }
    bool operator!=(const TTuple& Other) const { return !(*this == Other); }
    bool operator<(const TTuple& Other) const { return Elements < Other.Elements; }
};

template <typename KeyType, typename ValueType> struct TTuple<KeyType, ValueType>
{
    KeyType Key{};
    ValueType Value{};

    TTuple() = default;

    template <typename KeyArgType, typename ValueArgType>
    TTuple(KeyArgType&& InKey, ValueArgType&& InValue)
        : Key(std::forward<KeyArgType>(InKey)), Value(std::forward<ValueArgType>(InValue))
    {
    }

    // Converts member by member from a pair of other types; for the same types the implicit copy
    // constructor wins, being no template.
    template <typename OtherKeyType, typename OtherValueType>
    TTuple(const TTuple<OtherKeyType, OtherValueType>& Other) : Key(Other.Key), Value(Other.Value)
    {
    }

    template <int32 Index> auto& Get() &
    {
        // The discarded branch takes no part in deducing the return type, so Key and Value may
        // have different types.
        if constexpr (Index == 0)
        {
            return Key;
        }
        else
        {
            return Value;
        }
    }

    template <int32 Index> const auto& Get() const&
    {
        if constexpr (Index == 0)
        {
            return Key;
        }
        else
        {
            return Value;
        }
    }

    template <int32 Index> auto&& Get() &&
    {
        if constexpr (Index == 0)
        {
            return std::move(Key);
        }
        else
        {
            return std::move(Value);
        }
    }

    static constexpr int32 Num() { return 2; }

    template <typename FunctionType> decltype(auto) ApplyAfter(FunctionType&& Function) const
    {
        return std::forward<FunctionType>(Function)(Key, Value);
    }

    bool operator==(const TTuple& Other) const { return Key == Other.Key && Value == Other.Value; }
    bool operator!=(const TTuple& Other) const { return !(*this == Other); }
    // Orders by Key, then by Value, using only operator< of each type: (1, 9) < (2, 0) is decided
    // by the keys, while (1, 3) < (1, 5) finds neither key smaller and compares 3 with 5.
    bool operator<(const TTuple& Other) const
    {
        if (Key < Other.Key)
        {
            return true;
        }
        if (Other.Key < Key)
        {
            return false;
        }
        return Value < Other.Value;
    }
};

template <typename KeyType, typename ValueType> using TPair = TTuple<KeyType, ValueType>;

// Builds a tuple of copies of the arguments.
template <typename... Types> TTuple<std::decay_t<Types>...> MakeTuple(Types&&... Args)
{
    return TTuple<std::decay_t<Types>...>(std::forward<Types>(Args)...);
}

inline TTuple<> MakeTuple()
{
    return TTuple<>();
}

// More specialised than the overload below, so pairs come here; that one mixes in a starting 0 and
// would give a pair a different hash.
template <typename KeyType, typename ValueType> uint32 GetTypeHash(const TTuple<KeyType, ValueType>& Pair)
{
    return HashCombine(GetTypeHash(Pair.Key), GetTypeHash(Pair.Value));
}

template <typename... Types> uint32 GetTypeHash(const TTuple<Types...>& Tuple)
{
    uint32 Hash = 0;
    // The comma fold runs left to right, so hashes h0 and h1 give HashCombine(HashCombine(0, h0),
    // h1) and member order affects the result.
    std::apply([&Hash](const auto&... Members) { ((Hash = HashCombine(Hash, GetTypeHash(Members))), ...); },
               Tuple.Elements);
    return Hash;
}

// Structured-binding support.
template <std::size_t Index, typename... Types> decltype(auto) get(TTuple<Types...>& Tuple)
{
    return Tuple.template Get<static_cast<int32>(Index)>();
}

template <std::size_t Index, typename... Types> decltype(auto) get(const TTuple<Types...>& Tuple)
{
    return Tuple.template Get<static_cast<int32>(Index)>();
}

template <std::size_t Index, typename... Types> decltype(auto) get(TTuple<Types...>&& Tuple)
{
    // Tuple is an lvalue by name, so std::move is needed to select the && overload of Get.
    return std::move(Tuple).template Get<static_cast<int32>(Index)>();
}

// Without this, a binding would split the struct into its data members, and a three-element tuple
// has just one, Elements.
template <typename... Types>
struct std::tuple_size<TTuple<Types...>> : std::integral_constant<std::size_t, sizeof...(Types)>
{
};

template <std::size_t Index, typename... Types> struct std::tuple_element<Index, TTuple<Types...>>
{
    using type = std::tuple_element_t<Index, std::tuple<Types...>>;
};
