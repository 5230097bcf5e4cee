/*
 * Uses up a key: when a player's item interaction succeeds, the doors still alive in Doors, where
 * ADoor::BeginPlay entered them, get SetLockDoor(false), and then the key destroys itself.
 */
#include "Feature/WorldObject/DoorKey.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/WorldObject/Door.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ADoorKey, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Doors, CPF_BlueprintVisible | CPF_Transient);
}

void ADoorKey::OnBeginInteract(AActor* Interactor)
{
    if (!RunItemInteract(Interactor) || !Cast<ACharacterPlayerBase>(Interactor))
    {
        return;
    }
    for (const TWeakObjectPtr<ADoor>& Door : Doors)
    {
        if (ADoor* Live = Door.Get())
        {
            Live->SetLockDoor(false);
        }
    }
    Destroy();
}
