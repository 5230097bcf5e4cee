// FComboCounterState: a running count of consecutive hits or kills that lives Window seconds after
// each one. The player's combo counter and the endless arena's kill chain both keep one.
//
// Rules a caller must know: a Window of 0 or less never expires by time (Tick ignores it).
#pragma once

#include "CoreMinimal.h"

struct PRODUCTION_API FComboCounterState
{
    int32 Count = 0;
    float Window = 0.0f;
    float TimeLeft = 0.0f;

    // One more: Count + 1, the window restarts.
    void RegisterHit()
    {
        Count += 1;
        TimeLeft = FMath::Max(Window, 0.0f);
    }
    // Restarts the window of a running count; false when none runs or it never expires.
    bool RefreshTimer()
    {
        if (Count > 0 && Window > 0.0f)
        {
            TimeLeft = Window;
            return true;
        }
        return false;
    }
    // Runs the window down; true when the count expired now (it is then 0).
    bool Tick(float DeltaSeconds)
    {
        if (Count < 1 || Window <= 0.0f)
        {
            return false;
        }
        TimeLeft = FMath::Max(TimeLeft - DeltaSeconds, 0.0f);
        if (TimeLeft > 0.0f)
        {
            return false;
        }
        Count = 0;
        TimeLeft = 0.0f;
        return true;
    }
    void BreakCombo()
    {
        Count = 0;
        TimeLeft = 0.0f;
    }
};
