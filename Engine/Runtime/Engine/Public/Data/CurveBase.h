// UCurveBase: the base of curve assets; each answers the time and value range of its curves.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API UCurveBase : public UObject
{
    DECLARE_CLASS(UCurveBase, UObject)
public:
    // First and last key time over all curves of the asset; 0, 0 without keys.
    virtual void GetTimeRange(float& MinTime, float& MaxTime) const;
    // Smallest and largest key value over all curves; 0, 0 without keys.
    virtual void GetValueRange(float& MinValue, float& MaxValue) const;
};
