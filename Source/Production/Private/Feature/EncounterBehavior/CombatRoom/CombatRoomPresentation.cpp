// What a combat room shows and plays around its fight: the level streams and destroy lists of a
// phase, the member intros before the room activates, the spawn command of a new member, the
// background music with its trigger parameters, and the camera decorators it gives the player.
#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/CombatCameraDecoratorComponent.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraDecoratorRequests.h"
#include "Feature/CombatNotify/Motion/NotifyHideMeshState.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "Feature/Level/LevelOperations.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Music/GameAudioSubsystem.h"
#include "Logging/LogMacros.h"
#include "TimerManager.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogCombatRoomPresentation, Log, All);

namespace
{
// Null, an actor under destruction and a dead member all fail the test, so callers can pass in the
// result of a weak pointer's Get unchecked.
bool IsLivingMember(const ACharacterAIBase* Member)
{
    return Member && IsValid(Member) && !Member->IsActorBeingDestroyed() && !Member->IsDead();
}

// Looks only at the notify states placed directly on this animation. Null gives false, so an unset
// segment reference needs no check by the caller.
bool CarriesHideMeshState(const UAnimSequenceBase* Animation)
{
    if (!Animation)
    {
        return false;
    }
    for (const FAnimNotifyEvent& Event : Animation->Notifies)
    {
        if (Event.NotifyStateClass && Event.NotifyStateClass->IsA(UNotifyHideMeshState::StaticClass()))
        {
            return true;
        }
    }
    return false;
}

// The montage, or an animation of one of its slot segments, hides the mesh while it plays.
bool MontageHidesMesh(const UAnimMontage* Montage)
{
    // Montage must not be null: this first test would accept null, but the slot loop below
    // dereferences it. PlaySpawnCommand returns early without a montage, which keeps that rule.
    if (CarriesHideMeshState(Montage))
    {
        return true;
    }
    for (const FSlotAnimationTrack& Slot : Montage->SlotAnimTracks)
    {
        for (const FAnimSegment& Segment : Slot.AnimTrack.AnimSegments)
        {
            // The montage's own notifies were tested above, so a segment that refers back to the
            // montage is not looked at twice.
            if (Segment.AnimReference != Montage && CarriesHideMeshState(Segment.AnimReference))
            {
                return true;
            }
        }
    }
    return false;
}
} // namespace

// ---- Phases -------------------------------------------------------------------------------------

void ACombatRoom::ApplyPhaseLevelStreams(ECombatRoomState State)
{
    // The matching streams are copied out first. The loop that runs the operations then walks a
    // local list, which stays intact even if an operation changes CombatRoomData.LevelStreams.
    TArray<CombatRoomLevelStream> Streams;
    for (const CombatRoomLevelStream& Stream : CombatRoomData.LevelStreams)
    {
        if (Stream.CombatRoomState == State)
        {
            Streams.Add(Stream);
        }
    }
    for (const CombatRoomLevelStream& Stream : Streams)
    {
        FLevelOperations::LoadLevelsOperation(this, Stream.Levels, Stream.Operation, false,
                                              Stream.LoadUnloadDelayTime, Stream.bCollectGarbage, nullptr);
    }
    // A state without an entry gives null and destroys nothing. The lookup comes after the stream
    // operations of the same state have been requested.
    if (const ::CombatRoomDestroyActors* Destroy = CombatRoomData.DestroyActors.Find(State))
    {
        // Only actors already loaded go; nothing is loaded to destroy it.
        for (const TSoftObjectPtr<AActor>& Reference : Destroy->Actors)
        {
            if (AActor* Actor = Reference.Get(); Actor && IsValid(Actor))
            {
                Actor->Destroy();
            }
        }
    }
}

// ---- Member intros ------------------------------------------------------------------------------

void ACombatRoom::PlaySpawnCommand(ACharacterAIBase* Member, UAnimMontage* Montage)
{
    if (!Member || !Montage)
    {
        return;
    }
    // The member is hidden before the command goes out, so its mesh does not show in the moments
    // before the montage's own hide state begins.
    if (MontageHidesMesh(Montage))
    {
        Member->SetActorHiddenInGame(true);
    }
    // The room keeps one command object and initialises it again for each member.
    // InitializeFromSave normally makes it; this branch covers rooms that returned before that
    // step, such as one that took its enemies from its area.
    if (!SpawnCommand)
    {
        SpawnCommand = NewObject<UCommandSpawnState>(this);
    }
    SpawnCommand->Initialize(Montage);
    Member->OnExecuteCommand.Broadcast(SpawnCommand);
}

// True means a cutscene is running and its finish will call OnMemberIntroCutsceneFinished. On
// false nothing is bound, so the caller must go on with the queue itself.
bool ACombatRoom::PlayMemberIntro(ACharacterAIBase* Member, const ::MemberIntroCutscene& Intro)
{
    if (!IsLivingMember(Member))
    {
        return false;
    }
    IntroCutscenePlayer = UCutSceneManager::PlayMemberIntroCutscene(Member, Intro);
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    if (!IntroCutscenePlayer.IsValid() || !Cutscenes)
    {
        // The player may be valid while the manager is missing. It is dropped so that a later
        // CancelMemberIntros does not treat it as this room's running intro.
        IntroCutscenePlayer.Reset();
        return false;
    }
    Cutscenes->OnCutsceneFinished.AddUniqueDynamic(this, &ACombatRoom::OnMemberIntroCutsceneFinished);
    return true;
}

// Rebuilds the queue from scratch in the order of SpawnedMembers. Members that are not living, or
// for which no intro is found, get no entry.
void ACombatRoom::QueueMemberIntros()
{
    PendingIntros.Reset();
    for (const TWeakObjectPtr<ACharacterAIBase>& Entry : SpawnedMembers)
    {
        ACharacterAIBase* Member = Entry.Get();
        if (!IsLivingMember(Member))
        {
            continue;
        }
        // A recorded intro wins over the one looked up from the member below, and it is the only
        // kind that brings a spawn montage along.
        if (const MemberIntroRecord* Record = MemberIntros.Find(Entry))
        {
            PendingIntros.Add({Entry, Record->Intro, Record->SpawnMontage});
            continue;
        }
        ::MemberIntroCutscene Intro;
        if (GetMemberIntroCutscene(Member, ::SpawnParameter(), Intro))
        {
            PendingIntros.Add({Entry, Intro, nullptr});
        }
    }
}

// Starts the queue or takes it one step further. Without a queue or a world the room activates at
// once, inside this call.
void ACombatRoom::ContinueMemberIntros()
{
    UWorld* World = GetWorld();
    if (PendingIntros.IsEmpty() || !World)
    {
        ActivateCombatRoom();
        return;
    }
    // The step waits for the next tick because OnMemberIntroCutsceneFinished arrives here from
    // within the manager's finish event; the next cutscene then starts outside that event.
    // CancelMemberIntros uses the stored handle to call the step off.
    IntroTimer = World->GetTimerManager().SetTimerForNextTick(this, &ACombatRoom::ProcessMemberIntroQueue);
}

// Plays the first intro that can start and leaves the rest queued. With a dead member, one whose
// intro fails and one that can play, the first is skipped, the second is logged, and the third
// plays and ends the call. If none can play, the room activates in this same call.
void ACombatRoom::ProcessMemberIntroQueue()
{
    while (!PendingIntros.IsEmpty())
    {
        // A copy is needed, since RemoveAt would leave a reference to element 0 pointing at
        // another entry or at none. Removing the entry before playing also means a failed intro is
        // not tried again.
        const PendingMemberIntro Next = PendingIntros[0];
        PendingIntros.RemoveAt(0);
        ACharacterAIBase* Member = Next.Member.Get();
        if (!IsLivingMember(Member))
        {
            continue;
        }
        // The finish handler goes on with the queue only while this flag is set, so it is set
        // before PlayMemberIntro binds that handler.
        bWaitingForIntro = true;
        if (PlayMemberIntro(Member, Next.Intro))
        {
            if (UAnimMontage* Montage = Next.SpawnMontage.Get())
            {
                PlaySpawnCommand(Member, Montage);
            }
            return;
        }
        UE_LOG(LogCombatRoomPresentation, Log, TEXT("%s: the intro of %s could not play; the next one goes on"),
               *GetName(), *Member->GetName());
    }
    ActivateCombatRoom();
}

// Unbinds before going on, so one binding answers one finish event; the next PlayMemberIntro binds
// again for its own cutscene.
void ACombatRoom::OnMemberIntroCutsceneFinished()
{
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        Cutscenes->OnCutsceneFinished.RemoveDynamic(this, &ACombatRoom::OnMemberIntroCutsceneFinished);
    }
    IntroCutscenePlayer.Reset();
    if (bWaitingForIntro)
    {
        ContinueMemberIntros();
    }
}

void ACombatRoom::CancelMemberIntros()
{
    UWorld* World = GetWorld();
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    AActor* Player = IntroCutscenePlayer.Get();
    // Both this and the playing check below must be read before the clean-up, which clears the
    // timer and stops the cutscene they ask about.
    const bool bTimerRunning = World && World->GetTimerManager().IsTimerPending(IntroTimer) &&
                               !World->GetTimerManager().IsTimerPaused(IntroTimer);
    // Intros are under way in two situations: a cutscene plays, or one has just ended and the step
    // to the next waits for its tick. In the second there is no player left, and only the timer
    // tells.
    const bool bUnderWay =
        bWaitingForIntro && ((Cutscenes && Cutscenes->IsCutsceneActorPlaying(Player)) || bTimerRunning);
    if (World)
    {
        World->GetTimerManager().ClearTimer(IntroTimer);
    }
    PendingIntros.Reset();
    if (Cutscenes)
    {
        // The handler is unbound before the stop. If the stop raised the finish event with the
        // handler still bound, the handler would find the queue empty and activate the room in the
        // middle of the cancel.
        Cutscenes->OnCutsceneFinished.RemoveDynamic(this, &ACombatRoom::OnMemberIntroCutsceneFinished);
        Cutscenes->StopCutsceneIfActorPlaying(Player);
    }
    IntroCutscenePlayer.Reset();
    if (bUnderWay)
    {
        bWaitingForIntro = false;
    }
}

// ---- Music --------------------------------------------------------------------------------------

void ACombatRoom::StartBackgroundMusic(const TSoftObjectPtr<USoundBase>& InBackgroundMusic)
{
    // The sound passed in counts only if it is already loaded. Otherwise the room's own
    // BackgroundMusic is used, and loading that one blocks until it is done.
    USoundBase* Sound = InBackgroundMusic.Get();
    if (!Sound && !BackgroundMusic.IsNull())
    {
        Sound = BackgroundMusic.Get() ? BackgroundMusic.Get() : BackgroundMusic.LoadSynchronous();
    }
    UGameAudioSubsystem* Audio = UGameAudioSubsystem::GetGameAudioSubsystem(this);
    if (!Sound || !Audio)
    {
        return;
    }
    BackgroundMusicComponent = Audio->PlayBackgroundMusic(this, Sound, nullptr, 0.0f);
}

void ACombatRoom::StopBackgroundMusic()
{
    UGameAudioSubsystem::StopMusicComponent(BackgroundMusicComponent.Get(), BackgroundMusicFadeOut);
    // The reference goes at once, even if a fade-out is still heard. From here on the room counts
    // as silent and trigger parameters no longer reach the old component.
    BackgroundMusicComponent.Reset();
}

void ACombatRoom::ForceStopBackgroundMusicWithoutFadeOut()
{
    if (UAudioComponent* Music = BackgroundMusicComponent.Get())
    {
        Music->Stop();
    }
    BackgroundMusicComponent.Reset();
}

// Sends the parameters of an event at most once, for as long as the event stays in
// ExecutedMusicEvents.
void ACombatRoom::ExecuteBackgroundMusicTriggerParameter(ECombatEvent CombatEvent)
{
    if (ExecutedMusicEvents.Contains(CombatEvent))
    {
        return;
    }
    const TArray<FName>* Names = nullptr;
    switch (CombatEvent)
    {
    case ECombatEvent::OnStart:
        Names = &ExecuteTriggerParameterOnCombatStart;
        break;
    case ECombatEvent::OnEnd:
        Names = &ExecuteTriggerParameterOnCombatEnd;
        break;
    case ECombatEvent::OnReset:
        Names = &ExecuteTriggerParameterOnCombatReset;
        break;
    default:
        return;
    }
    // Returning here leaves the event unmarked. If OnStart comes before there is a music
    // component, a later call for OnStart can still send its parameters.
    UAudioComponent* Music = BackgroundMusicComponent.Get();
    if (Names->IsEmpty() || !Music)
    {
        return;
    }
    for (const FName Name : *Names)
    {
        if (!Name.IsNone())
        {
            Music->SetTriggerParameter(Name);
        }
    }
    ExecutedMusicEvents.Add(CombatEvent);
}

void ACombatRoom::UpdateBackgroundMusic()
{
    const UAudioComponent* Music = BackgroundMusicComponent.Get();
    const bool bPlaying = Music && Music->IsPlaying();
    // A pending start waits until the previous component has gone quiet. The flag is cleared
    // first, so the start is tried once, whether or not a sound is found.
    if (bPendingMusicStart && !bIsStartBackgroundMusicOnInvade && !bPlaying)
    {
        bPendingMusicStart = false;
        StartBackgroundMusic(TSoftObjectPtr<USoundBase>());
    }
    const ACharacterBase* Invader = AttackingCharacter.Get();
    if (Invader && Invader->IsDead() && !bPlaying)
    {
        StopBackgroundMusic();
    }
}

// ---- Camera decorators --------------------------------------------------------------------------

void ACombatRoom::AddCameraDecorators(UPlayerCameraComponent* PlayerCameraComponent)
{
    if (!PlayerCameraComponent)
    {
        return;
    }
    const TArray<PlayerCameraDecoratorData> Requests = UCombatCameraDecoratorComponent::BuildCombatRoomRequests(
        bUseCameraDecoratorSets, CameraDecorators, CameraDecoratorSets);
    // What Push returns is the record RemoveCameraDecorators needs. Each add should be followed by
    // its remove, because another add replaces the record of the one before.
    AppliedCameraDecorators = PlayerCameraDecoratorRequests::Push(PlayerCameraComponent, Requests, bClearDelayRemoves);
}

void ACombatRoom::RemoveCameraDecorators(UPlayerCameraComponent* PlayerCameraComponent)
{
    if (!PlayerCameraComponent)
    {
        return;
    }
    PlayerCameraComponent->RemoveCameraDecorators(AppliedCameraDecorators);
    AppliedCameraDecorators.Reset();
}
