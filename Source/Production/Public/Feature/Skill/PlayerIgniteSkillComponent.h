// UPlayerIgniteSkillComponent: the player's component that pays for ignite skills. Its gauge
// fills; a full gauge becomes one ignite stack and starts again from its minimum.
//
// Rules a caller must know:
// - The gauge maximum is 0 and the stacks maximum is 0 until ApplyIgniteSkillSetting runs (the
//   player's configuration does that with its data row).
// - With full stacks a filled gauge is reset without gaining a stack.
// - The selected ignite slot is the component's own index (0 to 2); a switch stores the slot it
//   lands on in the character progression and queues the loadout save.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Character/IntegerVariable.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/GameCore/Types/FloatVariable.h"

class UIgniteSkillInfo;
struct IgniteSkillLevelInfo;

class PRODUCTION_API UPlayerIgniteSkillComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerIgniteSkillComponent, UActorComponent)
public:
    FloatVariable IgniteSkillGauge;
    IntegerVariable StacksCount;

    // Adds to the gauge directly (no charm multiplier); amounts below the float epsilon are
    // ignored. The part beyond the maximum is lost.
    void AddIgniteSkillGauge(float Amount);
    // Copies the setting, sets the gauge maximum and refreshes the stacks maximum.
    void ApplyIgniteSkillSetting(const PlayerIgniteSkillSetting& Setting);
    // Stacks maximum := the setting's base plus the extra stacks.
    void RefreshMaxStacks();
    void SetExtraStacks(int32 InExtraStacks);
    // Adds Count stacks (a count below 1 adds nothing), clamped to the maximum.
    void AddStacks(int32 Count);
    // Takes Count stacks (at least 1); false, taking none, when fewer are held.
    bool ConsumeStacks(int32 Count);
    const PlayerIgniteSkillSetting& GetIgniteSkillSetting() const { return IgniteSkillSetting; }

    // ---- Selected ignite skill ------------------------------------------------------------------
    static constexpr int32 IgniteSlotCount = 3;
    int32 SelectedSlotIndex = 0;
    // Up to three tries, each moving the index one slot forward or backward and testing that slot
    // (its owner exists, its equipped skill lies under "Player.Skill.IgniteSkill" and is owned);
    // the first slot that passes is stored and saved: true. Three failed tries leave the index
    // where it began.
    bool SwitchIgniteSkill(bool bForward);
    // The skill equipped in the selected slot (empty without a game instance or skill).
    void GetCurrentIgniteSkillTag(FGameplayTag& OutTag) const;
    // The catalogue entry of that skill with its owned level, or null.
    UIgniteSkillInfo* GetCurrentIgniteSkill(IgniteSkillLevelInfo& OutLevelInfo) const;
    bool IsOwnedIgniteSkill(const FGameplayTag& SkillTag) const;
    // The charge time of the heavy attack: the ultimate duration while a stack is held, else the
    // normal one.
    float GetHeavyChargeDuration() const;

private:
    PlayerIgniteSkillSetting IgniteSkillSetting;
    int32 ExtraStacks = 0;
};
