#include "Feature/HitModel/DamageRedirectorInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDamageRedirectorInterface, "/Script/Production") {}
