// UInputModifierDeadZone: values below LowerThreshold become 0 and the rest is rescaled so that
// LowerThreshold..UpperThreshold maps to 0..1. Axial treats each axis alone, Radial the length
// of the vector (a stick), UnscaledRadial only cuts below the lower threshold.
#pragma once

#include "InputModifier.h"

enum class EDeadZoneType : uint8
{
    Axial,
    Radial,
    UnscaledRadial,
};
DECLARE_ENUM(EDeadZoneType)

class ENHANCEDINPUT_API UInputModifierDeadZone : public UInputModifier
{
    DECLARE_CLASS(UInputModifierDeadZone, UInputModifier)
public:
    float LowerThreshold = 0.2f;
    float UpperThreshold = 1.0f;
    EDeadZoneType Type = EDeadZoneType::Radial;

    FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput,
                                const FInputActionValue& CurrentValue, float DeltaTime) override;
};
