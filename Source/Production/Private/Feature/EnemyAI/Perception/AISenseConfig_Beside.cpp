/*
 * Configures the beside sense with a radius, an affiliation filter and the sense class that
 * implements it, which defaults to UAISense_Beside.
 */
#include "Feature/EnemyAI/Perception/AISenseConfig_Beside.h"

#include "Feature/EnemyAI/Perception/AISense_Beside.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAISenseConfig_Beside, "/Script/Production")
{
    constexpr EPropertyFlags Config = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Config;
    REFLECT_PROPERTY(Class, Implementation, Config);
    REFLECT_PROPERTY(Class, Radius, Config);
    REFLECT_PROPERTY(Class, DetectionByAffiliation, Config);
}

UAISenseConfig_Beside::UAISenseConfig_Beside() : Implementation(UAISense_Beside::StaticClass())
{
    DebugColor = FColor(0, 255, 255, 255);
}

TSubclassOf<UAISense> UAISenseConfig_Beside::GetSenseImplementation() const
{
    UClass* Class = Implementation.Get();
    // An unset class, or one not derived from UAISense_Beside, yields null instead of being handed
    // on.
    return Class && Class->IsChildOf(UAISense_Beside::StaticClass()) ? Class : nullptr;
}
