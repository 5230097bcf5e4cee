/*
 * Drives a spawned player through state changes, camera requests, a combat room, HUD conditions
 * and cutscenes, and checks what it answers and announces. Announcements land in the shared log
 * GPlayerEvents, which the tests clear after spawning and then compare as a whole, so a missing,
 * extra or reordered event fails. Many tests write the player's fields directly to reach a
 * situation without playing up to it. Where the game instance holds a setting, the test puts the
 * old value back at the end.
 */
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "EnhancedInputComponent.h"
#include "Feature/Camera/FixedAngleCameraComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Camera/PlayerSpringArmComponent.h"
#include "Feature/Camera/Volume/TriggerBoxFixedAngleCamera.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PlayerCharacterTestSupport.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

namespace
{
// A combat room of content that logs its camera decorators.
UClass* DecoratingRoomClass()
{
    // The static local builds the class on the first call and hands out the same one afterwards,
    // so the fixed class name is registered only once.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(ACombatRoom::StaticClass(), TEXT("BP_PlayerTestCombatRoom_C"));
        Builder.AddInterface(UPlayerCameraDecoratorProviderInterface::StaticClass());
        // The bodies ignore their arguments and only write to the player's log. That puts the
        // room's calls in one sequence with the player's own events, so their relative order can
        // be checked.
        Builder.AddFunction(TEXT("AddCameraDecorators"), [](ACombatRoom*, UPlayerCameraComponent*)
                            { GPlayerEvents.Add(TEXT("AddDecorators")); });
        Builder.AddFunction(TEXT("RemoveCameraDecorators"), [](ACombatRoom*, UPlayerCameraComponent*)
                            { GPlayerEvents.Add(TEXT("RemoveDecorators")); });
        return Builder.Finish();
    }();
    return Class;
}
} // namespace

TEST_F(PlayerCharacterTest, StateTypeEventFiresOnlyOnARealChangeButComponentsHearEveryCall)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    // Spawning may already have logged events; only those of the two calls below count.
    GPlayerEvents.Reset();
    Player->SetCurrentStateType(EFSMPlayerStateType::Attacking);
    // A landed light attack ends its charm bonus at the next state notice, also an unchanged one.
    Player->QiDrainCharmComponent->bLightAttackCharmArmed = true;
    // Both flags are set after the first call, so the clearing seen at the end must come from the
    // repeated one.
    Player->QiDrainCharmComponent->bLightAttackCharmLanded = true;
    Player->SetCurrentStateType(EFSMPlayerStateType::Attacking);
    // Two calls, one entry: the repeat is silent in the log, though the components were still
    // told.
    EXPECT_EQ(GPlayerEvents, TArray<FString>({TEXT("StateType(1, 0)")}));
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::Attacking);
    // The repeated call also moves the current type into the previous one. Previous therefore
    // means the type before the last call, not the last different type.
    EXPECT_EQ(Player->GetPreviousStateType(), EFSMPlayerStateType::Attacking);
    EXPECT_EQ(Player->SwordStanceComp->GetCurrentRule().Requirement, ESwordRequirement::Drawn);
    EXPECT_FALSE(Player->QiDrainCharmComponent->bLightAttackCharmArmed);
}

TEST_F(PlayerCharacterTest, PendingDefendPressLivesThroughTheGuardFamilyOnly)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    // The hold time is written once, before the loop, so each step also shows that the states
    // before it left the pending press alone. A value of -1 means that no press is pending.
    Player->DefendHoldTime = 0.1f;
    for (EFSMPlayerStateType Type : {EFSMPlayerStateType::Guarding, EFSMPlayerStateType::Blocking,
                                     EFSMPlayerStateType::Deflecting, EFSMPlayerStateType::Parrying})
    {
        Player->SetCurrentStateType(Type);
        EXPECT_FLOAT_EQ(Player->GetDefendHoldTime(), 0.1f) << int32(Type);
    }
    Player->SetCurrentStateType(EFSMPlayerStateType::Dodge);
    EXPECT_FLOAT_EQ(Player->GetDefendHoldTime(), -1.0f);
}

// The direction comes from the velocity's angle to the actor's facing and is independent of speed.
// With a limit of 0.7 the border lies near 45.6 degrees: cos 45 = 0.707 is still forward, cos 46 =
// 0.695 is already sideways. The sign of the sideways part then picks right or left.
TEST_F(PlayerCharacterTest, MovementDirectionSplitsForwardAndSidewaysAtDotSevenTenths)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    struct FCase
    {
        const char* Name;
        double AngleDegrees;
        bool bStick;
        bool bExpected;
        ESimpleDirection Expected;
    };
    const FCase Cases[] = {
        {"ahead", 0.0, true, true, ESimpleDirection::Forward},
        {"45 degrees right", 45.0, true, true, ESimpleDirection::Forward},
        {"46 degrees right", 46.0, true, true, ESimpleDirection::Right},
        {"46 degrees left", -46.0, true, true, ESimpleDirection::Left},
        {"behind", 180.0, true, true, ESimpleDirection::Backward},
        {"sliding without stick input", 0.0, false, false, ESimpleDirection::None},
    };
    for (const FCase& Case : Cases)
    {
        const double Radians = Case.AngleDegrees * PI / 180.0;
        // Angle 0 points along X and a positive angle turns towards Y, the actor's right. At 46
        // degrees this gives about (208, 216, 0).
        Movement->Velocity = FVector(std::cos(Radians), std::sin(Radians), 0.0) * 300.0;
        Player->SetInputMovement(Case.bStick ? FVector2D(1.0, 0.0) : FVector2D(0.0, 0.0));
        // Above is expected by no case, so an output that was never written would show. The
        // sliding case proves that None is written even when the answer is false.
        ESimpleDirection Direction = ESimpleDirection::Above;
        EXPECT_EQ(Player->GetMovementDirection(Direction), Case.bExpected) << Case.Name;
        EXPECT_EQ(Direction, Case.Expected) << Case.Name;
    }
    // The mirror image of sliding: the stick is held but the player stands still. Movement and
    // stick input are both required.
    Movement->Velocity = FVector::ZeroVector;
    Player->SetInputMovement(FVector2D(1.0, 0.0));
    ESimpleDirection Direction = ESimpleDirection::Above;
    EXPECT_FALSE(Player->GetMovementDirection(Direction));
}

TEST_F(PlayerCharacterTest, StickInputTurnsFromTheCameraFrameIntoTheActorFrame)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    // Written straight into the input buffer: a stick pushed fully forward.
    Player->InputBufferComp->InputDirectionCircularInSquare = FVector2D(1.0, 0.0);
    Player->SetActorRotation(FRotator(0.0, 0.0, 0.0));
    ATriggerBoxFixedAngleCamera* Box = Game.World()->SpawnActor<ATriggerBoxFixedAngleCamera>();
    ASSERT_NE(Box, nullptr);
    // The fixed camera looks along yaw 90 while the actor faces yaw 0. Forward on the stick then
    // means world Y, which is the actor's right, so (1, 0) becomes (0, 1). No frame is ticked in
    // between; the new angle counts at once.
    ASSERT_TRUE(Player->BeginCameraOwnerFixedAngle(Box, 90.0f, 0.0f, VTBlend_Linear, 2.0f, false));
    EXPECT_TRUE(Player->IsFixedAngleCameraActive());
    const FVector2D Turned = Player->GetInputMoveRelateToCameraDirection();
    EXPECT_NEAR(Turned.X, 0.0, 1e-6);
    EXPECT_NEAR(Turned.Y, 1.0, 1e-6);
    EXPECT_EQ(Player->GetYawControlRotation(), FRotator(0.0, 90.0, 0.0));
    // The same box that took the camera gives it back. Camera and actor then share a yaw again,
    // and the stick vector passes through unturned.
    Player->EndCameraOwnerFixedAngle(Box, 0.0f, VTBlend_Linear, 2.0f);
    const FVector2D Same = Player->GetInputMoveRelateToCameraDirection();
    EXPECT_NEAR(Same.X, 1.0, 1e-6);
    EXPECT_NEAR(Same.Y, 0.0, 1e-6);
}

TEST_F(PlayerCharacterTest, ViewPitchOverrideBlendsWithAWeightOfAtMostOne)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    UPlayerCameraComponent* Camera = Player->PlayerCameraComp;
    struct FCase
    {
        float Weight;
        double ExpectedPitch;
    };
    // A pitch of 350 is the same as -10, and the blend takes the short way: halfway from -10 to 30
    // is 10, where a plain average of 350 and 30 would give 190. Weights of zero or less leave the
    // pitch at 350, and 2 acts like 1.
    const FCase Cases[] = {{0.0f, 350.0}, {-1.0f, 350.0}, {0.5f, 10.0}, {1.0f, 30.0}, {2.0f, 30.0}};
    for (const FCase& Case : Cases)
    {
        Camera->CameraState.OverridePitch = 30.0f;
        Camera->CameraState.OverridePitchAlpha = Case.Weight;
        const FRotator View = Camera->ApplyViewPitchOverride(FRotator(350.0, 20.0, 0.0));
        EXPECT_NEAR(View.Pitch, Case.ExpectedPitch, 1e-6) << Case.Weight;
        EXPECT_DOUBLE_EQ(View.Yaw, 20.0) << Case.Weight;
    }
}

TEST_F(PlayerCharacterTest, ThePlayerAnswersItsCameraFromItsLockOnStateAndHitTypes)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    // The questions go through the interface, the way a camera that knows only its owner would ask
    // them.
    IPlayerCameraOwnerInterface* Owner = Cast<IPlayerCameraOwnerInterface>(Player);
    ASSERT_NE(Owner, nullptr);
    EXPECT_TRUE(Player->SpringArmCameraComp->IsA<UPlayerSpringArmComponent>());
    AActor* Plain = Game.World()->SpawnActor<AActor>();
    AAttackableActorBase* Prop = Game.World()->SpawnActor<AAttackableActorBase>();
    EXPECT_TRUE(Owner->IsCameraAimCharacter(Player)) << "a character";
    EXPECT_TRUE(Owner->IsCameraAimCharacter(Prop)) << "an attackable prop";
    EXPECT_FALSE(Owner->IsCameraAimCharacter(Plain));
    EXPECT_FALSE(Owner->IsCameraAimCharacter(nullptr));

    EXPECT_EQ(Owner->GetCameraLockingTarget(), nullptr);
    // The player serves as its own lock target; any character would do for these answers.
    Player->LockTargetComp->SetLockingTarget(Player);
    EXPECT_EQ(Owner->GetCameraLockingTarget(), Player);
    EXPECT_TRUE(Owner->HasCameraSoftOrLockTarget());
    Player->SetCurrentStateType(EFSMPlayerStateType::Aiming);
    EXPECT_EQ(Owner->GetCameraOwnerStateType(), EFSMPlayerStateType::Aiming);
    // Lock-on and aiming are both true at this point, so the frame has to choose between two
    // modes.
    Game.TickFrames(1);
    EXPECT_EQ(Player->PlayerCameraComp->CameraMode, EPlayerCameraMode::LockTarget)
        << "the player's lock-on beats its aiming";
    Player->LockTargetComp->SetLockingTarget(nullptr);
    Plain->Destroy();
    Prop->Destroy();
}

// The last argument of ForceCameraToBehind overrides the player's auto-rotate setting. With the
// setting off, a call without it is dropped and a call with it goes through; with the setting on,
// it is not needed.
TEST_F(PlayerCharacterTest, ForceCameraToBehindFollowsTheAutoRotateSetting)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    UProductionGameInstance* GameInstance = Game.Runs().GameInstance();
    const bool bSaved = GameInstance->IsAutoRotateCamera();
    const UPlayerCameraControllerRotateBehind* RotateBehind =
        Player->PlayerCameraComp->GetCameraControllerRotateBehind();
    // Counts are compared with this starting value, so triggers from spawning do not matter.
    const int32 Before = RotateBehind->GetTriggerCount();
    GameInstance->SetIsAutoRotateCamera(false);
    Player->ForceCameraToBehind(true, 5.0f, true, false, false);
    EXPECT_EQ(RotateBehind->GetTriggerCount(), Before);
    Player->ForceCameraToBehind(true, 5.0f, true, false, true);
    EXPECT_EQ(RotateBehind->GetTriggerCount(), Before + 1);
    EXPECT_FLOAT_EQ(RotateBehind->GetActiveParams().RotateSpeed, 5.0f);
    EXPECT_TRUE(RotateBehind->GetActiveParams().bRotatePitch);
    // No argument of the call carries this 10, so the threshold is filled in on the way to the
    // controller.
    EXPECT_FLOAT_EQ(RotateBehind->GetActiveParams().InputInterruptMagnitudeThreshold, 10.0f);
    GameInstance->SetIsAutoRotateCamera(true);
    // Turning the setting on triggers nothing by itself: the count reaches two only through this
    // call, which has every flag off and a speed of 0.
    Player->ForceCameraToBehind(false, 0.0f, false, false, false);
    EXPECT_EQ(RotateBehind->GetTriggerCount(), Before + 2);
    // The setting lives on the game instance, not on the player, so it is put back by hand.
    GameInstance->SetIsAutoRotateCamera(bSaved);
}

TEST_F(PlayerCharacterTest, CombatRoomTakesThePlayerInAndLetsItGo)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    auto* Room = Cast<ACombatRoom>(
        Game.World()->SpawnActor(DecoratingRoomClass(), nullptr, nullptr, FActorSpawnParameters()));
    ASSERT_NE(Room, nullptr);
    GPlayerEvents.Reset();
    Player->StartInvadingCombatRoom(Room);
    EXPECT_TRUE(Player->IsPlayerInCombatRoom());
    EXPECT_EQ(Player->GetCurrentCombatRoomController(), Room);
    EXPECT_TRUE(Player->GetConditionShowPlayerHUD());
    // The HUD answer looks at the room each time it is asked, so flipping the flag hides the HUD
    // without any notice to the player, and flipping it back is enough to undo that.
    Room->bIsPlayCutsceneBeforeActivate = true;
    EXPECT_FALSE(Player->GetConditionShowPlayerHUD());
    Room->bIsPlayCutsceneBeforeActivate = false;
    // The end notice makes the player drop the room, but its combat status stays until
    // EndInvadingCombatRoom. Code that runs between the two must expect a player who is in a
    // combat room without having a controller.
    Player->OnCombatRoomStatusUpdate(ECombatRoomState::EndCombatRoom, 2, false, false);
    EXPECT_EQ(Player->GetCurrentCombatRoomController(), nullptr);
    EXPECT_TRUE(Player->IsPlayerInCombatRoom());
    // The notice above cleared the pointer. It is set again so that leaving has a room whose
    // decorators can be removed.
    Player->CurrentCombatRoom = Room;
    Player->EndInvadingCombatRoom();
    EXPECT_FALSE(Player->IsPlayerInCombatRoom());
    EXPECT_EQ(Player->GetPlayerCombatStatus(), EPlayerCombatStatus::Normal);
    // The status changes before the decorators do, on the way in and on the way out. The end
    // notice adds no entry of its own.
    EXPECT_EQ(GPlayerEvents, TArray<FString>({TEXT("CombatStatus(1)"), TEXT("AddDecorators"),
                                              TEXT("CombatStatus(0)"), TEXT("RemoveDecorators")}))
        << *FString::Join(GPlayerEvents, TEXT(", "));
}

TEST_F(PlayerCharacterTest, HudConditionTable)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    struct FCase
    {
        const char* Name;
        bool bDead;
        bool bCombatMode;
        bool bStateVisibility;
        bool bBurning;
        bool bExpected;
    };
    // Combat mode, a request by the state and the burning buff are each enough to show the HUD.
    // Death beats them together, which is why the last row switches them all on.
    const FCase Cases[] = {
        {"calm", false, false, false, false, false},
        {"combat mode", false, true, false, false, true},
        {"state asks", false, false, true, false, true},
        {"burning", false, false, false, true, true},
        {"dead in combat mode", true, true, true, true, false},
    };
    for (const FCase& Case : Cases)
    {
        // Death is expressed through hit points alone: 0 is dead, 100 alive.
        Player->SetHitPoint(Case.bDead ? 0.0f : 100.0f);
        Player->PlayerActionMode = Case.bCombatMode ? EPlayerActionMode::Combat : EPlayerActionMode::Normal;
        Player->SetStatePlayerHUDVisibility(Case.bStateVisibility);
        Player->bIsBurningBuffActive = Case.bBurning;
        EXPECT_EQ(Player->GetConditionShowPlayerHUD(), Case.bExpected) << Case.Name;
    }
    // The last row leaves the buff switched on, so it is cleared before the player goes away.
    Player->bIsBurningBuffActive = false;
}

TEST_F(PlayerCharacterTest, ActivateCombatModeAnnouncesOnlyTheChangeAndRestartsTheCalmTime)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    GPlayerEvents.Reset();
    Player->ActivateCombatMode();
    // Stands for 1.5 seconds of calm already counted towards normal mode. The second call must set
    // it back to 0 although the mode does not change and nothing more is logged.
    Player->CurrentBackToNormalModeTime = 1.5f;
    Player->ActivateCombatMode();
    EXPECT_FLOAT_EQ(Player->CurrentBackToNormalModeTime, 0.0f);
    EXPECT_EQ(GPlayerEvents, TArray<FString>({TEXT("ActionMode(1)"), TEXT("OnEventActionModeChanged(1)")}));
}

TEST_F(PlayerCharacterTest, CutsceneStartCancelsTheAimAndItsEndFinishesADeathPresentation)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    // A slow-time request and both quick-shot flags are raised by hand, so each one cleared below
    // was cleared by the cutscene start.
    Player->AimBulletTimeComponent->StartSlowTime();
    Player->bIsAimingQuickShot = true;
    Player->bIsAimingQuickShotBulletTime = true;
    Player->OnCutsceneStarted(CutsceneContext());
    EXPECT_FALSE(Player->AimBulletTimeComponent->HasSlowTimeRequest());
    EXPECT_FALSE(Player->bIsAimingQuickShot);
    EXPECT_FALSE(Player->bIsAimingQuickShotBulletTime);
    // Cleared after the start, so only the two end calls are judged. The first finds no death and
    // must stay silent; the second finds one and logs the single entry.
    GPlayerEvents.Reset();
    Player->OnCutsceneEnded();
    Player->bIsDeadInCombat = true;
    Player->OnCutsceneEnded();
    EXPECT_EQ(GPlayerEvents, TArray<FString>({TEXT("DeathPresentationFinished")}));
}
