/*
 * Lets the cutscene manager take over restoring the player's input from the sub-level loading
 * context. It returns false for any other context or while a load is running. During a cutscene it
 * only records the context now on top; otherwise it switches to the default at once.
 */
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"

bool UCutSceneManager::TakeOverInputContextRestore(UInputContextDataAsset* InputContext)
{
    const UConfigGame* Config = UConfigGame::Get();
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    if (!InputContext || !Config || !Player ||
        InputContext != Config->GetLoadCutsceneSubLevelInputContextOptionData().InputContextDataAsset ||
        bLoadingCutsceneSubLevels)
    {
        return false;
    }
    if (bIsPlaying)
    {
        PendingRestoreInputContext = Player->GetCurrentOnTopInputContext();
    }
    else
    {
        Player->SwitchInputContextToDefault(Config->GetDefaultInputContextOptionData().InputOptions);
    }
    return true;
}
