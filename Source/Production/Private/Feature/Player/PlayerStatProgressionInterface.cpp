/*
 * Registers GetStatProgressionComponent with the reflection system as a pure Blueprint call, bound
 * straight to the interface method with no parameter names.
 */
#include "Feature/Player/PlayerStatProgressionInterface.h"

#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerStatProgressionInterface, "/Script/Production")
{
    Class.Function(TEXT("GetStatProgressionComponent"),
                   &IPlayerStatProgressionInterface::GetStatProgressionComponent, {},
                   FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
