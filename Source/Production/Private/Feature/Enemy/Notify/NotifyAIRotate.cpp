/*
 * Turns the enemy around its yaw axis a little on each animation tick while the notify is active,
 * leaving pitch and roll as they are.
 */
#include "Feature/Enemy/Notify/NotifyAIRotate.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAIRotate, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RotateSpeed, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyAIRotate::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                 float FrameDeltaTime, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    if (ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr)
    {
        const FRotator Rotation = Enemy->GetActorRotation();
        // Scaling by the frame time makes RotateSpeed degrees per second: 90 with a 0.02 second
        // frame adds 1.8 degrees. A negative speed turns the other way.
        Enemy->SetActorRotation(FRotator(
            Rotation.Pitch, Rotation.Yaw + double(FrameDeltaTime) * double(RotateSpeed), Rotation.Roll));
    }
}
