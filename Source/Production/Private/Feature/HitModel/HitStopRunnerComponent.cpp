#include "Feature/HitModel/HitStopRunnerComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UHitStopRunnerComponent, "/Script/Production") {}
