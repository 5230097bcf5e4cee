// Input of node instances and instances: which player controller's input stack gets the input
// component, whether it is pushed, and how a controller change or a pawn restart moves it.
#include "../SMTestSupport.h"

#include "Components/InputComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Instance/SMInputUtils.h"
#include "Instance/SMStateInstance.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"

namespace
{
// Runs the input handling of states and machines in a live game world with two local players, the
// first of which possesses a pawn. MachineWithInputState builds a one-state class and stores the
// state's handle, which StartedStateInstance then uses to find the node, so a class has to be
// started before the next one is built. The tests then look at which component exists, whether it
// lies on a controller's stack, and what becomes of it on shutdown, on a change of possession or
// on a pawn restart.
class SMInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // world, controllers and pawn without checking them again.
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
        First = UGameplayStatics::GetPlayerController(World, 0);
        ASSERT_NE(First, nullptr);
        FString Error;
        // Controller 1 exists only once a second local player has been created, so this has to
        // come before the lookup of Second.
        ASSERT_NE(Game.GameInstance()->CreateLocalPlayer(1, Error, true), nullptr) << *Error;
        Second = UGameplayStatics::GetPlayerController(World, 1);
        ASSERT_NE(Second, nullptr);
        Pawn = World->SpawnActor<APawn>(FVector::ZeroVector, FRotator::ZeroRotator);
        ASSERT_NE(Pawn, nullptr);
        // With this possession a machine whose context is the pawn resolves to First.
        First->Possess(Pawn);
        // The states need a generated class to receive input: USMStateInstance used directly gets
        // no component, as a later test checks.
        InputState = FSMNodeClassBuilder(TEXT("BP_InputState"), USMStateInstance::StaticClass()).Build();
    }

    // A machine with one state of NodeClass whose template takes input as asked.
    UClass* MachineWithInputState(UClass* NodeClass, ESMNodeInput Input, int32 Priority = 3)
    {
        // The counter gives each class built within one test its own name, starting with
        // BP_InputMachine_1.
        FSMGeneratedClassBuilder B(*FString::Printf(TEXT("BP_InputMachine_%d"), ++Counter));
        // Overwrites the handle of the machine built before, so State fits only the latest class.
        State = B.AddState(TEXT("Listening"), B.Root(), NodeClass);
        B.Entry(State).EditTemplate(State,
                                    [Input, Priority](USMNodeInstance& Template)
                                    {
                                        Template.AutoReceiveInput = Input;
                                        Template.InputPriority = Priority;
                                    });
        // The machine itself listens to player 0, which gives UseOwningStateMachine a controller
        // to resolve to. Priority goes to the state's template alone, so the two priorities can
        // differ.
        B.EditDefaults([](USMInstance& Defaults)
                       { Defaults.AutoReceiveInput = ESMStateMachineInput::Player0; });
        return B.Build();
    }

    // Gives null when the instance or its node is missing, and the callers turn that into a fatal
    // failure. The state is the entry, so Start comes before its node instance is handed out.
    USMNodeInstance* StartedStateInstance(UClass* MachineClass, UObject* Context)
    {
        USMInstance* Instance = USMBlueprintUtils::CreateStateMachineInstance(MachineClass, Context, true);
        if (!Instance)
        {
            return nullptr;
        }
        Instance->Start();
        FSMNode_Base* Node = SMTest::Node(Instance, State);
        return Node ? Node->GetOrCreateNodeInstance() : nullptr;
    }

    FEngineTestFixture Game;
    // These pointers refer to objects that live in the fixture's world; nothing here owns them.
    UWorld* World = nullptr;
    APlayerController* First = nullptr;
    APlayerController* Second = nullptr;
    APawn* Pawn = nullptr;
    UClass* InputState = nullptr;
    FSMNodeHandle State;
    int32 Counter = 0;
};

TEST_F(SMInput, NodeInputGoesToTheChosenControllerAndIsPushedOnlyWithoutAPawnContext)
{
    struct FCase
    {
        const TCHAR* Name;
        ESMNodeInput Input;
        // False uses First itself as the context, true the pawn it possesses. Both lead to
        // controller 0 where the context decides.
        bool bPawnContext;
        int32 ExpectedController; // -1: no component
        bool bExpectPushed;
    };
    // The rows come in pairs that differ only in context: UseContextController ends at controller
    // 0 both times, but its component is pushed only when the context is the controller. Player1
    // picks controller 1 whatever the context is, and the pawn context again prevents the push.
    const FCase Cases[] = {
        {TEXT("disabled"), ESMNodeInput::Disabled, false, -1, false},
        {TEXT("context controller"), ESMNodeInput::UseContextController, false, 0, true},
        {TEXT("context pawn's controller"), ESMNodeInput::UseContextController, true, 0, false},
        {TEXT("second player, controller context"), ESMNodeInput::Player1, false, 1, true},
        {TEXT("second player, first player's pawn"), ESMNodeInput::Player1, true, 1, false},
        {TEXT("owning machine (player 0)"), ESMNodeInput::UseOwningStateMachine, false, 0, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The conditional operator needs one common type, and the pawn and controller pointers
        // have none without the casts.
        UObject* Context = Case.bPawnContext ? static_cast<UObject*>(Pawn) : static_cast<UObject*>(First);
        USMNodeInstance* Node = StartedStateInstance(MachineWithInputState(InputState, Case.Input), Context);
        ASSERT_NE(Node, nullptr);
        UInputComponent* Input = Node->GetInputComponent();
        if (Case.ExpectedController < 0)
        {
            EXPECT_EQ(Input, nullptr);
            continue;
        }
        ASSERT_NE(Input, nullptr);
        EXPECT_EQ(Input->GetOuter(), Node);
        APlayerController* Expected = Case.ExpectedController == 0 ? First : Second;
        APlayerController* Other = Case.ExpectedController == 0 ? Second : First;
        // A component that is not pushed still exists and belongs to the node; it is merely absent
        // from both stacks.
        EXPECT_EQ(Expected->IsInputComponentInStack(Input), Case.bExpectPushed);
        EXPECT_FALSE(Other->IsInputComponentInStack(Input));
        // The controllers are shared by all rows, so this row's component has to leave the stack
        // before the next row. The disabled row has no component and has already gone on to the
        // next one.
        Node->GetStateMachineInstance()->Shutdown();
    }
}

TEST_F(SMInput, OwningMachineInputTakesTheMachinesPriorityAndANativeClassNeverTakesInput)
{
    // The template asks for priority 1, but the expected value is read from the machine, whose own
    // InputPriority the builder leaves at its default.
    USMNodeInstance* Owned = StartedStateInstance(
        MachineWithInputState(InputState, ESMNodeInput::UseOwningStateMachine, 1), First);
    ASSERT_NE(Owned, nullptr);
    ASSERT_NE(Owned->GetInputComponent(), nullptr);
    EXPECT_EQ(Owned->GetInputComponent()->Priority, Owned->GetStateMachineInstance()->InputPriority);

    // The same setting and context gave the generated class a pushed component in the test above,
    // so the native class alone makes the difference.
    USMNodeInstance* Native = StartedStateInstance(
        MachineWithInputState(USMStateInstance::StaticClass(), ESMNodeInput::UseContextController), First);
    ASSERT_NE(Native, nullptr);
    EXPECT_EQ(Native->GetInputComponent(), nullptr);
}

TEST_F(SMInput, ShutdownTakesTheComponentOffTheStackAndReadinessStartsTheNextFrame)
{
    USMNodeInstance* Node =
        StartedStateInstance(MachineWithInputState(InputState, ESMNodeInput::Player0), First);
    ASSERT_NE(Node, nullptr);
    // Kept in a local because the shutdown clears the node's pointer while the later checks still
    // need the component.
    UInputComponent* Input = Node->GetInputComponent();
    ASSERT_NE(Input, nullptr);
    EXPECT_TRUE(Node->IsInitialized());
    // Being initialised is not enough for input events: the answer turns true only after the one
    // frame ticked below.
    EXPECT_FALSE(Node->IsInitializedAndReadyForInputEvents());
    Game.TickFrames(1);
    EXPECT_TRUE(Node->IsInitializedAndReadyForInputEvents());

    Node->GetStateMachineInstance()->Shutdown();
    EXPECT_EQ(Node->GetInputComponent(), nullptr);
    EXPECT_FALSE(First->IsInputComponentInStack(Input));
    EXPECT_FALSE(IsValid(Input));
    EXPECT_FALSE(Node->IsInitializedAndReadyForInputEvents());
}

TEST_F(SMInput, EnablingTwiceWithPushMovesTheSameComponentToTheTop)
{
    // The slot is both input and output: while it is null a call creates a component, and once it
    // is filled the call reuses that one.
    UInputComponent* Slot = nullptr;
    UObject* Owner = NewObject<USMTestContext>();
    FSMInputUtils::CreateInputComponent(First, Owner, Slot, 3, true, true);
    ASSERT_NE(Slot, nullptr);
    UInputComponent* Created = Slot;
    EXPECT_TRUE(Created->bBlockInput);
    UInputComponent* Later = NewObject<UInputComponent>(Owner);
    // Puts another component above Created. Without it Created would already be on top and the
    // second call would have nothing to move.
    First->PushInputComponent(Later);

    FSMInputUtils::CreateInputComponent(First, Owner, Slot, 3, true, true);
    EXPECT_EQ(Slot, Created);
    TArray<UInputComponent*> Stack;
    First->BuildInputStack(Stack);
    ASSERT_FALSE(Stack.IsEmpty());
    EXPECT_EQ(Stack[0], Created) << "top first";

    // Without the push the slot keeps its component too.
    FSMInputUtils::CreateInputComponent(First, Owner, Slot, 3, true, false);
    EXPECT_EQ(Slot, Created);
    // Removal nulls the slot, so the stack is checked through the copy in Created.
    FSMInputUtils::RemoveInputComponent(World, Slot);
    EXPECT_EQ(Slot, nullptr);
    EXPECT_FALSE(First->IsInputComponentInStack(Created));
    // Later was pushed by hand and not through the slot, so it has to be popped by hand.
    First->PopInputComponent(Later);
    Owner->MarkAsGarbage();
}

TEST_F(SMInput, ControllerFromContextFollowsPawnsAndOuters)
{
    EXPECT_EQ(FSMInputUtils::ControllerFromContext(First), First);
    EXPECT_EQ(FSMInputUtils::ControllerFromContext(Pawn), First);
    // An object inside the pawn leads through the pawn to its controller, one inside a controller
    // leads straight to it, and one with neither among its outers gives null.
    EXPECT_EQ(FSMInputUtils::ControllerFromContext(NewObject<USMTestContext>(Pawn)), First);
    EXPECT_EQ(FSMInputUtils::ControllerFromContext(NewObject<USMTestContext>(Second)), Second);
    EXPECT_EQ(FSMInputUtils::ControllerFromContext(NewObject<USMTestContext>()), nullptr);
    EXPECT_EQ(FSMInputUtils::ControllerFromContext(nullptr), nullptr);
}

TEST_F(SMInput, NodeInputFollowsTheContextPawnToItsNewController)
{
    USMNodeInstance* Node =
        StartedStateInstance(MachineWithInputState(InputState, ESMNodeInput::UseContextController), Pawn);
    ASSERT_NE(Node, nullptr);
    UInputComponent* Before = Node->GetInputComponent();
    ASSERT_NE(Before, nullptr);

    // No frame is ticked between the possession and the checks, so the component has to be
    // replaced while Possess runs. The old one becomes invalid instead of moving to the new
    // controller.
    Second->Possess(Pawn);
    UInputComponent* After = Node->GetInputComponent();
    ASSERT_NE(After, nullptr);
    EXPECT_NE(After, Before);
    EXPECT_FALSE(IsValid(Before));
    EXPECT_FALSE(Second->IsInputComponentInStack(After)) << "rebinding does not push";

    Node->GetStateMachineInstance()->Shutdown();
    EXPECT_EQ(Node->GetInputComponent(), nullptr);
    // Another possession gives any binding left after the shutdown its chance to make a component.
    First->Possess(Pawn);
    EXPECT_EQ(Node->GetInputComponent(), nullptr) << "the binding went with the shutdown";
}

TEST_F(SMInput, InstanceInputIsMadeAtInitialisationAndRebuiltWhenTheContextPawnRestarts)
{
    FSMGeneratedClassBuilder B(TEXT("BP_InputOwningMachine"));
    B.Entry(B.AddState(TEXT("Idle"), B.Root()));
    B.EditDefaults([](USMInstance& Defaults)
                   { Defaults.AutoReceiveInput = ESMStateMachineInput::UseContextController; });
    UClass* MachineClass = B.Build();

    // Neither instance is started in this test; the component is there straight after creation.
    USMInstance* OnController = USMBlueprintUtils::CreateStateMachineInstance(MachineClass, First, true);
    ASSERT_NE(OnController, nullptr);
    UInputComponent* Pushed = OnController->GetInputComponent();
    ASSERT_NE(Pushed, nullptr);
    EXPECT_TRUE(First->IsInputComponentInStack(Pushed));
    OnController->Shutdown();
    EXPECT_EQ(OnController->GetInputComponent(), nullptr);
    EXPECT_FALSE(First->IsInputComponentInStack(Pushed));

    USMInstance* OnPawn = USMBlueprintUtils::CreateStateMachineInstance(MachineClass, Pawn, true);
    ASSERT_NE(OnPawn, nullptr);
    UInputComponent* Before = OnPawn->GetInputComponent();
    ASSERT_NE(Before, nullptr);
    EXPECT_FALSE(First->IsInputComponentInStack(Before));
    // First stays in possession, so a new component can only come from the restart itself.
    Pawn->Restart();
    UInputComponent* After = OnPawn->GetInputComponent();
    ASSERT_NE(After, nullptr);
    EXPECT_NE(After, Before);
    EXPECT_FALSE(First->IsInputComponentInStack(After));

    OnPawn->Shutdown();
    Pawn->Restart();
    EXPECT_EQ(OnPawn->GetInputComponent(), nullptr) << "the restart binding went with the shutdown";
}
} // namespace
