/*
 * Holds an integer with its bounds and tells listeners about updates. The setters hand the fields
 * to GaugeRules and broadcast when it returns true; adding and consuming both go through SetValue.
 */
#include "Feature/Character/IntegerVariable.h"

#include "Feature/GameCore/Types/GaugeRules.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(IntegerVariable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Value, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MinValue, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MaxValue, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, OnEventVariableUpdate, CPF_BlueprintAssignable);
}

void IntegerVariable::BroadcastUpdate()
{
    if (OnEventVariableUpdate.IsBound())
    {
        OnEventVariableUpdate.Broadcast(Value, MinValue, MaxValue);
    }
}

void IntegerVariable::SetValue(int32 NewValue)
{
    if (GaugeRules::SetValue(Value, MinValue, MaxValue, NewValue))
    {
        BroadcastUpdate();
    }
}

// Amounts below 1 are ignored, so a negative amount cannot lower the value.
void IntegerVariable::AddValue(int32 Amount)
{
    if (Amount >= 1)
    {
        SetValue(GaugeRules::SaturatingAdd(Value, Amount));
    }
}

void IntegerVariable::ConsumeValue(int32 Amount)
{
    // The check also rules out the smallest int32, whose negation would overflow; 2147483647
    // negates to -2147483647, which fits.
    if (Amount >= 1)
    {
        SetValue(GaugeRules::SaturatingAdd(Value, -Amount));
    }
}

void IntegerVariable::SetMaxValue(int32 NewMaxValue)
{
    if (GaugeRules::SetMaxValue(Value, MinValue, MaxValue, NewMaxValue))
    {
        BroadcastUpdate();
    }
}

void IntegerVariable::ResetValue(bool bToMax)
{
    if (GaugeRules::ResetValue(Value, MinValue, MaxValue, bToMax))
    {
        BroadcastUpdate();
    }
}
