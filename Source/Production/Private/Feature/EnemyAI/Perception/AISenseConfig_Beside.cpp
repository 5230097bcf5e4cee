#include "Feature/EnemyAI/Perception/AISenseConfig_Beside.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAISenseConfig_Beside, "/Script/Production")
{
    constexpr EPropertyFlags Config = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Config;
    REFLECT_PROPERTY(Class, Radius, Config);
    REFLECT_PROPERTY(Class, DetectionByAffiliation, Config);
}

UAISenseConfig_Beside::UAISenseConfig_Beside()
{
    DebugColor = FColor(0, 255, 255, 255);
}
