/*
 * Requests a full garbage collection when a player character enters the box; other actors have no
 * effect. With bIsDestroyAfterTriggered set, the box then removes itself and so works once.
 */
#include "Feature/WorldObject/CollectGarbageTriggerBox.h"

#include "Components/ShapeComponent.h"
#include "Engine/Engine.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/WorldObject/TriggerBoxBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACollectGarbageTriggerBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsDestroyAfterTriggered, CPF_Edit | CPF_BlueprintVisible);
}

ACollectGarbageTriggerBox::ACollectGarbageTriggerBox()
{
    GetCollisionComponent()->SetCollisionProfileName(FName(ATriggerBoxBase::TriggerBoxProfileName), false);
}

void ACollectGarbageTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    if (!Cast<ACharacterPlayerBase>(OtherActor))
    {
        return;
    }
    if (GEngine)
    {
        GEngine->ForceGarbageCollection(true);
    }
    // Reached even when GEngine is null, so a one-time box is used up either way.
    if (bIsDestroyAfterTriggered)
    {
        Destroy();
    }
}
