#include "Feature/Player/Controller/FirstInstantSkillTutorialComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFirstInstantSkillTutorialComponent, "/Script/Production") {}
