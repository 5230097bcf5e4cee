/*
 * Flips the sign of each axis whose flag is set and rebuilds the value with its type. Boolean
 * values come out the same, since the constructor turns any clearly nonzero axis back into 1.
 */
#include "InputModifierNegate.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputModifierNegate, "/Script/EnhancedInput")
{
    REFLECT_PROPERTY(Class, bX);
    REFLECT_PROPERTY(Class, bY);
    REFLECT_PROPERTY(Class, bZ);
}

FInputActionValue UInputModifierNegate::ModifyRaw(const UEnhancedPlayerInput* PlayerInput,
                                                  const FInputActionValue& CurrentValue, float DeltaTime)
{
    (void)PlayerInput;
    (void)DeltaTime;
    const FVector& V = CurrentValue.Value;
    return FInputActionValue(CurrentValue.GetValueType(),
                             FVector(bX ? -V.X : V.X, bY ? -V.Y : V.Y, bZ ? -V.Z : V.Z));
}
