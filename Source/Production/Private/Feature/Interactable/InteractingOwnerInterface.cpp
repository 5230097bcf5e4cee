/*
 * Registers the interacting owner interface as a class without reflected functions.
 */
#include "Feature/Interactable/InteractingOwnerInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInteractingOwnerInterface, "/Script/Production") {}
