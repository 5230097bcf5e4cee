/*
 * Switches the owning player's input buffer on at the start of an animation span and off at its
 * end. Both calls walk from the mesh to the player to its buffer component, and do nothing when a
 * link is absent.
 */
#include "Feature/Player/Notify/NotifyBufferingInput.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyBufferingInput, "/Script/Production") {}

void UNotifyBufferingInput::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                        float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    const ACharacterPlayerBase* Player =
        MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    // Two null checks in one: no player gives no component, and a player may also return none. The
    // player can be const because only the component is changed.
    if (UInputBufferComponent* InputBuffer = Player ? Player->GetInputBufferComponent() : nullptr)
    {
        InputBuffer->EnableBufferingInput();
    }
}

void UNotifyBufferingInput::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    const ACharacterPlayerBase* Player =
        MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    // The component is fetched afresh, so a player that lost it during the span is simply skipped.
    if (UInputBufferComponent* InputBuffer = Player ? Player->GetInputBufferComponent() : nullptr)
    {
        InputBuffer->DisableBufferingInput();
    }
}
