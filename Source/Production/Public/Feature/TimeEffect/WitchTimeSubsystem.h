// UWitchTimeSubsystem: the per-world keeper of witch time (the world slowed around the player).
// Effects registered here keep their normal speed while it runs. Null in worlds whose settings
// switch it off (AGameWorldSettings::bEnableWitchTimeManager).
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"

class UNiagaraComponent;

class PRODUCTION_API UWitchTimeSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UWitchTimeSubsystem, UWorldSubsystem)
public:
    // The witch-time subsystem of the object's world, or null.
    static UWitchTimeSubsystem* Get(const UObject* ContextObject);

    bool ShouldCreateSubsystem(UObject* Outer) const override;

    // An effect that keeps normal speed during witch time; appended without a duplicate check.
    struct FIgnoredEffect
    {
        UNiagaraComponent* Component = nullptr;
        bool bAttached = false;
    };
    void RegisterIgnoreWitchTime(UNiagaraComponent* InNiagaraComponent, bool bAttached);
    const TArray<FIgnoredEffect>& GetIgnoredEffects() const { return IgnoredEffects; }

private:
    TArray<FIgnoredEffect> IgnoredEffects;
};
