/*
 * Holds a temporary Invulnerable defend flag on the owning character for the length of an
 * animation window. Begin sets the flag and registers this notify on the character; end asks
 * UNotifyDefendFlag to reset the flag and then unregisters the notify. Neither does more than the
 * base call when the mesh yields no character.
 */
#include "Feature/CombatNotify/Defence/NotifyIFrame.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/Defence/NotifyDefendFlag.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyIFrame, "/Script/Production") {}

void UNotifyIFrame::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        Character->SetTemporaryDefendFlag(ECharacterDefendFlag::Invulnerable, 0.0f, 0.0f,
                                          FGameplayTagContainer());
        Character->AddNotifyState(this);
    }
}

void UNotifyIFrame::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                              const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!Character)
    {
        return;
    }
    // Runs before RemoveNotifyState, so this notify is still registered on the character when the
    // helper receives it.
    UNotifyDefendFlag::ResetDefendFlagUnlessHeld(*Character, this, UNotifyDefendFlag::StaticClass());
    Character->RemoveNotifyState(this);
}
