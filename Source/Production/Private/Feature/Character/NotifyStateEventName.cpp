/*
 * Marks a named stretch of an animation on the character that plays it. NotifyBegin adds this
 * object to the character and NotifyEnd removes it, both under the same conditions, so that the
 * calls stay paired; a mesh whose owner is no ACharacterBase is passed over.
 */
#include "Feature/Character/NotifyStateEventName.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyStateEventName, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EventName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetEventName, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

// With a base name of Window and an event of Combo the result is "Window: Combo"; without an event
// the base name stands alone.
FString UNotifyStateEventName::GetNotifyName() const
{
    const FString Name = Super::GetNotifyName();
    return EventName.IsNone() ? Name : Name + TEXT(": ") + EventName.ToString();
}

void UNotifyStateEventName::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                        float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
    if (Character && !EventName.IsNone())
    {
        Character->AddNotifyState(this);
    }
}

void UNotifyStateEventName::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
    if (Character && !EventName.IsNone())
    {
        Character->RemoveNotifyState(this);
    }
}
