// USteamworksSubsystem: opens the pause menu when the platform's overlay opens during play (not
// while paused, in a cutscene, or without the game's player controller). The platform may call
// the overlay handler from any thread: on the game thread the work runs at once, elsewhere it is
// queued for the game thread and the handler returns without waiting (waiting there could block
// the game thread forever).
#pragma once

#include "SteamworksApi.h"
#include "Subsystems/GameInstanceSubsystem.h"

class PRODUCTION_API USteamworksSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(USteamworksSubsystem, UGameInstanceSubsystem)
public:
    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

    void OnSteamOverlayActivated(GameOverlayActivated_t* Data);

private:
    void HandleOverlayActivated(bool bActive);

    CCallback<USteamworksSubsystem, GameOverlayActivated_t> OverlayCallback;
};
