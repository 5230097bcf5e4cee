#include "Feature/EnemyBehavior/Task/BTTWaitForPlayerState.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTWaitForPlayerState, "/Script/Production") {}
