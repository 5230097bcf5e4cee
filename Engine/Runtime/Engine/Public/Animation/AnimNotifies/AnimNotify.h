// UAnimNotify: an event placed at one time of an animation's timeline.
//
// Rules a caller must know:
// - Notify is called with the mesh that plays the animation and the event reference (which
//   carries the montage instance id for montage notifies). The native Notify runs the scripted
//   Received_Notify; a subclass that overrides Notify calls the base first to keep it.
// - A branching point (bIsNativeBranchingPoint, or an event placed as a branching point) is
//   delivered through BranchingPointNotify, whose base calls Notify.
// - Notify objects belong to their asset and are shared by every mesh that plays it.
#pragma once

#include "Animation/AnimTypes.h"
#include "UObject/Object.h"

class ENGINE_API UAnimNotify : public UObject
{
    DECLARE_CLASS(UAnimNotify, UObject)
public:
    bool bIsNativeBranchingPoint = false;

    // The name shown for the notify: its class name without the prefix.
    virtual FString GetNotifyName() const;
    virtual void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                        const FAnimNotifyEventReference& EventReference);
    virtual void BranchingPointNotify(FBranchingPointNotifyPayload& BranchingPointPayload);

    // The scripted hook; false when the object's class has no script body for it.
    bool Received_Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                         const FAnimNotifyEventReference& EventReference) const;
};
