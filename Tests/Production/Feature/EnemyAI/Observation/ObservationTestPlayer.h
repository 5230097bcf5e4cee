// A character that, like the player, has a relevant-action event: what the enemy's action memory
// and the relevant-action trigger listen to.
#pragma once

#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/Types/PlayerTypes.h"

class AObservationTestPlayer : public ACharacterBase
{
    DECLARE_CLASS(AObservationTestPlayer, ACharacterBase)
public:
    FOnRelevantActionPerformed Actions;
    FOnRelevantActionPerformed* GetRelevantActionPerformedEvent() override { return &Actions; }
};
