/*
 * Opens an ignore window on the owning character for each tag in Tags when the animation window
 * begins, and closes them when it ends. No record is kept of what was opened: both loops read
 * Tags, so begin and end pair up only while that list stays the same.
 */
#include "Feature/CombatNotify/Defence/NotifyIgnoreDamageTagWindow.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyIgnoreDamageTagWindow, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Tags, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyIgnoreDamageTagWindow::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                               float TotalDuration,
                                               const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        for (const FGameplayTag& Tag : Tags)
        {
            Character->StartIgnoreDamageTagWindow(Tag);
        }
    }
}

void UNotifyIgnoreDamageTagWindow::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                             const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // The character is looked up afresh rather than remembered from begin, because one notify
    // object can serve several meshes playing the same animation.
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        for (const FGameplayTag& Tag : Tags)
        {
            Character->EndIgnoreDamageTagWindow(Tag);
        }
    }
}
