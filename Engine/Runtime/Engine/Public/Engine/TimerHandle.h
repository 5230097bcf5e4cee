// FTimerHandle: names one timer of a timer manager. A default handle is invalid; SetTimer makes
// it valid. A handle whose timer fired its last time or was cleared stays valid as a value but
// the manager answers it as gone (IsTimerActive false), so keeping a stale handle is harmless.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Templates/TypeHash.h"

class ENGINE_API FTimerHandle
{
public:
    FTimerHandle() = default;

    bool IsValid() const { return Handle != 0; }
    void Invalidate() { Handle = 0; }

    bool operator==(const FTimerHandle& Other) const { return Handle == Other.Handle; }
    bool operator!=(const FTimerHandle& Other) const { return Handle != Other.Handle; }
    friend uint32 GetTypeHash(const FTimerHandle& InHandle) { return GetTypeHash(InHandle.Handle); }

    FString ToString() const;

private:
    friend class FTimerManager;

    static constexpr uint32 IndexBits = 24;
    static constexpr uint64 IndexMask = (uint64(1) << IndexBits) - 1;

    void SetIndexAndSerialNumber(int32 Index, uint64 SerialNumber)
    {
        Handle = (SerialNumber << IndexBits) | (static_cast<uint64>(Index) & IndexMask);
    }
    int32 GetIndex() const { return static_cast<int32>(Handle & IndexMask); }
    uint64 GetSerialNumber() const { return Handle >> IndexBits; }

    uint64 Handle = 0;
};
