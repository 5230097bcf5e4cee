// UGameAnalyticsSubsystem: turns gameplay moments into events of the analytics plug-in (design,
// progression and error events), times menus and combat-room waves, classifies late defence
// presses and sends the crash reports of earlier runs. Other code calls its static operations;
// each does nothing while analytics is not initialised (the plug-in module "GameAnalytics" is
// not loaded, or the subsystem is not alive), and each re-checks the module before calling it.
//
// Rules a caller must know:
// - The keys come from the environment (GAMEANALYTICS_GAME_KEY, GAMEANALYTICS_SECRET_KEY): they are
//   never part of the project's files, never logged and never stored.
// - Ids built from names pass through ToSafeEventId; action names, tutorial ids and level ids are
//   sent as given.
// - bActionEventsEnabled is the level's switch of the action events; level scripts set it.
// - Game thread only.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Templates/UniquePtr.h"
#include "UObject/WeakObjectPtr.h"

class FCrashReportContext;
class UUINavWidget;
enum class EStageRunOutcome : uint8;

class UGameAnalyticsSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UGameAnalyticsSubsystem, UGameInstanceSubsystem)
public:
    UGameAnalyticsSubsystem();
    ~UGameAnalyticsSubsystem() override;

    // The live subsystem, or null.
    static UGameAnalyticsSubsystem* GetInstance();

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

    static bool bAnalyticsInitialised;
    static bool bActionEventsEnabled;

    static FString ToSafeEventId(const FString& Text);
    // The object's class name without "_C" and without one leading "WBP_", "WB_" or "W_".
    static FString GetUIName(const UObject* Widget);

    static void SendDesignEvent(const FString& EventId);
    static void SendDesignEventWithValue(const FString& EventId, float Value);
    static void SendActionEvent(const FString& ActionName);
    static void SendActionEventWithCount(const FString& ActionName, int32 Count);
    static void SendTutorialAction(const FString& TutorialId);
    static void SendLevelStart(const FString& LevelId);
    static void SendLevelCompleted(const FString& LevelId, int32 TotalPlayTime, int32 CutsceneTime);
    static void SendCombatRoomStart(const FString& LevelId, const FString& RoomId, int32 Wave);
    static void SendCombatRoomComplete(const FString& LevelId, const FString& RoomId, int32 Wave,
                                       float TotalTime, float CutsceneTime);
    static void SendCombatRoomFail(const FString& LevelId, const FString& RoomId, int32 Wave, float TotalTime,
                                   float CutsceneTime);
    static void SendBossStart(const FString& LevelId, const FString& RoomId, const FString& BossId);
    static void SendBossComplete(const FString& LevelId, const FString& RoomId, const FString& BossId,
                                 float TotalTime, float CutsceneTime);
    static void SendBossFail(const FString& LevelId, const FString& RoomId, const FString& BossId,
                             float TotalTime, float CutsceneTime);
    static void SendStageRunStart(const FString& StageId);
    static void SendStageRunEnd(const FString& StageId, EStageRunOutcome Outcome, float Score);
    static void SendTutorialStart(const FString& TutorialId);
    static void SendTutorialComplete(const FString& TutorialId, float TotalTime);
    static void SendTutorialFail(const FString& TutorialId, float TotalTime);
    static void SendArenaStart(const UObject* WorldContextObject);
    static void SendArenaEnd(const UObject* WorldContextObject, int32 WaveReached, int32 TotalScore);
    static void SendCharmPicked(const FString& CharmName);
    static void SendShopItemBought(const FString& ItemId, int32 Price);
    static void NotifyUIOpened(const FString& Name);
    static void NotifyUIClosed(const FString& Name);

    // Defence presses of the player and the late attempts they make after an undefended hit.
    static void RecordDodgePress();
    static void RecordDefendPress();
    static void SkipNextDefenceEvent();
    // An enemy hit met no recent defence press: a late press within DefendPressAfterHitSeconds
    // reports an attempt.
    static void RecordUndefendedHit(const FString& AreaId, const FString& EnemyId);
    static void SendLateDefenceAttempt(const FString& AreaId, const FString& EnemyId, bool bDodge);

    FCrashReportContext* GetCrashContext() const { return CrashContext.Get(); }
    bool IsAnalyticsInitialized() const { return bAnalyticsInitialised && Instance.Get() == this; }

    double DefendPressBeforeHitSeconds = 0.0;
    double DefendPressAfterHitSeconds = 0.0;
    double LastDodgePressTime = 0.0;
    double LastDefendPressTime = 0.0;
    bool bSkipNextDefenceEvent = false;
    // The engine's platform clock starts at 0, so a pending hit is marked explicitly rather than by
    // a time above 0.
    struct FPendingHit
    {
        bool bPending = false;
        double Time = 0.0;
        FString AreaId;
        FString EnemyId;
    };
    FPendingHit PendingUndefendedHit;
    bool bArenaActive = false;
    double ArenaStartTime = 0.0;
    // Menus reported open and when (platform seconds); names compared without regard to case.
    TMap<FString, double> OpenUIStartTimes;
    // The navigable menus found open at the last scan, and the menu that became active last.
    TArray<FString> OpenUINames;
    TWeakObjectPtr<UUINavWidget> CurrentNavRoot;

    // The navigation kit's active menu changed: the open menus are scanned on the next frame.
    void OnActiveWidgetChanged(UUINavWidget* Previous, UUINavWidget* Current);

private:
    static UGameAnalyticsSubsystem* Live();
    void ScanOpenMenus();
    static bool OpenMenu(UGameAnalyticsSubsystem& Subsystem, const FString& Name);
    static bool CloseMenu(UGameAnalyticsSubsystem& Subsystem, const FString& Name);
    FDelegateHandle UIScanTicker;
    FDelegateHandle ActiveWidgetChangedHandle;
    void HandleLatePress(bool bDodge);

    static TWeakObjectPtr<UGameAnalyticsSubsystem> Instance;
    TUniquePtr<FCrashReportContext> CrashContext;
};
