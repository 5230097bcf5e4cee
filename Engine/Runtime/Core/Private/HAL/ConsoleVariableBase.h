// FConsoleVariableBase: the part of every console variable that does not depend on its type: the
// set-by priority rule and the change notification.
#pragma once

#include "ConsoleDispatchScope.h"
#include "ConsoleObjectBase.h"
#include "Logging/LogCategory.h"
#include "Logging/LogMacros.h"

namespace ConsoleManagerPrivate
{
// Reached through a function: auto objects defined in other files register, and may warn, while
// static initialisation runs, possibly before this file's own statics exist.
FLogCategory<ELogVerbosity::Log, ELogVerbosity::All>& LogConsoleManager();

class FConsoleVariableBase : public TConsoleObjectBase<IConsoleVariable>
{
public:
    using IConsoleVariable::Set;
    using TConsoleObjectBase::TConsoleObjectBase;

    void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) override { OnChanged.Add(Callback); }
    FConsoleVariableMulticastDelegate& OnChangedDelegate() override { return OnChanged; }

protected:
    // A set may change the value when its priority is at least that of the last accepted set.
    bool CanChange(EConsoleVariableFlags SetBy) const
    {
        const uint32 NewPriority = SetBy & ECVF_SetByMask;
        const uint32 OldPriority = Flags & ECVF_SetByMask;
        if (NewPriority >= OldPriority)
        {
            return true;
        }
        UE_LOG(
            LogConsoleManager(), Warning,
            "Setting the console variable '%s' with 'SetBy%s' was ignored as it is lower priority than the "
            "previous 'SetBy%s'. Value remains '%s'",
            *Name, GetConsoleVariableSetByName(SetBy), GetConsoleVariableSetByName(Flags), *GetString());
        return false;
    }

    void NotifyChanged(EConsoleVariableFlags SetBy)
    {
        Flags = static_cast<EConsoleVariableFlags>((Flags & ~ECVF_SetByMask) | (SetBy & ECVF_SetByMask));
        FConsoleDispatchScope Scope;
        OnChanged.Broadcast(this);
    }

private:
    FConsoleVariableMulticastDelegate OnChanged;
};
} // namespace ConsoleManagerPrivate
