// ACombatControlTriggerBox: sets the player's combat-control power for the area it marks. When the
// player walks in, an Overwrite box sets the total power value to Power; any other box sets it back
// to the configured default for the player. Leaving the box changes nothing.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"

enum class ECombatControlTriggerBoxType : uint8
{
    Default = 0,
    Overwrite = 1,
    Max = 2,
};
DECLARE_ENUM(ECombatControlTriggerBoxType)

class PRODUCTION_API ACombatControlTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ACombatControlTriggerBox, ATriggerBox)
public:
    ACombatControlTriggerBox();

    ECombatControlTriggerBoxType Type = ECombatControlTriggerBoxType::Default;
    int32 Power = 0;

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
};
