#include "Feature/Player/Controller/UIInputGuardComponent.h"

#include "../Input/PlayerInputTestSupport.h"
#include "Engine/LocalPlayer.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"

#include <gtest/gtest.h>

namespace
{
class UIInputGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Controller = Game.Controller();
        ASSERT_NE(Controller, nullptr);
        Guard = Controller->UIInputGuardComponent;
        ASSERT_NE(Guard, nullptr);
        ASSERT_TRUE(FSlateApplication::IsInitialized());
        UserIndex = static_cast<uint32>(Controller->GetLocalPlayer()->GetControllerId());
    }
    // Through the UI framework, as a device would send it: pre-processors first, then the controller.
    bool KeyDown(const FKey& Key, bool bRepeat = false)
    {
        return FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Key, UserIndex, bRepeat));
    }
    bool KeyUp(const FKey& Key)
    {
        return FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(Key, UserIndex));
    }

    FPlayerInputGame Game;
    AControllerPlayerBase* Controller = nullptr;
    UUIInputGuardComponent* Guard = nullptr;
    uint32 UserIndex = 0;
};
} // namespace

TEST_F(UIInputGuardTest, KeysHeldFromTheMenuAreSwallowedUntilPressedAfresh)
{
    EXPECT_TRUE(Guard->HasInputPreProcessor());
    KeyDown(EKeys::SpaceBar);
    Controller->SetPlayerInputMode(EGameInputMode::UIMode, true, false);
    EXPECT_TRUE(Guard->GetKeysPressedDuringUI().Contains(EKeys::SpaceBar)) << "held when the menu opened";
    KeyDown(EKeys::Enter);
    Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    EXPECT_TRUE(Guard->ShouldIgnoreKey(EKeys::SpaceBar));
    EXPECT_TRUE(Guard->ShouldIgnoreKey(EKeys::Enter));
    EXPECT_TRUE(Guard->GetKeysPressedDuringUI().IsEmpty());

    EXPECT_TRUE(KeyDown(EKeys::Enter, true)) << "a repeat of a key held from the menu is swallowed";
    KeyUp(EKeys::Enter);
    EXPECT_FALSE(Guard->GetKeysHeld().Contains(EKeys::Enter));
    EXPECT_TRUE(Guard->ShouldIgnoreKey(EKeys::Enter)) << "a release does not end the ignoring";
    KeyDown(EKeys::Enter);
    EXPECT_FALSE(Guard->ShouldIgnoreKey(EKeys::Enter)) << "a fresh press reaches the game";
}

TEST_F(UIInputGuardTest, EventsOfAnotherUserAreLeftAlone)
{
    FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(EKeys::SpaceBar, UserIndex + 1));
    EXPECT_FALSE(Guard->GetKeysHeld().Contains(EKeys::SpaceBar));
    KeyDown(EKeys::SpaceBar);
    EXPECT_TRUE(Guard->GetKeysHeld().Contains(EKeys::SpaceBar));
}
