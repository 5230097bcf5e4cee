// The rules FloatVariable and IntegerVariable share: a value kept inside [Min, Max] (upper bound
// first, then the lower, so Min wins when Min > Max), written only on a real change. Each rule
// answers whether it changed the value; the caller broadcasts then.
#pragma once

#include <algorithm>

namespace GaugeRules
{
template <class T> T Limit(T V, T Min, T Max)
{
    return std::max(std::min(V, Max), Min);
}

template <class T> bool Store(T& Value, T NewValue)
{
    if (NewValue == Value)
    {
        return false;
    }
    Value = NewValue;
    return true;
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
    if (NewMax >= Value)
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
