// The enemy's side of executions and death blows: the wait-for-execution command, the death-blow
// capsule and the queries the player's strikes read.
#include "Components/CapsuleComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"

void ACharacterAIBase::EnableDeathBlowCollision(bool bEnable)
{
    if (DeathBlowCollision)
    {
        DeathBlowCollision->SetCollisionEnabled(bEnable ? ECollisionEnabled::QueryOnly
                                                        : ECollisionEnabled::NoCollision);
    }
}

void ACharacterAIBase::SendWaitForExecutionCommand(UCommandWaitForExecution* Command)
{
    if (!Command)
    {
        return;
    }
    OnExecuteCommand.Broadcast(Command);
    OnGetQiDrainEvent.Broadcast();
}
