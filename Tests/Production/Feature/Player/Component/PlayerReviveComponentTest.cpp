/*
 * Follows a revive from the lethal hit that claims a charge, through holds or the confirm dialog,
 * to the restored hit points and the final clean-up. ClaimAndBegin is the common entry: it sets
 * the charges, has a hit intercepted and starts the revive by hand. Tests then advance time,
 * release holds or answer the dialog, and finish the revive so that its damage block and holds
 * end. The dialog class is stored on the config's default object, which outlives a single test, so
 * the fixture saves it and puts it back.
 */
#include "Feature/Player/Component/PlayerReviveComponent.h"

#include "../PlayerCharacterTestSupport.h"
#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetReviveConfirm.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Records every (current, max) pair the revive broadcasts.
class UReviveChargesListener : public UObject
{
    DECLARE_CLASS(UReviveChargesListener, UObject)
public:
    void Record(int32 Current, int32 Max) { Pairs.Add({Current, Max}); }
    TArray<TPair<int32, int32>> Pairs;
};
} // namespace

IMPLEMENT_CLASS(UReviveChargesListener, "/Script/ProductionTests")
{
    // AddDynamic looks the function up by its reflected name, so Record has to be registered for
    // the broadcasts to arrive.
    REFLECT_FUNCTION(Class, Record);
}

namespace
{
// A possessed player with 100 hit points (10 left) and 5 qi bars; the confirm dialog class is the
// game's own for the test.
class PlayerReviveTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        PlayerCharacterTest::SetUp();
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        Revive = Player->ReviveComp;
        ASSERT_NE(Revive, nullptr);
        Player->SetMaxHitPoint(100.0f);
        // Low enough that the hit of 50 is lethal; the maximum is set first so that the value fits
        // below it.
        Player->SetHitPoint(10.0f);
        Player->SetMaxQi(5, false);
        Player->SetQiValue(1);
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        SavedDialogClass = Config->ReviveConfirmWidgetClass;
        // Built from the native class's own path, so the soft pointer resolves without any widget
        // asset.
        Config->ReviveConfirmWidgetClass =
            TSoftClassPtr<UObject>(FSoftObjectPath(UWidgetReviveConfirm::StaticClass()->GetPathName()));
    }
    void TearDown() override
    {
        GetMutableDefault<UConfigGame>()->ReviveConfirmWidgetClass = SavedDialogClass;
        PlayerCharacterTest::TearDown();
    }
    // A lethal hit of 50 that a charge should catch.
    bool LethalHit()
    {
        // A true result means that the hit was intercepted. That covers a hit that claims a charge
        // as well as one that is ignored while a revive is under way, so tests also use it to
        // probe whether hits are being ignored.
        DamageProperty Damage;
        Damage.AttackDamage = 50.0f;
        DamageResult Result;
        Player->ReceiveDamage(FHitResult(), Damage, Result);
        return Result.bIsIntercepted;
    }
    // Claims a charge and starts the revive as the revive state does.
    void ClaimAndBegin()
    {
        // The maximum must be above 0 or the hit claims nothing, whatever the remaining count.
        // Setting both here lets loops call this helper again after a charge was spent.
        Revive->SetMaxChargesOverride(2);
        Revive->SetChargesRemaining(1);
        // A failed ASSERT leaves only this helper and not the calling test, which then goes on and
        // fails in its own checks.
        ASSERT_TRUE(LethalHit());
        ASSERT_TRUE(Player->IsReviveClaimed());
        Revive->BeginRevive();
    }
    // The player's get-up montage: Length seconds at RateScale.
    void GiveGetUpMontage(float Length, float RateScale)
    {
        // The playing time is Length divided by RateScale, so 2.4 s at 1.2 takes 2 s. The montage
        // has no content, since only these two numbers matter to the restore.
        UAnimMontage* Montage = NewObject<UAnimMontage>();
        Montage->SequenceLength = Length;
        Montage->RateScale = RateScale;
        UDAPlayerFSM* Data = NewObject<UDAPlayerFSM>();
        Data->AnimationAssets.ReviveGetUp = Montage;
        Player->AnimationDataAsset = Data;
    }
    void Advance(double Seconds) { Game.Runs().GetLoop().AdvanceSeconds(Seconds); }

    ACharacterPlayerBase* Player = nullptr;
    UPlayerReviveComponent* Revive = nullptr;
    TSoftClassPtr<UObject> SavedDialogClass;
};
} // namespace

// Negative counts become 0, but a count above the maximum is kept: 2 remains with a maximum of 0.
// A broadcast is made only when a value changes, so each repeated call below adds no pair.
TEST_F(PlayerReviveTest, ChargesAreClampedToldOnChangeAndNeedAMaximum)
{
    UReviveChargesListener* Listener = NewObject<UReviveChargesListener>();
    Revive->OnReviveChargesChanged.AddDynamic(Listener, &UReviveChargesListener::Record);
    Revive->SetChargesRemaining(2);
    EXPECT_EQ(Revive->GetMaxCharges(), 0) << "no passive, no override";
    EXPECT_FALSE(LethalHit()) << "a maximum of 0 claims nothing";
    EXPECT_EQ(Revive->GetChargesRemaining(), 2);

    // Drops the pairs from the calls above, so the counts start with the clamp from 2 to 0.
    Listener->Pairs.Reset();
    Revive->SetChargesRemaining(-3);
    Revive->SetChargesRemaining(-3);
    EXPECT_EQ(Revive->GetChargesRemaining(), 0);
    ASSERT_EQ(Listener->Pairs.Num(), 1) << "told once";
    EXPECT_EQ(Listener->Pairs[0], (TPair<int32, int32>(0, 0)));

    Revive->SetMaxChargesOverride(3);
    Revive->SetMaxChargesOverride(3);
    Player->SetReviveChargesRemaining(1);
    EXPECT_EQ(Player->GetMaxReviveCharges(), 3);
    Revive->ClearMaxChargesOverride();
    Revive->ClearMaxChargesOverride();
    // In order: the clamp, the override to 3, the charge set through the player, and the cleared
    // override, which takes the maximum back to 0 and leaves the one charge alone.
    const TArray<TPair<int32, int32>> Expected = {{0, 0}, {0, 3}, {1, 3}, {1, 0}};
    EXPECT_EQ(Listener->Pairs, Expected);
    // The listener is unbound before it is marked as garbage, so a later broadcast cannot call it.
    Revive->OnReviveChargesChanged.RemoveAll(Listener);
    Listener->MarkAsGarbage();
}

// Charges are written to the run state only while a run counts as live, for which the tutorial
// context is enough. The 2 set beforehand never reaches the run state; the next change does.
TEST_F(PlayerReviveTest, ALiveRoguelikeRunKeepsTheCharges)
{
    URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Player);
    ASSERT_NE(Roguelike, nullptr);
    Player->SetReviveChargesRemaining(2);
    EXPECT_EQ(Roguelike->RunState.ReviveChargesRemaining, 0) << "no live run";
    Roguelike->bTutorialContext = true;
    Player->SetReviveChargesRemaining(1);
    EXPECT_EQ(Roguelike->RunState.ReviveChargesRemaining, 1);
    // Puts the subsystem back by hand, so neither the context nor the stored charge remains
    // behind.
    Roguelike->bTutorialContext = false;
    Roguelike->RunState = RoguelikeRunState();
}

TEST_F(PlayerReviveTest, RestoreReachesTheTargetAtOnceOrOverTheGetUpMontage)
{
    struct FCase
    {
        const char* Name;
        float MaxHitPoints;
        float Length;
        float RateScale;
        float MinimumSeconds;
        // Hit points 1 s into the restore, and at its end.
        float AfterOneSecond;
        float Target;
    };
    // The target is half the maximum, rounded up: 95 gives 47.5 and so 48. A gradual restore
    // climbs evenly from 1 hit point, so one second into 2 s it has 1 + 49 / 2 = 25.5. With no
    // usable duration, or one below the minimum, the target is set at once.
    const FCase Cases[] = {
        {"no montage", 95.0f, 0.0f, 1.0f, 0.1f, 48.0f, 48.0f},
        {"2.4 s at 1.2 lasts 2 s", 100.0f, 2.4f, 1.2f, 0.1f, 1.0f + 49.0f / 2.0f, 50.0f},
        {"below the minimum", 100.0f, 0.05f, 1.0f, 0.1f, 50.0f, 50.0f},
        {"zero rate scale", 100.0f, 2.4f, 0.0f, 0.1f, 50.0f, 50.0f},
        {"zero length with no minimum", 100.0f, 0.0f, 1.0f, 0.0f, 50.0f, 50.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Player->SetMaxHitPoint(Case.MaxHitPoints);
        Player->SetHitPoint(10.0f);
        Player->SetQiValue(1);
        Revive->MinimumHealthRestoreSeconds = Case.MinimumSeconds;
        // A row with length 0 normally means no animation data at all. The row with a minimum of 0
        // still gets a montage, so that the zero length itself is tested rather than a missing
        // asset.
        if (Case.Length > 0.0f || Case.MinimumSeconds == 0.0f)
        {
            GiveGetUpMontage(Case.Length, Case.RateScale);
        }
        else
        {
            Player->AnimationDataAsset = nullptr;
        }
        int32 GetUps = 0;
        const FDelegateHandle Listening = Revive->ReviveGetUpEvent.AddLambda([&GetUps] { ++GetUps; });
        ClaimAndBegin();
        EXPECT_TRUE(Player->IsReviving());
        EXPECT_EQ(GetUps, 1);
        EXPECT_EQ(Player->GetQiValue(), 3) << "ceil(0.5 x 5)";
        EXPECT_FALSE(Player->CanTakeHitPointDamage());
        // Equal values one second in and at the end mark a row without a climb, which also must
        // not leave the component ticking.
        const bool bAtOnce = Case.AfterOneSecond == Case.Target;
        EXPECT_EQ(Revive->IsComponentTickEnabled(), !bAtOnce);
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), bAtOnce ? Case.Target : 1.0f);
        Advance(1.0);
        EXPECT_NEAR(Player->GetHitPoint(), Case.AfterOneSecond, 1.0f);
        // Brings the total to 2.5 s, past the end of the 2 s climb, so the exact target can be
        // expected and the tick must have stopped.
        Advance(1.5);
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), Case.Target);
        EXPECT_FALSE(Revive->IsComponentTickEnabled());
        // Reaching the target does not end the revive: damage stays blocked until this call.
        Revive->FinishRevive();
        EXPECT_FALSE(Player->IsReviveActive());
        EXPECT_TRUE(Player->CanTakeHitPointDamage());
        // The lambda refers to this pass's GetUps, so it must be removed before that variable goes
        // out of scope.
        Revive->ReviveGetUpEvent.Remove(Listening);
    }
}

// Several holds can be active together, and the player gets up only when the last one is gone.
// They differ in what happens to hits: with only the cutscene holding, a hit is not intercepted,
// while any further hold makes the player ignore it.
TEST_F(PlayerReviveTest, HoldsKeepThePlayerDownAndOnlyOthersThanTheCutsceneIgnoreHits)
{
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(Player);
    ASSERT_NE(Cutscenes, nullptr);
    // Has to be set before the revive begins, so that the cutscene is found playing and becomes a
    // hold.
    Cutscenes->bIsPlaying = true;
    ClaimAndBegin();
    EXPECT_TRUE(Player->IsPerformingRevive());
    EXPECT_FALSE(Player->IsReviving()) << "waits for the cutscene";
    EXPECT_FALSE(LethalHit()) << "the cutscene alone lets hits through";
    Player->AddReviveGetUpHold(FName(TEXT("Fall")));
    EXPECT_TRUE(LethalHit()) << "another hold ignores them";

    // Cleared before the broadcast, so that a handler that reads the flag finds the cutscene over.
    Cutscenes->bIsPlaying = false;
    Cutscenes->OnCutsceneFinished.Broadcast();
    EXPECT_FALSE(Player->IsReviving()) << "still held by the fall";
    Player->RemoveReviveGetUpHold(FName(TEXT("Fall")));
    EXPECT_TRUE(Player->IsReviving());
    EXPECT_TRUE(LethalHit()) << "restoring ignores hits";
    Revive->FinishRevive();
}

TEST_F(PlayerReviveTest, ARevivalCutShortStillLeavesTheTargetHitPoints)
{
    int32 Finished = 0;
    const FDelegateHandle Listening = Revive->ReviveFinishedEvent.AddLambda([&Finished] { ++Finished; });
    Revive->FinishRevive();
    EXPECT_EQ(Finished, 0) << "nothing to finish";
    ClaimAndBegin();
    Player->AddReviveGetUpHold(FName(TEXT("Fall")));
    // Without a cutscene the revive had already moved past the holds, so the phase is set back by
    // hand. With the single hit point set next, this is a player cut short before any restoring.
    Revive->RevivePhase = EPlayerRevivePhase::WaitingForHolds;
    Player->SetHitPoint(1.0f);
    Revive->FinishRevive();
    EXPECT_EQ(Finished, 1);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 50.0f);
    // A hold left over here would keep the next revive from getting up.
    EXPECT_TRUE(Revive->GetUpHolds.IsEmpty());
    EXPECT_TRUE(Player->CanTakeHitPointDamage());
    Revive->ReviveFinishedEvent.Remove(Listening);
}

TEST_F(PlayerReviveTest, TheDialogPausesAndItsAnswerRevivesOrLetsThePlayerDie)
{
    for (const bool bConfirm : {true, false})
    {
        SCOPED_TRACE(bConfirm ? "confirm" : "cancel");
        // A cancelled pass leaves the player dead, and a confirmed one with its hit points
        // restored, so each pass puts back the state in which the hit is lethal.
        Player->SetHitPoint(10.0f);
        Player->bIsDeadInCombat = false;
        // The earlier tests do not set this, and their revives start without a question. With it
        // on and a dialog class configured, BeginRevive stops at Confirming until the dialog is
        // answered.
        Player->SetReviveEnabled(true);
        ClaimAndBegin();
        ASSERT_EQ(Revive->RevivePhase, EPlayerRevivePhase::Confirming);
        UWidgetReviveConfirm* Dialog = Revive->ConfirmWidget.Get();
        ASSERT_NE(Dialog, nullptr);
        EXPECT_TRUE(Dialog->IsInViewport());
        EXPECT_TRUE(Game.World()->IsPaused());
        EXPECT_TRUE(Player->IsAllInputDisabled());
        EXPECT_TRUE(LethalHit()) << "the question ignores hits";

        // Either answer closes the dialog, resumes the world and returns the input. After that the
        // two differ: confirming spends the charge and keeps hits out, while cancelling returns
        // the charge and lets the player die.
        bConfirm ? Dialog->Confirm() : Dialog->Cancel();
        EXPECT_FALSE(Dialog->IsInViewport());
        EXPECT_FALSE(Game.World()->IsPaused());
        EXPECT_FALSE(Player->IsAllInputDisabled());
        EXPECT_EQ(Player->IsReviving(), bConfirm);
        EXPECT_EQ(Player->GetReviveChargesRemaining(), bConfirm ? 0 : 1) << "a cancel gives the charge back";
        EXPECT_EQ(Player->IsDead(), !bConfirm);
        EXPECT_EQ(Player->bIsDeadInCombat, !bConfirm);
        EXPECT_EQ(Player->CanTakeHitPointDamage(), !bConfirm);
        // The declined mark is cleared by reading it, so whoever asks first is the only one to
        // learn of the cancel.
        EXPECT_EQ(Player->ConsumeDeclinedRevive(), !bConfirm);
        EXPECT_FALSE(Player->ConsumeDeclinedRevive()) << "once";
        Revive->FinishRevive();
    }
}

TEST_F(PlayerReviveTest, WithoutADialogClassTheReviveConfirmsItself)
{
    // Emptied for this test alone; TearDown writes the saved class back. With nothing to show, the
    // revive goes ahead as if confirmed, and the world must not be left paused with no dialog to
    // resume it.
    GetMutableDefault<UConfigGame>()->ReviveConfirmWidgetClass = TSoftClassPtr<UObject>();
    Player->SetReviveEnabled(true);
    ClaimAndBegin();
    EXPECT_TRUE(Player->IsReviving());
    EXPECT_FALSE(Game.World()->IsPaused());
    Revive->FinishRevive();
}
