#include "Feature/Skill/PlayerIgniteSkillComponent.h"

#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/Actor.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerIgniteSkillComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, IgniteSkillGauge, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StacksCount, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SelectedSlotIndex, CPF_BlueprintVisible);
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

bool UPlayerIgniteSkillComponent::ConsumeStacks(int32 Count)
{
    if (Count < 1 || StacksCount.Value < Count)
    {
        return false;
    }
    StacksCount.SetValue(StacksCount.Value - Count);
    return true;
}

namespace
{
const SkillCharacterData* CurrentSkillRecord()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance ? &GameInstance->GetProgressionDataRef().SkillCharacterData : nullptr;
}

FGameplayTag EquippedIgniteSkill(const SkillCharacterData& Record, int32 SlotIndex)
{
    return Record.EquippedIgniteSkills.IsValidIndex(SlotIndex) ? Record.EquippedIgniteSkills[SlotIndex]
                                                               : FGameplayTag();
}
} // namespace

bool UPlayerIgniteSkillComponent::SwitchIgniteSkill(bool bForward)
{
    const int32 Step = bForward ? 1 : IgniteSlotCount - 1;
    for (int32 Try = 0; Try < IgniteSlotCount; ++Try)
    {
        SelectedSlotIndex =
            ((SelectedSlotIndex % IgniteSlotCount) + IgniteSlotCount + Step) % IgniteSlotCount;
        // Every ignite slot of the record counts as unlocked until the stage run limits them.
        const SkillCharacterData* Record = CurrentSkillRecord();
        if (!IsValid(GetOwner()) || !Record)
        {
            continue;
        }
        const FGameplayTag Skill = EquippedIgniteSkill(*Record, SelectedSlotIndex);
        if (!Skill.MatchesTag(TAG_Player_Skill_IgniteSkill) || !Record->IsOwnedSkill(Skill))
        {
            continue;
        }
        IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
        GameInstance->GetProgressionDataRef().SelectedIgniteSkillSlot = SelectedSlotIndex;
        GameInstance->QueueSelectedLoadoutSave();
        return true;
    }
    return false;
}

void UPlayerIgniteSkillComponent::GetCurrentIgniteSkillTag(FGameplayTag& OutTag) const
{
    const SkillCharacterData* Record = CurrentSkillRecord();
    OutTag = Record ? EquippedIgniteSkill(*Record, SelectedSlotIndex) : FGameplayTag();
}

UIgniteSkillInfo* UPlayerIgniteSkillComponent::GetCurrentIgniteSkill(IgniteSkillLevelInfo& OutLevelInfo) const
{
    FGameplayTag Tag;
    GetCurrentIgniteSkillTag(Tag);
    const SkillCharacterData* Record = CurrentSkillRecord();
    const OwnedSkillData* Owned = Record ? Record->FindOwnedSkill(Tag) : nullptr;
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    UIgniteSkillInfo* Info = Owned && Skills && Skills->PlayerSkillData
                                 ? Skills->PlayerSkillData->GetIgniteSkillInfo(Tag)
                                 : nullptr;
    if (!Info || !Info->IgniteSkillLevelInfos.IsValidIndex(Owned->SkillLevel))
    {
        return nullptr;
    }
    OutLevelInfo = Info->IgniteSkillLevelInfos[Owned->SkillLevel];
    return Info;
}

bool UPlayerIgniteSkillComponent::IsOwnedIgniteSkill(const FGameplayTag& SkillTag) const
{
    const SkillCharacterData* Record = CurrentSkillRecord();
    return Record && SkillTag.MatchesTag(TAG_Player_Skill_IgniteSkill) && Record->IsOwnedSkill(SkillTag);
}

float UPlayerIgniteSkillComponent::GetHeavyChargeDuration() const
{
    return StacksCount.Value > 0 ? IgniteSkillSetting.UltimateChargeDuration_Deprecated
                                 : IgniteSkillSetting.NormalChargeDuration_Deprecated;
}
