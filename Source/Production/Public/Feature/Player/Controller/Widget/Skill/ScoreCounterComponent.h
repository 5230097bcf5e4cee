// UScoreCounterComponent: a number that counts to its target in one second, linearly, whatever
// the distance (the currency display's and the endless arena score's counting number). A plain
// object despite its name.
//
// Rules a caller must know:
// - The shown number is the largest integer not above CurrentValue.
// - A new target during a count starts a new one-second count from the current value.
// - TickCounter answers whether the shown number changed.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class PRODUCTION_API UScoreCounterComponent : public UObject
{
    DECLARE_CLASS(UScoreCounterComponent, UObject)
public:
    double CurrentValue = 0.0;
    double StartValue = 0.0;
    int32 TargetValue = 0;
    // 1: arrived.
    float Alpha = 1.0f;

    void SetTargetValue(int32 Value);
    void SetValueInstant(int32 Value);
    bool TickCounter(float DeltaTime);
    int32 GetDisplayValue() const;
};
