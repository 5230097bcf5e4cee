#include "Perception/AISenseConfig_Sight.h"

#include "Perception/AISense_Sight.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAISenseConfig_Sight, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, Implementation);
    REFLECT_PROPERTY(Class, SightRadius);
    REFLECT_PROPERTY(Class, LoseSightRadius);
    REFLECT_PROPERTY(Class, PeripheralVisionAngleDegrees);
    REFLECT_PROPERTY(Class, DetectionByAffiliation);
}

UAISenseConfig_Sight::UAISenseConfig_Sight() : Implementation(UAISense_Sight::StaticClass()) {}

TSubclassOf<UAISense> UAISenseConfig_Sight::GetSenseImplementation() const
{
    return Implementation.Get();
}
