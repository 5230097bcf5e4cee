/*
 * Registers the revive event interface for reflection, with no reflected functions.
 */
#include "Feature/Combat/PlayerReviveEventInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerReviveEventInterface, "/Script/Production") {}
