/*
 * Starts the Steam API for a game instance, pumps its callbacks and keeps a flag that tells
 * whether a PlayStation pad is connected through Steam Input. Icon code gets the flag through a
 * bound query, which looks up the subsystem of the game instance that asks. The flag is recomputed
 * at initialisation and on every tick while Steam runs, so a reader sees the state of the last
 * refresh.
 */
#include "Feature/Platform/SteamApiSubsystem.h"

#include "Engine/GameInstance.h"
#include "Feature/MenuBase/InputIconControllerQuery.h"
#include "SteamworksApi.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USteamApiSubsystem, "/Script/Production") {}

ISteamInput* USteamApiSubsystem::GetSteamInput()
{
    static ISteamInput* Cached = nullptr;
    if (!Cached)
    {
        Cached = static_cast<ISteamInput*>(
            SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), SteamInputInterfaceVersion));
    }
    return Cached;
}

namespace
{
bool IsPlayStationControllerConnected(const UGameInstance& GameInstance)
{
    const USteamApiSubsystem* Steam = GameInstance.GetSubsystem<USteamApiSubsystem>();
    return Steam && Steam->bPlayStationControllerConnected;
}
} // namespace

void USteamApiSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    // The answer reads the asking game instance's own subsystem, so it stays bound.
    FInputIconControllerQuery::Bind(&IsPlayStationControllerConnected);
    if (SteamInternal_SteamAPI_Init(SteamInterfaceVersions, nullptr) == 0)
    {
        // Zero is the success result of the Steam start-up call, so Steam Input is started only
        // after that.
        if (ISteamInput* Input = GetSteamInput())
        {
            Input->Init(true);
        }
    }
    RefreshControllers();
    bSteamInitialised = true;
}

void USteamApiSubsystem::Deinitialize()
{
    if (ISteamInput* Input = GetSteamInput())
    {
        Input->Shutdown();
    }
    SteamAPI_Shutdown();
    bSteamInitialised = false;
    Super::Deinitialize();
}

bool USteamApiSubsystem::IsTickable() const
{
    // The class default object and archetypes belong to no running game, so they must not pump
    // callbacks.
    return bSteamInitialised && !HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject);
}

void USteamApiSubsystem::Tick(float)
{
    if (SteamAPI_IsSteamRunning())
    {
        SteamAPI_RunCallbacks();
        RefreshControllers();
    }
}

void USteamApiSubsystem::RefreshControllers()
{
    // Cleared first, so that an unplugged pad or a missing interface leaves the flag false.
    bPlayStationControllerConnected = false;
    ISteamInput* Input = GetSteamInput();
    if (!Input)
    {
        return;
    }
    // The call may write up to STEAM_INPUT_MAX_COUNT handles, so the array needs that size; only
    // the first Count entries are filled.
    InputHandle_t Handles[STEAM_INPUT_MAX_COUNT] = {};
    const int Count = Input->GetConnectedControllers(Handles);
    for (int Index = 0; Index < Count; ++Index)
    {
        const ESteamInputType Type = Input->GetInputTypeForHandle(Handles[Index]);
        // One match is enough: with an Xbox pad and a PS5 pad connected the flag ends up true.
        if (Type == k_ESteamInputType_PS4Controller || Type == k_ESteamInputType_PS5Controller)
        {
            bPlayStationControllerConnected = true;
        }
    }
}
