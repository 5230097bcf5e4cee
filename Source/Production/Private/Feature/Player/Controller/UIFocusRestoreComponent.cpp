#include "Feature/Player/Controller/UIFocusRestoreComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUIFocusRestoreComponent, "/Script/Production") {}
