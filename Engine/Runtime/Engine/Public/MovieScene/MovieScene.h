// Sequences as data: a level sequence holds a movie scene; the movie scene has a display rate, a
// playback range, tracks of its own (events, audio, camera cuts) and object bindings, each a
// named slot for the actors a player binds, with the tracks that act on them (animation,
// visibility, events, audio). A track holds sections, each spanning a range of frames. A
// ULevelSequencePlayer (MovieScene/LevelSequencePlayer.h) plays them; the classes here only hold
// and check the data.
//
// Rules a caller must know:
// - Frames count at the display rate. A range [StartFrame, EndFrame) holds EndFrame - StartFrame
//   frames; a time t is inside when StartFrame <= t < EndFrame.
// - A binding is found by its name; its tags let a caller bind every binding that carries a tag at
//   once (ALevelSequenceActor::SetBindingByTag).
// - Content files (Content/<Path>.json, class "/Script/LevelSequence.LevelSequence") are checked
//   when they load (IsLoadedDataValid): a rate with a negative numerator or a denominator below 1,
//   a reversed range or one of more frames than an int32 holds, an unnamed or repeated binding, a null or
//   misplaced track or section, or a section a track cannot use (see each track) refuses the file with the
//   place and the reason. A sequence without a movie scene and a display rate of 0 load: they end when
//   played.
#pragma once

#include "CoreMinimal.h"
#include "MovieScene/FrameTime.h"
#include "UObject/Object.h"

class UMovieScene;

// Lead-in and lead-out of a section, in frames (a camera cut blends over them).
struct ENGINE_API FMovieSceneEasingSettings
{
    DECLARE_STRUCT(FMovieSceneEasingSettings)

    int32 AutoEaseInDuration = 0;
    int32 AutoEaseOutDuration = 0;
};

class ENGINE_API UMovieSceneSection : public UObject
{
    DECLARE_CLASS(UMovieSceneSection, UObject)
public:
    int32 StartFrame = 0;
    int32 EndFrame = 0;
    FMovieSceneEasingSettings Easing;
    // An inactive section does nothing when its track plays.
    bool bIsActive = true;

    int32 GetInclusiveStartFrame() const { return StartFrame; }
    int32 GetExclusiveEndFrame() const { return EndFrame; }
    // StartFrame <= Frame < EndFrame.
    bool IsTimeWithinSection(double Frame) const { return Frame >= StartFrame && Frame < EndFrame; }
};

// A track of sections. Each kind of track says which section class it holds and where it may sit.
class ENGINE_API UMovieSceneTrack : public UObject
{
    DECLARE_CLASS(UMovieSceneTrack, UObject)
public:
    TArray<UMovieSceneSection*> Sections;

    const TArray<UMovieSceneSection*>& GetAllSections() const { return Sections; }
    virtual UClass* GetSectionClass() const { return UMovieSceneSection::StaticClass(); }
    // Whether the track may sit on the movie scene itself, and on a binding.
    virtual bool CanBeTopLevel() const { return true; }
    virtual bool CanBeBound() const { return true; }
    // The track's own rules for one of its sections (the class and the range are checked before);
    // false with the reason.
    virtual bool IsSectionValid(const UMovieSceneSection& Section, const UMovieScene& MovieScene,
                                FString& OutError) const;
};

// A named slot for actors and the tracks that act on them.
struct ENGINE_API FMovieSceneBinding
{
    DECLARE_STRUCT(FMovieSceneBinding)

    FName BindingName;
    TArray<FName> Tags;
    TArray<UMovieSceneTrack*> Tracks;

    bool HasTag(FName Tag) const { return Tags.Contains(Tag); }
};

// The name of a binding of a sequence, as the player and the sequence actor take it.
struct ENGINE_API FMovieSceneObjectBindingID
{
    DECLARE_STRUCT(FMovieSceneObjectBindingID)

    FMovieSceneObjectBindingID() = default;
    explicit FMovieSceneObjectBindingID(FName InBindingName) : BindingName(InBindingName) {}
    bool IsValid() const { return !BindingName.IsNone(); }
    bool operator==(const FMovieSceneObjectBindingID& Other) const = default;

    FName BindingName;
};

class ENGINE_API UMovieScene : public UObject
{
    DECLARE_CLASS(UMovieScene, UObject)
public:
    FFrameRate DisplayRate;
    // [PlaybackStartFrame, PlaybackEndFrame) at the display rate.
    int32 PlaybackStartFrame = 0;
    int32 PlaybackEndFrame = 0;
    // Tracks of the scene itself (events, audio).
    TArray<UMovieSceneTrack*> Tracks;
    UMovieSceneTrack* CameraCutTrack = nullptr;
    TArray<FMovieSceneBinding> ObjectBindings;

    FFrameRate GetDisplayRate() const { return DisplayRate; }
    // The frames of the playback range (0 for a reversed one; at most the largest int32).
    int32 GetPlaybackFrameCount() const;
    const FMovieSceneBinding* FindBinding(FName BindingName) const;
    // The bindings that carry the tag, in their order.
    TArray<FMovieSceneObjectBindingID> FindBindingsByTag(FName Tag) const;
    // Every rule of the header's list; false with the first fault and where it is.
    bool Validate(FString& OutError) const;

private:
    bool ValidateTrack(const UMovieSceneTrack* Track, bool bBound, const FString& Where,
                       FString& OutError) const;
};

class ENGINE_API ULevelSequence : public UObject
{
    DECLARE_CLASS(ULevelSequence, UObject)
public:
    UMovieScene* MovieScene = nullptr;

    UMovieScene* GetMovieScene() const { return MovieScene; }
    bool IsLoadedDataValid(FString& OutError) const override;
};
