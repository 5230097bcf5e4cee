// MontagePlayRateOverride: scales a playing montage's rate and later puts the rate back, unless
// someone else changed the rate meanwhile. The rate found at Begin is the base; Scale sets a
// factor of it; Restore sets the base back and clears the record.
//
// Rules a caller must know:
// - Scale goes inactive (and leaves the montage alone) when the montage's rate is no longer the
//   one it last applied; Restore then changes nothing.
// - Begin restores a previous override first.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UAnimInstance;
class UAnimMontage;

struct PRODUCTION_API MontagePlayRateOverride
{
    TWeakObjectPtr<UAnimInstance> AnimInstance;
    TWeakObjectPtr<UAnimMontage> Montage;
    float BaseRate = 1.0f;
    float AppliedRate = 1.0f;
    bool bActive = false;

    void Begin(UAnimInstance* InAnimInstance, UAnimMontage* InMontage);
    void Scale(float Factor);
    void Restore();
    bool IsActive() const { return bActive; }
};
