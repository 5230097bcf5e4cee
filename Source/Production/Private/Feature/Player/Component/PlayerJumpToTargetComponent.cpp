/*
 * Registers UPlayerJumpToTargetComponent with the reflection system and exposes no members.
 */
#include "Feature/Player/Component/PlayerJumpToTargetComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerJumpToTargetComponent, "/Script/Production") {}
