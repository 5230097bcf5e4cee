// ULocalPlayerSubsystem: lives as long as its local player.
#pragma once

#include "Subsystems/Subsystem.h"

class ULocalPlayer;

class ENGINE_API ULocalPlayerSubsystem : public USubsystem
{
    DECLARE_CLASS(ULocalPlayerSubsystem, USubsystem)
public:
    ULocalPlayer* GetLocalPlayer() const;
    template <class T> T* GetLocalPlayer() const { return Cast<T>(GetLocalPlayer()); }
    // Called after the local player got its player controller.
    virtual void PlayerControllerChanged(class APlayerController* NewPlayerController)
    {
        (void)NewPlayerController;
    }
};
