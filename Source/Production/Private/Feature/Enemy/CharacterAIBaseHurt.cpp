// The enemy's side of its hurt and death reactions: the clean-up when it dies and the corpse.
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
    if (StatusEffectComponent && StatusEffectComponent->IsStateMachineRunning())
    {
        StatusEffectComponent->StopStateMachine();
    }
    if (UTokenComponent* Token = GetTokenComponent())
    {
        Token->CancelTokenRequest();
        Token->ReleaseHeldToken(false);
    }
    if (UCommandComponent* Commands = GetCommandComponent())
    {
        Commands->ClearCommands();
    }
}

bool ACharacterAIBase::FinalizeDeadBody()
{
    if (bDeadBodyApplied || IsGettingQiDrain())
    {
        return false;
    }
    bDeadBodyApplied = true;
    if (UCapsuleComponent* Capsule = GetCapsuleComponent())
    {
        Capsule->SetCollisionProfileName(FName(DeadBodyCollisionProfile));
    }
    SetAllAdditionalHitBoxesCollisionTypeToDefault();
    ClearQiDrainMarksAndHidePrompt();
    LeaveCombatRoom();
    OnAnyCorpse().Broadcast(this, false);
    return true;
}
