/*
 * Scales the play rate of one montage for a while and puts the old rate back, unless other code
 * has changed it meanwhile. Begin records the rate, Scale applies factors to it and Restore ends
 * the override.
 */
#include "Feature/Character/MontagePlayRateOverride.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"

void MontagePlayRateOverride::Begin(UAnimInstance* InAnimInstance, UAnimMontage* InMontage)
{
    // An earlier override is undone first, so that BaseRate is not read from a rate it had scaled.
    Restore();
    if (!InAnimInstance || !InMontage)
    {
        return;
    }
    AnimInstance = InAnimInstance;
    Montage = InMontage;
    BaseRate = InAnimInstance->Montage_GetPlayRate(InMontage);
    AppliedRate = BaseRate;
    bActive = true;
}

void MontagePlayRateOverride::Scale(float Factor)
{
    UAnimInstance* Anim = AnimInstance.Get();
    UAnimMontage* Playing = Montage.Get();
    if (!bActive || !Anim || !Playing)
    {
        return;
    }
    if (Anim->Montage_GetPlayRate(Playing) != AppliedRate)
    {
        // Someone else set the rate: it is theirs now.
        bActive = false;
        return;
    }
    // Factors do not build up: with a base of 1, Scale(0.5) and then Scale(2) give 2, not 1.
    AppliedRate = Factor * BaseRate;
    Anim->Montage_SetPlayRate(Playing, AppliedRate);
}

void MontagePlayRateOverride::Restore()
{
    UAnimInstance* Anim = AnimInstance.Get();
    UAnimMontage* Playing = Montage.Get();
    if (bActive && Anim && Playing && Anim->Montage_GetPlayRate(Playing) == AppliedRate)
    {
        Anim->Montage_SetPlayRate(Playing, BaseRate);
    }
    *this = MontagePlayRateOverride();
}
