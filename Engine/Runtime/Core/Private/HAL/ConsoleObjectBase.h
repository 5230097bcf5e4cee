// TConsoleObjectBase: what every console object (variable or command) keeps: its name, help text
// and flags.
#pragma once

#include "Containers/UnrealString.h"
#include "HAL/IConsoleManager.h"

namespace ConsoleManagerPrivate
{
// ---- Objects ----

template <class InterfaceType> class TConsoleObjectBase : public InterfaceType
{
public:
    TConsoleObjectBase(const char* InName, const char* InHelp, uint32 InFlags)
        : Name(InName), Help(InHelp), Flags(static_cast<EConsoleVariableFlags>(InFlags & ~ECVF_SetByMask))
    {
    }

    const TCHAR* GetHelp() const override { return *Help; }
    void SetHelp(const TCHAR* Value) override { Help = Value; }
    EConsoleVariableFlags GetFlags() const override { return Flags; }
    void SetFlags(EConsoleVariableFlags Value) override { Flags = Value; }

protected:
    FString Name;
    FString Help;
    EConsoleVariableFlags Flags;
};
} // namespace ConsoleManagerPrivate
