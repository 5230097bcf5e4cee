// The combat room's runtime waves and the queries about the fight's last enemy.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Enemy/CharacterAIBase.h"

void ACombatRoom::OnInitSpawnWaves()
{
    SpawnWaves.Reset();
    for (const ::Wave& Authored : CombatRoomData.WaveList)
    {
        SpawnWaves.Add(USpawnWaveCombat::Create(this, Authored));
    }
}

USpawnWaveCombat* ACombatRoom::GetCurrentWave() const
{
    return SpawnWaves.IsValidIndex(CurrentWaveIndex) ? SpawnWaves[CurrentWaveIndex] : nullptr;
}

bool ACombatRoom::HasOtherLivingMember(const ACharacterAIBase* Enemy) const
{
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : SpawnedMembers)
    {
        const ACharacterAIBase* Character = Member.Get();
        if (Character && Character != Enemy && !Character->IsDead())
        {
            return true;
        }
    }
    return false;
}

bool ACombatRoom::IsLastRemainingEnemy(const ACharacterAIBase* Enemy) const
{
    const USpawnWaveCombat* Current = GetCurrentWave();
    return IsLastWave() && !(Current && Current->HasPendingSpawns()) && !HasOtherLivingMember(Enemy);
}
