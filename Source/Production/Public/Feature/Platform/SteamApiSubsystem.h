// USteamApiSubsystem: starts the client platform's API and its controller input, pumps the
// platform's callbacks every frame and tells whether a PlayStation controller is connected (the
// input-icon lookup picks that icon set when it is). Without a running client it stays inert.
#pragma once

#include "Subsystems/GameInstanceSubsystem.h"
#include "Tickable.h"

class ISteamInput;

class PRODUCTION_API USteamApiSubsystem : public UGameInstanceSubsystem, public FTickableGameObject
{
    DECLARE_CLASS(USteamApiSubsystem, UGameInstanceSubsystem)
public:
    bool bPlayStationControllerConnected = false;
    bool bSteamInitialised = false;

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

    void Tick(float DeltaTime) override;
    bool IsTickable() const override;
    ETickableTickType GetTickableTickType() const override { return ETickableTickType::Conditional; }

    // The platform's controller-input interface for the current user (cached per process).
    static ISteamInput* GetSteamInput();

private:
    void RefreshControllers();
};
