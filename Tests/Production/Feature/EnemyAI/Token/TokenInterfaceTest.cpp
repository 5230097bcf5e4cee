/*
 * Checks what a requester answers when it implements the token interface without overriding
 * anything, so that code asking a bare requester can rely on null, zero and false.
 */
#include "Feature/EnemyAI/Token/TokenInterface.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A requester that overrides none of the interface's answers.
class ATokenDefaultsTestActor : public AActor, public ITokenInterface
{
    DECLARE_CLASS(ATokenDefaultsTestActor, AActor)
};
} // namespace

IMPLEMENT_CLASS(ATokenDefaultsTestActor, "/Script/ProductionTests")
{
    // The Cast in the test finds the interface through this reflection entry.
    Class.Interface<ITokenInterface>();
}

TEST(TokenInterface, ARequesterThatOverridesNothingGivesTheNeutralAnswers)
{
    ATokenDefaultsTestActor* Actor = NewObject<ATokenDefaultsTestActor>();
    const ITokenInterface* Requester = Cast<ITokenInterface>(Actor);
    ASSERT_NE(Requester, nullptr);
    EXPECT_EQ(Requester->GetTokenComponent(), nullptr);
    EXPECT_EQ(Requester->GetTokenLocation(), FVector::ZeroVector);
    EXPECT_EQ(Requester->GetAttackRange(), 0.0f);
    EXPECT_EQ(Requester->GetCriticalAttackRange(), 0.0f);
    // The one answer that is neither null, zero nor false.
    EXPECT_EQ(Requester->GetMaxIdleTime(), 1.0f);
    EXPECT_FALSE(Requester->IsCrowdSeated());
    EXPECT_FALSE(Requester->IsInCrowdPosition());
    EXPECT_FALSE(Requester->IsAtCombatSpot());
    // No world owns this actor, so the test discards it itself.
    Actor->MarkAsGarbage();
}
