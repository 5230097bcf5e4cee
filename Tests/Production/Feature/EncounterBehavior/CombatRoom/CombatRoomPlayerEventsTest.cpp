// A fighting combat room hears the player: its overheat, ignitable hits, damage (a killing hit is
// the player's death) and the fight's qi orbs, from its activation to its end and not after.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Engine/World.h"
#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Records the player's events it is told.
class ARecordingCombatRoom : public ACombatRoom
{
    DECLARE_CLASS(ARecordingCombatRoom, ACombatRoom)
public:
    // One entry per call, in call order, so the test can check order and count as well as which
    // events arrived.
    TArray<FString> Heard;
    void OnPlayerDeath() override { Heard.Add(TEXT("Death")); }
    void OnPlayerIgnitableHit() override { Heard.Add(TEXT("Ignitable")); }
    void OnQiOrbSpawned(const QiDrainData&) override { Heard.Add(TEXT("QiOrb")); }
    void OnPlayerOverheated(float OverheatDamage) override
    {
        // The damage is printed without decimals, so a broadcast of 7.0 is recorded as "Overheat
        // 7".
        Heard.Add(FString::Printf(TEXT("Overheat %.0f"), OverheatDamage));
    }
};
} // namespace

IMPLEMENT_CLASS(ARecordingCombatRoom, "/Script/ProductionTests") {}

TEST(CombatRoomPlayerEvents, TheRoomHearsThePlayerFromItsActivationToItsEnd)
{
    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    ASSERT_TRUE(Game.IsReady());
    auto* Room = Game.World()->SpawnActor<ARecordingCombatRoom>();
    Room->UniqueID = FName(TEXT("PlayerEvents_Room"));
    Room->CombatRoomData.WaveList.Reset();
    Room->bDontSaveCombtRoom = true;
    auto* Player = Game.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 500.0), FRotator::ZeroRotator);
    ASSERT_NE(Player, nullptr);
    // Sends each event once, except damage, which goes out twice: first with a default result,
    // then with bIsDead set. A listening room records one "Death" for the pair, because a survived
    // hit adds no entry.
    const auto Tell = [&]
    {
        Player->OnTakeOverheatDamage.Broadcast(7.0f);
        Player->OnIgnitableHit.Broadcast();
        DamageResult Survived;
        DamageResult Killed;
        Killed.bIsDead = true;
        Player->OnEventCharacterTakeDamage.Broadcast(FHitResult(), DamageProperty(), Survived);
        Player->OnEventCharacterTakeDamage.Broadcast(FHitResult(), DamageProperty(), Killed);
        // The subsystem may be absent; the expected list below makes the same check, so both sides
        // agree either way.
        if (UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance())
        {
            Events->OnQiDrainTrigger.Broadcast(QiDrainData());
        }
    };

    Tell();
    EXPECT_TRUE(Room->Heard.IsEmpty()) << "a room that does not fight hears nothing";

    // Set before activation, since the test names the player to the room in no other way.
    Room->AttackingCharacter = Player;
    Room->ActivateCombatRoom();
    Room->ActivateCombatRoom();
    Tell();
    const bool bEvents = UGameplayEventsSubsystem::GetInstance() != nullptr;
    // Four broadcasts on the player give three entries, in the order Tell sends them; the qi orb
    // comes last.
    TArray<FString> Expected{TEXT("Overheat 7"), TEXT("Ignitable"), TEXT("Death")};
    if (bEvents)
    {
        Expected.Add(TEXT("QiOrb"));
    }
    EXPECT_EQ(Room->Heard, Expected) << "each once: a second activation binds nothing twice";

    // Cleared before the room ends, so an entry left from the fight cannot pass for one heard
    // afterwards.
    Room->Heard.Reset();
    Room->AttackingCharacter = Player;
    Room->EndCombatRoom();
    Tell();
    EXPECT_TRUE(Room->Heard.IsEmpty()) << "the ended room let go of the player";
}
