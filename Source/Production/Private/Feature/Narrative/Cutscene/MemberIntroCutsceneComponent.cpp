/*
 * Registers a component that holds one intro cutscene, editable in content and replaceable from
 * Blueprints through SetIntroCutscene.
 */
#include "Feature/Narrative/Cutscene/MemberIntroCutsceneComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMemberIntroCutsceneComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, IntroCutscene, CPF_Edit);
    REFLECT_FUNCTION(Class, SetIntroCutscene, {"InIntroCutscene"}, FUNC_BlueprintCallable);
}
