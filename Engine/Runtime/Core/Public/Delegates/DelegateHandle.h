// FDelegateHandle names one binding of a delegate so that it can be removed later. Handles come
// from one process-wide counter, so two bindings never share a handle unless one delegate was
// copied into the other. A default-constructed handle is invalid and names nothing.
#pragma once

#include "CoreTypes.h"

class CORE_API FDelegateHandle
{
public:
    enum EGenerateNewHandleType
    {
        GenerateNewHandle
    };

    FDelegateHandle() = default;
    explicit FDelegateHandle(EGenerateNewHandleType) : Id(GenerateNewId()) {}

    bool IsValid() const { return Id != 0; }
    void Reset() { Id = 0; }

    friend bool operator==(const FDelegateHandle&, const FDelegateHandle&) = default;
    friend uint32 GetTypeHash(const FDelegateHandle& Handle)
    {
        return static_cast<uint32>(Handle.Id ^ (Handle.Id >> 32));
    }

private:
    // Thread-safe; never returns 0.
    static uint64 GenerateNewId();

    uint64 Id = 0;
};
