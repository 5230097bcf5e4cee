#include "Feature/Player/Animation/AnimInstancePlayerBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimInstancePlayerBase, "/Script/Production") {}
