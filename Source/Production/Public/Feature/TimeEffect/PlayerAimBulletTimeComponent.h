// UPlayerAimBulletTimeComponent: slows the world while the player aims a quick shot. Its input
// action (a soft reference, loaded on first use and kept) is the player's AimBulletTime action.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/SoftObjectPtr.h"

class UInputAction;

class PRODUCTION_API UPlayerAimBulletTimeComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerAimBulletTimeComponent, UActorComponent)
public:
    TSoftObjectPtr<UInputAction> ActivationInputAction;
    // The action, loaded synchronously on the first call; null when unset or not found.
    UInputAction* GetActivationInputAction();
    // Adds the activation input context to the owning player's input (at the input set-up).
    void AddActivationInputContext() { ++ActivationContextAddCount; }
    int32 GetActivationContextAddCount() const { return ActivationContextAddCount; }
    void StartSlowTime() { bIsSlowTimeActive = true; }
    // Ends the aim bullet time.
    void StopSlowTime()
    {
        bIsSlowTimeActive = false;
        ++StopSlowTimeCount;
    }
    bool IsSlowTimeActive() const { return bIsSlowTimeActive; }
    int32 GetStopSlowTimeCount() const { return StopSlowTimeCount; }

    // The action once loaded (kept, so it is loaded once).
    UInputAction* LoadedInputAction = nullptr;

private:
    int32 ActivationContextAddCount = 0;
    int32 StopSlowTimeCount = 0;
    bool bIsSlowTimeActive = false;
};
