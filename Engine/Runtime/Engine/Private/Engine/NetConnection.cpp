/*
 * Keeps one end of a link between two net drivers: an inbox of bunches, a map from local objects
 * to the peer's, and the open actor channels. Sending puts a bunch straight into the peer's inbox,
 * stamped with the receiving driver's dispatch count, and that driver takes it out in a later
 * dispatch. A parameter block owns the raw memory of one call, built and torn down through the
 * function's reflected properties.
 */
#include "Engine/NetConnection.h"

#include "Engine/NetDriver.h"
#include "GameFramework/Actor.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

#include <new>

IMPLEMENT_CLASS(UNetConnection, "/Script/Engine") {}

FNetParamBlock::FNetParamBlock(const UFunction* InFunction) : Function(InFunction)
{
    const SIZE_T Size = Function->GetParmsSize() > 0 ? static_cast<SIZE_T>(Function->GetParmsSize()) : 1;
    // An alignment of 0 is not valid for the aligned operator new, so missing values become 1.
    const SIZE_T Alignment =
        Function->GetMinAlignment() > 0 ? static_cast<SIZE_T>(Function->GetMinAlignment()) : 1;
    Data = ::operator new(Size, std::align_val_t(Alignment));
    for (const FProperty* Property : Function->GetPropertyLink())
    {
        Property->InitializeValue_InContainer(Data);
    }
}

FNetParamBlock::~FNetParamBlock()
{
    for (const FProperty* Property : Function->GetPropertyLink())
    {
        Property->DestroyValue_InContainer(Data);
    }
    // The aligned delete must be given the alignment used for the allocation, so this repeats the
    // constructor's rule.
    const SIZE_T Alignment =
        Function->GetMinAlignment() > 0 ? static_cast<SIZE_T>(Function->GetMinAlignment()) : 1;
    ::operator delete(Data, std::align_val_t(Alignment));
}

bool FNetParamBlock::Fits(const UFunction* Other) const
{
    // A block may be aligned more strictly than the function needs, not less: a block made for 16
    // serves a function that needs 8.
    return Other && (Other == Function || (Other->GetParmsSize() == Function->GetParmsSize() &&
                                           Other->GetMinAlignment() <= Function->GetMinAlignment() &&
                                           Other->IsSignatureCompatibleWith(Function)));
}

UNetDriver* UNetConnection::GetDriver() const
{
    return Cast<UNetDriver>(GetOuter());
}

UObject* UNetConnection::MapToPeer(const UObject* Local) const
{
    const FMapping* Found = Local ? ObjectMap.Find(Local) : nullptr;
    // The entry must still yield this very object; a leftover entry for a collected object does
    // not count.
    if (!Found || Found->Local.Get() != Local)
    {
        return nullptr;
    }
    return Found->Remote.Get();
}

bool UNetConnection::IsKnownLocal(const UObject* Arrived) const
{
    const FMapping* Found = Arrived ? ObjectMap.Find(Arrived) : nullptr;
    return Found && Found->Local.Get() == Arrived;
}

void UNetConnection::AddMapping(UObject* Local, UObject* Remote)
{
    if (Local && Remote)
    {
        ObjectMap.Add(Local, FMapping{Local, Remote});
    }
}

void UNetConnection::SendToPeer(FNetBunch&& Bunch)
{
    UNetConnection* Other = Peer.Get();
    if (!Other)
    {
        return;
    }
    const UNetDriver* Receiver = Other->GetDriver();
    Bunch.SentFrame = Receiver ? Receiver->GetDispatchCount() : 0;
    Other->Incoming.Add(MoveTemp(Bunch));
}

TArray<FNetBunch> UNetConnection::TakeDeliverable()
{
    const UNetDriver* Receiver = GetDriver();
    const uint64 Current = Receiver ? Receiver->GetDispatchCount() : 0;
    int32 Count = 0;
    // Sent while the receiver's count was 7, a bunch waits until the count is 8. Stopping at the
    // first one not yet due keeps the order of sending.
    while (Count < Incoming.Num() && Incoming[Count].SentFrame < Current)
    {
        ++Count;
    }
    TArray<FNetBunch> Result;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        Result.Add(MoveTemp(Incoming[Index]));
    }
    Incoming.RemoveAt(0, Count);
    return Result;
}

FNetActorChannel* UNetConnection::FindChannel(const AActor* Actor)
{
    for (FNetActorChannel& Channel : Channels)
    {
        // Without the null test, a null Actor would match a channel whose actor is gone.
        if (Actor && Channel.Actor.Get() == Actor)
        {
            return &Channel;
        }
    }
    return nullptr;
}
