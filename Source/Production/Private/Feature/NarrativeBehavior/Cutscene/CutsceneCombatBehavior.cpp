// The combat-room cutscene entries' members that read the room and the player.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "Feature/Player/CharacterPlayerBase.h"

bool UCutsceneCombatBase::IsPlayerStateAcceptable(const AActor* Player) const
{
    if (!bCheckPlayerState)
    {
        return true;
    }
    const ACharacterPlayerBase* PlayerCharacter = Cast<ACharacterPlayerBase>(Player);
    return PlayerCharacter && AcceptablePlayerStates.Contains(PlayerCharacter->GetCurrentStateType());
}

bool UCutsceneByWaveIndexInstance::TryPlayCutscene()
{
    const ACombatRoom* Room = Cast<ACombatRoom>(GetOuter());
    if (!Room)
    {
        return false;
    }
    // The content keys its waves by a byte.
    const uint8 Key = static_cast<uint8>(Room->GetCurrentWaveIndex());
    const CutSceneWave* Wave = CutSceneWaves.Find(Key);
    if (!Wave)
    {
        return false;
    }
    return PlayCutsceneFromTable(Wave->CutSceneDataTable, Wave->LSSettings,
                                 Wave->bIsSaveDurationIntoTotalTime);
}
