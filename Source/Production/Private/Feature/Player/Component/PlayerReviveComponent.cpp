#include "Feature/Player/Component/PlayerReviveComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerReviveComponent, "/Script/Production") {}
