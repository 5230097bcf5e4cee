/*
 * Passes a weakly held instance and context to Initialize once no garbage collection is running.
 */
#include "Instance/SMInitializeAsyncTask.h"

#include "HAL/PlatformProcess.h"
#include "Instance/SMInstance.h"
#include "UObject/UObjectGlobals.h"

FSMInitializeAsyncTask::FSMInitializeAsyncTask(USMInstance* InInstance, UObject* InContext)
    : Instance(InInstance), Context(InContext)
{
}

void FSMInitializeAsyncTask::DoWork()
{
    USMInstance* Target = Instance.Get();
    if (!Target)
    {
        return;
    }
    while (IsGarbageCollecting())
    {
        FPlatformProcess::YieldThread();
    }
    FGCScopeGuard Guard;
    // The context may be gone by now; Initialize then gets null and returns.
    Target->Initialize(Context.Get());
}
