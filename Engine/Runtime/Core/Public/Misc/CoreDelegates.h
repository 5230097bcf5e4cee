// FCoreDelegates: process-wide notifications of the engine's life: the end of engine start-up and
// the two fatal-error paths (a system error being handled, shutting down after an error).
//
// Rules a caller must know:
// - OnPostEngineInit is broadcast once the engine loop has started its game instance;
//   IsEngineInitialized is true from then until the loop exits.
// - The error notifications run inside a dying process: handlers must do as little as possible.
#pragma once

#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"

struct CORE_API FCoreDelegates
{
    static TMulticastDelegate<void()> OnPostEngineInit;
    static TMulticastDelegate<void()> OnHandleSystemError;
    static TMulticastDelegate<void()> OnShutdownAfterError;

    static bool IsEngineInitialized();
    static void SetEngineInitialized(bool bInitialized);

    // The fatal error being handled: its description and its history (message and where it came
    // from). Set by ReportFatalError, which then raises both error notifications.
    static FString GetErrorExceptionDescription();
    static FString GetErrorHistory();
    static void ReportFatalError(const FString& Description, const FString& History);
};
