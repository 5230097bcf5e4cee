/*
 * Registers a struct that groups skill data with a character ID and a DAPlayerFSM entry, and a
 * class that exposes its Data property to the editor and Blueprint.
 */
#include "Feature/GameCore/DATemporaryCharacterProgression.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(TemporaryCharacterProgressionData, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, SkillCharacterData, Flags);
    REFLECT_PROPERTY(Struct, CharacterID, Flags);
    REFLECT_PROPERTY(Struct, DAPlayerFSM, Flags);
}

IMPLEMENT_CLASS(UDATemporaryCharacterProgression, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Data, CPF_Edit | CPF_BlueprintVisible);
}
