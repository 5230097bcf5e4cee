// UAnimSequenceBase: an animation with a length and a timeline of notifies (sequences and
// montages).
//
// Rules a caller must know:
// - GetPlayLength is the length in seconds at rate 1; RateScale multiplies every play rate.
// - Content files are checked when loaded (IsLoadedDataValid): the length and rate are finite, the
//   length is not negative, every notify lies inside [0, length] with a duration that is not
//   negative, and no event holds both a notify and a notify state.
#pragma once

#include "Animation/AnimationAsset.h"
#include "Containers/Array.h"

class ENGINE_API UAnimSequenceBase : public UAnimationAsset
{
    DECLARE_CLASS(UAnimSequenceBase, UAnimationAsset)
public:
    float SequenceLength = 0.0f;
    float RateScale = 1.0f;
    TArray<FAnimNotifyEvent> Notifies;

    virtual float GetPlayLength() const { return SequenceLength; }
    // Whether the asset moves its owner by root motion.
    virtual bool HasRootMotion() const { return false; }
    // The root motion from StartTime to EndTime of the asset's own timeline (identity without).
    virtual FTransform ExtractRootMotionFromRange(float StartTime, float EndTime) const;

    // Places a notify (or, with a duration and a notify state, a window); returns its index.
    int32 AddNotify(float TriggerTime, UAnimNotify* Notify, FName NotifyName = NAME_None);
    int32 AddNotifyState(float TriggerTime, float Duration, UAnimNotifyState* NotifyState,
                         FName NotifyName = NAME_None);

    bool IsLoadedDataValid(FString& OutError) const override;

protected:
    bool AreNotifiesValid(FString& OutError) const;
};
