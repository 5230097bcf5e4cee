/*
 * Keeps the connection state of input devices in a map keyed by device id and broadcasts
 * OnConnectionChange when a state really changes. One shared mapper serves all callers, and it
 * assigns every valid device to the primary platform user.
 */
#include "GameUserSettings/PlatformInputDeviceMapper.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EInputDeviceConnectionState, "/Script/Engine")
{
    Enum.Value(EInputDeviceConnectionState::Invalid, "Invalid");
    Enum.Value(EInputDeviceConnectionState::Unknown, "Unknown");
    Enum.Value(EInputDeviceConnectionState::Disconnected, "Disconnected");
    Enum.Value(EInputDeviceConnectionState::Connected, "Connected");
}

IMPLEMENT_STRUCT(FPlatformUserId, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, InternalId);
}

IMPLEMENT_STRUCT(FInputDeviceId, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, InternalId);
}

IPlatformInputDeviceMapper& IPlatformInputDeviceMapper::Get()
{
    static IPlatformInputDeviceMapper Mapper;
    return Mapper;
}

IPlatformInputDeviceMapper::IPlatformInputDeviceMapper()
{
    Reset();
}

// Returns true only if the state changed. An invalid id, the Invalid state or a repeated state
// returns false without a broadcast.
bool IPlatformInputDeviceMapper::SetInputDeviceConnectionState(FInputDeviceId DeviceId,
                                                               EInputDeviceConnectionState NewState)
{
    if (!DeviceId.IsValid() || NewState == EInputDeviceConnectionState::Invalid)
    {
        return false;
    }
    if (GetInputDeviceConnectionState(DeviceId) == NewState)
    {
        return false;
    }
    // Stored before the broadcast, so a listener that queries the device already sees the new
    // state.
    DeviceStates.Add(DeviceId.GetId(), NewState);
    OnConnectionChange.Broadcast(NewState, GetUserForInputDevice(DeviceId), DeviceId);
    return true;
}

EInputDeviceConnectionState
IPlatformInputDeviceMapper::GetInputDeviceConnectionState(FInputDeviceId DeviceId) const
{
    const EInputDeviceConnectionState* State = DeviceStates.Find(DeviceId.GetId());
    // Unlisted devices read as Unknown, so setting Unknown on one counts as no change.
    return State ? *State : EInputDeviceConnectionState::Unknown;
}

FPlatformUserId IPlatformInputDeviceMapper::GetUserForInputDevice(FInputDeviceId DeviceId) const
{
    return DeviceId.IsValid() ? GetPrimaryPlatformUser() : FPlatformUserId();
}

// Leaves just the default input device, connected, and does not broadcast.
void IPlatformInputDeviceMapper::Reset()
{
    DeviceStates.Empty();
    DeviceStates.Add(GetDefaultInputDevice().GetId(), EInputDeviceConnectionState::Connected);
}
