/*
 * Sends a named event from an animation to its character by handing the notify itself to
 * TriggerAnimNotify. A notify whose EventName is None sends nothing.
 */
#include "Feature/CombatNotify/Event/NotifyEventName.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyEventName, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EventName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetEventName, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

FString UNotifyEventName::GetNotifyName() const
{
    const FString Name = Super::GetNotifyName();
    // The name is added to the label so that notifies can be told apart: base name "Event" with
    // EventName "Swing" gives "Event: Swing".
    return EventName.IsNone() ? Name : Name + TEXT(": ") + EventName.ToString();
}

void UNotifyEventName::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                              const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (Character && !EventName.IsNone())
    {
        Character->TriggerAnimNotify(this);
    }
}
