/*
 * Registers the interface's class for reflection, with no properties or functions.
 */
#include "Feature/Checkpoint/CheckPointOwnerInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCheckPointOwnerInterface, "/Script/Production") {}
