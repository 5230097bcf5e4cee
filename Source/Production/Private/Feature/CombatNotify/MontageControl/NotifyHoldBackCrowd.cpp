/*
 * Registers UNotifyHoldBackCrowd for reflection, with no properties or functions of its own.
 */
#include "Feature/CombatNotify/MontageControl/NotifyHoldBackCrowd.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyHoldBackCrowd, "/Script/Production") {}
