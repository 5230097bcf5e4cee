// The player's answer to an enemy's drain opening, and the ignite stacks its attack notifies spend.
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/QiDrainTrackComponent.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

void ACharacterPlayerBase::RegisterDrainAndIgniteReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    REFLECT_FUNCTION(Class, CanQiDrainTarget, {"Enemy"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ConsumeIgniteStacks, {"Count"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEventIgniteSkillRegen, {"Value"}, FUNC_BlueprintEvent);
}

bool ACharacterPlayerBase::CanQiDrainTarget(ACharacterAIBase* Enemy) const
{
    if (IsInteracting())
    {
        return false;
    }
    // In the air the drain needs its passive.
    if (IsFalling() && !IsPassiveSkillTagNameActive(FName(AirQiDrainPassive)))
    {
        return false;
    }
    // If the drain action is registered, it must have a key mapped; with no entry in the map this
    // check is skipped.
    if (const UInputAction* const* DrainAction = InputActions.Find(EPlayerInputAction::QiDrain))
    {
        const UEnhancedInputLocalPlayerSubsystem* Input = GetInputSubsystem();
        if (!Input || Input->QueryKeysMappedToAction(*DrainAction).IsEmpty())
        {
            return false;
        }
    }
    // Only the enemy currently tracked as the drain target qualifies, and a null enemy never does.
    return Enemy && QiDrainTrackComponent && QiDrainTrackComponent->GetQiDrainTarget() == Enemy;
}

bool ACharacterPlayerBase::ConsumeIgniteStacks(int32 Count)
{
    // Stacks are spent first; if that fails, there is no event and no heal.
    if (!IgniteSkillComponent || !IgniteSkillComponent->ConsumeStacks(Count))
    {
        return false;
    }
    OnIgniteSkillStacksConsumed.Broadcast(Count);
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    float Heal = 0.0f;
    // Both the active charm and a configured value are needed, so a missing value leads to no heal
    // instead of a heal of 0.
    if (Skills && Skills->IsPassiveSkillTagNameActive(FName(IgniteSkillRegenCharm)) &&
        Skills->GetPassiveSkillConfigFloat(FName(IgniteSkillRegenCharm), Heal))
    {
        AddHitPoint(Heal, EHealType::Default);
        OnEventIgniteSkillRegen(Heal);
    }
    // Reports that the stacks were spent, whether or not the charm healed.
    return true;
}

void ACharacterPlayerBase::OnEventIgniteSkillRegen(float Value)
{
    // The script event is found by its name, so this text has to match the function registered
    // above.
    DispatchScriptEvent(this, TEXT("OnEventIgniteSkillRegen"), float(Value));
}
