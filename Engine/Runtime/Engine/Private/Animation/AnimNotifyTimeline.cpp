/*
 * Walks an animation's notifies over a span of time and reports them to a sink, keeping one open
 * flag per event so that a state's begin, ticks and end stay paired. Reset binds the event array,
 * Enter opens states already under way at a position, and Advance collects the steps in range,
 * sorts them by time and hands them to Fire. TickOpenStates and EndAll then work from the same
 * flags. The sink can stop a walk after a callback, in which case the walking methods return
 * false.
 */
#include "Animation/AnimNotifyTimeline.h"

#include <algorithm>

// Keeps the pointer, not a copy: the array must outlive this binding and keep its size and order,
// because OpenStates is matched to it by index. States still open are forgotten without an end
// event, so call EndAll first where the sink needs one.
void FAnimNotifyTimeline::Reset(const TArray<FAnimNotifyEvent>* InNotifies)
{
    Notifies = InNotifies;
    const int32 Num = Notifies ? Notifies->Num() : 0;
    OpenStates.Reset(Num);
    OpenStates.SetNumZeroed(Num);
    // Each event gives at most a begin and an end per walk.
    Steps.Reset(Num * 2);
}

int32 FAnimNotifyTimeline::NumOpenStates() const
{
    int32 Count = 0;
    for (const uint8 bOpen : OpenStates)
    {
        Count += bOpen ? 1 : 0;
    }
    return Count;
}

bool FAnimNotifyTimeline::Advance(float From, float To, bool bIncludeEnd, float FrameDeltaTime,
                                  IAnimNotifySink& Sink)
{
    if (!Notifies)
    {
        return true;
    }
    // The start counts and the end does not, so adjoining walks fire a notify once: at 0.5 it is
    // skipped by 0.2 to 0.5 and fired by 0.5 to 0.8. bIncludeEnd is for a walk with no successor
    // to pick up that last instant.
    const auto InRange = [From, To, bIncludeEnd](float Time)
    { return Time >= From && (Time < To || (bIncludeEnd && Time <= To)); };
    Steps.Reset();
    for (int32 Index = 0; Index < Notifies->Num(); ++Index)
    {
        const FAnimNotifyEvent& Event = (*Notifies)[Index];
        const float Start = Event.GetTriggerTime();
        if (!Event.NotifyStateClass)
        {
            if (InRange(Start))
            {
                Steps.Add({Start, EStep::NotifyOrBegin, Index, false});
            }
            continue;
        }
        const bool bOpen = OpenStates[Index] != 0;
        const bool bBegins = !bOpen && InRange(Start);
        if (bBegins)
        {
            Steps.Add({Start, EStep::NotifyOrBegin, Index, true});
        }
        const float End = Event.GetEndTriggerTime();
        // Ends use the opposite rule, after From and up to To, so a state that finishes exactly at
        // To closes in this walk.
        const bool bEndsHere = End > From && End <= To;
        // The second case catches a zero-length state starting at From: with Start, End and From
        // all 0.5, End > From fails, yet the state must still close.
        if ((bOpen || bBegins) && (bEndsHere || (bBegins && End <= Start)))
        {
            Steps.Add({End, End <= Start ? EStep::EndZeroLength : EStep::EndOpen, Index, false});
        }
    }
    // Index is the last tie-break because std::sort is not stable; events at the same time and
    // order fire in array order.
    std::sort(Steps.GetData(), Steps.GetData() + Steps.Num(),
              [](const FStep& A, const FStep& B)
              {
                  if (A.Time != B.Time)
                  {
                      return A.Time < B.Time;
                  }
                  if (A.Order != B.Order)
                  {
                      return A.Order < B.Order;
                  }
                  return A.Index < B.Index;
              });
    for (const FStep& Step : Steps)
    {
        if (!Fire(Step, FrameDeltaTime, Sink))
        {
            return false;
        }
    }
    return true;
}

bool FAnimNotifyTimeline::Fire(const FStep& Step, float FrameDeltaTime, IAnimNotifySink& Sink)
{
    const FAnimNotifyEvent& Event = (*Notifies)[Step.Index];
    if (!Event.NotifyStateClass)
    {
        Sink.FireNotify(Event);
        return !Sink.ShouldStopWalk();
    }
    if (Step.bBegin)
    {
        // Set before the callback, so a sink that stops the walk here leaves a state that EndAll
        // can still close.
        OpenStates[Step.Index] = 1;
        Sink.FireNotifyStateBegin(Event);
        return !Sink.ShouldStopWalk();
    }
    if (!OpenStates[Step.Index])
    {
        return true;
    }
    // An ending state gets a last tick first. If the sink stops on that tick, the flag stays set
    // and the end is still owed.
    Sink.FireNotifyStateTick(Event, FrameDeltaTime);
    if (Sink.ShouldStopWalk())
    {
        return false;
    }
    OpenStates[Step.Index] = 0;
    Sink.FireNotifyStateEnd(Event);
    return !Sink.ShouldStopWalk();
}

// Both bounds are strict. For a state from 1.0 to 2.0, Enter(1.5) opens it, while Enter(1.0)
// leaves it to an Advance starting at 1.0, which would begin it itself.
bool FAnimNotifyTimeline::Enter(float Position, IAnimNotifySink& Sink)
{
    if (!Notifies)
    {
        return true;
    }
    for (int32 Index = 0; Index < Notifies->Num(); ++Index)
    {
        const FAnimNotifyEvent& Event = (*Notifies)[Index];
        const bool bContains = Event.GetTriggerTime() < Position && Position < Event.GetEndTriggerTime();
        if (!Event.NotifyStateClass || OpenStates[Index] || !bContains)
        {
            continue;
        }
        OpenStates[Index] = 1;
        Sink.FireNotifyStateBegin(Event);
        if (Sink.ShouldStopWalk())
        {
            return false;
        }
    }
    return true;
}

// States closed by Advance had their tick in Fire and are no longer flagged, so running this after
// Advance does not tick them twice.
bool FAnimNotifyTimeline::TickOpenStates(float FrameDeltaTime, IAnimNotifySink& Sink)
{
    for (int32 Index = 0; Index < OpenStates.Num(); ++Index)
    {
        if (!OpenStates[Index])
        {
            continue;
        }
        Sink.FireNotifyStateTick((*Notifies)[Index], FrameDeltaTime);
        if (Sink.ShouldStopWalk())
        {
            return false;
        }
    }
    return true;
}

// Does not ask ShouldStopWalk, so a stop request cannot leave a state open. No final tick is sent,
// unlike in Fire.
void FAnimNotifyTimeline::EndAll(IAnimNotifySink& Sink)
{
    for (int32 Index = 0; Index < OpenStates.Num(); ++Index)
    {
        if (OpenStates[Index])
        {
            OpenStates[Index] = 0;
            Sink.FireNotifyStateEnd((*Notifies)[Index]);
        }
    }
}
