// UPlayerIgniteSkillComponent: the player's component that pays for ignite skills. Its gauge
// fills; a full gauge becomes one ignite stack and starts again from its minimum.
//
// Rules a caller must know:
// - The gauge maximum is 0 and the stacks maximum is 0 until ApplyIgniteSkillSetting runs (the
//   player's configuration does that with its data row).
// - With full stacks a filled gauge is reset without gaining a stack.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Character/FloatVariable.h"
#include "Feature/Character/IntegerVariable.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"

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
    const PlayerIgniteSkillSetting& GetIgniteSkillSetting() const { return IgniteSkillSetting; }

private:
    PlayerIgniteSkillSetting IgniteSkillSetting;
    int32 ExtraStacks = 0;
};
