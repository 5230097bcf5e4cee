// UCheckingModuleBase: one check of the loading gate. The gate calls InitializeModule on every
// module at world begin play, then BeginModule, TickModule and IsModuleComplete on the current
// one each gate tick, and EndModule when it completed, before the next one begins.
//
// Rules a caller must know:
// - Modules are owned by their gate (their outer) and read the gate's world.
// - Modules with a time-out count Elapsed (the delta times of the ticks in which they were
//   current, reset in InitializeModule) against TimeOut (from UConfigGame).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ULoadingCheckerSubsystem;
class UWorld;

class PRODUCTION_API UCheckingModuleBase : public UObject
{
    DECLARE_CLASS(UCheckingModuleBase, UObject)
public:
    virtual void InitializeModule() {}
    virtual void BeginModule() {}
    virtual void TickModule(float DeltaTime) { (void)DeltaTime; }
    virtual void EndModule() {}
    virtual bool IsModuleComplete() const { return false; }
    // A line for diagnostics; the class name by default.
    virtual FString GetModuleStatus() const;

    UWorld* GetWorld() const override;

    float Elapsed = 0.0f;
    float TimeOut = 0.0f;

protected:
    // For modules with a time-out: Elapsed back to 0, TimeOut as configured.
    void ResetTimeOut(float ConfiguredTimeOut);
    bool HasTimedOut() const { return Elapsed >= TimeOut; }
};
