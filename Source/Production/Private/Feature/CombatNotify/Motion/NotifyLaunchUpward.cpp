/*
 * Throws the character upward at one point of an animation by passing JumpForce to
 * LaunchCharacter. Owners that do not resolve to an ACharacterBase are ignored.
 */
#include "Feature/CombatNotify/Motion/NotifyLaunchUpward.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyLaunchUpward, "/Script/Production")
{
    REFLECT_PROPERTY(Class, JumpForce, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bReplaceVerticalVelocity, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bStopHorizontalVelocity, CPF_Edit | CPF_BlueprintVisible);
}

FString UNotifyLaunchUpward::GetNotifyName() const
{
    return FString::Printf(TEXT("Launch Upward (%.0f)"), JumpForce);
}

void UNotifyLaunchUpward::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                 const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        // A true flag replaces that part of the velocity and a false one adds to it. With
        // JumpForce 600 and a fall of -200, replacing gives 600 and adding gives 400; the
        // horizontal launch is zero, so replacing it stops sideways motion.
        Character->LaunchCharacter(FVector(0.0, 0.0, JumpForce), bStopHorizontalVelocity,
                                   bReplaceVerticalVelocity);
    }
}
