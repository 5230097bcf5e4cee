/*
 * Suppresses small input and, except in the unscaled mode, stretches the rest so that output
 * starts at zero at the lower threshold and reaches one at the upper. Boolean values pass through
 * unchanged.
 */
#include "InputModifierDeadZone.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EDeadZoneType, "/Script/EnhancedInput")
{
    Enum.Value(EDeadZoneType::Axial, "Axial");
    Enum.Value(EDeadZoneType::Radial, "Radial");
    Enum.Value(EDeadZoneType::UnscaledRadial, "UnscaledRadial");
}

IMPLEMENT_CLASS(UInputModifierDeadZone, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Class, LowerThreshold);
    REFLECT_PROPERTY(Class, UpperThreshold);
    REFLECT_PROPERTY(Class, Type);
}

FInputActionValue UInputModifierDeadZone::ModifyRaw(const UEnhancedPlayerInput* PlayerInput,
                                                    const FInputActionValue& CurrentValue, float DeltaTime)
{
    (void)PlayerInput;
    (void)DeltaTime;
    if (CurrentValue.GetValueType() == EInputActionValueType::Boolean)
    {
        return CurrentValue;
    }
    const double Lower = LowerThreshold;
    // The floor avoids division by zero when the thresholds meet or are reversed; the ramp then
    // becomes nearly a step at Lower.
    const double Range = FMath::Max(static_cast<double>(UpperThreshold) - Lower, 1.0e-6);
    const FVector Raw = CurrentValue.Value;
    if (Type == EDeadZoneType::Axial)
    {
        auto Axis = [&](double V)
        {
            // With thresholds 0.2 and 1.0, an input of -0.6 scales to 0.4 / 0.8 = 0.5 and leaves
            // as -0.5.
            const double Scaled = FMath::Clamp((FMath::Abs(V) - Lower) / Range, 0.0, 1.0);
            return V < 0.0 ? -Scaled : Scaled;
        };
        return FInputActionValue(CurrentValue.GetValueType(), FVector(Axis(Raw.X), Axis(Raw.Y), Axis(Raw.Z)));
    }
    const double Length = FMath::Sqrt(CurrentValue.GetMagnitudeSq());
    // The zero test matters when Lower is 0: Length is a divisor further down.
    if (Length < Lower || Length <= 0.0)
    {
        return FInputActionValue(CurrentValue.GetValueType(), FVector::ZeroVector);
    }
    if (Type == EDeadZoneType::UnscaledRadial)
    {
        return CurrentValue;
    }
    const double Scaled = FMath::Clamp((Length - Lower) / Range, 0.0, 1.0);
    // Dividing by Length keeps the direction: with thresholds 0.2 and 1.0, (0.6, 0) becomes (0.5,
    // 0).
    return FInputActionValue(CurrentValue.GetValueType(), Raw * (Scaled / Length));
}
