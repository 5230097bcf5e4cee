// TUniquePtr: sole ownership of a heap object, std::unique_ptr with the engine's names (Get,
// IsValid, Reset, Release). MakeUnique constructs the object.
#pragma once

#include "CoreTypes.h"

#include <memory>
#include <utility>

template <typename T, typename Deleter = std::default_delete<T>>
class TUniquePtr : public std::unique_ptr<T, Deleter>
{
    using Super = std::unique_ptr<T, Deleter>;

public:
    using Super::Super;

    TUniquePtr() = default;
    TUniquePtr(Super&& Other) noexcept : Super(std::move(Other)) {}

    template <typename U, typename E>
    TUniquePtr(TUniquePtr<U, E>&& Other) noexcept : Super(static_cast<std::unique_ptr<U, E>&&>(Other))
    {
    }

    auto* Get() const { return Super::get(); }
    bool IsValid() const { return Super::get() != nullptr; }

    // Destroys the held object (if any) and holds NewPtr.
    void Reset(typename Super::pointer NewPtr = typename Super::pointer()) { Super::reset(NewPtr); }

    // Gives up ownership without destroying the object.
    auto* Release() { return Super::release(); }
};

template <typename T, typename... ArgTypes>
requires(!std::is_array_v<T>) TUniquePtr<T> MakeUnique(ArgTypes&&... Args)
{
    return TUniquePtr<T>(new T(std::forward<ArgTypes>(Args)...));
}

// An array of Count value-initialised elements.
template <typename T>
requires std::is_unbounded_array_v<T> TUniquePtr<T> MakeUnique(SIZE_T Count)
{
    return TUniquePtr<T>(new std::remove_extent_t<T>[Count]());
}
