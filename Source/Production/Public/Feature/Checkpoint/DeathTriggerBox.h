// ADeathTriggerBox: a volume placed below the playable space. A character that enters it is told
// through its OnEnterDeathTriggerBox event; the box only says whether it kills the player outright
// (bKillPlayer) or sends it back to its checkpoint.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class PRODUCTION_API ADeathTriggerBox : public AActor
{
    DECLARE_CLASS(ADeathTriggerBox, AActor)
public:
    bool bKillPlayer = false;

    bool GetKillPlayer() const { return bKillPlayer; }
};
