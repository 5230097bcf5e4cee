// TOptional: a value that may be unset, a thin wrapper over std::optional with the engine's names.
// GetValue checks that a value is set; Get(Default) is the safe read.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <concepts>
#include <optional>
#include <utility>

// Tag for an unset TOptional: `TOptional<int32> Value = NullOpt;`.
struct CORE_API FNullOpt
{
    explicit constexpr FNullOpt(int) {}
};
inline constexpr FNullOpt NullOpt{0};

template <typename OptionalType> class TOptional
{
public:
    using ElementType = OptionalType;

    TOptional() = default;
    TOptional(FNullOpt) {}
    TOptional(const OptionalType& InValue) : Value(InValue) {}
    TOptional(OptionalType&& InValue) : Value(std::move(InValue)) {}

    template <typename... ArgTypes>
    explicit TOptional(std::in_place_t, ArgTypes&&... Args)
        : Value(std::in_place, std::forward<ArgTypes>(Args)...)
    {
    }

    TOptional& operator=(const OptionalType& InValue)
    {
        Value = InValue;
        return *this;
    }

    TOptional& operator=(OptionalType&& InValue)
    {
        Value = std::move(InValue);
        return *this;
    }

    TOptional& operator=(FNullOpt)
    {
        Value.reset();
        return *this;
    }

    // Destroys any value and constructs a new one from Args.
    template <typename... ArgTypes> OptionalType& Emplace(ArgTypes&&... Args)
    {
        return Value.emplace(std::forward<ArgTypes>(Args)...);
    }

    void Reset() { Value.reset(); }

    bool IsSet() const { return Value.has_value(); }
    explicit operator bool() const { return Value.has_value(); }

    // The value, which must be set.
    OptionalType& GetValue()
    {
        check(IsSet());
        return *Value;
    }

    const OptionalType& GetValue() const
    {
        check(IsSet());
        return *Value;
    }

    // A copy of the value, or of DefaultValue when unset.
    OptionalType Get(const OptionalType& DefaultValue) const { return Value ? *Value : DefaultValue; }

    OptionalType* GetPtrOrNull() { return Value ? &*Value : nullptr; }
    const OptionalType* GetPtrOrNull() const { return Value ? &*Value : nullptr; }

    OptionalType& operator*() { return GetValue(); }
    const OptionalType& operator*() const { return GetValue(); }
    OptionalType* operator->() { return &GetValue(); }
    const OptionalType* operator->() const { return &GetValue(); }

    // Unset optionals are equal; a set one equals only a set one with an equal value. Only for
    // values that compare with ==.
    bool operator==(const TOptional& Other) const requires std::equality_comparable<OptionalType>
    {
        return Value == Other.Value;
    }
    bool operator!=(const TOptional& Other) const requires std::equality_comparable<OptionalType>
    {
        return !(*this == Other);
    }

private:
    std::optional<OptionalType> Value;
};

template <typename OptionalType> uint32 GetTypeHash(const TOptional<OptionalType>& Optional)
{
    return Optional.IsSet() ? GetTypeHash(Optional.GetValue()) : 0;
}
