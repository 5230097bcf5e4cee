/*
 * Runs the configured tagged events on the mesh's owner, which need not be a character, when the
 * animation reaches the notify.
 */
#include "Feature/CombatNotify/NotifyExecuteTaggedEvents.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyExecuteTaggedEvents, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Events, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyExecuteTaggedEvents::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                        const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    // The library is called without a mesh too, with a null owner.
    FGameCoreLibrary::ExecuteTaggedEvents(MeshComp ? MeshComp->GetOwner() : nullptr, Events);
}
