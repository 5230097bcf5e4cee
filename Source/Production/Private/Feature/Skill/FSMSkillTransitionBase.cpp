/*
 * Registers the transition base class, without properties or functions.
 */
#include "Feature/Skill/FSMSkillTransitionBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMSkillTransitionBase, "/Script/Production") {}
