/*
 * Registers the notify class under /Script/Production with no reflected properties.
 */
#include "Feature/Player/Notify/NotifyPreventDesiredMovement.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPreventDesiredMovement, "/Script/Production") {}
