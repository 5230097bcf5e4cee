/*
 * Holds what animation sequences share: length, rate and a list of notify events. The two add
 * methods append events without checking them, and the checks run in IsLoadedDataValid, which
 * derived classes call before their own. Length is checked ahead of the notifies because their
 * times are measured against it.
 */
#include "Animation/AnimSequenceBase.h"

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_CLASS(UAnimSequenceBase, "/Script/Engine", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, SequenceLength);
    REFLECT_PROPERTY(Class, RateScale);
    REFLECT_PROPERTY(Class, Notifies);
}

namespace
{
// Notifies may sit this far past the end (authoring tools round times).
constexpr float NotifyTimeTolerance = 1.0e-4f;
} // namespace

// The default is no movement; UAnimSequence supplies the version that reads a track.
FTransform UAnimSequenceBase::ExtractRootMotionFromRange(float /*StartTime*/, float /*EndTime*/) const
{
    return FTransform::Identity;
}

// Returns the new event's index. Events are stored in the order added, not by time;
// FAnimNotifyTimeline sorts when it walks.
int32 UAnimSequenceBase::AddNotify(float TriggerTime, UAnimNotify* Notify, FName NotifyName)
{
    FAnimNotifyEvent Event;
    Event.TriggerTime = TriggerTime;
    Event.Notify = Notify;
    Event.NotifyName = NotifyName;
    return Notifies.Add(Event);
}

int32 UAnimSequenceBase::AddNotifyState(float TriggerTime, float Duration, UAnimNotifyState* NotifyState,
                                        FName NotifyName)
{
    FAnimNotifyEvent Event;
    Event.TriggerTime = TriggerTime;
    Event.Duration = Duration;
    Event.NotifyStateClass = NotifyState;
    Event.NotifyName = NotifyName;
    return Notifies.Add(Event);
}

bool UAnimSequenceBase::IsLoadedDataValid(FString& OutError) const
{
    if (!std::isfinite(SequenceLength) || SequenceLength < 0.0f)
    {
        OutError =
            FString::Printf(TEXT("SequenceLength %f must be a finite time of at least 0"), SequenceLength);
        return false;
    }
    // Zero and negative rates pass; just NaN and infinity are refused.
    if (!std::isfinite(RateScale))
    {
        OutError = TEXT("RateScale must be finite");
        return false;
    }
    return AreNotifiesValid(OutError);
}

bool UAnimSequenceBase::AreNotifiesValid(FString& OutError) const
{
    const float Length = GetPlayLength();
    for (int32 Index = 0; Index < Notifies.Num(); ++Index)
    {
        const FAnimNotifyEvent& Event = Notifies[Index];
        const bool bTimesFinite = std::isfinite(Event.TriggerTime) && std::isfinite(Event.Duration);
        // The finite test is needed because NaN compares false with everything and would slip
        // through the range checks. With length 2.0, a trigger at 2.00005 passes and one at 2.001
        // fails.
        if (!bTimesFinite || Event.TriggerTime < 0.0f || Event.TriggerTime > Length + NotifyTimeTolerance)
        {
            OutError = FString::Printf(TEXT("Notifies[%d]: TriggerTime %f lies outside the length %f"), Index,
                                       Event.TriggerTime, Length);
            return false;
        }
        if (Event.Duration < 0.0f || Event.GetEndTriggerTime() > Length + NotifyTimeTolerance)
        {
            OutError = FString::Printf(
                TEXT("Notifies[%d]: Duration %f must be at least 0 and end within the length %f"), Index,
                Event.Duration, Length);
            return false;
        }
        // With both set, readers would disagree: GetNotifyEventName prefers Notify, while
        // FAnimNotifyTimeline treats the event as a state. An event with neither is accepted.
        if (Event.Notify && Event.NotifyStateClass)
        {
            OutError =
                FString::Printf(TEXT("Notifies[%d]: holds both a Notify and a NotifyStateClass"), Index);
            return false;
        }
    }
    return true;
}
