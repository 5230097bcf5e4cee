#include "Feature/Player/Controller/FirstQiBulletTutorialComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFirstQiBulletTutorialComponent, "/Script/Production") {}
