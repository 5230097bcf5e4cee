// The engine's small generic helpers: MoveTemp, Forward, Swap, Exchange and friends. They are thin
// names over the standard library so that code written in the engine's idiom reads unchanged.
#pragma once

#include "CoreTypes.h"

#include <type_traits>
#include <utility>

// Casts to an rvalue reference; the engine's spelling of std::move.
template <typename T> constexpr std::remove_reference_t<T>&& MoveTemp(T&& Obj) noexcept
{
    return static_cast<std::remove_reference_t<T>&&>(Obj);
}

// Like MoveTemp, but copies when the argument is const instead of failing.
template <typename T> constexpr std::remove_reference_t<T>&& MoveTempIfPossible(T&& Obj) noexcept
{
    return static_cast<std::remove_reference_t<T>&&>(Obj);
}

// Perfect forwarding, the engine's spelling of std::forward.
template <typename T> constexpr T&& Forward(std::remove_reference_t<T>& Obj) noexcept
{
    return static_cast<T&&>(Obj);
}

template <typename T> constexpr T&& Forward(std::remove_reference_t<T>&& Obj) noexcept
{
    return static_cast<T&&>(Obj);
}

// Swaps two values by moving.
template <typename T> constexpr void Swap(T& A, T& B) noexcept(std::is_nothrow_move_constructible_v<T>)
{
    T Temp = static_cast<T&&>(A);
    A = static_cast<T&&>(B);
    B = static_cast<T&&>(Temp);
}

// Assigns NewValue to Obj and returns the old value.
template <typename T, typename U = T> constexpr T Exchange(T& Obj, U&& NewValue)
{
    T OldValue = static_cast<T&&>(Obj);
    Obj = static_cast<U&&>(NewValue);
    return OldValue;
}

// Copies its argument into a temporary; handy for passing a copy of an element of the container
// that is being modified.
template <typename T> constexpr std::decay_t<T> CopyTemp(T&& Value)
{
    return static_cast<T&&>(Value);
}

// Number of elements of a C array.
template <typename T, SIZE_T N> constexpr int32 UE_ARRAY_COUNT_HELPER(const T (&)[N])
{
    return static_cast<int32>(N);
}
#define UE_ARRAY_COUNT(Array) UE_ARRAY_COUNT_HELPER(Array)

// Equal to the standard's "less" and "greater" function objects, spelled the engine's way.
template <typename T = void> struct TLess
{
    constexpr bool operator()(const T& A, const T& B) const { return A < B; }
};

template <> struct TLess<void>
{
    template <typename T, typename U> constexpr bool operator()(const T& A, const U& B) const
    {
        return A < B;
    }
};

template <typename T = void> struct TGreater
{
    constexpr bool operator()(const T& A, const T& B) const { return B < A; }
};

template <> struct TGreater<void>
{
    template <typename T, typename U> constexpr bool operator()(const T& A, const U& B) const
    {
        return B < A;
    }
};
