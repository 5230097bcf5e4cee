/*
 * Supplies behaviour-tree conditions on the token state of the controlled pawn. The common base
 * finds the pawn's token component and hands it, with the pawn, to CheckToken, which the concrete
 * decorators override with their own tests. A pawn without a token component fails the raw
 * condition whatever the test. The steal test also consults the token manager of the world, while
 * the others read the component alone.
 */
#include "Feature/EnemyAI/BehaviorTree/Decorator/BTTokenDecorators.h"

#include "Feature/EnemyAI/Token/TokenComponent.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTDTokenDecoratorBase, "/Script/Production", CLASS_Abstract) {}
IMPLEMENT_CLASS(UBTDHasToken, "/Script/Production") {}
IMPLEMENT_CLASS(UBTDHasTokenWithName, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TokenName, CPF_Edit | CPF_BlueprintVisible);
}
IMPLEMENT_CLASS(UBTDHasBeenStolenToken, "/Script/Production") {}
IMPLEMENT_CLASS(UBTDIsRequestingToken, "/Script/Production") {}
IMPLEMENT_CLASS(UBTDIsOutsideTokenRange, "/Script/Production") {}
IMPLEMENT_CLASS(UBTDStealToken, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bForcePriority, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TokenPriority, CPF_Edit | CPF_BlueprintVisible);
}

bool UBTDTokenDecoratorBase::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                       APawn* ControlledPawn) const
{
    const UTokenComponent* Component = UTokenManagerSubsystem::TokenComponentOf(ControlledPawn);
    // CheckToken takes references, so the component is tested first. Dereferencing the pawn relies
    // on TokenComponentOf returning null for a null pawn.
    return Component && CheckToken(*Component, *ControlledPawn);
}

bool UBTDTokenDecoratorBase::CheckToken(const UTokenComponent&, APawn&) const
{
    return false;
}

bool UBTDHasToken::CheckToken(const UTokenComponent& Component, APawn&) const
{
    // A ghost token counts as having one here, whereas UBTDHasTokenWithName accepts only an active
    // token.
    return Component.HasActiveToken() || Component.bGhostToken;
}

FString UBTDHasTokenWithName::GetStaticDescription() const
{
    // A name that is not set is shown as a dash.
    return GetBaseStaticDescription() + TEXT("Has Token With Name") +
           FString::Printf(TEXT("\nToken Name: %s"), TokenName.IsNone() ? TEXT("-") : *TokenName.ToString());
}

bool UBTDHasTokenWithName::CheckToken(const UTokenComponent& Component, APawn&) const
{
    // The active check comes first, so a name still stored in ActiveToken cannot match when no
    // token is held.
    return Component.HasActiveToken() && Component.ActiveToken.TokenName == TokenName;
}

FString UBTDHasBeenStolenToken::GetStaticDescription() const
{
    return GetBaseStaticDescription() + TEXT("Is Token Stolen");
}

bool UBTDHasBeenStolenToken::CheckToken(const UTokenComponent& Component, APawn&) const
{
    return Component.bHasBeenStolen;
}

bool UBTDIsRequestingToken::CheckToken(const UTokenComponent& Component, APawn&) const
{
    return Component.IsRequestingToken();
}

bool UBTDIsOutsideTokenRange::CheckToken(const UTokenComponent& Component, APawn&) const
{
    return Component.IsOutsideTokenRange();
}

FString UBTDStealToken::GetStaticDescription() const
{
    FString Text = GetBaseStaticDescription() + TEXT("Can Steal Token");
    // TokenPriority is left out of the text when priority is forced.
    Text += bForcePriority
                ? FString(TEXT("\nForce Priority"))
                : FString::Printf(TEXT("\nPriority: %s"), *GetTokenPriorityDisplayText(TokenPriority));
    return Text;
}

bool UBTDStealToken::CheckToken(const UTokenComponent& Component, APawn& Pawn) const
{
    // The component serves as the world context; without a manager the steal is refused.
    const UTokenManagerSubsystem* Manager = UTokenManagerSubsystem::Get(&Component);
    if (!Manager)
    {
        return false;
    }
    // Passes straight away when no token is active. Otherwise the manager judges whether this pawn
    // may take the oldest one, by the forced flag and the configured priority.
    return !Manager->HasActiveTokens() || Manager->CanStealOldestToken(&Pawn, bForcePriority, TokenPriority);
}
