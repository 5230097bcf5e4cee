/*
 * Registers the auto-equip interface's class for reflection, without any members.
 */
#include "Feature/Skill/SkillAutoEquipInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillAutoEquipInterface, "/Script/Production") {}
