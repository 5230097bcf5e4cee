// The enemy's side of its death states: the clean-up when one takes over and the corpse step that
// every death state ends with.
#include "Components/CapsuleComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Token/TokenComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"

void ACharacterAIBase::RunDyingCleanUp()
{
    if (IsFreezing())
    {
        OnFreezeEnd();
    }
    if (UStatusEffectComponent* StatusEffects = GetStatusEffectComponent();
        StatusEffects && StatusEffects->IsStateMachineRunning())
    {
        StatusEffects->StopStateMachine();
    }
    if (UTokenComponent* Tokens = GetTokenComponent())
    {
        Tokens->CancelTokenRequest();
        Tokens->ReleaseToken(false, TEXT("owner died"));
    }
    if (UCommandComponent* Commands = GetCommandComponent())
    {
        Commands->ClearCommands();
    }
}

void ACharacterAIBase::FinalizeDeadBody()
{
    if (bDeadBodyApplied || IsGettingQiDrain())
    {
        return;
    }
    bDeadBodyApplied = true;
    if (UCapsuleComponent* Capsule = GetCapsuleComponent())
    {
        Capsule->SetCollisionProfileName(FName(DeadBodyCollisionProfile));
    }
    SetAllAdditionalHitBoxesCollisionTypeToDefault();
    ClearQiDrainMarksAndHidePrompt();
    LeaveCombatRoom();
}
