#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraDecoratorProviderInterface, "/Script/Production") {}
