#include "Feature/Attackable/Breakable/BreakablePropActor.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ABreakablePropActor, "/Script/Production") {}
