// The tutorial check actions read the first player character: each passes while the player does
// its action, and none passes without a player; a check kept outside any world (in a data asset)
// reads the running game's player.
#include "Feature/Player/Controller/PlayerJumpTutorialCheckAction.h"
#include "Feature/Player/Controller/PlayerLockOnCheckAction.h"
#include "Feature/Player/Controller/PlayerSprintTutorialCheckAction.h"
#include "Feature/Player/Controller/PlayerStateTutorialCheckAction.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <functional>

TEST(TutorialCheckActions, EachCheckPassesWhileThePlayerDoesItsAction)
{
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
    auto* Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
    ASSERT_NE(Controller, nullptr);
    // Spawned before the table because the lock-on lambda captures this pointer. It outlives every
    // player made in the loop.
    AActor* Target = Runs.World()->SpawnActor<AActor>();
    // Its outer is the transient package, which belongs to no world, while the other checks have
    // the controller as their outer and can reach the world through it.
    auto* Guarding = NewObject<UPlayerStateTutorialCheckAction>(GetTransientPackage());
    Guarding->RequirePlayerState = EFSMPlayerStateType::Guarding;

    struct Case
    {
        const TCHAR* Name;
        UTutorialCheckActionBase* Check;
        // A std::function is needed because the lock-on action captures the target, which a plain
        // function pointer can't.
        std::function<void(ACharacterPlayerBase&)> Act;
    };
    const Case Cases[] = {
        {TEXT("jump"), NewObject<UPlayerJumpTutorialCheckAction>(Controller),
         [](ACharacterPlayerBase& Player) { Player.bIsJumping = true; }},
        {TEXT("lock-on"), NewObject<UPlayerLockOnCheckAction>(Controller),
         [Target](ACharacterPlayerBase& Player) { Player.LockTargetComp->LockingTargetActor = Target; }},
        {TEXT("sprint"), NewObject<UPlayerSprintTutorialCheckAction>(Controller),
         [](ACharacterPlayerBase& Player) { Player.SetIsSprinting(true); }},
        {TEXT("state, outside a world"), Guarding,
         [](ACharacterPlayerBase& Player) { Player.SetCurrentStateType(EFSMPlayerStateType::Guarding); }},
    };
    // Each round spawns and destroys its own player, so a flag set by one action can't make the
    // next check pass. Every check is asked three times: without a player, with an idle one and
    // with one doing the action.
    for (const Case& Each : Cases)
    {
        EXPECT_FALSE(Each.Check->IsCheckPassed()) << Each.Name << ": no player";
        auto* Player =
            Runs.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        // DisableMovement leaves the character in no movement mode, so the idle result does not
        // depend on its being spawned 100 units up.
        Player->GetCharacterMovement()->DisableMovement();
        EXPECT_FALSE(Each.Check->IsCheckPassed()) << Each.Name << ": idle";
        Each.Act(*Player);
        EXPECT_TRUE(Each.Check->IsCheckPassed()) << Each.Name;
        // The controller lets go of the player before it is destroyed, so the next round begins
        // without one, as its first expectation requires.
        Controller->UnPossess();
        Player->Destroy();
    }
}
