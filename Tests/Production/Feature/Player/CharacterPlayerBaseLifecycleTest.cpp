/*
 * Follows a player through its life: the components made at construction, the values read from
 * data tables and the save at spawn, the initialisation behind the loading gate, the per-frame
 * work and the clean-up at destruction. Configuration happens while the player spawns, so tables,
 * save and checkpoint have to be prepared first, and table-driven tests spawn a fresh player for
 * each case. The game instance outlives those players and carries the save and checkpoint from one
 * case to the next. Events reported to content are compared through the shared GPlayerEvents log.
 */
#include "Camera/CameraComponent.h"
#include "Camera/SpringArmComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerSpringArmComponent.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Component/QiDrainTrackComponent.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/StageRun/StageRunPlayerComponent.h"
#include "PlayerCharacterTestSupport.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

// Pins the order of the player's own components along with the defaults that the constructor
// leaves behind.
TEST_F(PlayerCharacterTest, ConstructionMakesTheComponentsInTableOrderWithTheProfileAndNotifyFlags)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    const TCHAR* const Expected[] = {
        TEXT("PlayerCameraComp"),
        TEXT("SpringArmCamera"),
        TEXT("CameraComp"),
        TEXT("InteractorComp"),
        TEXT("HighlightInteractorComp"),
        TEXT("DesiredMovementComp"),
        TEXT("SoftLockPlayerComponent"),
        TEXT("WallJumpComp"),
        TEXT("PlayerCurrencyComp"),
        TEXT("CheckPointComp"),
        TEXT("WallRunComp"),
        TEXT("LedgeLandingAssistComp"),
        TEXT("QTE_Comp"),
        TEXT("TempLockTargetComp"),
        TEXT("LockTargetComp"),
        TEXT("FixedAngleCameraComp"),
        TEXT("HitStopManagerComponent"),
        TEXT("SkillManagerComponent"),
        TEXT("PerfectDodgeCollisionComponent"),
        TEXT("QiDrainTrackComponent"),
        TEXT("PlayerStatProgressionComponent"),
        TEXT("AnimationChooserComponent"),
        TEXT("IgniteSkillComponent"),
        TEXT("ComboCounterComponent"),
        TEXT("BurnDetonationComponent"),
        TEXT("QiDrainCharmComponent"),
        TEXT("TargetedByEnemiesComponent"),
        TEXT("AimBulletTimeComponent"),
        TEXT("ReviveComp"),
        TEXT("StageRunPlayerComp"),
        TEXT("FirstDeathTutorialComp"),
        TEXT("SwordStanceComp"),
        TEXT("ExecutionFocusComp"),
        TEXT("ExecutionStrikeComp"),
        TEXT("JumpToTargetComp"),
    };
    TArray<FString> Order;
    // Components not named in the list are skipped, so others on the actor do not disturb the
    // comparison. The relative order of the named ones still counts, and a missing or renamed
    // component makes the result shorter and fails the test.
    for (const UActorComponent* Subobject : Player->GetComponents())
    {
        for (const TCHAR* Name : Expected)
        {
            if (Subobject->GetName() == Name)
            {
                Order.Add(Name);
            }
        }
    }
    TArray<FString> ExpectedOrder;
    for (const TCHAR* Name : Expected)
    {
        ExpectedOrder.Add(Name);
    }
    EXPECT_EQ(Order, ExpectedOrder) << *FString::Join(Order, TEXT(", "));
    EXPECT_EQ(Player->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("PlayerProfile")));
    // The attachment chain runs from the capsule to PlayerCameraComp, then the spring arm, then
    // the camera. A wrong parent would break the chain through which the camera follows the
    // player.
    EXPECT_EQ(Player->SpringArmCameraComp->GetAttachParent(), Player->PlayerCameraComp);
    EXPECT_TRUE(Player->SpringArmCameraComp->bUsePawnControlRotation);
    EXPECT_EQ(Player->CameraComp->GetAttachParent(), Player->SpringArmCameraComp);
    EXPECT_EQ(Player->PlayerCameraComp->GetAttachParent(), Player->GetCapsuleComponent());
    EXPECT_NE(Cast<UStageRunPlayerComponent>(Player->StageRunPlayerComp), nullptr);
    ASSERT_EQ(Player->NotifyCharacter.Num(), 24);
    for (uint8 Flag : Player->NotifyCharacter)
    {
        EXPECT_EQ(Flag, 0);
    }
    EXPECT_EQ(Player->StateTypesCanPassFallProofWall, 136);
    EXPECT_EQ(Player->JumpDirection, ESimpleDirection::Above);
    // The hold time is negative before the first defend press, which sets it apart from a hold
    // that has just begun at 0.
    EXPECT_FLOAT_EQ(Player->GetDefendHoldTime(), -1.0f);
    // The camera component has to be given its partners during construction, since it does its
    // work through these three.
    EXPECT_EQ(Player->PlayerCameraComp->GetCameraComponent(), Player->CameraComp);
    EXPECT_EQ(Player->PlayerCameraComp->GetSpringArmComponent(), Player->SpringArmCameraComp);
    EXPECT_EQ(Player->PlayerCameraComp->GetLockTargetComponent(), Player->LockTargetComp);
    EXPECT_EQ(Player->FindLockableTarget(), nullptr) << "the base player leaves the choice to subclasses";
    EXPECT_FLOAT_EQ(Player->BlockCountResetTimer, 0.0f);
}

// Each value comes from a table row if there is one and otherwise keeps its built-in default.
TEST_F(PlayerCharacterTest, ConfigurationTakesEachRowThatExistsAndKeepsTheDefaultsOtherwise)
{
    struct FCase
    {
        const char* Name;
        bool bTables;
        const TCHAR* ConfigID;
        int32 Qi;
        int32 MaxQi;
        float MarkMax;
        float ParryWindow;
        float BackToNormal;
        float WalkInput;
        float DrainRadius;
    };
    // A missing row and a missing table have to give the same result, so the last two cases expect
    // identical numbers. Qi differs in kind from the rest: without a row its maximum is still 5,
    // but the current value stays 0 instead of being filled.
    const FCase Cases[] = {
        {"rows", true, TEXT("Hero"), 5, 5, 0.8f, 0.3f, 2.0f, 0.07f, 650.0f},
        {"missing rows", true, TEXT("Nobody"), 0, 5, 0.5f, 0.25f, 5.0f, 0.05f, 500.0f},
        {"no tables", false, TEXT("Hero"), 0, 5, 0.5f, 0.25f, 5.0f, 0.05f, 500.0f},
    };
    for (const FCase& Case : Cases)
    {
        // The tables have to be chosen before the spawn, as the values are read during it.
        UseTables(Case.bTables);
        ACharacterPlayerBase* Player = SpawnPlayer(FName(Case.ConfigID), false);
        ASSERT_NE(Player, nullptr) << Case.Name;
        EXPECT_EQ(Player->Qi.Value, Case.Qi) << Case.Name;
        EXPECT_EQ(Player->Qi.MaxValue, Case.MaxQi) << Case.Name;
        EXPECT_FLOAT_EQ(Player->MarkDuration.MaxValue, Case.MarkMax) << Case.Name;
        EXPECT_FLOAT_EQ(Player->IronGuardProperties.ParryWindow, Case.ParryWindow) << Case.Name;
        EXPECT_FLOAT_EQ(Player->BackToNormalModeDuration, Case.BackToNormal) << Case.Name;
        EXPECT_FLOAT_EQ(Player->WalkInput.Value, Case.WalkInput) << Case.Name;
        EXPECT_FLOAT_EQ(Player->QiDrainTrackComponent->GetBaseRadius(), Case.DrainRadius) << Case.Name;
        Player->Destroy();
    }
}

// A checkpoint is applied in full only if its level name matches the current world. For another
// level the player starts with its normal hit points, qi and place, and just the currencies are
// taken from the save.
TEST_F(PlayerCharacterTest, CheckpointOfThisLevelRestoresHitPointsQiAndPlaceElsewhereOnlyTheCurrencies)
{
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    ASSERT_NE(GameInstance, nullptr);
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    // A save marked as a new game would skip the restore altogether, as the new game test shows.
    Save->SetIsNewGameSave(false);
    GameInstance->SetCurrentSaveGameData(Save, FName(TEXT("Slot1")));
    ASSERT_EQ(GameInstance->GetCurrentSaveGameData(), Save);
    GameInstance->GetProgressionDataRef().Currencies.Add(EPlayerCurrencyType::Exp, 120);
    struct FCase
    {
        const char* Name;
        bool bThisLevel;
        float HP;
        float Qi;
        float ExpectedHP;
        int32 ExpectedQi;
        bool bMoved;
    };
    const float NaN = std::nanf("");
    // Qi is saved as a float but held as a whole number: 2.9 is cut to 2, 9.5 is capped at the
    // maximum of 5 and NaN becomes 0. Saved hit points of 0 or NaN would bring the player back
    // dead or in an undefined state, so both give the full 100. A bad value in one field does not
    // stop the others from being restored.
    const FCase Cases[] = {
        {"here", true, 40.0f, 2.9f, 40.0f, 2, true},
        {"here, qi not a number", true, 40.0f, NaN, 40.0f, 0, true},
        {"here, qi above the bar", true, 40.0f, 9.5f, 40.0f, 5, true},
        {"here, no hit points left", true, 0.0f, 3.0f, 100.0f, 3, true},
        {"here, hit points not a number", true, NaN, 3.0f, 100.0f, 3, true},
        {"elsewhere", false, 40.0f, 2.9f, 100.0f, 5, false},
    };
    for (const FCase& Case : Cases)
    {
        // This is a reference into the game instance's data, so the fields written here are what
        // the player reads when it spawns.
        CheckPointData& CheckPoint = GameInstance->GetCurrentLevelProgressionSaveData().CheckPointData;
        CheckPoint.UniqueID = FName(TEXT("CP_1"));
        CheckPoint.LevelName = Case.bThisLevel ? Game.World()->GetFName() : FName(TEXT("OtherLevel"));
        CheckPoint.CurrentPlayerHP = Case.HP;
        CheckPoint.CurrentPlayerQi = Case.Qi;
        CheckPoint.CurrentPlayerIgniteGauge = 50.0f;
        CheckPoint.CurrentPlayerTransform = FTransform(FRotator(0.0, 90.0, 0.0), FVector(300.0, 0.0, 100.0));
        ACharacterPlayerBase* Player = SpawnPlayer(FName(TEXT("Hero")), false);
        ASSERT_NE(Player, nullptr) << Case.Name;
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), Case.ExpectedHP) << Case.Name;
        EXPECT_EQ(Player->GetQiValue(), Case.ExpectedQi) << Case.Name;
        EXPECT_EQ(Player->GetPlayerCurrencyComponent()->GetCurrency(EPlayerCurrencyType::Exp), 120)
            << Case.Name;
        // Nothing else puts the player at X = 300, so this coordinate alone shows whether the
        // checkpoint's transform was used.
        EXPECT_EQ(Player->GetActorLocation().X == 300.0, Case.bMoved) << Case.Name;
        // The ignite gauge is restored together with the place, so it stays at 0 for a checkpoint
        // of another level.
        EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), Case.bMoved ? 50.0f : 0.0f) << Case.Name;
        const UPlayerCameraControllerRotateBehind* RotateBehind =
            Player->PlayerCameraComp->GetCameraControllerRotateBehind();
        // A restored player may face a new way, here a yaw of 90, so the camera is turned behind
        // it once. The high speed makes that practically a cut, and movement input is blocked
        // until the turn is over.
        EXPECT_EQ(RotateBehind->GetTriggerCount(), Case.bMoved ? 1 : 0) << Case.Name;
        if (Case.bMoved)
        {
            EXPECT_FLOAT_EQ(RotateBehind->GetActiveParams().RotateSpeed, 1000.0f);
            EXPECT_TRUE(RotateBehind->GetActiveParams().bDisableMovementInput);
        }
        Player->Destroy();
    }
}

TEST_F(PlayerCharacterTest, NewGameStartsAtFullHitPointsWithoutTouchingTheCurrencies)
{
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    UMainSaveGame* Save = NewObject<UMainSaveGame>();
    Save->SetIsNewGameSave(true);
    GameInstance->SetCurrentSaveGameData(Save, FName(TEXT("Slot1")));
    GameInstance->GetProgressionDataRef().Currencies.Add(EPlayerCurrencyType::Exp, 120);
    // The checkpoint would match this level and offers 40 hit points, so only the new game mark
    // can explain the full 100 and the currency of 0 below.
    CheckPointData& CheckPoint = GameInstance->GetCurrentLevelProgressionSaveData().CheckPointData;
    CheckPoint.UniqueID = FName(TEXT("CP_1"));
    CheckPoint.LevelName = Game.World()->GetFName();
    CheckPoint.CurrentPlayerHP = 40.0f;
    ACharacterPlayerBase* Player = SpawnPlayer(FName(TEXT("Hero")), false);
    ASSERT_NE(Player, nullptr);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 100.0f);
    EXPECT_EQ(Player->GetPlayerCurrencyComponent()->GetCurrency(EPlayerCurrencyType::Exp), 0);
}

// Spawning alone does not make the player initialised.
TEST_F(PlayerCharacterTest, PlayerIsInitialisedOnlyOnceTheLoadingGateHasFinished)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    EXPECT_FALSE(Player->IsInitialized());
    ASSERT_TRUE(Game.TickUntilGateFinished());
    // The player gets one more frame after the gate has finished, in which it can notice this and
    // initialise itself.
    Game.TickFrames(1);
    EXPECT_TRUE(Player->IsInitialized());
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("initialised")));
}

TEST_F(PlayerCharacterTest, SettingsReachTheControllerAndContentAtConfiguration)
{
    ACharacterPlayerBase* Player = SpawnPlayer(FName(TEXT("Hero")), true);
    ASSERT_NE(Player, nullptr);
    AControllerPlayerBase* Controller = Game.Controller();
    // The spawn has already applied the settings, so only the increase caused by the explicit call
    // is checked.
    const int32 Before = Controller->GetForceFeedbackRefreshCount();
    GPlayerEvents.Reset();
    Player->UpdateSaveGameSettingData();
    EXPECT_EQ(Controller->GetForceFeedbackRefreshCount(), Before + 1);
    EXPECT_EQ(Controller->bForceFeedbackEnabled, Game.Runs().GameInstance()->IsForceFeedbackEnabled());
    // The whole log is compared, so content has to be told exactly once.
    EXPECT_EQ(GPlayerEvents, TArray<FString>({TEXT("OnUpdateDisplaySetting")}));
}

// Puts each timed step of the tick on the verge of finishing and then runs a single frame. The
// steps that report are checked by the order of their events, the silent ones by the state they
// leave behind.
TEST_F(PlayerCharacterTest, TickRunsItsStepsInOrder)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    // Every step that reports sets up to report in the same frame.
    Player->PlayerActionMode = EPlayerActionMode::Combat;
    // With a duration of 0, combat mode runs out in the first frame. That accounts for the first
    // two expected events, the notification and the content event for mode 0.
    Player->BackToNormalModeDuration = 0.0f;
    Player->CrackAmount = 1;
    Player->CrackedBarRecovery = 0.0f;
    Player->DefendHoldTime = 0.0f;
    Player->bIsInBurstStrikeWindow = true;
    Player->BurstStrikeWindowRemaining = 0.0f;
    Player->HeavyChargeState = EPlayerChargeState::Progressing;
    // A charge in progress whose button is no longer held has to be ended by the tick, which
    // reports "HeavyCharge(3)".
    Player->bIsHeavyAttackHeld = false;
    Player->BlockCountInARow = 2;
    Player->BlockCountResetTimer = 0.0f;
    Player->MeshOffsetTarget = FVector(0.0, 0.0, -30.0);
    Player->ForceSwordStance(ESwordStance::Drawn);
    // The camera's update writes the arm length its gameplay framing asks for.
    Player->PlayerCameraComp->CameraState.DesiredArmLength = -1.0f;
    // Emptied after the set-up, since forcing a stance or spawning may report events that do not
    // belong to the frame.
    GPlayerEvents.Reset();
    Game.TickFrames(1);
    const TArray<FString> Expected = {
        TEXT("ActionMode(0)"),  TEXT("OnEventActionModeChanged(0)"), TEXT("QiBar(0)"), TEXT("BurstStrike(0)"),
        TEXT("HeavyCharge(3)"),
    };
    EXPECT_EQ(GPlayerEvents, Expected) << *FString::Join(GPlayerEvents, TEXT(", "));
    EXPECT_FLOAT_EQ(Player->PlayerCameraComp->CameraState.DesiredArmLength,
                    Player->PlayerCameraComp->BaseGameplayCameraParams.SpringArmLength.Length)
        << "the tick updates the camera";
    EXPECT_EQ(Player->SwordStanceComp->GetCurrentStance(), ESwordStance::Sheathed)
        << "without a sheath animation the sword snaps into its sheath";
    // The hold time started at 0 and no defend input arrives, so only the tick can have moved it.
    EXPECT_GT(Player->GetDefendHoldTime(), 0.0f);
    // The crack and the block count are both cleared within the frame, because their timers were
    // already at 0.
    EXPECT_EQ(Player->CrackAmount, 0);
    EXPECT_EQ(Player->BlockCountInARow, 0);
    // A speed of 0 jumps to the offset target.
    EXPECT_DOUBLE_EQ(Player->GetMesh()->GetRelativeLocation().Z, Player->BaseMeshRelativeLocation.Z - 30.0);
}

// Traces the gauge frame by frame. At 60 per second a frame of 1/60 s drains 1.0, and the free
// time covers exactly one frame, so the gauge goes 1.5, 1.5, 0.5 and is then empty.
TEST_F(PlayerCharacterTest, BurningBuffDrainsTheGaugeAndEndsWhenItIsEmpty)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    Player->bIsBurningBuffActive = true;
    Player->BurningBuffDrainPerSecond = 60.0f;
    Player->BurningBuffDrainFreeTime = 1.0f / 60.0f;
    Player->IgniteGauge.MaxValue = 10.0f;
    Player->IgniteGauge.Value = 1.5f;
    GPlayerEvents.Reset();
    Game.TickFrames(1); // the free time absorbs the frame
    EXPECT_FLOAT_EQ(Player->GetIgniteGaugeRawValue(), 1.5f);
    Game.TickFrames(1);
    EXPECT_NEAR(Player->GetIgniteGaugeRawValue(), 0.5f, 1e-4f);
    // Draining itself reports nothing; the events come only with the end of the buff.
    EXPECT_TRUE(GPlayerEvents.IsEmpty());
    // Only 0.5 is left for a drain of 1.0, so the gauge runs out in this frame and the buff ends
    // at once.
    Game.TickFrames(1);
    EXPECT_FALSE(Player->bIsBurningBuffActive);
    EXPECT_EQ(GPlayerEvents,
              TArray<FString>({TEXT("BurningBuff(0)"), TEXT("OnEventCindervaneBuffDeactive")}));
}

// The time towards normal mode runs only while nothing demands combat. Here the CombatMode notify
// flag makes that demand.
TEST_F(PlayerCharacterTest, BackToNormalModeWaitsForCalmAndACutsceneKeepsTheTimeAtZero)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    Player->ActivateCombatMode();
    Player->BackToNormalModeDuration = 1.0f;
    Game.TickFrames(30);
    // Thirty frames are 0.5 s, half of the duration, so the time has clearly advanced but the mode
    // has not changed yet.
    EXPECT_GT(Player->CurrentBackToNormalModeTime, 0.4f);
    Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::CombatMode));
    Game.TickFrames(2);
    // Raising the flag does not just pause the time, it sets it back to 0. The 0.5 s gathered
    // before are lost.
    EXPECT_FLOAT_EQ(Player->CurrentBackToNormalModeTime, 0.0f);
    Player->LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::CombatMode));
    // Counting starts again from 0, so a full second is needed. 61 frames are 1.017 s, one more
    // than the 60 that add up to 1.0 s, which leaves room for rounding.
    Game.TickFrames(61);
    EXPECT_EQ(Player->PlayerActionMode, EPlayerActionMode::Normal);
}

// The keyboard context and the subscriptions reach beyond the player, so what it changed there has
// to be undone when it goes.
TEST_F(PlayerCharacterTest, EndPlayMapsLimitedKeysBackAndDestructionDropsTheSlotSubscriptions)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    UInputMappingContext* Keyboard = Game.DefaultContext->GetKeyBoardMappingContext();
    UInputAction* Dodge = NewObject<UInputAction>();
    Keyboard->MapKey(Dodge, EKeys::SpaceBar);
    // The only mapping now lives in the player's store; if it were not handed back, the key would
    // be lost with the player.
    Player->SetInputActionLimited(Dodge, true);
    ASSERT_EQ(Keyboard->GetMappings().Num(), 0);
    ASSERT_EQ(Player->InputSubscriptionHandles.Num(), 5);
    // A copy, because the player may empty its own array during destruction and the handles are
    // needed afterwards.
    const TArray<FInputHandlerId> Handles = Player->InputSubscriptionHandles;
    Player->Destroy();
    ASSERT_EQ(Keyboard->GetMappings().Num(), 1);
    EXPECT_EQ(Keyboard->GetMappings()[0].Key, EKeys::SpaceBar);
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("limited key mappings")));
    for (const FInputHandlerId& Handle : Handles)
    {
        // Destroying an actor does not free its memory at once, garbage collection does that
        // later, so the player can still be asked about its old handles.
        EXPECT_FALSE(Player->IsHandlerValid(Handle));
    }
    // The restored key is still in the context that Game provides and is removed by the test
    // itself.
    Keyboard->UnmapAll();
}
