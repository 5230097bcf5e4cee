// FPlatformProcess: the few process and scheduling calls engine code makes in the engine's
// spelling. Events from the pool are plain heap events; return them with ReturnSynchEventToPool.
#pragma once

#include "CoreTypes.h"

class FEvent;
class FString;

struct CORE_API FPlatformProcess
{
    static FEvent* GetSynchEventFromPool(bool bIsManualReset = false);
    static void ReturnSynchEventToPool(FEvent* Event);
    // Gives up the rest of the calling thread's time slice.
    static void YieldThread();
    static int32 NumberOfCores();
    // Opens the address in the system's browser. This engine has none: the request is logged
    // ("LaunchURL: <address>") and nothing opens; Error, when given, is emptied.
    static void LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error);
};
