/*
 * Registers the abstract command base and a set of commands that have no reflected data here, so
 * that the class of the object says what is asked for.
 */
#include "Feature/EnemyAI/Command/CommandBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandBase, "/Script/Production", CLASS_Abstract) {}
IMPLEMENT_CLASS(UCommandPauseMainStateMachine, "/Script/Production") {}
IMPLEMENT_CLASS(UCommandResumeMainStateMachine, "/Script/Production") {}
IMPLEMENT_CLASS(UCommandPauseMainStateByCutscene, "/Script/Production") {}
IMPLEMENT_CLASS(UCommandGuardUp, "/Script/Production") {}
IMPLEMENT_CLASS(UCommandHelpMe, "/Script/Production") {}
IMPLEMENT_CLASS(UCommandPlayExternalMontage, "/Script/Production") {}
IMPLEMENT_CLASS(UCommandStopExternalMontage, "/Script/Production") {}
IMPLEMENT_CLASS(UCommandAnimationCancel, "/Script/Production") {}
IMPLEMENT_CLASS(UCommandWaitForExecution, "/Script/Production") {}

// Uses the runtime class, so a command that does not override this still shows its own name rather
// than that of the base.
FString UCommandBase::GetSummary() const
{
    return GetClass()->GetName();
}
