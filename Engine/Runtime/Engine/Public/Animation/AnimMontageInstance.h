// FAnimMontageInstance: one play of a montage on an anim instance: position, play rate, blend
// weight, current section and section links, the notify states it has open, and its own ended
// and blending-out delegates.
//
// Rules a caller must know:
// - Made by UAnimInstance::Montage_Play and owned by the anim instance; the instance id is unique
//   in the process. Once terminated it is no longer listed, and it is freed after its ended event
//   was delivered.
// - Advance moves the position by delta x play rate x the montage's rate scale, crossing sections
//   along their links, fires the crossed notifies in time order (the montage's own, and those of
//   the sequences its first slot track plays, at their place on the montage's timeline) and
//   gathers root motion. Reaching
//   the end of a section without a next section stops the position there.
// - Stop starts the blend-out (the blending-out event); an interrupting stop closes the open notify
//   states at once and fires no further notifies. At weight 0 the instance terminates (the ended
//   event, with the interrupted flag of the stop). A stop with blend time 0 terminates at once.
// - A jump (to a section or a position) closes the open notify states; states that contain the new
//   position open on the next advance.
// - With auto blend-out, the blend-out starts when the time left to the end (following the section
//   links) falls to BlendOutTriggerTime, or to the blend-out time when that is negative.
#pragma once

#include "Animation/AnimNotifyTimeline.h"
#include "Animation/AnimTypes.h"
#include "Delegates/Delegate.h"

class UAnimInstance;
class UAnimMontage;

DECLARE_DELEGATE_TwoParams(FOnMontageEnded, UAnimMontage* /*Montage*/, bool /*bInterrupted*/);
DECLARE_DELEGATE_TwoParams(FOnMontageBlendingOutStarted, UAnimMontage* /*Montage*/, bool /*bInterrupted*/);

struct ENGINE_API FAnimMontageInstance : private IAnimNotifySink
{
    FAnimMontageInstance(UAnimInstance* InAnimInstance, UAnimMontage* InMontage, int32 InInstanceID);
    ~FAnimMontageInstance() override;
    FAnimMontageInstance(const FAnimMontageInstance&) = delete;
    FAnimMontageInstance& operator=(const FAnimMontageInstance&) = delete;

    UAnimMontage* Montage = nullptr;
    FOnMontageEnded OnMontageEnded;
    FOnMontageBlendingOutStarted OnMontageBlendingOutStarted;
    bool bEnableAutoBlendOut = true;

    int32 GetInstanceID() const { return InstanceID; }
    UAnimInstance* GetAnimInstance() const { return AnimInstance; }

    // Active: playing or paused, not blending out, not terminated.
    bool IsActive() const { return Montage && !bTerminated && DesiredWeight > 0.0f; }
    bool IsPlaying() const { return IsActive() && bPlaying; }
    bool IsStopped() const { return DesiredWeight <= 0.0f; }
    bool IsTerminated() const { return bTerminated; }
    bool IsInterrupted() const { return bInterrupted; }

    float GetPosition() const { return Position; }
    void SetPosition(float InPosition);
    float GetPlayRate() const { return PlayRate; }
    void SetPlayRate(float InPlayRate) { PlayRate = InPlayRate; }
    float GetWeight() const { return Weight; }
    float GetDesiredWeight() const { return DesiredWeight; }
    float GetBlendTime() const { return BlendTime; }

    int32 GetCurrentSectionIndex() const { return CurrentSection; }
    FName GetCurrentSection() const;
    FName GetNextSection() const;
    int32 GetNextSectionID(int32 SectionID) const;
    bool JumpToSectionName(FName SectionName, bool bEndOfSection = false);
    bool SetNextSectionName(FName SectionName, FName NextSectionName);

    void Play(float InPlayRate);
    void Pause() { bPlaying = false; }
    void Stop(const FMontageBlendSettings& InBlendOut, bool bInterrupt = true);
    void Stop(const FAlphaBlend& InBlendOut, bool bInterrupt = true)
    {
        Stop(FMontageBlendSettings(InBlendOut), bInterrupt);
    }

    // One frame: blend, position, notifies and (when OutRootMotion is given) root motion.
    void Advance(float DeltaTime, FRootMotionMovementParams* OutRootMotion);
    // Ends the play now: open notify states end, the ended event is queued.
    void Terminate();

private:
    void FireNotify(const FAnimNotifyEvent& Event) override;
    void FireNotifyStateBegin(const FAnimNotifyEvent& Event) override;
    void FireNotifyStateTick(const FAnimNotifyEvent& Event, float FrameDeltaTime) override;
    void FireNotifyStateEnd(const FAnimNotifyEvent& Event) override;
    bool ShouldStopWalk() const override { return WalkSerial != Serial; }

    void UpdateWeight(float DeltaTime);
    void AdvancePosition(float DeltaTime, FRootMotionMovementParams* OutRootMotion);
    void MoveTo(float NewPosition, int32 NewSection);
    void CheckAutoBlendOut();
    // Seconds of montage time left to the end along the section links; negative when they loop.
    float GetTimeToEnd() const;
    void GatherEvents();
    FBranchingPointNotifyPayload MakePayload(const FAnimNotifyEvent& Event) const;
    FAnimNotifyEventReference MakeEventReference(const FAnimNotifyEvent& Event) const;

    UAnimInstance* AnimInstance = nullptr;
    int32 InstanceID = INDEX_NONE;
    float Position = 0.0f;
    float PlayRate = 1.0f;
    bool bPlaying = true;
    bool bInterrupted = false;
    bool bTerminated = false;
    // The next advance opens the notify states around the position (after a start or a jump).
    bool bNeedsEntry = true;
    float Weight = 0.0f;
    float DesiredWeight = 1.0f;
    float BlendStartWeight = 0.0f;
    float BlendTime = 0.0f;
    float BlendElapsed = 0.0f;
    int32 CurrentSection = INDEX_NONE;
    TArray<int32> NextSections;
    // The montage's notifies and those of the sequences its first slot track plays, placed on the
    // montage's timeline (made once per play; the timeline walks this list).
    TArray<FAnimNotifyEvent> Events;
    FAnimNotifyTimeline Timeline;
    float FrameDeltaTime = 0.0f;
    // Raised by every stop, jump and termination; a walk started under another value stops.
    uint32 Serial = 0;
    uint32 WalkSerial = 0;

    friend class UAnimInstance;
};
