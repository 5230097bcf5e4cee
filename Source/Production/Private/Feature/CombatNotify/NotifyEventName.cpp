/*
 * Animation notify that shows its event name in its label and, when it fires, hands itself to the
 * character that owns the mesh.
 */
#include "Feature/CombatNotify/NotifyEventName.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyEventName, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EventName, CPF_Edit | CPF_BlueprintVisible);
}

FString UNotifyEventName::GetNotifyName() const
{
    const FString Name = Super::GetNotifyName();
    // With a base name of "Notify" and the event Hit, the label reads "Notify: Hit".
    return EventName.IsNone() ? Name : Name + TEXT(": ") + EventName.ToString();
}

void UNotifyEventName::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                              const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
    // A notify whose event is still None is not passed on.
    if (Character && !EventName.IsNone())
    {
        Character->TriggerAnimNotify(this);
    }
}
