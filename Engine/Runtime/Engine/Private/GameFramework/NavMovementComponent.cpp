/*
 * Registers an abstract class that reflects no properties of its own.
 */
#include "GameFramework/NavMovementComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNavMovementComponent, "/Script/Engine", CLASS_Abstract) {}
