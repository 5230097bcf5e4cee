/*
 * Broadcasts a named begin and end on the mesh's anim instance as a notify window opens and
 * closes, each after the base class has handled the event; ticks keep the base behaviour.
 */
#include "Animation/AnimNotifies/AnimNotify_PlayMontageNotifyWindow.h"

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimNotify_PlayMontageNotifyWindow, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, NotifyName);
}

namespace
{
// Returns null when the payload has no mesh, so both callers need only one test before they
// broadcast.
UAnimInstance* PayloadAnimInstance(const FBranchingPointNotifyPayload& Payload)
{
    return Payload.SkelMeshComponent ? Payload.SkelMeshComponent->GetAnimInstance() : nullptr;
}
} // namespace

UAnimNotify_PlayMontageNotifyWindow::UAnimNotify_PlayMontageNotifyWindow()
{
    // Both broadcasts hang on the branching-point methods, which ordinary delivery does not call.
    bIsNativeBranchingPoint = true;
}

FString UAnimNotify_PlayMontageNotifyWindow::GetNotifyName() const
{
    return NotifyName.ToString();
}

void UAnimNotify_PlayMontageNotifyWindow::BranchingPointNotifyBegin(
    FBranchingPointNotifyPayload& BranchingPointPayload)
{
    UAnimNotifyState::BranchingPointNotifyBegin(BranchingPointPayload);
    if (UAnimInstance* AnimInstance = PayloadAnimInstance(BranchingPointPayload))
    {
        AnimInstance->OnPlayMontageNotifyBegin.Broadcast(NotifyName, BranchingPointPayload);
    }
}

// Sends the same NotifyName as the begin, so listeners can pair the two.
void UAnimNotify_PlayMontageNotifyWindow::BranchingPointNotifyEnd(
    FBranchingPointNotifyPayload& BranchingPointPayload)
{
    UAnimNotifyState::BranchingPointNotifyEnd(BranchingPointPayload);
    if (UAnimInstance* AnimInstance = PayloadAnimInstance(BranchingPointPayload))
    {
        AnimInstance->OnPlayMontageNotifyEnd.Broadcast(NotifyName, BranchingPointPayload);
    }
}
