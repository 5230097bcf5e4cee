// Damage: a damage event reported with ReportDamageEvent reaches the listener whose body was
// damaged, as a stimulus of the instigator with strength = the damage amount.
#pragma once

#include "Perception/AISense.h"

class AIMODULE_API UAISense_Damage : public UAISense
{
    DECLARE_CLASS(UAISense_Damage, UAISense)
public:
    UAISense_Damage();

    static void ReportDamageEvent(UObject* WorldContextObject, AActor* DamagedActor, AActor* Instigator,
                                  float DamageAmount, FVector EventLocation, FVector HitLocation,
                                  FName Tag = NAME_None);

    float Update() override;

private:
    struct FDamageEvent
    {
        TWeakObjectPtr<AActor> DamagedActor;
        TWeakObjectPtr<AActor> Instigator;
        float Amount = 0.0f;
        FVector EventLocation;
        FVector HitLocation;
        FName Tag;
    };
    TArray<FDamageEvent> Events;
};
