/*
 * Registers USMCompilerLog and gives its two logging methods empty bodies, so calls are accepted
 * and leave no record.
 */
#include "Blueprint/SMCompilerLog.h"

#include "Instance/SMNodeInstance.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMCompilerLog, "/Script/StateMachineRuntime") {}

// Neither severity nor message is looked at, so even an error passes silently.
void USMCompilerLog::Log(ESMCompilerLogType /*Severity*/, const FString& /*Message*/) const {}

void USMCompilerLog::LogProperty(FName /*PropertyName*/, const USMNodeInstance* /*NodeInstance*/,
                                 const FString& /*Message*/, ESMCompilerLogType /*Severity*/,
                                 bool /*bHighlight*/, bool /*bSilent*/, int32 /*ArrayIndex*/) const
{
}
