// The loopback net layer: remote calls run where their kind says, on the receiving side's next
// frame and in order; the server refuses a server call from a connection that does not own the
// actor; replicated properties reach the client with their notifications, sub-objects included.
#include "Engine/NetDriver.h"
#include "Components/ActorComponent.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/NetTestWorlds.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A plain object referred to by a replicated property; its own replicated Value shows whether the
// contents of a sub-object travel along with the reference.
class UNetTestPayload : public UObject
{
    DECLARE_CLASS(UNetTestPayload, UObject)

public:
    int32 Value = 0;
};

IMPLEMENT_CLASS(UNetTestPayload, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Class, Value, CPF_Net | CPF_Replicated);
}

// Carries one call of each remote kind and three properties: one that is replicated with a
// notification, one that refers to a sub-object, and one that stays local. Whatever runs is
// written to the event log with the side it ran on.
class UNetTestComponent : public UActorComponent
{
    DECLARE_CLASS(UNetTestComponent, UActorComponent)

public:
    UNetTestComponent() { SetIsReplicatedByDefault(true); }

    // Builds entries such as "NetTestClient_0:ClientHit 5". A client is named by the map name of
    // its world; any other net mode, standalone included, is written as "Server".
    void Record(const TCHAR* What, int32 Amount)
    {
        const FString Side = GetNetMode() == NM_Client ? GetWorld()->GetMapName() : FString(TEXT("Server"));
        FTestScope::Get().Events().Add(FString::Printf("%s:%s %d", *Side, What, Amount));
    }
    void ServerHit_Implementation(int32 Amount) { Record(TEXT("ServerHit"), Amount); }
    void ClientHit_Implementation(int32 Amount) { Record(TEXT("ClientHit"), Amount); }
    void MulticastHit_Implementation(int32 Amount) { Record(TEXT("MulticastHit"), Amount); }
    void ServerPing_Implementation() { Record(TEXT("ServerPing"), 0); }
    // Logs the payload as well as the health, because a notification sent before the rest of the
    // update was applied would see no payload and log -1.
    void OnRep_Health()
    {
        const UNetTestPayload* Seen = Cast<UNetTestPayload>(Payload);
        Record(TEXT("OnRep_Health"), Health);
        Record(TEXT("PayloadSeenByNotify"), Seen ? Seen->Value : -1);
    }

    int32 Health = 0;
    UObject* Payload = nullptr;
    // The control value: registered without replication flags, so a change on the server must not
    // reach a client.
    int32 LocalOnly = 0;
};

IMPLEMENT_CLASS(UNetTestComponent, "/Script/EngineTests")
{
    const EPropertyFlags Replicated = CPF_Net | CPF_Replicated;
    REFLECT_PROPERTY(Class, Health, Replicated | CPF_RepNotify);
    REFLECT_PROPERTY(Class, Payload, Replicated);
    REFLECT_PROPERTY(Class, LocalOnly);
    REFLECT_FUNCTION(Class, OnRep_Health);
    // Registered without the _Implementation suffix, since this is the name that callers pass to
    // CallRemote. The flags decide on which side the body runs.
    Class.Function(TEXT("ServerHit"), &UNetTestComponent::ServerHit_Implementation, {TEXT("Amount")},
                   FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
    Class.Function(TEXT("ClientHit"), &UNetTestComponent::ClientHit_Implementation, {TEXT("Amount")},
                   FUNC_Net | FUNC_NetReliable | FUNC_NetClient);
    Class.Function(TEXT("MulticastHit"), &UNetTestComponent::MulticastHit_Implementation, {TEXT("Amount")},
                   FUNC_Net | FUNC_NetReliable | FUNC_NetMulticast);
    // Takes no parameters. The tests use it as a call that needs no parameter block, and as the
    // source of a block too small for ServerHit.
    Class.Function(TEXT("ServerPing"), &UNetTestComponent::ServerPing_Implementation, {},
                   FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
    // Ties the property to the function that runs after a client received a new value; the name
    // has to match the one registered above.
    UNetDriver::SetRepNotify(Class.GetClass(), TEXT("Health"), TEXT("OnRep_Health"));
}

// A class of its own with a server call, for calls forged onto an object of another class.
class UNetTestOther : public UObject
{
    DECLARE_CLASS(UNetTestOther, UObject)

public:
    // Takes a string where ServerHit takes an int32, so a parameter block for one does not fit the
    // other.
    void ServerRename_Implementation(const FString& Name) { Names.Add(Name); }
    TArray<FString> Names;
};

IMPLEMENT_CLASS(UNetTestOther, "/Script/EngineTests")
{
    Class.Function(TEXT("ServerRename"), &UNetTestOther::ServerRename_Implementation, {TEXT("Name")},
                   FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
}

class ANetTestActor : public AActor
{
    DECLARE_CLASS(ANetTestActor, AActor)

public:
    // The server's and the client's actor create the component under the same name; it is also the
    // "Net" in the refusal messages of the log.
    ANetTestActor() { Net = CreateDefaultSubobject<UNetTestComponent>(TEXT("Net")); }

    UNetTestComponent* Net = nullptr;
};

IMPLEMENT_CLASS(ANetTestActor, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Class, Net);
}

namespace
{
// Spawns the actor in one world only. The server's and the client's copies are made separately and
// become a pair when a channel is opened for them.
ANetTestActor* SpawnIn(UWorld* World)
{
    return World->SpawnActor<ANetTestActor>(ANetTestActor::StaticClass(), FTransform::Identity);
}

// One server and two clients in the same process, with one actor that the first client owns and
// the second merely sees.
class NetDriver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        ServerActor = SpawnIn(Net.Server());
        for (int32 Index = 0; Index < 2; ++Index)
        {
            const int32 Client = Net.AddClient();
            // The array is indexed by client number below, which relies on AddClient handing out 0
            // and then 1.
            ClientActors.Add(SpawnIn(Net.Client(Client)));
            // The first client owns the actor, the second sees a simulated proxy.
            ASSERT_TRUE(Net.OpenChannel(Client, ServerActor, ClientActors[Client], Client == 0));
            Net.BeginClientPlay(Client);
        }
    }

    // Turns a list into one string, so {"A", "B"} gives "A, B" and an empty list gives "". A
    // mismatch then shows the whole sequence in one line.
    static FString Joined(const TArray<FString>& Events)
    {
        FString Result;
        for (const FString& Event : Events)
        {
            Result += Result.IsEmpty() ? Event : FString(TEXT(", ")) + Event;
        }
        return Result;
    }

    // Copies the log and clears it, so each check sees what happened since the last one.
    TArray<FString> TakeEvents()
    {
        TArray<FString> Result = FTestScope::Get().Events().Events;
        FTestScope::Get().Events().Reset();
        return Result;
    }

    FEngineTestFixture Game;
    // Built from Game and declared after it, so the net worlds are destroyed before the engine
    // they run in.
    FNetTestWorlds Net{Game};
    ANetTestActor* ServerActor = nullptr;
    TArray<ANetTestActor*> ClientActors;
};
} // namespace

TEST_F(NetDriver, ChannelsGiveTheOwnerAnAutonomousProxyAndOthersASimulatedOne)
{
    EXPECT_EQ(Net.Server()->GetNetMode(), NM_DedicatedServer);
    EXPECT_EQ(Net.Client(0)->GetNetMode(), NM_Client);
    EXPECT_EQ(ServerActor->GetLocalRole(), ROLE_Authority);
    EXPECT_EQ(ClientActors[0]->GetLocalRole(), ROLE_AutonomousProxy);
    EXPECT_EQ(ClientActors[1]->GetLocalRole(), ROLE_SimulatedProxy);
    // The owner's copy leads to its client's end of the connection, while the simulated proxy has
    // none.
    EXPECT_EQ(ClientActors[0]->GetNetConnection(), Net.ClientEnd(0));
    EXPECT_EQ(ClientActors[1]->GetNetConnection(), nullptr);
    EXPECT_EQ(ClientActors[0]->Net->GetNetMode(), NM_Client);
}

// Five calls are made before any frame runs, each with its own number, so the log shows where and
// when every one of them arrived.
TEST_F(NetDriver, RemoteCallsRunWhereTheirKindSaysOnTheReceiversNextFrameInOrder)
{
    UNetTestComponent* OnServer = ServerActor->Net;
    UNetTestComponent* OnOwner = ClientActors[0]->Net;
    EXPECT_TRUE(UNetDriver::CallRemote(OnServer, TEXT("ClientHit"), 1));
    EXPECT_TRUE(UNetDriver::CallRemote(OnServer, TEXT("MulticastHit"), 2));
    EXPECT_TRUE(UNetDriver::CallRemote(OnOwner, TEXT("ServerHit"), 3));
    EXPECT_TRUE(UNetDriver::CallRemote(OnOwner, TEXT("ServerHit"), 4));
    // The owning client runs a client call of its own at once, a multicast only for itself.
    EXPECT_TRUE(UNetDriver::CallRemote(OnOwner, TEXT("ClientHit"), 5));
    // Two of the five run inside the call: the server's own share of the multicast and the client
    // call made on the owning client. The other deliveries wait for a frame.
    EXPECT_EQ(TakeEvents(),
              (TArray<FString>{TEXT("Server:MulticastHit 2"), TEXT("NetTestClient_0:ClientHit 5")}));

    // The client call 1 reaches the owner alone, the multicast 2 both clients, and the two server
    // calls arrive as 3 and then 4, the order in which they were made.
    Net.Frame();
    EXPECT_EQ(Joined(TakeEvents()),
              TEXT("NetTestClient_0:ClientHit 1, NetTestClient_0:MulticastHit 2, "
                   "NetTestClient_1:MulticastHit 2, Server:ServerHit 3, Server:ServerHit 4"));
    // A second frame delivers nothing, so the queues were emptied and no call runs twice.
    Net.Frame();
    EXPECT_EQ(Joined(TakeEvents()), TEXT(""));
    // A parameter of the wrong type and an unknown function name are both turned down at the
    // caller, with false as the result.
    EXPECT_FALSE(UNetDriver::CallRemote(OnServer, TEXT("ClientHit"), FString(TEXT("not an int"))));
    EXPECT_FALSE(UNetDriver::CallRemote(OnServer, TEXT("NoSuchCall"), 1));
}

TEST_F(NetDriver, ServerRefusesAServerCallFromAConnectionThatDoesNotOwnTheActor)
{
    // The call returns true although it will be refused: ownership is judged by the server when
    // the call arrives, not by the sender.
    EXPECT_TRUE(UNetDriver::CallRemote(ClientActors[1]->Net, TEXT("ServerHit"), 9));
    Net.Frame();
    EXPECT_TRUE(TakeEvents().IsEmpty());
    EXPECT_TRUE(Game.Log().Contains(
        "LogNet: Warning: Refused ServerHit on Net: the calling connection does not own the actor"));
}

// A client that forges what only the server sends (client and multicast calls, property
// updates) on its own connection, even for the actor it owns: the server applies none of it.
TEST_F(NetDriver, ServerAcceptsFromAClientOnlyServerCallsAndNoPropertyUpdates)
{
    UNetTestComponent* OnServer = ServerActor->Net;
    UNetConnection* OwnerEnd = Net.ClientEnd(0);
    // The bunches are put together by hand because CallRemote would run a client call on the
    // owning client itself and not send it.
    for (const TCHAR* Call : {TEXT("ClientHit"), TEXT("MulticastHit")})
    {
        FNetBunch Bunch;
        Bunch.Target = OnServer;
        Bunch.Function = OnServer->FindFunction(FName(Call));
        ASSERT_NE(Bunch.Function, nullptr);
        // The block matches the function, so the kind of the call is the one thing left to refuse.
        Bunch.Parms = MakeShared<FNetParamBlock>(Bunch.Function);
        OwnerEnd->SendToPeer(MoveTemp(Bunch));
    }
    FNetBunch Update;
    FNetPropertyUpdate Health;
    // All worlds share one process, so a bunch can name the server's object directly by its
    // pointer.
    Health.Target = OnServer;
    Health.Property = OnServer->GetClass()->FindPropertyByName(TEXT("Health"));
    ASSERT_NE(Health.Property, nullptr);
    // The buffer is made for the property's type, here an int32. Health on the server is still 0,
    // so a 999 that got through would be seen below.
    Health.Value = MakeShared<FPropertyValueBuffer>(Health.Property);
    *static_cast<int32*>(Health.Value->Get()) = 999;
    Update.Properties.Add(MoveTemp(Health));
    // This bunch names no function; the server has to refuse its property list separately from
    // calls.
    OwnerEnd->SendToPeer(MoveTemp(Update));

    Net.Frame();
    EXPECT_EQ(OnServer->Health, 0);
    EXPECT_EQ(Joined(TakeEvents()), TEXT(""));
    EXPECT_TRUE(Game.Log().Contains(
        "LogNet: Warning: Refused ClientHit on Net: a client may call only server functions"));
    EXPECT_TRUE(Game.Log().Contains(
        "LogNet: Warning: Refused MulticastHit on Net: a client may call only server functions"));
    EXPECT_TRUE(Game.Log().Contains("LogNet: Warning: Refused 1 property updates from a client connection"));
    // The owner's server call still runs.
    EXPECT_TRUE(UNetDriver::CallRemote(ClientActors[0]->Net, TEXT("ServerHit"), 3));
    Net.Frame();
    EXPECT_EQ(Joined(TakeEvents()), TEXT("Server:ServerHit 3"));
}

// A client that sends the owner's own server call in a bunch it made itself: with a function of
// another class, without a parameter block, or with the block of a smaller function. The server
// runs none of them (each would read the object or the block as something it is not).
TEST_F(NetDriver, ServerRefusesACallWhoseFunctionOrParametersDoNotFitTheObject)
{
    // The bunches come from the owning client's connection and name server functions, so the
    // ownership and kind checks let them pass and the refusal has to come from the check on
    // function and parameters.
    UNetTestComponent* OnServer = ServerActor->Net;
    const UFunction* ServerHit = OnServer->FindFunction(TEXT("ServerHit"));
    const UFunction* ServerPing = OnServer->FindFunction(TEXT("ServerPing"));
    // Taken from another class, although it too is marked as a server call; run on the component,
    // it would treat that memory as a UNetTestOther.
    const UFunction* ServerRename = UNetTestOther::StaticClass()->FindFunctionByName(TEXT("ServerRename"));
    ASSERT_TRUE(ServerHit && ServerPing && ServerRename);
    struct FCase
    {
        const char* Name;
        const UFunction* Function;
        const UFunction* BlockOf; // null: no parameter block
        const char* Logged;
    };
    // The third row gives ServerHit the block of ServerPing, which has no room for the Amount that
    // ServerHit would read.
    const FCase Cases[] = {
        {"a function of another class", ServerRename, ServerRename,
         "Refused ServerRename on Net: the function is not one of the object's class"},
        {"no parameter block", ServerHit, nullptr,
         "Refused ServerHit on Net: the call carries no parameters"},
        {"the block of a smaller function", ServerHit, ServerPing,
         "Refused ServerHit on Net: its parameters are not laid out for the function"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FNetBunch Bunch;
        Bunch.Target = OnServer;
        Bunch.Function = Case.Function;
        if (Case.BlockOf)
        {
            Bunch.Parms = MakeShared<FNetParamBlock>(Case.BlockOf);
        }
        Net.ClientEnd(0)->SendToPeer(MoveTemp(Bunch));
        // One frame per case, so each forged call has been handled before its events and its
        // message are checked.
        Net.Frame();
        EXPECT_EQ(Joined(TakeEvents()), TEXT(""));
        EXPECT_TRUE(Game.Log().Contains(Case.Logged)) << Case.Logged;
    }
    // A call without parameters needs no block; the owner's calls still run.
    FNetBunch Ping;
    Ping.Target = OnServer;
    Ping.Function = ServerPing;
    Net.ClientEnd(0)->SendToPeer(MoveTemp(Ping));
    // Sent after the ping without a frame between them; both then run in the order they were sent.
    EXPECT_TRUE(UNetDriver::CallRemote(ClientActors[0]->Net, TEXT("ServerHit"), 3));
    Net.Frame();
    EXPECT_EQ(Joined(TakeEvents()), TEXT("Server:ServerPing 0, Server:ServerHit 3"));
}

// In a standalone world there is no other side, so a call of any kind runs in the caller's world,
// inside CallRemote and without a frame.
TEST(NetDriverStandalone, EveryRemoteCallRunsAtOnceWithoutADriver)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ANetTestActor* Actor = SpawnIn(Game.World());
    for (const TCHAR* Call : {TEXT("ServerHit"), TEXT("ClientHit"), TEXT("MulticastHit")})
    {
        EXPECT_TRUE(UNetDriver::CallRemote(Actor->Net, Call, 1));
    }
    EXPECT_EQ(FTestScope::Get().Events().Num(), 3);
    EXPECT_EQ(Game.World()->GetNetMode(), NM_Standalone);
    EXPECT_EQ(Actor->GetNetMode(), NM_Standalone);
}

TEST_F(NetDriver, ChangedPropertiesReachEveryClientWithNotificationsAfterTheWholeUpdate)
{
    // The payload has the actor as its outer, which is what lets each client build its copy under
    // its own actor.
    UNetTestPayload* Payload =
        NewObject<UNetTestPayload>(ServerActor, UNetTestPayload::StaticClass(), TEXT("Gem"));
    Payload->Value = 7;
    ServerActor->Net->Payload = Payload;
    ServerActor->Net->Health = 5;
    ServerActor->Net->LocalOnly = 3;
    Net.Frame();
    EXPECT_TRUE(TakeEvents().IsEmpty()); // sent at the server's frame end, applied on the next
    Net.Frame();
    // The notification already sees the payload with its value 7, so the reference and the
    // sub-object's contents were applied before it ran, on both clients.
    EXPECT_EQ(TakeEvents(), (TArray<FString>{TEXT("NetTestClient_0:OnRep_Health 5"),
                                             TEXT("NetTestClient_0:PayloadSeenByNotify 7"),
                                             TEXT("NetTestClient_1:OnRep_Health 5"),
                                             TEXT("NetTestClient_1:PayloadSeenByNotify 7")}));
    for (ANetTestActor* Client : ClientActors)
    {
        const UNetTestPayload* Copy = Cast<UNetTestPayload>(Client->Net->Payload);
        ASSERT_NE(Copy, nullptr);
        // Each client must have an object of its own: the same name as the server's, but with the
        // client's actor as outer. Sharing the pointer would pass a check of the value alone.
        EXPECT_NE(Copy, Payload);
        EXPECT_EQ(Copy->GetOuter(), Client);
        EXPECT_EQ(Copy->GetFName(), Payload->GetFName());
        EXPECT_EQ(Client->Net->Health, 5);
        EXPECT_EQ(Client->Net->LocalOnly, 0);
    }

    // Nothing changed: nothing is sent. A change of the sub-object alone travels on its own.
    Net.Frame();
    // An update is sent at the end of the server's frame and would still be waiting in the queue
    // at this point.
    EXPECT_TRUE(Net.ClientEnd(0)->GetIncoming().IsEmpty());
    Payload->Value = 8;
    // Two frames again: the change is sent at the end of the first and applied in the second.
    Net.Frame();
    Net.Frame();
    // Health did not change, so its notification must stay silent even though new data arrived.
    EXPECT_TRUE(TakeEvents().IsEmpty());
    EXPECT_EQ(Cast<UNetTestPayload>(ClientActors[1]->Net->Payload)->Value, 8);
}

// A probe for object parameters: its server call follows the object it is given, as a real
// implementation would, so a reference that is not resolved on arrival is read where it points
// (a use after free under the sanitizer when the object was collected before delivery).
class UNetProbeComponent : public UActorComponent
{
    DECLARE_CLASS(UNetProbeComponent, UActorComponent)

public:
    UNetProbeComponent() { SetIsReplicatedByDefault(true); }
    void ServerTouch_Implementation(UObject* Object)
    {
        const UNetTestPayload* Payload = Cast<UNetTestPayload>(Object);
        // Writes the object's name, or "null", and the payload's value, or -1 for anything that is
        // not a payload: "ServerTouch Gem 7" shows that the object was really read.
        FTestScope::Get().Events().Add(FString::Printf(
            "ServerTouch %s %d", Object ? *Object->GetName() : "null", Payload ? Payload->Value : -1));
    }

    // Replicated so that the client gets to know a server object it can then name in a call.
    UObject* Payload = nullptr;
};

IMPLEMENT_CLASS(UNetProbeComponent, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Class, Payload, CPF_Net | CPF_Replicated);
    Class.Function(TEXT("ServerTouch"), &UNetProbeComponent::ServerTouch_Implementation, {TEXT("Object")},
                   FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
}

class ANetProbeActor : public AActor
{
    DECLARE_CLASS(ANetProbeActor, AActor)

public:
    ANetProbeActor() { Probe = CreateDefaultSubobject<UNetProbeComponent>(TEXT("Probe")); }

    UNetProbeComponent* Probe = nullptr;
};

IMPLEMENT_CLASS(ANetProbeActor, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Class, Probe);
}

namespace
{
// A client owns a probe actor whose payload it knows (replicated), and sees a second actor of the
// server's.
class NetDriverObjectParameters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        ServerProbe =
            Net.Server()->SpawnActor<ANetProbeActor>(ANetProbeActor::StaticClass(), FTransform::Identity);
        ServerOther = SpawnIn(Net.Server());
        // The rest of the fixture addresses this client by the number 0.
        ASSERT_EQ(Net.AddClient(), 0);
        ClientProbe =
            Net.Client(0)->SpawnActor<ANetProbeActor>(ANetProbeActor::StaticClass(), FTransform::Identity);
        ClientOther = SpawnIn(Net.Client(0));
        // The last argument gives ownership: the client may call on the probe, while the second
        // actor is known to its connection but not owned.
        ASSERT_TRUE(Net.OpenChannel(0, ServerProbe, ClientProbe, true));
        ASSERT_TRUE(Net.OpenChannel(0, ServerOther, ClientOther, false));
        Net.BeginClientPlay(0);
        ServerPayload = NewObject<UNetTestPayload>(ServerProbe, UNetTestPayload::StaticClass(), TEXT("Gem"));
        ServerPayload->Value = 7;
        ServerProbe->Probe->Payload = ServerPayload;
        // The first frame sends the payload and the second applies it; after that the client has a
        // copy to refer to.
        Net.Frames(2);
        ClientPayload = ClientProbe->Probe->Payload;
        ASSERT_NE(ClientPayload, nullptr);
        FTestScope::Get().Events().Reset();
    }

    // The call the owning client sends, with the object of its side.
    void ClientTouches(UObject* Object)
    {
        // The client passes the object of its own world; what the server's function receives must
        // be the matching server object.
        ASSERT_TRUE(UNetDriver::CallRemote(ClientProbe->Probe, TEXT("ServerTouch"), Object));
    }

    // A call the client made itself, naming any object of any world.
    void ForgedTouch(UObject* Object)
    {
        FNetBunch Bunch;
        Bunch.Target = ServerProbe->Probe;
        Bunch.Function = ServerProbe->Probe->FindFunction(TEXT("ServerTouch"));
        ASSERT_NE(Bunch.Function, nullptr);
        Bunch.Parms = MakeShared<FNetParamBlock>(Bunch.Function);
        // ServerTouch has a single parameter, so the first property of its link is Object. The
        // pointer is written straight into the block, without the treatment CallRemote gives to a
        // parameter.
        const FProperty* Parameter = Bunch.Function->GetPropertyLink()[0];
        *static_cast<UObject**>(Parameter->ContainerPtrToValuePtr(Bunch.Parms->Get())) = Object;
        Net.ClientEnd(0)->SendToPeer(MoveTemp(Bunch));
    }

    // Makes sure the object is gone when the function returns: an actor is destroyed first, then
    // the object is marked as garbage and collected at once, before the next frame can deliver a
    // call.
    static void Collect(UObject* Object)
    {
        if (AActor* Actor = Cast<AActor>(Object))
        {
            Actor->Destroy();
        }
        Object->MarkAsGarbage();
        CollectGarbage();
    }

    FEngineTestFixture Game;
    FNetTestWorlds Net{Game};
    ANetProbeActor* ServerProbe = nullptr;
    ANetProbeActor* ClientProbe = nullptr;
    ANetTestActor* ServerOther = nullptr;
    ANetTestActor* ClientOther = nullptr;
    UNetTestPayload* ServerPayload = nullptr;
    UObject* ClientPayload = nullptr;
};
} // namespace

// Null is a valid argument and reaches the function as null. The second actor needs no ownership
// to be named as a parameter; it logs -1 because it is not a payload.
TEST_F(NetDriverObjectParameters, ACallNamingAKnownObjectRunsWithTheServersObject)
{
    ClientTouches(ClientPayload);
    ClientTouches(ClientOther);
    ClientTouches(nullptr);
    Net.Frame();
    // The expected text uses the name of the server's actor, since that is the object the call has
    // to arrive with.
    EXPECT_EQ(FTestScope::Get().Events().Events,
              (TArray<FString>{TEXT("ServerTouch Gem 7"),
                               FString::Printf("ServerTouch %s -1", *ServerOther->GetName()),
                               TEXT("ServerTouch null -1")}));
}

// Each call names an object that is gone or not the server's by the time it arrives: none runs,
// and each is refused with a line.
TEST_F(NetDriverObjectParameters, ACallNamingAStaleOrForeignObjectIsRefusedOnArrival)
{
    // The five cases share this one message, so a client is not told which of the reasons applied.
    constexpr const char* Refused =
        "LogNet: Warning: Refused ServerTouch on Probe: an object parameter names no "
        "live object of this world that the connection knows";
    struct FCase
    {
        const char* Name;
        TFunction<void()> Send;
    };
    const FCase Cases[] = {
        {"the payload the server collects before the call arrives",
         [this]
         {
             // The order matters in this case: the call is sent while the object is alive, and the
             // object goes away while the call is on its way.
             ClientTouches(ClientPayload);
             // Drops the replicated reference first, so the component is not left pointing at a
             // collected object.
             ServerProbe->Probe->Payload = nullptr;
             Collect(ServerPayload);
         }},
        {"a replicated actor the server destroys before the call arrives",
         [this]
         {
             ClientTouches(ClientOther);
             Collect(ServerOther);
         }},
        {"a forged object of the client's own world", [this] { ForgedTouch(ClientProbe); }},
        {"a forged object of the server that no channel holds",
         [this] {
             // The object is alive and in the server's world, but its outer is the world and no
             // replicated property refers to it, so the connection has no knowledge of it.
             ForgedTouch(
                 NewObject<UNetTestPayload>(Game.World(), UNetTestPayload::StaticClass(), TEXT("Loose")));
         }},
        {"a forged object collected before the call arrives",
         [this]
         {
             UNetTestPayload* Doomed =
                 NewObject<UNetTestPayload>(ServerProbe, UNetTestPayload::StaticClass(), TEXT("Doomed"));
             // The bunch holds a bare pointer, which is left dangling by the collection that
             // follows. The server has to find that out without reading through it.
             ForgedTouch(Doomed);
             Collect(Doomed);
         }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The cases expect the same line, so without clearing the log the message of the first
        // would satisfy the others.
        Game.Log().Clear();
        Case.Send();
        Net.Frame();
        // The element after the stream operator is read when the check fails, and then the array
        // is not empty; a passing check does not evaluate it.
        EXPECT_TRUE(FTestScope::Get().Events().Events.IsEmpty()) << *FTestScope::Get().Events().Events[0];
        EXPECT_TRUE(Game.Log().Contains(Refused)) << *Game.Log().Text();
    }
}
