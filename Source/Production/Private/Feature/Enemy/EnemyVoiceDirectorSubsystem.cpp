/*
 * Chooses which enemy speaks and when. Greeting requests gather per combat room, or in
 * DefaultGroup for speakers without a room, until a short timer fires and OnGatherWindowElapsed
 * picks one speaker for the batch. Ally-death and killing lines are chosen at once. All three end
 * in PlayVoiceLine, which shows the subtitle and sets NextVoiceLineTime, the shared cooldown that
 * greetings and ally-death lines obey and killing lines ignore. A cutscene suspends the gathering:
 * requests stay in their groups, and their timers start again when it finishes.
 */
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/AttachLocation.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyCombatRoomInterface.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/KillingDialogueInterface.h"
#include "Feature/Narrative/SpeakableActorInterface.h"
#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnemyVoiceDirector, Log, All);

IMPLEMENT_CLASS(UEnemyVoiceDirectorSubsystem, "/Script/Production")
{
    // Dynamic delegates call their target by its reflected function name, so both cutscene
    // handlers have to be registered under the names that BindCutsceneHandlers uses.
    REFLECT_FUNCTION(Class, HandleCutsceneStarted, {"Context"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleCutsceneFinished, {}, FUNC_BlueprintCallable);
}

namespace
{
// A looping sound, or a length that is not a number, holds the next line back this long.
constexpr float UnknownLineDuration = 10.0f;
// The timer manager takes a rate of zero or less as a request to clear the timer, so without this
// floor a configured window of 0 would never fire.
constexpr float MinGatherWindow = 0.001f;
constexpr float EqualWeightTolerance = 1e-8f;

FRotator RootRotation(const AActor* Actor)
{
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetComponentRotation() : FRotator::ZeroRotator;
}

const IEnemyCombatRoomInterface* RoomState(const AActor* Room)
{
    return Cast<IEnemyCombatRoomInterface>(Room);
}

bool IsRoomInProgress(const AActor* Room)
{
    const IEnemyCombatRoomInterface* State = RoomState(Room);
    return State && State->IsInProgress();
}

// The stage of a request: the room's wave index, -1 without a room.
int32 StageOf(const AActor* Room)
{
    const IEnemyCombatRoomInterface* State = RoomState(Room);
    return State ? State->GetCurrentWaveIndex() : -1;
}

// Dead enemies still count as usable; callers that need a living speaker test IsDead themselves.
bool IsUsable(const ACharacterAIBase* Speaker)
{
    return IsValid(Speaker) && !Speaker->IsActorBeingDestroyed();
}

// Seconds the line holds the voice: its remaining length at its pitch; 10 s for a loop or a value
// that is not finite.
float LineDuration(const SoundSubtitleData& Line)
{
    // Tested first because a looping sound can report a very large but finite length, which the
    // finite check below would let through.
    if (Line.Sound->IsLooping())
    {
        return UnknownLineDuration;
    }
    const float SoundDuration = Line.Sound->GetDuration();
    if (Line.PitchMultiplier <= 0.0f || SoundDuration <= 0.0f)
    {
        return 0.0f;
    }
    // A 6 s sound started at 1 s with pitch 1.25 holds the voice for (6 - 1) / 1.25 = 4 s. A start
    // time past the end gives a negative value, which the final Max turns into 0.
    const float Duration = (SoundDuration - Line.StartTime) / Line.PitchMultiplier;
    if (!FMath::IsFinite(Duration))
    {
        return UnknownLineDuration;
    }
    return FMath::Max(Duration, 0.0f);
}

// A random killing line of the actor; false when it offers none.
bool DrawKillingLine(AActor* Actor, SoundSubtitleData& OutLine, float& OutWeight)
{
    // The interface is tested on the class and called through Execute_ because a Blueprint can
    // implement it without a native interface pointer, and a Cast would then return null.
    if (!IsValid(Actor) || !Actor->GetClass()->ImplementsInterface(UKillingDialogueInterface::StaticClass()))
    {
        return false;
    }
    OutLine = SoundSubtitleData();
    OutWeight = 0.0f;
    return IKillingDialogueInterface::Execute_GetRandomKillingDialogueWithWeight(Actor, OutLine, OutWeight);
}
} // namespace

UEnemyVoiceDirectorSubsystem* UEnemyVoiceDirectorSubsystem::Get(const UObject* WorldContextObject)
{
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : nullptr;
    return UWorld::GetSubsystem<UEnemyVoiceDirectorSubsystem>(World);
}

UAudioComponent* UEnemyVoiceDirectorSubsystem::GetCurrentVoiceAudio() const
{
    return CurrentVoiceAudio.Get();
}

// ---- Lifecycle ----------------------------------------------------------------------------------

void UEnemyVoiceDirectorSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
    Super::OnWorldBeginPlay(InWorld);
    BindCutsceneHandlers();
}

void UEnemyVoiceDirectorSubsystem::Deinitialize()
{
    // The handlers go first so that no cutscene event can restart a gather timer while the rest is
    // being torn down.
    UnbindCutsceneHandlers();
    StopCurrentVoiceLine();
    ClearAllVoiceRequests();
    Super::Deinitialize();
}

void UEnemyVoiceDirectorSubsystem::BindCutsceneHandlers()
{
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        Cutscenes->OnCutsceneStarted.AddUniqueDynamic(this,
                                                      &UEnemyVoiceDirectorSubsystem::HandleCutsceneStarted);
        Cutscenes->OnCutsceneFinished.AddUniqueDynamic(this,
                                                       &UEnemyVoiceDirectorSubsystem::HandleCutsceneFinished);
    }
}

void UEnemyVoiceDirectorSubsystem::UnbindCutsceneHandlers()
{
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        Cutscenes->OnCutsceneStarted.RemoveDynamic(this,
                                                   &UEnemyVoiceDirectorSubsystem::HandleCutsceneStarted);
        Cutscenes->OnCutsceneFinished.RemoveDynamic(this,
                                                    &UEnemyVoiceDirectorSubsystem::HandleCutsceneFinished);
    }
}

bool UEnemyVoiceDirectorSubsystem::IsCutscenePlaying() const
{
    const UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    // Sublevels still loading for a cutscene count as one already playing, so no line starts just
    // before it begins.
    return IsValid(Cutscenes) && (Cutscenes->IsCutscenePlaying() || Cutscenes->bLoadingCutsceneSubLevels);
}

// ---- Greetings ----------------------------------------------------------------------------------

VoiceRequestGroup& UEnemyVoiceDirectorSubsystem::GroupOf(AActor* Room)
{
    // FindOrAdd can move the map's storage, so no reference to another room's group may be held
    // across this call.
    return Room ? RoomGroups.FindOrAdd(Room) : DefaultGroup;
}

void UEnemyVoiceDirectorSubsystem::ForgetCombatRoom(const AActor* Room)
{
    const TWeakObjectPtr<AActor> Key(const_cast<AActor*>(Room));
    VoiceRequestGroup* Group = Room ? RoomGroups.Find(Key) : nullptr;
    if (!Group)
    {
        return;
    }
    if (UWorld* World = GetWorld())
    {
        // The timer handle lives inside the group, so it has to be cleared before the group is
        // removed. The spoken and greeted stages go with the group, and the room's enemies may
        // then greet afresh.
        World->GetTimerManager().ClearTimer(Group->GatherTimer);
    }
    RoomGroups.Remove(Key);
}

const VoiceRequestGroup* UEnemyVoiceDirectorSubsystem::FindGroup(const AActor* Room) const
{
    return Room ? RoomGroups.Find(const_cast<AActor*>(Room)) : &DefaultGroup;
}

// Only files a request; the line is spoken later, if at all, by OnGatherWindowElapsed. Each early
// return drops the request for good.
void UEnemyVoiceDirectorSubsystem::RequestGreetingVoice(ACharacterAIBase* Speaker, bool bFromPerception,
                                                        bool bIsPreCombat)
{
    if (!IsUsable(Speaker) || !Speaker->FindVoiceLine(TAG_Voice_Greeting))
    {
        return;
    }
    const bool bCutscene = IsCutscenePlaying();
    AActor* Room = Speaker->GetCombatRoomReference();
    if (bFromPerception && IsRoomInProgress(Room))
    {
        return;
    }
    const int32 Stage = Room ? StageOf(Room) : -1;
    VoiceRequestGroup& Group = GroupOf(Room);
    // One stage is kept per speaker, the last one recorded. With 0 stored, a request at wave 0 is
    // dropped while one at wave 1 goes on to the next checks.
    if (const int32* Spoken = Group.SpokenStages.Find(Speaker); Spoken && *Spoken == Stage)
    {
        return;
    }
    // This check covers the whole room: once a batch of this wave has been handled, further
    // requests that do not come from perception are dropped, whoever makes them.
    if (!bFromPerception && Room && Group.GreetedStages.Contains(Stage))
    {
        return;
    }
    if (VoiceRequest* Pending = Group.PendingRequests.FindByPredicate(
            [Speaker](const VoiceRequest& Request) { return Request.Speaker.Get() == Speaker; }))
    {
        // A speaker holds one entry per batch. A repeated request can only switch flags on, and
        // the stage stays that of the first request.
        Pending->bFromPerception |= bFromPerception;
        Pending->bIsPreCombat |= bIsPreCombat;
        return;
    }
    Group.PendingRequests.Add({Speaker, bFromPerception, bIsPreCombat, Stage});
    // During a cutscene the request waits without a timer, and HandleCutsceneFinished starts one
    // for it.
    if (!bCutscene)
    {
        StartGatherTimer(Room, Group);
    }
}

void UEnemyVoiceDirectorSubsystem::StartGatherTimer(AActor* Room, VoiceRequestGroup& Group)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    FTimerManager& Timers = World->GetTimerManager();
    // The window runs from the first request of a batch. Restarting it for each new request would
    // let a steady stream of them put off the greeting without end.
    if (Timers.TimerExists(Group.GatherTimer) && !Timers.IsTimerPaused(Group.GatherTimer))
    {
        return;
    }
    const UConfigGame* Config = UConfigGame::Get();
    const float Window = FMath::Max(Config ? Config->GetEnemyVoiceGatherWindow() : 0.0f, MinGatherWindow);
    // The subsystem or the room may be gone when the timer fires, hence weak pointers. The room is
    // captured instead of the group because a group's address can change when RoomGroups grows.
    TWeakObjectPtr<UEnemyVoiceDirectorSubsystem> WeakThis(this);
    TWeakObjectPtr<AActor> WeakRoom(Room);
    Timers.SetTimer(
        Group.GatherTimer,
        [WeakThis, WeakRoom]()
        {
            if (UEnemyVoiceDirectorSubsystem* Director = WeakThis.Get())
            {
                Director->OnGatherWindowElapsed(WeakRoom);
            }
        },
        Window, false);
}

void UEnemyVoiceDirectorSubsystem::OnGatherWindowElapsed(TWeakObjectPtr<AActor> Room)
{
    // A room destroyed while its timer ran is stale but not explicitly null, so its batch is not
    // mistaken for the one in DefaultGroup.
    VoiceRequestGroup* Group = Room.IsExplicitlyNull() ? &DefaultGroup : RoomGroups.Find(Room);
    UWorld* World = GetWorld();
    if (!Group || !World)
    {
        return;
    }
    World->GetTimerManager().ClearTimer(Group->GatherTimer);
    // Returns before the queue is emptied, so the requests are still there for
    // HandleCutsceneFinished.
    if (IsCutscenePlaying())
    {
        return;
    }
    // The batch is moved out so that a request raised while it is being handled joins the next
    // batch and does not change the array walked below.
    TArray<VoiceRequest> Requests = MoveTemp(Group->PendingRequests);
    Group->PendingRequests.Reset();
    Requests.RemoveAll([](const VoiceRequest& Request)
                       { return !IsUsable(Request.Speaker.Get()) || Request.Speaker->IsDead(); });
    if (Requests.IsEmpty())
    {
        return;
    }

    ACharacterAIBase* Chosen = nullptr;
    TArray<ACharacterAIBase*> Candidates;
    int32 PreCombatCount = 0;
    for (const VoiceRequest& Request : Requests)
    {
        Candidates.Add(Request.Speaker.Get());
        if (Request.bIsPreCombat)
        {
            ++PreCombatCount;
            Chosen = Request.Speaker.Get();
        }
    }
    // A single pre-combat request names the speaker outright, even if others stand closer to the
    // player. With none or several, the nearest living candidate is taken.
    if (PreCombatCount != 1)
    {
        Chosen = SelectSpeakerNearestToPlayer(Candidates, false);
    }

    // Every speaker of the batch is recorded; a pre-combat greeting also counts for the first wave.
    for (const VoiceRequest& Request : Requests)
    {
        // A pre-combat request at stage -1 stores 0 for its speaker and marks both -1 and 0 as
        // greeted. When wave 0 begins, that speaker is refused, and so is any request from the
        // room that does not come from perception.
        const int32 Recorded = Request.bIsPreCombat ? Request.Stage + 1 : Request.Stage;
        Group->SpokenStages.Add(Request.Speaker, Recorded);
        Group->GreetedStages.Add(Request.Stage);
        if (Request.bIsPreCombat)
        {
            Group->GreetedStages.Add(Request.Stage + 1);
        }
    }

    // The records above are already written, so a batch that falls within the cooldown is dropped
    // and not tried again.
    if (!Chosen || World->GetTimeSeconds() < NextVoiceLineTime)
    {
        return;
    }
    if (Chosen->IsDead())
    {
        Candidates.Remove(Chosen);
        Chosen = SelectSpeakerNearestToPlayer(Candidates, false);
    }
    if (Chosen)
    {
        TryPlayRandomVoiceLine(Chosen, TAG_Voice_Greeting, Chosen->FindVoiceLine(TAG_Voice_Greeting));
    }
}

// Ties go to the lower unique ID, which keeps the choice independent of the order of the
// candidates. Without a player each distance is 0, so that rule alone decides. Returns null when
// no candidate qualifies.
ACharacterAIBase*
UEnemyVoiceDirectorSubsystem::SelectSpeakerNearestToPlayer(const TArray<ACharacterAIBase*>& Candidates,
                                                           bool bAllowDead) const
{
    const ACharacter* Player = UGameplayStatics::GetPlayerCharacter(this, 0);
    ACharacterAIBase* Best = nullptr;
    double BestDistance = 0.0;
    for (ACharacterAIBase* Candidate : Candidates)
    {
        if (!IsUsable(Candidate) || (!bAllowDead && Candidate->IsDead()))
        {
            continue;
        }
        const double Distance = Player ? FVector::DistSquared(FGameCoreLibrary::ActorLocation(Candidate),
                                                              FGameCoreLibrary::ActorLocation(Player))
                                       : 0.0;
        if (!Best || Distance < BestDistance ||
            (Distance == BestDistance && Candidate->GetUniqueID() < Best->GetUniqueID()))
        {
            Best = Candidate;
            BestDistance = Distance;
        }
    }
    return Best;
}

// ---- Allies dying -------------------------------------------------------------------------------

void UEnemyVoiceDirectorSubsystem::HandleAllyDied(ACharacterAIBase* DeadEnemy)
{
    if (!IsValid(DeadEnemy))
    {
        return;
    }
    UE_LOG(LogEnemyVoiceDirector, Log, TEXT("%s died; its allies may voice it"), *DeadEnemy->GetName());
    if (DeadEnemy->IsActorBeingDestroyed() || IsCutscenePlaying())
    {
        return;
    }
    const AActor* Room = DeadEnemy->GetCombatRoomReference();
    // In a room the fight must be in progress. Without a room, the dead enemy must have had an
    // attacking target, which serves as the sign of a fight.
    if (Room ? !IsRoomInProgress(Room) : !DeadEnemy->GetAttackingTarget())
    {
        return;
    }
    TArray<ACharacterAIBase*> Candidates;
    if (Room)
    {
        // IsRoomInProgress returned true for this room, so it implements the interface and
        // RoomState cannot be null here.
        for (ACharacterAIBase* Member : RoomState(Room)->GetCombatRoomMember())
        {
            if (IsUsable(Member) && Member != DeadEnemy && !Member->IsDead() &&
                Member->FindVoiceLine(TAG_Voice_AllyDied))
            {
                Candidates.Add(Member);
            }
        }
    }
    else
    {
        Candidates = GatherNearbyEnemiesWithVoiceLine(DeadEnemy);
    }
    ACharacterAIBase* Speaker = SelectSpeakerNearestToPlayer(Candidates, false);
    const UWorld* World = GetWorld();
    if (Speaker && World && World->GetTimeSeconds() >= NextVoiceLineTime)
    {
        TryPlayRandomVoiceLine(Speaker, TAG_Voice_AllyDied, Speaker->FindVoiceLine(TAG_Voice_AllyDied));
    }
}

TArray<ACharacterAIBase*>
UEnemyVoiceDirectorSubsystem::GatherNearbyEnemiesWithVoiceLine(const ACharacterAIBase* DeadEnemy)
{
    TArray<ACharacterAIBase*> Speakers;
    UWorld* World = DeadEnemy ? DeadEnemy->GetWorld() : nullptr;
    const UConfigGame* Config = UConfigGame::Get();
    if (!World || !Config)
    {
        return Speakers;
    }
    // Both sides of the comparison are squared, which saves a square root per enemy: a radius of
    // 1000 is compared as 1000000. An enemy exactly on the radius is included.
    const double RadiusSquared = FMath::Square(double(Config->GetEnemyVoiceAllyDiedRadius()));
    const FVector Origin = FGameCoreLibrary::ActorLocation(DeadEnemy);
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        ACharacterAIBase* Enemy = *It;
        // Members of a combat room are passed over, so a death outside any room does not make a
        // room's enemies speak.
        if (Enemy == DeadEnemy || !IsUsable(Enemy) || Enemy->GetCombatRoomReference() || Enemy->IsDead())
        {
            continue;
        }
        if (FVector::DistSquared(FGameCoreLibrary::ActorLocation(Enemy), Origin) > RadiusSquared)
        {
            continue;
        }
        if (Enemy->FindVoiceLine(TAG_Voice_AllyDied))
        {
            Speakers.Add(Enemy);
        }
    }
    return Speakers;
}

// ---- The killing line ---------------------------------------------------------------------------

bool UEnemyVoiceDirectorSubsystem::PlayKillingDialogue(const TArray<AActor*>& KilledActors)
{
    if (IsCutscenePlaying())
    {
        return false;
    }
    SoundSubtitleData Line;
    AActor* Speaker = SelectEnemyKillingDialogue(KilledActors, Line);
    if (!Speaker)
    {
        Speaker = SelectKillingDialogueByWeight(KilledActors, Line);
    }
    if (!Speaker || !Line.Sound || Line.SubtitleText.IsEmpty())
    {
        return false;
    }
    // Runs only once a line with sound and text is found, so a fruitless search leaves the current
    // line alone. It has to come before PlayVoiceLine, which overwrites the audio and subtitle
    // handle needed to stop the old line.
    StopCurrentVoiceLine();
    if (!PlayVoiceLine(Speaker, Line, TAG_Voice_PlayerKilled))
    {
        return false;
    }
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Speaker))
    {
        Enemy->NotifyVoiceLineStarted(TAG_Voice_PlayerKilled);
    }
    return true;
}

ACharacterAIBase*
UEnemyVoiceDirectorSubsystem::SelectEnemyKillingDialogue(const TArray<AActor*>& KilledActors,
                                                         SoundSubtitleData& OutLine) const
{
    TArray<ACharacterAIBase*> Candidates;
    TMap<ACharacterAIBase*, SoundSubtitleData> Lines;
    for (AActor* Actor : KilledActors)
    {
        ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Actor);
        SoundSubtitleData Line;
        float Weight = 0.0f;
        // The draw is random, so the line is kept in the map and spoken as drawn; drawing again
        // for the chosen speaker could give a different one.
        if (Enemy && !Lines.Contains(Enemy) && DrawKillingLine(Enemy, Line, Weight))
        {
            Candidates.Add(Enemy);
            Lines.Add(Enemy, Line);
        }
    }
    // Passing true lets dead enemies speak here, unlike in greetings and ally-death lines.
    ACharacterAIBase* Speaker = SelectSpeakerNearestToPlayer(Candidates, true);
    if (Speaker)
    {
        OutLine = Lines[Speaker];
    }
    return Speaker;
}

AActor* UEnemyVoiceDirectorSubsystem::SelectKillingDialogueByWeight(const TArray<AActor*>& KilledActors,
                                                                    SoundSubtitleData& OutLine) const
{
    AActor* Best = nullptr;
    float BestWeight = 0.0f;
    for (AActor* Actor : KilledActors)
    {
        SoundSubtitleData Line;
        float Weight = 0.0f;
        if (Cast<ACharacterAIBase>(Actor) || !DrawKillingLine(Actor, Line, Weight) || !Line.Sound)
        {
            continue;
        }
        // Weights 0.5 and 0.7 differ, so 0.7 wins; two weights of 0.5 are settled by the lower
        // unique ID. The first actor with a sound is taken whatever its weight, because Best is
        // still null.
        const bool bEqual = FMath::Abs(Weight - BestWeight) <= EqualWeightTolerance;
        if (!Best || (!bEqual && Weight > BestWeight) ||
            (bEqual && Actor->GetUniqueID() < Best->GetUniqueID()))
        {
            Best = Actor;
            BestWeight = Weight;
            OutLine = Line;
        }
    }
    return Best;
}

// ---- Playing lines ------------------------------------------------------------------------------

bool UEnemyVoiceDirectorSubsystem::TryPlayRandomVoiceLine(ACharacterAIBase* Speaker, const FGameplayTag& Tag,
                                                          USoundSubtitleSetAsset* Set)
{
    SoundSubtitleData Line;
    if (!IsValid(Speaker) || !Set || !Set->GetRandomSoundData(Line) || !PlayVoiceLine(Speaker, Line, Tag))
    {
        return false;
    }
    Speaker->NotifyVoiceLineStarted(Tag);
    return true;
}

// Checks neither the cooldown nor whether another line is playing; callers do that beforehand. The
// text and the subtitle subsystem are checked before the sound is spawned, so no line is heard
// without a subtitle request, and a failed call leaves the current voice state untouched.
bool UEnemyVoiceDirectorSubsystem::PlayVoiceLine(AActor* Speaker, const SoundSubtitleData& Line,
                                                 const FGameplayTag& Tag)
{
    UWorld* World = GetWorld();
    if (!IsValid(Speaker) || Speaker->IsActorBeingDestroyed() || !World || !Line.Sound ||
        Line.SubtitleText.IsEmpty())
    {
        return false;
    }
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(World);
    if (!Subtitles)
    {
        return false;
    }
    FName Socket;
    USceneComponent* AttachTo = nullptr;
    const ISpeakableActorInterface* Speakable = Cast<ISpeakableActorInterface>(Speaker);
    UAudioComponent* Audio = nullptr;
    // An attached sound follows the speaker and stops if the component it hangs on is destroyed.
    // The fallback stays where the speaker stood when the line began.
    if (Speakable && Speakable->GetSpeakSlotNameAttached(Socket, AttachTo) && AttachTo)
    {
        Audio = UGameplayStatics::SpawnSoundAttached(
            Line.Sound, AttachTo, Socket, FVector::ZeroVector, FRotator::ZeroRotator,
            EAttachLocation::KeepRelativeOffset, true, Line.VolumeMultiplier, Line.PitchMultiplier,
            Line.StartTime, Line.AttenuationSettings, Line.ConcurrencySettings, true);
    }
    else
    {
        Audio = UGameplayStatics::SpawnSoundAtLocation(
            World, Line.Sound, FGameCoreLibrary::ActorLocation(Speaker), RootRotation(Speaker),
            Line.VolumeMultiplier, Line.PitchMultiplier, Line.StartTime, Line.AttenuationSettings,
            Line.ConcurrencySettings, true);
    }
    if (!Audio)
    {
        return false;
    }
    UE_LOG(LogEnemyVoiceDirector, Log, TEXT("%s speaks a \"%s\" line: %s"), *Speaker->GetName(),
           *Tag.ToString(), *Line.SubtitleText.ToString());
    CurrentSubtitleHandle = Subtitles->ShowSubtitleByAudioComponent(
        Line.SubtitleName, Line.SubtitleText, Line.SubtitlePriority, Line.SubtitleWeight, Audio);
    CurrentVoiceAudio = Audio;
    CurrentVoiceTag = Tag;
    const UConfigGame* Config = UConfigGame::Get();
    const float Cooldown = Config ? Config->GetVoiceLineCooldown() : 0.0f;
    // A 4 s line started at time 20 with a 2 s cooldown blocks greetings and ally-death lines
    // until 26.
    NextVoiceLineTime = World->GetTimeSeconds() + LineDuration(Line) + Cooldown;
    return true;
}

bool UEnemyVoiceDirectorSubsystem::StopCurrentVoiceLine()
{
    bool bStopped = false;
    UAudioComponent* Audio = CurrentVoiceAudio.Get();
    if (IsValid(Audio) && Audio->IsPlaying())
    {
        USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this);
        if (Subtitles && CurrentSubtitleHandle.IsValid())
        {
            Subtitles->RemoveSubtitleByHandle(CurrentSubtitleHandle, true);
        }
        Audio->Stop();
        if (const UWorld* World = GetWorld())
        {
            const UConfigGame* Config = UConfigGame::Get();
            const float Cooldown = Config ? Config->GetVoiceLineCooldown() : 0.0f;
            // Stopping that line at 21 gives Min(26, 21 + 2) = 23. Min means that a stop can bring
            // the next line forward but never delay it.
            NextVoiceLineTime = FMath::Min(NextVoiceLineTime, World->GetTimeSeconds() + Cooldown);
        }
        bStopped = true;
    }
    // Cleared even when nothing was playing, so the tag and handle of a line that ended by itself
    // do not linger.
    CurrentVoiceTag = FGameplayTag();
    CurrentSubtitleHandle.Invalidate();
    return bStopped;
}

// ---- Cutscenes and resets -----------------------------------------------------------------------

void UEnemyVoiceDirectorSubsystem::HandleCutsceneStarted(const CutsceneContext& Context)
{
    (void)Context;
    const UAudioComponent* Audio = CurrentVoiceAudio.Get();
    // A killing line is allowed to play on into the cutscene; any other line is cut off.
    const bool bKillingLinePlays =
        IsValid(Audio) && Audio->IsPlaying() && CurrentVoiceTag == TAG_Voice_PlayerKilled;
    if (!bKillingLinePlays)
    {
        StopCurrentVoiceLine();
    }
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    FTimerManager& Timers = World->GetTimerManager();
    // Only the timers are cleared. The pending requests stay in their groups until the cutscene
    // ends.
    for (auto& Entry : RoomGroups)
    {
        Timers.ClearTimer(Entry.Value.GatherTimer);
    }
    Timers.ClearTimer(DefaultGroup.GatherTimer);
}

void UEnemyVoiceDirectorSubsystem::HandleCutsceneFinished()
{
    for (auto& Entry : RoomGroups)
    {
        AActor* Room = Entry.Key.Get();
        // A destroyed room yields null here and is skipped. Handing null to StartGatherTimer would
        // arm a timer that serves DefaultGroup instead of this entry.
        if (RoomState(Room) && !Entry.Value.PendingRequests.IsEmpty())
        {
            StartGatherTimer(Room, Entry.Value);
        }
    }
    if (!DefaultGroup.PendingRequests.IsEmpty())
    {
        StartGatherTimer(nullptr, DefaultGroup);
    }
}

void UEnemyVoiceDirectorSubsystem::ClearAllVoiceRequests()
{
    // Timers are cleared before the groups because the groups hold their handles. Resetting the
    // groups also forgets which stages were spoken and greeted, but leaves the current line and
    // the cooldown alone.
    if (UWorld* World = GetWorld())
    {
        FTimerManager& Timers = World->GetTimerManager();
        for (auto& Entry : RoomGroups)
        {
            Timers.ClearTimer(Entry.Value.GatherTimer);
        }
        Timers.ClearTimer(DefaultGroup.GatherTimer);
    }
    RoomGroups.Reset();
    DefaultGroup = VoiceRequestGroup();
}

void UEnemyVoiceDirectorSubsystem::ForgetSpeaker(const ACharacterAIBase* Speaker)
{
    if (!Speaker)
    {
        return;
    }
    // The gather timer is left running; if the batch ends up empty, OnGatherWindowElapsed simply
    // returns. GreetedStages is kept too, since it belongs to the room and not to the speaker.
    const auto Forget = [Speaker](VoiceRequestGroup& Group)
    {
        Group.SpokenStages.Remove(const_cast<ACharacterAIBase*>(Speaker));
        Group.PendingRequests.RemoveAll([Speaker](const VoiceRequest& Request)
                                        { return Request.Speaker.Get() == Speaker; });
    };
    for (auto& Entry : RoomGroups)
    {
        Forget(Entry.Value);
    }
    Forget(DefaultGroup);
}
