/*
 * Answers the SteamAPI calls from one client object shared by the whole process. SetClientRunning
 * has to come before SteamInternal_SteamAPI_Init for that to succeed; success yields a nonzero
 * user, which SteamInternal_FindOrCreateUserInterface requires before it returns the input
 * interface. Overlay events wait in a queue until they are pumped to the registered callbacks. The
 * controller, callback and event lists are accessed under the client's mutex, but callbacks run
 * outside it.
 */
#include "SteamworksApi.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <vector>

namespace
{
struct FClient final : ISteamInput
{
    std::mutex Lock;
    bool bRunning = false;
    bool bInitialized = false;
    bool bInputInitialized = false;
    int InitCount = 0;
    int ShutdownCount = 0;
    std::vector<ESteamInputType> Controllers;
    std::vector<CCallbackBase*> Callbacks;
    std::vector<GameOverlayActivated_t> PendingOverlay;

    // Succeeds only while the client itself is initialised; the argument has no effect.
    bool Init(bool) override
    {
        bInputInitialized = bInitialized;
        return bInputInitialized;
    }
    bool Shutdown() override
    {
        bInputInitialized = false;
        return true;
    }
    // Handles are list positions plus one, so 0 is never handed out: three controllers give 1, 2
    // and 3. OutHandles needs room for STEAM_INPUT_MAX_COUNT entries.
    int GetConnectedControllers(InputHandle_t* OutHandles) override
    {
        std::lock_guard<std::mutex> Guard(Lock);
        const int Count = std::min(int(Controllers.size()), STEAM_INPUT_MAX_COUNT);
        for (int Index = 0; Index < Count; ++Index)
        {
            OutHandles[Index] = InputHandle_t(Index + 1);
        }
        return Count;
    }
    // Undoes the plus one: handle 2 reads entry 1. A handle names a position, so its type can
    // change when the controller list is replaced.
    ESteamInputType GetInputTypeForHandle(InputHandle_t Handle) override
    {
        std::lock_guard<std::mutex> Guard(Lock);
        return Handle >= 1 && Handle <= Controllers.size() ? Controllers[Handle - 1]
                                                           : k_ESteamInputType_Unknown;
    }
};

// The client is built on the first call, so it is ready whichever function is used first.
FClient& Client()
{
    static FClient Instance;
    return Instance;
}
} // namespace

int SteamInternal_SteamAPI_Init(const char*, char*)
{
    FClient& C = Client();
    ++C.InitCount;
    // Takes the running state as of this call, so a repeated call while the client is not running
    // undoes an earlier success. The count rises either way.
    C.bInitialized = C.bRunning;
    return C.bInitialized ? 0 : 1;
}

void SteamAPI_Shutdown()
{
    FClient& C = Client();
    ++C.ShutdownCount;
    C.bInitialized = false;
}

bool SteamAPI_IsSteamRunning()
{
    return Client().bRunning;
}

// Before initialisation the events are not dropped; they stay queued for a later pump.
void SteamAPI_RunCallbacks()
{
    if (Client().bInitialized)
    {
        SteamworksStandIn::DeliverQueuedCallbacks();
    }
}

// Keeps the bare pointer, so the callback must stay alive until it is unregistered. Registered
// twice, it runs twice per event.
void SteamAPI_RegisterCallback(CCallbackBase* Callback, int CallbackId)
{
    FClient& C = Client();
    std::lock_guard<std::mutex> Guard(C.Lock);
    Callback->m_iCallback = CallbackId;
    Callback->m_bRegistered = true;
    C.Callbacks.push_back(Callback);
}

void SteamAPI_UnregisterCallback(CCallbackBase* Callback)
{
    FClient& C = Client();
    std::lock_guard<std::mutex> Guard(C.Lock);
    Callback->m_bRegistered = false;
    C.Callbacks.erase(std::remove(C.Callbacks.begin(), C.Callbacks.end(), Callback), C.Callbacks.end());
}

HSteamUser SteamAPI_GetHSteamUser()
{
    return Client().bInitialized ? 1 : 0;
}

void* SteamInternal_FindOrCreateUserInterface(HSteamUser User, const char* Version)
{
    // Compares the text, not the pointer. The null test comes first because a string_view must not
    // be built from null.
    const bool bInput = Version && std::string_view(Version) == SteamInputInterfaceVersion;
    // The cast to ISteamInput comes before the conversion to void, so that the caller can cast the
    // address back to that type.
    return User != 0 && bInput ? static_cast<ISteamInput*>(&Client()) : nullptr;
}

void* SteamInternal_ContextInit(void* ContextInitData)
{
    return ContextInitData;
}

namespace SteamworksStandIn
{
void SetClientRunning(bool bRunning)
{
    Client().bRunning = bRunning;
}

void SetConnectedControllers(const ESteamInputType* Types, int Count)
{
    FClient& C = Client();
    std::lock_guard<std::mutex> Guard(C.Lock);
    C.Controllers.assign(Types, Types + Count);
}

void QueueOverlayActivated(bool bActive)
{
    FClient& C = Client();
    std::lock_guard<std::mutex> Guard(C.Lock);
    GameOverlayActivated_t Data;
    Data.m_bActive = bActive ? 1 : 0;
    C.PendingOverlay.push_back(Data);
}

void DeliverQueuedCallbacks()
{
    FClient& C = Client();
    std::vector<GameOverlayActivated_t> Pending;
    std::vector<CCallbackBase*> Targets;
    {
        std::lock_guard<std::mutex> Guard(C.Lock);
        // Events and targets are taken out under the lock and run after it is released. The mutex
        // is not recursive, so a callback that queued or unregistered something under it would
        // deadlock. Events queued by a callback wait for the next delivery, and events without a
        // target are discarded.
        Pending.swap(C.PendingOverlay);
        for (CCallbackBase* Callback : C.Callbacks)
        {
            if (Callback->GetICallback() == GameOverlayActivated_t_k_iCallback)
            {
                Targets.push_back(Callback);
            }
        }
    }
    for (GameOverlayActivated_t& Data : Pending)
    {
        for (CCallbackBase* Callback : Targets)
        {
            Callback->Run(&Data);
        }
    }
}

int GetInitCount()
{
    return Client().InitCount;
}

int GetShutdownCount()
{
    return Client().ShutdownCount;
}

bool IsSteamInputInitialized()
{
    return Client().bInputInitialized;
}

void Reset()
{
    FClient& C = Client();
    std::lock_guard<std::mutex> Guard(C.Lock);
    C.bRunning = false;
    C.bInitialized = false;
    C.bInputInitialized = false;
    C.InitCount = 0;
    C.ShutdownCount = 0;
    C.Controllers.clear();
    C.Callbacks.clear();
    C.PendingOverlay.clear();
}
} // namespace SteamworksStandIn
