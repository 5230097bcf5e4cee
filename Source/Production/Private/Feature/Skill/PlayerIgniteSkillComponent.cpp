/*
 * Runs the player's ignite skill resource and the choice of ignite skill. Damage results and
 * certain actions give gauge, which a charm can multiply; a full gauge turns into one stack, and
 * ConsumeStacks spends stacks. The selected slot points into the equipped skills of the
 * progression data and moves on when its skill can't be used. BeginPlay binds the events that
 * drive both parts, and EndPlay releases them.
 */
#include "Feature/Skill/PlayerIgniteSkillComponent.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/Actor.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerIgniteSkillComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, IgniteSkillGauge, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StacksCount, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PlayerCharacter, CPF_BlueprintVisible | CPF_Transient);
    // Dynamic delegates find their handler by name through reflection, so the three handlers bound
    // in BeginPlay must be registered here.
    REFLECT_FUNCTION(Class, OnDamageResult, {"DamageResult"});
    REFLECT_FUNCTION(Class, OnIgniteSkillEquipChanged, {"EquippedSkillTag", "SlotIndex"});
    REFLECT_FUNCTION(Class, OnOwnedSkillAdded, {});
}

namespace
{
// Smaller gains are rounding noise and add nothing.
constexpr float MinGaugeAmount = 1.1920929e-7f;

// Points into the live progression data, or is null without a game instance. Callers fetch it
// again on each use instead of keeping it.
const SkillCharacterData* CurrentSkillRecord()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance ? &GameInstance->GetProgressionDataRef().SkillCharacterData : nullptr;
}

// A slot out of range, or beyond the end of a shorter equipped list, gives an empty tag.
FGameplayTag EquippedIgniteSkill(const SkillCharacterData& Record, int32 SlotIndex)
{
    return SlotIndex >= 0 && SlotIndex < UPlayerIgniteSkillComponent::IgniteSlotCount &&
                   Record.EquippedIgniteSkills.IsValidIndex(SlotIndex)
               ? Record.EquippedIgniteSkills[SlotIndex]
               : FGameplayTag();
}

// The charm's float when it is active and its value can be read.
bool ActiveCharmFloat(const USkillManagerSubsystem* Skills, const TCHAR* Charm, float& OutValue)
{
    // The value is not read for an inactive charm, so callers must initialise OutValue and trust
    // it only on true.
    return Skills && Skills->IsPassiveSkillTagNameActive(FName(Charm)) &&
           Skills->GetPassiveSkillConfigFloat(FName(Charm), OutValue);
}
} // namespace

void UPlayerIgniteSkillComponent::BeginPlay()
{
    Super::BeginPlay();
    PlayerCharacter = Cast<ACharacterBase>(GetOwner());
    if (ACharacterBase* Owner = PlayerCharacter.Get())
    {
        Owner->OnEventDamageResult.AddUniqueDynamic(this, &UPlayerIgniteSkillComponent::OnDamageResult);
    }
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->OnIgniteSkillEquipChanged.AddUniqueDynamic(
            this, &UPlayerIgniteSkillComponent::OnIgniteSkillEquipChanged);
        Skills->OnAddedOwnedSkill.AddUniqueDynamic(this, &UPlayerIgniteSkillComponent::OnOwnedSkillAdded);
    }
    // The last slot is the starting choice when there is no game instance or the saved number is
    // out of range.
    SelectedSlot = IgniteSlotCount - 1;
    if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
    {
        const int32 Saved = GameInstance->GetProgressionDataRef().SelectedIgniteSkillSlot;
        if (Saved >= 0 && Saved < IgniteSlotCount)
        {
            SelectedSlot = Saved;
        }
    }
    // Runs last, once the saved slot is in place, and moves on if that slot is locked, empty or
    // holds a skill that is not owned.
    RefreshSelectedSlot();
}

void UPlayerIgniteSkillComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    // Mirrors the bindings made in BeginPlay. The owner or the skill manager may already be gone
    // at this point.
    if (ACharacterBase* Owner = PlayerCharacter.Get())
    {
        Owner->OnEventDamageResult.RemoveDynamic(this, &UPlayerIgniteSkillComponent::OnDamageResult);
    }
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->OnIgniteSkillEquipChanged.RemoveDynamic(
            this, &UPlayerIgniteSkillComponent::OnIgniteSkillEquipChanged);
        Skills->OnAddedOwnedSkill.RemoveDynamic(this, &UPlayerIgniteSkillComponent::OnOwnedSkillAdded);
    }
    Super::EndPlay(EndPlayReason);
}

// ---- Gains --------------------------------------------------------------------------------------------

void UPlayerIgniteSkillComponent::OnDamageResult(const DamageResult& Result)
{
    // With full stacks a hit gives no gauge, so the tags need not be searched.
    if (StacksCount.Value >= StacksCount.MaxValue)
    {
        return;
    }
    switch (Result.Resolve)
    {
    // Just these four outcomes give gauge; a hit resolved in another way adds nothing.
    case EDamageResolve::Hit:
    case EDamageResolve::Blocked:
    case EDamageResolve::GuardBreak:
    case EDamageResolve::PoiseBreak:
        break;
    default:
        return;
    }
    // Only the largest gain among the hit's tags counts.
    float Gain = 0.0f;
    // Tags with gains of 5 and 8 give 8, not 13. If no tag has an entry the gain stays 0, which
    // AddGaugeGain discards.
    for (const FGameplayTag& Tag : Result.HitTags)
    {
        if (const float* TagGain = IgniteSkillSetting.IgniteSkillGaugeGainConfig.Find(Tag))
        {
            Gain = FMath::Max(Gain, *TagGain);
        }
    }
    AddGaugeGain(Gain);
}

void UPlayerIgniteSkillComponent::OnRelevantActionPerformed(EPlayerRelevantAction Action)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    float Value = 0.0f;
    // A perfect dodge without the active charm falls through to the next test, which returns
    // because the action is not a deflect.
    if (Action == EPlayerRelevantAction::PerfectDodge && ActiveCharmFloat(Skills, BurningDodgeCharm, Value))
    {
        AddGaugeGain(Value);
        return;
    }
    if (Action != EPlayerRelevantAction::Deflect || !Skills ||
        !Skills->IsPassiveSkillTagNameActive(FName(DeflectIgniteCharm)))
    {
        return;
    }
    // For a deflect the charm's value is a factor on the light attack gain: 0.5 with a gain of 10
    // adds 5.
    const float* LightAttackGain = IgniteSkillSetting.IgniteSkillGaugeGainConfig.Find(TAG_Player_Move_LATK);
    if (LightAttackGain && Skills->GetPassiveSkillConfigFloat(FName(DeflectIgniteCharm), Value))
    {
        AddGaugeGain(Value * *LightAttackGain);
    }
}

// Common path for gains from hits and actions: it applies the charm multiplier, then hands over to
// AddIgniteSkillGauge, which adds the amount as given.
void UPlayerIgniteSkillComponent::AddGaugeGain(float Amount)
{
    // Repeated here because gains from actions do not pass through the test in OnDamageResult.
    if (StacksCount.Value >= StacksCount.MaxValue)
    {
        return;
    }
    float Multiplier = 1.0f;
    float CharmValue = 0.0f;
    if (ActiveCharmFloat(USkillManagerSubsystem::Get(this), IgniteGaugeCharm, CharmValue))
    {
        Multiplier = CharmValue;
    }
    const float Gain = Multiplier * Amount;
    // Tested after multiplying, so a charm value of 0 or below cancels the gain too.
    if (Gain < MinGaugeAmount)
    {
        return;
    }
    AddIgniteSkillGauge(Gain);
}

void UPlayerIgniteSkillComponent::AddIgniteSkillGauge(float Amount)
{
    if (Amount < MinGaugeAmount)
    {
        return;
    }
    IgniteSkillGauge.AddValue(Amount);
    // One call gives at most one stack, and the surplus is not carried over: at 90 of 100, a gain
    // of 30 adds a stack and the 20 above the maximum are not passed on.
    if (IgniteSkillGauge.Value < IgniteSkillGauge.MaxValue)
    {
        return;
    }
    StacksCount.AddValue(1);
    IgniteSkillGauge.ResetValue(false);
}

// ---- Stacks -------------------------------------------------------------------------------------------

void UPlayerIgniteSkillComponent::ApplyIgniteSkillSetting(const PlayerIgniteSkillSetting& Setting)
{
    // Stored first, since RefreshMaxStacks reads the base maximum from it.
    IgniteSkillSetting = Setting;
    IgniteSkillGauge.SetMaxValue(Setting.IgniteSkillGaugeMaxValue);
    RefreshMaxStacks();
}

void UPlayerIgniteSkillComponent::RefreshMaxStacks()
{
    // A setting of 3 with 1 extra stack gives a maximum of 4.
    const int32 NewMax = IgniteSkillSetting.IgniteSkillStacksMaxValue + ExtraStacks;
    if (NewMax == StacksCount.MaxValue)
    {
        return;
    }
    StacksCount.SetMaxValue(NewMax);
    // Sent from here so that listeners learn the new maximum even when the number of stacks stays
    // the same.
    StacksCount.OnEventVariableUpdate.Broadcast(StacksCount.Value, StacksCount.MinValue,
                                                StacksCount.MaxValue);
}

void UPlayerIgniteSkillComponent::SetExtraStacks(int32 InExtraStacks)
{
    // Negative input counts as 0, so extra stacks cannot push the maximum below the setting's own
    // value.
    const int32 NewExtra = FMath::Max(InExtraStacks, 0);
    if (NewExtra == ExtraStacks)
    {
        return;
    }
    ExtraStacks = NewExtra;
    RefreshMaxStacks();
}

void UPlayerIgniteSkillComponent::AddStacks(int32 Count)
{
    // Stacks are taken away through ConsumeStacks, so 0 and negative counts are ignored.
    if (Count < 1)
    {
        return;
    }
    StacksCount.AddValue(Count);
}

bool UPlayerIgniteSkillComponent::ConsumeStacks(int32 Count)
{
    // All or nothing: asking for 3 with 2 in hand returns false and takes none.
    if (Count < 1 || StacksCount.Value < Count)
    {
        return false;
    }
    // A gauge still standing at its maximum is reset, so that the next stack has to be filled from
    // the start.
    if (IgniteSkillGauge.Value >= IgniteSkillGauge.MaxValue)
    {
        IgniteSkillGauge.ResetValue(false);
    }
    StacksCount.SetValue(StacksCount.Value - Count);
    return true;
}

float UPlayerIgniteSkillComponent::GetIgniteGaugePercent() const
{
    // From 0 to 100, a value of 25 gives 0.25. An empty range gives 0 instead of a division by
    // zero.
    const float Range = IgniteSkillGauge.MaxValue - IgniteSkillGauge.MinValue;
    return Range != 0.0f ? (IgniteSkillGauge.Value - IgniteSkillGauge.MinValue) / Range : 0.0f;
}

float UPlayerIgniteSkillComponent::GetChargeDuration() const
{
    return StacksCount.Value < 1 ? IgniteSkillSetting.NormalChargeDuration_Deprecated
                                 : IgniteSkillSetting.UltimateChargeDuration_Deprecated;
}

// ---- Selection ----------------------------------------------------------------------------------------

void UPlayerIgniteSkillComponent::OnIgniteSkillEquipChanged(FGameplayTag EquippedSkillTag, int32 SlotIndex)
{
    (void)EquippedSkillTag;
    (void)SlotIndex;
    // Which slot changed does not matter: the current selection is tested afresh and kept if it is
    // still usable.
    RefreshSelectedSlot();
}

void UPlayerIgniteSkillComponent::OnOwnedSkillAdded()
{
    // A slot needs an owned skill to be usable, so a new skill can make an equipped slot
    // selectable.
    RefreshSelectedSlot();
}

FGameplayTag UPlayerIgniteSkillComponent::GetCurrentIgniteSkillTag() const
{
    const SkillCharacterData* Record = CurrentSkillRecord();
    return Record ? EquippedIgniteSkill(*Record, SelectedSlot) : FGameplayTag();
}

UIgniteSkillInfo* UPlayerIgniteSkillComponent::GetCurrentIgniteSkill(IgniteSkillLevelInfo& OutLevelInfo) const
{
    // Reset first, so a null return leaves a default level info and nothing from an earlier call.
    OutLevelInfo = IgniteSkillLevelInfo();
    const FGameplayTag Tag = GetCurrentIgniteSkillTag();
    const SkillCharacterData* Record = CurrentSkillRecord();
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (!IsValid(GetOwner()) || !Record || !Tag.IsValid() || !Skills)
    {
        return nullptr;
    }
    UIgniteSkillInfo* Info = Skills->GetIgniteSkillInfo(Tag);
    const OwnedSkillData* Owned = Record->FindOwnedSkill(Tag);
    // The owned level is used directly as an index, so level 0 is the first entry. A level beyond
    // the list counts as no skill.
    if (!Info || !Owned || !Info->IgniteSkillLevelInfos.IsValidIndex(Owned->SkillLevel))
    {
        return nullptr;
    }
    OutLevelInfo = Info->IgniteSkillLevelInfos[Owned->SkillLevel];
    return Info;
}

bool UPlayerIgniteSkillComponent::CanCurrentIgniteSkillPerformInAir() const
{
    IgniteSkillLevelInfo LevelInfo;
    return GetCurrentIgniteSkill(LevelInfo) && LevelInfo.bCanPerformInAir;
}

bool UPlayerIgniteSkillComponent::IsOwnedIgniteSkill(const FGameplayTag& SkillTag) const
{
    const SkillCharacterData* Record = CurrentSkillRecord();
    // MatchesTag also accepts children of the ignite skill tag, which keeps tags of other skill
    // kinds out.
    return IsValid(GetOwner()) && Record && SkillTag.MatchesTag(TAG_Player_Skill_IgniteSkill) &&
           Record->IsOwnedSkill(SkillTag);
}

// A slot is usable when it is unlocked, lies within the equipped list and holds an owned ignite
// skill. Without a skill manager the lock test is skipped.
bool UPlayerIgniteSkillComponent::IsIgniteSlotUsable(int32 Slot) const
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (Skills && !Skills->IsIgniteSlotUnlocked(Slot))
    {
        return false;
    }
    const SkillCharacterData* Record = CurrentSkillRecord();
    return Record && Record->EquippedIgniteSkills.IsValidIndex(Slot) &&
           IsOwnedIgniteSkill(Record->EquippedIgniteSkills[Slot]);
}

// Keeps a usable selection, otherwise takes the first usable slot counting from 0. If there is
// none, the selection stays as it was. The result is not written to the progression data;
// SwitchIgniteSkill does that for a choice by the player.
void UPlayerIgniteSkillComponent::RefreshSelectedSlot()
{
    if (IsIgniteSlotUsable(SelectedSlot))
    {
        return;
    }
    const SkillCharacterData* Record = CurrentSkillRecord();
    const int32 Slots = Record ? Record->EquippedIgniteSkills.Num() : 0;
    for (int32 Slot = 0; Slot < Slots; ++Slot)
    {
        if (IsIgniteSlotUsable(Slot))
        {
            SelectedSlot = Slot;
            return;
        }
    }
}

bool UPlayerIgniteSkillComponent::SwitchIgniteSkill(bool bForward)
{
    // A step back is written as a step forward by one less than the slot count, which avoids a
    // negative remainder. With three slots, going back from 0 adds 2 and lands on 2.
    const int32 Step = bForward ? 1 : IgniteSlotCount - 1;
    // As many tries as slots visit each slot once and end at the starting one. A sole usable slot
    // is therefore selected again and returns true, and with none usable the selection ends where
    // it began.
    for (int32 Try = 0; Try < IgniteSlotCount; ++Try)
    {
        SelectedSlot = ((SelectedSlot % IgniteSlotCount) + IgniteSlotCount + Step) % IgniteSlotCount;
        if (!IsIgniteSlotUsable(SelectedSlot))
        {
            continue;
        }
        // Needs no null test: a usable slot implies a skill record, and that was obtained through
        // this same game instance.
        IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
        // Written before the save is queued, so that the queued save can pick up the new slot.
        GameInstance->GetProgressionDataRef().SelectedIgniteSkillSlot = SelectedSlot;
        GameInstance->QueueSelectedLoadoutSave();
        return true;
    }
    return false;
}
