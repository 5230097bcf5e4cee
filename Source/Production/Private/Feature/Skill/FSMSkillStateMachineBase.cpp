/*
 * Registers the state machine base class, without properties or functions.
 */
#include "Feature/Skill/FSMSkillStateMachineBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMSkillStateMachineBase, "/Script/Production") {}
