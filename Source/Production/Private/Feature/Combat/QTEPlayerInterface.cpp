/*
 * Registers the player interface with reflection, without any properties or functions.
 */
#include "Feature/Combat/QTEPlayerInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UQTEPlayerInterface, "/Script/Production") {}
