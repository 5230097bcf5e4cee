/*
 * Registers this notify class for reflection and exposes no properties.
 */
#include "Feature/Player/Notify/NotifyDodgeSuccess.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyDodgeSuccess, "/Script/Production") {}
