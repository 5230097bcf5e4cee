#include "Perception/AISenseConfig_Hearing.h"

#include "Perception/AISense_Hearing.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAISenseConfig_Hearing, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, Implementation);
    REFLECT_PROPERTY(Class, HearingRange);
    REFLECT_PROPERTY(Class, DetectionByAffiliation);
}

UAISenseConfig_Hearing::UAISenseConfig_Hearing() : Implementation(UAISense_Hearing::StaticClass()) {}

TSubclassOf<UAISense> UAISenseConfig_Hearing::GetSenseImplementation() const
{
    return Implementation.Get();
}
