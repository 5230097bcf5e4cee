// A world for the attack-token suites: a possessed player (a damageable character with 100 hit
// points) at the origin, player 0's view from the origin along +X onto a 1000 x 500 viewport, the
// world's token manager, and enemies that implement the token interface with ranges and crowd
// flags the test sets.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/EnemyAI/Token/TokenComponent.h"
#include "Feature/EnemyAI/Token/TokenInterface.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Templates/Function.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

class ATokenTestEnemy : public ACharacterBase, public ITokenInterface
{
    DECLARE_CLASS(ATokenTestEnemy, ACharacterBase)
public:
    ATokenTestEnemy();

    UTokenComponent* TokenComp = nullptr;
    float AttackRange = 300.0f;
    float CriticalAttackRange = 100.0f;
    float MaxIdleTime = 20.0f;
    bool bSeated = false;
    bool bInPosition = false;
    bool bAtSpot = false;

    UTokenComponent* GetTokenComponent() const override { return TokenComp; }
    FVector GetTokenLocation() const override { return GetActorLocation(); }
    float GetAttackRange() const override { return AttackRange; }
    float GetCriticalAttackRange() const override { return CriticalAttackRange; }
    float GetMaxIdleTime() const override { return MaxIdleTime; }
    bool IsCrowdSeated() const override { return bSeated; }
    bool IsInCrowdPosition() const override { return bInPosition; }
    bool IsAtCombatSpot() const override { return bAtSpot; }
};

class ATokenTestPlayer : public ACharacterBase
{
    DECLARE_CLASS(ATokenTestPlayer, ACharacterBase)
};

class TokenTestWorld : public ::testing::Test
{
protected:
    void SetUp() override;

    // An enemy at Location with its token component playing.
    ATokenTestEnemy* SpawnEnemy(const FVector& Location);
    // Queues a request of Enemy as the request task does (without granting).
    FTokenQueueItem& Queue(ATokenTestEnemy& Enemy, TFunction<void(FTokenQueueItem&)> SetUp = {});
    // Queues and grants at once; whether the enemy then holds a token.
    bool Grant(ATokenTestEnemy& Enemy, TFunction<void(FTokenQueueItem&)> SetUp = {});
    UTokenComponent& Token(ATokenTestEnemy& Enemy) const { return *Enemy.TokenComp; }
    double Now() const;

    FEngineTestFixture Game;
    ATokenTestPlayer* Player = nullptr;
    UTokenManagerSubsystem* Manager = nullptr;
};
