/*
 * Registers the qi drainer interface class with the reflection system.
 */
#include "Feature/Enemy/QiDrainerInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UQiDrainerInterface, "/Script/Production") {}
