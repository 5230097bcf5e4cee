/*
 * Registers UNotifyPerformOverheadDodge with the reflection system under the Production script
 * package.
 */
#include "Feature/Player/Notify/NotifyPerformOverheadDodge.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPerformOverheadDodge, "/Script/Production") {}
