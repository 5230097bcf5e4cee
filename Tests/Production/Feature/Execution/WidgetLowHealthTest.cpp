// The low-health icon over an enemy: when one light attack of the player would kill it, for the
// ranks its class lists, and the icon's focus look.
#include "Feature/Execution/WidgetLowHealth.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Animation/WidgetAnimation.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterDamageMapData.h"
#include "Feature/Character/Component/CharacterDamageMapComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Execution/LethalDamageQuery.h"
#include "Feature/Execution/PlayerExecutionFocusComponent.h"
#include "Feature/Execution/WidgetLowHealthIcon.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A possessed player whose light attack deals 10, and floating enemies of 100 hit points.
class WidgetLowHealthTest : public ::testing::Test
{
protected:
    // Registering has to come before Start, which opens one of the registered maps.
    void SetUp() override
    {
        GameCoreTestMaps::Register();
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Player->GetCharacterMovement()->GravityScale = 0.0f;
        UGameplayStatics::GetPlayerController(Game.World(), 0)->Possess(Player);
        // The light attack's tag maps to a default calculation, and with a base attack of 10 its
        // predicted damage is 10. The limit in these tests follows from it: 10 hit points die, 11
        // do not.
        UCharacterDamageMapData* DamageMap = NewObject<UCharacterDamageMapData>(Player);
        DamageMap->DamagesMap.Add(TAG_DamageCalculation_Player_LATK, DamageCalculation());
        Player->DamageMapComponent->DamageMapData = DamageMap;
        Player->SetBaseStatusAttackDamage(10);
    }

    // Ranks and hit points are set after SpawnActor, so after begin play. The icon therefore has
    // to read its rank list when it evaluates, and writing the hit points directly raises no
    // event, which leaves the icon hidden until a test triggers it.
    ACharacterAIBase* SpawnEnemy(TSet<EEnemyRank> Ranks, EEnemyRank Rank = EEnemyRank::General)
    {
        ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
        Enemy->GetCharacterMovement()->GravityScale = 0.0f;
        Enemy->SetActorLocation(FVector(300.0, 0.0, 0.0));
        Enemy->EnemyRank = Rank;
        Enemy->HitPoint.MaxValue = Enemy->HitPoint.Value = 100.0f;
        Enemy->WidgetLowHealthComp->ShowEnemyRanks = MoveTemp(Ranks);
        return Enemy;
    }

    // Answers through the player's focus component, so a test sees whether the icon's change
    // reached it and not just the widget's own flag.
    bool Executable(const ACharacterAIBase* Enemy) const
    {
        return Player->ExecutionFocusComp->IsExecutable(Enemy);
    }

    FGameRuns Game;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

TEST_F(WidgetLowHealthTest, TheIconShowsExactlyWhileOneLightAttackWouldKill)
{
    ACharacterAIBase* Enemy = SpawnEnemy({EEnemyRank::General});
    UWidgetLowHealth* Icon = Enemy->WidgetLowHealthComp;
    ASSERT_FALSE(Icon->IsVisible()) << "begin play hides it";
    struct FCase
    {
        float HitPoints;
        bool bShown;
    };
    // The order crosses the limit both ways: 50 to 10 shows the icon, 11 hides it though it is one
    // point over, 4 shows it again and 60 hides it. At exactly 10 the damage equals the hit points
    // and counts as a kill.
    for (const FCase& Case : {FCase{50.0f, false}, FCase{10.0f, true}, FCase{11.0f, false}, FCase{4.0f, true},
                              FCase{60.0f, false}})
    {
        Enemy->SetHitPoint(Case.HitPoints);
        EXPECT_EQ(Icon->IsLowHealthShown(), Case.bShown) << Case.HitPoints;
        EXPECT_EQ(Icon->IsVisible(), Case.bShown) << Case.HitPoints;
        EXPECT_EQ(Executable(Enemy), Case.bShown) << "the execution focus hears it: " << Case.HitPoints;
    }

    // A drop to 0 changes nothing by itself; the death hides the icon.
    Enemy->SetHitPoint(10.0f);
    ASSERT_TRUE(Icon->IsLowHealthShown());
    Enemy->SetHitPoint(0.0f);
    EXPECT_TRUE(Icon->IsLowHealthShown());
    // The death is broadcast by hand, which separates it from the drop to 0 and shows that this
    // event is what hides the icon and ends the execution.
    Enemy->OnCharacterDead.Broadcast(Enemy, true);
    EXPECT_FALSE(Icon->IsLowHealthShown());
    EXPECT_FALSE(Icon->IsVisible());
    EXPECT_FALSE(Executable(Enemy));
}

TEST_F(WidgetLowHealthTest, ARankOutsideTheListNeverShowsTheIcon)
{
    // An empty list means no rank, not any rank. Both triggers are tried at 1 hit point, well
    // under the damage of 10, so the rank alone keeps the icon away.
    for (const TSet<EEnemyRank>& Ranks :
         {TSet<EEnemyRank>(), TSet<EEnemyRank>({EEnemyRank::Elite, EEnemyRank::Boss})})
    {
        ACharacterAIBase* Enemy = SpawnEnemy(Ranks, EEnemyRank::General);
        Enemy->SetHitPoint(1.0f);
        Enemy->OnGuardBreakEvent.Broadcast();
        EXPECT_FALSE(Enemy->WidgetLowHealthComp->IsLowHealthShown()) << Ranks.Num();
    }
    // The counterpart: same list, same hit points, but a listed rank, so the refusals above cannot
    // come from an icon that fails to show at all.
    ACharacterAIBase* Elite = SpawnEnemy({EEnemyRank::Elite, EEnemyRank::Boss}, EEnemyRank::Elite);
    Elite->SetHitPoint(1.0f);
    EXPECT_TRUE(Elite->WidgetLowHealthComp->IsLowHealthShown());
}

TEST_F(WidgetLowHealthTest, AGuardBreakReEvaluatesWithoutAChangeOfHitPoints)
{
    ACharacterAIBase* Enemy = SpawnEnemy({EEnemyRank::General});
    Enemy->HitPoint.Value = 8.0f; // no hit-point event
    EXPECT_FALSE(Enemy->WidgetLowHealthComp->IsLowHealthShown());
    Enemy->OnGuardBreakEvent.Broadcast();
    EXPECT_TRUE(Enemy->WidgetLowHealthComp->IsLowHealthShown());

    // Healed above the prediction, the next guard break hides it again.
    Enemy->HitPoint.Value = 30.0f;
    Enemy->OnGuardBreakEvent.Broadcast();
    EXPECT_FALSE(Enemy->WidgetLowHealthComp->IsLowHealthShown());
}

TEST_F(WidgetLowHealthTest, APooledEnemyTakenAgainStartsWithTheIconHidden)
{
    ACharacterAIBase* Enemy = SpawnEnemy({EEnemyRank::General});
    // Both pool events must clear the icon by themselves, so each pass brings it up at 5 hit
    // points before broadcasting one of them.
    for (FOnPoolEventDelegate* PoolEvent : {&Enemy->OnPoolEndEventDelegate, &Enemy->OnPoolBeginEventDelegate})
    {
        Enemy->SetHitPoint(5.0f);
        ASSERT_TRUE(Enemy->WidgetLowHealthComp->IsLowHealthShown());
        PoolEvent->Broadcast();
        EXPECT_FALSE(Enemy->WidgetLowHealthComp->IsLowHealthShown());
        EXPECT_FALSE(Enemy->WidgetLowHealthComp->IsVisible());
        EXPECT_FALSE(Executable(Enemy));
        // Back to full by a direct write, which leaves the icon alone; the next pass then drops
        // from 100 to 5 and raises the event afresh.
        Enemy->HitPoint.Value = 100.0f;
    }
}

TEST_F(WidgetLowHealthTest, TheLethalQueryAsksTheTargetAndChangesNothing)
{
    ACharacterAIBase* Enemy = SpawnEnemy({});
    Enemy->SetHitPoint(10.0f);
    const FGameplayTag Light = TAG_DamageCalculation_Player_LATK;
    DamageCalculationOverrideContext Unblockable;
    Unblockable.bOverrideAttackType = true;
    Unblockable.OverriddenAttackType = EAttackType::Unblock;
    EXPECT_TRUE(IsDamageLethalToTarget(Player, Enemy, Light, Unblockable));
    Enemy->SetHitPoint(11.0f);
    EXPECT_FALSE(IsDamageLethalToTarget(Player, Enemy, Light, Unblockable));
    // With either side missing nothing can be predicted, and the answer is no.
    EXPECT_FALSE(IsDamageLethalToTarget(Player, nullptr, Light, Unblockable));
    EXPECT_FALSE(IsDamageLethalToTarget(nullptr, Enemy, Light, Unblockable));
    EXPECT_EQ(Enemy->GetHitPoint(), 11.0f);
    EXPECT_EQ(Player->GetHitPoint(), Player->GetMaxHitPoint());
}

TEST_F(WidgetLowHealthTest, TheIconFollowsTheFocusWithOpacityAndAPulseWhetherShownOrNot)
{
    ACharacterAIBase* Enemy = SpawnEnemy({EEnemyRank::General});
    UWidgetLowHealth* Component = Enemy->WidgetLowHealthComp;
    UWidgetLowHealthIcon* Icon = CreateWidget<UWidgetLowHealthIcon>(
        UGameplayStatics::GetPlayerController(Game.World(), 0), UWidgetLowHealthIcon::StaticClass());
    ASSERT_NE(Icon, nullptr);
    // The icon comes from the plain class without a layout asset, so the animation it plays on
    // focus is supplied by the test before binding.
    Icon->FocusPulse = NewObject<UWidgetAnimation>(Icon, TEXT("FocusPulse"));
    Icon->SetLowHealthComponent(Component);
    Icon->BindToLowHealthComponent();
    EXPECT_FLOAT_EQ(Icon->GetRenderOpacity(), 0.35f) << "the current focus at once";

    // At 100 hit points the component stays hidden, yet the focus must still reach the icon, so
    // that its look is right the moment it appears.
    ASSERT_FALSE(Component->IsVisible());
    Component->SetExecutionFocused(true);
    EXPECT_FLOAT_EQ(Icon->GetRenderOpacity(), 1.0f);
    EXPECT_TRUE(Icon->IsAnimationPlaying(Icon->FocusPulse));
    Game.GetLoop().AdvanceSeconds(3.0);
    EXPECT_TRUE(Icon->IsAnimationPlaying(Icon->FocusPulse)) << "it loops";
    Component->SetExecutionFocused(false);
    EXPECT_FLOAT_EQ(Icon->GetRenderOpacity(), 0.35f);
    EXPECT_FALSE(Icon->IsAnimationPlaying(Icon->FocusPulse));

    // Handed to another component, it follows that one only.
    ACharacterAIBase* Other = SpawnEnemy({EEnemyRank::General});
    // Setting the component and binding again moves the icon over. The new component is unfocused,
    // and focusing the old one must leave the opacity at 0.35; a binding left behind would raise
    // it to 1.
    Icon->SetLowHealthComponent(Other->WidgetLowHealthComp);
    Icon->BindToLowHealthComponent();
    Component->SetExecutionFocused(true);
    EXPECT_FLOAT_EQ(Icon->GetRenderOpacity(), 0.35f);
    Other->WidgetLowHealthComp->SetExecutionFocused(true);
    EXPECT_FLOAT_EQ(Icon->GetRenderOpacity(), 1.0f);
}
