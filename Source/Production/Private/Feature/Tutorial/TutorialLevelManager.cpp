#include "Feature/Tutorial/TutorialLevelManager.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ATutorialLevelManager, "/Script/Production") {}
