// Test-only owner class for object-bound delegate bindings. It stands in for an engine object:
// its weak handle is a liveness flag that outlives the object, the way an object index plus a
// serial number outlives a freed object. Destroying the owner turns every handle dead, so a
// binding that still called it would be a use-after-free that the address sanitizer reports.
#pragma once

#include "Delegates/DelegateWeakOwnerTraits.h"

#include <memory>
#include <string>
#include <vector>

class FTestWeakOwner
{
public:
    explicit FTestWeakOwner(std::vector<std::string>* InLog = nullptr, int InBase = 0)
        : Log(InLog), Base(InBase)
    {
    }
    ~FTestWeakOwner() { *AliveFlag = false; }
    FTestWeakOwner(const FTestWeakOwner&) = delete;
    FTestWeakOwner& operator=(const FTestWeakOwner&) = delete;

    void HandleEvent(int Value) { Log->push_back("Owner.HandleEvent " + std::to_string(Value)); }
    void HandleOther(int Value) { Log->push_back("Owner.HandleOther " + std::to_string(Value)); }
    int AddBase(int Value) const { return Base + Value; }

    std::shared_ptr<bool> AliveFlag = std::make_shared<bool>(true);
    std::vector<std::string>* Log;
    int Base;
};

struct FTestWeakOwnerHandle
{
    FTestWeakOwner* Object = nullptr;
    std::shared_ptr<const bool> AliveFlag;

    bool IsAlive() const { return AliveFlag && *AliveFlag; }
    FTestWeakOwner* Get() const { return IsAlive() ? Object : nullptr; }
};

template <> struct TDelegateWeakOwnerTraits<FTestWeakOwner>
{
    using FHandle = FTestWeakOwnerHandle;
    static FHandle MakeWeak(FTestWeakOwner* Object) { return FHandle{Object, Object->AliveFlag}; }
};
