/*
 * Registers UPlayerDeathDialogueInterface with the reflection system; its empty body adds no
 * properties or functions.
 */
#include "Feature/Narrative/PlayerDeathDialogueInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerDeathDialogueInterface, "/Script/Production") {}
