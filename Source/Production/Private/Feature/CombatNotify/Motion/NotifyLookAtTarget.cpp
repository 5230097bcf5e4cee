/*
 * Turns a character's head and body toward its attack target for the length of an animation
 * window. Begin tries to activate the look-at, each tick retries while it is inactive, and end
 * blends it out. The notify keeps no state per character; it asks the character whether the
 * look-at is active.
 */
#include "Feature/CombatNotify/Motion/NotifyLookAtTarget.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyLookAtTarget, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, HeadAlphaTarget, Edit);
    REFLECT_PROPERTY(Class, BodyAlphaTarget, Edit);
    REFLECT_PROPERTY(Class, HeightOffset, Edit);
    REFLECT_PROPERTY(Class, ActivateInterpDuration, Edit);
    REFLECT_PROPERTY(Class, DeactivateInterpDuration, Edit);
}

void UNotifyLookAtTarget::Activate(ACharacterBase& Character) const
{
    // Without a target nothing is activated, which leaves the look-at inactive and lets NotifyTick
    // try again on the next frame.
    if (Character.HasAttackingTarget())
    {
        Character.ActivateLookAtTarget(HeadAlphaTarget, BodyAlphaTarget, HeightOffset,
                                       ActivateInterpDuration);
    }
}

void UNotifyLookAtTarget::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        Activate(*Character);
    }
}

void UNotifyLookAtTarget::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                     float FrameDeltaTime, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    // Picks up a target gained after the window began, and avoids restarting the blend on each
    // frame once it is running.
    if (Character && !Character->IsLookAtTargetActive())
    {
        Activate(*Character);
    }
}

void UNotifyLookAtTarget::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        // Sent even if no target was ever found, since the window does not record whether it
        // activated anything.
        Character->DeactivateLookAtTarget(DeactivateInterpDuration);
    }
}
