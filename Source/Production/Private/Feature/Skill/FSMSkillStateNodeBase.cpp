/*
 * Registers the state node base class, without properties or functions.
 */
#include "Feature/Skill/FSMSkillStateNodeBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMSkillStateNodeBase, "/Script/Production") {}
