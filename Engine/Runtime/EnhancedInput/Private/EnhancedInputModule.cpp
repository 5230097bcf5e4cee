// Installs the enhanced-input classes as the engine's player input and input component, so every
// player controller and possessed pawn of a program that loads this module uses them.
#include "EnhancedInputComponent.h"
#include "EnhancedPlayerInput.h"

namespace
{
struct FEnhancedInputDefaults
{
    FEnhancedInputDefaults()
    {
        UPlayerInput::SetDefaultPlayerInputClassGetter([]() -> UClass*
                                                       { return UEnhancedPlayerInput::StaticClass(); });
        UInputComponent::SetDefaultInputComponentClassGetter(
            []() -> UClass* { return UEnhancedInputComponent::StaticClass(); });
    }
};
const FEnhancedInputDefaults GEnhancedInputDefaults;
} // namespace
