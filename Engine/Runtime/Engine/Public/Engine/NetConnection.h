// UNetConnection: one end of a loopback link between a server world and a client world of the
// same process. What one end sends waits in the other end's incoming list and is delivered by
// that world's net driver at the start of its next frame (never the frame it was sent in), in the
// order it was sent. Nothing leaves the process.
//
// Rules a caller must know:
// - Connections are made in pairs by UNetDriver::ConnectLoopback; each belongs to its world's
//   driver and knows its peer. The server end also holds the actor channels of that client.
// - Objects travel as references mapped to the peer's counterparts (actors and components of an
//   open channel, and the sub-objects replication made); an object without a counterpart arrives
//   as null. Only reflected fields travel: a struct's unreflected members arrive default.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class FProperty;
class UFunction;
class UNetDriver;

// A parameter block of a reflected function, constructed and destroyed with its parameters.
class ENGINE_API FNetParamBlock
{
public:
    explicit FNetParamBlock(const UFunction* InFunction);
    ~FNetParamBlock();
    FNetParamBlock(const FNetParamBlock&) = delete;
    FNetParamBlock& operator=(const FNetParamBlock&) = delete;
    void* Get() const { return Data; }
    // The function the block was laid out for.
    const UFunction* GetFunction() const { return Function; }
    // True when the block has exactly the size and layout of Other's parameters.
    bool Fits(const UFunction* Other) const;

private:
    const UFunction* Function;
    void* Data;
};

// One replicated value, already mapped to the receiving side's objects.
struct ENGINE_API FNetPropertyUpdate
{
    TWeakObjectPtr<UObject> Target;
    const FProperty* Property = nullptr;
    TSharedPtr<FPropertyValueBuffer> Value;
};

// What one send carries: a remote call or a set of property updates.
struct ENGINE_API FNetBunch
{
    // The receiving driver's dispatch count when it was sent.
    uint64 SentFrame = 0;
    TWeakObjectPtr<UObject> Target;
    const UFunction* Function = nullptr;
    TSharedPtr<FNetParamBlock> Parms;
    TArray<FNetPropertyUpdate> Properties;
};

// The server's record of one actor it replicates to one client.
struct ENGINE_API FNetActorChannel
{
    TWeakObjectPtr<AActor> Actor;
    // Every object replicated through the channel: the actor, its replicated components, then
    // the sub-objects replication made for them.
    TArray<TWeakObjectPtr<UObject>> Objects;
    // The last value sent, per object and replicated property.
    TMap<const UObject*, TMap<const FProperty*, TSharedPtr<FPropertyValueBuffer>>> Sent;
};

class ENGINE_API UNetConnection : public UObject
{
    DECLARE_CLASS(UNetConnection, UObject)

public:
    UNetDriver* GetDriver() const;
    UNetConnection* GetPeer() const { return Peer.Get(); }

    // The peer's counterpart of a local object; null when it has none.
    UObject* MapToPeer(const UObject* Local) const;
    // Whether an object reference that arrived names a live object of this side that the link
    // knows (one with a counterpart). The reference is only looked up, never followed, so a
    // reference to an object that is gone, or to one of another world, is safe to ask about.
    bool IsKnownLocal(const UObject* Arrived) const;
    void AddMapping(UObject* Local, UObject* Remote);

    // Queues a bunch on the peer, stamped with the peer driver's dispatch count.
    void SendToPeer(FNetBunch&& Bunch);
    // Bunches sent before the driver's current dispatch began, in order; later ones stay.
    TArray<FNetBunch> TakeDeliverable();
    // What the peer sent that waits for delivery, oldest first.
    const TArray<FNetBunch>& GetIncoming() const { return Incoming; }

    // Server end: the channel of an actor, or null.
    FNetActorChannel* FindChannel(const AActor* Actor);
    TArray<FNetActorChannel> Channels;

private:
    friend class UNetDriver;

    TWeakObjectPtr<UNetConnection> Peer;
    TArray<FNetBunch> Incoming;
    struct FMapping
    {
        TWeakObjectPtr<UObject> Local;
        TWeakObjectPtr<UObject> Remote;
    };
    NOT_OWNED TMap<const UObject*, FMapping> ObjectMap;
};
