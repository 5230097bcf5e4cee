/*
 * A fear command with its editable settings and a short text summary.
 */
#include "Feature/EnemyAI/Command/CommandFear.h"

#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandFear, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Name, Edit);
    REFLECT_PROPERTY(Class, Duration, Edit);
    REFLECT_PROPERTY(Class, bIsQiDrain, Edit);
    // Not editable in the details panel, unlike the settings above; the reference is left to
    // running code.
    REFLECT_PROPERTY(Class, Player, CPF_BlueprintVisible);
}

FString UCommandFear::GetSummary() const
{
    return FString::Printf(TEXT("Name: %s\nDuration: %f"), *Name, Duration);
}
