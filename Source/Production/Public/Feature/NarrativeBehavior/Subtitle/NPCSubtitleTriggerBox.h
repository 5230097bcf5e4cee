// ANPCSubtitleTriggerBox: a scripted exchange of lines played when the player walks into the box:
// each line voiced from a chosen non-player character, from the player or from the box (or shown
// as text), one after the other, every line queued as Gameplay with the box's Weight after the
// lines it outweighs are cleared (SubtitleWeightResolve). While it plays it can keep the world's
// NPCs from talking (a talk blocker of the subtitle subsystem; IsNPCTalkBlocked asks).
//
// Rules a caller must know:
// - Only the player character counts. A box with bDisableAfterTrigger plays once; with
//   bSaveWhenTrigger once per playthrough (its UniqueID is saved at the trigger, and a box
//   whose identifier is saved, or that finds no game instance, does nothing).
// - OnTriggered, then the lines, then OnFinished (an empty exchange: OnTriggered, OnFinished).
//   Without a subtitle subsystem only OnTriggered fires.
// - The exchange ends early when a line is cleared by another line (its end comes interrupted),
//   when a line queues nothing, when the queue is emptied under it (ClearAllSubtitles tells no
//   line's end: the next update without the current line ends it), and, with
//   bStopWhenPlayerExit, after the line during which the player left the box.
// - The end of a line that arrives while that line is being started is applied once the start
//   returns.
// - UniqueID, when none, is made on construction: "<world>_<box>_<32 hex digits>".
// - OnAnyExchange tells listeners (the event log) of each box's trigger, lines and finish.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/TriggerBox.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class ANPCSubtitleTriggerBox;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;

// Where a line of an exchange is voiced from. Stored in content; never renumber.
enum class ESoundAttachTargetMode : uint8
{
    NPC = 0,
    Player = 1,
    None = 2,
};
DECLARE_ENUM(ESoundAttachTargetMode)

// One line of an exchange.
struct PRODUCTION_API NPCSubtitleParams
{
    DECLARE_STRUCT(NPCSubtitleParams)
    FText Name;
    FText Text;
    // Seconds a line without a sound is shown.
    float Duration = 1.0f;
    USoundBase* Sound = nullptr;
    ESoundAttachTargetMode SoundAttachTargetMode = ESoundAttachTargetMode::NPC;
    // The speaker in NPC mode.
    TWeakObjectPtr<AActor> NPCActor;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;
    float StartTime = 0.0f;
    USoundAttenuation* AttenuationSettings = nullptr;
    USoundConcurrency* ConcurrencySettings = nullptr;
};

// What an exchange box did: triggered, started its line Line, finished.
enum class ENPCExchangeStep : uint8
{
    Triggered,
    Line,
    Finished,
};

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyNPCExchange, const ANPCSubtitleTriggerBox& /*Box*/,
                                     ENPCExchangeStep /*Step*/);

class PRODUCTION_API ANPCSubtitleTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ANPCSubtitleTriggerBox, ATriggerBox)
public:
    static constexpr const TCHAR* CollisionProfileName = TEXT("TriggerBoxPreset");
    static constexpr const TCHAR* NoNPCActorMessage = TEXT("[NPCSubtitleTriggerBox] no NPCActor selected");

    ANPCSubtitleTriggerBox();

    // The subtitle subsystem exists and the context's world has a talk blocker.
    static bool IsNPCTalkBlocked(const UObject* WorldContextObject);
    static FOnAnyNPCExchange& OnAnyExchange();

    TArray<NPCSubtitleParams> ParamsArray;
    int32 Weight = 0;
    bool bDisableAfterTrigger = true;
    bool bSaveWhenTrigger = true;
    bool bStopWhenPlayerExit = false;
    FName UniqueID;
    ESubtitleWeightResolve SubtitleWeightResolve = ESubtitleWeightResolve::ClearUnderWeightPriority;
    bool bBlockNPCTalkWhilePlaying = true;

    // Script events.
    void OnTriggered();
    void OnFinished();

    // Bound to the subtitle subsystem's OnSubtitleEnded while the exchange plays.
    void OnSubtitleEnded(const SubtitleHandle& Handle);
    // Bound to its OnSubtitleDataChanged while the exchange plays: a current line gone from the
    // queue without an end told (ClearAllSubtitles) ends the exchange.
    void HandleSubtitleDataChanged(const TArray<SubtitleData>& Subtitles);

    bool IsPlaying() const { return bPlaying; }
    bool WasTriggered() const { return bTriggered; }
    int32 GetCurrentLineIndex() const { return CurrentLineIndex; }
    const SubtitleHandle& GetCurrentHandle() const { return CurrentHandle; }

    void OnConstruction(const FTransform& Transform) override;
    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
    virtual void OnTriggered_Implementation() {}
    virtual void OnFinished_Implementation() {}

private:
    void PlayCurrentLine();
    SubtitleHandle StartLine(const NPCSubtitleParams& Params);
    SubtitleHandle SpeakFrom(USubtitleSubsystem& Subtitles, const NPCSubtitleParams& Params, AActor& Speaker);
    SubtitleHandle PlayAtBox(USubtitleSubsystem& Subtitles, const NPCSubtitleParams& Params);
    void EndCurrentLine(const SubtitleHandle& Ended);
    void FinishExchange();
    void Unbind();

    TWeakObjectPtr<USubtitleSubsystem> BoundSubsystem;
    FDelegateHandle SubtitleEndedHandle;
    bool bPlaying = false;
    bool bTriggered = false;
    bool bPlayerExited = false;
    int32 CurrentLineIndex = 0;
    SubtitleHandle CurrentHandle;
    bool bStartingLine = false;
    TArray<SubtitleHandle> EarlyEndedHandles;
};
