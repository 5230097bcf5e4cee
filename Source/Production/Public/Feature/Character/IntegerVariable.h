// IntegerVariable: the integer twin of FloatVariable (qi, stack counts): an int kept inside
// [MinValue, MaxValue] whose change event fires only on a real change and only when bound.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnIntegerVariableUpdate, int32, NewValue, int32, NewMinValue,
                                               int32, NewMaxValue);

struct PRODUCTION_API IntegerVariable
{
    DECLARE_STRUCT(IntegerVariable)

    int32 Value = 0;
    int32 MinValue = 0;
    int32 MaxValue = 0;
    FOnIntegerVariableUpdate OnEventVariableUpdate;

    void SetValue(int32 NewValue);
    // Amounts below 1 are ignored.
    void AddValue(int32 Amount);
    void ConsumeValue(int32 Amount);
    // Lowering below the value pulls the value down and broadcasts; raising broadcasts nothing.
    void SetMaxValue(int32 NewMaxValue);
    // Fills the gauge to MaxValue (bToMax) or empties it to MinValue; broadcasts on a change.
    void ResetValue(bool bToMax);

private:
    void BroadcastUpdate();
};
