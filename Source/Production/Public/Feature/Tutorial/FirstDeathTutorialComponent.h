// UFirstDeathTutorialComponent: the guide of the player's first death survived by a revive. The
// player makes it by class path (tutorials sit above the player). When the revive starts, the
// player says a get-up line (a subtitled sound) and the get-up waits for it ("FirstDeathLine");
// when the revive ends the guide becomes owed and shows once the player is free to read it.
//
// Rules a caller must know:
// - Only the first survived death arms it: a save with the guide's flag, or already owing it,
//   plays no line.
// - The line's length is the sound's, or 3 s when that is not finite, not positive or 9999 or more.
// - With tutorials switched off the guide is marked seen without showing: its flag is saved and its
//   codex entry unveiled.
// - A save owing the guide from an earlier run resumes it at begin play.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Feature/Player/Controller/PendingTutorialGuideComponent.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "UObject/SoftObjectPtr.h"

class ACharacterPlayerBase;
class FStreamableHandle;
class USoundBase;

class PRODUCTION_API UFirstDeathTutorialComponent : public UPendingTutorialGuideComponent
{
    DECLARE_CLASS(UFirstDeathTutorialComponent, UPendingTutorialGuideComponent)
public:
    // The get-up hold the line puts on the revive.
    static constexpr const TCHAR* GetUpHoldName = TEXT("FirstDeathLine");
    static constexpr float FallbackLineSeconds = 3.0f;

    TSoftObjectPtr<USoundBase> GetUpLineSound;
    FText GetUpLineSpeakerName;
    FText GetUpLineText;
    FGameplayTag CodexTag;

    AControllerPlayerBase* GetPlayerController() const override;
    void OnTutorialShown() override;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

    void OnReviveStarted();
    void OnReviveFinished();
    void PlayGetUpLine();
    void EndGetUpLine();
    void MarkSeenWithoutShowing();

    bool IsArmed() const { return bArmed; }
    bool IsLinePlaying() const { return bLinePlaying; }
    // The seconds the get-up line of a sound of that duration holds the get-up.
    static float GetLineSeconds(float SoundDuration);

private:
    ACharacterPlayerBase* GetPlayer() const;
    void UnveilCodexEntry() const;

    FTimerHandle GetUpLineTimer;
    FDelegateHandle ReviveStartedHandle;
    FDelegateHandle ReviveFinishedHandle;
    TSharedPtr<FStreamableHandle> SoundPreload;
    bool bArmed = false;
    bool bLinePlaying = false;
};
