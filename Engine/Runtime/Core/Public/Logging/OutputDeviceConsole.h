// The terminal: log lines to stdout, errors and warnings to stderr. Fatal lines are left to the
// fatal path, which prints them to stderr itself.
#pragma once

#include "Misc/OutputDevice.h"

class CORE_API FOutputDeviceConsole : public FOutputDevice
{
public:
    void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;
    void Flush() override;
    bool CanBeUsedOnAnyThread() const override { return true; }
};
