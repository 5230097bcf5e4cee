// A stand-in of the client platform's library: initialisation and shutdown, callback pumping and
// registration, the overlay-activated callback and the input interface's controller types, with
// the names the game calls. Nothing talks to a real client: the client's state (running, the
// result of initialisation, connected controllers, pending overlay events) is set through the
// SteamworksStandIn functions, by tests and by the host.
#pragma once

#include <cstdint>

using HSteamUser = int32_t;
using InputHandle_t = uint64_t;

constexpr int STEAM_INPUT_MAX_COUNT = 16;
// The overlay-activated callback's identifier; its data starts with the "now active" byte.
constexpr int GameOverlayActivated_t_k_iCallback = 331;

struct STEAMWORKSSDK_API GameOverlayActivated_t
{
    uint8_t m_bActive = 0;
};

enum ESteamInputType
{
    k_ESteamInputType_Unknown = 0,
    k_ESteamInputType_SteamController = 1,
    k_ESteamInputType_XBox360Controller = 2,
    k_ESteamInputType_XBoxOneController = 3,
    k_ESteamInputType_GenericGamepad = 4,
    k_ESteamInputType_PS4Controller = 5,
    k_ESteamInputType_PS5Controller = 13,
};

// A registered callback: Run receives the callback's data.
class STEAMWORKSSDK_API CCallbackBase
{
public:
    virtual ~CCallbackBase() = default;
    virtual void Run(void* Param) = 0;
    int GetICallback() const { return m_iCallback; }
    bool IsRegistered() const { return m_bRegistered; }

    int m_iCallback = 0;
    bool m_bRegistered = false;
};

// A callback bound to a member function of an object.
template <class TObject, class TParam> class CCallback : public CCallbackBase
{
public:
    using FHandler = void (TObject::*)(TParam*);
    void Register(TObject* InObject, FHandler InHandler);
    void Unregister();
    void Run(void* Param) override
    {
        if (Object && Handler)
        {
            (Object->*Handler)(static_cast<TParam*>(Param));
        }
    }

private:
    TObject* Object = nullptr;
    FHandler Handler = nullptr;
};

class STEAMWORKSSDK_API ISteamInput
{
public:
    virtual ~ISteamInput() = default;
    virtual bool Init(bool bExplicitlyCallRunFrame) = 0;
    virtual bool Shutdown() = 0;
    // Fills up to STEAM_INPUT_MAX_COUNT handles; answers how many.
    virtual int GetConnectedControllers(InputHandle_t* OutHandles) = 0;
    virtual ESteamInputType GetInputTypeForHandle(InputHandle_t Handle) = 0;
};

// 0 means success.
STEAMWORKSSDK_API int SteamInternal_SteamAPI_Init(const char* InternalCheckInterfaceVersions,
                                                  char* OutErrMsg);
STEAMWORKSSDK_API void SteamAPI_Shutdown();
STEAMWORKSSDK_API bool SteamAPI_IsSteamRunning();
STEAMWORKSSDK_API void SteamAPI_RunCallbacks();
STEAMWORKSSDK_API void SteamAPI_RegisterCallback(CCallbackBase* Callback, int CallbackId);
STEAMWORKSSDK_API void SteamAPI_UnregisterCallback(CCallbackBase* Callback);
STEAMWORKSSDK_API HSteamUser SteamAPI_GetHSteamUser();
STEAMWORKSSDK_API void* SteamInternal_FindOrCreateUserInterface(HSteamUser User, const char* Version);
STEAMWORKSSDK_API void* SteamInternal_ContextInit(void* ContextInitData);

// The interface versions the game was built with, as handed to initialisation.
inline constexpr const char* SteamInterfaceVersions =
    "SteamUtils010\0SteamNetworkingUtils004\0SteamInput006\0";
inline constexpr const char* SteamInputInterfaceVersion = "SteamInput006";

template <class TObject, class TParam>
void CCallback<TObject, TParam>::Register(TObject* InObject, FHandler InHandler)
{
    Object = InObject;
    Handler = InHandler;
    SteamAPI_RegisterCallback(this, GameOverlayActivated_t_k_iCallback);
}

template <class TObject, class TParam> void CCallback<TObject, TParam>::Unregister()
{
    SteamAPI_UnregisterCallback(this);
    Object = nullptr;
    Handler = nullptr;
}

// The stand-in's client, driven by tests and the host.
namespace SteamworksStandIn
{
STEAMWORKSSDK_API void SetClientRunning(bool bRunning);
// The controllers Steam Input reports (their types), in order.
STEAMWORKSSDK_API void SetConnectedControllers(const ESteamInputType* Types, int Count);
// Queues an overlay-activated callback for the next SteamAPI_RunCallbacks.
STEAMWORKSSDK_API void QueueOverlayActivated(bool bActive);
// Delivers the queued callbacks now, from the calling thread.
STEAMWORKSSDK_API void DeliverQueuedCallbacks();
STEAMWORKSSDK_API int GetInitCount();
STEAMWORKSSDK_API int GetShutdownCount();
STEAMWORKSSDK_API bool IsSteamInputInitialized();
// Back to a client that is not running, with nothing registered.
STEAMWORKSSDK_API void Reset();
} // namespace SteamworksStandIn
