/*
 * Runs an endless arena fight from the moment a player enters an activation box until the result
 * is shown. The room itself mostly coordinates: the spawn director handles waves, the score
 * component handles points and chains, and the presentation component handles widgets, with
 * delegates bound in BeginPlay linking them. A run ends by death or by giving up, both passing
 * through FinalizeRun, which lets the end happen once. Death shows the result through a timer and
 * giving up through a short ticker. EndPlay undoes the bindings and pending callbacks.
 */
#include "Feature/Encounter/EndlessCombatRoom.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Arena/ArenaEvents.h"
#include "Feature/Arena/ArenaPresentationComponent.h"
#include "Feature/Arena/ArenaScoreComponent.h"
#include "Feature/Arena/ArenaSpawnDirectorComponent.h"
#include "Feature/Camera/CombatCameraDecoratorComponent.h"
#include "Feature/Combat/PlayerFightSubsystem.h"
#include "Feature/Encounter/CombatRoom/BlockZoneInterface.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/CombatWallContainmentComponent.h"
#include "Feature/Encounter/Crowd/CrowdPositioningComponent.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/Pool/CombatRoomPoolComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/Level/LevelTravelSubsystem.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Feature/Narrative/Music/GameAudioSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Logging/LogMacros.h"
#include "PooledActor.h"
#include "PooledPawn.h"
#include "UObject/StreamableManager.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEndlessArena, Log, All);

IMPLEMENT_CLASS(AEndlessCombatRoom, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    Class.Interface<IPlayerCameraDecoratorProviderInterface>();
    Class.Interface<ICrowdPositioningHost>();
    Class.Interface<ILevelWarmUpInterface>();
    REFLECT_PROPERTY(Class, CombatRoomArea, Component);
    REFLECT_PROPERTY(Class, CombatRoomData, Edit);
    REFLECT_PROPERTY(Class, PoolComponent, Component);
    REFLECT_PROPERTY(Class, CameraDecoratorComponent, Component);
    REFLECT_PROPERTY(Class, CrowdPositioningComp, Component);
    REFLECT_PROPERTY(Class, WallContainmentComp, Component);
    REFLECT_PROPERTY(Class, SpawnDirectorComponent, Component);
    REFLECT_PROPERTY(Class, ScoreComponent, Component);
    REFLECT_PROPERTY(Class, PresentationComponent, Component);
    REFLECT_PROPERTY(Class, EndlessSeed, Edit);
    REFLECT_PROPERTY(Class, DeathWidgetDelay, Edit);
    REFLECT_PROPERTY(Class, BackgroundMusic, Edit);
    REFLECT_PROPERTY(Class, BackgroundMusicFadeIn, Edit);
    REFLECT_PROPERTY(Class, BackgroundMusicFadeOut, Edit);
    REFLECT_PROPERTY(Class, AttackingCharacter, CPF_BlueprintVisible);
    REFLECT_STATIC_FUNCTION(Class, GetActiveArenaRoom, {"WorldContextObject"}, Pure);
    // Functions that are targets of dynamic delegates, such as this one and the player handlers
    // below, must stay reflected under their exact names, since the binding looks them up by name.
    REFLECT_FUNCTION(Class, OnActivateBoxEnter, {"OverlappedActor", "OtherActor"}, Callable);
    REFLECT_FUNCTION(Class, RestartEndlessRun, {}, Callable);
    REFLECT_FUNCTION(Class, BackToHub, {}, Callable);
    REFLECT_FUNCTION(Class, GiveUpEndlessRun, {}, Callable);
    REFLECT_FUNCTION(Class, HandlePlayerDeadInCombat, {}, Callable);
    REFLECT_FUNCTION(Class, HandleDeathCutsceneFinished, {}, Callable);
    REFLECT_FUNCTION(Class, HandlePlayerRespawned, {}, Callable);
    REFLECT_FUNCTION(Class, EndEndlessMode, {}, Callable);
    REFLECT_FUNCTION(Class, AwardSkillActionBonus, {"ActionTag"}, Callable);
    REFLECT_FUNCTION(Class, IsEndlessActive, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentWaveNumber, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentWaveCap, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentLivingMemberCount, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentEndlessScore, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentChainCount, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentChainMultiplier, {}, Pure);
    REFLECT_FUNCTION(Class, GetLastKillBaseScore, {}, Pure);
}

AEndlessCombatRoom::AEndlessCombatRoom()
{
    // No per-frame work happens in the room; delegates, a timer and a ticker drive it.
    PrimaryActorTick.bCanEverTick = false;
    CombatRoomArea = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("CombatRoomArea")));
    CombatRoomArea->SetBoxExtent(FVector(ACombatRoom::DefaultAreaExtent), false);
    CombatRoomArea->SetCollisionProfileName(FName(ACombatRoom::AreaCollisionProfile));
    // As the root, the box carries the actor's transform, so moving, turning or scaling the room
    // changes the area that IsLocationInsideArea tests.
    SetRootComponent(CombatRoomArea);
    PoolComponent = CreateDefaultSubobject<UCombatRoomPoolComponent>(FName(TEXT("PoolComponent")));
    CameraDecoratorComponent =
        CreateDefaultSubobject<UCombatCameraDecoratorComponent>(FName(TEXT("CameraDecoratorComponent")));
    CrowdPositioningComp = CreateDefaultSubobject<UCrowdPositioningComponent>(FName(TEXT("CrowdPositioning")));
    WallContainmentComp = CreateDefaultSubobject<UCombatWallContainmentComponent>(FName(TEXT("WallContainment")));
    SpawnDirectorComponent =
        CreateDefaultSubobject<UArenaSpawnDirectorComponent>(FName(TEXT("SpawnDirectorComponent")));
    ScoreComponent = CreateDefaultSubobject<UArenaScoreComponent>(FName(TEXT("ScoreComponent")));
    PresentationComponent =
        CreateDefaultSubobject<UArenaPresentationComponent>(FName(TEXT("PresentationComponent")));
}

// Returns the first valid room found in the world, whether or not a run is going on. Callers who
// need a running one must ask IsEndlessActive. Null means no world or no room.
AEndlessCombatRoom* AEndlessCombatRoom::GetActiveArenaRoom(const UObject* WorldContextObject)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    if (!World)
    {
        return nullptr;
    }
    for (AEndlessCombatRoom* Room : TActorRange<AEndlessCombatRoom>(World))
    {
        if (IsValid(Room))
        {
            return Room;
        }
    }
    return nullptr;
}

bool AEndlessCombatRoom::IsLocationInsideArea(const FVector& WorldLocation) const
{
    if (!CombatRoomArea)
    {
        return false;
    }
    // The inverse transform takes out the box's position, rotation and scale, which is why the
    // comparison uses the unscaled extent. With an extent of 100 and a scale of 2, a point 150
    // units along X becomes 75 and lies inside. Points exactly on a face count as inside.
    const FVector Local = CombatRoomArea->GetComponentTransform().InverseTransformPosition(WorldLocation);
    const FVector Extent = CombatRoomArea->GetUnscaledBoxExtent();
    return FMath::Abs(Local.X) <= Extent.X && FMath::Abs(Local.Y) <= Extent.Y && FMath::Abs(Local.Z) <= Extent.Z;
}

void AEndlessCombatRoom::SetBlockZonesActive(bool bActive)
{
    // The qualified name reaches the interface's function instead of calling this method again.
    // The attacker may be null here, as BeginPlay switches the zones off before anyone has
    // entered.
    IBlockZoneInterface::SetBlockZonesActive(CombatRoomData.BlockZone, AttackingCharacter.Get(), bActive);
}

// ---- Ending -------------------------------------------------------------------------------------

void AEndlessCombatRoom::StopEndlessRun()
{
    if (UPlayerFightSubsystem* Fights = UPlayerFightSubsystem::Get(this))
    {
        Fights->UnregisterFightSource(this);
    }
    if (SpawnDirectorComponent)
    {
        SpawnDirectorComponent->StopDirector();
    }
    if (CrowdPositioningComp)
    {
        CrowdPositioningComp->StopPositioning();
    }
    // A death after the run stopped is no longer the run's end; the presentation's end and the
    // respawn stay bound, as they show the result of a run that finished by death.
    if (ACharacterPlayerBase* Player = BoundPlayer.Get())
    {
        Player->OnDeadInCombatStarted.RemoveDynamic(this, &AEndlessCombatRoom::HandlePlayerDeadInCombat);
    }
    if (ScoreComponent)
    {
        ScoreComponent->StopChain();
    }
}

// Full teardown of the fight. Unlike FinalizeRun it also opens the block zones and ends the wall
// containment, but it does not mark the run finished, so the death handlers will not show a result
// because of it.
void AEndlessCombatRoom::EndEndlessMode()
{
    StopEndlessRun();
    RemovePresentationWidgets();
    SetBlockZonesActive(false);
    if (WallContainmentComp)
    {
        WallContainmentComp->StopContainment();
    }
    StopBackgroundMusic();
}

void AEndlessCombatRoom::StopBackgroundMusic()
{
    UGameAudioSubsystem::StopMusicComponent(MusicComponent.Get(), BackgroundMusicFadeOut);
    // Dropping the reference lets a later StartEndlessRun begin new music instead of taking a
    // component that is still fading out for one that plays.
    MusicComponent.Reset();
}

// ---- Score --------------------------------------------------------------------------------------

void AEndlessCombatRoom::HandleMemberDied(ACharacterBase* Character)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Character);
    if (!ScoreComponent || !Enemy)
    {
        return;
    }
    // The kill must be scored before the event is filled in, because the base score, multiplier
    // and total below are read back from the score component.
    ScoreComponent->ScoreKill(Character);
    ArenaEventInfo Info;
    Info.Enemy = Enemy->GetName();
    Info.Rank = Enemy->GetEnemyRank();
    Info.BaseScore = ScoreComponent->LastKillBaseScore;
    Info.Multiplier = ScoreComponent->Multiplier;
    Info.Score = ScoreComponent->Score;
    FArenaEvents::Raise(*this, EArenaEvent::Kill, Info);
}

void AEndlessCombatRoom::CommitBestScore()
{
    // The event is raised just when the component reports a saved best, so repeated calls from
    // ShowDeathScreen are harmless to listeners while the commit returns false.
    if (ScoreComponent && ScoreComponent->CommitBestScore())
    {
        ArenaEventInfo Info;
        Info.BestScore = ScoreComponent->BestScore;
        FArenaEvents::Raise(*this, EArenaEvent::BestScoreSaved, Info);
    }
}

// Reports a chain's length once it is over. The count is noted on each progress call, so the
// report does not depend on what the score component still holds when the chain ends.
void AEndlessCombatRoom::BindChainReport()
{
    if (!ScoreComponent)
    {
        return;
    }
    UArenaScoreComponent* Score = ScoreComponent;
    // Both lambdas are tied to the room, which is how RemoveAll(this) in EndPlay finds them.
    Score->OnChainProgress.AddWeakLambda(this, [this, Score](float, float) { ChainKillsSeen = Score->Chain.Count; });
    Score->OnChainEnded.AddWeakLambda(this,
                                      [this]()
                                      {
                                          // Progress calls with counts 1, 2 and 3 followed by an
                                          // end report 3 kills. A second end without progress in
                                          // between finds 0 and raises nothing.
                                          if (ChainKillsSeen < 1)
                                          {
                                              return;
                                          }
                                          ArenaEventInfo Info;
                                          Info.ChainKills = ChainKillsSeen;
                                          // Cleared before raising, so a chain end triggered by a
                                          // listener does not report the same kills again.
                                          ChainKillsSeen = 0;
                                          FArenaEvents::Raise(*this, EArenaEvent::ChainEnded, Info);
                                      });
}

void AEndlessCombatRoom::AwardSkillActionBonus(FGameplayTag ActionTag)
{
    if (ScoreComponent)
    {
        ScoreComponent->AwardSkillActionBonus(ActionTag);
    }
}

bool AEndlessCombatRoom::IsEndlessActive() const
{
    return SpawnDirectorComponent && SpawnDirectorComponent->IsEndlessActive();
}

int32 AEndlessCombatRoom::GetCurrentWaveNumber() const
{
    return SpawnDirectorComponent ? SpawnDirectorComponent->WaveNumber : 0;
}

int32 AEndlessCombatRoom::GetCurrentWaveCap() const
{
    return SpawnDirectorComponent ? SpawnDirectorComponent->CalcWaveCap() : 0;
}

int32 AEndlessCombatRoom::GetCurrentLivingMemberCount() const
{
    return SpawnDirectorComponent ? SpawnDirectorComponent->LivingMemberCount : 0;
}

float AEndlessCombatRoom::GetCurrentEndlessScore() const
{
    return ScoreComponent ? float(ScoreComponent->Score) : 0.0f;
}

int32 AEndlessCombatRoom::GetCurrentChainCount() const
{
    return ScoreComponent ? ScoreComponent->Chain.Count : 0;
}

float AEndlessCombatRoom::GetCurrentChainMultiplier() const
{
    // Without a score component the fallback is 1, which leaves a value unchanged when multiplied,
    // whereas the count getters fall back to 0.
    return ScoreComponent ? ScoreComponent->Multiplier : 1.0f;
}

int32 AEndlessCombatRoom::GetLastKillBaseScore() const
{
    return ScoreComponent ? ScoreComponent->LastKillBaseScore : 0;
}

// ---- Interfaces ---------------------------------------------------------------------------------

TArray<TWeakObjectPtr<ACharacterAIBase>> AEndlessCombatRoom::GetCrowdMembers() const
{
    // Returns a copy of the list. Its entries are weak, so a caller must check each one before
    // use.
    return SpawnDirectorComponent ? SpawnDirectorComponent->SpawnedMembers : TArray<TWeakObjectPtr<ACharacterAIBase>>();
}

void AEndlessCombatRoom::AddCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    if (CameraDecoratorComponent)
    {
        CameraDecoratorComponent->AddCameraDecorators(CameraComponent);
    }
}

void AEndlessCombatRoom::RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent)
{
    if (CameraDecoratorComponent)
    {
        CameraDecoratorComponent->RemoveCameraDecorators(CameraComponent);
    }
}

// ---- Start --------------------------------------------------------------------------------------

void AEndlessCombatRoom::OnActivateBoxEnter(AActor* OverlappedActor, AActor* OtherActor)
{
    (void)OverlappedActor;
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    // Characters other than the player are ignored, and so is an overlap after the start. No code
    // here clears bEndlessStarted; another run comes from RestartEndlessRun travelling to the map
    // again.
    if (bEndlessStarted || !Player)
    {
        return;
    }
    // Must be set before StartEndlessRun, which takes the character to bind, score and contain
    // from this member.
    AttackingCharacter = Player;
    // With collision off, no activation box can report another overlap, even if the player crosses
    // several of them.
    for (ACombatRoomTriggerBox* Box : CombatRoomData.ActivationBoxes)
    {
        if (Box)
        {
            Box->SetActorEnableCollision(false);
        }
    }
    if (UPlayerCameraComponent* Camera = Player->GetPlayerCameraComponent())
    {
        AddCameraDecorators(Camera);
    }
    StartEndlessRun();
}

void AEndlessCombatRoom::BindPlayer(ACharacterPlayerBase* Player)
{
    // Letting go of the previous player first keeps that player's death or respawn from acting on
    // this run. A null player simply leaves nothing bound.
    UnbindPlayer();
    if (!Player)
    {
        return;
    }
    BoundPlayer = Player;
    Player->OnDeadInCombatStarted.AddUniqueDynamic(this, &AEndlessCombatRoom::HandlePlayerDeadInCombat);
    Player->OnDeathPresentationFinished.AddUniqueDynamic(this, &AEndlessCombatRoom::HandleDeathCutsceneFinished);
    Player->OnRespawnPlayer.AddUniqueDynamic(this, &AEndlessCombatRoom::HandlePlayerRespawned);
}

void AEndlessCombatRoom::UnbindPlayer()
{
    // A player who is already destroyed needs no unbinding, but the weak reference is reset either
    // way.
    if (ACharacterPlayerBase* Player = BoundPlayer.Get())
    {
        Player->OnDeadInCombatStarted.RemoveDynamic(this, &AEndlessCombatRoom::HandlePlayerDeadInCombat);
        Player->OnDeathPresentationFinished.RemoveDynamic(this, &AEndlessCombatRoom::HandleDeathCutsceneFinished);
        Player->OnRespawnPlayer.RemoveDynamic(this, &AEndlessCombatRoom::HandlePlayerRespawned);
    }
    BoundPlayer.Reset();
}

// Sets the run up in an order that matters: score and player first, then the HUD and barriers, and
// the director last, so that everything reacting to enemies is ready when spawning begins.
void AEndlessCombatRoom::StartEndlessRun()
{
    bEndlessStarted = true;
    bRunFinished = false;
    UGameAnalyticsSubsystem::SendArenaStart(this);
    ACharacterBase* Attacker = AttackingCharacter.Get();
    if (ScoreComponent)
    {
        // Has to come before StartPresentation, which copies the current score and best score to
        // the HUD.
        ScoreComponent->ResetForRun(Attacker);
    }
    BindPlayer(Cast<ACharacterPlayerBase>(Attacker));
    if (UPlayerFightSubsystem* Fights = UPlayerFightSubsystem::Get(this))
    {
        Fights->RegisterFightSource(this);
    }
    StartPresentation();
    SetBlockZonesActive(true);
    if (WallContainmentComp && SpawnDirectorComponent)
    {
        WallContainmentComp->StartContainment(CombatRoomData.BlockZone, SpawnDirectorComponent->SpawnedMembers, Attacker);
    }
    if (CrowdPositioningComp)
    {
        CrowdPositioningComp->StartPositioning();
    }
    const UAudioComponent* Playing = MusicComponent.Get();
    // Music that is already playing is left alone rather than started over it.
    if (!Playing || !Playing->IsPlaying())
    {
        // An asset that is already in memory, for instance from the warm-up, is used directly.
        // Otherwise it is loaded here, which blocks the game thread until it is done.
        USoundBase* Sound = BackgroundMusic.IsNull()
                                ? nullptr
                                : (BackgroundMusic.Get() ? BackgroundMusic.Get() : BackgroundMusic.LoadSynchronous());
        UGameAudioSubsystem* Audio = UGameAudioSubsystem::GetGameAudioSubsystem(this);
        if (Sound && Audio)
        {
            MusicComponent = Audio->PlayBackgroundMusic(this, Sound, nullptr, BackgroundMusicFadeIn);
        }
    }
    if (SpawnDirectorComponent && !SpawnDirectorComponent->IsEndlessActive())
    {
        SpawnDirectorComponent->StartDirector(EndlessSeed);
        ArenaEventInfo Info;
        // The seed is read from the director's stream after the start, so the event carries what
        // the run really uses and not just the configured EndlessSeed.
        Info.Seed = SpawnDirectorComponent->RandomStream.GetInitialSeed();
        FArenaEvents::Raise(*this, EArenaEvent::RunStarted, Info);
    }
}

// ---- The result ---------------------------------------------------------------------------------

bool AEndlessCombatRoom::FinalizeRun()
{
    if (!IsEndlessActive() || bRunFinished)
    {
        return false;
    }
    // Raised before the steps below, so a call that comes back here through one of them is turned
    // away.
    bRunFinished = true;
    if (ScoreComponent)
    {
        // Statistics are closed and the wave number sent before StopEndlessRun, which stops the
        // director and the chain they are taken from.
        ScoreComponent->FinalizeStats();
    }
    UGameAnalyticsSubsystem::SendArenaEnd(this, GetCurrentWaveNumber(), ScoreComponent ? ScoreComponent->Score : 0);
    StopEndlessRun();
    RemovePresentationWidgets();
    StopBackgroundMusic();
    return true;
}

void AEndlessCombatRoom::HandlePlayerDeadInCombat()
{
    // The result screen depends on the return value, so a death outside an active run shows
    // nothing.
    if (FinalizeRun())
    {
        ShowDeathScreen();
    }
}

void AEndlessCombatRoom::HandleDeathCutsceneFinished()
{
    // The death presentation and the respawn can both come after the run's end. Each goes to
    // ShowDeathScreen again, which restarts the delay or, if it has passed, shows the result anew.
    if (bRunFinished)
    {
        ShowDeathScreen();
    }
}

void AEndlessCombatRoom::HandlePlayerRespawned()
{
    if (bRunFinished)
    {
        ShowDeathScreen();
    }
}

void AEndlessCombatRoom::ShowDeathScreen()
{
    CommitBestScore();
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    if (DeathWidgetDelay <= 0.0f)
    {
        // A timer from an earlier call could still be pending if the delay was changed, and would
        // show the result a second time.
        World->GetTimerManager().ClearTimer(DeathScreenTimer);
        ShowResult();
        return;
    }
    // Reusing the handle replaces a pending timer instead of adding one. With a delay of 2
    // seconds, a death at 10 and a finished presentation at 11 show the result at 13, not at 12
    // and 13.
    World->GetTimerManager().SetTimer(DeathScreenTimer, this, &AEndlessCombatRoom::ShowResult, DeathWidgetDelay, false);
}

// Ends a run whose player is still alive. It guards the player against further damage, puts the
// remaining enemies on a wait command and shows the result after a few frames, without using
// DeathWidgetDelay.
void AEndlessCombatRoom::GiveUpEndlessRun()
{
    if (!FinalizeRun())
    {
        return;
    }
    if (ACharacterBase* Player = AttackingCharacter.Get())
    {
        Player->SetTemporaryDefendFlag(ECharacterDefendFlag::Invulnerable, 0.0f, 0.0f, FGameplayTagContainer());
        Player->SetUseTemporaryDefendFlag(true);
        Player->SetCanTakeHitPointDamage(false);
    }
    UCommandWaitForExecution* Wait = NewObject<UCommandWaitForExecution>(this, NAME_None, RF_Transient);
    UCommandWaitForExecution::WaitSettings Settings;
    Settings.bFinishOnExecutorHit = false;
    Settings.AnimationPlayRate = 0.0f;
    Settings.TimeOutSeconds = 0.0f;
    Settings.bResultOnPairingEnd = true;
    // One command object is shared by all the enemies below, so its settings must be complete
    // before the first of them receives it.
    Wait->Initialize(AttackingCharacter.Get(), Settings);
    if (SpawnDirectorComponent)
    {
        // The loop walks a copy, so the list can change while commands go out without disturbing
        // the iteration.
        const TArray<TWeakObjectPtr<ACharacterAIBase>> Members = SpawnDirectorComponent->SpawnedMembers;
        for (const TWeakObjectPtr<ACharacterAIBase>& Entry : Members)
        {
            ACharacterAIBase* Member = Entry.Get();
            // The dead and those in the middle of a qi drain are left out, so the command does not
            // cut into what they are doing.
            if (Member && !Member->IsDead() && !Member->IsGettingQiDrain())
            {
                Member->SendWaitForExecutionCommand(Wait);
            }
        }
    }
    // Committed here because this path goes straight to ShowResult and does not pass through
    // ShowDeathScreen.
    CommitBestScore();
    // An earlier ticker would count down the same GiveUpFramesLeft and shorten the wait.
    FTSTicker::RemoveTicker(GiveUpTicker);
    GiveUpFramesLeft = 3;
    const TWeakObjectPtr<AEndlessCombatRoom> WeakThis(this);
    // The core ticker is not owned by the world, so the callback holds the room weakly and ends
    // itself when the room is gone.
    GiveUpTicker = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis](float)
        {
            AEndlessCombatRoom* Room = WeakThis.Get();
            if (!Room)
            {
                return false;
            }
            // Counting down from 3, the first two calls leave 2 and 1 and keep the ticker, and the
            // third reaches 0 and shows the result.
            if (--Room->GiveUpFramesLeft > 0)
            {
                return true;
            }
            Room->GiveUpTicker.Reset();
            Room->ShowResult();
            return false;
        });
}

void AEndlessCombatRoom::RestartEndlessRun()
{
    // Refuses to restart a run that has not ended through FinalizeRun, so progress is not thrown
    // away midway.
    if (!bRunFinished)
    {
        return;
    }
    HideResult();
    ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(this);
    const UWorld* World = GetWorld();
    if (Travel && World)
    {
        // Restarting means travelling to the current world's own map, so the room starts again
        // from its level state and nothing has to be reset by hand.
        Travel->BeginTravel(FName(*World->GetMapName()));
    }
}

void AEndlessCombatRoom::BackToHub()
{
    // Leaving is allowed before a run has started and after it has finished, but not in between;
    // GiveUpEndlessRun is the way to finish early.
    if (bEndlessStarted && !bRunFinished)
    {
        return;
    }
    const URoguelikeSettings* Settings = URoguelikeSettings::Get();
    if (!Settings || Settings->GetHubLevel().IsNull())
    {
        UE_LOG(LogEndlessArena, Warning, TEXT("%s: no hub level is set (RoguelikeSettings HubLevel); the arena stays"),
               *GetName());
        return;
    }
    if (ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(this))
    {
        Travel->TravelToLevel(Settings->GetHubLevel());
    }
}

// ---- Presentation -------------------------------------------------------------------------------

void AEndlessCombatRoom::BindPresentation()
{
    if (!ScoreComponent || !PresentationComponent)
    {
        return;
    }
    UArenaPresentationComponent* Presentation = PresentationComponent;
    UArenaScoreComponent* Score = ScoreComponent;
    Score->OnScoreChanged.AddUObject(Presentation, &UArenaPresentationComponent::SetScore);
    // The lambdas are tied to the presentation component, which is what lets EndPresentation
    // remove them by passing that component.
    Score->OnChainProgress.AddWeakLambda(Presentation,
                                         [Presentation, Score](float Multiplier, float Fraction)
                                         {
                                             Presentation->SetChain(Multiplier, Score->Chain.Count,
                                                                    Score->LastKillBaseScore, Fraction);
                                         });
    Score->OnChainEnded.AddWeakLambda(Presentation,
                                      [Presentation, Score]()
                                      {
                                          // An ended chain is sent with a fraction of 0, while
                                          // multiplier and count are whatever the score component
                                          // holds at that moment.
                                          Presentation->SetChain(Score->Multiplier, Score->Chain.Count,
                                                                 Score->LastKillBaseScore, 0.0f);
                                      });
}

void AEndlessCombatRoom::StartPresentation()
{
    if (!PresentationComponent)
    {
        return;
    }
    PresentationComponent->SetArenaPauseMenu(true);
    PresentationComponent->ShowHUDWidgets();
    if (ScoreComponent)
    {
        // ResetForRun has already run by now, so its scores are pushed to the new widgets by hand
        // instead of waiting for the next change.
        PresentationComponent->SetScore(ScoreComponent->Score, ScoreComponent->BestScore);
    }
}

void AEndlessCombatRoom::RemovePresentationWidgets()
{
    if (PresentationComponent)
    {
        PresentationComponent->RemoveHUDWidgets();
    }
}

void AEndlessCombatRoom::ShowResult()
{
    if (!ScoreComponent)
    {
        return;
    }
    ArenaEventInfo Info;
    // Relies on FinalizeStats having filled RunStats, which both ways of ending a run do before
    // they get here.
    Info.Stats = ScoreComponent->RunStats;
    FArenaEvents::Raise(*this, EArenaEvent::Result, Info);
    if (PresentationComponent)
    {
        PresentationComponent->ShowDeathWidget(this, ScoreComponent->RunStats);
    }
}

void AEndlessCombatRoom::HideResult()
{
    if (PresentationComponent)
    {
        PresentationComponent->HideDeathWidget(true);
    }
}

void AEndlessCombatRoom::EndPresentation()
{
    // Undoes BindPresentation. It needs both components, since the bindings sit on one and are
    // identified by the other.
    if (ScoreComponent && PresentationComponent)
    {
        ScoreComponent->OnScoreChanged.RemoveAll(PresentationComponent);
        ScoreComponent->OnChainProgress.RemoveAll(PresentationComponent);
        ScoreComponent->OnChainEnded.RemoveAll(PresentationComponent);
    }
    if (PresentationComponent)
    {
        PresentationComponent->SetArenaPauseMenu(false);
    }
}

// ---- Warm-up ------------------------------------------------------------------------------------

void AEndlessCombatRoom::BeginLevelWarmUp()
{
    const ULoadingCheckerSubsystem* Loading = ULoadingCheckerSubsystem::Get(this);
    if (!Loading || Loading->IsFinished())
    {
        return;
    }
    TArray<FSoftObjectPath> Paths;
    const auto AddPath = [&Paths](const FSoftObjectPath& Path)
    {
        // Unset assets are skipped, and an intro shared by several enemies is requested once.
        if (Path.IsValid() && !Paths.Contains(Path))
        {
            Paths.Add(Path);
        }
    };
    AddPath(BackgroundMusic.ToSoftObjectPath());
    if (const URoguelikeCombatConfig* Config = SpawnDirectorComponent ? SpawnDirectorComponent->CombatConfig : nullptr)
    {
        for (const TArray<RoguelikeEnemyEntry>* List : {&Config->WaveEnemies, &Config->EliteRoomEnemies})
        {
            for (const RoguelikeEnemyEntry& Entry : *List)
            {
                AddPath(Entry.IntroLevelSequence.ToSoftObjectPath());
            }
        }
    }
    if (!Paths.IsEmpty())
    {
        // The handle keeps the loaded assets in memory until EndPlay releases it.
        WarmUpLoadHandle = FStreamableManager::Get().RequestAsyncLoad(Paths);
    }
    if (!PoolComponent)
    {
        return;
    }
    PoolComponent->TryResolvePoolActor();
    // With the pool actor at hand the pools are filled right away. If it is not found yet, that
    // step waits for the resolve delegate below.
    if (PoolComponent->GetPoolActor())
    {
        SpawnDirectorComponent->WarmUpEnemyPools();
        return;
    }
    // Takes off a binding left by an earlier call, so the pools are not filled twice.
    PoolComponent->OnPoolActorResolved.Remove(PoolFoundHandle);
    const TWeakObjectPtr<AEndlessCombatRoom> WeakThis(this);
    PoolFoundHandle = PoolComponent->OnPoolActorResolved.AddLambda(
        [WeakThis]()
        {
            AEndlessCombatRoom* Room = WeakThis.Get();
            if (!Room)
            {
                return;
            }
            // The binding serves once and removes itself. From here on the code uses the local
            // Room and not the capture, because removing the binding may destroy the lambda's
            // captured data.
            Room->PoolComponent->OnPoolActorResolved.Remove(Room->PoolFoundHandle);
            Room->PoolFoundHandle.Reset();
            Room->SpawnDirectorComponent->WarmUpEnemyPools();
        });
}

bool AEndlessCombatRoom::IsLevelWarmUpFinished() const
{
    const bool bPoolSettled =
        PoolComponent && (PoolComponent->GetPoolActor() || PoolComponent->ResolveAttempts > 2);
    // A cancelled load counts as finished too, since it will never complete.
    const bool bLoaded = !WarmUpLoadHandle || WarmUpLoadHandle->HasLoadCompleted() || WarmUpLoadHandle->WasCanceled();
    return bPoolSettled && bLoaded;
}

// Sends pooled objects still in use back to their pools before the next level opens, so they are
// not left checked out when the world goes away.
void AEndlessCombatRoom::HandleBeforeOpenLevel()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        FPooledObject* Pooled = nullptr;
        // Pooled actors and pooled pawns are separate actor classes that share the FPooledObject
        // base, so each is cast on its own before the common check.
        if (APooledActor* PooledActor = Cast<APooledActor>(Actor))
        {
            Pooled = PooledActor;
        }
        else if (APooledPawn* PooledPawn = Cast<APooledPawn>(Actor))
        {
            Pooled = PooledPawn;
        }
        // Objects already in the pool are passed over, so none is returned twice.
        if (Pooled && !Pooled->IsInPool())
        {
            Pooled->ReturnToPool();
        }
    }
}

// ---- Play ---------------------------------------------------------------------------------------

void AEndlessCombatRoom::BeginPlay()
{
    Super::BeginPlay();
    if (PoolComponent)
    {
        PoolComponent->TryResolvePoolActor();
    }
    // The room starts open: barriers and containment are off until StartEndlessRun turns them on.
    SetBlockZonesActive(false);
    if (WallContainmentComp)
    {
        WallContainmentComp->StopContainment();
    }
    for (ACombatRoomTriggerBox* Box : CombatRoomData.ActivationBoxes)
    {
        if (Box)
        {
            // The start of a run hangs on these bindings; boxes missing from CombatRoomData cannot
            // trigger one.
            Box->OnActorBeginOverlap.AddUniqueDynamic(this, &AEndlessCombatRoom::OnActivateBoxEnter);
        }
    }
    if (SpawnDirectorComponent)
    {
        SpawnDirectorComponent->OnMemberDied.AddUObject(this, &AEndlessCombatRoom::HandleMemberDied);
    }
    BindPresentation();
    BindChainReport();
    if (ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(this))
    {
        TravelHandle = Travel->OnBeforeOpenLevel.AddUObject(this, &AEndlessCombatRoom::HandleBeforeOpenLevel);
    }
    if (ULoadingCheckerSubsystem* Loading = ULoadingCheckerSubsystem::Get(this))
    {
        // Registered last, after the bindings above, so a warm-up that begins at once finds the
        // room ready.
        Loading->RegisterWarmUp(this);
    }
}

void AEndlessCombatRoom::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    UGameAnalyticsSubsystem::SendArenaEnd(this, GetCurrentWaveNumber(), ScoreComponent ? ScoreComponent->Score : 0);
    if (UWorld* World = GetWorld())
    {
        // A result still waiting in the timer or the ticker must not show once the room has left
        // play.
        World->GetTimerManager().ClearTimer(DeathScreenTimer);
    }
    // The core ticker outlives the world, so it has to be removed explicitly.
    FTSTicker::RemoveTicker(GiveUpTicker);
    GiveUpTicker.Reset();
    if (ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(this))
    {
        Travel->OnBeforeOpenLevel.Remove(TravelHandle);
    }
    TravelHandle.Reset();
    if (PoolComponent)
    {
        PoolComponent->OnPoolActorResolved.Remove(PoolFoundHandle);
    }
    PoolFoundHandle.Reset();
    if (WarmUpLoadHandle)
    {
        // Gives up the hold on the warmed-up assets, which may then be unloaded if nothing else
        // uses them.
        WarmUpLoadHandle->ReleaseHandle();
        WarmUpLoadHandle.Reset();
    }
    // Covers the presentation and respawn handlers too, which StopEndlessRun leaves bound.
    UnbindPlayer();
    if (SpawnDirectorComponent)
    {
        SpawnDirectorComponent->OnMemberDied.RemoveAll(this);
    }
    if (UPlayerFightSubsystem* Fights = UPlayerFightSubsystem::Get(this))
    {
        // Needed for a room that leaves play in the middle of a run, where StopEndlessRun has not
        // removed it as a fight source.
        Fights->UnregisterFightSource(this);
    }
    EndPresentation();
    if (ScoreComponent)
    {
        // EndPresentation removed just the presentation's bindings; those made by BindChainReport
        // belong to the room and are taken off here.
        ScoreComponent->OnChainProgress.RemoveAll(this);
        ScoreComponent->OnChainEnded.RemoveAll(this);
    }
    StopBackgroundMusic();
    Super::EndPlay(EndPlayReason);
}
