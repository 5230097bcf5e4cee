#include "Feature/HitModel/SFXHitImpactComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USFXHitImpactComponent, "/Script/Production") {}
