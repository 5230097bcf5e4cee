/*
 * Registers ULookAtFaceInterface with the reflection system, without properties or functions.
 */
#include "Feature/Character/LookAtFaceInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULookAtFaceInterface, "/Script/Production") {}
