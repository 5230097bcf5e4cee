/*
 * Holds one hazard-hit event shared by the whole process, created on first use, and names hazard
 * kinds, with a fallback for unlisted values.
 */
#include "Feature/Hazard/HazardEvents.h"

FOnAnyHazardHit& FHazardEvents::OnAnyHit()
{
    static FOnAnyHazardHit Event;
    return Event;
}

const TCHAR* FHazardEvents::KindName(EHazardKind Kind)
{
    switch (Kind)
    {
    case EHazardKind::Area:
        return TEXT("Area");
    case EHazardKind::Mist:
        return TEXT("Mist");
    case EHazardKind::Mushroom:
        return TEXT("Mushroom");
    }
    return TEXT("Unknown");
}
