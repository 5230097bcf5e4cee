// ADoorKey: an item that unlocks the doors that registered with it (locked doors placed with this
// key) and destroys itself once the player picked it up.
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/ItemBase.h"
#include "UObject/WeakObjectPtr.h"

class ADoor;

class PRODUCTION_API ADoorKey : public AItemBase
{
    DECLARE_CLASS(ADoorKey, AItemBase)
public:
    TArray<TWeakObjectPtr<ADoor>> Doors;

    void OnBeginInteract(AActor* Interactor) override;
};
