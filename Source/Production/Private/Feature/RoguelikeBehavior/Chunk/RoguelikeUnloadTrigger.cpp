/*
 * Shuts the way back and flushes the chunk unload queue when the player passes. The blockers start
 * without collision, and the first valid overlap turns them on and then flushes the queue.
 * bTriggered makes this happen once.
 */
#include "Feature/RoguelikeBehavior/Chunk/RoguelikeUnloadTrigger.h"

#include "Feature/Camera/Volume/LimitPathByCameraBlock.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ARoguelikeUnloadTrigger, "/Script/Production")
{
    REFLECT_PROPERTY(Class, LimitPaths, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BlockingWalls, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bTriggered, CPF_BlueprintVisible);
}

void ARoguelikeUnloadTrigger::SetBlockersCollision(bool bEnable)
{
    // Empty slots are skipped in both lists, so a blocker left unset or destroyed does no harm.
    for (ALimitPathByCameraBlock* Limit : LimitPaths)
    {
        if (Limit)
        {
            Limit->SetActorEnableCollision(bEnable);
        }
    }
    for (AActor* Wall : BlockingWalls)
    {
        if (Wall)
        {
            Wall->SetActorEnableCollision(bEnable);
        }
    }
}

void ARoguelikeUnloadTrigger::BeginPlay()
{
    Super::BeginPlay();
    // The blockers are placed in the level with the path open, so their collision must be off
    // until the player is through.
    SetBlockersCollision(false);
}

void ARoguelikeUnloadTrigger::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    // Other actors, such as enemies, do not set off the trigger.
    if (bTriggered || !Cast<ACharacterPlayerBase>(OtherActor))
    {
        return;
    }
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    // Tested before bTriggered is set, so an overlap outside a running run does not use the
    // trigger up.
    if (!Roguelike || !Roguelike->IsRunning())
    {
        return;
    }
    bTriggered = true;
    // The way back closes before the chunks behind it go.
    SetBlockersCollision(true);
    // The blockers stay closed even if there is no chunk manager to flush.
    if (URoguelikeChunkManager* Chunks = Roguelike->GetChunkManager())
    {
        Chunks->FlushUnloadQueue();
    }
}
