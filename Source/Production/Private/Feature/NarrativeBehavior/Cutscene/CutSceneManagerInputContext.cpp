// The cutscene manager's input contexts: the player's context recorded when a cutscene starts,
// put back when it ends, and the restore a dialogue hands over when it ends during a cutscene
// that loaded sub-levels.
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"

void UCutSceneManager::SaveInputContextOption(const CutsceneContext& Context)
{
    if (bIsPlaying)
    {
        return;
    }
    SavedInputContextOption = InputContextOption();
    if (!Context.bKeepInputContext)
    {
        return;
    }
    if (const ACharacterPlayerBase* Player = FindPlayerCharacter())
    {
        SavedInputContextOption = Player->GetCurrentInputContextOption();
    }
}

bool UCutSceneManager::IsCutsceneInputContext(const UInputContextDataAsset* InputContext) const
{
    if (!InputContext)
    {
        return true;
    }
    const UConfigGame* Config = UConfigGame::Get();
    return Config &&
           (InputContext == Config->GetCutsceneInputContextOptionData().InputContextDataAsset ||
            InputContext == Config->GetLoadCutsceneSubLevelInputContextOptionData().InputContextDataAsset);
}

void UCutSceneManager::RestoreSavedInputContext()
{
    ACharacterPlayerBase* Player = FindPlayerCharacter();
    if (!Player)
    {
        return;
    }
    InputContextOptionData Option;
    if (SavedInputContextOption.IsRecorded())
    {
        const UInputContextDataAsset* Saved = SavedInputContextOption.InputContext.Get();
        const UInputContextDataAsset* OnTop = Player->GetCurrentOnTopInputContext();
        if (Saved && OnTop != Saved && !IsCutsceneInputContext(OnTop))
        {
            // Another context has taken over since the cutscene began; it stays.
            return;
        }
        Option = SavedInputContextOption.ToOptionData();
    }
    Player->SetInputContextOption(Option);
}

void UCutSceneManager::RestoreInputContextAfterCutscene()
{
    // The load that switched the input restores it itself when it reports success.
    const bool bDeferred = bLoadingCutsceneSubLevels && bInputSwitchedForLoad;
    ACharacterPlayerBase* Player = FindPlayerCharacter();
    if (!bDeferred)
    {
        const UInputContextDataAsset* Pending = PendingRestoreInputContext.Get();
        PendingRestoreInputContext.Reset();
        if (Pending && Player && Player->GetCurrentOnTopInputContext() == Pending)
        {
            // A dialogue handed its restore over and its context is still on top.
            Player->SetInputContextOption(SavedInputContextOption.IsRecorded()
                                              ? SavedInputContextOption.ToOptionData()
                                              : InputContextOptionData());
            SavedInputContextOption = InputContextOption();
            return;
        }
    }
    if (!SavedInputContextOption.InputContext.IsValid())
    {
        const UInputContextDataAsset* OnTop = Player ? Player->GetCurrentOnTopInputContext() : nullptr;
        if (!bDeferred)
        {
            if (OnTop && IsCutsceneInputContext(OnTop))
            {
                Player->SetInputContextOption(InputContextOptionData());
            }
            SavedInputContextOption = InputContextOption();
        }
        return;
    }
    if (!bDeferred)
    {
        RestoreSavedInputContext();
        SavedInputContextOption = InputContextOption();
    }
}

bool UCutSceneManager::TakeOverInputContextRestore(UInputContextDataAsset* InputContext)
{
    const UConfigGame* Config = UConfigGame::Get();
    ACharacterPlayerBase* Player = FindPlayerCharacter();
    if (!InputContext || !Config || !Player ||
        InputContext != Config->GetLoadCutsceneSubLevelInputContextOptionData().InputContextDataAsset ||
        (bLoadingCutsceneSubLevels && bInputSwitchedForLoad))
    {
        return false;
    }
    if (bIsPlaying)
    {
        // Put back when the cutscene ends, while the context on top now is still there.
        SavedInputContextOption = LoadInputContextOption;
        PendingRestoreInputContext = Player->GetCurrentOnTopInputContext();
    }
    else
    {
        Player->SetInputContextOption(LoadInputContextOption.ToOptionData());
    }
    LoadInputContextOption = InputContextOption();
    return true;
}
