// The hazards' report to listeners (the event log): every hit a damage area, a mist or a mushroom's
// blast lands on an actor.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"

class AActor;

enum class EHazardKind : uint8
{
    Area,
    Mist,
    Mushroom,
};

// The hazard, the actor it hit, and which kind of hazard hit it.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyHazardHit, const AActor&, const AActor&, EHazardKind);

struct PRODUCTION_API FHazardEvents
{
    static FOnAnyHazardHit& OnAnyHit();
    static const TCHAR* KindName(EHazardKind Kind);
};
