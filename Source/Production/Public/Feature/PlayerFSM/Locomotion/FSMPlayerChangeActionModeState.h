// UFSMPlayerChangeActionModeState: a one-step state that puts the player into combat mode, or out
// of it (sheathing the sword and ending the burning buff).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"

class PRODUCTION_API UFSMPlayerChangeActionModeState : public UFSMPlayerStateNodeBase
{
    DECLARE_CLASS(UFSMPlayerChangeActionModeState, UFSMPlayerStateNodeBase)
public:
    EPlayerActionMode ActionMode = EPlayerActionMode::Normal;

protected:
    void OnStateBegin_Implementation() override;
};
