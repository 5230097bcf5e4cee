#include "Feature/Skill/PlayerIgniteSkillComponent.h"

#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerIgniteSkillComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, IgniteSkillGauge, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StacksCount, CPF_BlueprintVisible);
}

namespace
{
// Smaller fills are rounding noise and add nothing.
constexpr float MinGaugeAmount = 1.1920929e-7f;
} // namespace

void UPlayerIgniteSkillComponent::AddIgniteSkillGauge(float Amount)
{
    if (Amount < MinGaugeAmount)
    {
        return;
    }
    IgniteSkillGauge.AddValue(Amount);
    if (IgniteSkillGauge.Value < IgniteSkillGauge.MaxValue)
    {
        return;
    }
    StacksCount.AddValue(1);
    IgniteSkillGauge.ResetValue(false);
}

void UPlayerIgniteSkillComponent::ApplyIgniteSkillSetting(const PlayerIgniteSkillSetting& Setting)
{
    IgniteSkillSetting = Setting;
    IgniteSkillGauge.SetMaxValue(Setting.IgniteSkillGaugeMaxValue);
    RefreshMaxStacks();
}

void UPlayerIgniteSkillComponent::RefreshMaxStacks()
{
    const int32 NewMax = IgniteSkillSetting.IgniteSkillStacksMaxValue + ExtraStacks;
    if (NewMax == StacksCount.MaxValue)
    {
        return;
    }
    StacksCount.SetMaxValue(NewMax);
    StacksCount.OnEventVariableUpdate.Broadcast(StacksCount.Value, StacksCount.MinValue,
                                                StacksCount.MaxValue);
}

void UPlayerIgniteSkillComponent::SetExtraStacks(int32 InExtraStacks)
{
    ExtraStacks = FMath::Max(InExtraStacks, 0);
    RefreshMaxStacks();
}

void UPlayerIgniteSkillComponent::AddStacks(int32 Count)
{
    if (Count < 1)
    {
        return;
    }
    StacksCount.AddValue(Count);
}
