/*
 * Registers UFallProofBypassInterface with the reflection system, without properties or functions.
 */
#include "Feature/Character/FallProofBypassInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFallProofBypassInterface, "/Script/Production") {}
