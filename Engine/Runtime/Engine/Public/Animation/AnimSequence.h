// UAnimSequence: a single animation clip: its length, notifies and a root-motion track.
//
// The root-motion track is a list of root translations in component space, sampled evenly from
// time 0 (the first key) to the end of the sequence (the last key) and read with linear
// interpolation. Root motion between two times is the difference of the two samples.
#pragma once

#include "Animation/AnimSequenceBase.h"

class ENGINE_API UAnimSequence : public UAnimSequenceBase
{
    DECLARE_CLASS(UAnimSequence, UAnimSequenceBase)
public:
    bool bEnableRootMotion = false;
    TArray<FVector> RootMotionTrack;

    bool HasRootMotion() const override { return bEnableRootMotion && RootMotionTrack.Num() >= 2; }
    FTransform ExtractRootMotionFromRange(float StartTime, float EndTime) const override;
    // The root translation at a time of the sequence (clamped to its length).
    FVector GetRootTranslationAtTime(float Time) const;

    bool IsLoadedDataValid(FString& OutError) const override;
};
