/*
 * Runs the tutorial for the player's first revive, with a spoken line while the character is down.
 * OnReviveStarted arms the component and plays the line, holding the get-up until the line ends;
 * OnReviveFinished then records a pending flag in the save and queues the guide. A pending flag
 * found in BeginPlay resumes a guide that was never shown. Showing the guide, or skipping it
 * because tutorials are off, swaps the pending flag for TutorialFlag and unveils the codex entry.
 */
#include "Feature/Tutorial/FirstDeathTutorialComponent.h"

#include "Audio/SoundBase.h"
#include "Engine/World.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/StreamableManager.h"

#include <cmath>

IMPLEMENT_CLASS(UFirstDeathTutorialComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, GetUpLineSound, Edit);
    REFLECT_PROPERTY(Class, GetUpLineSpeakerName, Edit);
    REFLECT_PROPERTY(Class, GetUpLineText, Edit);
    REFLECT_PROPERTY(Class, CodexTag, Edit);
}

ACharacterPlayerBase* UFirstDeathTutorialComponent::GetPlayer() const
{
    return Cast<ACharacterPlayerBase>(GetOwner());
}

AControllerPlayerBase* UFirstDeathTutorialComponent::GetPlayerController() const
{
    const ACharacterPlayerBase* Player = GetPlayer();
    return Player ? Cast<AControllerPlayerBase>(Player->GetController()) : nullptr;
}

float UFirstDeathTutorialComponent::GetLineSeconds(float SoundDuration)
{
    // Looping and unknown sounds report no usable length.
    if (!std::isfinite(SoundDuration) || SoundDuration <= 0.0f || SoundDuration >= 9999.0f)
    {
        return FallbackLineSeconds;
    }
    return SoundDuration;
}

void UFirstDeathTutorialComponent::BeginPlay()
{
    Super::BeginPlay();
    ACharacterPlayerBase* Player = GetPlayer();
    if (!Player)
    {
        return;
    }
    if (FSimpleMulticastDelegate* Started = Player->GetReviveEvent())
    {
        // The handles are kept because EndPlay needs them to remove exactly these bindings.
        ReviveStartedHandle = Started->AddUObject(this, &UFirstDeathTutorialComponent::OnReviveStarted);
    }
    if (Player->ReviveComp)
    {
        ReviveFinishedHandle = Player->ReviveComp->ReviveFinishedEvent.AddUObject(
            this, &UFirstDeathTutorialComponent::OnReviveFinished);
    }
    if (!HasGuideData())
    {
        return;
    }
    const UMainSaveGame* Save = GetCurrentSaveFromComponent();
    const bool bSeen = Save && Save->HasTutorialFlag(TutorialFlag);
    // Pending but not seen means an earlier revive earned the guide and it was never shown. It is
    // queued again, or settled at once if tutorials are now off.
    if (Save && !bSeen && Save->HasTutorialFlag(GetPendingFlagName(TutorialFlag)))
    {
        if (!IsTutorialDisplayEnabled())
        {
            MarkSeenWithoutShowing();
        }
        else if (!bShown)
        {
            MarkPending();
        }
    }
    else if (!bSeen && !GetUpLineSound.IsNull())
    {
        // Loads the line ahead of time only while it may still be needed, to spare PlayGetUpLine a
        // blocking load. The empty callback is enough, since only the loaded asset matters.
        SoundPreload = FStreamableManager::Get().RequestAsyncLoad(GetUpLineSound.ToSoftObjectPath(), [] {});
    }
}

void UFirstDeathTutorialComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    if (ACharacterPlayerBase* Player = GetPlayer())
    {
        if (FSimpleMulticastDelegate* Started = Player->GetReviveEvent())
        {
            Started->Remove(ReviveStartedHandle);
        }
        if (Player->ReviveComp)
        {
            Player->ReviveComp->ReviveFinishedEvent.Remove(ReviveFinishedHandle);
        }
    }
    ReviveStartedHandle.Reset();
    ReviveFinishedHandle.Reset();
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(GetUpLineTimer);
    }
    bArmed = false;
    bLinePlaying = false;
    if (SoundPreload.IsValid())
    {
        SoundPreload->CancelHandle();
        SoundPreload.Reset();
    }
    Super::EndPlay(EndPlayReason);
}

void UFirstDeathTutorialComponent::OnReviveStarted()
{
    // Releases any hold left from an earlier revive before the checks below can return.
    EndGetUpLine();
    bArmed = false;
    const AControllerPlayerBase* Controller = GetPlayerController();
    const UMainSaveGame* Save = GetCurrentSaveFromComponent();
    const ACharacterPlayerBase* Player = GetPlayer();
    // Only a local player whose save has neither flag qualifies, so the line is not repeated once
    // the guide is pending or seen.
    if (!HasGuideData() || !Controller || !Controller->IsLocalController() || !Save ||
        Save->HasTutorialFlag(TutorialFlag) || Save->HasTutorialFlag(GetPendingFlagName(TutorialFlag)) ||
        !Player || !Player->IsReviveEnabled())
    {
        return;
    }
    // Armed before the line and regardless of its outcome: a missing sound loses only the voice,
    // and OnReviveFinished still queues the guide.
    bArmed = true;
    PlayGetUpLine();
}

void UFirstDeathTutorialComponent::PlayGetUpLine()
{
    ACharacterPlayerBase* Player = GetPlayer();
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this);
    UWorld* World = GetWorld();
    if (!Player || !Subtitles || !World || GetUpLineSound.IsNull())
    {
        return;
    }
    USoundBase* Sound = GetUpLineSound.Get();
    if (!Sound)
    {
        // Blocks until the sound is loaded, for the case where the preload has not finished or was
        // never requested.
        Sound = GetUpLineSound.LoadSynchronous();
    }
    if (!Sound)
    {
        return;
    }
    const float LineSeconds = GetLineSeconds(Sound->GetDuration());
    const SubtitleHandle Handle = Subtitles->SpawnSoundSubtitleAttached(
        Sound, GetUpLineSpeakerName, GetUpLineText, ESubtitlePriority::Dialogue, 0,
        Player->GetRootComponent(), NAME_None, FVector::ZeroVector, FRotator::ZeroRotator, 0, true, 1.0f,
        1.0f, 0.0f, nullptr, nullptr);
    if (!Handle.IsValid())
    {
        return;
    }
    // The hold comes after every early return and together with its timer, so a line that failed
    // to start cannot keep the player down.
    Player->AddReviveGetUpHold(FName(GetUpHoldName));
    bLinePlaying = true;
    World->GetTimerManager().SetTimer(GetUpLineTimer, this, &UFirstDeathTutorialComponent::EndGetUpLine,
                                      LineSeconds, false);
}

// Reached from the timer, from a new revive and from the end of one. bLinePlaying lets only the
// first call after a line release the hold; the rest just clear the timer.
void UFirstDeathTutorialComponent::EndGetUpLine()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(GetUpLineTimer);
    }
    if (!bLinePlaying)
    {
        return;
    }
    bLinePlaying = false;
    if (ACharacterPlayerBase* Player = GetPlayer())
    {
        Player->RemoveReviveGetUpHold(FName(GetUpHoldName));
    }
}

void UFirstDeathTutorialComponent::OnReviveFinished()
{
    EndGetUpLine();
    if (!bArmed)
    {
        return;
    }
    // Disarmed at once, so a later revive that did not qualify cannot queue the guide again.
    bArmed = false;
    if (!IsTutorialDisplayEnabled())
    {
        MarkSeenWithoutShowing();
        return;
    }
    UMainSaveGame* Save = GetCurrentSaveFromComponent();
    const FName PendingFlag = GetPendingFlagName(TutorialFlag);
    if (Save && !Save->HasTutorialFlag(PendingFlag))
    {
        // Saved before the guide appears, so quitting in between does not lose it: BeginPlay finds
        // the flag next time.
        Save->AddTutorialFlag(PendingFlag);
        SaveCurrentSlot();
    }
    if (!bShown)
    {
        MarkPending();
    }
}

void UFirstDeathTutorialComponent::UnveilCodexEntry() const
{
    if (!CodexTag.IsValid())
    {
        return;
    }
    if (const UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this))
    {
        Codex->SetCodexState(CodexTag, ECodexState::Unveiled, false);
    }
}

void UFirstDeathTutorialComponent::OnTutorialShown()
{
    if (UMainSaveGame* Save = GetCurrentSaveFromComponent())
    {
        // With TutorialFlag set and the pending flag gone, neither BeginPlay nor OnReviveStarted
        // starts the sequence again for this save.
        Save->AddTutorialFlag(TutorialFlag);
        Save->RemoveTutorialFlag(GetPendingFlagName(TutorialFlag));
    }
    UnveilCodexEntry();
}

// Leaves the same flags and codex state as a real showing, then writes the slot itself. With
// tutorials turned off, the player still gets the codex entry.
void UFirstDeathTutorialComponent::MarkSeenWithoutShowing()
{
    if (UMainSaveGame* Save = GetCurrentSaveFromComponent())
    {
        Save->AddTutorialFlag(TutorialFlag);
        Save->RemoveTutorialFlag(GetPendingFlagName(TutorialFlag));
    }
    UnveilCodexEntry();
    SaveCurrentSlot();
}
