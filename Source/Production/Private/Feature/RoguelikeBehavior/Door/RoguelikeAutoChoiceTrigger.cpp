/*
 * Commits a door choice on the player's behalf when they walk past without having picked one, at
 * most once per trigger.
 */
#include "Feature/RoguelikeBehavior/Door/RoguelikeAutoChoiceTrigger.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ARoguelikeAutoChoiceTrigger, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bTriggered, CPF_BlueprintVisible);
}

void ARoguelikeAutoChoiceTrigger::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    // The flag is set after these checks, so a non-player or an overlap outside a running run
    // leaves the trigger ready for later.
    if (bTriggered || !Cast<ACharacterPlayerBase>(OtherActor) || !Subsystem || !Subsystem->IsRunning())
    {
        return;
    }
    bTriggered = true;
    Subsystem->TryAutoCommitDoorChoice();
}
