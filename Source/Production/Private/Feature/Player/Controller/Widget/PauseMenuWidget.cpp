#include "Feature/Player/Controller/Widget/PauseMenuWidget.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPauseMenuWidget, "/Script/Production") {}
