// FAnimNotifyTimeline: walks a notify list along a playing animation's timeline and fires what the
// play crosses, in time order: notifies at their time, notify-state begins at their start and ends
// at their end, each frame's tick of every open state.
//
// Rules a caller must know:
// - Reset sizes the timeline for a notify list (it allocates); the walk itself allocates nothing.
// - Advance(From, To) fires events with From <= time < To (To included when bIncludeEnd), ordered
//   by time; at one time, ends of states that were open come first, then notifies and begins in
//   list order, then ends of zero-length states. A state's end is preceded by its tick for the
//   frame. After each call into a sink, the walk stops when the sink says so (the play was stopped
//   or moved by the callback); Advance then answers false.
// - Enter(Position) opens states that contain Position strictly inside (after a jump, or at the
//   start of a play); EndAll closes every open state (the play was cut short or has finished).
#pragma once

#include "Animation/AnimTypes.h"
#include "Containers/Array.h"

// What a timeline calls as the play crosses events.
class ENGINE_API IAnimNotifySink
{
public:
    virtual ~IAnimNotifySink() = default;
    virtual void FireNotify(const FAnimNotifyEvent& Event) = 0;
    virtual void FireNotifyStateBegin(const FAnimNotifyEvent& Event) = 0;
    virtual void FireNotifyStateTick(const FAnimNotifyEvent& Event, float FrameDeltaTime) = 0;
    virtual void FireNotifyStateEnd(const FAnimNotifyEvent& Event) = 0;
    // Asked after each call: true stops the walk.
    virtual bool ShouldStopWalk() const = 0;
};

class ENGINE_API FAnimNotifyTimeline
{
public:
    void Reset(const TArray<FAnimNotifyEvent>* InNotifies);
    bool Advance(float From, float To, bool bIncludeEnd, float FrameDeltaTime, IAnimNotifySink& Sink);
    bool Enter(float Position, IAnimNotifySink& Sink);
    // Ticks every open state once.
    bool TickOpenStates(float FrameDeltaTime, IAnimNotifySink& Sink);
    void EndAll(IAnimNotifySink& Sink);
    bool IsStateOpen(int32 NotifyIndex) const
    {
        return OpenStates.IsValidIndex(NotifyIndex) && OpenStates[NotifyIndex];
    }
    int32 NumOpenStates() const;

private:
    enum class EStep : uint8
    {
        EndOpen,
        NotifyOrBegin,
        EndZeroLength,
    };
    struct FStep
    {
        float Time = 0.0f;
        EStep Order = EStep::NotifyOrBegin;
        int32 Index = 0;
        bool bBegin = false;
    };

    bool Fire(const FStep& Step, float FrameDeltaTime, IAnimNotifySink& Sink);

    const TArray<FAnimNotifyEvent>* Notifies = nullptr;
    TArray<uint8> OpenStates;
    TArray<FStep> Steps;
};
