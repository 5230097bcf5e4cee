// AAreaDiscoveryTriggerBox: the area-discovery notice of the area the player walks into. The
// controller records a newly discovered area and shows its banner.
//
// Rules a caller must know: only the player with the game's controller triggers it; the box is
// destroyed after that first entry, also when the table or its row is missing. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "Feature/GameCore/MapAreaData.h"

class PRODUCTION_API AAreaDiscoveryTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(AAreaDiscoveryTriggerBox, ATriggerBox)
public:
    AAreaDiscoveryTriggerBox();

    ::AreaDiscoveryData AreaDiscoveryData;

    void NotifyActorBeginOverlap(AActor* OtherActor) override;

private:
    // The first row of the table with the key, in table order; null when none or unloadable.
    const MapAreaData* FindAreaRow() const;
};
