// UPlayer: a player of the game: the one who owns a player controller.
#pragma once

#include "UObject/Object.h"

class APlayerController;
class UWorld;

class ENGINE_API UPlayer : public UObject
{
    DECLARE_CLASS(UPlayer, UObject)
public:
    APlayerController* PlayerController = nullptr;
    int32 CurrentNetSpeed = 0;

    // Sets the player controller of this player (and the player of the controller).
    virtual void SwitchController(APlayerController* PC);
    APlayerController* GetPlayerController(const UWorld* InWorld) const;
};
