#include "Feature/Combat/PlayerComboCounterComponent.h"

#include "Feature/Combat/PlayerComboCounterConfig.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerComboCounterComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnComboCounterChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnComboCounterTimerChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, Config, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, AddComboHit, {"Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetComboBonusMultiplier, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UPlayerComboCounterComponent::UPlayerComboCounterComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UPlayerComboCounterComponent::UPlayerComboCounterComponent(const FObjectInitializer& ObjectInitializer)
    : UPlayerComboCounterComponent()
{
    (void)ObjectInitializer;
}

void UPlayerComboCounterComponent::AddComboHit(int32 Value)
{
    LastComboValue = Value;
    State.Timeout = Config ? Config->ComboTimeout : 0.0f;
    State.Count += 1;
    State.Remaining = FMath::Max(State.Timeout, 0.0f);
    if (State.Timeout > 0.0f)
    {
        SetComponentTickEnabled(true);
        OnComboCounterTimerChanged.Broadcast(1.0f);
    }
    OnComboCounterChanged.Broadcast(GetComboBonusMultiplier());
}

float UPlayerComboCounterComponent::GetComboBonusMultiplier() const
{
    return Config ? FindComboBonusMultiplier(Config->ComboBonusTiers, State.Count) : 1.0f;
}

float UPlayerComboCounterComponent::FindComboBonusMultiplier(const TMap<int32, float>& Tiers, int32 Count)
{
    if (Count < 1)
    {
        return 1.0f;
    }
    bool bFound = false;
    int32 BestKey = 0;
    float Multiplier = 1.0f;
    for (const auto& Tier : Tiers)
    {
        if (Tier.Key <= Count && (!bFound || Tier.Key > BestKey))
        {
            bFound = true;
            BestKey = Tier.Key;
            Multiplier = Tier.Value;
        }
    }
    return Multiplier;
}

void UPlayerComboCounterComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                 FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (State.Count <= 0 || State.Timeout <= 0.0f)
    {
        SetComponentTickEnabled(false);
        return;
    }
    State.Remaining = FMath::Max(0.0f, State.Remaining - DeltaTime);
    if (State.Remaining <= 0.0f)
    {
        State.Count = 0;
        SetComponentTickEnabled(false);
        OnComboCounterTimerChanged.Broadcast(0.0f);
        OnComboCounterChanged.Broadcast(1.0f);
        return;
    }
    OnComboCounterTimerChanged.Broadcast(State.Remaining / State.Timeout);
}
