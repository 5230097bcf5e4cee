// UNiagaraComponent: one running effect. It keeps the effect's age, state and user parameters,
// and finishes (OnSystemFinished, then auto-destroy or back to its world's effect pool) when the
// system's duration has passed (plus the particles' life), when deactivated gracefully and the
// last particles died, or at once when deactivated immediately. Its age advances by the frame's
// delta times the owner's and its own custom time dilation.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "UObject/ScriptDelegates.h"

class UNiagaraComponent;
class UNiagaraSystem;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnNiagaraSystemFinished, UNiagaraComponent*, PSystem);

// How a spawned component is kept: not pooled, returned to the pool when it finishes, or
// returned by the game (ReleaseToPool).
enum class ENCPoolMethod : uint8
{
    None,
    AutoRelease,
    ManualRelease,
};
DECLARE_ENUM(ENCPoolMethod)

enum class ENiagaraExecutionState : uint8
{
    Active,
    Inactive,
    // Spawning stopped; the particles still alive finish their life.
    InactiveClear,
    Complete,
};

class NIAGARA_API UNiagaraComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UNiagaraComponent, UPrimitiveComponent)
public:
    UNiagaraComponent();

    UNiagaraSystem* Asset = nullptr;
    bool bAutoDestroy = false;
    ENCPoolMethod PoolingMethod = ENCPoolMethod::None;
    bool bForceSolo = false;
    FOnNiagaraSystemFinished OnSystemFinished;

    void SetAsset(UNiagaraSystem* InAsset, bool bResetExistingOverrideParameters = true);
    UNiagaraSystem* GetAsset() const { return Asset; }
    void Activate(bool bReset = false) override;
    // Graceful: spawning stops and the component finishes once the particles have lived out.
    void Deactivate() override;
    void DeactivateImmediate();
    void ResetSystem() { Activate(true); }
    bool IsComplete() const { return ExecutionState == ENiagaraExecutionState::Complete; }
    ENiagaraExecutionState GetExecutionState() const { return ExecutionState; }
    float GetAge() const { return Age; }
    void SetCustomTimeDilation(float Dilation) { CustomTimeDilation = FMath::Max(Dilation, 0.0f); }
    float GetCustomTimeDilation() const { return CustomTimeDilation; }
    void SetForceSolo(bool bInForceSolo) { bForceSolo = bInForceSolo; }
    void SetAutoDestroy(bool bInAutoDestroy) { bAutoDestroy = bInAutoDestroy; }
    // A ManualRelease component goes back to its world's pool (finishing first when running).
    void ReleaseToPool();

    // ---- User parameters ("User." prefixed names work too) -------------------------------------
    void SetVariableFloat(FName InVariableName, float InValue);
    void SetVariableVec3(FName InVariableName, FVector InValue);
    void SetVariableLinearColor(FName InVariableName, const FLinearColor& InValue);
    void SetVariableBool(FName InVariableName, bool InValue)
    {
        SetVariableFloat(InVariableName, InValue ? 1.0f : 0.0f);
    }
    void SetVariableInt(FName InVariableName, int32 InValue)
    {
        SetVariableFloat(InVariableName, static_cast<float>(InValue));
    }
    void SetVariableObject(FName InVariableName, UObject* Object);
    // The parameter's value, the system's default, or 0 / zero / black / null.
    float GetVariableFloat(FName InVariableName) const;
    FVector GetVariableVec3(FName InVariableName) const;
    FLinearColor GetVariableLinearColor(FName InVariableName) const;
    UObject* GetVariableObject(FName InVariableName) const;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void Complete();
    static FName StripUserPrefix(FName Name);

    ENiagaraExecutionState ExecutionState = ENiagaraExecutionState::Inactive;
    float Age = 0.0f;
    // Age at which the last particles die after a graceful deactivation.
    float ClearAt = 0.0f;
    float CustomTimeDilation = 1.0f;
    bool bReleasePending = false;
    TMap<FName, float> FloatParameters;
    TMap<FName, FVector> VectorParameters;
    TMap<FName, FLinearColor> ColorParameters;
    TMap<FName, TWeakObjectPtr<UObject>> ObjectParameters;
};
