/*
 * Plays a particle system as a state machine driven by a clock. Activate starts the clock and
 * TickComponent advances it; the state goes from Active to InactiveClear when the effect is
 * stopped or its duration runs out, and to Complete once the particle lifetime has passed.
 * Complete is where a run ends: it tells listeners, then returns the component to the pool,
 * destroys it or leaves it. Variables set on the component override the asset's defaults.
 */
#include "NiagaraComponent.h"

#include "GameFramework/Actor.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ENCPoolMethod, "/Script/Niagara")
{
    Enum.Value(ENCPoolMethod::None, "None");
    Enum.Value(ENCPoolMethod::AutoRelease, "AutoRelease");
    Enum.Value(ENCPoolMethod::ManualRelease, "ManualRelease");
}

IMPLEMENT_CLASS(UNiagaraComponent, "/Script/Niagara")
{
    REFLECT_PROPERTY(Class, Asset);
    REFLECT_PROPERTY(Class, bAutoDestroy);
    REFLECT_PROPERTY(Class, bForceSolo);
    REFLECT_PROPERTY(Class, OnSystemFinished);
    REFLECT_FUNCTION(Class, GetAsset);
    REFLECT_FUNCTION(Class, DeactivateImmediate);
    REFLECT_FUNCTION(Class, SetCustomTimeDilation, {"Dilation"});
    REFLECT_FUNCTION(Class, SetVariableFloat, {"InVariableName", "InValue"});
    REFLECT_FUNCTION(Class, SetVariableVec3, {"InVariableName", "InValue"});
    REFLECT_FUNCTION(Class, SetVariableLinearColor, {"InVariableName", "InValue"});
    REFLECT_FUNCTION(Class, SetVariableBool, {"InVariableName", "InValue"});
    REFLECT_FUNCTION(Class, ReleaseToPool);
}

UNiagaraComponent::UNiagaraComponent()
{
    // The clock in TickComponent is what ends an effect, so the component has to be able to tick.
    PrimaryComponentTick.bCanEverTick = true;
    bAutoActivate = true;
}

// "User.Size" becomes "Size" and "Size" stays as it is, so setters and getters reach the same
// entry with either spelling.
FName UNiagaraComponent::StripUserPrefix(FName Name)
{
    const FString Text = Name.ToString();
    return Text.StartsWith(TEXT("User.")) ? FName(Text.Mid(5)) : Name;
}

void UNiagaraComponent::SetAsset(UNiagaraSystem* InAsset, bool bResetExistingOverrideParameters)
{
    Asset = InAsset;
    // Without the reset, values set earlier go on overriding the new asset's defaults of the same
    // names.
    if (bResetExistingOverrideParameters)
    {
        FloatParameters.Reset();
        VectorParameters.Reset();
        ColorParameters.Reset();
        ObjectParameters.Reset();
    }
}

void UNiagaraComponent::Activate(bool bReset)
{
    // An effect that is still clearing is not Active, so it restarts from age 0 even without
    // bReset.
    if (ExecutionState == ENiagaraExecutionState::Active && !bReset)
    {
        return;
    }
    Super::Activate(bReset);
    // Complete turns the tick off, so a component that is played again needs it back on.
    SetComponentTickEnabled(true);
    ExecutionState = ENiagaraExecutionState::Active;
    Age = 0.0f;
    ClearAt = 0.0f;
    // A restart cancels a release that was waiting for the previous run to clear.
    bReleasePending = false;
}

void UNiagaraComponent::Deactivate()
{
    if (ExecutionState != ENiagaraExecutionState::Active)
    {
        return;
    }
    ExecutionState = ENiagaraExecutionState::InactiveClear;
    // Particles get a full lifetime from now: stopped at age 2 with a lifetime of 1.5, the effect
    // completes at age 3.5. With no asset or no lifetime it completes at once, below.
    ClearAt = Age + (Asset ? FMath::Max(Asset->ParticleLifetime, 0.0f) : 0.0f);
    if (ClearAt <= Age)
    {
        Complete();
    }
}

// Skips the clearing wait. A component that is not running is left alone, so listeners are not
// told twice.
void UNiagaraComponent::DeactivateImmediate()
{
    if (ExecutionState == ENiagaraExecutionState::Active ||
        ExecutionState == ENiagaraExecutionState::InactiveClear)
    {
        Complete();
    }
}

void UNiagaraComponent::ReleaseToPool()
{
    if (PoolingMethod != ENCPoolMethod::ManualRelease)
    {
        return;
    }
    if (ExecutionState == ENiagaraExecutionState::Active ||
        ExecutionState == ENiagaraExecutionState::InactiveClear)
    {
        // Must be set before Deactivate, which may run Complete at once, and Complete checks this
        // flag. If the effect is already clearing, Deactivate does nothing and the tick reaches
        // Complete later.
        bReleasePending = true;
        Deactivate();
        return;
    }
    UNiagaraFunctionLibrary::ReturnToWorldPool(this);
}

void UNiagaraComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                      FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (ExecutionState != ENiagaraExecutionState::Active &&
        ExecutionState != ENiagaraExecutionState::InactiveClear)
    {
        return;
    }
    // At a dilation of 0.5, a duration of 2 takes 4 seconds of ticks.
    Age += DeltaTime * CustomTimeDilation;
    // A small tolerance lets a duration that is a whole number of frames end on its frame.
    constexpr float Tolerance = 1.0e-4f;
    if (ExecutionState == ENiagaraExecutionState::Active && Asset && !Asset->bLooping &&
        Age + Tolerance >= Asset->Duration)
    {
        ExecutionState = ENiagaraExecutionState::InactiveClear;
        // Counted from Duration, not Age, so a long frame does not lengthen the effect: duration 2
        // and lifetime 1 give 3, even if this tick reached 2.3.
        ClearAt = Asset->Duration + FMath::Max(Asset->ParticleLifetime, 0.0f);
    }
    // Tested separately from the step above, so one long tick can both end and complete an effect.
    if (ExecutionState == ENiagaraExecutionState::InactiveClear && Age + Tolerance >= ClearAt)
    {
        Complete();
    }
}

void UNiagaraComponent::Complete()
{
    // Changed before the broadcast, so a listener that calls DeactivateImmediate does not enter
    // Complete again.
    ExecutionState = ENiagaraExecutionState::Complete;
    SetComponentTickEnabled(false);
    Super::Deactivate();
    OnSystemFinished.Broadcast(this);
    // A listener may have destroyed the component, and then it must be neither pooled nor
    // destroyed again.
    if (!IsValid(this))
    {
        return;
    }
    // A ManualRelease component with no release pending stays finished until ReleaseToPool is
    // called.
    if (PoolingMethod == ENCPoolMethod::AutoRelease ||
        (PoolingMethod == ENCPoolMethod::ManualRelease && bReleasePending))
    {
        UNiagaraFunctionLibrary::ReturnToWorldPool(this);
        return;
    }
    if (bAutoDestroy && PoolingMethod == ENCPoolMethod::None)
    {
        DestroyComponent();
    }
}

void UNiagaraComponent::SetVariableFloat(FName InVariableName, float InValue)
{
    FloatParameters.Add(StripUserPrefix(InVariableName), InValue);
}

void UNiagaraComponent::SetVariableVec3(FName InVariableName, FVector InValue)
{
    VectorParameters.Add(StripUserPrefix(InVariableName), InValue);
}

void UNiagaraComponent::SetVariableLinearColor(FName InVariableName, const FLinearColor& InValue)
{
    ColorParameters.Add(StripUserPrefix(InVariableName), InValue);
}

void UNiagaraComponent::SetVariableObject(FName InVariableName, UObject* Object)
{
    ObjectParameters.Add(StripUserPrefix(InVariableName), Object);
}

float UNiagaraComponent::GetVariableFloat(FName InVariableName) const
{
    const FName Name = StripUserPrefix(InVariableName);
    // The component's own value wins, then the asset's default, then zero; a name set nowhere
    // reads the same as a real 0.
    if (const float* Value = FloatParameters.Find(Name))
    {
        return *Value;
    }
    const float* Default = Asset ? Asset->UserFloatDefaults.Find(Name) : nullptr;
    return Default ? *Default : 0.0f;
}

FVector UNiagaraComponent::GetVariableVec3(FName InVariableName) const
{
    const FName Name = StripUserPrefix(InVariableName);
    if (const FVector* Value = VectorParameters.Find(Name))
    {
        return *Value;
    }
    const FVector* Default = Asset ? Asset->UserVectorDefaults.Find(Name) : nullptr;
    return Default ? *Default : FVector::ZeroVector;
}

FLinearColor UNiagaraComponent::GetVariableLinearColor(FName InVariableName) const
{
    const FName Name = StripUserPrefix(InVariableName);
    if (const FLinearColor* Value = ColorParameters.Find(Name))
    {
        return *Value;
    }
    const FLinearColor* Default = Asset ? Asset->UserColorDefaults.Find(Name) : nullptr;
    return Default ? *Default : FLinearColor::Black;
}

UObject* UNiagaraComponent::GetVariableObject(FName InVariableName) const
{
    // Objects are held weakly, so one that has been destroyed reads as null. There is no asset
    // default to fall back on.
    const TWeakObjectPtr<UObject>* Value = ObjectParameters.Find(StripUserPrefix(InVariableName));
    return Value ? Value->Get() : nullptr;
}
