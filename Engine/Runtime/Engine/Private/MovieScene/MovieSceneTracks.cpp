/*
 * Registers the concrete track, section and key types and supplies the rules that each kind of
 * track adds to section validation. UMovieScene::ValidateTrack calls the IsSectionValid overrides
 * once it has checked the section's class, range and easing, which is why they can cast the
 * section directly. Each override returns at its first problem with a short reason, and the caller
 * adds the location. Visibility sections also evaluate their keys here to give a value at a frame.
 */
#include "MovieScene/MovieSceneTracks.h"

#include "Animation/AnimMontage.h"
#include "Audio/SoundBase.h"
#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_STRUCT(FMovieSceneEventKey, "/Script/MovieSceneTracks")
{
    REFLECT_PROPERTY(Struct, Frame, CPF_Edit);
    REFLECT_PROPERTY(Struct, FunctionName, CPF_Edit);
}

IMPLEMENT_CLASS(UMovieSceneEventSection, "/Script/MovieSceneTracks")
{
    REFLECT_PROPERTY(Class, Keys, CPF_Edit);
}

IMPLEMENT_CLASS(UMovieSceneEventTrack, "/Script/MovieSceneTracks") {}

IMPLEMENT_CLASS(UMovieSceneCameraCutSection, "/Script/MovieSceneTracks")
{
    REFLECT_PROPERTY(Class, CameraBindingID, CPF_Edit);
}

IMPLEMENT_CLASS(UMovieSceneCameraCutTrack, "/Script/MovieSceneTracks")
{
    REFLECT_PROPERTY(Class, bCanBlend, CPF_Edit);
}

IMPLEMENT_STRUCT(FMovieSceneSkeletalAnimationParams, "/Script/MovieSceneTracks")
{
    REFLECT_PROPERTY(Struct, Animation, CPF_Edit);
    REFLECT_PROPERTY(Struct, StartOffset, CPF_Edit);
    REFLECT_PROPERTY(Struct, PlayRate, CPF_Edit);
}

IMPLEMENT_CLASS(UMovieSceneSkeletalAnimationSection, "/Script/MovieSceneTracks")
{
    REFLECT_PROPERTY(Class, Params, CPF_Edit);
}

IMPLEMENT_CLASS(UMovieSceneSkeletalAnimationTrack, "/Script/MovieSceneTracks") {}

IMPLEMENT_CLASS(UMovieSceneAudioSection, "/Script/MovieSceneTracks")
{
    REFLECT_PROPERTY(Class, Sound, CPF_Edit);
    REFLECT_PROPERTY(Class, StartOffset, CPF_Edit);
    REFLECT_PROPERTY(Class, VolumeMultiplier, CPF_Edit);
    REFLECT_PROPERTY(Class, PitchMultiplier, CPF_Edit);
}

IMPLEMENT_CLASS(UMovieSceneAudioTrack, "/Script/MovieSceneTracks") {}

IMPLEMENT_STRUCT(FMovieSceneBoolKey, "/Script/MovieSceneTracks")
{
    REFLECT_PROPERTY(Struct, Frame, CPF_Edit);
    REFLECT_PROPERTY(Struct, bValue, CPF_Edit);
}

IMPLEMENT_CLASS(UMovieSceneVisibilitySection, "/Script/MovieSceneTracks")
{
    REFLECT_PROPERTY(Class, Keys, CPF_Edit);
    REFLECT_PROPERTY(Class, bDefaultValue, CPF_Edit);
}

IMPLEMENT_CLASS(UMovieSceneVisibilityTrack, "/Script/MovieSceneTracks") {}

namespace
{
bool IsPositiveFinite(float Value)
{
    // The finite test is needed for infinity, which would pass the comparison alone. Zero is
    // rejected.
    return std::isfinite(Value) && Value > 0.0f;
}

bool IsOffsetValid(float Offset)
{
    // Unlike IsPositiveFinite this lets 0 through, meaning no offset.
    return std::isfinite(Offset) && Offset >= 0.0f;
}
} // namespace

bool UMovieSceneEventTrack::IsSectionValid(const UMovieSceneSection& Section, const UMovieScene& MovieScene,
                                           FString& OutError) const
{
    (void)MovieScene;
    // The cast relies on ValidateTrack having checked the section against GetSectionClass, so
    // calling this directly with another section type would be undefined behaviour.
    const TArray<FMovieSceneEventKey>& Keys = static_cast<const UMovieSceneEventSection&>(Section).Keys;
    // A section without keys is valid. Within a key the function name is checked before the frame,
    // so a key wrong in both ways reports the missing name.
    for (int32 Index = 0; Index < Keys.Num(); ++Index)
    {
        if (Keys[Index].FunctionName.IsNone())
        {
            OutError = FString::Printf(TEXT("key %d names no function"), Index);
            return false;
        }
        if (!Section.IsTimeWithinSection(Keys[Index].Frame))
        {
            OutError = FString::Printf(TEXT("key %d at frame %d is outside the section [%d, %d)"), Index,
                                       Keys[Index].Frame, Section.StartFrame, Section.EndFrame);
            return false;
        }
    }
    return true;
}

bool UMovieSceneCameraCutTrack::IsSectionValid(const UMovieSceneSection& Section,
                                               const UMovieScene& MovieScene, FString& OutError) const
{
    const FName Camera = static_cast<const UMovieSceneCameraCutSection&>(Section).CameraBindingID.BindingName;
    // The camera is stored as a binding name, not a pointer, so it has to resolve in this movie
    // scene. FindBinding returns null for None, so a section with no camera chosen fails here too.
    if (!MovieScene.FindBinding(Camera))
    {
        OutError =
            FString::Printf(TEXT("the camera %s is not a binding of the movie scene"), *Camera.ToString());
        return false;
    }
    return true;
}

bool UMovieSceneSkeletalAnimationTrack::IsSectionValid(const UMovieSceneSection& Section,
                                                       const UMovieScene& MovieScene, FString& OutError) const
{
    (void)MovieScene;
    const FMovieSceneSkeletalAnimationParams& Params =
        static_cast<const UMovieSceneSkeletalAnimationSection&>(Section).Params;
    // The animation comes first, so a section with neither a montage nor a usable play rate
    // reports the missing montage.
    if (!Params.Animation)
    {
        OutError = TEXT("no montage");
        return false;
    }
    // A play rate of 0 or below is refused, while a start offset of 0 is fine. Both failures share
    // one message.
    if (!IsPositiveFinite(Params.PlayRate) || !IsOffsetValid(Params.StartOffset))
    {
        OutError = TEXT("the play rate must be finite and above 0, the start offset finite and not negative");
        return false;
    }
    return true;
}

bool UMovieSceneAudioTrack::IsSectionValid(const UMovieSceneSection& Section, const UMovieScene& MovieScene,
                                           FString& OutError) const
{
    (void)MovieScene;
    const auto& Audio = static_cast<const UMovieSceneAudioSection&>(Section);
    if (!Audio.Sound)
    {
        OutError = TEXT("no sound");
        return false;
    }
    // A volume of 0 is refused just like a pitch of 0, so silence cannot be expressed through the
    // multiplier.
    if (!IsPositiveFinite(Audio.VolumeMultiplier) || !IsPositiveFinite(Audio.PitchMultiplier) ||
        !IsOffsetValid(Audio.StartOffset))
    {
        OutError =
            TEXT("volume and pitch must be finite and above 0, the start offset finite and not negative");
        return false;
    }
    return true;
}

// Finds the value in one pass without needing sorted keys: the latest key at or before Frame wins,
// and before the first key that key's value is used. With keys 20 = true and 10 = false, frame 25
// gives true, frame 15 gives false, and frame 5 gives false from the key at 10.
bool UMovieSceneVisibilitySection::Evaluate(double Frame) const
{
    // The default value matters only when there are no keys. This return also guards the access to
    // Keys[0] below.
    if (Keys.IsEmpty())
    {
        return bDefaultValue;
    }
    const FMovieSceneBoolKey* Latest = nullptr;
    const FMovieSceneBoolKey* Earliest = &Keys[0];
    for (const FMovieSceneBoolKey& Key : Keys)
    {
        if (Key.Frame < Earliest->Frame)
        {
            Earliest = &Key;
        }
        // With several keys on one frame, the >= lets the last of them in the array win. Earliest
        // uses a strict comparison and so keeps the first of them.
        if (Key.Frame <= Frame && (!Latest || Key.Frame >= Latest->Frame))
        {
            Latest = &Key;
        }
    }
    return Latest ? Latest->bValue : Earliest->bValue;
}
