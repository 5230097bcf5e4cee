// UNetDriver: the net layer of one world, headless and in process. A server world's driver
// holds one connection per client; a client world's driver holds its connection to the server.
// Pairs of connections are loopback links (UNetConnection): whatever is sent in one frame is
// delivered on a later frame, in order.
//
// Rules a caller must know:
// - A world without a driver is standalone: every remote call runs locally at once.
// - The world ticks its driver: incoming bunches are delivered at the start of the world's tick,
//   and the server replicates at its end (every replicated property of every channel's objects
//   whose value changed since it was last sent; the change notifications registered with
//   SetRepNotify run on the client, for values that changed there, once the whole bunch is
//   applied).
// - Channels are opened by the server for an actor that exists on both sides (the client's copy
//   is made by the caller); components are paired by name. The client's copy becomes an
//   autonomous proxy when the server actor's owning connection is that client's, else a
//   simulated proxy. An object referenced by a replicated property and inside the channel's
//   actor gets a client counterpart of the same class and name, replicated from then on.
// - Remote calls (reflected functions with FUNC_Net and one of FUNC_NetServer, FUNC_NetClient,
//   FUNC_NetMulticast) go through CallRemote. A server call is executed by the server only when
//   it came over the connection that owns the actor; any other is refused with a log line. A
//   client call on the server is sent to the actor's remote owner only (nothing runs without one).
//   Whatever arrives runs only when its function is one of the target object's class, its
//   parameter block has exactly that function's size and layout, and every object its parameters
//   name is null or a live object of the receiving world that the connection knows (looked up in
//   the connection's map on arrival, never followed before: the object may be gone by then, or a
//   forged call may name one of another world); anything else is refused with a log line.
// - UActorComponent::PreReplication runs for each replicated component of a channel before the
//   server compares its properties.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/ScriptEvent.h"

class AActor;
class UNetConnection;
class UWorld;
struct FNetActorChannel;
struct FNetBunch;

class ENGINE_API UNetDriver : public UObject
{
    DECLARE_CLASS(UNetDriver, UObject)

public:
    // The world's driver in the given mode (a server or client mode; standalone makes none).
    static UNetDriver* CreateForWorld(UWorld* World, ENetMode Mode);
    // Links a client driver to a server driver; answers the server's end of the link.
    static UNetConnection* ConnectLoopback(UNetDriver* Server, UNetDriver* Client);

    ENetMode GetNetMode() const { return NetMode; }
    bool IsServer() const { return NetMode == NM_DedicatedServer || NetMode == NM_ListenServer; }
    UNetConnection* GetServerConnection() const { return ServerConnection; }
    const TArray<UNetConnection*>& GetClientConnections() const { return ClientConnections; }

    // Server: replicate ServerActor to the client of ServerEnd as ClientActor.
    bool OpenActorChannel(UNetConnection* ServerEnd, AActor* ServerActor, AActor* ClientActor);
    void CloseActorChannel(UNetConnection* ServerEnd, AActor* ServerActor);

    // Start of the world's frame: delivers what arrived before this frame.
    void TickDispatch();
    // How many frames the driver has begun; stamps what is sent to it.
    uint64 GetDispatchCount() const { return DispatchCount; }
    // End of the world's frame: the server's replication pass.
    void TickFlush();

    // How an object that is neither an actor nor a component finds the actor its remote calls
    // travel through (null: its calls are not sent). Looked up along the object's class chain.
    using FNetOwnerResolver = AActor* (*)(const UObject* Object);
    static void SetNetOwnerResolver(const UClass* Class, FNetOwnerResolver Resolver);
    // The actor a remote call of Target travels through; null when it has none.
    static AActor* FindNetOwner(UObject* Target);

    // The function the client runs after Property (declared by Owner) changed.
    static void SetRepNotify(const UStruct* Owner, FName Property, FName Function);
    static FName FindRepNotify(const FProperty* Property);

    // Calls a remote function of Target (an actor or one of its components) with C++ arguments.
    // False when the function is missing or does not fit the arguments.
    template <class... A> static bool CallRemote(UObject* Target, FName FunctionName, A&&... Args);
    // Runs, sends or drops a call by the function's kind and the world's net mode.
    static void RouteRemoteCall(UObject* Target, const UFunction* Function, void* Parms);

private:
    void Deliver(UNetConnection& Connection, FNetBunch& Bunch);
    void ReplicateChannel(UNetConnection& Connection, FNetActorChannel& Channel);
    void SendCall(UNetConnection& Connection, UObject* Target, const UFunction* Function, void* Parms);

    ENetMode NetMode = NM_Standalone;
    uint64 DispatchCount = 0;
    NOT_OWNED UNetConnection* ServerConnection = nullptr;
    NOT_OWNED TArray<UNetConnection*> ClientConnections;
};

template <class... A> bool UNetDriver::CallRemote(UObject* Target, FName FunctionName, A&&... Args)
{
    using namespace UE::CoreUObject::Private;
    UFunction* Function = Target ? Target->FindFunction(FunctionName) : nullptr;
    using FLayout = TParamLayout<TParamStorage<A>...>;
    if (!Function ||
        !CheckCallSignature<void, TParamStorage<A>...>(Function, GetCheckedSignatureSlot(Function)))
    {
        return false;
    }
    alignas(FLayout::Align) uint8 Buffer[FLayout::BufferSize];
    [&]<SIZE_T... I>(std::index_sequence<I...>)
    {
        (new (Buffer + FLayout::Offsets[I]) TParamStorage<A>(std::forward<A>(Args)), ...);
        RouteRemoteCall(Target, Function, Buffer);
        (reinterpret_cast<TParamStorage<A>*>(Buffer + FLayout::Offsets[I])->~TParamStorage<A>(), ...);
    }
    (std::index_sequence_for<A...>{});
    return true;
}
