// GLog: the process-wide redirector that hands every log message to the output devices added to
// it (console, log file, test captures). It exists from before static initialisation to the end
// of the process, so logging is safe at any time.
//
// Rules a caller must know:
// - Add/Remove/Serialize/Flush are thread-safe; devices are called one message at a time, under
//   the redirector's lock, so a device needs no lock of its own for Serialize.
// - A device must be removed before it is destroyed (the scoped helpers do this).
// - A device that logs from inside its own Serialize has that message dropped (no recursion).
// - Without any device, messages go nowhere (Fatal messages still reach stderr).
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

#include <mutex>
#include <vector>

class CORE_API FOutputDeviceRedirector : public FOutputDevice
{
public:
    constexpr FOutputDeviceRedirector() = default;

    static FOutputDeviceRedirector* Get();

    void AddOutputDevice(FOutputDevice* Device);
    void RemoveOutputDevice(FOutputDevice* Device);
    bool IsRedirectingTo(const FOutputDevice* Device) const;
    int32 GetNumOutputDevices() const;

    void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;
    void Flush() override;
    // Flushes and tears down every device, then forgets them.
    void TearDown() override;
    bool CanBeUsedOnAnyThread() const override { return true; }

private:
    mutable std::mutex Mutex;
    std::vector<FOutputDevice*> Devices;
};

extern CORE_API FOutputDeviceRedirector* GLog;
