/*
 * Checks how a value travels from an input action through the proxy to its subscribed handlers,
 * and what the player's buffer and observer hold afterwards. A test binds a recorder's
 * HandleInput, injects a value into the input subsystem and steps the game one frame; the recorder
 * then writes a line to the fixture's log, which the test compares. The player has subscriptions
 * of its own in the same proxy, so counts are measured against a baseline and not against zero.
 */
#include "Feature/Player/Input/EnhancedInputProxyComponent.h"

#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Input/EnhancedInputObserverComponent.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "GameFramework/Actor.h"
#include "PlayerInputTestSupport.h"
#include "Tests/EventLog.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// A handler object of subscriptions: records each call with its own name.
class UInputHandlerRecorder : public UObject
{
    DECLARE_CLASS(UInputHandlerRecorder, UObject)
public:
    // Writes the recorder's name and the value with one decimal, so (0.5, 1.0) sent to First
    // becomes "First:0.5,1.0". Log is used without a check and has to be set before the first
    // call, as MakeRecorder does.
    void HandleInput(const FInputActionInstance& Instance)
    {
        const FVector2D Value = Instance.GetValue().Get<FVector2D>();
        Log->Add(FString::Printf(TEXT("%s:%.1f,%.1f"), *GetName(), Value.X, Value.Y));
    }
    FEventLog* Log = nullptr;
};
IMPLEMENT_CLASS(UInputHandlerRecorder, "/Script/ProductionTests")
{
    // HandlerOf binds by name, so the function has to be registered here under the same name that
    // it looks up.
    REFLECT_FUNCTION(Class, HandleInput, {"Instance"});
}

namespace
{
InputActionDelegate HandlerOf(UObject* Object)
{
    InputActionDelegate Delegate;
    Delegate.BindUFunction(Object, FName(TEXT("HandleInput")));
    return Delegate;
}

class EnhancedInputProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Player = Game.SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        Proxy = Player->InputProxyComp;
        // Without an input component the proxy hands out invalid ids, and the subscriptions in the
        // tests below would come to nothing.
        ASSERT_NE(Proxy->GetEnhancedInputComponent(), nullptr)
            << "the input set-up gives the proxy its component";
    }
    UInputHandlerRecorder* MakeRecorder(const TCHAR* Name)
    {
        UInputHandlerRecorder* Recorder = NewObject<UInputHandlerRecorder>(Game.World(), FName(Name));
        Recorder->Log = &Log;
        return Recorder;
    }
    void InjectMovement(const FVector2D& Value)
    {
        // An injected value lasts for one frame. A later frame without a new injection completes
        // the action, which the release tests rely on.
        Game.InputSubsystem()->InjectInputForAction(Game.MoveAction, FInputActionValue(Value));
        Game.TickFrames(1);
    }

    FPlayerInputGame Game;
    FEventLog Log;
    ACharacterPlayerBase* Player = nullptr;
    UEnhancedInputProxyComponent* Proxy = nullptr;
};
} // namespace

// Takes away one requirement at a time: the input component, an action for the enum value, an
// owner that provides actions. The last case has all three. The id's flag, its Guid and
// IsHandlerValid have to agree in each case.
TEST_F(EnhancedInputProxyTest, SubscriptionIdIsValidOnlyWithComponentProviderAndAction)
{
    UInputHandlerRecorder* Recorder = MakeRecorder(TEXT("Recorder"));
    // A proxy that never learnt its input component.
    UEnhancedInputProxyComponent* Unset = NewObject<UEnhancedInputProxyComponent>(Player);
    // A proxy on an actor that answers no input actions.
    AActor* Plain =
        Game.World()->SpawnActor<AActor>(AActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    UEnhancedInputProxyComponent* NoProvider = NewObject<UEnhancedInputProxyComponent>(Plain);
    NoProvider->InitializeWithInputComponent(Proxy->GetEnhancedInputComponent());

    struct Case
    {
        const char* Name;
        UEnhancedInputProxyComponent* Component;
        EPlayerInputAction Action;
        bool bExpectValid;
    };
    const Case Cases[] = {
        {"no input component", Unset, EPlayerInputAction::InputMovement, false},
        {"no action for the value", Proxy, EPlayerInputAction::Attack, false},
        {"owner without provider", NoProvider, EPlayerInputAction::InputMovement, false},
        {"normal", Proxy, EPlayerInputAction::InputMovement, true},
    };
    for (const Case& C : Cases)
    {
        const FInputHandlerId Id =
            C.Component->SubscribeToAction(C.Action, ETriggerEvent::Triggered, HandlerOf(Recorder));
        EXPECT_EQ(Id.bIsValid, C.bExpectValid) << C.Name;
        EXPECT_EQ(Id.Guid.IsValid(), C.bExpectValid) << C.Name;
        EXPECT_EQ(C.Component->IsHandlerValid(Id), C.bExpectValid) << C.Name;
        if (!C.bExpectValid)
        {
            EXPECT_FALSE(C.Component->UnsubscribeFromAction(Id)) << C.Name;
        }
    }
    EXPECT_EQ(NoProvider->GetNumSubscriptions(), 0) << "the mend: nothing recorded that could never fire";
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("answers no input actions"))) << *Game.Runs().Log().Text();
}

// Disabled input blocks the press but lets the release through, so a handler that waits for a
// release is not left hanging. The loading gate has to finish first, because the test needs input
// to be on before it turns it off.
TEST_F(EnhancedInputProxyTest, WhileAllInputIsOffOnlyReleasesReachTheHandlers)
{
    UInputHandlerRecorder* Pressed = MakeRecorder(TEXT("Pressed"));
    UInputHandlerRecorder* Released = MakeRecorder(TEXT("Released"));
    Proxy->SubscribeToAction(EPlayerInputAction::InputMovement, ETriggerEvent::Triggered, HandlerOf(Pressed));
    Proxy->SubscribeToAction(EPlayerInputAction::InputMovement, ETriggerEvent::None, HandlerOf(Released));
    ASSERT_TRUE(Game.TickUntilGateFinished());
    ASSERT_TRUE(Player->IsEnableAllInput()) << "the level is up: input is on";

    Player->DisableAllInput();
    InjectMovement(FVector2D(1.0, 0.0)); // injected, as a script does: no mapping context needed
    EXPECT_TRUE(Log.Events.IsEmpty()) << "no press while all input is off: " << *Log.Join();
    Game.TickFrames(1); // nothing injected: the action completes
    EXPECT_EQ(Log.Filter(TEXT("Released:")).Num(), 1) << "the release still passes: " << *Log.Join();
    EXPECT_TRUE(Log.Filter(TEXT("Pressed:")).IsEmpty());

    Log.Reset();
    Player->EnableAllInput();
    InjectMovement(FVector2D(1.0, 0.0));
    EXPECT_EQ(Log.Events, TArray<FString>({TEXT("Pressed:1.0,0.0")})) << *Log.Join();
    // The action is still down here, as no frame without an injection has followed. Unsubscribing
    // now keeps its completion from reaching the recorders.
    Proxy->UnsubscribeAll(Pressed);
    Proxy->UnsubscribeAll(Released);
}

// The same object subscribed twice to the same action and event gets two different ids and two
// calls, hence two equal log lines. Gone is marked as garbage after it subscribed, so its entry
// exists when the input arrives but must not be called.
TEST_F(EnhancedInputProxyTest, EachSubscriptionGetsAFreshIdAndFiresAndDeadHandlersAreSkipped)
{
    UInputHandlerRecorder* First = MakeRecorder(TEXT("First"));
    UInputHandlerRecorder* Gone = MakeRecorder(TEXT("Gone"));
    const FInputHandlerId A = Proxy->SubscribeToAction(EPlayerInputAction::InputMovement,
                                                       ETriggerEvent::Triggered, HandlerOf(First));
    const FInputHandlerId B = Proxy->SubscribeToAction(EPlayerInputAction::InputMovement,
                                                       ETriggerEvent::Triggered, HandlerOf(First));
    Proxy->SubscribeToAction(EPlayerInputAction::InputMovement, ETriggerEvent::Triggered, HandlerOf(Gone));
    EXPECT_NE(A, B);
    Gone->MarkAsGarbage();

    InjectMovement(FVector2D(0.5, 1.0));

    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("First:0.5,1.0"), TEXT("First:0.5,1.0")}));
    // In the action's value X is right and Y is forward, so (0.5, 1.0) arrives as forward 1.0 and
    // right 0.5. This is the reverse of the order that SetInputMovement takes.
    EXPECT_FLOAT_EQ(Player->InputBufferComp->InputMoveForward, 1.0f)
        << "the player's own subscription ran too";
    EXPECT_FLOAT_EQ(Player->InputBufferComp->InputMoveRight, 0.5f);
    EXPECT_TRUE(Player->InputObserverComp->IsCachedTriggered(EPlayerInputAction::InputMovement));
    EXPECT_EQ(Player->InputObserverComp->GetCachedValue(EPlayerInputAction::InputMovement),
              FInputActionValue(FVector2D(0.5, 1.0)));
}

TEST_F(EnhancedInputProxyTest, UnsubscribingCountsWhatWasRemoved)
{
    UInputHandlerRecorder* Mine = MakeRecorder(TEXT("Mine"));
    // Taken before the test subscribes, so that the later count can show that removing Mine left
    // the player's entries alone.
    const int32 PlayerOwn = Proxy->GetNumSubscriptions();
    const FInputHandlerId Id =
        Proxy->SubscribeToAction(EPlayerInputAction::InputLook, ETriggerEvent::Triggered, HandlerOf(Mine));
    EXPECT_TRUE(Proxy->UnsubscribeFromAction(Id));
    EXPECT_FALSE(Proxy->UnsubscribeFromAction(Id));

    for (int32 Index = 0; Index < 3; ++Index)
    {
        Proxy->SubscribeToAction(EPlayerInputAction::InputMovement, ETriggerEvent::Triggered,
                                 HandlerOf(Mine));
    }
    // A null object matches no subscription; it does not mean all of them. The next call finds 3
    // and not 4, because the look subscription was already removed by its id.
    EXPECT_EQ(Proxy->UnsubscribeAll(nullptr), 0);
    EXPECT_EQ(Proxy->UnsubscribeAll(Mine), 3);
    EXPECT_EQ(Proxy->GetNumSubscriptions(), PlayerOwn) << "the player's own subscriptions stay";
    InjectMovement(FVector2D(1.0, 0.0));
    EXPECT_TRUE(Log.Events.IsEmpty()) << *Log.Join();
}

// The count is taken before UnPossess and includes the player's own entries. Getting the same
// number back afterwards shows that unpossessing does not drop the records and that clearing them
// does not need the input component.
TEST_F(EnhancedInputProxyTest, UnsubscribeAllHandlersEmptiesEvenAfterTheInputComponentDied)
{
    UInputHandlerRecorder* Mine = MakeRecorder(TEXT("Mine"));
    Proxy->SubscribeToAction(EPlayerInputAction::InputMovement, ETriggerEvent::Completed, HandlerOf(Mine));
    Proxy->SubscribeToAction(EPlayerInputAction::InputLook, ETriggerEvent::Completed, HandlerOf(Mine));
    const int32 Count = Proxy->GetNumSubscriptions();
    Game.Controller()->UnPossess();
    EXPECT_EQ(Proxy->UnsubscribeAllHandlers(), Count);
    EXPECT_EQ(Proxy->GetNumSubscriptions(), 0);
    EXPECT_EQ(Proxy->UnsubscribeAllHandlers(), 0);
}

// The length of the whole value decides, not a single axis: (0.3, 0.3) has length 0.424 and fails,
// (0.4, 0.4) has 0.566 and passes, and three axes of 0.3 reach 0.520. Exactly 0.5 is not enough.
TEST(EnhancedInputObserver, TriggeredMeansMagnitudeAboveOneHalf)
{
    struct Case
    {
        FInputActionValue Value;
        bool bTriggered;
    };
    const Case Cases[] = {
        {FInputActionValue(FVector2D(0.3, 0.3)), false},
        {FInputActionValue(FVector2D(0.4, 0.4)), true},
        {FInputActionValue(true), true},
        {FInputActionValue(0.5f), false},
        {FInputActionValue(FVector(0.3, 0.3, 0.3)), true},
        {FInputActionValue(), false},
    };
    for (const Case& C : Cases)
    {
        EXPECT_EQ(UEnhancedInputObserverComponent::IsValueTriggered(C.Value), C.bTriggered)
            << *C.Value.ToString();
    }
}

TEST_F(EnhancedInputProxyTest, ObserverAnswersZeroBooleanForActionsItDoesNotCache)
{
    const FInputActionValue Max = Player->InputObserverComp->GetCachedValue(EPlayerInputAction::Max);
    EXPECT_EQ(Max, FInputActionValue());
    EXPECT_EQ(Max.GetValueType(), EInputActionValueType::Boolean);
    EXPECT_FALSE(Player->IsCachedTriggered(EPlayerInputAction::Max));
    EXPECT_TRUE(Player->InputObserverComp->InitializeWithOwnerCharacter(Player));
    // The value waits for the next frame and then reaches the buffer through the player's own
    // subscription, so the buffer is checked after the tick.
    Player->InjectMovementInput(FVector2D(0.0, 1.0));
    Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Player->InputBufferComp->InputMoveForward, 1.0f)
        << "an agent's injection takes the real path";
}

// Subscribing with ETriggerEvent::None stands for the release. Sprint is injected again on each of
// three frames to keep it held; of the three idle frames that follow, just one may produce a call.
TEST_F(EnhancedInputProxyTest, TriggerEventNoneFiresOnceWhenTheActionIsReleased)
{
    UInputHandlerRecorder* Released = MakeRecorder(TEXT("Released"));
    const FInputHandlerId Id =
        Proxy->SubscribeToAction(EPlayerInputAction::Sprint, ETriggerEvent::None, HandlerOf(Released));
    EXPECT_TRUE(Id.bIsValid);
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        Game.InputSubsystem()->InjectInputForAction(Game.SprintAction, FInputActionValue(true));
        Game.TickFrames(1);
    }
    EXPECT_TRUE(Log.Events.IsEmpty()) << "nothing while the action is held";
    Game.TickFrames(3);
    EXPECT_EQ(Log.Events.Num(), 1) << "once, at the release";
    EXPECT_TRUE(Proxy->UnsubscribeFromAction(Id));
}
