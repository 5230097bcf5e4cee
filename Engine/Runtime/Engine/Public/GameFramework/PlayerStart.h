// APlayerStart: where the game mode spawns a player's pawn; PlayerStartTag picks one by name.
#pragma once

#include "GameFramework/Actor.h"

class UCapsuleComponent;

class ENGINE_API APlayerStart : public AActor
{
    DECLARE_CLASS(APlayerStart, AActor)
public:
    APlayerStart();
    explicit APlayerStart(const FObjectInitializer& ObjectInitializer);

    FName PlayerStartTag;
    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }

private:
    NOT_OWNED UCapsuleComponent* CapsuleComponent = nullptr;
};
