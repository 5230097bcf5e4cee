#include "Feature/Encounter/StalkerManager.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AStalkerManager, "/Script/Production") {}
