/*
 * Opens and closes a window on the owning player, optionally only when a given skill is owned. The
 * begin call checks the skill, records the player in OpenedFor and broadcasts true. The end call
 * broadcasts false only to a player found in that list, so a refused window sends no close signal.
 */
#include "Feature/Player/Notify/NotifyCindervaneWindow.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyCindervaneWindow, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RequireSkillTag, CPF_Edit | CPF_BlueprintVisible);
}

// Only a valid tag together with an existing skill subsystem can refuse. With no tag set, or no
// subsystem to ask, the requirement counts as met.
bool UNotifyCindervaneWindow::IsSkillRequirementMet(const ACharacterPlayerBase& Player) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(&Player);
    return !RequireSkillTag.IsValid() || !Skills || Skills->IsSkillOwned(RequireSkillTag, 0);
}

void UNotifyCindervaneWindow::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          float TotalDuration,
                                          const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    if (!Player || !IsSkillRequirementMet(*Player))
    {
        return;
    }
    // The list holds weak pointers, and a player destroyed during a window never gets its end
    // call, so dead entries are cleared at the next opening.
    OpenedFor.RemoveAll([](const TWeakObjectPtr<ACharacterPlayerBase>& Entry) { return !Entry.IsValid(); });
    OpenedFor.AddUnique(Player);
    Player->OnCindervaneWindowChanged.Broadcast(true);
}

void UNotifyCindervaneWindow::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                        const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    // Remove returns how many entries went away, so it both tests and clears the record. The skill
    // is not checked again: a window that was opened gets closed even if ownership changed in
    // between.
    if (Player && OpenedFor.Remove(Player) > 0)
    {
        Player->OnCindervaneWindowChanged.Broadcast(false);
    }
}
