// The player's targeting answers for attacks and executions: the temporary lock, the combo attacks' soft-lock
// search, the execution focus's questions, the death-blow multiplier, the counter target and the quick-shot
// mark.
#include "Feature/Execution/PlayerExecutionFocusComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Player/Targeting/TemporaryLockTargetComponent.h"
#include "UObject/ScriptEvent.h"

void ACharacterPlayerBase::SetTemporaryLockTarget(AActor* Target, float Duration)
{
    if (TemporaryLockTargetComp)
    {
        TemporaryLockTargetComp->SetLockingTarget(Target, Duration);
    }
}

float ACharacterPlayerBase::GetDeathBlowMultiplier(EEnemyRank EnemyRank) const
{
    const float* Multiplier = DeathBlowGuardBreakDamages.Find(EnemyRank);
    return Multiplier ? *Multiplier : 1.0f;
}

void ACharacterPlayerBase::BindExecutionFocus()
{
    if (!ExecutionFocusComp)
    {
        return;
    }
    ExecutionFocusComp->ProvideFocusTarget.BindUObject(this, &ACharacterPlayerBase::ProvideFocusTarget);
    ExecutionFocusComp->PreviewExecutionBlocked.BindUObject(this,
                                                            &ACharacterPlayerBase::PreviewExecutionBlocked);
}
