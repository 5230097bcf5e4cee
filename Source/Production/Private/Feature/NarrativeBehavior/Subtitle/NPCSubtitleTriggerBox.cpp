#include "Feature/NarrativeBehavior/Subtitle/NPCSubtitleTriggerBox.h"

#include "Audio/SoundAttenuation.h"
#include "Audio/SoundBase.h"
#include "Audio/SoundConcurrency.h"
#include "Components/SceneComponent.h"
#include "Components/ShapeComponent.h"
#include "Engine/AttachLocation.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Narrative/SpeakableActorInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "SubtitleBoxUniqueID.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_ENUM(ESoundAttachTargetMode, "/Script/Production")
{
    Enum.Value(ESoundAttachTargetMode::NPC, "NPC");
    Enum.Value(ESoundAttachTargetMode::Player, "Player");
    Enum.Value(ESoundAttachTargetMode::None, "None");
}

IMPLEMENT_STRUCT(NPCSubtitleParams, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Name, Edit);
    REFLECT_PROPERTY(Struct, Text, Edit);
    REFLECT_PROPERTY(Struct, Duration, Edit);
    REFLECT_PROPERTY(Struct, Sound, Edit);
    REFLECT_PROPERTY(Struct, SoundAttachTargetMode, Edit);
    REFLECT_PROPERTY(Struct, NPCActor, Edit);
    REFLECT_PROPERTY(Struct, VolumeMultiplier, Edit);
    REFLECT_PROPERTY(Struct, PitchMultiplier, Edit);
    REFLECT_PROPERTY(Struct, StartTime, Edit);
    REFLECT_PROPERTY(Struct, AttenuationSettings, Edit);
    REFLECT_PROPERTY(Struct, ConcurrencySettings, Edit);
}

IMPLEMENT_CLASS(ANPCSubtitleTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, ParamsArray, Edit);
    REFLECT_PROPERTY(Class, Weight, Edit);
    REFLECT_PROPERTY(Class, bDisableAfterTrigger, Edit);
    REFLECT_PROPERTY(Class, bSaveWhenTrigger, Edit);
    REFLECT_PROPERTY(Class, bStopWhenPlayerExit, Edit);
    REFLECT_PROPERTY(Class, UniqueID, Edit);
    REFLECT_PROPERTY(Class, SubtitleWeightResolve, Edit);
    REFLECT_PROPERTY(Class, bBlockNPCTalkWhilePlaying, Edit);
    REFLECT_FUNCTION(Class, OnTriggered, {}, Event);
    REFLECT_FUNCTION(Class, OnFinished, {}, Event);
    // Needed for the dynamic binding to OnSubtitleDataChanged, which finds the function by name.
    REFLECT_FUNCTION(Class, HandleSubtitleDataChanged, {"Subtitles"});
    REFLECT_STATIC_FUNCTION(Class, IsNPCTalkBlocked, {"WorldContextObject"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
FRotator RootRotation(const AActor& Actor)
{
    const USceneComponent* Root = Actor.GetRootComponent();
    return Root ? Root->GetComponentRotation() : FRotator::ZeroRotator;
}

// Only the identifier counts, so a handle reported as interrupted still matches the one stored
// when the line began.
bool SameLine(const SubtitleHandle& A, const SubtitleHandle& B)
{
    return A.Identifier == B.Identifier;
}
} // namespace

ANPCSubtitleTriggerBox::ANPCSubtitleTriggerBox()
{
    if (UShapeComponent* Shape = GetCollisionComponent())
    {
        Shape->SetCollisionProfileName(FName(CollisionProfileName), false);
    }
}

bool ANPCSubtitleTriggerBox::IsNPCTalkBlocked(const UObject* WorldContextObject)
{
    const USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(WorldContextObject);
    return Subtitles && Subtitles->HasNPCTalkBlocker(WorldContextObject);
}

// One event shared by the boxes of this class; listeners tell them apart by the box passed along.
FOnAnyNPCExchange& ANPCSubtitleTriggerBox::OnAnyExchange()
{
    static FOnAnyNPCExchange Event;
    return Event;
}

// A script version of the event takes precedence; the native body runs only when the dispatch
// finds none.
void ANPCSubtitleTriggerBox::OnTriggered()
{
    if (!DispatchScriptEvent(this, TEXT("OnTriggered")))
    {
        OnTriggered_Implementation();
    }
}

void ANPCSubtitleTriggerBox::OnFinished()
{
    if (!DispatchScriptEvent(this, TEXT("OnFinished")))
    {
        OnFinished_Implementation();
    }
}

void ANPCSubtitleTriggerBox::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    // The ID has to exist before play, because ClaimInSave is given it on overlap.
    SubtitleBoxUniqueID::MakeWhenNone(*this, UniqueID);
}

void ANPCSubtitleTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    if (!Cast<ACharacterPlayerBase>(OtherActor) || (bDisableAfterTrigger && bTriggered))
    {
        return;
    }
    // Asked after the cheaper checks and before bTriggered is set, so a refused claim leaves the
    // box untouched and sends no events.
    if (bSaveWhenTrigger && !SubtitleBoxUniqueID::ClaimInSave(*this, UniqueID))
    {
        return;
    }
    bTriggered = true;
    OnAnyExchange().Broadcast(*this, ENPCExchangeStep::Triggered);
    OnTriggered();
    // With no lines the exchange finishes at once, so listeners still get Triggered followed by
    // Finished.
    if (ParamsArray.IsEmpty())
    {
        OnAnyExchange().Broadcast(*this, ENPCExchangeStep::Finished);
        OnFinished();
        return;
    }
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this);
    if (!Subtitles)
    {
        return;
    }
    // A valid handle means an earlier exchange is still bound; adding again would report each end
    // twice.
    if (!SubtitleEndedHandle.IsValid())
    {
        SubtitleEndedHandle =
            Subtitles->OnSubtitleEnded.AddUObject(this, &ANPCSubtitleTriggerBox::OnSubtitleEnded);
        Subtitles->OnSubtitleDataChanged.AddUniqueDynamic(this,
                                                          &ANPCSubtitleTriggerBox::HandleSubtitleDataChanged);
        BoundSubsystem = Subtitles;
    }
    // The exchange state is complete before PlayCurrentLine, which can run through to
    // FinishExchange before it returns.
    bPlaying = true;
    bPlayerExited = false;
    CurrentLineIndex = 0;
    if (bBlockNPCTalkWhilePlaying)
    {
        Subtitles->RegisterNPCTalkBlocker(this);
    }
    PlayCurrentLine();
}

void ANPCSubtitleTriggerBox::NotifyActorEndOverlap(AActor* OtherActor)
{
    Super::NotifyActorEndOverlap(OtherActor);
    if (Cast<ACharacterPlayerBase>(OtherActor))
    {
        // Only noted here. The current line plays out, and EndCurrentLine then decides whether to
        // stop.
        bPlayerExited = true;
    }
}

// Starts the line at CurrentLineIndex and settles what happened during the start. The subsystem
// can report an end before StartLine has returned the handle, so such ends are collected first and
// compared with the handle afterwards.
void ANPCSubtitleTriggerBox::PlayCurrentLine()
{
    EarlyEndedHandles.Reset();
    bStartingLine = true;
    CurrentHandle.Invalidate();
    OnAnyExchange().Broadcast(*this, ENPCExchangeStep::Line);
    const SubtitleHandle Started = StartLine(ParamsArray[CurrentLineIndex]);
    bStartingLine = false;
    CurrentHandle = Started;
    // A line that cannot start ends the whole exchange: if the second of three lines fails, the
    // third is not tried.
    if (!CurrentHandle.IsValid())
    {
        FinishExchange();
        return;
    }
    const SubtitleHandle* EndedEarly = EarlyEndedHandles.FindByPredicate(
        [this](const SubtitleHandle& Ended) { return SameLine(Ended, CurrentHandle); });
    if (EndedEarly)
    {
        // The line was over before its handle was known. This can call PlayCurrentLine again from
        // inside itself, but the index grows each time, so the nesting ends with the list.
        EndCurrentLine(*EndedEarly);
        return;
    }
    // Emptied from the queue while it started, without an end told: nothing will end it later.
    const USubtitleSubsystem* Subtitles = BoundSubsystem.Get();
    if (Subtitles &&
        !Subtitles->GetSubtitles().ContainsByPredicate(
            [this](const SubtitleData& Line) { return Line.Identifier == CurrentHandle.Identifier; }))
    {
        FinishExchange();
    }
}

// Hears the end of every subtitle in the subsystem, other senders' included, and so acts only on
// the one that matches CurrentHandle.
void ANPCSubtitleTriggerBox::OnSubtitleEnded(const SubtitleHandle& Handle)
{
    if (bStartingLine)
    {
        EarlyEndedHandles.Add(Handle);
        return;
    }
    if (!bPlaying || !CurrentHandle.IsValid() || !SameLine(Handle, CurrentHandle))
    {
        return;
    }
    EndCurrentLine(Handle);
}

// Catches a line that left the queue without a reported end; otherwise the exchange would wait
// forever and keep NPC talk blocked. It stays quiet during a start, when PlayCurrentLine makes the
// same check itself.
void ANPCSubtitleTriggerBox::HandleSubtitleDataChanged(const TArray<SubtitleData>& Subtitles)
{
    if (bStartingLine || !bPlaying || !CurrentHandle.IsValid())
    {
        return;
    }
    const bool bCurrentQueued = Subtitles.ContainsByPredicate(
        [this](const SubtitleData& Line) { return Line.Identifier == CurrentHandle.Identifier; });
    if (!bCurrentQueued)
    {
        FinishExchange();
    }
}

// Moves on after a line. The exchange stops if the player has left and the box asks for that, if
// the line was interrupted, or if it was the last: with two lines, the index reaches 2 after the
// second and is no longer valid.
void ANPCSubtitleTriggerBox::EndCurrentLine(const SubtitleHandle& Ended)
{
    CurrentHandle.Invalidate();
    if (bStopWhenPlayerExit && bPlayerExited)
    {
        FinishExchange();
        return;
    }
    ++CurrentLineIndex;
    // Ended may refer to an element of EarlyEndedHandles, which PlayCurrentLine and FinishExchange
    // empty, so it must be read before either call.
    if (!Ended.bInterrupted && ParamsArray.IsValidIndex(CurrentLineIndex))
    {
        PlayCurrentLine();
        return;
    }
    FinishExchange();
}

// Shows one line and returns its handle, invalid when there is no subtitle subsystem. The sound
// comes from the NPC, the player or the box; a missing speaker falls back to the box, so the line
// is still heard.
SubtitleHandle ANPCSubtitleTriggerBox::StartLine(const NPCSubtitleParams& Params)
{
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this);
    if (!Subtitles)
    {
        return SubtitleHandle();
    }
    // Runs while bStartingLine is set, so ends reported by this clearing are collected and not
    // taken for the new line's.
    Subtitles->ClearSubtitleByWeightPriority(ESubtitlePriority::Gameplay, SubtitleWeightResolve, Weight);
    if (!Params.Sound)
    {
        // Duration is used only here; lines with a sound do not pass it on.
        return Subtitles->ShowSubtitle(Params.Name, Params.Text, ESubtitlePriority::Gameplay, Weight,
                                       Params.Duration);
    }
    switch (Params.SoundAttachTargetMode)
    {
    case ESoundAttachTargetMode::NPC:
        if (AActor* Speaker = Params.NPCActor.Get())
        {
            return SpeakFrom(*Subtitles, Params, *Speaker);
        }
        if (GEngine)
        {
            // The key -1 adds a new message each time and does not replace an earlier one.
            GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red, NoNPCActorMessage);
        }
        return PlayAtBox(*Subtitles, Params);
    case ESoundAttachTargetMode::Player:
        if (ACharacterPlayerBase* Player =
                Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0)))
        {
            return SpeakFrom(*Subtitles, Params, *Player);
        }
        return PlayAtBox(*Subtitles, Params);
    case ESoundAttachTargetMode::None:
    default:
        return PlayAtBox(*Subtitles, Params);
    }
}

// Attaches the sound when the speaker offers a speak slot with a component, so the voice moves
// along. Otherwise it plays at the place where the speaker stands as the line starts and stays
// there.
SubtitleHandle ANPCSubtitleTriggerBox::SpeakFrom(USubtitleSubsystem& Subtitles,
                                                 const NPCSubtitleParams& Params, AActor& Speaker)
{
    FName Socket;
    USceneComponent* AttachTo = nullptr;
    const ISpeakableActorInterface* Speakable = Cast<ISpeakableActorInterface>(&Speaker);
    if (Speakable && Speakable->GetSpeakSlotNameAttached(Socket, AttachTo) && AttachTo)
    {
        return Subtitles.SpawnSoundSubtitleAttached(
            Params.Sound, Params.Name, Params.Text, ESubtitlePriority::Gameplay, Weight, AttachTo, Socket,
            FVector::ZeroVector, FRotator::ZeroRotator, EAttachLocation::SnapToTarget, true,
            Params.VolumeMultiplier, Params.PitchMultiplier, Params.StartTime, Params.AttenuationSettings,
            Params.ConcurrencySettings);
    }
    return Subtitles.SpawnSoundSubtitleAtLocation(
        this, Params.Sound, Params.Name, Params.Text, ESubtitlePriority::Gameplay, Weight,
        Speaker.GetActorLocation(), RootRotation(Speaker), Params.VolumeMultiplier, Params.PitchMultiplier,
        Params.StartTime, Params.AttenuationSettings, Params.ConcurrencySettings);
}

SubtitleHandle ANPCSubtitleTriggerBox::PlayAtBox(USubtitleSubsystem& Subtitles,
                                                 const NPCSubtitleParams& Params)
{
    return Subtitles.SpawnSoundSubtitleAtLocation(
        this, Params.Sound, Params.Name, Params.Text, ESubtitlePriority::Gameplay, Weight, GetActorLocation(),
        RootRotation(*this), Params.VolumeMultiplier, Params.PitchMultiplier, Params.StartTime,
        Params.AttenuationSettings, Params.ConcurrencySettings);
}

// Undoes what the overlap set up, the talk blocker included. Resetting the handle is what lets the
// next overlap bind again.
void ANPCSubtitleTriggerBox::Unbind()
{
    if (USubtitleSubsystem* Subtitles = BoundSubsystem.Get())
    {
        Subtitles->OnSubtitleEnded.Remove(SubtitleEndedHandle);
        Subtitles->OnSubtitleDataChanged.RemoveDynamic(this,
                                                       &ANPCSubtitleTriggerBox::HandleSubtitleDataChanged);
        Subtitles->UnregisterNPCTalkBlocker(this);
    }
    SubtitleEndedHandle.Reset();
    BoundSubsystem.Reset();
}

// The common end of an exchange. State and bindings are cleared before the events go out, so a
// listener that triggers the box again starts from a clean exchange.
void ANPCSubtitleTriggerBox::FinishExchange()
{
    bPlaying = false;
    CurrentHandle.Invalidate();
    EarlyEndedHandles.Reset();
    Unbind();
    OnAnyExchange().Broadcast(*this, ENPCExchangeStep::Finished);
    OnFinished();
}

void ANPCSubtitleTriggerBox::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this))
    {
        // Lifts the blocker if the box leaves play in the middle of an exchange, when
        // FinishExchange has not run.
        Subtitles->UnregisterNPCTalkBlocker(this);
    }
    Super::EndPlay(EndPlayReason);
}
