/*
 * Registers the abstract base class of the skill configurations for reflection.
 */
#include "Feature/Skill/SkillConfigBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillConfigBase, "/Script/Production", CLASS_Abstract) {}
