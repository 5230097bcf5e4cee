#include "Feature/Tutorial/FirstDeathTutorialComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFirstDeathTutorialComponent, "/Script/Production") {}
