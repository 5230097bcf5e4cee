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
#include "Delegates/DelegateMacros.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Templates/UniquePtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class ACombatRoom;
class FCrashReportContext;
class UIgniteSkillInfo;
class UInstantSkillInfo;
class UUINavWidget;
struct DamageProperty;
struct DamageResult;
enum class ECombatRoomState : uint8;
enum class EStageRunOutcome : uint8;

// The names other features report: action events and explicitly timed screens.
namespace GameAnalyticsNames
{
inline constexpr const TCHAR* Ignite = TEXT("Ignite");
inline constexpr const TCHAR* Cindervane = TEXT("Cindervane");
inline constexpr const TCHAR* QuickShot = TEXT("QuickShot");
inline constexpr const TCHAR* GuardSkill = TEXT("GuardSkill");
inline constexpr const TCHAR* QiDrain = TEXT("QiDrain");
inline constexpr const TCHAR* IgniteSkill = TEXT("IgniteSkill");
inline constexpr const TCHAR* ArenaResult = TEXT("ArenaResult");
} // namespace GameAnalyticsNames

// A tutorial run as the analytics events report it.
enum class ETutorialRunStep : uint8
{
    Started,
    Completed,
    Failed,
};
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnTutorialRunSent, const FString& /*TutorialId*/, ETutorialRunStep,
                                       int32 /*Seconds*/);

class PRODUCTION_API UGameAnalyticsSubsystem : public UGameInstanceSubsystem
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
    // Every tutorial start, completion and failure sent, with its whole seconds (0 for a start).
    static FOnTutorialRunSent& OnAnyTutorialRunSent();
    static void SendArenaStart(const UObject* WorldContextObject);
    static void SendArenaEnd(const UObject* WorldContextObject, int32 WaveReached, int32 TotalScore);
    static void SendCharmPicked(const FString& CharmName);
    static void SendShopItemBought(const FString& ItemId, int32 Price);
    static void NotifyUIOpened(const FString& Name);
    static void NotifyUIClosed(const FString& Name);
    // "SkillUsage:<skill>": only the first performance of an ignite-skill state counts, not its
    // repeats.
    static void SendIgniteSkillUsage(const UIgniteSkillInfo* SkillInfo, int32 RepeatCount);
    // "SkillUsage:<skill>:True" when the instant skill was paid by cracking the qi bar.
    static void SendInstantSkillUsage(const UInstantSkillInfo* SkillInfo, bool bCracked);
    // "ReviveChoice:<stage>:<area>:<wave>:Used|Declined", from the revive dialog.
    static void SendReviveChoice(const ACharacterPlayerBase* Player, bool bUsed);

    // Wave timing of combat rooms. The room reports each wave it spawns and each state it enters;
    // a wave ends won at EndWave and lost when the player dies in it (or abandons the stage run).
    static void OnWaveSpawned(ACombatRoom* Room);
    static void OnCombatRoomStateEntered(ACombatRoom* Room, ECombatRoomState State, int32 WaveIndex);
    static void OnCombatRoomReset(ACombatRoom* Room);
    static void OnPlayerDied(ACharacterPlayerBase* Player);
    // "CombatRoom_Duration:<room>:<wave>:Win|Lose" with the wave's seconds outside cutscenes;
    // nothing unless Room is the room whose wave is being timed, and then the timing ends.
    static void SendCombatRoomDuration(ACombatRoom* Room, int32 WaveIndex, bool bWon);

    // Defence presses of the player and the late attempts they make after an undefended hit.
    static void RecordDodgePress();
    static void RecordDefendPress();
    static void SkipNextDefenceEvent();
    // An enemy hit met no recent defence press: a late press within DefendPressAfterHitSeconds
    // reports an attempt.
    static void RecordUndefendedHit(const FString& AreaId, const FString& EnemyId);
    static void SendLateDefenceAttempt(const FString& AreaId, const FString& EnemyId, bool bDodge);
    // An enemy's hit on the player was resolved: the defence it met is classified, or, without a
    // recent press, the hit waits for a late one. Intercepted hits and hits of anything but an
    // enemy are not classified.
    static void OnPlayerHitResolved(const ACharacterPlayerBase* Player, const DamageProperty& Damage,
                                    const DamageResult& Result);
    // Hit-point damage reached the player: "Combat:<area>:<enemy>:<attack>:True|False" (lethal).
    // Only damage of an enemy counts: its own attack, or a bomb it threw; raw hit-point damage
    // never does.
    static void OnPlayerDamaged(const ACharacterPlayerBase* Player, const DamageProperty& Damage,
                                bool bLethal);

    FCrashReportContext* GetCrashContext() const { return CrashContext.Get(); }
    bool IsAnalyticsInitialized() const { return bAnalyticsInitialised && Instance.Get() == this; }

    double DefendPressBeforeHitSeconds = 0.0;
    double DefendPressAfterHitSeconds = 0.0;
    // The platform clock starts at 0, so a press never made is marked by a negative time.
    static constexpr double NeverPressed = -1.0;
    double LastDodgePressTime = NeverPressed;
    double LastDefendPressTime = NeverPressed;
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
    // The room whose wave was spawned last, and the world time, total cutscene time and wave
    // index at that moment.
    TWeakObjectPtr<ACombatRoom> CurrentCombatRoom;
    double WaveStartTime = 0.0;
    float WaveStartCutsceneTime = 0.0f;
    int32 CurrentWaveIndex = 0;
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
    FDelegateHandle StageRunStartedHandle;
    FDelegateHandle WaveStartedHandle;
    FDelegateHandle StageRunEndedHandle;
    FDelegateHandle ShopItemBoughtHandle;
    void HandleLatePress(bool bDodge);
    bool IsRecentPress(double PressTime, double Time) const;
    // The sanitised identifier of the player's combat room; "Arena" in an arena session, else
    // "None".
    FString GetAreaId(const ACharacterPlayerBase* Player) const;
    void SetCrashRoomLine(const FString& RoomLine);

    static TWeakObjectPtr<UGameAnalyticsSubsystem> Instance;
    TUniquePtr<FCrashReportContext> CrashContext;
};
