/*
 * Registers the lock target owner interface for reflection, with no reflected functions.
 */
#include "Feature/Combat/LockTargetOwnerInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULockTargetOwnerInterface, "/Script/Production") {}
