/*
 * A door that asks the run subsystem for a given act when the player interacts with it. The
 * request is made just for a door that is neither locking nor already opened.
 */
#include "Feature/RoguelikeBehavior/Door/RoguelikeActDoor.h"

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ARoguelikeActDoor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActId, CPF_Edit | CPF_BlueprintVisible);
}

ARoguelikeActDoor::ARoguelikeActDoor()
{
    SetIsSave(false);
}

void ARoguelikeActDoor::OnBeginInteract(AActor* Interactor)
{
    // The base door runs first because the two flags tested next must reflect what it made of this
    // interaction.
    ADoor::OnBeginInteract(Interactor);
    if (bIsLocking || bWasOpened)
    {
        return;
    }
    if (URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(this))
    {
        Subsystem->RequestAct(ActId);
    }
}

void ARoguelikeActDoor::OnLoadSave()
{
    Super::OnLoadSave();
    if (bWasOpened)
    {
        return;
    }
    SetDoorToOpen();
    // The door has already been set open, so a mesh without an anim instance merely skips the
    // montage.
    if (UAnimInstance* AnimInstance = DoorMesh->GetAnimInstance())
    {
        AnimInstance->Montage_Play(OpeningDoorAnimation.DoorMeshMontage, 1.0f,
                                   EMontagePlayReturnType::MontageLength, 0.0f, true);
    }
}

void ARoguelikeActDoor::SaveDoorPassage()
{
    SaveInteractedState(!bWasOpened);
}
