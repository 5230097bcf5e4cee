// The state-machine component on an actor in a running world: created early, initialised at begin
// play (blocking or asynchronous), started when asked, ticked once per frame, stopped at end play.
#include "../SMTestSupport.h"

#include "Async/GameThreadTaskQueue.h"
#include "Component/SMStateMachineComponent.h"
#include "Engine/LatentActionManager.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "HAL/PlatformProcess.h"
#include "Instance/SMStateInstance.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

class ASMTestMachineActor : public AActor
{
    DECLARE_CLASS(ASMTestMachineActor, AActor)

public:
    ASMTestMachineActor()
    {
        Machine = CreateDefaultSubobject<USMStateMachineComponent>(TEXT("FSMComponent"));
    }

    USMStateMachineComponent* Machine = nullptr;
};

IMPLEMENT_CLASS(ASMTestMachineActor, "/Script/StateMachineRuntimeTests")
{
    REFLECT_PROPERTY(Class, Machine);
}

namespace
{
class SMStateMachineComponent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        StateClass =
            FSMNodeClassBuilder(TEXT("BP_ComponentLoggedState"), USMStateInstance::StaticClass())
                .Event(TEXT("OnStateBegin"),
                       [this](USMNodeInstance& S) { Log.Add(S.GetNodeName() + ".Begin"); })
                .EventWithDelta(TEXT("OnStateUpdate"),
                                [this](USMNodeInstance& S, float) { Log.Add(S.GetNodeName() + ".Update"); })
                .Event(TEXT("OnStateEnd"), [this](USMNodeInstance& S) { Log.Add(S.GetNodeName() + ".End"); })
                .Build();
        FSMGeneratedClassBuilder B(TEXT("BP_ComponentMachine"));
        B.Entry(B.AddState(TEXT("Idle"), B.Root(), StateClass));
        MachineClass = B.Build();
    }

    ASMTestMachineActor* Spawn(TFunction<void(USMStateMachineComponent&)> Configure)
    {
        FActorSpawnParameters Params;
        Params.CustomPreSpawnInitalization = [this, Configure](AActor* Actor)
        {
            USMStateMachineComponent& Component = *static_cast<ASMTestMachineActor*>(Actor)->Machine;
            Component.StateMachineClass = MachineClass;
            Configure(Component);
        };
        return Game.World()->SpawnActor<ASMTestMachineActor>(ASMTestMachineActor::StaticClass(),
                                                             FTransform::Identity, Params);
    }

    // Waits until the thread pool has posted the completion of an asynchronous initialisation.
    static void WaitForPostedCompletion()
    {
        while (FGameThreadTaskQueue::Get().GetNumPending() == 0)
        {
            FPlatformProcess::YieldThread();
        }
    }

    FEngineTestFixture Game;
    TArray<FString> Log;
    UClass* StateClass = nullptr;
    UClass* MachineClass = nullptr;
};
} // namespace

TEST_F(SMStateMachineComponent, BeginPlayInitialisesWithoutStartingAndTheTickUpdatesOncePerFrame)
{
    ASMTestMachineActor* Actor = Spawn([](USMStateMachineComponent&) {});
    ASSERT_NE(Actor, nullptr);
    USMStateMachineComponent* Component = Actor->Machine;
    USMInstance* Instance = Component->GetInstance();
    ASSERT_NE(Instance, nullptr);
    EXPECT_TRUE(Instance->IsInitialized());
    EXPECT_TRUE(Component->IsInstanceReady());
    EXPECT_EQ(Instance->GetOuter(), Actor);
    EXPECT_EQ(Instance->GetComponentOwner(), Component);
    EXPECT_FALSE(Instance->HasStarted());

    Game.TickFrames(2);
    EXPECT_TRUE(Log.IsEmpty());

    Component->Start();
    Game.TickFrames(3);
    EXPECT_EQ(Log, TArray<FString>({"Idle.Begin", "Idle.Update", "Idle.Update", "Idle.Update"}));

    // A second initialisation reuses the instance.
    Component->Initialize(nullptr);
    EXPECT_EQ(Component->GetInstance(), Instance);
}

TEST_F(SMStateMachineComponent, AnInstanceThatManagesItsOwnTickIsNotTickedByTheComponent)
{
    ASMTestMachineActor* Actor =
        Spawn([](USMStateMachineComponent& Component) { Component.bLetInstanceManageTick = true; });
    ASSERT_NE(Actor, nullptr);
    EXPECT_FALSE(Actor->Machine->CanInstanceTick());
    Actor->Machine->Start();
    Game.TickFrames(2);
    EXPECT_EQ(Log, TArray<FString>({"Idle.Begin", "Idle.Update", "Idle.Update"}));
}

TEST_F(SMStateMachineComponent, AsynchronousBeginPlayStartsOnlyAfterTheCompletion)
{
    ASMTestMachineActor* Actor = Spawn(
        [](USMStateMachineComponent& Component)
        {
            Component.BeginPlayInitializationMode = ESMThreadMode::Async;
            Component.bStartOnBeginPlay = true;
        });
    ASSERT_NE(Actor, nullptr);
    USMInstance* Instance = Actor->Machine->GetInstance();
    ASSERT_NE(Instance, nullptr);
    WaitForPostedCompletion();
    EXPECT_FALSE(Actor->Machine->IsInstanceReady());
    EXPECT_FALSE(Instance->HasStarted());

    Game.TickFrames(1);
    EXPECT_TRUE(Actor->Machine->IsInstanceReady());
    EXPECT_TRUE(Instance->IsInitialized());
    EXPECT_TRUE(Instance->HasStarted());
    ASSERT_FALSE(Log.IsEmpty());
    EXPECT_EQ(Log[0], FString("Idle.Begin"));
}

TEST_F(SMStateMachineComponent, ScriptFormOfAsynchronousInitialiseResumesTheWaitingGraphWhenReady)
{
    ASMTestMachineActor* Actor =
        Spawn([](USMStateMachineComponent& Component) { Component.bInitializeOnBeginPlay = false; });
    ASSERT_NE(Actor, nullptr);
    UObject* Waiting = NewObject<USMTestContext>(Game.World());
    const FLatentActionInfo Info(1, 11, TEXT("Missing"), Waiting);
    FLatentActionManager& Latent = Game.World()->GetLatentActionManager();
    Actor->Machine->K2_InitializeAsync(nullptr, Info);
    EXPECT_EQ(Latent.GetNumActionsForObject(FWeakObjectPtr(Waiting)), 1);
    USMInstance* Instance = Actor->Machine->GetInstance();
    ASSERT_NE(Instance, nullptr);
    WaitForPostedCompletion();
    EXPECT_TRUE(Instance->IsInitializingAsync());
    EXPECT_EQ(Instance->GetContext(), Actor) << "the context for initialisation stands in for null";
    Game.TickFrames(2);
    EXPECT_TRUE(Actor->Machine->IsInstanceReady());
    EXPECT_FALSE(Instance->IsInitializingAsync());
    EXPECT_EQ(Latent.GetNumActionsForObject(FWeakObjectPtr(Waiting)), 0) << "the action finished";
}

TEST_F(SMStateMachineComponent, EndPlayStopsWhenAskedAndShutdownReleasesTheInstance)
{
    ASMTestMachineActor* Actor = Spawn(
        [](USMStateMachineComponent& Component)
        {
            Component.bStopOnEndPlay = true;
            Component.bStartOnBeginPlay = true;
        });
    ASSERT_NE(Actor, nullptr);
    USMInstance* Instance = Actor->Machine->GetInstance();
    ASSERT_TRUE(Instance && Instance->HasStarted());
    Actor->Destroy();
    EXPECT_EQ(Log, TArray<FString>({"Idle.Begin", "Idle.End"}));
    EXPECT_FALSE(Instance->HasStarted());
}

TEST_F(SMStateMachineComponent, ShutdownKeepsTheInstanceOnlyWhenAskedTo)
{
    for (const bool bReuse : {false, true})
    {
        ASMTestMachineActor* Actor = Spawn([bReuse](USMStateMachineComponent& Component)
                                           { Component.bReuseInstanceAfterShutdown = bReuse; });
        ASSERT_NE(Actor, nullptr);
        USMInstance* Instance = Actor->Machine->GetInstance();
        Actor->Machine->Shutdown();
        EXPECT_FALSE(Instance->IsInitialized());
        EXPECT_EQ(Actor->Machine->GetInstance(), bReuse ? Instance : nullptr) << "reuse " << bReuse;
        Actor->Machine->Initialize(nullptr);
        EXPECT_TRUE(Actor->Machine->IsInitialized());
        EXPECT_EQ(Actor->Machine->GetInstance() == Instance, bReuse) << "reuse " << bReuse;
    }
}

TEST_F(SMStateMachineComponent, CopyingSettingsTakesTheListedFieldsOnly)
{
    USMStateMachineComponent* Source = NewObject<USMStateMachineComponent>();
    USMStateMachineComponent* Target = NewObject<USMStateMachineComponent>();
    Source->StateMachineClass = MachineClass;
    Source->bStartOnBeginPlay = true;
    Source->BeginPlayInitializationMode = ESMThreadMode::Async;
    Source->StateChangeAuthority = ESMNetworkConfigurationType::SM_Server;
    Source->ClientNetUpdateFrequency = 7.0f;
    Source->bLetInstanceManageTick = true;
    Source->bCalculateServerTimeForClients = false;
    Source->bAutomaticallyHandleNewConnections = false;
    Target->CopySettingsFromOtherComponent(Source);
    EXPECT_EQ(Target->StateMachineClass.Get(), MachineClass);
    EXPECT_TRUE(Target->bStartOnBeginPlay);
    EXPECT_EQ(Target->BeginPlayInitializationMode, ESMThreadMode::Async);
    EXPECT_EQ(Target->StateChangeAuthority, ESMNetworkConfigurationType::SM_Server);
    EXPECT_EQ(Target->ClientNetUpdateFrequency, 7.0f);
    EXPECT_FALSE(Target->bLetInstanceManageTick);
    EXPECT_TRUE(Target->bCalculateServerTimeForClients);
    EXPECT_TRUE(Target->bAutomaticallyHandleNewConnections);
    Target->CopySettingsFromOtherComponent(nullptr);
    EXPECT_TRUE(Target->bStartOnBeginPlay);
    Source->MarkAsGarbage();
    Target->MarkAsGarbage();
}

TEST_F(SMStateMachineComponent, TheInstancesEventsReachTheRelayHandlersByName)
{
    ASMTestMachineActor* Actor = Spawn([](USMStateMachineComponent&) {});
    ASSERT_NE(Actor, nullptr);
    USMStateMachineComponent* Component = Actor->Machine;
    USMInstance* Instance = Component->GetInstance();
    ASSERT_NE(Instance, nullptr);

    struct Case
    {
        const FMulticastScriptDelegate* InstanceEvent;
        const TCHAR* Handler;
    };
    const Case Cases[] = {
        {&Instance->OnStateMachineStartedEvent, TEXT("Internal_OnStateMachineStarted")},
        {&Instance->OnStateMachineUpdatedEvent, TEXT("Internal_OnStateMachineUpdated")},
        {&Instance->OnStateMachineStoppedEvent, TEXT("Internal_OnStateMachineStopped")},
        {&Instance->OnStateMachineShutdownEvent, TEXT("Internal_OnStateMachineShutdown")},
        {&Instance->OnStateMachineTransitionTakenEvent, TEXT("Internal_OnStateMachineTransitionTaken")},
        {&Instance->OnStateMachineStateChangedEvent, TEXT("Internal_OnStateMachineStateChanged")},
        {&Instance->OnStateMachineStateStartedEvent, TEXT("Internal_OnStateMachineStateStarted")},
    };
    for (const Case& Each : Cases)
    {
        EXPECT_TRUE(Each.InstanceEvent->Contains(Component, FName(Each.Handler))) << Each.Handler;
        EXPECT_NE(Component->FindFunction(FName(Each.Handler)), nullptr) << Each.Handler;
    }

    // A call by name relays to the component's own event, as the instance's broadcast does.
    FGeneratedClassBuilder ListenerClass(UObject::StaticClass(), TEXT("BP_ComponentRelayListener_C"));
    ListenerClass.AddFunction(TEXT("HandleStarted"),
                              [this](UObject*, USMInstance*) { Log.Add(TEXT("Started")); },
                              {TEXT("Instance")});
    UObject* Listener = NewObject<UObject>(nullptr, ListenerClass.Finish());
    FScriptDelegate Binding;
    Binding.BindUFunction(Listener, FName(TEXT("HandleStarted")));
    Component->OnStateMachineStartedEvent.Add(Binding);
    EXPECT_TRUE(CallFunctionByName(Component, FName(TEXT("Internal_OnStateMachineStarted")), Instance));
    EXPECT_EQ(Log, TArray<FString>({"Started"}));
    Log.Reset();
    Component->Start();
    EXPECT_TRUE(Log.Contains(TEXT("Started"))) << "the instance's start reaches the same relay";
    Listener->MarkAsGarbage();
}
