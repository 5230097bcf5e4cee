// ACostumeChangerActor: a stand that puts the next costume of its list on the player at each use,
// then the player's own mesh again: index 0 is the player's own mesh, i >= 1 entry i - 1 of
// Costumes. The choice is kept in the costume slot, not in the main save.
//
// Rules a caller must know:
// - Always retriggerable, never saved by the base; a use walks nothing, plays nothing and leaves
//   the input alone.
// - The index follows the mesh: a costume that cannot be put on leaves the index where it was.
// - Begin play reads the index from "CostumeSave" (0 without the slot or for another record).
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"

class UCostumeSubsystem;
class USkeletalMesh;

class PRODUCTION_API ACostumeChangerActor : public AInteractableInterfaceActorBase
{
    DECLARE_CLASS(ACostumeChangerActor, AInteractableInterfaceActorBase)
public:
    ACostumeChangerActor();

    TArray<USkeletalMesh*> Costumes;

    int32 GetCurrentCostumeIndex() const { return CurrentCostumeIndex; }

    void BeginPlay() override;
    void OnBeginInteract(AActor* Interactor) override;

private:
    UCostumeSubsystem* GetCostumeSubsystem() const;

    int32 CurrentCostumeIndex = 0;
};
