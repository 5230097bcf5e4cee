/*
 * Sends real key and pointer events through Slate and checks which keys the guard holds back when
 * play resumes after a menu, and that focus returns to an open menu. The fixture starts a game,
 * takes the guard from its controller and addresses events to that controller's user.
 * SetPlayerInputMode is the hinge: going to UIMode records the keys already down, and going back
 * to GameMode turns the recorded keys into blocked ones. A blocked key stays blocked through
 * repeats and its release, until a press that is not a repeat.
 */
#include "Feature/Player/Controller/UIInputGuardComponent.h"

#include "../Input/PlayerInputTestSupport.h"
#include "Blueprint/UserWidget.h"
#include "Components/Widget.h"
#include "Engine/LocalPlayer.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"
#include "UINavPCComponent.h"
#include "UINavWidget.h"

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
        // Key events carry this index. With another one the guard ignores them, as the test of
        // another user shows.
        UserIndex = static_cast<uint32>(Controller->GetLocalPlayer()->GetControllerId());
    }
    // Through the UI framework, as a device would send it: pre-processors first, then the controller.
    bool KeyDown(const FKey& Key, bool bRepeat = false)
    {
        // The result is whether something handled the event, which is how the tests see that a
        // repeat was swallowed.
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
    EXPECT_TRUE(Guard->HasInputPreprocessor());
    KeyDown(EKeys::SpaceBar);
    // Space goes down before the switch and Enter after it, so both ways for a key to enter the
    // menu's list are covered.
    Controller->SetPlayerInputMode(EGameInputMode::UIMode, true, false);
    EXPECT_TRUE(Guard->GetKeysPressedInUI().Contains(EKeys::SpaceBar)) << "held when the menu opened";
    KeyDown(EKeys::Enter);
    Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    EXPECT_TRUE(Guard->IsKeyBlocked(EKeys::SpaceBar));
    EXPECT_TRUE(Guard->IsKeyBlocked(EKeys::Enter));
    EXPECT_TRUE(Guard->GetKeysPressedInUI().IsEmpty());

    EXPECT_TRUE(KeyDown(EKeys::Enter, true)) << "a repeat of a key held from the menu is swallowed";
    KeyUp(EKeys::Enter);
    EXPECT_FALSE(Guard->GetHeldKeys().Contains(EKeys::Enter));
    EXPECT_TRUE(Guard->IsKeyBlocked(EKeys::Enter)) << "a release does not end the ignoring";
    KeyDown(EKeys::Enter);
    EXPECT_FALSE(Guard->IsKeyBlocked(EKeys::Enter)) << "a fresh press reaches the game";
}

TEST_F(UIInputGuardTest, EventsOfAnotherUserAreLeftAlone)
{
    // The same key is sent for the neighbouring index first, then for the player's own, so the
    // user is the only difference between the two outcomes.
    FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(EKeys::SpaceBar, UserIndex + 1));
    EXPECT_FALSE(Guard->GetHeldKeys().Contains(EKeys::SpaceBar));
    KeyDown(EKeys::SpaceBar);
    EXPECT_TRUE(Guard->GetHeldKeys().Contains(EKeys::SpaceBar));
}

TEST_F(UIInputGuardTest, AKeyPressedInAMenuIsBlockedOnReturnAndItsNextPressReachesPlay)
{
    Controller->SetPlayerInputMode(EGameInputMode::UIMode, true, false);
    KeyDown(EKeys::J);
    KeyUp(EKeys::J);
    Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    EXPECT_TRUE(Guard->IsKeyBlocked(EKeys::J)) << "pressed and let go while the menu had input";
    EXPECT_TRUE(KeyDown(EKeys::J, true)) << "a stray repeat is swallowed";
    // The controller must not see the key either: a repeat that got past the guard could leave J
    // down in play.
    EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::J));

    KeyDown(EKeys::J);
    EXPECT_FALSE(Guard->IsKeyBlocked(EKeys::J));
    EXPECT_TRUE(Controller->IsInputKeyDown(EKeys::J)) << "the next press reaches play";
    KeyUp(EKeys::J);
}

TEST_F(UIInputGuardTest, FocusLostToTheWorldBehindAMenuGoesBackToTheMenuOnTheNextFrame)
{
    UUINavWidget* Menu = CreateWidget<UUINavWidget>(Controller, UUINavWidget::StaticClass());
    ASSERT_EQ(Controller->UINavComponent->GoToBuiltWidget(Menu, false, false, 5), Menu);
    Controller->SetPlayerInputMode(EGameInputMode::UIMode, true, true);
    // Focus is put on the menu explicitly, so that the click has something to take away.
    Menu->SetUserFocus(Controller);

    // A click where no widget is: the game viewport takes the focus.
    FPointerEvent Click(FVector2D(5.0, 5.0), EKeys::LeftMouseButton, UserIndex);
    FSlateApplication::Get().ProcessMouseButtonDownEvent(Click);
    FSlateApplication::Get().ProcessMouseButtonUpEvent(Click);
    // Without this precondition the later focus check could pass even though the click had never
    // moved the focus.
    ASSERT_TRUE(UWidget::IsGameViewportFocused(static_cast<int32>(UserIndex)));
    // The guard gives the focus back on a tick, not inside the click, so one frame has to run.
    Game.TickFrames(1);
    EXPECT_TRUE(Menu->HasUserFocus(Controller)) << "while the game is paused too";

    // In game input the viewport keeps it.
    Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    FSlateApplication::Get().ProcessMouseButtonDownEvent(Click);
    FSlateApplication::Get().ProcessMouseButtonUpEvent(Click);
    Game.TickFrames(1);
    // The same click and the same single frame as above; only the input mode differs, so the mode
    // decides whether focus is returned.
    EXPECT_FALSE(Menu->HasUserFocus(Controller));
    Menu->ReturnToParent(false, 0);
}
