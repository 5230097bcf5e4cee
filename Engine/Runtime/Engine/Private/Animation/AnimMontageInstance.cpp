/*
 * Plays one montage for an anim instance: walks its sections, blends its weight, and collects and
 * fires its notifies. The constructor copies section links and events from the asset; Advance then
 * runs each frame, taking weight first, then position, automatic blend-out and the end.
 * AdvancePosition hands each stretch of montage time to Timeline together with this object,
 * through which the events are delivered. Handlers may jump, stop or end the play during that
 * walk, so Serial rises in MoveTo, Stop and Terminate, and a false return from Timeline leaves the
 * walk at once.
 */
#include "Animation/AnimMontageInstance.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageEvents.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Components/SkeletalMeshComponent.h"

namespace
{
// Section steps one frame may take; a loop of empty sections cannot hold the frame forever.
constexpr int32 MaxSectionStepsPerFrame = 256;

// Stays silent when the section does not change, so a section that loops onto itself announces
// nothing.
void AnnounceSectionChange(UAnimInstance* AnimInstance, UAnimMontage* Montage, int32 From, int32 To)
{
    if (From != To && From != INDEX_NONE && Montage && OnAnyMontageSectionChanged().IsBound())
    {
        OnAnyMontageSectionChanged().Broadcast(AnimInstance, Montage, Montage->GetSectionName(From),
                                               Montage->GetSectionName(To));
    }
}
} // namespace

FOnAnyMontageSectionChanged& OnAnyMontageSectionChanged()
{
    // Built on the first call and shared by all montage instances; listeners tell plays apart by
    // the arguments.
    static FOnAnyMontageSectionChanged Event;
    return Event;
}

FAnimMontageInstance::FAnimMontageInstance(UAnimInstance* InAnimInstance, UAnimMontage* InMontage,
                                           int32 InInstanceID)
    : Montage(InMontage), AnimInstance(InAnimInstance), InstanceID(InInstanceID)
{
    if (!Montage)
    {
        return;
    }
    bEnableAutoBlendOut = Montage->bEnableAutoBlendOut;
    // The links are copied for this play, so SetNextSectionName can rewire it without touching the
    // montage asset.
    NextSections.Reserve(Montage->GetNumSections());
    for (int32 Index = 0; Index < Montage->GetNumSections(); ++Index)
    {
        NextSections.Add(Montage->GetNextSectionIndex(Index));
    }
    GatherEvents();
    // Comes after GatherEvents, because Timeline is given a pointer to the list and needs it
    // filled.
    Timeline.Reset(&Events);
}

// Builds one flat list in montage time: the montage's own notifies, then those of the sequences in
// the first slot track, repeated for each loop. Other slot tracks add no events.
void FAnimMontageInstance::GatherEvents()
{
    Events = Montage->Notifies;
    if (Montage->SlotAnimTracks.IsEmpty())
    {
        return;
    }
    for (const FAnimSegment& Segment : Montage->SlotAnimTracks[0].AnimTrack.AnimSegments)
    {
        const UAnimSequenceBase* Sequence = Segment.AnimReference;
        // Montage time of one loop: a clip range of 0 to 2 at rate 2 lasts 1 second. A rate of
        // zero or less gives 0, which the test below skips, so nothing divides by zero.
        const float LoopLength = Segment.AnimPlayRate > 0.0f
                                     ? (Segment.AnimEndTime - Segment.AnimStartTime) / Segment.AnimPlayRate
                                     : 0.0f;
        // The montage's own notifies are already in the list; a segment that refers back to it
        // would add them twice.
        if (!Sequence || Sequence == Montage || LoopLength <= 0.0f)
        {
            continue;
        }
        for (int32 Loop = 0; Loop < Segment.LoopingCount; ++Loop)
        {
            const float LoopStart = Segment.StartPos + LoopLength * static_cast<float>(Loop);
            for (const FAnimNotifyEvent& Source : Sequence->Notifies)
            {
                // The range is half-open: a notify at AnimStartTime is kept and one at AnimEndTime
                // dropped, so the seam between two loops belongs to the later loop.
                if (Source.TriggerTime < Segment.AnimStartTime || Source.TriggerTime >= Segment.AnimEndTime)
                {
                    continue;
                }
                FAnimNotifyEvent Placed = Source;
                // With StartPos 3, a clip range of 0 to 2 and rate 2, the second loop starts at 4
                // and a notify at 1.5 lands at 4 + 1.5 / 2 = 4.75.
                Placed.TriggerTime =
                    LoopStart + (Source.TriggerTime - Segment.AnimStartTime) / Segment.AnimPlayRate;
                // A state that outlasts the clip range is cut there: 1.5 to 2.5 in a range ending
                // at 2 leaves 0.5, which is 0.25 seconds at rate 2.
                const float End = FMath::Min(Source.GetEndTriggerTime(), Segment.AnimEndTime);
                Placed.Duration = (End - Source.TriggerTime) / Segment.AnimPlayRate;
                Events.Add(Placed);
            }
        }
    }
}

FAnimMontageInstance::~FAnimMontageInstance() = default;

// ---- Queries and control ---------------------------------------------------------------------------

FName FAnimMontageInstance::GetCurrentSection() const
{
    return Montage ? Montage->GetSectionName(CurrentSection) : NAME_None;
}

int32 FAnimMontageInstance::GetNextSectionID(int32 SectionID) const
{
    return NextSections.IsValidIndex(SectionID) ? NextSections[SectionID] : INDEX_NONE;
}

FName FAnimMontageInstance::GetNextSection() const
{
    return Montage ? Montage->GetSectionName(GetNextSectionID(CurrentSection)) : NAME_None;
}

bool FAnimMontageInstance::SetNextSectionName(FName SectionName, FName NextSectionName)
{
    const int32 Section = Montage ? Montage->GetSectionIndex(SectionName) : INDEX_NONE;
    const int32 Next = Montage ? Montage->GetSectionIndex(NextSectionName) : INDEX_NONE;
    // An unknown next name is refused, but None is accepted; stored as INDEX_NONE, it makes this
    // section the last one.
    if (!NextSections.IsValidIndex(Section) || (Next == INDEX_NONE && !NextSectionName.IsNone()))
    {
        UE_LOG(LogAnimation, Warning, TEXT("SetNextSection: %s or %s is not a section of %s"),
               *SectionName.ToString(), *NextSectionName.ToString(),
               Montage ? *Montage->GetName() : TEXT("None"));
        return false;
    }
    NextSections[Section] = Next;
    return true;
}

// Open states are ended before Position changes, so their end payloads are made at the old place.
// The announcement comes last, when listeners can already read the new section.
void FAnimMontageInstance::MoveTo(float NewPosition, int32 NewSection)
{
    ++Serial;
    Timeline.EndAll(*this);
    Position = NewPosition;
    const int32 PreviousSection = CurrentSection;
    CurrentSection = NewSection;
    // Makes the next AdvancePosition enter the timeline at the new position before it walks on.
    bNeedsEntry = true;
    AnnounceSectionChange(AnimInstance, Montage, PreviousSection, NewSection);
}

// With bEndOfSection, a section from 1.0 to 3.0 is entered at about 2.9999; the Max below keeps a
// very short section from landing before its own start. An ended play cannot jump.
bool FAnimMontageInstance::JumpToSectionName(FName SectionName, bool bEndOfSection)
{
    const int32 Section = Montage ? Montage->GetSectionIndex(SectionName) : INDEX_NONE;
    if (Section == INDEX_NONE || bTerminated)
    {
        UE_LOG(LogAnimation, Warning, TEXT("JumpToSection: %s is not a section of %s"),
               *SectionName.ToString(), Montage ? *Montage->GetName() : TEXT("None"));
        return false;
    }
    float Start = 0.0f;
    float End = 0.0f;
    Montage->GetSectionStartAndEndTime(Section, Start, End);
    // The end of a section is the start of the next one; stay just inside this one.
    MoveTo(bEndOfSection ? FMath::Max(Start, End - UE_KINDA_SMALL_NUMBER) : Start, Section);
    return true;
}

void FAnimMontageInstance::SetPosition(float InPosition)
{
    if (!Montage || bTerminated)
    {
        return;
    }
    // Out-of-range input is clamped, not refused: 5.5 in a montage of 4 seconds becomes 4.
    const float Clamped = FMath::Clamp(InPosition, 0.0f, Montage->GetPlayLength());
    MoveTo(Clamped, Montage->GetSectionIndexFromPosition(Clamped));
}

void FAnimMontageInstance::Play(float InPlayRate)
{
    bPlaying = true;
    PlayRate = InPlayRate;
}

// Starts the blend-out; the play ends once the weight is gone. A repeated call does nothing, so
// the first bInterrupt stands and BlendingOut is queued once.
void FAnimMontageInstance::Stop(const FMontageBlendSettings& InBlendOut, bool bInterrupt)
{
    if (bTerminated || IsStopped())
    {
        return;
    }
    ++Serial;
    bInterrupted = bInterrupt;
    DesiredWeight = 0.0f;
    // Blending from the current weight avoids a jump when a stop cuts into a blend-in: from 0.4
    // over 0.2 seconds, the weight is 0.2 after 0.1.
    BlendStartWeight = Weight;
    BlendTime = FMath::Max(0.0f, InBlendOut.Blend.GetBlendTime());
    BlendElapsed = 0.0f;
    // An ordinary stop lets open states run on through the blend-out. An interrupt must end them
    // now, because AdvancePosition fires nothing more for it.
    if (bInterrupt)
    {
        Timeline.EndAll(*this);
    }
    AnimInstance->QueueMontageEvent(UAnimInstance::EQueuedMontageEvent::BlendingOut, this, bInterrupted);
    if (BlendTime <= 0.0f)
    {
        Weight = 0.0f;
        Terminate();
    }
}

// Ends the play for good. The early return keeps Ended from being queued twice.
void FAnimMontageInstance::Terminate()
{
    if (bTerminated)
    {
        return;
    }
    ++Serial;
    Timeline.EndAll(*this);
    bTerminated = true;
    bPlaying = false;
    DesiredWeight = 0.0f;
    Weight = 0.0f;
    AnimInstance->QueueMontageEvent(UAnimInstance::EQueuedMontageEvent::Ended, this, bInterrupted);
}

// ---- The frame -----------------------------------------------------------------------------------

void FAnimMontageInstance::UpdateWeight(float DeltaTime)
{
    if (Weight == DesiredWeight)
    {
        return;
    }
    BlendElapsed += DeltaTime;
    const float Alpha = BlendTime > 0.0f ? FMath::Clamp(BlendElapsed / BlendTime, 0.0f, 1.0f) : 1.0f;
    Weight = BlendStartWeight + (DesiredWeight - BlendStartWeight) * Alpha;
}

void FAnimMontageInstance::Advance(float DeltaTime, FRootMotionMovementParams* OutRootMotion)
{
    if (!Montage || bTerminated)
    {
        return;
    }
    UpdateWeight(DeltaTime);
    FrameDeltaTime = DeltaTime;
    // A paused play skips the walk but has already blended, so one stopped while paused still
    // fades out and ends.
    if (bPlaying)
    {
        AdvancePosition(DeltaTime, OutRootMotion);
    }
    // A notify fired during the walk may have ended the play.
    if (bTerminated)
    {
        return;
    }
    if (!IsStopped())
    {
        CheckAutoBlendOut();
    }
    if (IsStopped() && Weight <= 0.0f && !bTerminated)
    {
        Terminate();
    }
}

void FAnimMontageInstance::AdvancePosition(float DeltaTime, FRootMotionMovementParams* OutRootMotion)
{
    // Marks the Serial this walk starts from; a MoveTo, Stop or Terminate made by a handler then
    // leaves the two values different.
    WalkSerial = Serial;
    // An interrupted play that blends out moves on but fires nothing more.
    const bool bFireNotifies = !(IsStopped() && bInterrupted);
    if (bNeedsEntry)
    {
        bNeedsEntry = false;
        if (bFireNotifies && !Timeline.Enter(Position, *this))
        {
            return;
        }
    }
    // Montage time for this frame: 0.1 seconds at PlayRate 2 and RateScale 1 gives 0.2. Zero or
    // less skips the loop, so the walk does not run backwards, though open states still tick
    // below.
    float Remaining = DeltaTime * PlayRate * Montage->RateScale;
    for (int32 Step = 0; Remaining > 0.0f && Step < MaxSectionStepsPerFrame; ++Step)
    {
        float SectionStart = 0.0f;
        float SectionEnd = 0.0f;
        Montage->GetSectionStartAndEndTime(CurrentSection, SectionStart, SectionEnd);
        const int32 Next = GetNextSectionID(CurrentSection);
        // A step stops at the section end. In a section from 0 to 1 that loops, 0.9 with 0.25
        // remaining goes to 1.0, moves to 0, then walks the last 0.15.
        const float Target = FMath::Min(Position + Remaining, SectionEnd);
        const bool bReachesEnd = Target >= SectionEnd;
        // Position is not written after a false return, so a jump made by a handler is kept.
        if (bFireNotifies &&
            !Timeline.Advance(Position, Target, bReachesEnd && Next == INDEX_NONE, DeltaTime, *this))
        {
            return;
        }
        // Root motion is taken per step, so moving between sections that do not touch adds none.
        if (OutRootMotion && Target > Position)
        {
            OutRootMotion->Accumulate(Montage->ExtractRootMotionFromTrackRange(Position, Target));
        }
        Remaining -= Target - Position;
        Position = Target;
        if (!bReachesEnd)
        {
            break;
        }
        if (Next == INDEX_NONE)
        {
            // The end of the play: the position rests here until the blend-out ends it.
            Remaining = 0.0f;
            break;
        }
        float NextStart = 0.0f;
        float NextEnd = 0.0f;
        Montage->GetSectionStartAndEndTime(Next, NextStart, NextEnd);
        // When the next section starts right where this one ends, no move is made and open states
        // carry across the border.
        if (NextStart != Position)
        {
            MoveTo(NextStart, Next);
            // This move belongs to the walk itself, so its new Serial is adopted.
            WalkSerial = Serial;
            // The entry happens just below; a flag left set would enter the same position again
            // next frame.
            bNeedsEntry = false;
            if (bFireNotifies && !Timeline.Enter(Position, *this))
            {
                return;
            }
        }
        // After a MoveTo the section is already Next, so the call below stays silent; it announces
        // only the step across a shared border.
        const int32 PreviousSection = CurrentSection;
        CurrentSection = Next;
        AnnounceSectionChange(AnimInstance, Montage, PreviousSection, Next);
    }
    if (bFireNotifies)
    {
        Timeline.TickOpenStates(DeltaTime, *this);
    }
}

// Montage time left along the section links, before play rate: 0.6 left here plus a following
// section of 2.0 gives 2.6.
float FAnimMontageInstance::GetTimeToEnd() const
{
    float SectionStart = 0.0f;
    float SectionEnd = 0.0f;
    Montage->GetSectionStartAndEndTime(CurrentSection, SectionStart, SectionEnd);
    float Time = SectionEnd - Position;
    int32 Section = GetNextSectionID(CurrentSection);
    for (int32 Steps = 0; Section != INDEX_NONE; ++Steps)
    {
        // A link still left after as many steps as there are sections means the links loop, and -1
        // reports that there is no end.
        if (Steps >= NextSections.Num())
        {
            return -1.0f;
        }
        Time += Montage->GetSectionLength(Section);
        Section = GetNextSectionID(Section);
    }
    return Time;
}

void FAnimMontageInstance::CheckAutoBlendOut()
{
    if (!bEnableAutoBlendOut || !bPlaying)
    {
        return;
    }
    const float TimeToEnd = GetTimeToEnd();
    if (TimeToEnd < 0.0f)
    {
        return;
    }
    const float Rate = PlayRate * Montage->RateScale;
    // The trigger is compared in real seconds: 0.5 of montage time at rate 2 is 0.25 seconds,
    // which starts a 0.25 second blend-out now.
    const float RealTimeToEnd = Rate > 0.0f ? TimeToEnd / Rate : TimeToEnd;
    // A negative BlendOutTriggerTime selects the blend time itself, so the fade finishes about
    // when the montage does.
    const float TriggerTime = Montage->BlendOutTriggerTime >= 0.0f ? Montage->BlendOutTriggerTime
                                                                   : Montage->BlendOut.GetBlendTime();
    if (RealTimeToEnd <= TriggerTime + UE_KINDA_SMALL_NUMBER * 0.01f || TimeToEnd <= 0.0f)
    {
        Stop(FMontageBlendSettings(Montage->BlendOut), false);
    }
}

// ---- Notify delivery -------------------------------------------------------------------------------

FAnimNotifyEventReference FAnimMontageInstance::MakeEventReference(const FAnimNotifyEvent& Event) const
{
    return FAnimNotifyEventReference(&Event, Montage, InstanceID);
}

FBranchingPointNotifyPayload FAnimMontageInstance::MakePayload(const FAnimNotifyEvent& Event) const
{
    return FBranchingPointNotifyPayload(AnimInstance->GetOwningComponent(), Montage, &Event, InstanceID,
                                        Position >= Montage->GetPlayLength());
}

// Branching-point events go out with a payload they may change, others with an event reference. An
// event without a Notify object is ignored.
void FAnimMontageInstance::FireNotify(const FAnimNotifyEvent& Event)
{
    if (!Event.Notify)
    {
        return;
    }
    if (Event.IsBranchingPoint())
    {
        FBranchingPointNotifyPayload Payload = MakePayload(Event);
        Event.Notify->BranchingPointNotify(Payload);
        return;
    }
    Event.Notify->Notify(AnimInstance->GetOwningComponent(), Montage, MakeEventReference(Event));
}

// NotifyStateClass is used without a null test, here and in the tick and end versions, so only
// state events may be passed in.
void FAnimMontageInstance::FireNotifyStateBegin(const FAnimNotifyEvent& Event)
{
    if (Event.IsBranchingPoint())
    {
        FBranchingPointNotifyPayload Payload = MakePayload(Event);
        Event.NotifyStateClass->BranchingPointNotifyBegin(Payload);
        return;
    }
    Event.NotifyStateClass->NotifyBegin(AnimInstance->GetOwningComponent(), Montage, Event.GetDuration(),
                                        MakeEventReference(Event));
}

void FAnimMontageInstance::FireNotifyStateTick(const FAnimNotifyEvent& Event, float InFrameDeltaTime)
{
    if (Event.IsBranchingPoint())
    {
        FBranchingPointNotifyPayload Payload = MakePayload(Event);
        Event.NotifyStateClass->BranchingPointNotifyTick(Payload, InFrameDeltaTime);
        return;
    }
    Event.NotifyStateClass->NotifyTick(AnimInstance->GetOwningComponent(), Montage, InFrameDeltaTime,
                                       MakeEventReference(Event));
}

// Can also run outside the frame walk, since MoveTo, Stop and Terminate have Timeline end the open
// states.
void FAnimMontageInstance::FireNotifyStateEnd(const FAnimNotifyEvent& Event)
{
    if (Event.IsBranchingPoint())
    {
        FBranchingPointNotifyPayload Payload = MakePayload(Event);
        Event.NotifyStateClass->BranchingPointNotifyEnd(Payload);
        return;
    }
    Event.NotifyStateClass->NotifyEnd(AnimInstance->GetOwningComponent(), Montage, MakeEventReference(Event));
}
