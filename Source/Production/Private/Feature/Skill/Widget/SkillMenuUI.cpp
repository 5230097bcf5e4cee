/*
 * Registers the USkillMenuUI class with reflection and lists no members.
 */
#include "Feature/Skill/Widget/SkillMenuUI.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillMenuUI, "/Script/Production") {}
