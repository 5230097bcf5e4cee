/*
 * Opens a death-blow window on an enemy for a span of an animation, provided the required passive
 * skill is active. OpenWindows remembers which enemies had their window opened, so the end undoes
 * only what the start did.
 */
#include "Feature/Enemy/Notify/NotifyDeathBlowWindow.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyDeathBlowWindow, "/Script/Production") {}

bool UNotifyDeathBlowWindow::IsDeathBlowAllowed(const ACharacterAIBase& Enemy)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(&Enemy);
    // Without a skill manager the window is allowed; the passive is a condition only where skills
    // can be looked up.
    return !Skills || Skills->IsPassiveSkillTagNameActive(FName(DeathBlowPassive));
}

void UNotifyDeathBlowWindow::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr;
    if (!Enemy || !IsDeathBlowAllowed(*Enemy))
    {
        return;
    }
    OpenWindows.Add(Enemy);
    Enemy->AddNotifyState(this);
    Enemy->EnableDeathBlowCollision(true);
}

void UNotifyDeathBlowWindow::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                       const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr;
    // Remove returns zero for an enemy whose window was refused at the start. The passive is not
    // asked again, so a window still closes if the skill changed in between.
    if (!Enemy || OpenWindows.Remove(Enemy) == 0)
    {
        return;
    }
    Enemy->RemoveNotifyState(this);
    Enemy->EnableDeathBlowCollision(false);
}
