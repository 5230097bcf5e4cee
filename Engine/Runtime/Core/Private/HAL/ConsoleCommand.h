// TConsoleCommand: a console command bound to one of the command delegate kinds; InvokeCommand
// hands each kind the arguments, world and output device it takes.
#pragma once

#include "ConsoleDispatchScope.h"
#include "ConsoleObjectBase.h"

namespace ConsoleManagerPrivate
{
// The overload is picked at compile time from the delegate type, so TConsoleCommand needs no
// branching, and a new delegate kind needs its own overload here. What a kind does not take is
// dropped silently: for this one, typed arguments have no effect.
inline void InvokeCommand(const FConsoleCommandDelegate& Delegate, const TArray<FString>&, UWorld*,
                          FOutputDevice&)
{
    Delegate.Execute();
}
inline void InvokeCommand(const FConsoleCommandWithArgsDelegate& Delegate, const TArray<FString>& Args,
                          UWorld*, FOutputDevice&)
{
    Delegate.Execute(Args);
}
inline void InvokeCommand(const FConsoleCommandWithWorldDelegate& Delegate, const TArray<FString>&,
                          UWorld* World, FOutputDevice&)
{
    Delegate.Execute(World);
}
inline void InvokeCommand(const FConsoleCommandWithWorldAndArgsDelegate& Delegate,
                          const TArray<FString>& Args, UWorld* World, FOutputDevice&)
{
    Delegate.Execute(Args, World);
}
inline void InvokeCommand(const FConsoleCommandWithOutputDeviceDelegate& Delegate, const TArray<FString>&,
                          UWorld*, FOutputDevice& Ar)
{
    Delegate.Execute(Ar);
}
inline void InvokeCommand(const FConsoleCommandWithArgsAndOutputDeviceDelegate& Delegate,
                          const TArray<FString>& Args, UWorld*, FOutputDevice& Ar)
{
    Delegate.Execute(Args, Ar);
}
inline void InvokeCommand(const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Delegate,
                          const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar)
{
    Delegate.Execute(Args, World, Ar);
}

// Holds one delegate of the kind fixed by DelegateType, while the manager sees the object only as
// an IConsoleCommand.
template <class DelegateType> class TConsoleCommand final : public TConsoleObjectBase<IConsoleCommand>
{
public:
    TConsoleCommand(const char* InName, const char* InHelp, const DelegateType& InDelegate, uint32 InFlags)
        : TConsoleObjectBase(InName, InHelp, InFlags), Delegate(InDelegate)
    {
    }

    bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) override
    {
        // An unbound delegate gives false, which ProcessUserConsoleInput passes on to its caller
        // as it does for an unknown name.
        if (!Delegate.IsBound())
        {
            return false;
        }
        // Delegate is a member of this object, so a handler that unregisters its own command would
        // destroy the delegate while it runs; the open scope puts the deletion off until the call
        // has returned.
        FConsoleDispatchScope Scope;
        InvokeCommand(Delegate, Args, InWorld, OutputDevice);
        return true;
    }

private:
    DelegateType Delegate;
};
} // namespace ConsoleManagerPrivate
