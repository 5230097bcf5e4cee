#include "Perception/AISenseConfig_Damage.h"

#include "Perception/AISense_Damage.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAISenseConfig_Damage, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, Implementation);
}

UAISenseConfig_Damage::UAISenseConfig_Damage() : Implementation(UAISense_Damage::StaticClass()) {}

TSubclassOf<UAISense> UAISenseConfig_Damage::GetSenseImplementation() const
{
    return Implementation.Get();
}
