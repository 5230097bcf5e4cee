// Hearing: noises reported with ReportNoiseEvent reach the listeners within HearingRange x
// loudness (and MaxRange when it is above 0) of an attitude they detect, as a stimulus of the
// noise's instigator with strength = loudness.
#pragma once

#include "Perception/AISense.h"

class AIMODULE_API UAISense_Hearing : public UAISense
{
    DECLARE_CLASS(UAISense_Hearing, UAISense)
public:
    UAISense_Hearing();

    static void ReportNoiseEvent(UObject* WorldContextObject, FVector NoiseLocation, float Loudness = 1.0f,
                                 AActor* Instigator = nullptr, float MaxRange = 0.0f, FName Tag = NAME_None);

    float Update() override;

private:
    struct FNoise
    {
        FVector Location;
        float Loudness = 1.0f;
        TWeakObjectPtr<AActor> Instigator;
        float MaxRange = 0.0f;
        FName Tag;
    };
    TArray<FNoise> Noises;
};
