/*
 * Registers the burn detonation component for reflection, with no reflected members.
 */
#include "Feature/Combat/PlayerBurnDetonationComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerBurnDetonationComponent, "/Script/Production") {}
