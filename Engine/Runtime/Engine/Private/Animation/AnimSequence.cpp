/*
 * Reads root motion from a track of translation keys spread evenly over the sequence length. A
 * range's motion is the difference of two interpolated samples, and loading rejects keys that are
 * not finite.
 */
#include "Animation/AnimSequence.h"

#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_CLASS(UAnimSequence, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, bEnableRootMotion);
    REFLECT_PROPERTY(Class, RootMotionTrack);
}

FVector UAnimSequence::GetRootTranslationAtTime(float Time) const
{
    const int32 NumKeys = RootMotionTrack.Num();
    if (NumKeys == 0)
    {
        return FVector::ZeroVector;
    }
    // One key needs no interpolation, and a zero length would divide by zero below.
    if (NumKeys == 1 || SequenceLength <= 0.0f)
    {
        return RootMotionTrack[0];
    }
    const float Clamped = FMath::Clamp(Time, 0.0f, SequenceLength);
    const float KeyPosition = Clamped / SequenceLength * static_cast<float>(NumKeys - 1);
    // With 5 keys over 2 seconds, time 0.75 gives position 1.5: keys 1 and 2 at Alpha 0.5. At time
    // 2 the position is 4, and the cap at 3 keeps Lower + 1 inside the track while Alpha becomes
    // 1.
    const int32 Lower = FMath::Min(static_cast<int32>(KeyPosition), NumKeys - 2);
    const double Alpha = static_cast<double>(KeyPosition - static_cast<float>(Lower));
    return RootMotionTrack[Lower] + (RootMotionTrack[Lower + 1] - RootMotionTrack[Lower]) * Alpha;
}

FTransform UAnimSequence::ExtractRootMotionFromRange(float StartTime, float EndTime) const
{
    if (!HasRootMotion())
    {
        return FTransform::Identity;
    }
    return FTransform(GetRootTranslationAtTime(EndTime) - GetRootTranslationAtTime(StartTime));
}

bool UAnimSequence::IsLoadedDataValid(FString& OutError) const
{
    if (!UAnimSequenceBase::IsLoadedDataValid(OutError))
    {
        return false;
    }
    for (int32 Index = 0; Index < RootMotionTrack.Num(); ++Index)
    {
        const FVector& Key = RootMotionTrack[Index];
        if (!std::isfinite(Key.X) || !std::isfinite(Key.Y) || !std::isfinite(Key.Z))
        {
            OutError = FString::Printf(TEXT("RootMotionTrack[%d] must be finite"), Index);
            return false;
        }
    }
    return true;
}
