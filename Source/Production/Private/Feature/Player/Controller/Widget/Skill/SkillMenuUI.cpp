#include "Feature/Player/Controller/Widget/Skill/SkillMenuUI.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillMenuUI, "/Script/Production") {}
