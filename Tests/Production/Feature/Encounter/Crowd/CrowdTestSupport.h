// A world for the crowd-ring suites: a possessed damageable player at the origin, a combat room
// whose crowd ring is not started (tests run its solve with the settings they choose, or start it
// and tick the world), and enemies that join the room's members.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/Crowd/CrowdPositioningComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/Types/ConfigGameTypes.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

class ACharacterBase;
class UBlackboardComponent;

class CrowdTestWorld : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A living enemy at Location that joins the room.
    ACharacterAIBase* AddMember(const FVector& Location, EEnemyRank Rank = EEnemyRank::General,
                                bool bRanged = false);
    // Gives the member an AI controller with a blackboard holding the ring's two keys.
    UBlackboardComponent* GiveBlackboard(ACharacterAIBase& Member);
    // The context a solve of the room's ring builds with these settings now.
    FCrowdSolveContext Context(const FCrowdPositioningSetting& Settings) const;
    // The whole solve of the room's ring with these settings.
    void Solve(const FCrowdPositioningSetting& Settings);
    // Only the seat steps of a solve; the state they leave.
    FCrowdSolveState SolveSeats(const FCrowdPositioningSetting& Settings);
    // The seat of Member in State (-1 without one or when it is not a member of the solve).
    static int32 SeatOf(const FCrowdSolveState& State, const ACharacterAIBase* Member);
    void Kill(ACharacterAIBase& Member);

    FEngineTestFixture Game;
    ACharacterBase* Player = nullptr;
    ACombatRoom* Room = nullptr;
    UCrowdPositioningComponent* Crowd = nullptr;
};
