// FEventLog: an ordered record of what happened during a test ("Label:Event"), for comparing with
// the sequence the test expects. The per-test scope owns one (FTestScope::Events()); it starts
// empty with every test.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"

struct FEventLog
{
    TArray<FString> Events;

    void Add(const FString& Event) { Events.Add(Event); }
    void Reset() { Events.Reset(); }
    int32 Num() const { return Events.Num(); }
    bool Contains(const FString& Event) const { return Events.Contains(Event); }
    int32 IndexOf(const FString& Event) const;
    // The events that start with Prefix, in order.
    TArray<FString> Filter(const FString& Prefix) const;
    // "a, b, c" for messages.
    FString Join() const;
};
