// FSMInitializeAsyncTask: the work of an asynchronous initialisation. On a pool thread it waits
// out a running garbage collection, then holds collections off while it runs Initialize for the
// instance; Initialize posts the completion to the game thread. A gone instance makes it a no-op.
#pragma once

#include "Async/AsyncWork.h"
#include "UObject/WeakObjectPtr.h"

class UObject;
class USMInstance;

class FSMInitializeAsyncTask : public FNonAbandonableTask
{
public:
    FSMInitializeAsyncTask(USMInstance* InInstance, UObject* InContext);

    void DoWork();

private:
    TWeakObjectPtr<USMInstance> Instance;
    TWeakObjectPtr<UObject> Context;
};
