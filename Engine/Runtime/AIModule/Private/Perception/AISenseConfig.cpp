#include "Perception/AISenseConfig.h"

#include "Perception/AISense.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAISenseConfig, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, DebugColor);
    REFLECT_PROPERTY(Class, MaxAge);
    REFLECT_PROPERTY(Class, bStartsEnabled);
}

FAISenseID UAISenseConfig::GetSenseID() const
{
    return UAISense::GetSenseID(GetSenseImplementation().Get());
}
