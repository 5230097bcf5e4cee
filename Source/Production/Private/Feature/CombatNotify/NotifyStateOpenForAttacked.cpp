/*
 * Registers itself with the mesh's character while the state is active, and offers a tag filter
 * that tells whether a given hit concerns it. The owner is looked up again at the end, so the
 * state is removed from whichever character owns the mesh then.
 */
#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyStateOpenForAttacked, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsCallReceiveAttackEvent, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MatchHitTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, GamePlayTagReceiveAttackEvent, CPF_Edit | CPF_BlueprintVisible);
}

bool UNotifyStateOpenForAttacked::MatchesHitTags(const FGameplayTagContainer& HitTags) const
{
    // An empty filter accepts any hit, even one without tags. Otherwise one shared tag is enough,
    // and a child tag on the hit matches its parent in the filter: a hit tagged A.B passes the
    // filter A, but a hit tagged A fails the filter A.B.
    return MatchHitTags.IsEmpty() || HitTags.HasAny(MatchHitTags);
}

void UNotifyStateOpenForAttacked::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                              float TotalDuration,
                                              const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr)
    {
        Character->AddNotifyState(this);
    }
}

void UNotifyStateOpenForAttacked::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                            const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr)
    {
        Character->RemoveNotifyState(this);
    }
}
