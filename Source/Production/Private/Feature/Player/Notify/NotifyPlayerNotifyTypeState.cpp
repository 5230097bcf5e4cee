/*
 * Marks a span of an animation on the owning player with a counter that the derived class names
 * through GetPlayerNotifyType. The counter goes up at begin and down at end, so derived classes
 * need no begin or end code of their own for this.
 */
#include "Feature/Player/Notify/NotifyPlayerNotifyTypeState.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

// The abstract flag keeps the base from being created itself; a concrete subclass has to supply
// the type.
IMPLEMENT_CLASS(UNotifyPlayerNotifyTypeState, "/Script/Production", CLASS_Abstract) {}

void UNotifyPlayerNotifyTypeState::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                               float TotalDuration,
                                               const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        Player->RaiseNotifyCharacter(static_cast<int32>(GetPlayerNotifyType()));
    }
}

void UNotifyPlayerNotifyTypeState::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                             const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        // GetPlayerNotifyType must give the same value as at begin, or one counter would stay
        // raised while another is lowered.
        Player->LowerNotifyCharacter(static_cast<int32>(GetPlayerNotifyType()));
    }
}
