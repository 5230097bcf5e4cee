/*
 * Registers UNotifyPlayerPreventInputMovement with the reflection system under the Production
 * script package.
 */
#include "Feature/Player/Notify/NotifyPlayerPreventInputMovement.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPlayerPreventInputMovement, "/Script/Production") {}
