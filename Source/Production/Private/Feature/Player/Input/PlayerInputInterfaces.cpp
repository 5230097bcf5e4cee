/*
 * Registers three interface classes with the reflection system under the /Script/Production
 * package; their empty bodies add no properties or functions.
 */
#include "Feature/Player/Input/AgentInputProviderInterface.h"
#include "Feature/Player/Input/EnhancedInputProxyInterface.h"
#include "Feature/Player/Input/PlayerInputActionProviderInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnhancedInputProxyInterface, "/Script/Production") {}
IMPLEMENT_CLASS(UPlayerInputActionProviderInterface, "/Script/Production") {}
IMPLEMENT_CLASS(UAgentInputProviderInterface, "/Script/Production") {}
