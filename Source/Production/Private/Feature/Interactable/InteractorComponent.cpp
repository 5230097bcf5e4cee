#include "Feature/Interactable/InteractorComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInteractorComponent, "/Script/Production") {}
