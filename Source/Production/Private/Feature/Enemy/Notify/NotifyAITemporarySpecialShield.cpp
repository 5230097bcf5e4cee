/*
 * Raises an enemy's shield for the span of an animation. The start sets the shield points to the
 * enemy's maximum and adds this notify to its states; the end resets the points and removes the
 * notify again. The editable settings are only registered here and do not steer either step.
 */
#include "Feature/Enemy/Notify/NotifyAITemporarySpecialShield.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAITemporarySpecialShield, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bCanDeflect, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bShieldBlockReact, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ExceptionHitTag, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyAITemporarySpecialShield::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                  UAnimSequenceBase* Animation, float TotalDuration,
                                                  const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        // The maximum is read from the enemy when the window opens, so one notify suits enemies
        // with different shields.
        Enemy->SetShieldPoint(Enemy->GetMaxShieldPoint());
        Enemy->AddNotifyState(this);
    }
}

void UNotifyAITemporarySpecialShield::NotifyEnd(USkeletalMeshComponent* MeshComp,
                                                UAnimSequenceBase* Animation,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        Enemy->ResetShieldPointToMax();
        // Pairs with the AddNotifyState in NotifyBegin, under the same cast, so each enemy added
        // is also the one removed.
        Enemy->RemoveNotifyState(this);
    }
}
