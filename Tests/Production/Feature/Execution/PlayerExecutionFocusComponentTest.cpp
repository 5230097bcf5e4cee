// The execution focus with the low-health markers of enemies, and the player's death blow straight
// into the enemy it stands on.
#include "Feature/Execution/PlayerExecutionFocusComponent.h"
#include "../GameCore/GameCoreTestSupport.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Execution/WidgetLowHealth.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Notify/NotifyDeathBlowAttack.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A possessed player at the origin and floating enemies with full hit points.
class ExecutionFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The maps have to be registered before the game is started on one of them.
        GameCoreTestMaps::Register();
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        // Without gravity the player keeps its place while a test advances time, so distances to
        // the enemies stay as written.
        Player->GetCharacterMovement()->GravityScale = 0.0f;
        Player->HitPoint.MaxValue = Player->HitPoint.Value = 100.0f;
        UGameplayStatics::GetPlayerController(Game.World(), 0)->Possess(Player);
        Focus = Player->ExecutionFocusComp;
        ASSERT_NE(Focus, nullptr);
    }

    ACharacterAIBase* Enemy(const FVector& Location)
    {
        ACharacterAIBase* Spawned = Game.World()->SpawnActor<ACharacterAIBase>();
        Spawned->GetCharacterMovement()->GravityScale = 0.0f;
        Spawned->SetActorLocation(Location);
        Spawned->HitPoint.MaxValue = Spawned->HitPoint.Value = 100.0f;
        // Its guard is broken: it holds no guard up.
        Spawned->CurrentStateType = EFSMAIStateType::GuardBreak;
        return Spawned;
    }
    // Reads the marker from the enemy's own widget component, so the tests can check it apart from
    // the focus component's answer.
    static bool Marked(const ACharacterAIBase* Enemy)
    {
        return Enemy->WidgetLowHealthComp->IsExecutionFocused();
    }

    FGameRuns Game;
    ACharacterPlayerBase* Player = nullptr;
    UPlayerExecutionFocusComponent* Focus = nullptr;
};
} // namespace

TEST_F(ExecutionFocusTest, TheMarkerFollowsTheFocusTargetAmongTheExecutableEnemies)
{
    ACharacterAIBase* First = Enemy(FVector(300.0, 0.0, 0.0));
    ACharacterAIBase* Second = Enemy(FVector(300.0, 300.0, 0.0));
    EXPECT_FALSE(Focus->IsComponentTickEnabled()) << "nothing to execute yet";
    // The lock is set before the icon is shown, since showing it updates the focus at once: no
    // time is advanced before the checks below. Its 10 s outlast the whole test.
    Player->SetTemporaryLockTarget(First, 10.0f);
    First->WidgetLowHealthComp->SetLowHealthShown(true); // one light attack would kill it
    EXPECT_TRUE(Focus->IsExecutable(First));
    EXPECT_EQ(Focus->GetFocusedEnemy(), First);
    EXPECT_TRUE(Marked(First));

    // The lock moves to another executable enemy: the focus follows at the next update.
    Second->WidgetLowHealthComp->SetLowHealthShown(true);
    Player->SetTemporaryLockTarget(Second, 10.0f);
    // Moving the lock does not refresh the focus by itself; a tick of the component has to pass.
    Game.GetLoop().AdvanceSeconds(0.1);
    EXPECT_EQ(Focus->GetFocusedEnemy(), Second);
    // The first enemy's icon is still shown, yet it loses its marker: only the focused enemy
    // carries one.
    EXPECT_FALSE(Marked(First));
    EXPECT_TRUE(Marked(Second));

    // One that would block a light attack (standing with its guard up) is never focused.
    Second->CurrentStateType = EFSMAIStateType::Idle;
    // Confirms the premise, that the guard would block the attack, so a missing focus below has
    // this cause.
    ASSERT_TRUE(Player->PreviewExecutionBlocked(Second, FGameplayTag()));
    Focus->UpdateFocus();
    // The first enemy is still low on health and unguarded, but the focus does not fall back to it
    // while the lock holds the second.
    EXPECT_EQ(Focus->GetFocusedEnemy(), nullptr);
    EXPECT_FALSE(Marked(Second));
    Second->CurrentStateType = EFSMAIStateType::GuardBreak;

    // Hidden icons leave the set; an empty set stops the ticking.
    Focus->UpdateFocus();
    ASSERT_EQ(Focus->GetFocusedEnemy(), Second);
    // Hiding the icon drops the focus and the marker at once, with no UpdateFocus call in between.
    Second->WidgetLowHealthComp->SetLowHealthShown(false);
    EXPECT_EQ(Focus->GetFocusedEnemy(), nullptr);
    EXPECT_FALSE(Marked(Second));
    // This was the last icon shown, so the set is now empty and the tick that the test found
    // disabled at the start must be off again.
    First->WidgetLowHealthComp->SetLowHealthShown(false);
    Focus->UpdateFocus();
    EXPECT_FALSE(Focus->IsComponentTickEnabled());
}

TEST_F(ExecutionFocusTest, TheDeathBlowStrikesTheSteppedOnEnemyDirectlyWithItsWholeGuard)
{
    ACharacterAIBase* Stepped = Enemy(FVector(50.0, 0.0, 0.0));
    Stepped->GuardPoint.MaxValue = 80.0f;
    // The share of the guard is looked up by enemy rank, so the entry uses the rank of this very
    // enemy.
    Player->DeathBlowGuardBreakDamages.Add(Stepped->GetEnemyRank(), 0.5f);
    UNotifyDeathBlowAttack* Blow = NewObject<UNotifyDeathBlowAttack>();
    // A value unlike the expected 40, so the test can tell whether the result was computed from
    // the enemy's guard or taken over from the notify, and whether the notify itself was altered.
    Blow->DamageCalculation.GuardDamageRatio = 3.0f;
    const DamageCalculation Calculation = Blow->MakeCalculation(*Player, *Stepped);
    EXPECT_TRUE(Calculation.bOverrideAttackDamage);
    EXPECT_FLOAT_EQ(Calculation.GuardDamageRatio, 40.0f) << "80 guard points x 0.5";
    EXPECT_FLOAT_EQ(Blow->DamageCalculation.GuardDamageRatio, 3.0f) << "the notify keeps its own";
    Player->DeathBlowGuardBreakDamages.Reset();
    EXPECT_FLOAT_EQ(Player->GetDeathBlowMultiplier(Stepped->GetEnemyRank()), 1.0f) << "no entry: 1";

    const FAnimNotifyEventReference Event;
    // Called directly with the player's mesh and no animation; the mesh is what leads the notify
    // to its player.
    Blow->Notify(Player->GetMesh(), nullptr, Event);
    // The enemy is only 50 units away and still untouched: being near is not enough, it has to be
    // set as the stepped-on enemy.
    EXPECT_EQ(Stepped->GetLastAttacker(), nullptr) << "no enemy under the player";
    Player->SetStepEnemyAttackCharacter(Stepped);
    // Given a speed first, so that the zero velocity afterwards is the blow's work and not the
    // initial state.
    Stepped->GetCharacterMovement()->Velocity = FVector(300.0, 0.0, 0.0);
    Blow->Notify(Player->GetMesh(), nullptr, Event);
    EXPECT_EQ(Stepped->GetLastAttacker(), Player);
    EXPECT_TRUE(Stepped->GetCharacterMovement()->Velocity.IsZero());
    // The test created this object itself and the fixture does not track it, so it is released
    // here.
    Blow->MarkAsGarbage();
}
