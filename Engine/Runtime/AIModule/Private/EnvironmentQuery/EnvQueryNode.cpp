/*
 * Builds a node's display title from its class name.
 */
#include "EnvironmentQuery/EnvQueryNode.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryNode, "/Script/AIModule", CLASS_Abstract) {}

FText UEnvQueryNode::GetDescriptionTitle() const
{
    FString Name = GetClass()->GetName();
    for (const TCHAR* Prefix : {TEXT("UEnvQueryGenerator_"), TEXT("UEnvQueryTest_"),
                                TEXT("EnvQueryGenerator_"), TEXT("EnvQueryTest_")})
    {
        // The first matching prefix is cut off, so UEnvQueryTest_Distance becomes Distance. A name
        // with none of these prefixes is shown whole.
        if (Name.StartsWith(Prefix, ESearchCase::CaseSensitive))
        {
            Name = Name.RightChop(FString(Prefix).Len());
            break;
        }
    }
    return FText::FromString(Name);
}
