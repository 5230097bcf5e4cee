// AEndlessCombatRoom: the endless arena. Not a combat room: it keeps a combat room's record only
// for its block zones, activation boxes, spawn rows, destinations and spawn-point switch. The
// player stepping into an activation box starts a run: the block zones rise, the wall containment
// and the crowd ring start, the music plays and the spawn director sends wave after wave; the
// score component scores each kill. The run ends when the player dies or gives up (the best score
// is stored when beaten and the result screen shows) or when the director runs out of enemies
// (no result).
//
// Rules a caller must know:
// - A room starts at most once per level load; restarting reloads the level.
// - GetCrowdMembers is the director's member list.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "Delegates/Delegate.h"
#include "Engine/TimerHandle.h"
#include "Feature/Camera/PlayerCameraDecoratorProviderInterface.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Feature/Encounter/Crowd/CrowdPositioningHost.h"
#include "Feature/GameCore/LevelWarmUpInterface.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "Templates/SharedPointer.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class ACharacterPlayerBase;
class UArenaPresentationComponent;
class UArenaScoreComponent;
class UArenaSpawnDirectorComponent;
class UAudioComponent;
class UBoxComponent;
class UCombatCameraDecoratorComponent;
class UCombatRoomPoolComponent;
class UCombatWallContainmentComponent;
class UCrowdPositioningComponent;
class USoundBase;
class FStreamableHandle;

class PRODUCTION_API AEndlessCombatRoom : public AActor,
                                          public IPlayerCameraDecoratorProviderInterface,
                                          public ICrowdPositioningHost,
                                          public ILevelWarmUpInterface
{
    DECLARE_CLASS(AEndlessCombatRoom, AActor)
public:
    AEndlessCombatRoom();

    UBoxComponent* CombatRoomArea = nullptr;
    ::CombatRoomData CombatRoomData;
    UCombatRoomPoolComponent* PoolComponent = nullptr;
    UCombatCameraDecoratorComponent* CameraDecoratorComponent = nullptr;
    UCrowdPositioningComponent* CrowdPositioningComp = nullptr;
    UCombatWallContainmentComponent* WallContainmentComp = nullptr;
    UArenaSpawnDirectorComponent* SpawnDirectorComponent = nullptr;
    UArenaScoreComponent* ScoreComponent = nullptr;
    // Negative: a new rand() seed per run.
    int32 EndlessSeed = -1;
    // 0 or less: the result shows at once after a death.
    float DeathWidgetDelay = 3.0f;
    TSoftObjectPtr<USoundBase> BackgroundMusic;
    float BackgroundMusicFadeIn = 0.0f;
    float BackgroundMusicFadeOut = 1.0f;
    TWeakObjectPtr<ACharacterBase> AttackingCharacter;

    UArenaPresentationComponent* PresentationComponent = nullptr;

    bool bEndlessStarted = false;
    bool bRunFinished = false;
    TWeakObjectPtr<UAudioComponent> MusicComponent;
    TSharedPtr<FStreamableHandle> WarmUpLoadHandle;
    FTimerHandle DeathScreenTimer;
    FTSTicker::FDelegateHandle GiveUpTicker;
    int32 GiveUpFramesLeft = 0;
    FDelegateHandle TravelHandle;
    FDelegateHandle PoolFoundHandle;
    TWeakObjectPtr<ACharacterPlayerBase> BoundPlayer;
    // The kills of the running chain, as the score component last reported them.
    int32 ChainKillsSeen = 0;

    // An activation box was entered: the player (only, once) starts the run.
    void OnActivateBoxEnter(AActor* OverlappedActor, AActor* OtherActor);
    void StartEndlessRun();
    // Once, while the director runs: the run's result is final (statistics, analytics end,
    // widgets off, music stopped). Whether it did.
    bool FinalizeRun();
    // From the arena pause menu: the player is made invulnerable, the living members wait to be
    // finished and the result shows three frames later.
    void GiveUpEndlessRun();
    // The best score is stored when beaten and the result shows after DeathWidgetDelay (at once
    // for 0 or less); a new call starts the delay again.
    void ShowDeathScreen();
    // The result screen with the run's statistics.
    void ShowResult();
    // Reloads the level once the run's result is final.
    void RestartEndlessRun();
    // Travels to the hub unless a run is under way.
    void BackToHub();
    void HandlePlayerDeadInCombat();
    void HandleDeathCutsceneFinished();
    void HandlePlayerRespawned();
    // The level is being left: every active pooled actor goes back to its pool.
    void HandleBeforeOpenLevel();

    void BeginLevelWarmUp() override;
    bool IsLevelWarmUpFinished() const override;

    // The first arena room of the context's world, or none.
    static AEndlessCombatRoom* GetActiveArenaRoom(const UObject* WorldContextObject);

    // Ends the mode without a result: the run stops, the block zones drop, the containment and
    // the music stop.
    void EndEndlessMode();
    // The run stops: the fight registration, the director, the crowd ring and the chain.
    void StopEndlessRun();
    void StopBackgroundMusic();
    // Where the room's area holds Location (its box's local frame, bounds included).
    bool IsLocationInsideArea(const FVector& WorldLocation) const;
    void AwardSkillActionBonus(FGameplayTag ActionTag);
    void HandleMemberDied(ACharacterBase* Character);

    bool IsEndlessActive() const;
    int32 GetCurrentWaveNumber() const;
    int32 GetCurrentWaveCap() const;
    int32 GetCurrentLivingMemberCount() const;
    float GetCurrentEndlessScore() const;
    int32 GetCurrentChainCount() const;
    float GetCurrentChainMultiplier() const;
    int32 GetLastKillBaseScore() const;

    TArray<TWeakObjectPtr<ACharacterAIBase>> GetCrowdMembers() const override;
    void AddCameraDecorators(UPlayerCameraComponent* CameraComponent) override;
    void RemoveCameraDecorators(UPlayerCameraComponent* CameraComponent) override;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

protected:
    void SetBlockZonesActive(bool bActive);
    void BindPlayer(ACharacterPlayerBase* Player);
    void UnbindPlayer();
    // The presentation's part of the run: the pause menu and the HUD at the start, the score's
    // events routed to the widgets, the result screen.
    void BindPresentation();
    void StartPresentation();
    void RemovePresentationWidgets();
    void HideResult();
    void EndPresentation();
    // The score component stores a beaten best score; the store is reported.
    void CommitBestScore();
    // The end of each chain of at least one kill is reported.
    void BindChainReport();
};
