// UAnimNotifyState: a window of an animation's timeline with a begin, a tick per frame and an end.
//
// Rules a caller must know:
// - NotifyBegin gets the window's total duration. NotifyTick runs once in every frame the window
//   is open, the frame of its end included (before NotifyEnd). NotifyEnd always follows a begin:
//   at the window's end, or earlier when a stop, a section jump or a position change cuts the
//   window short, or when the animation stops playing.
// - The native hooks run the scripted Received_ forms; a subclass that overrides a hook calls the
//   base to keep them.
// - Branching points (bIsNativeBranchingPoint or an event placed as one) go through the
//   BranchingPointNotify* forms, whose bases call the hooks above.
#pragma once

#include "Animation/AnimTypes.h"
#include "UObject/Object.h"

class ENGINE_API UAnimNotifyState : public UObject
{
    DECLARE_CLASS(UAnimNotifyState, UObject)
public:
    bool bIsNativeBranchingPoint = false;

    virtual FString GetNotifyName() const;
    virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                             float TotalDuration, const FAnimNotifyEventReference& EventReference);
    virtual void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                            float FrameDeltaTime, const FAnimNotifyEventReference& EventReference);
    virtual void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                           const FAnimNotifyEventReference& EventReference);

    virtual void BranchingPointNotifyBegin(FBranchingPointNotifyPayload& BranchingPointPayload);
    virtual void BranchingPointNotifyTick(FBranchingPointNotifyPayload& BranchingPointPayload,
                                          float FrameDeltaTime);
    virtual void BranchingPointNotifyEnd(FBranchingPointNotifyPayload& BranchingPointPayload);

    bool Received_NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                              float TotalDuration, const FAnimNotifyEventReference& EventReference) const;
    bool Received_NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                             float FrameDeltaTime, const FAnimNotifyEventReference& EventReference) const;
    bool Received_NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                            const FAnimNotifyEventReference& EventReference) const;
};
