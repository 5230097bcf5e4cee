#include "MovieScene/MovieScene.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FFrameRate, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Numerator);
    REFLECT_PROPERTY(Struct, Denominator);
}

double FFrameRate::AsSeconds(int32 Frames) const
{
    if (Numerator <= 0)
    {
        return 0.0;
    }
    return static_cast<double>(Frames) * static_cast<double>(Denominator) / static_cast<double>(Numerator);
}

IMPLEMENT_CLASS(UMovieScene, "/Script/MovieScene")
{
    REFLECT_PROPERTY(Class, DisplayRate, CPF_Edit);
}

IMPLEMENT_CLASS(UMovieSceneSection, "/Script/MovieScene")
{
    REFLECT_PROPERTY(Class, StartFrame, CPF_Edit);
    REFLECT_PROPERTY(Class, EndFrame, CPF_Edit);
}

IMPLEMENT_CLASS(ULevelSequence, "/Script/LevelSequence")
{
    REFLECT_PROPERTY(Class, MovieScene, CPF_Edit | CPF_InstancedReference);
}
