/*
 * Registers the starting SkillCharacterData that UConfigGame::MakeNewCharacterProgression copies
 * into a new progression.
 */
#include "Feature/GameCore/DAStartCharacterProgression.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDAStartCharacterProgression, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillCharacterData, CPF_Edit | CPF_BlueprintVisible);
}
