/*
 * Registers USpeakableActorInterface with the reflection system; its empty body adds no properties
 * or functions.
 */
#include "Feature/Narrative/SpeakableActorInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USpeakableActorInterface, "/Script/Production") {}
