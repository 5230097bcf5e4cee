/*
 * Passes each log line to the registered devices through one global object, which GLog points to.
 * Serialize and Flush hold Mutex while they call the devices, so lines from different threads are
 * passed on one at a time. The per-thread flag bInsideDevice makes a call from within a device
 * return at once. Devices are kept as plain pointers and not deleted here, so a device must be
 * removed before it is destroyed.
 */
#include "Logging/OutputDeviceRedirector.h"

#include <algorithm>

namespace
{
// The redirector is built at compile time and never destroyed, so that code running during
// static initialisation or after main returns can still log.
union FRedirectorStorage
{
    // A union does not destroy its members by itself, so the empty destructor below leaves Value
    // alive through exit.
    constexpr FRedirectorStorage() : Value() {}
    ~FRedirectorStorage() {}
    FOutputDeviceRedirector Value;
};
constinit FRedirectorStorage RedirectorStorage;

// Set while this thread is inside a device, so that a device that logs does not recurse.
thread_local bool bInsideDevice = false;

class FInsideDeviceScope
{
public:
    FInsideDeviceScope() { bInsideDevice = true; }
    ~FInsideDeviceScope() { bInsideDevice = false; }
};
} // namespace

constinit FOutputDeviceRedirector* GLog = &RedirectorStorage.Value;

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
    return &RedirectorStorage.Value;
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* Device)
{
    if (Device == nullptr || Device == this)
    {
        return;
    }
    std::lock_guard Lock(Mutex);
    if (std::find(Devices.begin(), Devices.end(), Device) == Devices.end())
    {
        Devices.push_back(Device);
    }
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* Device)
{
    std::lock_guard Lock(Mutex);
    std::erase(Devices, Device);
}

bool FOutputDeviceRedirector::IsRedirectingTo(const FOutputDevice* Device) const
{
    std::lock_guard Lock(Mutex);
    return std::find(Devices.begin(), Devices.end(), Device) != Devices.end();
}

int32 FOutputDeviceRedirector::GetNumOutputDevices() const
{
    std::lock_guard Lock(Mutex);
    return static_cast<int32>(Devices.size());
}

void FOutputDeviceRedirector::Serialize(const char* Message, ELogVerbosity::Type Verbosity,
                                        const FName& Category)
{
    // A line logged from inside a device is dropped, not queued. Going on would lock Mutex a
    // second time on this thread.
    if (bInsideDevice)
    {
        return;
    }
    std::lock_guard Lock(Mutex);
    FInsideDeviceScope Scope;
    for (FOutputDevice* Device : Devices)
    {
        Device->Serialize(Message ? Message : "", Verbosity, Category);
    }
}

void FOutputDeviceRedirector::Flush()
{
    if (bInsideDevice)
    {
        return;
    }
    std::lock_guard Lock(Mutex);
    FInsideDeviceScope Scope;
    for (FOutputDevice* Device : Devices)
    {
        Device->Flush();
    }
}

void FOutputDeviceRedirector::TearDown()
{
    if (bInsideDevice)
    {
        return;
    }
    std::vector<FOutputDevice*> Removed;
    {
        std::lock_guard Lock(Mutex);
        // The swap empties the list under the lock, so the calls below can run without holding it.
        Removed.swap(Devices);
    }
    FInsideDeviceScope Scope;
    for (FOutputDevice* Device : Removed)
    {
        Device->Flush();
        Device->TearDown();
    }
}
