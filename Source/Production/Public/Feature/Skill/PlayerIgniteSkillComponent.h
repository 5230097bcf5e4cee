// UPlayerIgniteSkillComponent: the player's component that pays for ignite skills. The player's
// hits and two charm-driven actions fill its gauge; a full gauge becomes one ignite stack and
// starts again from its minimum; an ignite skill consumes stacks. It also keeps which of the three
// ignite slots is selected.
//
// Rules a caller must know:
// - The gauge maximum is 0 and the stacks maximum is 0 until ApplyIgniteSkillSetting runs (the
//   player's configuration does that with its data row).
// - From begin play to end play it follows its character's damage results and the skill
//   manager's ignite-equip and owned-skill events; the player forwards its relevant actions to
//   OnRelevantActionPerformed and keeps that binding in RelevantActionHandle.
// - No gauge is gained while the stacks are full; a direct fill then resets the full gauge
//   without a stack. The part of a gain beyond the maximum is lost.
// - The selected slot is the component's own (0 to 2); only a switch saves it (queued with the
//   loadout), the refresh on equip and ownership changes does not.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/Character/IntegerVariable.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/GameCore/Types/FloatVariable.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UIgniteSkillInfo;
struct DamageResult;
struct IgniteSkillLevelInfo;

class PRODUCTION_API UPlayerIgniteSkillComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerIgniteSkillComponent, UActorComponent)
public:
    static constexpr int32 IgniteSlotCount = 3;
    // Replaces the multiplier of every gain.
    static constexpr const TCHAR* IgniteGaugeCharm = TEXT("Charm_039_IgniteGauge");
    // A perfect dodge gains the charm's value.
    static constexpr const TCHAR* BurningDodgeCharm = TEXT("Charm_052_BurningDodge");
    // A deflect gains the charm's value times the light attack's gain.
    static constexpr const TCHAR* DeflectIgniteCharm = TEXT("Charm_041_DeflectIgnite");

    FloatVariable IgniteSkillGauge;
    IntegerVariable StacksCount;
    // The owner, set at begin play.
    TWeakObjectPtr<ACharacterBase> PlayerCharacter;
    // The player's binding of its relevant-action event to this component.
    FDelegateHandle RelevantActionHandle;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

    // Reflected handlers, bound by name at begin play.
    void OnDamageResult(const DamageResult& Result);
    void OnIgniteSkillEquipChanged(FGameplayTag EquippedSkillTag, int32 SlotIndex);
    void OnOwnedSkillAdded();
    // Perfect dodges and deflects gain by their charms; other actions nothing.
    void OnRelevantActionPerformed(EPlayerRelevantAction Action);

    // ---- Gauge and stacks -------------------------------------------------------------------------
    // A gain of a hit or an action: nothing while the stacks are full; the charm multiplier applies.
    void AddGaugeGain(float Amount);
    // A direct fill: no stack check, no multiplier; amounts below the float epsilon are ignored.
    void AddIgniteSkillGauge(float Amount);
    // Copies the setting, sets the gauge maximum and refreshes the stacks maximum.
    void ApplyIgniteSkillSetting(const PlayerIgniteSkillSetting& Setting);
    // Stacks maximum := the setting's base plus the extra stacks; broadcast when it changes.
    void RefreshMaxStacks();
    // Negative counts read as 0.
    void SetExtraStacks(int32 InExtraStacks);
    int32 GetExtraStacks() const { return ExtraStacks; }
    // Adds Count stacks (a count below 1 adds nothing), clamped to the maximum.
    void AddStacks(int32 Count);
    // Takes Count stacks (at least 1); false, taking none, when fewer are held. A full gauge is
    // reset to its minimum with them.
    bool ConsumeStacks(int32 Count);
    float GetIgniteGaugePercent() const;
    // The charge time of the heavy attack: the ultimate duration while a stack is held, else the
    // normal one.
    float GetChargeDuration() const;
    const PlayerIgniteSkillSetting& GetIgniteSkillSetting() const { return IgniteSkillSetting; }

    // ---- Selected ignite skill --------------------------------------------------------------------
    int32 GetSelectedSlot() const { return SelectedSlot; }
    // The skill equipped in the selected slot (empty without a game instance or skill).
    FGameplayTag GetCurrentIgniteSkillTag() const;
    // The catalogue entry of that skill with its owned level, or null (OutLevelInfo reset).
    UIgniteSkillInfo* GetCurrentIgniteSkill(IgniteSkillLevelInfo& OutLevelInfo) const;
    bool CanCurrentIgniteSkillPerformInAir() const;
    bool IsOwnedIgniteSkill(const FGameplayTag& SkillTag) const;
    // Unlocked (when there is a skill manager), its skill an owned ignite skill.
    bool IsIgniteSlotUsable(int32 Slot) const;
    // Keeps a usable selection, else selects the first usable slot; no save.
    void RefreshSelectedSlot();
    // Up to three tries one slot forward or backward; the first usable slot is selected, stored
    // and its save queued: true. Three failed tries leave the selection where it began.
    bool SwitchIgniteSkill(bool bForward);

private:
    PlayerIgniteSkillSetting IgniteSkillSetting;
    int32 SelectedSlot = 0;
    int32 ExtraStacks = 0;
};
