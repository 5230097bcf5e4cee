/*
 * Counts a displayed number from its present value to a target by linear interpolation. Setting a
 * target rewinds Alpha to 0, and TickCounter adds DeltaTime until Alpha reaches 1, so a count
 * lasts one unit of DeltaTime whatever the distance.
 */
#include "Feature/Player/Controller/Widget/Skill/ScoreCounterComponent.h"

#include "UObject/Reflection.h"

#include <cmath>
#include <limits>

IMPLEMENT_CLASS(UScoreCounterComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CurrentValue);
    REFLECT_PROPERTY(Class, StartValue);
    REFLECT_PROPERTY(Class, TargetValue);
    REFLECT_PROPERTY(Class, Alpha);
    REFLECT_FUNCTION(Class, SetTargetValue, {"Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetValueInstant, {"Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetDisplayValue, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

void UScoreCounterComponent::SetTargetValue(int32 Value)
{
    if (Value == TargetValue)
    {
        return;
    }
    // Starting from CurrentValue rather than the old target keeps a count that is retargeted
    // midway from jumping.
    StartValue = CurrentValue;
    TargetValue = Value;
    Alpha = 0.0f;
}

void UScoreCounterComponent::SetValueInstant(int32 Value)
{
    TargetValue = Value;
    Alpha = 1.0f;
    CurrentValue = StartValue = Value;
}

bool UScoreCounterComponent::TickCounter(float DeltaTime)
{
    if (Alpha >= 1.0f)
    {
        return false;
    }
    // Halfway from 10 to 15 the value is 12.5, shown as 12; a tick on to 12.9 returns false.
    const int32 Before = GetDisplayValue();
    Alpha = FMath::Clamp(Alpha + DeltaTime, 0.0f, 1.0f);
    CurrentValue = Alpha >= 1.0f ? static_cast<double>(TargetValue)
                                 : StartValue + (static_cast<double>(TargetValue) - StartValue) * Alpha;
    return GetDisplayValue() != Before;
}

int32 UScoreCounterComponent::GetDisplayValue() const
{
    const double Floored = std::floor(CurrentValue);
    // Clamped first because casting an out-of-range double to int32 is undefined.
    return static_cast<int32>(FMath::Clamp<double>(Floored, std::numeric_limits<int32>::min(),
                                                   std::numeric_limits<int32>::max()));
}
