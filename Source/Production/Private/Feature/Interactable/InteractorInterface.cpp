/*
 * Registers the interactor interface as a class without reflected functions.
 */
#include "Feature/Interactable/InteractorInterface.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInteractorInterface, "/Script/Production") {}
