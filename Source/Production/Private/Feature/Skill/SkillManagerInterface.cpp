/*
 * Registers the interface through which Blueprints reach an object's skill manager component.
 */
#include "Feature/Skill/SkillManagerInterface.h"

#include "Feature/Skill/SkillManagerComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkillManagerInterface, "/Script/Production")
{
    // The function is bound by its pointer, since ISkillManagerInterface declares it, not the
    // registered class.
    Class.Function(TEXT("GetSkillManagerComponent"), &ISkillManagerInterface::GetSkillManagerComponent, {},
                   FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
