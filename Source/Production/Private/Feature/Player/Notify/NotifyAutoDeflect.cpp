/*
 * Marks the owning player with this notify state for as long as the animation span lasts. The
 * begin call adds the state and the end call removes it; what the mark changes is up to the code
 * that reads the player's states.
 */
#include "Feature/Player/Notify/NotifyAutoDeflect.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAutoDeflect, "/Script/Production") {}

void UNotifyAutoDeflect::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                     float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        // The notify object itself is the key, so NotifyEnd has to pass the same pointer to take
        // this entry away.
        Player->AddNotifyState(this);
    }
}

void UNotifyAutoDeflect::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                   const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        Player->RemoveNotifyState(this);
    }
}
