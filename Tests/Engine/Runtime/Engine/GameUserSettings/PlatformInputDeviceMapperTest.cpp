/*
 * Checks which changes of an input device's connection state the platform mapper accepts and
 * announces. The mapper is one object for the whole process, so the fixture resets it around each
 * test and listens to its connection delegate. A test then compares the return values of the set
 * calls with the announcements recorded.
 */
#include "GameUserSettings/PlatformInputDeviceMapper.h"

#include <gtest/gtest.h>

namespace
{
class PlatformInputDeviceMapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IPlatformInputDeviceMapper::Get().Reset();
        Handle = IPlatformInputDeviceMapper::Get().GetOnInputDeviceConnectionChange().AddLambda(
            [this](EInputDeviceConnectionState State, FPlatformUserId User, FInputDeviceId Device)
            {
                States.Add(State);
                Users.Add(User.GetInternalId());
                Devices.Add(Device.GetId());
            });
    }
    void TearDown() override
    {
        // The lambda holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed. Removing it before Reset also keeps the reset out of the lists.
        IPlatformInputDeviceMapper::Get().GetOnInputDeviceConnectionChange().Remove(Handle);
        IPlatformInputDeviceMapper::Get().Reset();
    }

    FDelegateHandle Handle;
    // The three lists run in parallel: the same index in each belongs to one announcement.
    TArray<EInputDeviceConnectionState> States;
    TArray<int32> Users;
    TArray<int32> Devices;
};
} // namespace

TEST_F(PlatformInputDeviceMapperTest, OnlyChangesAreAnnounced)
{
    IPlatformInputDeviceMapper& Mapper = IPlatformInputDeviceMapper::Get();
    const FInputDeviceId Gamepad = FInputDeviceId::CreateFromInternalId(2);
    EXPECT_EQ(Mapper.GetInputDeviceConnectionState(Gamepad), EInputDeviceConnectionState::Unknown);
    EXPECT_TRUE(Mapper.SetInputDeviceConnectionState(Gamepad, EInputDeviceConnectionState::Connected));
    // Setting the state a device already has returns false and announces nothing, so three calls
    // leave two entries.
    EXPECT_FALSE(Mapper.SetInputDeviceConnectionState(Gamepad, EInputDeviceConnectionState::Connected));
    EXPECT_TRUE(Mapper.SetInputDeviceConnectionState(Gamepad, EInputDeviceConnectionState::Disconnected));

    const TArray<EInputDeviceConnectionState> Expected = {EInputDeviceConnectionState::Connected,
                                                          EInputDeviceConnectionState::Disconnected};
    EXPECT_EQ(States, Expected);
    // The set calls name no user; both announcements carry user 0.
    EXPECT_EQ(Users, TArray<int32>({0, 0}));
    EXPECT_EQ(Devices, TArray<int32>({2, 2}));
}

TEST_F(PlatformInputDeviceMapperTest, InvalidDevicesAndStatesAreRefused)
{
    IPlatformInputDeviceMapper& Mapper = IPlatformInputDeviceMapper::Get();
    // A default-constructed id names no device. The next call has a usable id, so there it is the
    // state that is refused.
    EXPECT_FALSE(
        Mapper.SetInputDeviceConnectionState(FInputDeviceId(), EInputDeviceConnectionState::Connected));
    EXPECT_FALSE(Mapper.SetInputDeviceConnectionState(FInputDeviceId::CreateFromInternalId(1),
                                                      EInputDeviceConnectionState::Invalid));
    EXPECT_TRUE(States.IsEmpty());
    // The default device counts as connected right after a reset, without any set call.
    EXPECT_EQ(Mapper.GetInputDeviceConnectionState(Mapper.GetDefaultInputDevice()),
              EInputDeviceConnectionState::Connected);
}
