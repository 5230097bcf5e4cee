// UInputModifierSwizzleAxis: reorders the axes, so that a one-axis key (W) can drive the Y axis
// of a 2D action. The order names where X, Y and Z are taken from: YXZ swaps X and Y.
#pragma once

#include "InputModifier.h"

enum class EInputAxisSwizzle : uint8
{
    YXZ,
    ZYX,
    XZY,
    YZX,
    ZXY,
};
DECLARE_ENUM(EInputAxisSwizzle)

class ENHANCEDINPUT_API UInputModifierSwizzleAxis : public UInputModifier
{
    DECLARE_CLASS(UInputModifierSwizzleAxis, UInputModifier)
public:
    EInputAxisSwizzle Order = EInputAxisSwizzle::YXZ;

    FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput,
                                const FInputActionValue& CurrentValue, float DeltaTime) override;
};
