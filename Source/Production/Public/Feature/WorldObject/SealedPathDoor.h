// ASealedPathDoor: the way a sealed path closes. At begin play and in OnLoadSave it tells content
// (OnFinishedLoadSave) whether its central activator was used, by the activator's saved
// UniqueID; content opens the way. Nothing without a central activator or a game instance.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class ASealedPathCentralActivator;

class PRODUCTION_API ASealedPathDoor : public AActor
{
    DECLARE_CLASS(ASealedPathDoor, AActor)
public:
    ASealedPathDoor();

    ASealedPathCentralActivator* CentralActivator = nullptr;

    void OnLoadSave();
    void OnFinishedLoadSave(bool bIsInteracted);
    virtual void OnFinishedLoadSave_Implementation(bool bIsInteracted);

    void BeginPlay() override;
};
