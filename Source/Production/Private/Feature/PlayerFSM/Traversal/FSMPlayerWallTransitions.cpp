/*
 * Gates the start and end of a wall run. Both conditions ask the player's wall-run component
 * whether a run is possible, and the ending one also reads input and timing from the state being
 * left. Without a player or component, neither transition is allowed.
 */
#include "Feature/PlayerFSM/Traversal/FSMPlayerWallTransitions.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/Traversal/FSMPlayerWallStates.h"
#include "Feature/Traversal/WallRunComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerToWallRun, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMPlayerWallRunEnd, "/Script/Production") {}

bool UFSMPlayerToWallRun::CheckAdditionalCondition() const
{
    if (!Super::CheckAdditionalCondition())
    {
        return false;
    }
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    const UWallRunComponent* WallRun = Player ? Player->GetWallRunComponent() : nullptr;
    return WallRun && WallRun->CanWallRun();
}

bool UFSMPlayerWallRunEnd::CanEnterTransition_Implementation() const
{
    const UFSMPlayerWallRun* Run = Cast<UFSMPlayerWallRun>(GetPreviousStateInstance());
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    const UWallRunComponent* WallRun = Player ? Player->GetWallRunComponent() : nullptr;
    if (!Run || !WallRun)
    {
        return false;
    }
    // One reason is enough to end the run. The time limit is inclusive: with WallRunLoopTimer at
    // 2.0, an elapsed time of exactly 2.0 ends it.
    return !Run->IsHoldWallRunInput() || !WallRun->CanWallRun() || Run->GetElapsedTime() >= Run->WallRunLoopTimer;
}
