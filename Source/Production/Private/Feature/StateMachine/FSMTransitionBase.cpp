/*
 * Registers the transition base class with reflection and adds no behaviour here.
 */
#include "Feature/StateMachine/FSMTransitionBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMTransitionBase, "/Script/Production") {}
