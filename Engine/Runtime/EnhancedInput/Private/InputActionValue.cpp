/*
 * Stores an input value as a three-axis vector plus a type that tells how many axes count. The
 * constructor trims the vector to its type, and the magnitude and text methods read only the axes
 * that type has. Code that writes Value directly bypasses the trimming.
 */
#include "InputActionValue.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EInputActionValueType, "/Script/EnhancedInput")
{
    Enum.Value(EInputActionValueType::Boolean, "Boolean");
    Enum.Value(EInputActionValueType::Axis1D, "Axis1D");
    Enum.Value(EInputActionValueType::Axis2D, "Axis2D");
    Enum.Value(EInputActionValueType::Axis3D, "Axis3D");
}

IMPLEMENT_STRUCT(FInputActionValue, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Struct, Value);
    REFLECT_PROPERTY(Struct, ValueType);
}

// Axes beyond the type are zeroed: (0.5, -1, 2) as Axis2D becomes (0.5, -1, 0).
FInputActionValue::FInputActionValue(EInputActionValueType InType, const FVector& InValue) : ValueType(InType)
{
    switch (InType)
    {
    case EInputActionValueType::Boolean:
        // A deflection on any axis counts as pressed: (0, 0, -0.3) is stored as (1, 0, 0).
        Value = FVector(InValue.IsNearlyZero() ? 0.0 : 1.0, 0.0, 0.0);
        break;
    case EInputActionValueType::Axis1D:
        Value = FVector(InValue.X, 0.0, 0.0);
        break;
    case EInputActionValueType::Axis2D:
        Value = FVector(InValue.X, InValue.Y, 0.0);
        break;
    case EInputActionValueType::Axis3D:
        Value = InValue;
        break;
    }
}

double FInputActionValue::GetMagnitudeSq() const
{
    switch (ValueType)
    {
    case EInputActionValueType::Boolean:
    case EInputActionValueType::Axis1D:
        return Value.X * Value.X;
    case EInputActionValueType::Axis2D:
        return Value.X * Value.X + Value.Y * Value.Y;
    case EInputActionValueType::Axis3D:
        return Value.SizeSquared();
    }
    // Reached only if ValueType holds something outside the four enumerators.
    return 0.0;
}

// The sign is lost: an Axis1D value of -0.5 gives 0.5, and an Axis2D value of (3, 4) gives 5.
double FInputActionValue::GetMagnitude() const
{
    return FMath::Sqrt(GetMagnitudeSq());
}

FString FInputActionValue::ToString() const
{
    switch (ValueType)
    {
    case EInputActionValueType::Boolean:
        return Get<bool>() ? TEXT("true") : TEXT("false");
    case EInputActionValueType::Axis1D:
        return FString::Printf(TEXT("%.3f"), Value.X);
    case EInputActionValueType::Axis2D:
        return FString::Printf(TEXT("X=%.3f Y=%.3f"), Value.X, Value.Y);
    case EInputActionValueType::Axis3D:
        return FString::Printf(TEXT("X=%.3f Y=%.3f Z=%.3f"), Value.X, Value.Y, Value.Z);
    }
    return FString();
}
