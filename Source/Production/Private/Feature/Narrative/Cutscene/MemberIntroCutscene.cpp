/*
 * Registers a struct that pairs a level sequence with its playback settings and a flag for playing
 * it relative to an actor.
 */
#include "Feature/Narrative/Cutscene/MemberIntroCutscene.h"

#include "MovieScene/MovieScene.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(MemberIntroCutscene, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, LevelSequence, Edit);
    REFLECT_PROPERTY(Struct, PlaybackSettings, Edit);
    REFLECT_PROPERTY(Struct, bRelativeToActor, Edit);
}
