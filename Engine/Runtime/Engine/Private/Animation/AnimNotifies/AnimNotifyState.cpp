/*
 * Gives notifies that last over a stretch of time their default begin, tick and end behaviour.
 * Ordinary delivery calls NotifyBegin, NotifyTick and NotifyEnd directly, while the
 * branching-point versions unpack a payload and call the same three methods. Each of those
 * forwards to a script event of its own, so a subclass can override the plain methods and be
 * reached by either route, or override the branching-point ones to act on that route alone.
 */
#include "Animation/AnimNotifies/AnimNotifyState.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimNotifyState, "/Script/Engine", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, bIsNativeBranchingPoint);
    // The parameter names are listed in the order in which the dispatch call below passes the
    // arguments.
    REFLECT_FUNCTION(Class, Received_NotifyBegin,
                     {TEXT("MeshComp"), TEXT("Animation"), TEXT("TotalDuration"), TEXT("EventReference")},
                     FUNC_Event);
    REFLECT_FUNCTION(Class, Received_NotifyTick,
                     {TEXT("MeshComp"), TEXT("Animation"), TEXT("FrameDeltaTime"), TEXT("EventReference")},
                     FUNC_Event);
    REFLECT_FUNCTION(Class, Received_NotifyEnd, {TEXT("MeshComp"), TEXT("Animation"), TEXT("EventReference")},
                     FUNC_Event);
}

namespace
{
// Carries the event, asset and montage instance ID over, so an override sees which play it belongs
// to on this route as well.
FAnimNotifyEventReference ReferenceFromPayload(const FBranchingPointNotifyPayload& Payload)
{
    return FAnimNotifyEventReference(Payload.NotifyEvent, Payload.SequenceAsset, Payload.MontageInstanceID);
}

// A payload without an event counts as zero length instead of being dereferenced.
float DurationFromPayload(const FBranchingPointNotifyPayload& Payload)
{
    return Payload.NotifyEvent ? Payload.NotifyEvent->GetDuration() : 0.0f;
}
} // namespace

FString UAnimNotifyState::GetNotifyName() const
{
    return GetClass()->GetName();
}

// An override that does not call this base version also leaves out the script event. The same
// holds for tick and end.
void UAnimNotifyState::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                   float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Received_NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
}

void UAnimNotifyState::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                  float FrameDeltaTime, const FAnimNotifyEventReference& EventReference)
{
    Received_NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
}

void UAnimNotifyState::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                 const FAnimNotifyEventReference& EventReference)
{
    Received_NotifyEnd(MeshComp, Animation, EventReference);
}

// The payload's event supplies the total duration, which the ordinary route passes as an argument.
void UAnimNotifyState::BranchingPointNotifyBegin(FBranchingPointNotifyPayload& BranchingPointPayload)
{
    NotifyBegin(BranchingPointPayload.SkelMeshComponent, BranchingPointPayload.SequenceAsset,
                DurationFromPayload(BranchingPointPayload), ReferenceFromPayload(BranchingPointPayload));
}

// Frame time comes in beside the payload and is passed on unchanged.
void UAnimNotifyState::BranchingPointNotifyTick(FBranchingPointNotifyPayload& BranchingPointPayload,
                                                float FrameDeltaTime)
{
    NotifyTick(BranchingPointPayload.SkelMeshComponent, BranchingPointPayload.SequenceAsset, FrameDeltaTime,
               ReferenceFromPayload(BranchingPointPayload));
}

void UAnimNotifyState::BranchingPointNotifyEnd(FBranchingPointNotifyPayload& BranchingPointPayload)
{
    NotifyEnd(BranchingPointPayload.SkelMeshComponent, BranchingPointPayload.SequenceAsset,
              ReferenceFromPayload(BranchingPointPayload));
}

bool UAnimNotifyState::Received_NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                            float TotalDuration,
                                            const FAnimNotifyEventReference& EventReference) const
{
    // The result starts as false and stays so unless the dispatch writes it; NotifyBegin ignores
    // it.
    bool bResult = false;
    // Renaming the event means changing this text and the registration above together, as the
    // lookup goes by name.
    DispatchScriptEventWithResult(this, TEXT("Received_NotifyBegin"), bResult, MeshComp, Animation,
                                  TotalDuration, EventReference);
    return bResult;
}

bool UAnimNotifyState::Received_NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                           float FrameDeltaTime,
                                           const FAnimNotifyEventReference& EventReference) const
{
    bool bResult = false;
    DispatchScriptEventWithResult(this, TEXT("Received_NotifyTick"), bResult, MeshComp, Animation,
                                  FrameDeltaTime, EventReference);
    return bResult;
}

bool UAnimNotifyState::Received_NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          const FAnimNotifyEventReference& EventReference) const
{
    bool bResult = false;
    // No duration or frame time is sent at the end, which matches the three parameters registered
    // for this event.
    DispatchScriptEventWithResult(this, TEXT("Received_NotifyEnd"), bResult, MeshComp, Animation,
                                  EventReference);
    return bResult;
}
