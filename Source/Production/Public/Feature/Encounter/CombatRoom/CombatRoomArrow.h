// ACombatRoomArrow: a bare marker placed with a combat room; it has only its root.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class USceneComponent;

class PRODUCTION_API ACombatRoomArrow : public AActor
{
    DECLARE_CLASS(ACombatRoomArrow, AActor)
public:
    ACombatRoomArrow();
    explicit ACombatRoomArrow(const FObjectInitializer& ObjectInitializer);

    USceneComponent* DefaultSceneRoot = nullptr;
};
