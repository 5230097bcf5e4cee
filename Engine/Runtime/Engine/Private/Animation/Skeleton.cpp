#include "Animation/Skeleton.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkeleton, "/Script/Engine") {}
