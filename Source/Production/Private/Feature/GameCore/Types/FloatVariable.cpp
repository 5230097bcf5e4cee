/*
 * Wraps a bounded float whose changes are announced through a delegate. The setters hand Value and
 * its limits to GaugeRules and broadcast only when it returns true, so listeners are not called
 * for a rejected request. AddValue and SubtractValue go through SetValue and so share that path.
 */
#include "Feature/GameCore/Types/FloatVariable.h"

#include "Feature/GameCore/Types/GaugeRules.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FloatVariable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Value, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MinValue, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, MaxValue, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, OnEventVariableUpdate, CPF_BlueprintAssignable);
}

void FloatVariable::BroadcastUpdate()
{
    if (OnEventVariableUpdate.IsBound())
    {
        // Listeners receive the arguments in the order value, minimum, maximum.
        OnEventVariableUpdate.Broadcast(Value, MinValue, MaxValue);
    }
}

void FloatVariable::SetValue(float NewValue)
{
    if (GaugeRules::SetValue(Value, MinValue, MaxValue, NewValue))
    {
        BroadcastUpdate();
    }
}

// Zero, negative and NaN amounts fail the test and are ignored, so AddValue(-5) does not subtract;
// use SubtractValue(5) for that.
void FloatVariable::AddValue(float Amount)
{
    if (Amount > 0.0f)
    {
        SetValue(Value + Amount);
    }
}

void FloatVariable::SubtractValue(float Amount)
{
    if (Amount > 0.0f)
    {
        SetValue(Value - Amount);
    }
}

// Value is passed along with the limits, and one broadcast then reports all three together.
void FloatVariable::SetMaxValue(float NewMaxValue)
{
    if (GaugeRules::SetMaxValue(Value, MinValue, MaxValue, NewMaxValue))
    {
        BroadcastUpdate();
    }
}

void FloatVariable::ResetValue(bool bToMax)
{
    if (GaugeRules::ResetValue(Value, MinValue, MaxValue, bToMax))
    {
        BroadcastUpdate();
    }
}
