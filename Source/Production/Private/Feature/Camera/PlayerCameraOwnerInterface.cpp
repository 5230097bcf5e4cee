/*
 * Registers the camera owner interface with reflection, without functions or properties.
 */
#include "Feature/Camera/PlayerCameraOwnerInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraOwnerInterface, "/Script/Production") {}
