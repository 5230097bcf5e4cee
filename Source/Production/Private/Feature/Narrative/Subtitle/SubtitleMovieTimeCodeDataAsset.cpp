/*
 * Exposes the time code window struct and the asset that lists such windows to the editor and
 * Blueprint.
 */
#include "Feature/Narrative/Subtitle/SubtitleMovieTimeCodeDataAsset.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(SubtitleMovieTimeCodeData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, TimeCodeStart, Edit);
    REFLECT_PROPERTY(Struct, TimeCodeEnd, Edit);
    REFLECT_PROPERTY(Struct, Name, Edit);
    REFLECT_PROPERTY(Struct, Text, Edit);
    REFLECT_PROPERTY(Struct, Priority, Edit);
}

IMPLEMENT_CLASS(USubtitleMovieTimeCodeDataAsset, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    // One rate for the whole asset: the movie subtitle player converts every window's start and
    // end with it.
    REFLECT_PROPERTY(Class, FrameRate, Edit);
    REFLECT_PROPERTY(Class, SubtitleMovieTimeCodeData, Edit);
}
