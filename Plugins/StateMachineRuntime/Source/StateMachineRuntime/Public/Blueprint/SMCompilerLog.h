// USMCompilerLog: the log object handed to USMNodeInstance::OnPreCompileValidate when content is
// compiled. Nothing is compiled in the running game, so its operations record nothing.
#pragma once

#include "Containers/UnrealString.h"
#include "SMRuntimeTypes.h"
#include "UObject/Object.h"

class USMNodeInstance;

class STATEMACHINERUNTIME_API USMCompilerLog : public UObject
{
    DECLARE_CLASS(USMCompilerLog, UObject)

public:
    void Log(ESMCompilerLogType Severity, const FString& Message) const;
    void LogProperty(FName PropertyName, const USMNodeInstance* NodeInstance, const FString& Message,
                     ESMCompilerLogType Severity, bool bHighlight, bool bSilent, int32 ArrayIndex) const;
};
