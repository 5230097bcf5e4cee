// LevelWarmUpInterface: what an object implements to hold the loading gate until it has warmed
// up (registered with ULoadingCheckerSubsystem::RegisterWarmUp).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class PRODUCTION_API ULevelWarmUpInterface : public UInterface
{
    DECLARE_CLASS(ULevelWarmUpInterface, UInterface)
};

class PRODUCTION_API ILevelWarmUpInterface
{
    DECLARE_INTERFACE(ILevelWarmUpInterface, ULevelWarmUpInterface)

    virtual void BeginLevelWarmUp() {}
    // An object that overrides only BeginLevelWarmUp counts as finished the first time it is
    // asked, so it must override this as well to hold the gate.
    virtual bool IsLevelWarmUpFinished() const { return true; }

    static void Execute_BeginLevelWarmUp(UObject* Object)
    {
        ExecuteInterfaceFunction(Object, TEXT("BeginLevelWarmUp"), &ILevelWarmUpInterface::BeginLevelWarmUp);
    }
    static bool Execute_IsLevelWarmUpFinished(const UObject* Object)
    {
        // The cast lets callers holding a const pointer use the same helper as the begin call; the
        // native function passed here is itself const.
        return ExecuteInterfaceFunction(const_cast<UObject*>(Object), TEXT("IsLevelWarmUpFinished"),
                                        &ILevelWarmUpInterface::IsLevelWarmUpFinished);
    }
};
