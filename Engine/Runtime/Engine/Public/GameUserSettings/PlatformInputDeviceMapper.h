// The platform's input devices and the users they belong to, and the notification that a device
// connected or disconnected (the platform input-device mapper). Headless: the host and tests
// report connection changes with SetInputDeviceConnectionState.
//
// Rules a caller must know:
// - One user (index 0) owns every device; device 0 is the default device, connected from the
//   start.
// - SetInputDeviceConnectionState broadcasts GetOnInputDeviceConnectionChange only when the state
//   of the device changed; Invalid is refused.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/ObjectMacros.h"

enum class EInputDeviceConnectionState : uint8
{
    Invalid = 0,
    Unknown = 1,
    Disconnected = 2,
    Connected = 3,
};
DECLARE_ENUM(EInputDeviceConnectionState)

// A user of the platform (a local player's identity).
struct ENGINE_API FPlatformUserId
{
    DECLARE_STRUCT(FPlatformUserId)

    static FPlatformUserId CreateFromInternalId(int32 InInternalId)
    {
        FPlatformUserId Id;
        Id.InternalId = InInternalId;
        return Id;
    }
    int32 GetInternalId() const { return InternalId; }
    bool IsValid() const { return InternalId >= 0; }
    bool operator==(const FPlatformUserId& Other) const = default;

    int32 InternalId = INDEX_NONE;
};

// One input device (a gamepad, the keyboard and mouse).
struct ENGINE_API FInputDeviceId
{
    DECLARE_STRUCT(FInputDeviceId)

    static FInputDeviceId CreateFromInternalId(int32 InInternalId)
    {
        FInputDeviceId Id;
        Id.InternalId = InInternalId;
        return Id;
    }
    int32 GetId() const { return InternalId; }
    bool IsValid() const { return InternalId >= 0; }
    bool operator==(const FInputDeviceId& Other) const = default;

    int32 InternalId = INDEX_NONE;
};

DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnUserInputDeviceConnectionChange,
                                       EInputDeviceConnectionState /*NewState*/,
                                       FPlatformUserId /*PlatformUserId*/, FInputDeviceId /*InputDeviceId*/);

class ENGINE_API IPlatformInputDeviceMapper
{
public:
    static IPlatformInputDeviceMapper& Get();

    IPlatformInputDeviceMapper(const IPlatformInputDeviceMapper&) = delete;
    IPlatformInputDeviceMapper& operator=(const IPlatformInputDeviceMapper&) = delete;

    FOnUserInputDeviceConnectionChange& GetOnInputDeviceConnectionChange() { return OnConnectionChange; }

    // False (nothing broadcast) for an invalid device or state, or when the state is unchanged.
    bool SetInputDeviceConnectionState(FInputDeviceId DeviceId, EInputDeviceConnectionState NewState);
    // Unknown for a device never seen.
    EInputDeviceConnectionState GetInputDeviceConnectionState(FInputDeviceId DeviceId) const;
    FPlatformUserId GetUserForInputDevice(FInputDeviceId DeviceId) const;
    FPlatformUserId GetPrimaryPlatformUser() const { return FPlatformUserId::CreateFromInternalId(0); }
    FInputDeviceId GetDefaultInputDevice() const { return FInputDeviceId::CreateFromInternalId(0); }
    // Every device back to the start: only the default device, connected.
    void Reset();

private:
    IPlatformInputDeviceMapper();

    TMap<int32, EInputDeviceConnectionState> DeviceStates;
    FOnUserInputDeviceConnectionChange OnConnectionChange;
};
