/*
 * On entry, switches the player to the configured action mode: Combat activates combat mode, and
 * every other value disarms.
 */
#include "Feature/PlayerFSM/Locomotion/FSMPlayerChangeActionModeState.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerChangeActionModeState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActionMode, CPF_Edit | CPF_BlueprintVisible);
}

void UFSMPlayerChangeActionModeState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    // A new action mode would land in the disarm branch unless it gets its own case here.
    if (ActionMode == EPlayerActionMode::Combat)
    {
        Player->ActivateCombatMode();
    }
    else
    {
        Player->Disarm(true, true);
    }
}
