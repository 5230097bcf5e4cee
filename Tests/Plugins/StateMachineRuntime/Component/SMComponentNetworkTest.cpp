// The state-machine component between a server world and client worlds linked by loopback
// connections: transactions are queued, batched and sent at the network rate; a client holds what
// it receives until its replicated instance is ready; a full synchronisation replaces what it
// holds; the server trusts only the owning connection and applies only changes its instance can
// make. Standalone, nothing is queued.
#include "../SMTestSupport.h"

#include "Component/SMStateMachineComponent.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Nodes/SMStateMachine.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/NetTestWorlds.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

// Carries the component as a default subobject, so it already exists when the pre-spawn callbacks
// run and they can configure it before play begins.
class ASMNetMachineActor : public AActor
{
    DECLARE_CLASS(ASMNetMachineActor, AActor)

public:
    // The subobject's name is part of the refusal messages the tests look for, such as "Refused
    // SERVER_Start on FSMComponent".
    ASMNetMachineActor() { Machine = CreateDefaultSubobject<USMStateMachineComponent>(TEXT("FSMComponent")); }

    USMStateMachineComponent* Machine = nullptr;
};

IMPLEMENT_CLASS(ASMNetMachineActor, "/Script/StateMachineRuntimeTests")
{
    REFLECT_PROPERTY(Class, Machine);
}

// An instance class with a remote call of its own.
class USMNetPingInstance : public USMInstance
{
    DECLARE_CLASS(USMNetPingInstance, USMInstance)

public:
    // Records the side on which the body ran, for example "Server:ServerPing 7". An instance
    // without a world is counted as the server side.
    void ServerPing_Implementation(int32 Value)
    {
        const UWorld* World = GetWorld();
        const FString Side =
            World && World->GetNetMode() == NM_Client ? FString(TEXT("Client")) : FString(TEXT("Server"));
        FTestScope::Get().Events().Add(FString::Printf("%s:ServerPing %d", *Side, Value));
    }
};

IMPLEMENT_CLASS(USMNetPingInstance, "/Script/StateMachineRuntimeTests")
{
    // The flags make this a reliable call that is executed on the server, so a client that uses
    // CallRemote sends it instead of running it locally.
    Class.Function(TEXT("ServerPing"), &USMNetPingInstance::ServerPing_Implementation, {TEXT("Value")},
                   FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
}

namespace
{
using FConfigure = TFunction<void(USMStateMachineComponent&)>;

// "SERVER_ActivateStates x1" per waiting bunch: the call and how many transactions it carries.
TArray<FString> Calls(const UNetConnection* Connection)
{
    TArray<FString> Result;
    for (const FNetBunch& Bunch : Connection->GetIncoming())
    {
        // Bunches that carry no function are not calls and are left out of the list.
        if (!Bunch.Function)
        {
            continue;
        }
        FString Call = Bunch.Function->GetName();
        // The server calls name their arrays by what they carry; the client calls "Transactions".
        for (const TCHAR* Name : {TEXT("Transactions"), TEXT("StateTransactions"), TEXT("TransitionTransactions")})
        {
            if (const FArrayProperty* Array = CastField<FArrayProperty>(Bunch.Function->FindPropertyByName(Name)))
            {
                // The array is read straight from the bunch's parameter block, so a waiting call
                // can be inspected without being delivered. Two transitions in one call give
                // "SERVER_TakeTransitions x2".
                Call += FString::Printf(" x%d", Array->Num(Array->ContainerPtrToValuePtr(Bunch.Parms->Get())));
                // One count per call is enough. A call with none of the three arrays, such as
                // SERVER_Shutdown, keeps its bare name.
                break;
            }
        }
        Result.Add(Call);
    }
    return Result;
}

// Keeps the order of the queue, which is what the tests compare. Each entry is dereferenced, so
// the queue must hold no null pointers.
TArray<ESMTransactionType> Types(const TArray<TSharedPtr<FSMTransaction_Base>>& Queue)
{
    TArray<ESMTransactionType> Result;
    for (const TSharedPtr<FSMTransaction_Base>& Entry : Queue)
    {
        Result.Add(Entry->TransactionType);
    }
    return Result;
}

// The names of the root's active states, in order.
FString ActiveStates(USMInstance* Instance)
{
    FString Result;
    if (!Instance)
    {
        // A text of its own keeps a missing instance apart from one without active states, which
        // gives an empty string.
        return TEXT("(no instance)");
    }
    for (const FSMState_Base* State : Instance->GetRootStateMachine().GetActiveStates())
    {
        Result += (Result.IsEmpty() ? FString() : FString(TEXT(","))) + State->GetNodeName();
    }
    return Result;
}

// One server actor and a copy of it per client, all running the same machine. A test calls
// StartServer first, because Connect uses the settings and the server actor stored there, and then
// drives the worlds frame by frame.
class SMComponentNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // The machine is a chain from A over B to C, plus a state Side with no transitions. Side
        // can become active only when a test asks for it, which makes it a clear mark of a
        // replicated state change.
        FSMGeneratedClassBuilder B(TEXT("BP_NetMachine"));
        A = B.AddState(TEXT("A"), B.Root());
        Bh = B.AddState(TEXT("B"), B.Root());
        C = B.AddState(TEXT("C"), B.Root());
        Side = B.AddState(TEXT("Side"), B.Root());
        AB = B.AddTransition(A, Bh);
        BC = B.AddTransition(Bh, C);
        // Only the first client's copy takes these on its own.
        B.Condition(AB, [this](USMInstance& I) { return bGoAB && I.GetWorld() == Net.Client(0); });
        // The flag is tested before the world, so the first client is not looked up until a test
        // has set the flag, and by then that client exists.
        B.Condition(BC, [this](USMInstance& I) { return bGoBC && I.GetWorld() == Net.Client(0); });
        B.Entry(A);
        MachineClass = B.Build();
    }

    // The defaults are written first and Configure runs last, so a test can override any of them,
    // the machine class included. All of it happens before the actor is spawned, so the component
    // has its settings when play begins.
    ASMNetMachineActor* Spawn(UWorld* World, const FConfigure& Configure)
    {
        FActorSpawnParameters Params;
        Params.CustomPreSpawnInitalization = [this, Configure](AActor* Actor)
        {
            USMStateMachineComponent& Component = *static_cast<ASMNetMachineActor*>(Actor)->Machine;
            Component.StateMachineClass = MachineClass;
            Component.bStartOnBeginPlay = true;
            Component.bUseOwnerNetUpdateFrequency = false;
            // The server sends up to a hundred times a second, practically each frame, while a
            // client sends once a second. The slow client rate gives tests time to queue several
            // changes and see them leave as one batch.
            Component.ServerNetUpdateFrequency = 100.0f;
            Component.ClientNetUpdateFrequency = 1.0f;
            Component.NetworkTickConfiguration = ESMNetworkConfigurationType::SM_ClientAndServer;
            if (Configure)
            {
                Configure(Component);
            }
        };
        return World->SpawnActor<ASMNetMachineActor>(ASMNetMachineActor::StaticClass(), FTransform::Identity,
                                                     Params);
    }

    // A server actor and its copy on a new client (owned or a simulated proxy); the client's
    // world plays when asked.
    int32 Connect(bool bOwned, bool bBeginPlay = true)
    {
        // The client's copy is spawned with the server's settings and then tied to the server
        // actor by opening a channel. One actor is added per client, so ClientActors has to stay
        // in step with the client numbers.
        const int32 Client = Net.AddClient();
        ClientActors.Add(Spawn(Net.Client(Client), Settings));
        EXPECT_TRUE(Net.OpenChannel(Client, ServerActor, ClientActors[Client], bOwned));
        // Without this the client's world has not begun play. Its component cannot initialise its
        // instance then, and holds back whatever arrives.
        if (bBeginPlay)
        {
            Net.BeginClientPlay(Client);
        }
        return Client;
    }

    void StartServer(const FConfigure& InSettings)
    {
        // Kept so that Connect can give the client copies the same configuration as the server's
        // actor.
        Settings = InSettings;
        ServerActor = Spawn(Net.Server(), Settings);
    }

    // Ticks the first client alone until it has sent something to the server (at most Limit
    // frames; the server ticks in between).
    bool TickUntilClientSends(int32 Limit = 200)
    {
        const double Step = Game.GetLoop().GetFixedStep();
        for (int32 Frame = 0; Frame < Limit; ++Frame)
        {
            // The client's world is ticked on its own and the server's end is examined before the
            // game ticks. In the other order the server would consume the calls before they could
            // be seen, so on true they are still waiting there.
            Net.Client(0)->Tick(LEVELTICK_All, Step);
            if (!Net.ServerEnd(0)->GetIncoming().IsEmpty())
            {
                return true;
            }
            Game.Tick(Step);
        }
        // Nothing was sent within the limit. Callers assert on the result, since the checks that
        // follow need a waiting call.
        return false;
    }

    USMStateMachineComponent* ServerMachine() const { return ServerActor->Machine; }
    USMStateMachineComponent* ClientMachine(int32 Index = 0) const { return ClientActors[Index]->Machine; }
    // Looks the node up in the component's own instance, which must exist by now. The same node
    // has the same path GUID on server and client, so the value can be sent from one side to name
    // the node on the other.
    FGuid PathOf(USMStateMachineComponent* Component, FSMNodeHandle Handle) const
    {
        return SMTest::Node(Component->GetInstance(), Handle)->GetPathGuid();
    }

    FEngineTestFixture Game;
    // Built from Game, so it has to be declared after it. Members are constructed in order of
    // declaration and destroyed in reverse, so the net worlds also go before the fixture they use.
    FNetTestWorlds Net{Game};
    UClass* MachineClass = nullptr;
    FSMNodeHandle A, Bh, C, Side, AB, BC;
    bool bGoAB = false;
    bool bGoBC = false;
    FConfigure Settings;
    ASMNetMachineActor* ServerActor = nullptr;
    TArray<ASMNetMachineActor*> ClientActors;
};

void ClientDriven(USMStateMachineComponent& Component)
{
    Component.StateChangeAuthority = ESMNetworkConfigurationType::SM_Client;
}

void ServerDriven(USMStateMachineComponent& Component)
{
    Component.StateChangeAuthority = ESMNetworkConfigurationType::SM_Server;
}

FConfigure ServerDrivenMachineOf(UClass* MachineClass)
{
    return [MachineClass](USMStateMachineComponent& Component)
    {
        ServerDriven(Component);
        // Works because Spawn calls the configuration after setting its own default class.
        Component.StateMachineClass = MachineClass;
    };
}

// A machine whose entry is a reference ("Nested") to a machine of one state ("Inner"); with
// bReplicate the reference is replicated to clients.
UClass* MachineWithReference(const TCHAR* OuterName, const TCHAR* InnerName, bool bReplicate,
                             FSMNodeHandle& OutNested)
{
    FSMGeneratedClassBuilder Inner(InnerName);
    Inner.Entry(Inner.AddState(TEXT("Inner"), Inner.Root()));
    UClass* InnerClass = Inner.Build();
    FSMGeneratedClassBuilder Outer(OuterName);
    // The handle belongs to the outer class, so callers must resolve it in an instance of that
    // class and not in the referenced one.
    OutNested = Outer.AddReference(TEXT("Nested"), Outer.Root(), InnerClass);
    Outer.Entry(OutNested).EditReferenceTemplate(OutNested, [bReplicate](USMInstance& Template)
                                                 { Template.bCanReplicateAsReference = bReplicate; });
    return Outer.Build();
}
} // namespace

TEST_F(SMComponentNetwork, ClientStartReplicatesTheInstanceAndStartsTheServer)
{
    StartServer(ClientDriven);
    Connect(true);
    EXPECT_FALSE(ServerMachine()->GetInstance()->HasStarted()); // the owning client starts it
    // Longer than the client's interval of one second, so its queued start has been sent and has
    // reached the server by the end.
    Net.AdvanceSeconds(1.5);
    USMInstance* OnClient = ClientMachine()->GetInstance();
    ASSERT_NE(OnClient, nullptr);
    // The client must have an instance object of its own, since both worlds live in this one
    // process and sharing the server's object would hide a replication error.
    EXPECT_NE(OnClient, ServerMachine()->GetInstance());
    EXPECT_EQ(OnClient->GetContext(), ClientActors[0]);
    EXPECT_TRUE(ClientMachine()->IsInitialized());
    EXPECT_EQ(ActiveStates(OnClient), TEXT("A"));
    EXPECT_EQ(ActiveStates(ServerMachine()->GetInstance()), TEXT("A"));
}

TEST_F(SMComponentNetwork, ClientChangesReachTheServerAndComeBackInBatchOrder)
{
    StartServer(ClientDriven);
    Connect(true);
    Net.AdvanceSeconds(1.5);
    USMStateMachineComponent* Client = ClientMachine();
    Client->NetActivateState(PathOf(Client, Side), true, false, true);
    // The two conditions are opened one frame apart, so the client takes A to B and then B to C as
    // two separate transitions.
    bGoAB = true;
    Net.Frame();
    bGoBC = true;
    Net.Frame();
    Client->NetActivateState(PathOf(Client, Side), false, false, true);
    EXPECT_EQ(ActiveStates(Client->GetInstance()), TEXT("C"));
    EXPECT_EQ(Types(Client->GetPendingTransactions()),
              (TArray<ESMTransactionType>{ESMTransactionType::SM_State, ESMTransactionType::SM_Transition,
                                          ESMTransactionType::SM_Transition, ESMTransactionType::SM_State}));

    // Neighbours of the same kind are merged and the order of kinds is kept. State, transition,
    // transition, state leaves as three calls carrying 1, 2 and 1 entries. The two state changes
    // stay apart, since joining them would move one across the transitions.
    ASSERT_TRUE(TickUntilClientSends());
    EXPECT_EQ(Calls(Net.ServerEnd(0)),
              (TArray<FString>{TEXT("SERVER_ActivateStates x1"), TEXT("SERVER_TakeTransitions x2"),
                               TEXT("SERVER_ActivateStates x1")}));
    EXPECT_TRUE(Client->GetPendingTransactions().IsEmpty());

    // One tick of the game lets the server apply the batch and send it back. The calls then wait
    // at the client's end, where they can still be read.
    Game.Tick(Game.GetLoop().GetFixedStep());
    EXPECT_EQ(Calls(Net.ClientEnd(0)),
              (TArray<FString>{TEXT("CLIENT_ActivateStates x1"), TEXT("CLIENT_TakeTransitions x2"),
                               TEXT("CLIENT_ActivateStates x1")}));
    EXPECT_EQ(ActiveStates(ServerMachine()->GetInstance()), TEXT("C"));

    // The owning client made these changes already: they come back without being applied again.
    const FDateTime StartedC = SMTest::Node<FSMState_Base>(Client->GetInstance(), C)->GetStartTime();
    // Now the client receives its own changes. Entering C a second time would give it a new start
    // time, so an unchanged start time shows that the changes were recognised and not repeated.
    Net.Frames(2);
    EXPECT_EQ(ActiveStates(Client->GetInstance()), TEXT("C"));
    EXPECT_EQ(SMTest::Node<FSMState_Base>(Client->GetInstance(), C)->GetStartTime(), StartedC);
    EXPECT_FALSE(Game.Log().Contains("dropped"));
}

TEST_F(SMComponentNetwork, ClientShutdownEndsThePassAndWhatFollowsWaitsForTheNextSend)
{
    StartServer(ClientDriven);
    Connect(true);
    Net.AdvanceSeconds(1.5);
    USMStateMachineComponent* Client = ClientMachine();
    Client->NetActivateState(PathOf(Client, Side), true, false, true);
    Client->Shutdown();
    Client->Stop();
    // The requests are all queued, even the stop that comes after the shutdown. The cut is made
    // when the queue is sent.
    EXPECT_EQ(Types(Client->GetPendingTransactions()),
              (TArray<ESMTransactionType>{ESMTransactionType::SM_State, ESMTransactionType::SM_Shutdown,
                                          ESMTransactionType::SM_Stop}));

    ASSERT_TRUE(TickUntilClientSends());
    EXPECT_EQ(Calls(Net.ServerEnd(0)),
              (TArray<FString>{TEXT("SERVER_ActivateStates x1"), TEXT("SERVER_Shutdown")}));
    // The shutdown was the last call of this pass, so the stop is still queued and in its place.
    EXPECT_EQ(Types(Client->GetPendingTransactions()),
              (TArray<ESMTransactionType>{ESMTransactionType::SM_Stop}));

    // Lets the server consume the first batch. Its incoming list has to be empty, or
    // TickUntilClientSends would return at once because of the old calls.
    Game.Tick(Game.GetLoop().GetFixedStep());
    ASSERT_TRUE(TickUntilClientSends());
    EXPECT_EQ(Calls(Net.ServerEnd(0)), (TArray<FString>{TEXT("SERVER_Stop")}));
}

TEST_F(SMComponentNetwork, TransactionsThatArriveBeforeTheClientInstanceIsReadyAreAppliedAfterIt)
{
    // Without the full synchronisation a new connection gets, which would replace them.
    StartServer(
        [](USMStateMachineComponent& Component)
        {
            ServerDriven(Component);
            Component.bAutomaticallyHandleNewConnections = false;
        });
    // Queued before any client is connected, so it has to wait and reach the client after the
    // server's start.
    ServerMachine()->NetActivateState(PathOf(ServerMachine(), Side), true, false, true);
    Connect(true, false);
    Net.Frames(3);
    USMStateMachineComponent* Client = ClientMachine();
    ASSERT_NE(Client->GetInstance(), nullptr);
    EXPECT_FALSE(Client->GetInstance()->IsInitialized()); // its world has not begun play
    // The transactions are held in the order in which the server queued them. That order matters
    // when they are applied: the start enters A, and the state change then adds Side, which gives
    // "A,Side".
    EXPECT_EQ(Types(Client->GetHeldTransactions()),
              (TArray<ESMTransactionType>{ESMTransactionType::SM_FullSync, ESMTransactionType::SM_Start,
                                          ESMTransactionType::SM_State}));

    Net.BeginClientPlay(0);
    Net.Frame();
    EXPECT_TRUE(Client->IsInitialized());
    EXPECT_TRUE(Client->GetHeldTransactions().IsEmpty());
    EXPECT_TRUE(Client->GetInstance()->HasStarted());
    EXPECT_EQ(ActiveStates(Client->GetInstance()), TEXT("A,Side"));
}

TEST_F(SMComponentNetwork, FullSynchronisationReplacesWhatTheClientHolds)
{
    StartServer(ServerDriven);
    ServerMachine()->NetActivateState(PathOf(ServerMachine(), Side), true, false, true);
    ServerMachine()->NetActivateState(PathOf(ServerMachine(), A), false, false, true);
    // Comes after both state changes, so its record already contains them: Side active, A no
    // longer.
    ServerMachine()->NetRequestFullSync();
    Connect(true, false);
    Net.Frames(3);
    USMStateMachineComponent* Client = ClientMachine();
    // The start and the two state changes are gone from the held list. Fatal, because the next
    // line casts the first entry to the type checked here.
    ASSERT_EQ(Types(Client->GetHeldTransactions()),
              (TArray<ESMTransactionType>{ESMTransactionType::SM_FullSync}));
    EXPECT_TRUE(static_cast<const FSMFullSyncTransaction&>(*Client->GetHeldTransactions()[0]).bHasStarted);

    Net.BeginClientPlay(0);
    Net.Frame();
    EXPECT_TRUE(Client->GetInstance()->HasStarted());
    // Side alone shows that the states came from the record. Had the instance gone through a
    // normal start, its entry state A would be active as well.
    EXPECT_EQ(ActiveStates(Client->GetInstance()), TEXT("Side"));
    EXPECT_TRUE(Client->GetHeldTransactions().IsEmpty());
}

TEST_F(SMComponentNetwork, ServerTimesATransitionByTheStateItActuallyLeft)
{
    StartServer(ServerDriven);
    Connect(true);
    USMStateMachineComponent* Server = ServerMachine();
    // A is given a head start of 30 frames before Side becomes active, and both then run for
    // another 15. Their times differ clearly, so a time taken from the wrong state cannot match by
    // chance.
    Net.Frames(30);
    Server->NetActivateState(PathOf(Server, Side), true, false, true);
    Net.Frames(15);
    struct FCase
    {
        const char* Name;
        TArray<FSMNodeHandle> Additional;
        FSMNodeHandle TimedBy;
    };
    // Without additional GUIDs, or with C as the only one, the transition is timed by A, where AB
    // begins. With two, the first one names the state that was left: {Side, C} is timed by Side.
    const FCase Cases[] = {
        {"no additional guids", {}, A}, {"one additional guid", {C}, A}, {"two", {Side, C}, Side}};
    for (const FCase& Case : Cases)
    {
        FSMTransitionTransaction Transaction;
        Transaction.BaseGuid = PathOf(Server, AB);
        for (const FSMNodeHandle& Handle : Case.Additional)
        {
            Transaction.AdditionalGuids.Add(PathOf(Server, Handle));
        }
        Server->NetTakeTransition(Transaction);
    }
    Game.Tick(Game.GetLoop().GetFixedStep());
    // The three transitions must travel in one call, so a single bunch holds all results. The
    // reference taken below stays valid because nothing ticks or delivers after this point.
    ASSERT_EQ(Calls(Net.ClientEnd(0)).Num(), 1);
    const FNetBunch& Bunch = Net.ClientEnd(0)->GetIncoming()[0];
    const FProperty* Parameter = Bunch.Function->FindPropertyByName(TEXT("Transactions"));
    const TArray<FSMTransitionTransaction>& Sent =
        *Parameter->ContainerPtrToValuePtr<TArray<FSMTransitionTransaction>>(Bunch.Parms->Get());
    ASSERT_EQ(Sent.Num(), 3);
    // Guards the test itself: if the two times were nearly equal, the comparisons below could not
    // tell the states apart.
    EXPECT_GT(SMTest::Node<FSMState_Base>(Server->GetInstance(), A)->TimeInState,
              SMTest::Node<FSMState_Base>(Server->GetInstance(), Side)->TimeInState + 0.2f);
    for (int32 Index = 0; Index < 3; ++Index)
    {
        SCOPED_TRACE(Cases[Index].Name);
        EXPECT_FLOAT_EQ(
            Sent[Index].ActiveTime,
            SMTest::Node<FSMState_Base>(Server->GetInstance(), Cases[Index].TimedBy)->TimeInState);
        // An exact comparison with the current time holds only while the clock stands still
        // between sending and checking, so no frame may be run before this loop.
        EXPECT_EQ(Sent[Index].Timestamp, FDateTime::UtcNow());
    }
}

TEST_F(SMComponentNetwork, ClientThatJoinsLateGetsTheRunningStatesByFullSynchronisation)
{
    StartServer(ServerDriven);
    ServerMachine()->NetActivateState(PathOf(ServerMachine(), Side), true, false, true);
    Net.Frames(5);
    // The queue drains even with no client connected. The client that joins afterwards therefore
    // cannot get the earlier state change from it, and depends on the full synchronisation.
    EXPECT_TRUE(ServerMachine()->GetPendingTransactions().IsEmpty());
    Connect(true);
    Net.Frames(4);
    EXPECT_EQ(ServerMachine()->CurrentActorChannels.Num(), 1);
    EXPECT_TRUE(ClientMachine()->GetInstance()->HasStarted());
    EXPECT_EQ(ActiveStates(ClientMachine()->GetInstance()), TEXT("A,Side"));
}

TEST_F(SMComponentNetwork, RemoteCallsOfAnInstanceTravelThroughTheActorOfItsComponent)
{
    FSMGeneratedClassBuilder B(TEXT("BP_NetPingMachine"), USMNetPingInstance::StaticClass());
    B.Entry(B.AddState(TEXT("Only"), B.Root()));
    UClass* PingClass = B.Build();
    StartServer(ServerDrivenMachineOf(PingClass));
    Connect(true);
    Net.Frames(3);
    USMInstance* OnClient = ClientMachine()->GetInstance();
    ASSERT_NE(OnClient, nullptr);
    EXPECT_TRUE(UNetDriver::CallRemote(OnClient, TEXT("ServerPing"), 7));
    // Without a component there is no actor to travel through: the call is not sent.
    USMInstance* Loose = USMBlueprintUtils::CreateStateMachineInstance(PingClass, ClientActors[0], true);
    ASSERT_NE(Loose, nullptr);
    // The call returns true here as well, so its result does not tell whether anything was sent.
    // The event list below does: it contains 7 and not 8.
    EXPECT_TRUE(UNetDriver::CallRemote(Loose, TEXT("ServerPing"), 8));
    Net.Frames(2);
    EXPECT_EQ(FTestScope::Get().Events().Events, (TArray<FString>{TEXT("Server:ServerPing 7")}));
}

TEST_F(SMComponentNetwork, ServerRefusesACallFromAConnectionThatDoesNotOwnTheComponent)
{
    StartServer(ClientDriven);
    Connect(true);
    // A second client whose copy is a simulated proxy. Its connection has a channel for the actor
    // but does not own it.
    const int32 Other = Connect(false);
    // The frames run in this test have to stay within the client's interval of one second. After
    // that the owning client would send its own start, and the last check could no longer show
    // that the refused call had no effect.
    Net.Frames(2);
    FSMTransaction_Base Start(ESMTransactionType::SM_Start);
    ClientMachine(Other)->SERVER_Start(Start);
    Net.Frames(2);
    EXPECT_TRUE(Game.Log().Contains("LogNet: Warning: Refused SERVER_Start on FSMComponent: the calling "
                                    "connection does not own the actor"));
    EXPECT_FALSE(ServerMachine()->GetInstance()->HasStarted());
}

TEST_F(SMComponentNetwork, ServerDropsTransactionsItsInstanceCannotApply)
{
    StartServer(ClientDriven);
    Connect(true);
    Net.AdvanceSeconds(1.5);
    ASSERT_EQ(ActiveStates(ServerMachine()->GetInstance()), TEXT("A"));
    USMStateMachineComponent* Client = ClientMachine();
    // An arbitrary GUID that stands for a node the machine does not have.
    const FGuid Unknown(1, 2, 3, 4);

    struct FCase
    {
        const char* Name;
        TFunction<void()> Send;
        const char* Logged;
    };
    // The rows call the SERVER_ functions directly and bypass the client's queue, so two frames
    // are enough and no send interval has to pass. The server stays in A after each row, which
    // lets the rows share one set-up.
    const FCase Cases[] = {
        {"unknown transition",
         [&]
         {
             FSMTransitionTransaction T;
             T.BaseGuid = Unknown;
             Client->SERVER_TakeTransitions({T});
         },
         "transition dropped: the instance has no transition"},
        {"transition from a state that is not active",
         [&]
         {
             FSMTransitionTransaction T;
             // BC is a real transition of the machine, but it leaves B while the server is in A.
             // The client's path GUID is accepted as known, and the change fails on the inactive
             // state.
             T.BaseGuid = PathOf(Client, BC);
             Client->SERVER_TakeTransitions({T});
         },
         "dropped: its state B is not active"},
        {"unknown state",
         [&]
         {
             FSMActivateStateTransaction T;
             T.BaseGuid = Unknown;
             T.bIsActive = true;
             Client->SERVER_ActivateStates({T});
         },
         "state change dropped: the instance has no state"},
        {"start of a running instance",
         [&] { Client->SERVER_Start(FSMTransaction_Base(ESMTransactionType::SM_Start)); },
         "SM_Start dropped: the instance cannot make this change now"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Case.Send();
        Net.Frames(2);
        // The log keeps growing over the rows, so each expected text has to be different. A
        // repeated one would be found in an earlier row's output.
        EXPECT_TRUE(Game.Log().Contains(Case.Logged));
        EXPECT_EQ(ActiveStates(ServerMachine()->GetInstance()), TEXT("A"));
    }
}

// Transition calls a client built itself on its own connection: the component's call sent to the
// actor, without its transactions, or with the parameters of a smaller call. Each is refused on
// arrival and the server's instance stays where it was.
TEST_F(SMComponentNetwork, ServerRefusesForgedTransitionCallsThatDoNotFitTheirTarget)
{
    StartServer(ClientDriven);
    Connect(true);
    Net.AdvanceSeconds(1.5);
    ASSERT_EQ(ActiveStates(ServerMachine()->GetInstance()), TEXT("A"));
    // RequestFullSync is here to supply a parameter block of another layout. It is not called.
    const UFunction* TakeTransitions = ServerMachine()->FindFunction(TEXT("SERVER_TakeTransitions"));
    const UFunction* RequestFullSync = ServerMachine()->FindFunction(TEXT("SERVER_RequestFullSync"));
    ASSERT_TRUE(TakeTransitions && RequestFullSync);
    struct FCase
    {
        const char* Name;
        UObject* Target;
        const UFunction* BlockOf; // null: no parameter block
        const char* Why;
    };
    // The function is the same in each row, while the target or the parameter block is wrong. Each
    // row expects a reason of its own, so a call refused on the wrong ground fails the test too.
    const FCase Cases[] = {
        {"sent to the actor", ServerActor, TakeTransitions, "the function is not one of the object's class"},
        {"no parameter block", ServerMachine(), nullptr, "the call carries no parameters"},
        {"the parameters of a smaller call", ServerMachine(), RequestFullSync,
         "its parameters are not laid out for the function"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The bunch is assembled by hand, since a call made through the component would fill in a
        // matching target and parameters. Without BlockOf, Parms stays unset.
        FNetBunch Bunch;
        Bunch.Target = Case.Target;
        Bunch.Function = TakeTransitions;
        if (Case.BlockOf)
        {
            Bunch.Parms = MakeShared<FNetParamBlock>(Case.BlockOf);
        }
        // Sent from the first client's end, which owns the actor. Ownership is therefore not what
        // gets the call refused, and the checks on target and parameters are reached.
        Net.ClientEnd(0)->SendToPeer(MoveTemp(Bunch));
        Net.Frames(2);
        EXPECT_TRUE(Game.Log().Contains(FString::Printf(
            "LogNet: Warning: Refused SERVER_TakeTransitions on %s: %s", *Case.Target->GetName(), Case.Why)))
            << *Game.Log().Text();
        EXPECT_EQ(ActiveStates(ServerMachine()->GetInstance()), TEXT("A"));
    }
}

TEST_F(SMComponentNetwork, SendRateThatIsNotPositiveCountsAsOneSendInTenSeconds)
{
    struct FCase
    {
        float ServerRate;
        bool bUseOwner;
        float OwnerRate;
        double ExpectedSeconds;
    };
    // The interval is one divided by the rate: 2 gives 0.5 seconds and 4 gives 0.25. Zero and -3
    // both give 10. In the last two rows the owner's rate counts and the component's 50 is
    // ignored, so an owner rate of 0 also ends in 10 seconds.
    const FCase Cases[] = {{0.0f, false, 100.0f, 10.0},
                           {-3.0f, false, 100.0f, 10.0},
                           {2.0f, false, 100.0f, 0.5},
                           {50.0f, true, 0.0f, 10.0},
                           {50.0f, true, 4.0f, 0.25}};
    int32 Index = 0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Index++);
        ASMNetMachineActor* Actor = Spawn(Net.Server(),
                                          [&Case](USMStateMachineComponent& Component)
                                          {
                                              ServerDriven(Component);
                                              Component.ServerNetUpdateFrequency = Case.ServerRate;
                                              Component.bUseOwnerNetUpdateFrequency = Case.bUseOwner;
                                          });
        // Set after the spawn but before the first tick, so the expected times hold only if the
        // rate is read while ticking and not stored when play begins.
        Actor->NetUpdateFrequency = Case.OwnerRate;
        USMStateMachineComponent* Machine = Actor->Machine;
        ASSERT_FALSE(Machine->GetPendingTransactions().IsEmpty()); // the start and its full sync
        const double Step = Game.GetLoop().GetFixedStep();
        int32 Frames = 0;
        // Counts frames until the queue has been sent. The limit ends the loop if nothing is ever
        // sent, and the time check then fails.
        while (!Machine->GetPendingTransactions().IsEmpty() && Frames < 1000)
        {
            Game.Tick(Step);
            ++Frames;
        }
        // Sending happens on frame boundaries, so the measured time can miss the interval by about
        // a frame. One and a half steps allow for that and for rounding.
        EXPECT_NEAR(Frames * Step, Case.ExpectedSeconds, Step * 1.5);
        Actor->Destroy();
    }
}

TEST(SMComponentStandalone, EveryOperationRunsLocallyAtOnceAndNothingIsQueued)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    FSMGeneratedClassBuilder B(TEXT("BP_StandaloneNetMachine"));
    const FSMNodeHandle First = B.AddState(TEXT("First"), B.Root());
    const FSMNodeHandle Second = B.AddState(TEXT("Second"), B.Root());
    // The transition is ready at once, so the machine ends in Second after a few ticks, provided
    // that ticking and taking transitions are both permitted.
    B.Entry(First).AlwaysTrue(B.AddTransition(First, Second));
    UClass* MachineClass = B.Build();
    // The expectations are the same for each authority, because none of these settings may
    // restrict a component that is not on a network.
    for (const ESMNetworkConfigurationType Authority :
         {ESMNetworkConfigurationType::SM_Client, ESMNetworkConfigurationType::SM_Server,
          ESMNetworkConfigurationType::SM_ClientAndServer})
    {
        SCOPED_TRACE(static_cast<int32>(Authority));
        FActorSpawnParameters Params;
        Params.CustomPreSpawnInitalization = [&](AActor* Actor)
        {
            USMStateMachineComponent& Component = *static_cast<ASMNetMachineActor*>(Actor)->Machine;
            Component.StateMachineClass = MachineClass;
            Component.bStartOnBeginPlay = true;
            Component.StateChangeAuthority = Authority;
            Component.NetworkTickConfiguration = Authority;
            Component.NetworkStateExecution = Authority;
            Component.NetworkTransitionEnteredConfiguration = Authority;
        };
        // With no name given the engine picks one, so the actors of successive passes do not
        // clash.
        Params.Name = NAME_None;
        ASMNetMachineActor* Actor = Game.World()->SpawnActor<ASMNetMachineActor>(
            ASMNetMachineActor::StaticClass(), FTransform::Identity, Params);
        USMStateMachineComponent* Machine = Actor->Machine;
        EXPECT_FALSE(Machine->IsConfiguredForNetworking());
        EXPECT_TRUE(Machine->HasAuthority());
        EXPECT_FALSE(Machine->IsSimulatedProxy());
        EXPECT_TRUE(Machine->MayChangeStates());
        EXPECT_TRUE(Machine->MayChangeStatesLocally());
        EXPECT_TRUE(Machine->MayTick());
        EXPECT_TRUE(Machine->MayExecuteStateLogic());
        EXPECT_TRUE(Machine->MayRunTransitionEnteredLogic());
        EXPECT_FALSE(Machine->IsOwningClient());
        EXPECT_FALSE(Machine->IsClientActingAlone());
        EXPECT_TRUE(Machine->GetInstance()->HasStarted());
        Game.TickFrames(3);
        EXPECT_EQ(ActiveStates(Machine->GetInstance()), TEXT("Second"));
        Machine->Stop();
        EXPECT_FALSE(Machine->GetInstance()->HasStarted());
        EXPECT_TRUE(Machine->GetPendingTransactions().IsEmpty());
        // Exactly zero after several ticks: the send timer does not even advance when there is no
        // one to send to.
        EXPECT_EQ(Machine->GetNetworkUpdateAccumulator(), 0.0f);
        Actor->Destroy();
    }
}

TEST(SMComponentAuthority, RulesFollowTheNetModeTheRoleAndTheSettings)
{
    using ENet = ESMNetworkConfigurationType;
    struct FCase
    {
        const char* Name;
        ENetMode ServerMode;
        bool bOnClient;
        ENetRole Role;
        ENet StateChange;
        ENet Tick;
        bool bIncludeSimulatedProxies;
        bool bWaitForServer;
        // Expected: authority, simulated proxy, may change states, may change them locally,
        // owning client, may tick.
        bool bAuthority, bSimulated, bMayChange, bLocally, bOwning, bMayTick;
    };
    // Some rows differ in one decisive point. With both sides allowed to change states, a
    // dedicated server may do so and a listen server may not. A client that waits for the server
    // may change states, but not locally. A simulated proxy that takes part may tick, yet still
    // changes no states.
    const FCase Cases[] = {
        {"server, client changes states", NM_DedicatedServer, false, ROLE_Authority, ENet::SM_Client,
         ENet::SM_Client, false, false, true, false, false, false, false, false},
        {"server changes states", NM_DedicatedServer, false, ROLE_Authority, ENet::SM_Server, ENet::SM_Server,
         false, false, true, false, true, true, false, true},
        {"dedicated server, both change states", NM_DedicatedServer, false, ROLE_Authority,
         ENet::SM_ClientAndServer, ENet::SM_ClientAndServer, false, false, true, false, true, true, false,
         true},
        {"listen server, both change states", NM_ListenServer, false, ROLE_Authority,
         ENet::SM_ClientAndServer, ENet::SM_Server, false, false, true, false, false, false, false, true},
        {"owning client", NM_DedicatedServer, true, ROLE_AutonomousProxy, ENet::SM_Client,
         ENet::SM_ClientAndServer, false, false, false, false, true, true, true, true},
        {"owning client waiting for the server", NM_DedicatedServer, true, ROLE_AutonomousProxy,
         ENet::SM_Client, ENet::SM_Client, false, true, false, false, true, false, true, false},
        {"owning client, server changes states", NM_DedicatedServer, true, ROLE_AutonomousProxy,
         ENet::SM_Server, ENet::SM_Server, false, false, false, false, false, false, true, false},
        {"simulated proxy", NM_DedicatedServer, true, ROLE_SimulatedProxy, ENet::SM_ClientAndServer,
         ENet::SM_ClientAndServer, false, false, false, true, false, false, false, false},
        {"simulated proxy that takes part", NM_DedicatedServer, true, ROLE_SimulatedProxy,
         ENet::SM_ClientAndServer, ENet::SM_Client, true, false, false, true, false, false, false, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Each row gets fresh worlds, because the server's net mode is fixed when the net worlds
        // are constructed.
        FEngineTestFixture Game;
        ASSERT_TRUE(Game.IsReady());
        FNetTestWorlds Net(Game, Case.ServerMode);
        UWorld* World = Case.bOnClient ? Net.Client(Net.AddClient()) : Net.Server();
        FActorSpawnParameters Params;
        Params.CustomPreSpawnInitalization = [&Case](AActor* Actor)
        {
            // No channel is opened in this test, so the role that a connection would bring is set
            // by hand before the spawn.
            Actor->SetRole(Case.Role);
            USMStateMachineComponent& Component = *static_cast<ASMNetMachineActor*>(Actor)->Machine;
            // The rules are answered from the net mode, the role and the settings. No instance is
            // needed, which is why the rows set no machine class.
            Component.bInitializeOnBeginPlay = false;
            Component.StateChangeAuthority = Case.StateChange;
            Component.NetworkTickConfiguration = Case.Tick;
            Component.bIncludeSimulatedProxies = Case.bIncludeSimulatedProxies;
            Component.bWaitForTransactionsFromServer = Case.bWaitForServer;
        };
        const USMStateMachineComponent* Machine =
            World
                ->SpawnActor<ASMNetMachineActor>(ASMNetMachineActor::StaticClass(), FTransform::Identity,
                                                 Params)
                ->Machine;
        EXPECT_TRUE(Machine->IsConfiguredForNetworking());
        EXPECT_EQ(Machine->HasAuthority(), Case.bAuthority);
        EXPECT_EQ(Machine->IsSimulatedProxy(), Case.bSimulated);
        EXPECT_EQ(Machine->MayChangeStates(), Case.bMayChange);
        EXPECT_EQ(Machine->MayChangeStatesLocally(), Case.bLocally);
        EXPECT_EQ(Machine->IsOwningClient(), Case.bOwning);
        EXPECT_EQ(Machine->MayTick(), Case.bMayTick);
    }
}

TEST_F(SMComponentNetwork, ClientInstanceBuildsOnTheReferencesReplicatedToIt)
{
    FSMNodeHandle Nested;
    UClass* OuterClass = MachineWithReference(TEXT("BP_NetOuterMachine"), TEXT("BP_NetInnerMachine"), true, Nested);
    StartServer(ServerDrivenMachineOf(OuterClass));
    Connect(true);
    Net.Frames(4);
    USMInstance* OnServer = ServerMachine()->GetInstance();
    USMInstance* OnClient = ClientMachine()->GetInstance();
    ASSERT_EQ(OnServer->ReplicatedReferences.Num(), 1);
    ASSERT_EQ(OnClient->ReplicatedReferences.Num(), 1);
    USMInstance* ClientReference = OnClient->ReplicatedReferences[0].Reference;
    // The client has to receive a reference object of its own, placed under its own instance, and
    // its nested node must use that very object. A second one built locally would not be the one
    // the server replicates to.
    ASSERT_NE(ClientReference, nullptr);
    EXPECT_NE(ClientReference, OnServer->ReplicatedReferences[0].Reference);
    EXPECT_EQ(ClientReference->GetOuter(), OnClient);
    EXPECT_TRUE(ClientMachine()->IsInitialized());
    EXPECT_EQ(SMTest::Node<FSMStateMachine>(OnClient, Nested)->ReferencedStateMachine, ClientReference);
    EXPECT_TRUE(OnClient->HasStarted());
    EXPECT_EQ(ActiveStates(ClientReference), TEXT("Inner"));
}

TEST_F(SMComponentNetwork, PermissionsPushedIntoAnInstanceReachItsReferencesAndEveryMachine)
{
    FSMNodeHandle Nested;
    // The reference is not replicated here, so the client builds it locally. The permissions still
    // have to reach it.
    UClass* OuterClass =
        MachineWithReference(TEXT("BP_NetPermissionOuter"), TEXT("BP_NetPermissionInner"), false, Nested);
    StartServer(ServerDrivenMachineOf(OuterClass));
    Connect(true);
    Net.Frames(4);
    USMStateMachineComponent* Client = ClientMachine();
    USMInstance* OnClient = Client->GetInstance();
    ASSERT_NE(OnClient, nullptr);
    // The instance holds copies of the component's answers. They are compared with the live
    // answers, so this part keeps working if the configured rules change.
    EXPECT_EQ(OnClient->bNetCanEvaluateTransitions, Client->MayTick());
    EXPECT_EQ(OnClient->bNetCanTakeTransitions, Client->MayChangeStatesLocally());
    EXPECT_EQ(OnClient->bNetCanExecuteStateLogic, Client->MayExecuteStateLogic());
    EXPECT_FALSE(OnClient->bNetCanTakeTransitions) << "a server-driven client takes no transitions itself";

    // A push of other permissions reaches the referenced instance and the machines inside it.
    OnClient->bNetCanEvaluateTransitions = false;
    // Turned around from the false checked just above, so a true found further down can have come
    // only from this push.
    OnClient->bNetCanTakeTransitions = true;
    OnClient->bNetCanExecuteStateLogic = false;
    // Changing the fields affects this one object. The push is what copies them to the root
    // machine, the referenced instance and the machines inside it.
    OnClient->PushNetworkPermissions();
    FSMStateMachine* Reference = SMTest::Node<FSMStateMachine>(OnClient, Nested);
    ASSERT_NE(Reference, nullptr);
    USMInstance* Referenced = Reference->ReferencedStateMachine;
    ASSERT_NE(Referenced, nullptr);
    EXPECT_FALSE(Referenced->bNetCanEvaluateTransitions);
    EXPECT_TRUE(Referenced->bNetCanTakeTransitions);
    EXPECT_FALSE(Referenced->bNetCanExecuteStateLogic);
    EXPECT_EQ(Referenced->NetworkInterface.GetObject(), Client);
    for (const FSMStateMachine* Machine : {&OnClient->GetRootStateMachine(), &Referenced->GetRootStateMachine()})
    {
        EXPECT_FALSE(Machine->bCanEvaluateTransitions);
        EXPECT_TRUE(Machine->bCanTakeTransitions);
        EXPECT_EQ(Machine->NetworkedInterface.GetObject(), Client);
    }
    for (const FSMState_Base* State : Referenced->GetRootStateMachine().GetStates())
    {
        // AsState() can return null for nodes that are not plain states. They have no such flag
        // and pass the check.
        EXPECT_FALSE(State->AsState() && State->AsState()->bCanExecuteLogic) << "state logic stays off";
    }
}

TEST_F(FSMTest, ReplicatedReferencesCallbackRunsOnceWhenEveryReferenceHasArrived)
{
    USMInstance* Instance = NewObject<USMInstance>(Context);
    USMInstance* Arrived = NewObject<USMInstance>(Instance);
    Instance->ReplicatedReferences.Add(FSMReferenceContainer(FGuid(1, 0, 0, 0), Arrived));
    // A container without an object stands for a reference that is announced but has not arrived
    // yet.
    Instance->ReplicatedReferences.Add(FSMReferenceContainer(FGuid(2, 0, 0, 0), nullptr));
    int32 Runs = 0;
    Instance->WaitForReplicatedReferences([&Runs] { ++Runs; });
    // Called by hand in place of the notification that replication would send. One of two
    // references is missing, so the callback must keep waiting.
    Instance->REP_OnReplicatedReferencesLoaded();
    EXPECT_EQ(Runs, 0);
    Instance->ReplicatedReferences[1].Reference = NewObject<USMInstance>(Instance);
    Instance->REP_OnReplicatedReferencesLoaded();
    // The repeated notification must not run the callback again, so it has to be given up once it
    // has run.
    Instance->REP_OnReplicatedReferencesLoaded();
    EXPECT_EQ(Runs, 1);
    Instance->WaitForReplicatedReferences([&Runs] { ++Runs; });
    EXPECT_EQ(Runs, 2); // they are all there: at once
}

namespace
{
// A standalone machine of two unlinked states whose begin, end and root start/stop are recorded.
class SMComponentFullSync : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FSMGeneratedClassBuilder B(TEXT("BP_FullSyncMachine"));
        First = B.AddState(TEXT("First"), B.Root());
        Second = B.AddState(TEXT("Second"), B.Root());
        // Entering and leaving a state are recorded as its name with "+" or "-", so a switch from
        // First to Second reads "First-", "Second+".
        for (const auto& [Handle, Name] :
             {std::pair{First, TEXT("First")}, std::pair{Second, TEXT("Second")}})
        {
            // The hooks run long after this loop, so each captures its own copy of the name.
            const FString Label(Name);
            B.OnGraph(Handle, ESMGraphHook::Begin,
                      [this, Label](USMInstance&, float) { Events.Add(Label + TEXT("+")); });
            B.OnGraph(Handle, ESMGraphHook::End,
                      [this, Label](USMInstance&, float) { Events.Add(Label + TEXT("-")); });
        }
        // Hooked to First alone, so a start or stop of the root is recorded once and not once per
        // state. The stop is reported even when Second is the active state.
        B.OnGraph(First, ESMGraphHook::RootStart,
                  [this](USMInstance&, float) { Events.Add(TEXT("RootStart")); });
        B.OnGraph(First, ESMGraphHook::RootStop,
                  [this](USMInstance&, float) { Events.Add(TEXT("RootStop")); });
        B.Entry(First);
        MachineClass = B.Build();
    }

    USMStateMachineComponent* Spawn(bool bStart, bool bLetInstanceManageTick = false)
    {
        FActorSpawnParameters Params;
        Params.CustomPreSpawnInitalization = [&](AActor* Actor)
        {
            USMStateMachineComponent& Component = *static_cast<ASMNetMachineActor*>(Actor)->Machine;
            Component.StateMachineClass = MachineClass;
            Component.bStartOnBeginPlay = bStart;
            Component.bLetInstanceManageTick = bLetInstanceManageTick;
        };
        USMStateMachineComponent* Machine =
            Game.World()
                ->SpawnActor<ASMNetMachineActor>(ASMNetMachineActor::StaticClass(), FTransform::Identity,
                                                 Params)
                ->Machine;
        // Play has begun by now, and with bStart the entry state has already been entered.
        // Clearing the list leaves only what the test itself causes.
        Events.Reset();
        return Machine;
    }

    // Builds the record a server would send: one entry per active state, with the GUID filled in
    // and the rest left at its defaults. An empty list with bHasStarted true describes a machine
    // that runs without active states.
    static FSMFullSyncTransaction FullSync(std::initializer_list<FGuid> States, bool bHasStarted)
    {
        FSMFullSyncTransaction Transaction;
        for (const FGuid& Guid : States)
        {
            FSMFullSyncStateTransaction Entry;
            Entry.BaseGuid = Guid;
            Transaction.ActiveStates.Add(Entry);
        }
        Transaction.bHasStarted = bHasStarted;
        return Transaction;
    }

    FGuid PathOf(USMStateMachineComponent* Machine, FSMNodeHandle Handle) const
    {
        return SMTest::Node(Machine->GetInstance(), Handle)->GetPathGuid();
    }

    FEngineTestFixture Game;
    UClass* MachineClass = nullptr;
    FSMNodeHandle First, Second;
    TArray<FString> Events;
};
} // namespace

TEST_F(SMComponentFullSync, ARunningInstanceLeavesAndReentersItsStatesWithoutStoppingOrStarting)
{
    USMStateMachineComponent* Machine = Spawn(true);
    ASSERT_TRUE(Machine->GetInstance()->HasStarted());
    Machine->ApplyFullSync(FullSync({PathOf(Machine, Second)}, true));
    EXPECT_EQ(Events, (TArray<FString>{TEXT("First-"), TEXT("Second+")}))
        << "the root machine switches its states; listeners see no stop and start";
    EXPECT_TRUE(Machine->GetInstance()->HasStarted());
    EXPECT_EQ(ActiveStates(Machine->GetInstance()), TEXT("Second"));

    Events.Reset();
    // The record says that the machine is not running, so here a real stop is expected: the active
    // state ends first and the root reports its stop after it.
    Machine->ApplyFullSync(FullSync({}, false));
    EXPECT_EQ(Events, (TArray<FString>{TEXT("Second-"), TEXT("RootStop")})) << "a stopped record stops it";
    EXPECT_FALSE(Machine->GetInstance()->HasStarted());
}

TEST_F(SMComponentFullSync, AStartedRecordWithoutStatesOnlyMarksAnUnstartedInstanceStarted)
{
    USMStateMachineComponent* Machine = Spawn(false);
    ASSERT_TRUE(Machine->GetInstance()->IsInitialized());
    ASSERT_FALSE(Machine->GetInstance()->HasStarted());
    Machine->ApplyFullSync(FullSync({}, true));
    EXPECT_TRUE(Machine->GetInstance()->HasStarted());
    // The list also records the root's start, so being empty means that not even that hook ran.
    // Entering First would have contradicted a record without active states.
    EXPECT_TRUE(Events.IsEmpty()) << "no state was entered";
}

TEST_F(SMComponentFullSync, AppliedStatesStartPendingActivationsOfAnInstanceTheComponentDoesNotTick)
{
    for (const bool bLetInstanceManageTick : {false, true})
    {
        SCOPED_TRACE(bLetInstanceManageTick);
        USMStateMachineComponent* Machine = Spawn(true, bLetInstanceManageTick);
        // Leaves the activation pending instead of carrying it out at once, which the next line
        // confirms. Second is then entered at the next update, whoever causes it.
        Machine->GetInstance()->SetStateActiveByGuid(PathOf(Machine, Second), true, false, false);
        ASSERT_TRUE(Machine->GetInstance()->HasPendingStateActivations());
        // First is active already, so this transaction changes nothing by itself. Any effect on
        // Second comes from the update that follows the applied states.
        FSMActivateStateTransaction Keep;
        Keep.BaseGuid = PathOf(Machine, First);
        Keep.bIsActive = true;
        // The body is called directly, as if the call had arrived, since this world has no
        // network. No frame is ticked before the checks, so an entry into Second can come only
        // from here.
        Machine->MULTICAST_ActivateStates_Implementation({Keep});
        EXPECT_EQ(Machine->GetInstance()->HasPendingStateActivations(), !bLetInstanceManageTick)
            << "only an instance the component does not tick is updated at once";
        EXPECT_EQ(Events.Contains(TEXT("Second+")), bLetInstanceManageTick);
        Machine->GetOwner()->Destroy();
    }
}

TEST_F(SMComponentNetwork, ARequestedFullSynchronisationGoesFirstAndReplacesTheQueuedOnes)
{
    StartServer(ServerDriven);
    Connect(true, false);
    // Lets the client receive the synchronisation of its new connection first, so there is
    // something for the requested one to replace.
    Net.Frames(3);
    // Two requests by different ways: one queues a full synchronisation, the other raises a flag
    // for the next pass. The flag must be cleared once it has been served, and the client must end
    // up holding a single record.
    ServerMachine()->NetRequestFullSync();
    ServerMachine()->RequestFullSyncOnNextPass();
    Net.Frames(3);
    EXPECT_FALSE(ServerMachine()->IsFullSyncRequested());
    const USMStateMachineComponent* Client = ClientMachine();
    ASSERT_EQ(Types(Client->GetHeldTransactions()),
              (TArray<ESMTransactionType>{ESMTransactionType::SM_FullSync}))
        << "a later full synchronisation replaces what the client holds";
    const FSMFullSyncTransaction& Sent =
        static_cast<const FSMFullSyncTransaction&>(*Client->GetHeldTransactions()[0]);
    EXPECT_TRUE(Sent.ActiveStates.IsEmpty());
    EXPECT_TRUE(Sent.bOriginatedFromServer);
    EXPECT_FALSE(Sent.bHasStarted);
    EXPECT_FALSE(Sent.bFromUserLoad);
    EXPECT_FALSE(Sent.bForceFullRefresh);
}
