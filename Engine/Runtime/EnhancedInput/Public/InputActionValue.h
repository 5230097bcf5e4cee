// FInputActionValue: the value of an input action this frame: up to three axes and the value type
// of the action (Boolean, Axis1D, Axis2D, Axis3D). Reading it as another type converts: a bool
// is "any axis not zero", a float is the X axis, a 2D value is X and Y.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

enum class EInputActionValueType : uint8
{
    Boolean = 0,
    Axis1D = 1,
    Axis2D = 2,
    Axis3D = 3,
};
DECLARE_ENUM(EInputActionValueType)

struct ENHANCEDINPUT_API FInputActionValue
{
    DECLARE_STRUCT(FInputActionValue)

    FInputActionValue() = default;
    explicit FInputActionValue(bool bInValue) : Value(bInValue ? 1.0 : 0.0, 0.0, 0.0) {}
    explicit FInputActionValue(float InValue)
        : Value(InValue, 0.0, 0.0), ValueType(EInputActionValueType::Axis1D)
    {
    }
    explicit FInputActionValue(const FVector2D& InValue)
        : Value(InValue.X, InValue.Y, 0.0), ValueType(EInputActionValueType::Axis2D)
    {
    }
    explicit FInputActionValue(const FVector& InValue)
        : Value(InValue), ValueType(EInputActionValueType::Axis3D)
    {
    }
    // A value of the given type from raw axes (axes beyond the type are dropped).
    FInputActionValue(EInputActionValueType InType, const FVector& InValue);

    template <class T> T Get() const;
    EInputActionValueType GetValueType() const { return ValueType; }
    double GetMagnitudeSq() const;
    double GetMagnitude() const;
    bool IsNonZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return GetMagnitudeSq() >= Tolerance * Tolerance;
    }
    FString ToString() const;

    bool operator==(const FInputActionValue& Other) const
    {
        return Value == Other.Value && ValueType == Other.ValueType;
    }

    FVector Value = FVector::ZeroVector;
    EInputActionValueType ValueType = EInputActionValueType::Boolean;
};

template <> inline bool FInputActionValue::Get<bool>() const
{
    return IsNonZero();
}
template <> inline float FInputActionValue::Get<float>() const
{
    return static_cast<float>(Value.X);
}
template <> inline FVector2D FInputActionValue::Get<FVector2D>() const
{
    return FVector2D(Value.X, Value.Y);
}
template <> inline FVector FInputActionValue::Get<FVector>() const
{
    return Value;
}
