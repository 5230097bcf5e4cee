// The enemy's side of its hurt and death reactions: the clean-up when it dies and the corpse.
#include "AIController.h"
#include "BrainComponent.h"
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
    // The dead enemy's tree stops first: a tree still running would queue a new token request
    // after the release below and keep a living member waiting for the token.
    if (const AAIController* AIController = Cast<AAIController>(GetController()))
    {
        if (UBrainComponent* Brain = AIController->GetBrainComponent())
        {
            Brain->StopLogic(TEXT("owner died"));
        }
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
