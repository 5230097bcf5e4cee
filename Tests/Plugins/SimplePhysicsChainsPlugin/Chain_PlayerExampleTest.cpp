/*
 * Plays the example character through key events on its player controller and reads the outcome
 * from the character, its camera and the chain gun it holds. The fixture configures the character
 * before its spawn finishes, possesses it, adds key mappings and lets the world run, so each test
 * starts with working input. Key events are followed by stepped frames, because the controller
 * handles input as the world ticks. One test checks the settings handed to the gun, one follows a
 * shot and its retraction, and one covers walking, turning and jumping.
 */
#include "Chain_PlayerExample.h"
#include "Camera/CameraComponent.h"
#include "ChainGun.h"
#include "Components/CapsuleComponent.h"
#include "Engine/GameInstance.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "PhysicsChainTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The example character on a floor, possessed by the local player, with the classic mappings
// the project's input settings would give it.
class FChainPlayerExampleTest : public ::testing::Test
{
protected:
    // The order matters: the link settings go in between the deferred spawn and FinishSpawning, so
    // they are in place when the gun receives them. With a capsule half height of 96, the start at
    // Z 97 puts the capsule's bottom at Z 1, and the closing half second lets the character come
    // to rest, which the jump test relies on. A failed ASSERT here keeps the test body from
    // running on null pointers.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Game.SpawnBlock(FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
        Controller = Game.Fixture().GameInstance()->GetFirstLocalPlayerController();
        ASSERT_NE(Controller, nullptr);
        LinkMesh = FPhysicsChainTestGame::MakeLinkMesh(2.0);
        const FTransform Start(FVector(0.0, 0.0, 97.0));
        Character = Game.World()->SpawnActorDeferred<AChain_PlayerExample>(
            AChain_PlayerExample::StaticClass(), Start);
        ASSERT_NE(Character, nullptr);
        Character->linkMesh = LinkMesh;
        Character->boneName = FName(TEXT("ChainLink"));
        Character->linkAdditionalOffset = 6.0f;
        Character->linkBreakingThreshold = 1000.0f;
        Character->firingTime = 0.005f;
        Character->retractingTime = 0.004f;
        Character->maxLinksInChainGun = 40;
        Character->FinishSpawning(Start);
        Controller->Possess(Character);

        UPlayerInput* Input = Controller->PlayerInput;
        Input->AddActionMapping(FInputActionKeyMapping(TEXT("LeftClick"), EKeys::LeftMouseButton));
        Input->AddActionMapping(FInputActionKeyMapping(TEXT("RightClick"), EKeys::RightMouseButton));
        Input->AddActionMapping(FInputActionKeyMapping(TEXT("Jump"), EKeys::SpaceBar));
        Input->AddAxisMapping(FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::W, 1.0f));
        Input->AddAxisMapping(FInputAxisKeyMapping(TEXT("MoveForward"), EKeys::S, -1.0f));
        Input->AddAxisMapping(FInputAxisKeyMapping(TEXT("MoveRight"), EKeys::D, 1.0f));
        Input->AddAxisMapping(FInputAxisKeyMapping(TEXT("Turn"), EKeys::Gamepad_RightX, 1.0f));
        Input->AddAxisMapping(FInputAxisKeyMapping(TEXT("LookUp"), EKeys::Gamepad_RightY, 1.0f));
        Game.Run(0.5);
    }

    // The key stays held until Release is called for it, and a frame has to run before the event
    // shows any effect.
    void Press(const FKey& Key) { Controller->InputKey(FInputKeyParams(Key, IE_Pressed)); }
    void Release(const FKey& Key) { Controller->InputKey(FInputKeyParams(Key, IE_Released)); }
    void Axis(const FKey& Key, double Value)
    {
        Controller->InputKey(FInputKeyParams(Key, IE_Axis, FVector(Value, 0.0, 0.0)));
    }
    // Converts a count to seconds at 60 frames per second: 30 becomes 0.5 s.
    void Frames(int32 Count) { Game.Run(Count / 60.0); }

    FPhysicsChainTestGame Game{true};
    APlayerController* Controller = nullptr;
    AChain_PlayerExample* Character = nullptr;
    USkeletalMesh* LinkMesh = nullptr;
};

TEST_F(FChainPlayerExampleTest, TheCharacterCarriesAGunWithItsChainSettings)
{
    EXPECT_FLOAT_EQ(Character->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 55.0f);
    EXPECT_FLOAT_EQ(Character->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 96.0f);
    EXPECT_TRUE(Character->GetFiringLocation()->GetRelativeLocation().Equals(FVector(10.0, 0.0, 50.0)));
    EXPECT_TRUE(Character->GetCamera()->GetRelativeLocation().Equals(FVector(-39.56f, 1.75f, 64.0f)));
    EXPECT_EQ(Character->GetCamera()->GetAttachParent(), Character->GetCapsuleComponent());
    EXPECT_TRUE(Character->GetCamera()->bUsePawnControlRotation);

    AChainGun* Gun = Character->chainGun;
    ASSERT_NE(Gun, nullptr);
    EXPECT_EQ(Gun->GetOwner(), Character);
    EXPECT_EQ(Gun->GetRootComponent()->GetAttachParent(), Character->GetFiringLocation());
    // The firing location sits 50 up and the gun 50 down from it, so without rotation the two
    // heights cancel.
    EXPECT_TRUE(Gun->GetRootComponent()->GetRelativeLocation().Equals(FVector(0.0, 0.0, -50.0)));
    // The gun holds these values under its own field names, for example linkAdditionalOffset
    // arrives as additionalLinkOffset, so renaming either side has to keep the pairs matched.
    EXPECT_EQ(Gun->linkMesh, LinkMesh);
    EXPECT_EQ(Gun->boneName, FName(TEXT("ChainLink")));
    EXPECT_FLOAT_EQ(Gun->additionalLinkOffset, 6.0f);
    EXPECT_FLOAT_EQ(Gun->linkBreakingThreshold, 1000.0f);
    EXPECT_FLOAT_EQ(Gun->linkFiringTime, 0.005f);
    EXPECT_FLOAT_EQ(Gun->linkRetractingTime, 0.004f);
    EXPECT_EQ(Gun->maxNumOfLinks, 40);
    EXPECT_EQ(Gun->currentNumberOfLinks, 0);
}

TEST_F(FChainPlayerExampleTest, LeftClickShootsAlongTheCameraAndRightClickTakesTheChainBack)
{
    const FRotator Aim(20.0, 45.0, 0.0);
    Controller->SetControlRotation(Aim);
    // The camera follows the control rotation, so a frame passes before the click to let it take
    // up the new aim.
    Frames(1);
    Press(EKeys::LeftMouseButton);
    Frames(1);
    AChainGun* Gun = Character->chainGun;
    EXPECT_TRUE(Gun->IsFiring());
    EXPECT_TRUE(Character->GetFiringLocation()->GetComponentRotation().Equals(Aim, 1e-3))
        << "turned to the camera before the gun reads its aim";
    Release(EKeys::LeftMouseButton);
    Frames(2);
    ASSERT_GE(Gun->allLinks.Num(), 3);
    // Aim.Vector() has length 1, so at pitch 20 and yaw 45 the expected step of 8 cm is about
    // (5.32, 5.32, 2.74). The ASSERT above guarantees that both links exist before they are
    // dereferenced.
    const FVector Step = Gun->GetLink(1)->GetActorLocation() - Gun->GetLink(0)->GetActorLocation();
    // 2 cm of mesh and the character's 6 cm offset apart, along the camera's aim.
    EXPECT_TRUE(Step.Equals(Aim.Vector() * 8.0, 1e-3));

    Press(EKeys::RightMouseButton);
    Frames(1);
    EXPECT_TRUE(Gun->IsRetracting());
    // The button is let go after one frame, yet the whole chain must be gone later: retraction
    // runs on without the button and ends by itself once no link is left.
    Release(EKeys::RightMouseButton);
    Frames(30);
    EXPECT_TRUE(Gun->allLinks.IsEmpty());
    EXPECT_FALSE(Gun->IsRetracting());
}

TEST_F(FChainPlayerExampleTest, TheAxesMoveAndTurnTheCharacterAndJumpJumps)
{
    Press(EKeys::W);
    Press(EKeys::D);
    Frames(1);
    // Checked before any turning, while the character still faces +X: W gives X and D gives Y. The
    // two inputs are summed and not normalised, so the length is about 1.41.
    EXPECT_TRUE(Character->GetLastMovementInputVector().Equals(FVector(1.0, 1.0, 0.0), 1e-6));
    Release(EKeys::W);
    Release(EKeys::D);
    Frames(1);
    EXPECT_TRUE(Character->GetLastMovementInputVector().IsZero()) << "a still axis adds nothing";

    Axis(EKeys::Gamepad_RightX, 1.0);
    Axis(EKeys::Gamepad_RightY, 1.0);
    Frames(1);
    const FRotator Turned = Controller->GetControlRotation();
    // Control angles may be stored in 0 to 360, where a pitch of -2.5 reads 357.5; unwinding
    // restores the sign that the comparisons need. A positive LookUp value lowers the pitch.
    EXPECT_GT(FMath::UnwindDegrees(Turned.Yaw), 0.5);
    EXPECT_LT(FMath::UnwindDegrees(Turned.Pitch), -0.5);
    Axis(EKeys::Gamepad_RightX, 0.0);
    Axis(EKeys::Gamepad_RightY, 0.0);

    // A jump starts from the ground, so a character still falling would fail below for the wrong
    // reason.
    ASSERT_TRUE(Character->GetCharacterMovement()->IsMovingOnGround());
    Press(EKeys::SpaceBar);
    Frames(1);
    EXPECT_TRUE(Character->bPressedJump);
    EXPECT_GT(Character->GetVelocity().Z, 0.0);
    Release(EKeys::SpaceBar);
    Frames(1);
    EXPECT_FALSE(Character->bPressedJump);
}
} // namespace
