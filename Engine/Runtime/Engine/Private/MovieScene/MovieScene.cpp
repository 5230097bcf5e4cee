/*
 * Registers the movie scene types for reflection, converts between frames and seconds, and checks
 * loaded sequence data. Frame rates turn seconds into frame times through FFrameTime::FromDecimal,
 * which keeps a whole frame and a fraction in [0, 1). ULevelSequence::IsLoadedDataValid hands over
 * to UMovieScene::Validate, which checks the rate, the playback range and the binding names before
 * it sends the tracks through ValidateTrack. That method does the checks common to all tracks and
 * then calls the track's own IsSectionValid. Validation stops at the first failure and describes
 * it in OutError.
 */
#include "MovieScene/MovieScene.h"

#include "MovieScene/MovieSceneTracks.h"
#include "UObject/Reflection.h"

#include <cmath>
#include <limits>

IMPLEMENT_STRUCT(FFrameTime, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, FrameNumber);
    REFLECT_PROPERTY(Struct, SubFrame);
}

IMPLEMENT_STRUCT(FFrameRate, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Numerator);
    REFLECT_PROPERTY(Struct, Denominator);
}

IMPLEMENT_STRUCT(FQualifiedFrameTime, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Time);
    REFLECT_PROPERTY(Struct, Rate);
}

IMPLEMENT_STRUCT(FMovieSceneEasingSettings, "/Script/MovieScene")
{
    REFLECT_PROPERTY(Struct, AutoEaseInDuration, CPF_Edit);
    REFLECT_PROPERTY(Struct, AutoEaseOutDuration, CPF_Edit);
}

IMPLEMENT_STRUCT(FMovieSceneBinding, "/Script/MovieScene")
{
    REFLECT_PROPERTY(Struct, BindingName, CPF_Edit);
    REFLECT_PROPERTY(Struct, Tags, CPF_Edit);
    REFLECT_PROPERTY(Struct, Tracks, CPF_Edit | CPF_InstancedReference);
}

IMPLEMENT_STRUCT(FMovieSceneObjectBindingID, "/Script/MovieScene")
{
    REFLECT_PROPERTY(Struct, BindingName, CPF_Edit);
}

IMPLEMENT_CLASS(UMovieSceneSection, "/Script/MovieScene")
{
    REFLECT_PROPERTY(Class, StartFrame, CPF_Edit);
    REFLECT_PROPERTY(Class, EndFrame, CPF_Edit);
    REFLECT_PROPERTY(Class, Easing, CPF_Edit);
    REFLECT_PROPERTY(Class, bIsActive, CPF_Edit);
}

IMPLEMENT_CLASS(UMovieSceneTrack, "/Script/MovieScene", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, Sections, CPF_Edit | CPF_InstancedReference);
}

IMPLEMENT_CLASS(UMovieScene, "/Script/MovieScene")
{
    REFLECT_PROPERTY(Class, DisplayRate, CPF_Edit);
    REFLECT_PROPERTY(Class, PlaybackStartFrame, CPF_Edit);
    REFLECT_PROPERTY(Class, PlaybackEndFrame, CPF_Edit);
    REFLECT_PROPERTY(Class, Tracks, CPF_Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CameraCutTrack, CPF_Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ObjectBindings, CPF_Edit);
}

IMPLEMENT_CLASS(ULevelSequence, "/Script/LevelSequence")
{
    REFLECT_PROPERTY(Class, MovieScene, CPF_Edit | CPF_InstancedReference);
}

// ---- Frame times ------------------------------------------------------------------------------

FFrameTime::FFrameTime(int32 InFrameNumber, float InSubFrame)
    : FrameNumber(InFrameNumber), SubFrame(InSubFrame)
{
    // Written as a negated range test so that a NaN fraction also takes this branch and ends as a
    // default frame time. Other values are carried into the frame number: (10, 1.25) becomes frame
    // 11 with 0.25, and (10, -0.25) becomes frame 9 with 0.75.
    if (!(SubFrame >= 0.0f && SubFrame < 1.0f))
    {
        *this = FromDecimal(static_cast<double>(InFrameNumber) + static_cast<double>(InSubFrame));
    }
}

FFrameTime FFrameTime::FromDecimal(double InDecimalFrame)
{
    // NaN and infinity have no frame, and converting them to int32 would be undefined, so they
    // give a default frame time.
    if (!std::isfinite(InDecimalFrame))
    {
        return FFrameTime();
    }
    constexpr double Limit = 2147483647.0;
    // Clamping comes before the cast because a double outside the int32 range cannot be converted.
    // The largest frame this can give is 2147483646 and the smallest is -2147483647.
    const double Clamped = FMath::Clamp(InDecimalFrame, -Limit, Limit - 1.0);
    // Floor rather than truncation keeps the fraction non-negative for times before zero: -2.25
    // gives frame -3 and a fraction of 0.75.
    const double Whole = std::floor(Clamped);
    FFrameTime Time;
    Time.FrameNumber = static_cast<int32>(Whole);
    // A fraction that rounds up to 1 in single precision stays just below it.
    Time.SubFrame = FMath::Min(static_cast<float>(Clamped - Whole), 0.99999994f);
    return Time;
}

double FFrameRate::AsDecimal() const
{
    // An invalid rate reads as 0 frames per second instead of dividing by its denominator.
    return IsValid() ? static_cast<double>(Numerator) / static_cast<double>(Denominator) : 0.0;
}

double FFrameRate::AsSeconds(int32 Frames) const
{
    // The numerator is the divisor when frames become seconds, so it is the part that must be
    // above 0. At 30000/1001, 30 frames take 30 * 1001 / 30000 = 1.001 seconds.
    if (Numerator <= 0)
    {
        return 0.0;
    }
    return static_cast<double>(Frames) * static_cast<double>(Denominator) / static_cast<double>(Numerator);
}

double FFrameRate::AsSeconds(const FFrameTime& Time) const
{
    if (Numerator <= 0)
    {
        return 0.0;
    }
    // Same formula as the whole-frame overload, but the fraction counts too: frame 12 with 0.5 at
    // 24/1 is about 0.521 seconds.
    return Time.AsDecimal() * static_cast<double>(Denominator) / static_cast<double>(Numerator);
}

FFrameTime FFrameRate::AsFrameTime(double Seconds) const
{
    // Large or non-finite products are dealt with by FromDecimal, so a huge time lands on the
    // clamped frame limit. At 24/1, 1.5 seconds is frame 36.
    return IsValid() ? FFrameTime::FromDecimal(Seconds * AsDecimal()) : FFrameTime();
}

// ---- Tracks -------------------------------------------------------------------------------------

bool UMovieSceneTrack::IsSectionValid(const UMovieSceneSection& Section, const UMovieScene& MovieScene,
                                      FString& OutError) const
{
    (void)Section;
    (void)MovieScene;
    (void)OutError;
    // The base track has no demands of its own and leaves OutError untouched. Track types with
    // extra rules override this, and ValidateTrack calls it after its common checks.
    return true;
}

// ---- Movie scene --------------------------------------------------------------------------------

int32 UMovieScene::GetPlaybackFrameCount() const
{
    // Subtracted in 64 bits because two int32 frames can lie further apart than an int32 can hold.
    // The end frame is exclusive, so 0 to 150 counts 150 frames, and a backwards range counts 0.
    const int64 Count = static_cast<int64>(PlaybackEndFrame) - static_cast<int64>(PlaybackStartFrame);
    return static_cast<int32>(FMath::Clamp<int64>(Count, 0, std::numeric_limits<int32>::max()));
}

// Linear search that returns the first binding of that name, or null. The pointer refers into
// ObjectBindings, so it must not be kept across a change to that array.
const FMovieSceneBinding* UMovieScene::FindBinding(FName BindingName) const
{
    if (BindingName.IsNone())
    {
        return nullptr;
    }
    for (const FMovieSceneBinding& Binding : ObjectBindings)
    {
        if (Binding.BindingName == BindingName)
        {
            return &Binding;
        }
    }
    return nullptr;
}

TArray<FMovieSceneObjectBindingID> UMovieScene::FindBindingsByTag(FName Tag) const
{
    TArray<FMovieSceneObjectBindingID> Found;
    for (const FMovieSceneBinding& Binding : ObjectBindings)
    {
        // The None tag matches nothing, so asking for it gives an empty array. Matches keep the
        // order of ObjectBindings.
        if (!Tag.IsNone() && Binding.HasTag(Tag))
        {
            Found.Add(FMovieSceneObjectBindingID(Binding.BindingName));
        }
    }
    return Found;
}

// Where is the path that starts each message, extended with the track class and section index, so
// a failure can read "Tracks[2]", the class, then "section 0: no sound". bBound tells whether the
// track hangs on an object binding or on the movie scene itself.
bool UMovieScene::ValidateTrack(const UMovieSceneTrack* Track, bool bBound, const FString& Where,
                                FString& OutError) const
{
    if (!Track)
    {
        OutError = Where + TEXT(": no track");
        return false;
    }
    if (bBound ? !Track->CanBeBound() : !Track->CanBeTopLevel())
    {
        OutError = FString::Printf(TEXT("%s: a %s cannot sit %s"), *Where, *Track->GetClass()->GetName(),
                                   bBound ? TEXT("on a binding") : TEXT("on the movie scene itself"));
        return false;
    }
    const TArray<UMovieSceneSection*>& Sections = Track->GetAllSections();
    for (int32 Index = 0; Index < Sections.Num(); ++Index)
    {
        const UMovieSceneSection* Section = Sections[Index];
        const FString SectionWhere =
            FString::Printf(TEXT("%s (%s) section %d"), *Where, *Track->GetClass()->GetName(), Index);
        // This class check must come before the IsSectionValid call below, because the overrides
        // static_cast the section to their own section type without testing it.
        if (!Section || !Section->IsA(Track->GetSectionClass()))
        {
            OutError =
                FString::Printf(TEXT("%s: needs a %s"), *SectionWhere, *Track->GetSectionClass()->GetName());
            return false;
        }
        // An empty section, with equal start and end, is accepted; only an end before the start
        // fails.
        if (Section->EndFrame < Section->StartFrame || Section->Easing.AutoEaseInDuration < 0 ||
            Section->Easing.AutoEaseOutDuration < 0)
        {
            OutError = FString::Printf(TEXT("%s: the range [%d, %d) runs backwards or an easing is negative"),
                                       *SectionWhere, Section->StartFrame, Section->EndFrame);
            return false;
        }
        // The track writes only the reason into its own string, and the location is put in front
        // of it here.
        FString TrackError;
        if (!Track->IsSectionValid(*Section, *this, TrackError))
        {
            OutError = SectionWhere + TEXT(": ") + TrackError;
            return false;
        }
    }
    return true;
}

bool UMovieScene::Validate(FString& OutError) const
{
    // A numerator of 0 passes; the conversions to seconds then return 0.
    if (DisplayRate.Numerator < 0 || DisplayRate.Denominator <= 0)
    {
        OutError = FString::Printf(TEXT("DisplayRate %d/%d: the numerator must not be negative and the "
                                        "denominator must be above 0"),
                                   DisplayRate.Numerator, DisplayRate.Denominator);
        return false;
    }
    // The length is limited to what GetPlaybackFrameCount can return without clamping. The 64-bit
    // subtraction keeps the test itself from overflowing.
    if (PlaybackEndFrame < PlaybackStartFrame ||
        static_cast<int64>(PlaybackEndFrame) - static_cast<int64>(PlaybackStartFrame) >
            std::numeric_limits<int32>::max())
    {
        OutError = FString::Printf(TEXT("the playback range [%d, %d) runs backwards or is too long"),
                                   PlaybackStartFrame, PlaybackEndFrame);
        return false;
    }
    for (int32 Index = 0; Index < ObjectBindings.Num(); ++Index)
    {
        const FName Name = ObjectBindings[Index].BindingName;
        // FindBinding returns the first match, so a binding that does not find itself repeats an
        // earlier name. With two bindings of one name at indices 1 and 4, index 4 is reported.
        if (Name.IsNone() || FindBinding(Name) != &ObjectBindings[Index])
        {
            OutError = FString::Printf(TEXT("ObjectBindings[%d]: needs a name of its own"), Index);
            return false;
        }
    }
    for (int32 Index = 0; Index < Tracks.Num(); ++Index)
    {
        if (!ValidateTrack(Tracks[Index], false, FString::Printf(TEXT("Tracks[%d]"), Index), OutError))
        {
            return false;
        }
    }
    // A missing camera cut track is allowed. One that is set must have the right class before its
    // sections are checked.
    if (CameraCutTrack && !CameraCutTrack->IsA<UMovieSceneCameraCutTrack>())
    {
        OutError = TEXT("CameraCutTrack: needs a MovieSceneCameraCutTrack");
        return false;
    }
    if (CameraCutTrack && !ValidateTrack(CameraCutTrack, false, TEXT("CameraCutTrack"), OutError))
    {
        return false;
    }
    // Tracks on bindings go through the same checks with bBound true, so CanBeBound decides
    // instead of CanBeTopLevel.
    for (const FMovieSceneBinding& Binding : ObjectBindings)
    {
        for (int32 Index = 0; Index < Binding.Tracks.Num(); ++Index)
        {
            const FString Where =
                FString::Printf(TEXT("binding %s track %d"), *Binding.BindingName.ToString(), Index);
            if (!ValidateTrack(Binding.Tracks[Index], true, Where, OutError))
            {
                return false;
            }
        }
    }
    return true;
}

bool ULevelSequence::IsLoadedDataValid(FString& OutError) const
{
    // A sequence without a movie scene counts as valid, and OutError is then left as it was.
    return !MovieScene || MovieScene->Validate(OutError);
}
