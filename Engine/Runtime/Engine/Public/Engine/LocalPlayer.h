// ULocalPlayer: a player on this machine, with a controller id (the gamepad) and local-player
// subsystems. The game instance makes them; the game mode gives each a player controller when a
// map starts.
#pragma once

#include "Engine/Player.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Subsystems/SubsystemCollection.h"

class UGameInstance;

class ENGINE_API ULocalPlayer : public UPlayer
{
    DECLARE_CLASS(ULocalPlayer, UPlayer)
public:
    ULocalPlayer();
    ~ULocalPlayer() override;

    int32 GetControllerId() const { return ControllerId; }
    void SetControllerId(int32 NewControllerId) { ControllerId = NewControllerId; }
    // Index among the game instance's local players (0 for the first).
    int32 GetLocalPlayerIndex() const;
    UGameInstance* GetGameInstance() const;
    UWorld* GetWorld() const override;

    // Makes the local-player subsystems (the game instance calls it when adding the player).
    virtual void PlayerAdded(UGameInstance* InGameInstance, int32 InControllerId);
    virtual void PlayerRemoved();
    // Spawns this player's controller in the world through its game mode.
    bool SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld);
    void SwitchController(APlayerController* PC) override;

    template <class T> T* GetSubsystem() const { return SubsystemCollection.GetSubsystem<T>(); }
    ULocalPlayerSubsystem* GetSubsystemBase(TSubclassOf<ULocalPlayerSubsystem> SubsystemClass) const
    {
        return SubsystemCollection.GetSubsystemBase(SubsystemClass);
    }
    template <class T> static T* GetSubsystem(const ULocalPlayer* LocalPlayer)
    {
        return LocalPlayer ? LocalPlayer->GetSubsystem<T>() : nullptr;
    }

private:
    int32 ControllerId = 0;
    FSubsystemCollection<ULocalPlayerSubsystem> SubsystemCollection;
};
