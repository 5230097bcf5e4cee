// What the state-machine runtime tests share: a context object class, an instance class that
// records its events, a fixture that frees what a test made, and an independent computation of
// path guids (the node-guid chain as text, MD5 over its bytes, the digest read big-endian per
// word) that does not go through the runtime's code.
#pragma once

#include "Authoring/SMGeneratedClassBuilder.h"
#include "Authoring/SMNodeClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Blueprint/SMBlueprintUtils.h"
#include "Instance/SMInstance.h"
#include "Misc/SecureHash.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <initializer_list>

class USMTestContext : public UObject
{
    DECLARE_CLASS(USMTestContext, UObject)
};

// Records the instance events it receives, in order.
class USMTestRecordingInstance : public USMInstance
{
    DECLARE_CLASS(USMTestRecordingInstance, USMInstance)

public:
    TArray<FString> Events;

protected:
    void OnPreStateMachineInitialized_Implementation() override { Events.Add(TEXT("PreInitialized")); }
    void OnStateMachineInitialized_Implementation() override { Events.Add(TEXT("Initialized")); }
};

class FSMTest : public ::testing::Test
{
protected:
    void SetUp() override { Context = NewObject<USMTestContext>(); }
    void TearDown() override
    {
        Context->MarkAsGarbage();
        CollectGarbage();
    }

    USMInstance* MakeInstance(UClass* Class, bool bInitializeNow = true)
    {
        return USMBlueprintUtils::CreateStateMachineInstance(Class, Context, bInitializeNow);
    }

    USMTestContext* Context = nullptr;
};

namespace SMTest
{
// 32 uppercase hexadecimal digits, word by word.
inline FString Hex(const FGuid& Guid)
{
    return FString::Printf("%08X%08X%08X%08X", Guid.A, Guid.B, Guid.C, Guid.D);
}

inline FGuid Md5AsGuid(const FString& Text)
{
    FMD5 Md5;
    Md5.Update(reinterpret_cast<const uint8*>(*Text), static_cast<uint64>(Text.Len()));
    uint8 Digest[FMD5::DigestSize];
    Md5.Final(Digest);
    uint32 Words[4];
    for (int32 Word = 0; Word < 4; ++Word)
    {
        const uint8* Bytes = Digest + Word * 4;
        Words[Word] =
            (uint32(Bytes[0]) << 24) | (uint32(Bytes[1]) << 16) | (uint32(Bytes[2]) << 8) | uint32(Bytes[3]);
    }
    return FGuid(Words[0], Words[1], Words[2], Words[3]);
}

// The path guid of the node at the end of a chain of compiled guids (outermost root first);
// Repeat > 0 is the suffix of a path that occurred before.
inline FGuid ExpectedPathGuid(std::initializer_list<FGuid> Chain, int32 Repeat = 0)
{
    FString Path;
    for (const FGuid& Guid : Chain)
    {
        Path += Path.IsEmpty() ? Hex(Guid) : FString(TEXT("/")) + Hex(Guid);
    }
    if (Repeat > 0)
    {
        Path += FString::Printf("_%d", Repeat);
    }
    return Md5AsGuid(Path);
}

// The parameter names of a reflected function in declaration order (the return value left out).
inline TArray<FString> ParameterNames(const UFunction& Function)
{
    TArray<FString> Names;
    for (const FProperty* Parameter : Function.GetParameters())
    {
        if (Parameter != Function.ReturnProperty)
        {
            Names.Add(Parameter->GetFName().ToString());
        }
    }
    return Names;
}

inline TArray<FString> Names(std::initializer_list<const char*> Items)
{
    TArray<FString> Result;
    for (const char* Item : Items)
    {
        Result.Add(FString(Item));
    }
    return Result;
}

template <class TNode = FSMNode_Base> TNode* Node(USMInstance* Instance, FSMNodeHandle Handle)
{
    return Instance ? FSMGeneratedClassBuilder::FindNode<TNode>(*Instance, Handle) : nullptr;
}
} // namespace SMTest
