/*
 * Gives one-shot notifies their default behaviour, which is to pass the call on to a script event.
 * Both delivery routes meet in Notify: the ordinary one calls it directly, and
 * BranchingPointNotify unpacks its payload and calls it too. An override of Notify therefore
 * serves both.
 */
#include "Animation/AnimNotifies/AnimNotify.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAnimNotify, "/Script/Engine", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, bIsNativeBranchingPoint);
    REFLECT_FUNCTION(Class, Received_Notify, {TEXT("MeshComp"), TEXT("Animation"), TEXT("EventReference")},
                     FUNC_Event);
}

FString UAnimNotify::GetNotifyName() const
{
    return GetClass()->GetName();
}

// The script event's result is dropped here, so it has no effect on delivery.
void UAnimNotify::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                         const FAnimNotifyEventReference& EventReference)
{
    Received_Notify(MeshComp, Animation, EventReference);
}

void UAnimNotify::BranchingPointNotify(FBranchingPointNotifyPayload& BranchingPointPayload)
{
    const FAnimNotifyEventReference EventReference(BranchingPointPayload.NotifyEvent,
                                                   BranchingPointPayload.SequenceAsset,
                                                   BranchingPointPayload.MontageInstanceID);
    Notify(BranchingPointPayload.SkelMeshComponent, BranchingPointPayload.SequenceAsset, EventReference);
}

bool UAnimNotify::Received_Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                  const FAnimNotifyEventReference& EventReference) const
{
    // Stays false unless the dispatch writes a result.
    bool bResult = false;
    // The event is dispatched by name, so this text must match the function registered above.
    DispatchScriptEventWithResult(this, TEXT("Received_Notify"), bResult, MeshComp, Animation,
                                  EventReference);
    return bResult;
}
