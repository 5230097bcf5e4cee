/*
 * Moves remote calls and replicated property values between a server world and its client worlds.
 * RouteRemoteCall decides whether a call runs here or is copied into a bunch for the peer;
 * TickFlush compares each channel's objects with what was last sent and bunches the changes.
 * TickDispatch on the other side takes the bunches that are due, and Deliver checks them before it
 * runs the call or writes the values. All of this rests on the connection's object map, which
 * OpenActorChannel fills, so an actor's channel must be opened before its calls or properties can
 * travel.
 */
#include "Engine/NetDriver.h"

#include "Components/ActorComponent.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

IMPLEMENT_CLASS(UNetDriver, "/Script/Engine") {}

namespace
{
TMap<const UStruct*, TMap<FName, FName>>& RepNotifies()
{
    // Created on first use, so an entry registered during static initialisation of another source
    // file finds the map ready.
    static TMap<const UStruct*, TMap<FName, FName>> Map;
    return Map;
}

TMap<const UClass*, UNetDriver::FNetOwnerResolver>& OwnerResolvers()
{
    static TMap<const UClass*, UNetDriver::FNetOwnerResolver> Map;
    return Map;
}

// Each end maps the object to its counterpart on the other side.
void MapBothEnds(UNetConnection& Connection, UObject* Local, UObject* Remote)
{
    Connection.AddMapping(Local, Remote);
    if (UNetConnection* Peer = Connection.GetPeer())
    {
        Peer->AddMapping(Remote, Local);
    }
}

// Why a delivered call cannot run on Target, or null when it can: a bunch names its function and
// its parameter block apart from its target, so a forged one may pair a function with an object
// of another class, or with a block that is missing or laid out for other parameters.
const TCHAR* WhyCallDoesNotFit(const UObject& Target, const UFunction& Function, const FNetParamBlock* Parms)
{
    const UClass* Owner = Function.GetOwnerClass();
    const UClass* TargetClass = Target.GetClass();
    // An interface is not in the superclass chain of a class that implements it, so its functions
    // need a test of their own.
    const bool bOfTargetClass =
        Owner && (Owner->HasAnyClassFlags(CLASS_Interface) ? TargetClass->ImplementsInterface(Owner)
                                                           : TargetClass->IsChildOf(Owner));
    if (!bOfTargetClass)
    {
        return TEXT("the function is not one of the object's class");
    }
    if (!Parms)
    {
        // A missing block is accepted only for a function whose parameters take no space; Deliver
        // then invokes it with null.
        return Function.GetParmsSize() > 0 ? TEXT("the call carries no parameters") : nullptr;
    }
    return Parms->Fits(&Function) ? nullptr : TEXT("its parameters are not laid out for the function");
}

// Why a delivered call's object parameters cannot be used here, or null when they can: each
// object it names (in structs and arrays too) must be null or a live object of the receiving side
// that the connection knows. A bunch carries references as they were mapped when it was sent; the
// object may be collected before it arrives, or a forged bunch may name an object of another
// world, so a reference is looked up in the connection's map before anything follows it.
const TCHAR* WhyObjectParameterDoesNotResolve(const UNetConnection& Connection, const FProperty& Property,
                                              const void* Value)
{
    switch (Property.GetKind())
    {
    case EPropertyKind::Object:
    case EPropertyKind::WeakObject:
    {
        const UObject* Object =
            static_cast<const FObjectPropertyBase&>(Property).GetObjectPropertyValue(Value);
        return !Object || Connection.IsKnownLocal(Object)
                   ? nullptr
                   : TEXT("an object parameter names no live object of this world that the connection knows");
    }
    case EPropertyKind::Struct:
        // Fields are located relative to the struct's own value, so the same check recurses
        // through structs nested to any depth, and the first field that fails decides the result.
        for (const FProperty* Field : static_cast<const FStructProperty&>(Property).Struct->GetPropertyLink())
        {
            if (const TCHAR* Why = WhyObjectParameterDoesNotResolve(Connection, *Field,
                                                                    Field->ContainerPtrToValuePtr(Value)))
            {
                return Why;
            }
        }
        return nullptr;
    case EPropertyKind::Array:
    {
        const FArrayProperty& Array = static_cast<const FArrayProperty&>(Property);
        for (int32 Index = 0; Index < Array.Num(Value); ++Index)
        {
            if (const TCHAR* Why = WhyObjectParameterDoesNotResolve(Connection, *Array.Inner,
                                                                    Array.GetElementPtr(Value, Index)))
            {
                return Why;
            }
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

const TCHAR* WhyParametersDoNotResolve(const UNetConnection& Connection, const UFunction& Function,
                                       const FNetParamBlock* Parms)
{
    // WhyCallDoesNotFit has run before this and lets a missing block through only when there are
    // no parameters to look at.
    if (!Parms)
    {
        return nullptr;
    }
    for (const FProperty* Property : Function.GetPropertyLink())
    {
        if (const TCHAR* Why = WhyObjectParameterDoesNotResolve(
                Connection, *Property, Property->ContainerPtrToValuePtr(Parms->Get())))
        {
            return Why;
        }
    }
    return nullptr;
}

// Copies a value for the peer: object references become the peer's counterparts, structs and
// arrays are copied field by field so that only reflected data travels.
struct FPeerCopy
{
    // The sending end, whose map turns objects of this side into those of the peer.
    UNetConnection& Connection;
    // Set by the replication pass: objects inside the channel's actor get counterparts.
    FNetActorChannel* Channel = nullptr;

    // Gives the peer's object for Object, or null. Outside a replication pass Channel is null, so
    // an object without a mapping becomes null. Within one, an unmapped object inside the
    // channel's actor gets a counterpart made for it on the peer's side.
    UObject* MapObject(UObject* Object)
    {
        if (!Object)
        {
            return nullptr;
        }
        if (UObject* Mapped = Connection.MapToPeer(Object))
        {
            return Mapped;
        }
        AActor* ChannelActor = Channel ? Channel->Actor.Get() : nullptr;
        if (!ChannelActor || !Object->IsIn(ChannelActor))
        {
            return nullptr;
        }
        // The outer must exist on the peer first. For an unmapped object C inside an unmapped B
        // inside the mapped actor A, the recursion finds A's counterpart, makes B's in it and then
        // C's in that.
        UObject* PeerOuter = MapObject(Object->GetOuter());
        if (!PeerOuter)
        {
            return nullptr;
        }
        UObject* Counterpart = NewObject<UObject>(PeerOuter, Object->GetClass(), Object->GetFName());
        if (!Counterpart)
        {
            return nullptr;
        }
        MapBothEnds(Connection, Object, Counterpart);
        // Joining the channel's list makes ReplicateChannel, which is still walking that list,
        // send the new object's own properties as well.
        Channel->Objects.Add(Object);
        return Counterpart;
    }

    // Dest must already hold an initialised value of the property's type, as the parameter block
    // and the value buffer provide. Source is only read.
    void Copy(const FProperty& Property, void* Dest, const void* Source)
    {
        switch (Property.GetKind())
        {
        case EPropertyKind::Object:
        case EPropertyKind::WeakObject:
        {
            const FObjectPropertyBase& Reference = static_cast<const FObjectPropertyBase&>(Property);
            Reference.SetObjectPropertyValue(Dest, MapObject(Reference.GetObjectPropertyValue(Source)));
            return;
        }
        case EPropertyKind::Interface:
            // Interface values are not carried over: Dest keeps its initial value.
            return;
        case EPropertyKind::Struct:
        {
            const UScriptStruct* Struct = static_cast<const FStructProperty&>(Property).Struct;
            // A struct without reflected fields would arrive empty if copied field by field, so it
            // is copied whole, as is one with its own text form.
            if (Struct->HasCustomTextForm() || Struct->GetPropertyLink().IsEmpty())
            {
                Property.CopyCompleteValue(Dest, Source);
                return;
            }
            for (const FProperty* Field : Struct->GetPropertyLink())
            {
                Copy(*Field, Field->ContainerPtrToValuePtr(Dest), Field->ContainerPtrToValuePtr(Source));
            }
            return;
        }
        case EPropertyKind::Array:
        {
            const FArrayProperty& Array = static_cast<const FArrayProperty&>(Property);
            const int32 Num = Array.Num(Source);
            // The elements of Dest have to exist before they can be copied into one by one.
            Array.Resize(Dest, Num);
            for (int32 Index = 0; Index < Num; ++Index)
            {
                Copy(*Array.Inner, Array.GetElementPtr(Dest, Index), Array.GetElementPtr(Source, Index));
            }
            return;
        }
        default:
            Property.CopyCompleteValue(Dest, Source);
            return;
        }
    }
};
} // namespace

UNetDriver* UNetDriver::CreateForWorld(UWorld* World, ENetMode Mode)
{
    // A standalone world gets no driver from here, and without one RouteRemoteCall runs calls
    // locally.
    if (!World || Mode == NM_Standalone || Mode >= NM_MAX)
    {
        return nullptr;
    }
    if (!World->NetDriver)
    {
        World->NetDriver = NewObject<UNetDriver>(World);
    }
    // An existing driver is kept along with its connections; a second call changes only the mode.
    World->NetDriver->NetMode = Mode;
    return World->NetDriver;
}

UNetConnection* UNetDriver::ConnectLoopback(UNetDriver* Server, UNetDriver* Client)
{
    // A client driver has one server connection at most, so connecting it a second time is
    // refused.
    if (!Server || !Client || !Server->IsServer() || Client->NetMode != NM_Client || Client->ServerConnection)
    {
        return nullptr;
    }
    // Each end is created inside its own driver because GetDriver finds the driver through the
    // outer object.
    UNetConnection* ServerEnd = NewObject<UNetConnection>(Server);
    UNetConnection* ClientEnd = NewObject<UNetConnection>(Client);
    ServerEnd->Peer = ClientEnd;
    ClientEnd->Peer = ServerEnd;
    Server->ClientConnections.Add(ServerEnd);
    Client->ServerConnection = ClientEnd;
    return ServerEnd;
}

// Pairs an actor of the server with one that already exists in the client world. Returns false and
// changes nothing if an end or actor is missing, the connection is not one of this server's, or
// the actor already has a channel on it.
bool UNetDriver::OpenActorChannel(UNetConnection* ServerEnd, AActor* ServerActor, AActor* ClientActor)
{
    if (!IsServer() || !ServerEnd || !ClientConnections.Contains(ServerEnd) || !ServerEnd->GetPeer() ||
        !ServerActor || !ClientActor || ServerEnd->FindChannel(ServerActor))
    {
        return false;
    }
    UNetConnection* ClientEnd = ServerEnd->GetPeer();
    // Ownership is read once, here, so the actor's connection has to be set before the channel is
    // opened for the client to get the autonomous role.
    const bool bOwned = ServerActor->GetNetConnection() == ServerEnd;
    const ENetRole ClientRole = bOwned ? ROLE_AutonomousProxy : ROLE_SimulatedProxy;
    ServerActor->SetRole(ROLE_Authority);
    // The roles mirror each other: what the server holds as the remote role is the client actor's
    // own role, and the other way round.
    ServerActor->SetRemoteRole(ClientRole);
    ClientActor->SetRole(ClientRole);
    ClientActor->SetRemoteRole(ROLE_Authority);
    if (bOwned)
    {
        ClientActor->SetNetConnection(ClientEnd);
    }

    FNetActorChannel Channel;
    Channel.Actor = ServerActor;
    // The mapping is made even for an actor that does not replicate, so that calls on it and
    // references to it can still cross. Only objects in Channel.Objects have their properties
    // compared and sent.
    MapBothEnds(*ServerEnd, ServerActor, ClientActor);
    if (ServerActor->GetIsReplicated())
    {
        Channel.Objects.Add(ServerActor);
    }
    for (UActorComponent* Component : ServerActor->GetComponents())
    {
        // Components are named within their actor, so the name finds the counterpart.
        UActorComponent* Counterpart =
            Component ? ClientActor->FindComponentByName(Component->GetFName()) : nullptr;
        // Deliver writes values through the server object's property descriptors, so the
        // counterpart must have exactly the same class. Components without such a match are left
        // unmapped.
        if (!Counterpart || Counterpart->GetClass() != Component->GetClass())
        {
            continue;
        }
        MapBothEnds(*ServerEnd, Component, Counterpart);
        if (Component->GetIsReplicated())
        {
            Channel.Objects.Add(Component);
        }
    }
    ServerEnd->Channels.Add(MoveTemp(Channel));
    return true;
}

void UNetDriver::CloseActorChannel(UNetConnection* ServerEnd, AActor* ServerActor)
{
    if (!ServerEnd)
    {
        return;
    }
    // Only the channel goes: property updates and multicasts to this client stop, while the object
    // mappings stay. A null ServerActor removes the channels whose actor no longer exists.
    ServerEnd->Channels.RemoveAll([ServerActor](const FNetActorChannel& Channel)
                                  { return Channel.Actor.Get() == ServerActor; });
}

void UNetDriver::SetNetOwnerResolver(const UClass* Class, FNetOwnerResolver Resolver)
{
    if (Class)
    {
        OwnerResolvers().Add(Class, Resolver);
    }
}

// Finds the actor whose connection decides where a call on Target goes and who may make it. Actors
// and components answer for themselves; other objects need a resolver registered for their class
// or a superclass.
AActor* UNetDriver::FindNetOwner(UObject* Target)
{
    if (AActor* Actor = Cast<AActor>(Target))
    {
        return Actor;
    }
    if (const UActorComponent* Component = Cast<UActorComponent>(Target))
    {
        return Component->GetOwner();
    }
    for (const UClass* Class = Target ? Target->GetClass() : nullptr; Class; Class = Class->GetSuperClass())
    {
        if (const FNetOwnerResolver* Resolver = OwnerResolvers().Find(Class))
        {
            // The search runs from the most derived class upwards and ends at the first entry, so
            // an empty resolver on a subclass hides the one of its base and yields no owner.
            return *Resolver ? (*Resolver)(Target) : nullptr;
        }
    }
    return nullptr;
}

void UNetDriver::SetRepNotify(const UStruct* Owner, FName Property, FName Function)
{
    if (Owner)
    {
        RepNotifies().FindOrAdd(Owner).Add(Property, Function);
    }
}

FName UNetDriver::FindRepNotify(const FProperty* Property)
{
    // The lookup uses the struct that declares the property, so a notify for an inherited property
    // has to be registered under the base class, not the class that inherits it.
    const TMap<FName, FName>* ByOwner = Property ? RepNotifies().Find(Property->GetOwnerStruct()) : nullptr;
    const FName* Found = ByOwner ? ByOwner->Find(Property->GetFName()) : nullptr;
    return Found ? *Found : NAME_None;
}

// Runs the call here, sends it to a peer, does both or drops it, depending on the function's net
// flags and this driver's mode. Parms stays with the caller, as SendCall copies what it sends.
void UNetDriver::RouteRemoteCall(UObject* Target, const UFunction* Function, void* Parms)
{
    if (!Target || !Function)
    {
        return;
    }
    AActor* Actor = FindNetOwner(Target);
    const UWorld* World = Actor ? Actor->GetWorld() : Target->GetWorld();
    UNetDriver* Driver = World ? World->NetDriver : nullptr;
    // Plain functions, and worlds without a driver, take the direct path, so calling code need not
    // know whether a network exists.
    if (!Driver || !Function->HasAnyFunctionFlags(FUNC_Net))
    {
        Function->Invoke(Target, Parms);
        return;
    }
    if (!Actor)
    {
        // A networked object with no actor to travel through: the call is not sent.
        return;
    }
    // The server runs its own server functions at once. A client sends them through its server
    // connection, and without one the call is dropped.
    if (Function->HasAnyFunctionFlags(FUNC_NetServer))
    {
        if (Driver->IsServer())
        {
            Function->Invoke(Target, Parms);
        }
        else if (Driver->ServerConnection)
        {
            Driver->SendCall(*Driver->ServerConnection, Target, Function, Parms);
        }
        return;
    }
    if (Function->HasAnyFunctionFlags(FUNC_NetClient))
    {
        // On the server, a client function travels to the connection that owns the actor and is
        // dropped if no connected client does. On a client it runs locally.
        UNetConnection* Owner = Driver->IsServer() ? Actor->GetNetConnection() : nullptr;
        if (Owner && Driver->ClientConnections.Contains(Owner))
        {
            Driver->SendCall(*Owner, Target, Function, Parms);
        }
        else if (!Driver->IsServer())
        {
            Function->Invoke(Target, Parms);
        }
        return;
    }
    if (Function->HasAnyFunctionFlags(FUNC_NetMulticast) && Driver->IsServer())
    {
        for (UNetConnection* Connection : Driver->ClientConnections)
        {
            // Clients without a channel for this actor are passed over, since the actor was not
            // opened for them.
            if (Connection && Connection->FindChannel(Actor))
            {
                Driver->SendCall(*Connection, Target, Function, Parms);
            }
        }
    }
    // The server runs a multicast itself after sending it. On a client, a multicast reaches this
    // line without being sent and runs only there.
    Function->Invoke(Target, Parms);
}

void UNetDriver::SendCall(UNetConnection& Connection, UObject* Target, const UFunction* Function, void* Parms)
{
    UObject* PeerTarget = Connection.MapToPeer(Target);
    if (!PeerTarget)
    {
        UE_LOG(LogNet, Warning, TEXT("%s of %s not sent: the object has no counterpart on the connection"),
               *Function->GetName(), *Target->GetName());
        return;
    }
    FNetBunch Bunch;
    Bunch.Target = PeerTarget;
    Bunch.Function = Function;
    Bunch.Parms = MakeShared<FNetParamBlock>(Function);
    // The copier has no channel here, so a call never creates objects on the peer: a parameter
    // naming an unmapped object arrives as null.
    FPeerCopy Copier{Connection};
    for (const FProperty* Property : Function->GetPropertyLink())
    {
        Copier.Copy(*Property, Property->ContainerPtrToValuePtr(Bunch.Parms->Get()),
                    Property->ContainerPtrToValuePtr(Parms));
    }
    Connection.SendToPeer(MoveTemp(Bunch));
}

void UNetDriver::TickDispatch()
{
    // The count must rise before the inboxes are read. A bunch stamped 4 becomes due when the
    // count reaches 5, and one sent to this driver during dispatch 5 waits for dispatch 6.
    ++DispatchCount;
    // A copy is walked because a delivered call can run code that changes the driver's connection
    // list.
    TArray<UNetConnection*> Connections = ClientConnections;
    if (ServerConnection)
    {
        Connections.Add(ServerConnection);
    }
    for (UNetConnection* Connection : Connections)
    {
        if (!Connection)
        {
            continue;
        }
        // The due bunches leave the inbox before any of them runs, so whatever the calls send back
        // does not disturb this loop.
        TArray<FNetBunch> Bunches = Connection->TakeDeliverable();
        for (FNetBunch& Bunch : Bunches)
        {
            Deliver(*Connection, Bunch);
        }
    }
}

// Carries out one received bunch. A bunch with a function is a call, and one without is a set of
// property updates; a call's checks all come before its only Invoke, so a refused call has no
// effect.
void UNetDriver::Deliver(UNetConnection& Connection, FNetBunch& Bunch)
{
    // The server trusts a client with nothing but the server functions of the actors that
    // client owns: client and multicast calls and property updates only ever flow from the
    // server to its clients.
    const bool bFromClient = IsServer() && &Connection != ServerConnection;
    if (bFromClient && !Bunch.Function)
    {
        UE_LOG(LogNet, Warning, TEXT("Refused %d property updates from a client connection"),
               Bunch.Properties.Num());
        return;
    }
    if (Bunch.Function)
    {
        UObject* Target = Bunch.Target.Get();
        // The target may have been collected while the bunch was waiting; the call is then dropped
        // without a log line.
        if (!Target)
        {
            return;
        }
        // The fit check has to come first, because the parameter check after it reads the block at
        // the offsets of the function's properties.
        if (const TCHAR* Why = WhyCallDoesNotFit(*Target, *Bunch.Function, Bunch.Parms.Get()))
        {
            UE_LOG(LogNet, Warning, TEXT("Refused %s on %s: %s"), *Bunch.Function->GetName(),
                   *Target->GetName(), Why);
            return;
        }
        if (const TCHAR* Why = WhyParametersDoNotResolve(Connection, *Bunch.Function, Bunch.Parms.Get()))
        {
            UE_LOG(LogNet, Warning, TEXT("Refused %s on %s: %s"), *Bunch.Function->GetName(),
                   *Target->GetName(), Why);
            return;
        }
        if (bFromClient && !Bunch.Function->HasAnyFunctionFlags(FUNC_NetServer))
        {
            UE_LOG(LogNet, Warning, TEXT("Refused %s on %s: a client may call only server functions"),
                   *Bunch.Function->GetName(), *Target->GetName());
            return;
        }
        if (Bunch.Function->HasAnyFunctionFlags(FUNC_NetServer))
        {
            AActor* Actor = FindNetOwner(Target);
            // The actor's connection must be the very one the bunch came in on, so one client
            // cannot call server functions on another client's actor.
            if (!Actor || Actor->GetNetConnection() != &Connection)
            {
                UE_LOG(LogNet, Warning,
                       TEXT("Refused %s on %s: the calling connection does not own the actor"),
                       *Bunch.Function->GetName(), *Target->GetName());
                return;
            }
        }
        // Invoked directly rather than through RouteRemoteCall, so a delivered call is not routed
        // a second time.
        Bunch.Function->Invoke(Target, Bunch.Parms ? Bunch.Parms->Get() : nullptr);
        return;
    }
    struct FNotify
    {
        // Held weakly, because an earlier notification may destroy the target of a later one.
        TWeakObjectPtr<UObject> Target;
        FName Function;
    };
    // Notifications are gathered and run after the loop, so each function sees all the values of
    // the bunch in place and not a half-updated object.
    TArray<FNotify> Notifies;
    for (const FNetPropertyUpdate& Update : Bunch.Properties)
    {
        UObject* Target = Update.Target.Get();
        // An update whose target is gone is skipped alone; the rest of the bunch still applies.
        if (!Target || !Update.Property || !Update.Value)
        {
            continue;
        }
        void* Current = Update.Property->ContainerPtrToValuePtr(Target);
        // Notifications run for values that change on this side.
        const bool bChanged = !Update.Property->Identical(Current, Update.Value->Get());
        Update.Property->CopyCompleteValue(Current, Update.Value->Get());
        const FName Notify = FindRepNotify(Update.Property);
        if (bChanged && !Notify.IsNone())
        {
            Notifies.Add(FNotify{Target, Notify});
        }
    }
    for (const FNotify& Notify : Notifies)
    {
        UObject* Target = Notify.Target.Get();
        // The function is looked up by name on the target's own class, so a subclass version can
        // be found. If there is none, the value stays written and nothing is called.
        UFunction* Function = Target ? Target->FindFunction(Notify.Function) : nullptr;
        if (Function)
        {
            Function->Invoke(Target, nullptr);
        }
    }
}

void UNetDriver::TickFlush()
{
    // Property values flow from server to client only, so a client has nothing to flush. Calls do
    // not wait for this step; SendCall posts them at once.
    if (!IsServer())
    {
        return;
    }
    for (UNetConnection* Connection : ClientConnections)
    {
        if (!Connection)
        {
            continue;
        }
        for (FNetActorChannel& Channel : Connection->Channels)
        {
            ReplicateChannel(*Connection, Channel);
        }
    }
}

// Sends the replicated properties that differ from what this channel last sent. A property holding
// 100 goes out in the first pass, is skipped while it stays 100, and goes out again when it
// becomes 80. The record is kept per channel, so each client is brought up to date on its own.
void UNetDriver::ReplicateChannel(UNetConnection& Connection, FNetActorChannel& Channel)
{
    if (!Channel.Actor.Get())
    {
        return;
    }
    FNetBunch Bunch;
    FPeerCopy Copier{Connection, &Channel};
    // Replication may add sub-objects to the channel; they are replicated in the same pass.
    for (int32 Index = 0; Index < Channel.Objects.Num(); ++Index)
    {
        // Fetched by index and kept as a plain pointer, since copying a reference below may add to
        // Channel.Objects and move its elements.
        UObject* Object = Channel.Objects[Index].Get();
        UObject* Counterpart = Object ? Connection.MapToPeer(Object) : nullptr;
        if (!Counterpart)
        {
            continue;
        }
        if (UActorComponent* Component = Cast<UActorComponent>(Object))
        {
            // Runs before the properties are read, so values the component changes here are part
            // of this pass.
            Component->PreReplication(Connection);
        }
        for (const FProperty* Property : Object->GetClass()->GetPropertyLink())
        {
            if (!Property->HasAnyPropertyFlags(CPF_Replicated))
            {
                continue;
            }
            const void* Value = Property->ContainerPtrToValuePtr(Object);
            TSharedPtr<FPropertyValueBuffer>& Sent = Channel.Sent.FindOrAdd(Object).FindOrAdd(Property);
            // With no earlier record the value counts as changed, so the first pass sends every
            // replicated property, default values included.
            if (Sent && Property->Identical(Sent->Get(), Value))
            {
                continue;
            }
            if (!Sent)
            {
                Sent = MakeShared<FPropertyValueBuffer>(Property);
            }
            // The record keeps this side's value, references unmapped, because the next pass
            // compares it with this side's object. The peer gets a separate buffer with the
            // references translated.
            Property->CopyCompleteValue(Sent->Get(), Value);
            FNetPropertyUpdate Update;
            Update.Target = Counterpart;
            Update.Property = Property;
            Update.Value = MakeShared<FPropertyValueBuffer>(Property);
            Copier.Copy(*Property, Update.Value->Get(), Value);
            Bunch.Properties.Add(MoveTemp(Update));
        }
    }
    // A pass that finds no change sends nothing.
    if (!Bunch.Properties.IsEmpty())
    {
        Connection.SendToPeer(MoveTemp(Bunch));
    }
}
