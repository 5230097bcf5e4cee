/*
 * Drives a spawned player through the revive and death states and checks what they hold, stop,
 * announce and release. The fixture gives the player a death reaction, an optional get-up montage
 * and one revive charge; a lethal hit then leads to the revive, or to the death once the charges
 * are set to 0. Enemies carry a recorder that writes fear commands to the same event log as the
 * tests' revive lambdas, so one list shows the order of both. The new state is entered on a tick
 * after the hit, so the tests tick before they read it.
 */
#include "Feature/PlayerFSM/Reaction/FSMPlayerDeathStates.h"
#include "Animation/AnimMontage.h"
#include "Authoring/SMGeneratedClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Blueprint/SMBlueprintUtils.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandFear.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "PlayerReactionTestSupport.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace G = OutcomeGraph;

// Writes every fear command its enemy receives into the test's event log.
class UFearRecorder : public UObject
{
    DECLARE_CLASS(UFearRecorder, UObject)
public:
    FString Label;
    // Commands of other kinds are passed over, so an empty log does not mean that no command came.
    // A 3-second command named Edited from a player, heard by the enemy labelled near, gives "Fear
    // near Edited 3.00 by player".
    void Record(UCommandBase* Command)
    {
        if (const UCommandFear* Fear = Cast<UCommandFear>(Command))
        {
            FTestScope::Get().Events().Add(
                FString::Printf(TEXT("Fear %s %s %.2f %s"), *Label, *Fear->Name, Fear->Duration,
                                Fear->Player.IsValid() ? TEXT("by player") : TEXT("")));
        }
    }
};
IMPLEMENT_CLASS(UFearRecorder, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, Record, {"Command"});
}

namespace
{
using EType = EPlayerNotifyType;

class FSMPlayerDeathStatesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // A player on the outcome graph whose death reaction lasts DeathSeconds and whose get-up lasts
    // GetUpSeconds, with one revive charge.
    ASkilledPlayer* Spawn(float DeathSeconds, float GetUpSeconds)
    {
        ASkilledPlayer* Player = Game.SpawnOutcomePlayer();
        if (!Player)
        {
            return nullptr;
        }
        // A GetUpSeconds of 0 leaves the get-up montage null, which is how a test asks for a
        // get-up that has no length.
        Player->AnimationDataAsset = Game.New<UDAPlayerFSM>();
        Player->AnimationDataAsset->AnimationAssets.ReviveGetUp =
            GetUpSeconds > 0.0f ? Game.Base().MakeMontage(GetUpSeconds) : nullptr;
        // The fixture keeps just the loop of the latest Spawn, so IsDeathReactionPlaying answers
        // for that player and needs a Spawn before it.
        DeathLoop = Game.New<UAnimMontageLoopWithPushBack>();
        DeathLoop->Montage = Game.Base().MakeMontage(DeathSeconds);
        // The loop has no end of its own: the revive has to time the fall by the montage's length,
        // and the death has to stop the loop when it is left.
        DeathLoop->EndTrigger = ELoopMontageEndTrigger::Never;
        // The single row matches only when the chooser is told that the player is dead, so seeing
        // this montage play also shows that the state passed that flag.
        Player->AnimationChooserComponent->HurtChooserTable = Game.Table<PlayerHurtChooserParam>(
            {{[](const PlayerHurtChooserParam& P) { return P.bIsDead; }, DeathLoop}});
        Player->ReviveComp->SetMaxChargesOverride(1);
        Player->ReviveComp->SetChargesRemaining(1);
        Player->SetReviveEnabled(true);
        return Player;
    }
    // Distance decides whether the revive's fear reaches the enemy, and Label tells its lines
    // apart in the log. A failed spawn gives null and binds nothing.
    ACharacterAIBase* Enemy(const TCHAR* Label, double Distance)
    {
        ACharacterAIBase* Out = Game.SpawnEnemy(300.0f, Distance);
        if (Out)
        {
            UFearRecorder* Recorder = Game.New<UFearRecorder>();
            Recorder->Label = Label;
            Out->OnExecuteCommand.AddUniqueDynamic(Recorder, &UFearRecorder::Record);
        }
        return Out;
    }
    static void LethalHit(ASkilledPlayer* Player, AActor* Attacker)
    {
        FDefenceGame::Hit(Player, Attacker, EAttackType::Normal,
                          [](DamageProperty& D) { D.AttackDamage = 1.0e6f; });
    }
    bool IsDeathReactionPlaying(const ACharacterPlayerBase* Player) const
    {
        return Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(DeathLoop->Montage);
    }
    static bool HoldsFall(const ACharacterPlayerBase* Player)
    {
        return Player->ReviveComp->GetUpHolds.Contains(FName(UFSMPlayerReviveState::FallHoldReason));
    }
    // Gives the player's status effects a running machine of one state.
    void RunStatusEffectMachine(ACharacterPlayerBase* Player)
    {
        // The death test builds one machine per pass, and the counter gives each generated class
        // its own name: BP_DeathStatusEffects1, then BP_DeathStatusEffects2.
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_DeathStatusEffects%d"), ++MachinesBuilt),
                                         USMInstance::StaticClass());
        Builder.Entry(Builder.AddState(TEXT("Running"), Builder.Root()));
        UStatusEffectComponent* StatusEffects = Player->GetStatusEffectComponent();
        StatusEffects->StateMachine =
            USMBlueprintUtils::CreateStateMachineInstance(Builder.Build(), Player, true);
        StatusEffects->StartStateMachine();
        ASSERT_TRUE(StatusEffects->IsStateMachineRunning());
    }
    static TArray<FString>& Log() { return FTestScope::Get().Events().Events; }

    FReactionGame Game;
    UAnimMontageLoopWithPushBack* DeathLoop = nullptr;
    int32 MachinesBuilt = 0;
};
} // namespace

// Follows one revive from claim to end. The fall lasts 1.0 s and the get-up 2.0 s; the fear
// reaches the enemy at 4000 but not the one at 6000, so its range lies between the two.
TEST_F(FSMPlayerDeathStatesTest, ARevivePlaysTheFallThenTheGetUpAndFrightensTheEnemiesNearby)
{
    ASkilledPlayer* Player = Spawn(1.0f, 2.0f);
    ACharacterAIBase* Near = Enemy(TEXT("near"), 4000.0);
    ACharacterAIBase* Far = Enemy(TEXT("far"), 6000.0);
    ASSERT_TRUE(Player && Near && Far);
    Player->ReviveComp->ReviveClaimedEvent.AddLambda([] { Log().Add(TEXT("Claimed")); });
    Player->ReviveComp->ReviveGetUpEvent.AddLambda([] { Log().Add(TEXT("GetUp")); });
    Player->ReviveComp->ReviveFinishedEvent.AddLambda([] { Log().Add(TEXT("Finished")); });
    // Stands for another holder of the counter: it must read 2 while the revive holds it too and 1
    // afterwards, which a plain reset to 0 would fail.
    Player->RaiseNotifyCharacter(static_cast<int32>(EType::PreventInputMovement));

    LethalHit(Player, Near);
    ASSERT_TRUE(Player->IsReviveClaimed());
    Game.Tick(1.0f / 60.0f);
    ASSERT_EQ(FDefenceGame::ActiveName(Player), G::Revive);
    EXPECT_TRUE(IsDeathReactionPlaying(Player));
    EXPECT_TRUE(HoldsFall(Player)) << "the fall holds the get-up";
    EXPECT_EQ(Player->ReviveComp->RevivePhase, EPlayerRevivePhase::WaitingForHolds) << "the revive began";
    EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventInputMovement), 2);
    EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventDesiredMovement), 1);
    // The state made its command at initialise; one set in its place is the one sent.
    UFSMPlayerReviveState* State = Cast<UFSMPlayerReviveState>(FPlayerFSMGame::ActiveState(Player));
    ASSERT_TRUE(State && State->CommandFearRevive);
    // The duration of 99 shows which fields the state fills in: the name comes through as set, but
    // the duration is sent as the get-up's 2.0 s plus 1.0 s, hence "Edited 3.00" below.
    UCommandFear* Edited = Game.New<UCommandFear>();
    Edited->Name = TEXT("Edited");
    Edited->Duration = 99.0f;
    State->CommandFearRevive = Edited;

    // About 0.92 s of the 1.0 s fall has gone after this tick, so the hold must still be there;
    // the next 0.2 s brings it to about 1.12 s and releases it.
    Game.Tick(0.9f);
    EXPECT_TRUE(HoldsFall(Player)) << "until the reaction's length has passed";
    EXPECT_FALSE(Log().Contains(TEXT("GetUp")));
    Game.Tick(0.2f);
    EXPECT_FALSE(HoldsFall(Player));
    EXPECT_EQ(Player->ReviveComp->RevivePhase, EPlayerRevivePhase::Restoring);
    EXPECT_TRUE(Player->GetAnimInstancePlayerBase()->Montage_IsPlaying(
        Player->AnimationDataAsset->AnimationAssets.ReviveGetUp));

    Game.Tick(2.1f);
    EXPECT_EQ(FDefenceGame::ActiveName(Player), G::Idle) << "the get-up's end leaves the revive";
    EXPECT_EQ(Player->ReviveComp->RevivePhase, EPlayerRevivePhase::Idle);
    const TArray<FString> Expected = {TEXT("Claimed"), TEXT("GetUp"), TEXT("Fear near Edited 3.00 by player"),
                                      TEXT("Finished")};
    EXPECT_EQ(Log(), Expected) << *FString::Join(Log(), TEXT(", "));
    EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventInputMovement), 1)
        << "the other holder's count stays";
    EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventDesiredMovement), 0);
    Player->LowerNotifyCharacter(static_cast<int32>(EType::PreventInputMovement));
}

// With no montage the get-up adds 0 s to the extra second, so the fear lasts 1.00 s. The second
// "Fear" in the expected line is the name of the state's own command, which this test does not
// replace.
TEST_F(FSMPlayerDeathStatesTest, AGetUpWithoutAMontageEndsAtOnceAndFrightensForTheExtraSecondOnly)
{
    ASkilledPlayer* Player = Spawn(1.0f, 0.0f);
    ACharacterAIBase* Near = Enemy(TEXT("near"), 300.0);
    ASSERT_TRUE(Player && Near);
    Player->SetReviveEnabled(false); // no death reaction, no hold: the get-up follows the begin
    LethalHit(Player, Near);
    Game.Tick(1.0f / 60.0f);
    EXPECT_FALSE(IsDeathReactionPlaying(Player));
    EXPECT_EQ(Log(), TArray<FString>({TEXT("Fear near Fear 1.00 by player")}))
        << *FString::Join(Log(), TEXT(", "));
    Game.Tick(1.0f / 60.0f);
    EXPECT_EQ(FDefenceGame::ActiveName(Player), G::Idle);
    EXPECT_EQ(Player->ReviveComp->RevivePhase, EPlayerRevivePhase::Idle);
}

TEST_F(FSMPlayerDeathStatesTest, LeavingTheReviveEarlyEndsItAndLeavesNoHold)
{
    ASkilledPlayer* Player = Spawn(1.0f, 2.0f);
    ACharacterAIBase* Near = Enemy(TEXT("near"), 300.0);
    ASSERT_TRUE(Player && Near);
    LethalHit(Player, Near);
    Game.Tick(1.0f / 60.0f);
    ASSERT_EQ(FDefenceGame::ActiveName(Player), G::Revive);
    ASSERT_TRUE(HoldsFall(Player));
    Game.Fire(Player, G::Leave);
    EXPECT_EQ(FDefenceGame::ActiveName(Player), G::Idle);
    EXPECT_EQ(Player->ReviveComp->RevivePhase, EPlayerRevivePhase::Idle);
    EXPECT_TRUE(Player->ReviveComp->GetUpHolds.IsEmpty());
    // Runs past the 1.0 s at which the fall would have ended. Just the fear recorder writes to the
    // log here, and the enemy at 300 is well within reach, so an empty log means that no get-up
    // sent its fear.
    Game.Tick(1.5f);
    EXPECT_TRUE(Log().IsEmpty()) << "the cleared timer starts no get-up: "
                                 << *FString::Join(Log(), TEXT(", "));
    EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventInputMovement), 0);
}

TEST_F(FSMPlayerDeathStatesTest, AClaimDuringAPairAnimationWaitsForTheNextStateType)
{
    ASkilledPlayer* Player = Spawn(1.0f, 2.0f);
    ACharacterAIBase* Near = Enemy(TEXT("near"), 300.0);
    ASSERT_TRUE(Player && Near);
    Game.Fire(Player, G::Pair);
    ASSERT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::PairAnimation);
    LethalHit(Player, Near);
    ASSERT_TRUE(Player->IsReviveClaimed());
    Game.Tick(0.5f);
    EXPECT_EQ(FDefenceGame::ActiveName(Player), G::Pair);
    // Sets the type by hand while the graph stays in the Pair state, which shows that the wait
    // depends on the reported state type and not on the active node. The pair animation and the
    // smoked stun hold the revive back; Hurt lets it in on the next frame.
    Player->SetCurrentStateType(EFSMPlayerStateType::SmokedStun);
    Game.Tick(0.1f);
    EXPECT_EQ(FDefenceGame::ActiveName(Player), G::Pair) << "the smoked stun blocks it too";
    Player->SetCurrentStateType(EFSMPlayerStateType::Hurt);
    Game.Tick(1.0f / 60.0f);
    EXPECT_EQ(FDefenceGame::ActiveName(Player), G::Revive);
}

TEST_F(FSMPlayerDeathStatesTest, TheDeathStopsWhatRunsOnAndPlaysItsReactionUnlessARevivalWasDeclined)
{
    for (const bool bDeclined : {false, true})
    {
        ASkilledPlayer* Player = Spawn(1.0f, 2.0f);
        ACharacterAIBase* Near = Enemy(TEXT("near"), 300.0);
        ASSERT_TRUE(Player && Near);
        // Without a charge the lethal hit cannot be claimed, so the player goes to the death state
        // instead of the revive.
        Player->ReviveComp->SetChargesRemaining(0);
        Player->ReviveComp->bDeclined = bDeclined;
        Player->IgniteGauge.SetMaxValue(100.0f);
        Player->IgniteGauge.SetValue(100.0f);
        Player->ActivateBurningBuff(1.0f);
        Player->GetLockTargetComponent()->SetLockingTarget(Near);
        Player->RaiseNotifyCharacter(static_cast<int32>(EType::PreventDesiredMovement));
        // The buff, the lock target and the status effect machine must be running before the hit,
        // or the checks that the death stopped them would pass without proving it.
        ASSERT_TRUE(Player->IsBurningBuffActive());
        ASSERT_TRUE(Player->GetLockTargetComponent()->HasLockingTarget());
        RunStatusEffectMachine(Player);

        LethalHit(Player, Near);
        Game.Tick(1.0f / 60.0f);
        ASSERT_EQ(FDefenceGame::ActiveName(Player), G::Dead) << bDeclined;
        EXPECT_FALSE(Player->IsBurningBuffActive()) << bDeclined;
        EXPECT_FALSE(Player->GetStatusEffectComponent()->IsStateMachineRunning()) << bDeclined;
        EXPECT_FALSE(Player->GetLockTargetComponent()->HasLockingTarget()) << bDeclined;
        // The declined mark suppresses the reaction, and the death clears it on the way in. The
        // movement counters are raised in both passes, so they do not depend on the reaction
        // playing.
        EXPECT_EQ(IsDeathReactionPlaying(Player), !bDeclined) << bDeclined;
        EXPECT_FALSE(Player->ReviveComp->bDeclined) << "the mark is used up";
        EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventDesiredMovement), 2) << bDeclined;
        EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventInputMovement), 1) << bDeclined;
        Game.Tick(3.0f);
        EXPECT_EQ(FDefenceGame::ActiveName(Player), G::Dead) << "the death never ends itself";

        Player->SetHitPoint(Player->GetMaxHitPoint());
        Game.Fire(Player, G::Leave);
        EXPECT_FALSE(IsDeathReactionPlaying(Player)) << "its end stops the loop";
        EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventDesiredMovement), 1) << bDeclined;
        EXPECT_EQ(FReactionGame::Counter(Player, EType::PreventInputMovement), 0) << bDeclined;
        // Gives back the hold taken by the test itself, the 1 that was left on the counter after
        // the exit.
        Player->LowerNotifyCharacter(static_cast<int32>(EType::PreventDesiredMovement));
        Player->Destroy();
        Near->Destroy();
    }
}
