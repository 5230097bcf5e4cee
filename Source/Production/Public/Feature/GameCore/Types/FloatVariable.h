// FloatVariable: an observable gauge (hit points, guard, shield and poise points, the ignite
// gauge, the traversal cooldowns): a float kept inside [MinValue, MaxValue] whose change event
// fires only when an operation really changed the value, and only when something listens.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnFloatVariableUpdate, float, NewValue, float, NewMinValue,
                                               float, NewMaxValue);

struct PRODUCTION_API FloatVariable
{
    DECLARE_STRUCT(FloatVariable)

    float Value = 0.0f;
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
    FOnFloatVariableUpdate OnEventVariableUpdate;

    void SetValue(float NewValue);
    // Amounts of 0 or below are ignored.
    void AddValue(float Amount);
    void SubtractValue(float Amount);
    // Lowering below the value pulls the value down and broadcasts; raising broadcasts nothing.
    void SetMaxValue(float NewMaxValue);
    // Fills the gauge to MaxValue (bToMax) or empties it to MinValue; broadcasts on a change.
    void ResetValue(bool bToMax);

private:
    void BroadcastUpdate();
};
