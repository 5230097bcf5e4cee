/*
 * Hits players in different starting states and checks which reaction state the outcome leads to.
 * Each case spawns its own player and enemy, moves the graph to the start state by a notify event
 * if it has one, lands one hit and compares the damage result and the active state. Reactions are
 * entered within the hit itself, while death follows on the next tick. The second test checks that
 * leaving a state silences its transition until the state is entered again.
 */
#include "Animation/AnimMontage.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "PlayerReactionTestSupport.h"

#include <gtest/gtest.h>

namespace G = OutcomeGraph;

namespace
{
class FSMPlayerOutcomeTransitionsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    FReactionGame Game;
};
} // namespace

TEST_F(FSMPlayerOutcomeTransitionsTest, AHitsOutcomeTakesThePlayerIntoItsReactionInsideTheHit)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Start; // the notify event that leaves Idle first, or none
        EAttackType Attack;
        float Damage;
        EDamageResolve Resolve;
        const TCHAR* Expected;
    };
    const FCase Cases[] = {
        {"IdleHurts", nullptr, EAttackType::Normal, 10.0f, EDamageResolve::Hit, G::Hurt},
        {"GuardBreaks", G::Guard, EAttackType::Normal, 10.0f, EDamageResolve::GuardBreak, G::GuardBreak},
        {"QiCounterDeflectsAndStays", G::QiCounter, EAttackType::Normal, 10.0f, EDamageResolve::Deflected,
         G::QiCounter},
        {"UnblockableThroughQiCounterHurts", G::QiCounter, EAttackType::Unblock, 10.0f, EDamageResolve::Hit,
         G::Hurt},
        {"FrozenHitHurts", G::Freeze, EAttackType::Normal, 10.0f, EDamageResolve::Hit, G::Hurt},
        {"LethalHitWaitsForTheDeath", nullptr, EAttackType::Normal, 1.0e6f, EDamageResolve::Hit, G::Idle},
    };
    for (const FCase& C : Cases)
    {
        ASkilledPlayer* Player = Game.SpawnOutcomePlayer();
        ACharacterAIBase* Enemy = Game.SpawnEnemy();
        ASSERT_TRUE(Player && Enemy) << C.Name;
        Player->AnimationDataAsset = Game.New<UDAPlayerFSM>();
        ::AnimationAssets& Assets = Player->AnimationDataAsset->AnimationAssets;
        Assets.StartFreeze = Game.Base().MakeMontage(5.0f);
        Assets.EndFreezeHit = Game.Base().MakeMontage(1.0f);
        // The deflect master breaks the guard at its first block.
        Player->Equip(ACharacterPlayerBase::DeflectMasterCharm);
        if (C.Start)
        {
            // Defend is pressed in all the cases that leave Idle, and the half second lets the
            // start state settle; the check below makes sure that the player is still in it when
            // the hit lands.
            FDefenceGame::PressDefend(Player);
            Game.Fire(Player, C.Start);
            Game.Tick(0.5f);
            ASSERT_EQ(FDefenceGame::ActiveName(Player), C.Start) << C.Name;
        }
        const DamageResult Result = FDefenceGame::Hit(Player, Enemy, C.Attack,
                                                      [&C](DamageProperty& D) { D.AttackDamage = C.Damage; });
        EXPECT_EQ(Result.Resolve, C.Resolve) << C.Name;
        // The cases use a damage of either 10 or a million, so 1000 just tells the lethal one from
        // the rest.
        EXPECT_EQ(Result.bIsDead, C.Damage > 1000.0f) << C.Name;
        EXPECT_EQ(FDefenceGame::ActiveName(Player), C.Expected) << C.Name;
        // Compares pointers and not text, which works because the table holds the graph's own
        // constant.
        if (C.Start == G::Freeze)
        {
            EXPECT_TRUE(Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(Assets.EndFreezeHit))
                << C.Name << ": the hurt plays the end of a broken freeze";
        }
        Game.Tick(1.0f / 60.0f);
        // A lethal hit leaves the player in Idle at first; one frame later the graph is in Dead.
        // The other cases must still be in the state that the hit gave them.
        EXPECT_EQ(FDefenceGame::ActiveName(Player), Result.bIsDead ? G::Dead : C.Expected) << C.Name;
        Player->Destroy();
        Enemy->Destroy();
    }
}

TEST_F(FSMPlayerOutcomeTransitionsTest, OnlyTheSourceStatesOwnTransitionListens)
{
    ASkilledPlayer* Player = Game.SpawnOutcomePlayer();
    ACharacterAIBase* Enemy = Game.SpawnEnemy();
    ASSERT_TRUE(Player && Enemy);
    FDefenceGame::Hit(Player, Enemy, EAttackType::Normal);
    ASSERT_EQ(FDefenceGame::ActiveName(Player), G::Hurt);
    // Idle's transition was shut down when Idle was left: another hit keeps the hurt.
    Game.Fire(Player, G::Leave);
    Game.Fire(Player, G::QiCounter);
    FDefenceGame::Hit(Player, Enemy, EAttackType::Normal);
    EXPECT_EQ(FDefenceGame::ActiveName(Player), G::QiCounter);
    Game.Fire(Player, G::Leave);
    // The same hit has two results: in QiCounter it changes no state, and after the return to Idle
    // it leads to Hurt.
    FDefenceGame::Hit(Player, Enemy, EAttackType::Normal);
    EXPECT_EQ(FDefenceGame::ActiveName(Player), G::Hurt) << "back in Idle its transition listens again";
}
