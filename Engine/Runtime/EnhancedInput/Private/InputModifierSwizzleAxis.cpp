/*
 * Reorders the axes of a value according to Order, where the enumerator's letters name the source
 * axes for X, Y and Z in turn. The type is left alone, so an Axis1D value of 0.8 under YXZ becomes
 * (0, 0.8, 0) and its magnitude, read from X, is then 0.
 */
#include "InputModifierSwizzleAxis.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EInputAxisSwizzle, "/Script/EnhancedInput")
{
    Enum.Value(EInputAxisSwizzle::YXZ, "YXZ");
    Enum.Value(EInputAxisSwizzle::ZYX, "ZYX");
    Enum.Value(EInputAxisSwizzle::XZY, "XZY");
    Enum.Value(EInputAxisSwizzle::YZX, "YZX");
    Enum.Value(EInputAxisSwizzle::ZXY, "ZXY");
}

IMPLEMENT_CLASS(UInputModifierSwizzleAxis, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Class, Order);
}

FInputActionValue UInputModifierSwizzleAxis::ModifyRaw(const UEnhancedPlayerInput* PlayerInput,
                                                       const FInputActionValue& CurrentValue, float DeltaTime)
{
    (void)PlayerInput;
    (void)DeltaTime;
    const FVector& V = CurrentValue.Value;
    // Starting from the input means an Order outside the listed cases changes nothing.
    FVector Out = V;
    switch (Order)
    {
    case EInputAxisSwizzle::YXZ:
        Out = FVector(V.Y, V.X, V.Z);
        break;
    case EInputAxisSwizzle::ZYX:
        Out = FVector(V.Z, V.Y, V.X);
        break;
    case EInputAxisSwizzle::XZY:
        Out = FVector(V.X, V.Z, V.Y);
        break;
    // This rotation takes (1, 2, 3) to (2, 3, 1), and ZXY turns it back; the three swaps above
    // each undo themselves.
    case EInputAxisSwizzle::YZX:
        Out = FVector(V.Y, V.Z, V.X);
        break;
    case EInputAxisSwizzle::ZXY:
        Out = FVector(V.Z, V.X, V.Y);
        break;
    }
    // The value keeps its type; its raw axes are set directly so no axis is dropped on the way.
    FInputActionValue Result = CurrentValue;
    Result.Value = Out;
    return Result;
}
