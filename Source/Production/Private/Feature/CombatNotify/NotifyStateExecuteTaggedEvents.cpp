/*
 * Runs one set of tagged events when the state begins and another when it ends, both on the mesh's
 * owner. Nothing is carried from begin to end, so an effect started by BeginEvents lasts past the
 * state unless something in EndEvents, or elsewhere, stops it.
 */
#include "Feature/CombatNotify/NotifyStateExecuteTaggedEvents.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyStateExecuteTaggedEvents, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BeginEvents, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, EndEvents, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyStateExecuteTaggedEvents::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                  UAnimSequenceBase* Animation, float TotalDuration,
                                                  const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    // A missing mesh does not skip the call; the owner is then null.
    FGameCoreLibrary::ExecuteTaggedEvents(MeshComp ? MeshComp->GetOwner() : nullptr, BeginEvents);
}

void UNotifyStateExecuteTaggedEvents::NotifyEnd(USkeletalMeshComponent* MeshComp,
                                                UAnimSequenceBase* Animation,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // EndEvents does not depend on whether BeginEvents ran.
    FGameCoreLibrary::ExecuteTaggedEvents(MeshComp ? MeshComp->GetOwner() : nullptr, EndEvents);
}
