/*
 * Offers the query's owner as the context. A controller is replaced by its pawn when it has one,
 * and an owner that is not an actor gives an empty actor list.
 */
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"

#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvQueryContext_Querier, "/Script/AIModule") {}

void UEnvQueryContext_Querier::ProvideContext(FEnvQueryInstance& QueryInstance,
                                              FEnvQueryContextData& ContextData) const
{
    AActor* Actor = Cast<AActor>(QueryInstance.Owner);
    if (const auto* Controller = Cast<AController>(Actor); Controller && Controller->GetPawn())
    {
        Actor = Controller->GetPawn();
    }
    SetContextHelper(ContextData, Actor);
}
