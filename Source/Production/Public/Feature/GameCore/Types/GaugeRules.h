// The rules FloatVariable and IntegerVariable share: a value kept inside [Min, Max] (upper bound
// first, then the lower, so Min wins when Min > Max), written only on a real change. Each rule
// answers whether it changed the value; the caller broadcasts then.
//
// A NaN, old or new, counts as no change, so no rule ever stores a NaN. Integer sums saturate at
// the ends of the number type's range instead of overflowing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace GaugeRules
{
template <class T> T Limit(T V, T Min, T Max)
{
    return std::max(std::min(V, Max), Min);
}

template <class T> bool IsNaN(T V)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        return std::isnan(V);
    }
    else
    {
        (void)V;
        return false;
    }
}

template <class T> bool Store(T& Value, T NewValue)
{
    if (IsNaN(Value) || IsNaN(NewValue) || NewValue == Value)
    {
        return false;
    }
    Value = NewValue;
    return true;
}

// A + B kept inside the range of T (integers saturate; floats add plainly).
template <class T> T SaturatingAdd(T A, T B)
{
    if constexpr (std::is_integral_v<T>)
    {
        const int64_t Sum = int64_t(A) + int64_t(B);
        return T(std::clamp<int64_t>(Sum, int64_t(std::numeric_limits<T>::min()),
                                     int64_t(std::numeric_limits<T>::max())));
    }
    else
    {
        return A + B;
    }
}

template <class T> bool SetValue(T& Value, T Min, T Max, T V)
{
    return Store(Value, Limit(V, Min, Max));
}

// Lowering the maximum below the value pulls the value down (not below Min); raising it, or
// lowering it to a point still above the value, leaves the value alone.
template <class T> bool SetMaxValue(T& Value, T Min, T& Max, T NewMax)
{
    if (NewMax == Max)
    {
        return false;
    }
    Max = NewMax;
    if (!(Value > NewMax))
    {
        return false;
    }
    return Store(Value, std::max(Min, NewMax));
}

template <class T> bool ResetValue(T& Value, T Min, T Max, bool bToMaximum)
{
    const T Target = bToMaximum ? Max : Min;
    if (Value == Target)
    {
        return false;
    }
    return Store(Value, Limit(Target, Min, Max));
}
} // namespace GaugeRules
