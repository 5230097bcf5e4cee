// ARoguelikeRunGateway: the hub's gate into the roguelike run: using it starts the run RunId.
//
// Rules a caller must know:
// - Used once: a second use while the run starts is ignored. A gateway whose RunId starts no run
//   (unknown, incomplete) gives the input back, becomes usable again and logs the RunId.
// - Nothing happens without the roguelike subsystem, a RunId, a player controller in the world or
//   a controllable interactor.
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"
#include "UObject/WeakObjectPtr.h"

class AControllableCharacter;
class URoguelikeSubsystem;

class PRODUCTION_API ARoguelikeRunGateway : public AInteractableInterfaceActorBase
{
    DECLARE_CLASS(ARoguelikeRunGateway, AInteractableInterfaceActorBase)
public:
    ARoguelikeRunGateway();

    FName RunId = FName(TEXT("Test"));
    TWeakObjectPtr<AControllableCharacter> Interactor;
    TWeakObjectPtr<URoguelikeSubsystem> Subsystem;

    void OnBeginInteract(AActor* InInteractor) override;

private:
    // Gives the input back (when it was taken), forgets both references and the used mark.
    void Abandon(bool bInputTaken);
};
