/*
 * Registers the notify class with the reflection system, without properties.
 */
#include "Feature/Player/Notify/NotifyDodgePerfect.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyDodgePerfect, "/Script/Production") {}
