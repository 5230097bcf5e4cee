/*
 * Checks the way from input to effect: which handlers the player subscribes on its input proxy,
 * and what those handlers do to the movement buffer, the camera controllers, the lock-on and the
 * interactables in reach. Apart from the subscription test, handlers are called directly with
 * hand-built action instances, so no key press has to be simulated. Tests that depend on time
 * advance the world in frames of 1/60 s. The permission and key limiting tests cover the flags,
 * counters and stored mappings that decide whether an input gets through.
 */
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAim.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Input/EnhancedInputProxyComponent.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/StageRun/StageRunPlayerComponent.h"
#include "GameFramework/Actor.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "PlayerCharacterTestSupport.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// A native interactable; content's begin-interact event of its subclass writes to the log.
class APlayerInputTestInteractable : public AActor, public IInteractableInterface
{
    DECLARE_CLASS(APlayerInputTestInteractable, AActor)
};

// Builds the content subclass on the first call and keeps it in a function-local static, so later
// spawns share one class instead of building the same name again. The bound function stands in for
// a content event and logs who was interacted with and by whom, which lets a test compare both the
// order and the number of calls.
UClass* InteractableClass()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(APlayerInputTestInteractable::StaticClass(),
                                       TEXT("BP_PlayerTestInteractable_C"));
        Builder.AddFunction(
            TEXT("OnBeginInteract"), [](AActor* Self, AActor* Interactor)
            { GPlayerEvents.Add(Self->GetName() + TEXT(" interacted by ") + Interactor->GetName()); });
        return Builder.Finish();
    }();
    return Class;
}

// Builds the instance that a handler receives, with the trigger event and value already set. Tests
// pass a null action where the handler under test does not need to know which action fired. The
// value defaults to a zero vector, which suits button presses; look input passes its own.
FInputActionInstance PressOf(UInputAction* Action, ETriggerEvent Event, FVector2D Value = FVector2D(0.0, 0.0))
{
    FInputActionInstance Instance(Action);
    Instance.TriggerEvent = Event;
    Instance.Value = FInputActionValue(Value);
    return Instance;
}
} // namespace

IMPLEMENT_CLASS(APlayerInputTestInteractable, "/Script/ProductionTests")
{
    // The C++ base alone is not part of the class's reflection data, so the interface is declared
    // here as well.
    Class.Interface<IInteractableInterface>();
}

// Compares the complete list of subscriptions, so an added, dropped or reordered handler fails the
// test. The list has 24 entries: four from the controllable character, then twenty from the
// player.
TEST_F(PlayerCharacterTest, InputSetUpSubscribesTheTwentyHandlersInOrder)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    TArray<FString> Lines;
    TArray<FInputHandlerId> Ids;
    for (const auto& Pair : Player->InputProxyComp->GetSubscriptions())
    {
        const InputSubscriptionData& Subscription = Pair.Value;
        // Each line holds the function name, the input action and the trigger event as numbers.
        // The events are bits: 1 is triggered, 2 started, 8 cancelled and 16 completed.
        // "OnInputHeavyAttackReleased" therefore appears twice, with 16 and with 8, because a
        // cancelled press has to release the attack too.
        Lines.Add(FString::Printf(TEXT("%s %d %d"), *Subscription.Delegate.GetFunctionName().ToString(),
                                  int32(Subscription.PlayerInputAction), int32(Subscription.TriggerEvent)));
        Ids.Add(Subscription.HandlerId);
    }
    // The controllable character's four come first.
    const TArray<FString> Expected = {
        TEXT("OnInputMovement 9 1"),
        TEXT("OnInputMovementCompleted 9 16"),
        TEXT("OnInputLook 10 1"),
        TEXT("OnInputLookCompleted 10 16"),
        TEXT("OnInteractAction 6 1"),
        TEXT("OnDefendActionStarted 4 2"),
        TEXT("OnDefendActionStarted 4 1"),
        TEXT("OnDefendActionPressed 4 2"),
        TEXT("OnDodgeActionStarted 5 2"),
        TEXT("OnInputHeavyAttackPerformed 2 2"),
        TEXT("OnInputHeavyAttackReleased 2 16"),
        TEXT("OnInputHeavyAttackReleased 2 8"),
        TEXT("OnInputLockTargetPressed 14 1"),
        TEXT("OnInputResetCameraPressed 15 1"),
        TEXT("OnInputTransformTriggered 17 1"),
        TEXT("OnInputSelectTargetPerformed 16 1"),
        TEXT("OnInputSelectTargetFinished 16 16"),
        TEXT("OnInputSelectTargetFinished 16 8"),
        TEXT("OnInputSwitchIgniteSkill 25 1"),
        TEXT("OnInputSwitchNext 20 2"),
        TEXT("OnInputSwitchPrev 21 2"),
        TEXT("OnInputSelectSlot1 22 2"),
        TEXT("OnInputSelectSlot2 23 2"),
        TEXT("OnInputSelectSlot3 24 2"),
    };
    EXPECT_EQ(Lines, Expected);
    // Only the handles of the last five subscriptions, the switch and slot inputs, are kept by the
    // player. They begin at index 19 with "OnInputSwitchNext" and end at index 23 with
    // "OnInputSelectSlot3".
    ASSERT_EQ(Player->InputSubscriptionHandles.Num(), 5);
    ASSERT_EQ(Ids.Num(), 24);
    EXPECT_EQ(Player->InputSubscriptionHandles[0], Ids[19]);
    EXPECT_EQ(Player->InputSubscriptionHandles[4], Ids[23]);
    EXPECT_EQ(Cast<UStageRunPlayerComponent>(Player->StageRunPlayerComp)->CharmPickInputBindCount, 1);
}

// Pins the order of the lookup. An entry in the map wins over the player's single action field,
// and an action found in neither place gives null.
TEST_F(PlayerCharacterTest, GetInputActionFallsBackToTheMapThenTheSingleActions)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    UInputAction* Mapped = NewObject<UInputAction>();
    UInputAction* Defend = NewObject<UInputAction>();
    UInputAction* Select = NewObject<UInputAction>();
    Player->InputActions.Reset();
    Player->InputActions.Add(EPlayerInputAction::Interact, Mapped);
    Player->DefendAction = Defend;
    Player->SelectTargetAction = Select;
    // The map was emptied above, so the movement action has to come from outside it.
    EXPECT_EQ(Player->GetInputAction(EPlayerInputAction::InputMovement), Game.MoveAction);
    EXPECT_EQ(Player->GetInputAction(EPlayerInputAction::Interact), Mapped);
    EXPECT_EQ(Player->GetInputAction(EPlayerInputAction::Defend), Defend);
    // The SelectTargetAction field is set, but the lookup does not consult it, so the result stays
    // null without a map entry.
    EXPECT_EQ(Player->GetInputAction(EPlayerInputAction::SelectTarget), nullptr);
    EXPECT_EQ(Player->GetInputAction(EPlayerInputAction::AimBulletTime), nullptr);
    // With both a map entry and the DefendAction field present, the map entry is returned.
    Player->InputActions.Add(EPlayerInputAction::Defend, Mapped);
    EXPECT_EQ(Player->GetInputAction(EPlayerInputAction::Defend), Mapped);
}

// Plain is a bare actor without the interface and stands third in the list. The walk ends there,
// so the third interactable is not reached although it could be interacted with. The expected log
// therefore has two lines, in the order in which the entries were added.
TEST_F(PlayerCharacterTest, InteractWalksTheInteractablesUntilOneIsMissing)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    AActor* First = Game.World()->SpawnActor(InteractableClass(), nullptr, nullptr, FActorSpawnParameters());
    AActor* Second = Game.World()->SpawnActor(InteractableClass(), nullptr, nullptr, FActorSpawnParameters());
    AActor* Plain = Game.World()->SpawnActor<AActor>(AActor::StaticClass(), FVector::ZeroVector,
                                                     FRotator::ZeroRotator, FActorSpawnParameters());
    AActor* Third = Game.World()->SpawnActor(InteractableClass(), nullptr, nullptr, FActorSpawnParameters());
    for (AActor* Actor : {First, Second, Plain, Third})
    {
        OverlappedActor Entry;
        Entry.Actor = Actor;
        Entry.bHover = true;
        Player->InteractorComp->OverlappedActors.Add(Entry);
    }
    // Spawning may have logged events of its own; the log has to hold only those of the
    // interaction.
    GPlayerEvents.Reset();
    Player->OnInteractAction(PressOf(nullptr, ETriggerEvent::Triggered));
    const FString By = TEXT(" interacted by ") + Player->GetName();
    EXPECT_EQ(GPlayerEvents, TArray<FString>({First->GetName() + By, Second->GetName() + By}));
}

TEST_F(PlayerCharacterTest, HeldDefendStartsOneHoldTimerAtTheFirstPress)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    Player->OnDefendActionStarted(PressOf(nullptr, ETriggerEvent::Started));
    for (int32 Frame = 0; Frame < 30; ++Frame)
    {
        // The handler runs again on each held frame, as it is subscribed to both the started and
        // the triggered event. If a repeated call restarted the timer, the hold time would never
        // get past a single frame, about 0.017 s, instead of reaching 30 / 60 = 0.5 s.
        Player->OnDefendActionStarted(PressOf(nullptr, ETriggerEvent::Triggered));
        Game.TickFrames(1);
    }
    EXPECT_NEAR(Player->GetDefendHoldTime(), 0.5f, 1e-3f);
    EXPECT_TRUE(Player->IsHoldingDefend());
}

// A transform input opens a window of 0.5 s in which a lock-on press does nothing. The test
// presses just before and just after its end: 29 frames are 0.483 s and 31 frames are 0.517 s. The
// lock has to survive the first press and be released by the second.
TEST_F(PlayerCharacterTest, LockOnPressWithinTheTransformWindowIsIgnored)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    // A lockable enemy in plain sight, so the lock-on's own validation keeps it.
    AActor* Target = Game.World()->SpawnActor<ACharacterAIBase>(
        ACharacterAIBase::StaticClass(), Player->GetActorLocation() + FVector(300.0, 0.0, 0.0),
        FRotator::ZeroRotator, FActorSpawnParameters());
    ASSERT_NE(Target, nullptr);
    // The lock is set directly, so the press under test can only keep it or release it.
    Player->LockTargetComp->SetLockingTarget(Target);
    Player->OnInputTransformTriggered(PressOf(nullptr, ETriggerEvent::Triggered));
    Game.TickFrames(29); // 0.48 s
    Player->OnInputLockTargetPressed(PressOf(nullptr, ETriggerEvent::Triggered));
    EXPECT_TRUE(Player->LockTargetComp->HasLockingTarget());
    Game.TickFrames(2); // the window of 0.5 s has closed
    EXPECT_FALSE(Player->bTransformInputPending);
    Player->OnInputLockTargetPressed(PressOf(nullptr, ETriggerEvent::Triggered));
    EXPECT_FALSE(Player->LockTargetComp->HasLockingTarget());
}

TEST_F(PlayerCharacterTest, ResetCameraTurnsBehindUnlessLockedAndLookReachesTheControllers)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    UPlayerCameraControllerRotateBehind* RotateBehind =
        Player->PlayerCameraComp->GetCameraControllerRotateBehind();
    // Spawning may already have triggered a turn, so the count is compared with its value from
    // before.
    const int32 Before = RotateBehind->GetTriggerCount();
    Player->OnInputResetCameraPressed(PressOf(nullptr, ETriggerEvent::Triggered));
    EXPECT_EQ(RotateBehind->GetTriggerCount(), Before + 1);
    EXPECT_FLOAT_EQ(RotateBehind->GetActiveParams().RotateSpeed, 1.0f);
    EXPECT_FALSE(RotateBehind->GetActiveParams().bDisableMovementInput);
    // The player itself serves as the target; all that matters here is that something is locked.
    // The count then has to stay at Before + 1, as the reset leaves the camera alone during a
    // lock-on.
    Player->LockTargetComp->SetLockingTarget(Player);
    Player->OnInputResetCameraPressed(PressOf(nullptr, ETriggerEvent::Triggered));
    EXPECT_EQ(RotateBehind->GetTriggerCount(), Before + 1);
    // The look value reaches the camera's controllers; the aim controller keeps it while aiming.
    const UPlayerCameraControllerAim* Aim = Player->PlayerCameraComp->GetCameraControllerAim();
    Player->OnInputLook(PressOf(Game.LookAction, ETriggerEvent::Triggered, FVector2D(0.5, -0.25)));
    // The same look value is sent twice. Without aiming the aim controller keeps its zero vector,
    // and only the call made while aiming is remembered.
    EXPECT_EQ(Aim->GetLastLookInput(), FVector2D(0.0, 0.0));
    Player->PlayerCameraComp->SetAiming(true);
    Player->OnInputLook(PressOf(Game.LookAction, ETriggerEvent::Triggered, FVector2D(0.5, -0.25)));
    EXPECT_EQ(Aim->GetLastLookInput(), FVector2D(0.5, -0.25));
    Player->PlayerCameraComp->SetAiming(false);
}

// Covers two links between the player and its camera controllers: the sensitivity levels that
// scale aim look, and the movement block that lasts as long as a turn behind the player.
TEST_F(PlayerCharacterTest, AimLookScalesByTheAimLevelsAndARotateBehindHoldsThePlayersMovementBlock)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    UProductionGameInstance* Instance = Game.Runs().GameInstance();
    ASSERT_NE(Instance, nullptr);
    UPlayerCameraControllerAim* Aim = Player->PlayerCameraComp->GetCameraControllerAim();
    Player->PlayerCameraComp->SetAiming(true);
    struct FCase
    {
        const char* Name;
        int32 HorizontalLevel;
        int32 VerticalLevel;
        FVector2D Expected;
    };
    // The default multipliers of levels 1 to 10: 0.1, 0.3, 0.5, 0.7, 1.0, 1.3, 1.6, 2.0, 2.5, 3.0.
    const FCase Cases[] = {
        {"levels 3 and 8", 3, 8, FVector2D(1.0, -2.0)},
        {"level 0 multiplies by 1", 0, 0, FVector2D(2.0, -1.0)},
        {"level 11 is beyond the list", 11, 11, FVector2D(2.0, -1.0)},
    };
    for (const FCase& Case : Cases)
    {
        Instance->SetAimHorizontalSensitivityMouse(static_cast<float>(Case.HorizontalLevel));
        Instance->SetAimVerticalSensitivityMouse(static_cast<float>(Case.VerticalLevel));
        // The controller adds to this value, so without the reset each case would include the sum
        // of those before it.
        Aim->AccumulatedLookInput = FVector2D(0.0, 0.0);
        Aim->ProcessLookInput(FVector2D(2.0, 1.0));
        EXPECT_NEAR(Aim->AccumulatedLookInput.X, Case.Expected.X, 1e-6) << Case.Name;
        EXPECT_NEAR(Aim->AccumulatedLookInput.Y, Case.Expected.Y, 1e-6) << Case.Name;
    }
    Player->PlayerCameraComp->SetAiming(false);

    UPlayerCameraControllerRotateBehind* RotateBehind = Player->PlayerCameraComp->GetCameraControllerRotateBehind();
    PlayerCameraRotateBehindParams Blocking;
    // The block is requested through the parameters of the turn. The controller raises the notify
    // flag on the player when the turn starts, and cancelling has to lower it again, or the player
    // would stay unable to move.
    Blocking.bDisableMovementInput = true;
    RotateBehind->TriggerRotateBehind(Blocking, true);
    EXPECT_TRUE(Player->IsNotifyActive(EPlayerNotifyType::PreventInputMovement));
    RotateBehind->CancelRotateBehind();
    EXPECT_FALSE(Player->IsNotifyActive(EPlayerNotifyType::PreventInputMovement));
}

// Death and a movement block act at different stages. Death zeroes the raw axis as well as the
// processed one, while a block keeps the raw 0.3 and zeroes only the processed value. The "is
// input" queries follow the processed value, so they are false under a block even though the stick
// is still pushed.
TEST_F(PlayerCharacterTest, MoveAxesFollowDeathAndTheMovementPermission)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    struct FCase
    {
        const char* Name;
        bool bDead;
        bool bPreventMovement;
        float Raw;
        float Processed;
        bool bIsInput;
    };
    const FCase Cases[] = {
        {"alive", false, false, 0.3f, 0.3f, true},
        {"dead", true, false, 0.0f, 0.0f, false},
        {"movement prevented", false, true, 0.3f, 0.0f, false},
    };
    for (const FCase& Case : Cases)
    {
        // Hit points of 0 make the player dead; setting 100 again lets the next case begin alive.
        Player->SetHitPoint(Case.bDead ? 0.0f : 100.0f);
        if (Case.bPreventMovement)
        {
            Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
        }
        // Both axes get the same value, so one expected column serves forward and right.
        Player->OnInputMoveForward(0.3f);
        Player->OnInputMoveRight(0.3f);
        EXPECT_FLOAT_EQ(Player->InputBufferComp->RawInputMoveForward, Case.Raw) << Case.Name;
        EXPECT_FLOAT_EQ(Player->InputBufferComp->InputMoveForward, Case.Processed) << Case.Name;
        EXPECT_FLOAT_EQ(Player->InputBufferComp->InputMoveRight, Case.Processed) << Case.Name;
        EXPECT_EQ(Player->IsInputMoveForward(), Case.bIsInput) << Case.Name;
        EXPECT_EQ(Player->IsInputMoveLeftRight(), Case.bIsInput) << Case.Name;
        if (Case.bPreventMovement)
        {
            // The flag stays raised until it is lowered, so a case that sets it also has to take
            // it back.
            Player->LowerNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventInputMovement));
        }
    }
}

TEST_F(PlayerCharacterTest, MovementPermissionsFollowTheirNotifyFlags)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    EXPECT_TRUE(Player->CanPerformMovement());
    EXPECT_TRUE(Player->CanPerformLeftRightMovement());
    EXPECT_TRUE(Player->CanPerformBackwardMovement());
    Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventLeftRightMovement));
    Player->RaiseNotifyCharacter(static_cast<int32>(EPlayerNotifyType::PreventBackwardMovement));
    // The two narrower flags block their own directions only; general movement stays allowed.
    EXPECT_TRUE(Player->CanPerformMovement());
    EXPECT_FALSE(Player->CanPerformLeftRightMovement());
    EXPECT_FALSE(Player->CanPerformBackwardMovement());
}

// Limiting an action moves its mappings from the keyboard context into the player's own store, and
// unlimiting moves them back. The steps share one player and build on each other, so their order
// matters.
TEST_F(PlayerCharacterTest, LimitingAnActionTakesItsKeysOutOfTheKeyboardContextUntilUnlimited)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    UInputMappingContext* Keyboard = Game.DefaultContext->GetKeyBoardMappingContext();
    UInputMappingContext* Gamepad = Game.DefaultContext->GetJoyControllerMappingContext();
    UInputAction* Dodge = NewObject<UInputAction>();
    UInputAction* Jump = NewObject<UInputAction>();
    Keyboard->MapKey(Dodge, EKeys::SpaceBar);
    Keyboard->MapKey(Jump, EKeys::J);
    Keyboard->MapKey(Dodge, EKeys::LeftShift);
    Gamepad->MapKey(Dodge, EKeys::Gamepad_FaceButton_Right);
    struct FStep
    {
        const char* Name;
        UInputAction* Action;
        bool bLimit;
        int32 KeyboardMappings;
        int32 Stored;
        bool bDodgeLimited;
    };
    // The keyboard starts with three mappings, two for Dodge and one for Jump. Limiting Dodge
    // leaves 1 and stores 2; repeating it changes nothing, so the stored keys are not doubled or
    // lost. Limiting Jump leaves 0 and stores 3. One unlimit of Dodge is enough after two limits,
    // as calls are not counted: 2 mappings are back and only Jump's remains stored. A null action
    // has no effect.
    const FStep Steps[] = {
        {"limit (both keys stored)", Dodge, true, 1, 2, true},
        {"limit again", Dodge, true, 1, 2, true},
        {"limit jump", Jump, true, 0, 3, true},
        {"unlimit once", Dodge, false, 2, 1, false},
        {"unlimit again", Dodge, false, 2, 1, false},
        {"none", nullptr, true, 2, 1, false},
    };
    for (const FStep& Step : Steps)
    {
        Player->SetInputActionLimited(Step.Action, Step.bLimit);
        EXPECT_EQ(Keyboard->GetMappings().Num(), Step.KeyboardMappings) << Step.Name;
        EXPECT_EQ(Player->LimitedInputMappings.Num(), Step.Stored) << Step.Name;
        EXPECT_EQ(Player->IsInputActionLimited(Dodge), Step.bDodgeLimited) << Step.Name;
    }
    // The gamepad's Dodge key was never touched, as only the keyboard context is limited.
    EXPECT_EQ(Gamepad->GetMappings().Num(), 1);
    // The two Dodge keys come back in the order in which they were first mapped.
    EXPECT_EQ(Keyboard->GetMappings()[0].Key, EKeys::SpaceBar);
    EXPECT_EQ(Keyboard->GetMappings()[1].Key, EKeys::LeftShift);
    EXPECT_FALSE(Player->IsInputActionLimited(nullptr));
    // An action without keys on the keyboard stores nothing.
    UInputAction* Unmapped = NewObject<UInputAction>();
    Player->SetInputActionLimited(Unmapped, true);
    EXPECT_FALSE(Player->IsInputActionLimited(Unmapped));
    // Jump is unlimited before the contexts are emptied. Otherwise its stored key would be mapped
    // back when the player ends play, after the clean-up. The contexts come from Game and not from
    // the player, so the test removes its keys itself.
    Player->SetInputActionLimited(Jump, false);
    Keyboard->UnmapAll();
    Gamepad->UnmapAll();
}

// Limits are counted, so that several sources can hold one at the same time, and a surplus release
// must not push the count below zero.
TEST_F(PlayerCharacterTest, MovementCountersNeverGoBelowZero)
{
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    Player->SetLimitedMovement(true);
    Player->SetLimitedMovement(false);
    Player->SetLimitedMovement(false);
    EXPECT_EQ(Player->LimitedMovementCount, 0);
    EXPECT_FALSE(Player->GetLimitedMovement());
    // This raise shows why the floor matters: from -1 it would only return the count to 0 and the
    // limit would not take hold.
    Player->SetLimitedMovement(true);
    EXPECT_TRUE(Player->GetLimitedMovement());
    Player->SetIgnoreContinueSprintAfterJump(false);
    EXPECT_EQ(Player->IgnoreContinueSprintAfterJumpCount, 0);
    Player->SetIgnoreContinueSprintAfterJump(true);
    Player->SetIgnoreContinueSprintAfterJump(true);
    Player->SetIgnoreContinueSprintAfterJump(false);
    // Two raises and one release leave a count of 1, so the flag still holds.
    EXPECT_TRUE(Player->IsIgnoreContinueSprintAfterJump());
}
