// The tracks a sequence plays, each with its section class. Frames count at the movie scene's
// display rate; a section acts while the play time is inside its range.
//
//   track                              section                          where   what it does
//   UMovieSceneEventTrack              UMovieSceneEventSection          both    calls a function by name at
//   each key's frame UMovieSceneCameraCutTrack          UMovieSceneCameraCutSection      scene   the player's
//   view target is the section's camera UMovieSceneSkeletalAnimationTrack UMovieSceneSkeletalAnimationSection
//   bound plays a montage on each bound actor UMovieSceneAudioTrack              UMovieSceneAudioSection both
//   plays a sound (2D, or attached to each bound actor) UMovieSceneVisibilityTrack
//   UMovieSceneVisibilitySection     bound   shows or hides each bound actor by keys
//
// Rules a caller must know (and what a content file is refused for):
// - An event key names a function (not none) and lies inside its section's range (a key outside
//   it never fires). Keys may come in any order: an update fires the keys its time span crossed,
//   a section's keys in their order.
// - A camera cut names a binding of the movie scene; its easing blends into the camera and back
//   out of it when the track can blend.
// - An animation section has a montage and a finite play rate above 0; an audio section has a
//   sound and finite volume and pitch above 0; start offsets are finite and not negative.
#pragma once

#include "MovieScene/MovieScene.h"

class UAnimMontage;
class USoundBase;

// ---- Events ---------------------------------------------------------------------------------

struct ENGINE_API FMovieSceneEventKey
{
    DECLARE_STRUCT(FMovieSceneEventKey)

    int32 Frame = 0;
    FName FunctionName;
};

class ENGINE_API UMovieSceneEventSection : public UMovieSceneSection
{
    DECLARE_CLASS(UMovieSceneEventSection, UMovieSceneSection)
public:
    TArray<FMovieSceneEventKey> Keys;
};

// Each key calls its function, without parameters, on every bound actor (on a binding's track) or
// on the sequence actor's event receivers and the level script actor (on the scene's own track).
class ENGINE_API UMovieSceneEventTrack : public UMovieSceneTrack
{
    DECLARE_CLASS(UMovieSceneEventTrack, UMovieSceneTrack)
public:
    UClass* GetSectionClass() const override { return UMovieSceneEventSection::StaticClass(); }
    bool IsSectionValid(const UMovieSceneSection& Section, const UMovieScene& MovieScene,
                        FString& OutError) const override;
};

// ---- Camera cuts ----------------------------------------------------------------------------

class ENGINE_API UMovieSceneCameraCutSection : public UMovieSceneSection
{
    DECLARE_CLASS(UMovieSceneCameraCutSection, UMovieSceneSection)
public:
    // The binding whose first actor is the camera.
    FMovieSceneObjectBindingID CameraBindingID;
};

// While the play time is inside a cut, the first local player's view target is the cut's camera;
// leaving the last cut (or the sequence stopping) gives the view back to what it was before.
class ENGINE_API UMovieSceneCameraCutTrack : public UMovieSceneTrack
{
    DECLARE_CLASS(UMovieSceneCameraCutTrack, UMovieSceneTrack)
public:
    // Blend into a cut over its ease-in and back to the game over the last cut's ease-out.
    bool bCanBlend = false;

    UClass* GetSectionClass() const override { return UMovieSceneCameraCutSection::StaticClass(); }
    bool CanBeBound() const override { return false; }
    bool IsSectionValid(const UMovieSceneSection& Section, const UMovieScene& MovieScene,
                        FString& OutError) const override;
};

// ---- Animation ------------------------------------------------------------------------------

struct ENGINE_API FMovieSceneSkeletalAnimationParams
{
    DECLARE_STRUCT(FMovieSceneSkeletalAnimationParams)

    UAnimMontage* Animation = nullptr;
    // Seconds into the montage at the section's first frame.
    float StartOffset = 0.0f;
    float PlayRate = 1.0f;
};

class ENGINE_API UMovieSceneSkeletalAnimationSection : public UMovieSceneSection
{
    DECLARE_CLASS(UMovieSceneSkeletalAnimationSection, UMovieSceneSection)
public:
    FMovieSceneSkeletalAnimationParams Params;
};

// Entering a section plays its montage on each bound actor's mesh (a character's mesh, else the
// actor's first skeletal mesh) where the section's time says; leaving it, or the sequence
// stopping, stops the montage with its own blend-out when it still plays. Pausing the sequence
// pauses the montage.
class ENGINE_API UMovieSceneSkeletalAnimationTrack : public UMovieSceneTrack
{
    DECLARE_CLASS(UMovieSceneSkeletalAnimationTrack, UMovieSceneTrack)
public:
    UClass* GetSectionClass() const override { return UMovieSceneSkeletalAnimationSection::StaticClass(); }
    bool CanBeTopLevel() const override { return false; }
    bool IsSectionValid(const UMovieSceneSection& Section, const UMovieScene& MovieScene,
                        FString& OutError) const override;
};

// ---- Audio ----------------------------------------------------------------------------------

class ENGINE_API UMovieSceneAudioSection : public UMovieSceneSection
{
    DECLARE_CLASS(UMovieSceneAudioSection, UMovieSceneSection)
public:
    USoundBase* Sound = nullptr;
    // Seconds into the sound at the section's first frame.
    float StartOffset = 0.0f;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;
};

// Entering a section plays its sound (2D on the scene's track, attached to each bound actor on a
// binding's); leaving it, or the sequence stopping, stops it. Pausing the sequence pauses it.
class ENGINE_API UMovieSceneAudioTrack : public UMovieSceneTrack
{
    DECLARE_CLASS(UMovieSceneAudioTrack, UMovieSceneTrack)
public:
    UClass* GetSectionClass() const override { return UMovieSceneAudioSection::StaticClass(); }
    bool IsSectionValid(const UMovieSceneSection& Section, const UMovieScene& MovieScene,
                        FString& OutError) const override;
};

// ---- Visibility -----------------------------------------------------------------------------

struct ENGINE_API FMovieSceneBoolKey
{
    DECLARE_STRUCT(FMovieSceneBoolKey)

    int32 Frame = 0;
    bool bValue = true;
};

class ENGINE_API UMovieSceneVisibilitySection : public UMovieSceneSection
{
    DECLARE_CLASS(UMovieSceneVisibilitySection, UMovieSceneSection)
public:
    TArray<FMovieSceneBoolKey> Keys;
    // The value without keys.
    bool bDefaultValue = true;

    // The last key at or before Frame; before the first key its value; without keys the default.
    bool Evaluate(double Frame) const;
};

// While the play time is inside a section, each bound actor is shown (true) or hidden (false) by
// the section's value; outside every section the actor is left as it is. The playback setting
// bRestoreState puts back what the actor was when the sequence stops.
class ENGINE_API UMovieSceneVisibilityTrack : public UMovieSceneTrack
{
    DECLARE_CLASS(UMovieSceneVisibilityTrack, UMovieSceneTrack)
public:
    UClass* GetSectionClass() const override { return UMovieSceneVisibilitySection::StaticClass(); }
    bool CanBeTopLevel() const override { return false; }
};
