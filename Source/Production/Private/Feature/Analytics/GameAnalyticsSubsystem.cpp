/*
 * Turns gameplay signals into GameAnalytics design and progression events and owns the crash
 * report context of the running game. Delegates feed mostly static functions, which reach the
 * subsystem through the shared Instance pointer and send nothing until Initialize has set it.
 * Small helpers then check that the analytics module is loaded before each call into it. State
 * kept between signals, such as the current wave, open menus, arena run and last defence presses,
 * lets later signals yield durations and late reactions. Deinitialize removes the bindings made by
 * Initialize, clears the shared state and ends the session.
 */
#include "Feature/Analytics/GameAnalyticsSubsystem.h"

#include "Containers/Ticker.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Analytics/CrashReportContext.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/CombatRoomProgressEvents.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Projectile/Bomb.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "GameAnalytics.h"
#include "HAL/PlatformTime.h"
#include "Modules/ModuleManager.h"
#include "UINavPCComponent.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

#include <cmath>
#include <cstdlib>

// Weak, so the static functions see null rather than a dangling pointer once the subsystem is
// destroyed.
TWeakObjectPtr<UGameAnalyticsSubsystem> UGameAnalyticsSubsystem::Instance;
bool UGameAnalyticsSubsystem::bAnalyticsInitialised = false;
// Gates SendActionEvent only; SendActionEventWithCount and the other senders do not look at it.
bool UGameAnalyticsSubsystem::bActionEventsEnabled = true;

IMPLEMENT_CLASS(UGameAnalyticsSubsystem, "/Script/Production") {}

DEFINE_LOG_CATEGORY_STATIC(LogGameAnalyticsSubsystem, Log, All);

namespace
{
// The player tells every hit-point damage it takes; the analytics record it.
const FDelegateHandle PlayerDamagedHandle =
    ACharacterPlayerBase::OnAnyPlayerDamaged().AddStatic(&UGameAnalyticsSubsystem::OnPlayerDamaged);
// The player tells its deaths; the wave it died in is lost.
const FDelegateHandle PlayerDiedHandle =
    ACharacterPlayerBase::OnAnyPlayerDied().AddStatic(&UGameAnalyticsSubsystem::OnPlayerDied);
// The player tells the actions the analytics count (an ignition of its blade).
const FDelegateHandle PlayerActionHandle =
    ACharacterPlayerBase::OnAnyPlayerAnalyticsAction().AddStatic(&UGameAnalyticsSubsystem::SendActionEvent);
// The revive dialog tells each answer.
const FDelegateHandle ReviveChoiceHandle =
    UPlayerReviveComponent::OnAnyReviveChoice().AddStatic(&UGameAnalyticsSubsystem::SendReviveChoice);
// The player tells its Dodge and Defend presses; the analytics time reactions with them.
const FDelegateHandle PlayerDefencePressedHandle =
    ACharacterPlayerBase::OnAnyPlayerDefencePressed().AddLambda(
        [](const ACharacterPlayerBase*, EPlayerDefencePress Press)
        {
            // Any press value other than Dodge is recorded as a defend press.
            if (Press == EPlayerDefencePress::Dodge)
            {
                UGameAnalyticsSubsystem::RecordDodgePress();
            }
            else
            {
                UGameAnalyticsSubsystem::RecordDefendPress();
            }
        });
} // namespace

namespace
{
const FName AnalyticsModuleName(TEXT("GameAnalytics"));
const FGACustomFields NoFields;

bool IsModuleLoaded()
{
    return FModuleManager::Get().IsModuleLoaded(AnalyticsModuleName);
}

FString Trimmed(const FString& Text)
{
    return Text.TrimStartAndEnd();
}

// Real time, used for menus and defence presses. Waves and the arena use WorldTime instead, which
// follows the world's pause and time dilation, so values of the two clocks must not be subtracted
// from each other.
double Now()
{
    return FPlatformTime::Seconds();
}

// Without an object or a world the time is 0.
double WorldTime(const UObject* WorldContextObject)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->GetTimeSeconds() : 0.0;
}

// The four send helpers check the module on each call, so an event is dropped quietly when the
// module is not loaded.
void Design(const FString& EventId)
{
    if (IsModuleLoaded())
    {
        UGameAnalytics::AddDesignEvent(EventId, NoFields);
    }
}

void DesignValue(const FString& EventId, float Value)
{
    if (IsModuleLoaded())
    {
        UGameAnalytics::AddDesignEventWithValue(EventId, Value, NoFields);
    }
}

void Progression(EGAProgressionStatus Status, const FString& A, const FString& B, const FString& C)
{
    if (IsModuleLoaded())
    {
        UGameAnalytics::AddProgressionEvent(Status, A, B, C, NoFields);
    }
}

void ProgressionScore(EGAProgressionStatus Status, const FString& A, const FString& B, const FString& C,
                      int32 Score)
{
    if (IsModuleLoaded())
    {
        UGameAnalytics::AddProgressionEventWithScore(Status, A, B, C, Score, NoFields);
    }
}

FString EightBitText(const FString& Text)
{
    FString Out;
    for (int32 Index = 0; Index < Text.Len(); ++Index)
    {
        const unsigned char C = static_cast<unsigned char>(Text[Index]);
        Out.AppendChar(C > 127 ? '?' : Text[Index]);
    }
    return Out;
}

FString EnvironmentValue(const char* Name)
{
    const char* Value = std::getenv(Name);
    return Value ? FString(Value) : FString();
}

// Uses the number as given, so 3 becomes "Wave_3". The callers let only waves above 0 through.
FString RoomWave(int32 Wave)
{
    return FString::Printf(TEXT("Wave_%d"), Wave);
}

// Without a manager the total is 0, so a wave timed without one has no cutscene time taken off.
float TotalCutsceneTime(const UObject* WorldContextObject)
{
    const UCutSceneManager* Manager = UCutSceneManager::Get(WorldContextObject);
    return Manager ? Manager->GetTotalCutsceneTime() : 0.0f;
}

FString SkillName(const USkillInfo& SkillInfo)
{
    return UGameAnalyticsSubsystem::ToSafeEventId(SkillInfo.GetSkillTag().GetTagName().ToString());
}
} // namespace

UGameAnalyticsSubsystem::UGameAnalyticsSubsystem() = default;
UGameAnalyticsSubsystem::~UGameAnalyticsSubsystem() = default;

UGameAnalyticsSubsystem* UGameAnalyticsSubsystem::GetInstance()
{
    return Instance.Get();
}

// Senders go through this check. Functions that must keep their state up to date read Instance
// directly and test bAnalyticsInitialised just before they send.
UGameAnalyticsSubsystem* UGameAnalyticsSubsystem::Live()
{
    UGameAnalyticsSubsystem* Subsystem = Instance.Get();
    return Subsystem && bAnalyticsInitialised ? Subsystem : nullptr;
}

void UGameAnalyticsSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    // Without the module nothing is bound and Instance is not set, so the static senders find no
    // live subsystem and no crash context is made.
    if (!IsModuleLoaded())
    {
        return;
    }
    // GameAnalytics expects the build to be configured before it is initialised, and the session
    // starts after both.
    UGameAnalytics::ConfigureBuild(EightBitText(FGameCoreLibrary::GetProjectVersion()));
    UGameAnalytics::Initialize(EnvironmentValue("GAMEANALYTICS_GAME_KEY"),
                               EnvironmentValue("GAMEANALYTICS_SECRET_KEY"));
    UGameAnalytics::StartSession();
    // Without a config object the two press windows keep the values they already have.
    if (const UConfigGame* Config = UConfigGame::Get())
    {
        DefendPressBeforeHitSeconds = double(Config->DefendPressBeforeHitSeconds);
        DefendPressAfterHitSeconds = double(Config->DefendPressAfterHitSeconds);
    }
    // Set ahead of the bindings below, because their handlers find the subsystem through Instance
    // or Live.
    Instance = this;
    bAnalyticsInitialised = true;
    // Runs before this object's own crash context exists, so the reports offered here were written
    // under an earlier one.
    FCrashReportContext::SendPendingCrashReports(
        [](const FString& ReportText)
        {
            // False leaves the report on the pending list for the next start.
            if (!IsModuleLoaded())
            {
                return false;
            }
            UGameAnalytics::AddErrorEvent(EGAErrorSeverity::Critical, ReportText.Left(8192), NoFields);
            // True means that the report was handed to the module, not that it was delivered; the
            // list entry goes either way. The text is cut to 8192 characters before that.
            return true;
        });
    UGameInstance* GameInstance = GetGameInstance();
    // The world may still be null here; the context then takes its level name from the first map
    // load it hears of.
    CrashContext = MakeUnique<FCrashReportContext>(FGameCoreLibrary::GetProjectVersion(),
                                                   GameInstance ? GameInstance->GetWorld() : nullptr);
    ActiveWidgetChangedHandle = UUINavPCComponent::OnAnyActiveWidgetChanged.AddUObject(
        this, &UGameAnalyticsSubsystem::OnActiveWidgetChanged);
    // Each wave a combat room of this game spawns starts the wave's timing.
    WaveStartedHandle = FCombatRoomProgressEvents::OnAnyProgress().AddWeakLambda(
        this,
        [this](ACombatRoom* Room, ECombatRoomProgress Progress, int32 Wave)
        {
            (void)Wave;
            // The delegate is shared by all rooms in the process, so the game instance is compared
            // to keep out rooms of another game, such as a second play session in the editor.
            if (Progress == ECombatRoomProgress::WaveStarted && Room &&
                Room->GetGameInstance() == GetGameInstance())
            {
                OnWaveSpawned(Room);
            }
        });
    // The runs of this game's stage run: its start, and its end with the summary's run time.
    StageRunStartedHandle = UStageRunSubsystem::OnAnyRunStarted().AddWeakLambda(
        this,
        [this](UStageRunSubsystem& StageRun, FGameplayTag StageId)
        {
            // The stage run delegates are process-wide too, and each handler makes the same
            // comparison.
            if (StageRun.GetGameInstance() == GetGameInstance())
            {
                SendStageRunStart(StageId.GetTagName().ToString());
            }
        });
    StageRunEndedHandle = UStageRunSubsystem::OnAnyRunEnded().AddWeakLambda(
        this,
        [this](UStageRunSubsystem& StageRun, FGameplayTag StageId, EStageRunOutcome Outcome)
        {
            if (StageRun.GetGameInstance() == GetGameInstance())
            {
                // The run time of the last summary is passed on as the score of the progression
                // event.
                SendStageRunEnd(StageId.GetTagName().ToString(), Outcome,
                                StageRun.GetLastRunSummary().RunTime);
            }
        });
    ShopItemBoughtHandle = UStageRunSubsystem::OnAnyShopItemBought().AddWeakLambda(
        this,
        [this](UStageRunSubsystem& StageRun, const FString& ItemId, int32 Price)
        {
            if (StageRun.GetGameInstance() == GetGameInstance())
            {
                SendShopItemBought(ItemId, Price);
            }
        });
}

void UGameAnalyticsSubsystem::Deinitialize()
{
    UUINavPCComponent::OnAnyActiveWidgetChanged.Remove(ActiveWidgetChangedHandle);
    FCombatRoomProgressEvents::OnAnyProgress().Remove(WaveStartedHandle);
    WaveStartedHandle.Reset();
    UStageRunSubsystem::OnAnyRunStarted().Remove(StageRunStartedHandle);
    StageRunStartedHandle.Reset();
    UStageRunSubsystem::OnAnyRunEnded().Remove(StageRunEndedHandle);
    StageRunEndedHandle.Reset();
    UStageRunSubsystem::OnAnyShopItemBought().Remove(ShopItemBoughtHandle);
    ShopItemBoughtHandle.Reset();
    // A menu scan may still be waiting for the next tick and has no use once the subsystem shuts
    // down.
    FTSTicker::GetCoreTicker().RemoveTicker(UIScanTicker);
    UIScanTicker.Reset();
    // Destroying the context unbinds it from the engine's error delegates, so errors after this
    // point no longer write a report through it.
    CrashContext.Reset();
    // Only the subsystem that Instance points to may clear the shared state and end the session.
    // If another one has taken over, its session goes on.
    if (Instance.Get() == this)
    {
        bAnalyticsInitialised = false;
        Instance.Reset();
        if (IsModuleLoaded())
        {
            UGameAnalytics::EndSession();
        }
    }
    Super::Deinitialize();
}

// Makes free text fit for one part of an event id. The colon is not in the allowed set because it
// separates the parts, so " Room:1/a " becomes "Room_1_a". Blank text becomes "None", which means
// callers that want to skip blank names must test them beforehand.
FString UGameAnalyticsSubsystem::ToSafeEventId(const FString& Text)
{
    // The clip comes before the replacement, and each kept or replaced character adds at most one
    // to Out, so the result never exceeds 64.
    const FString Clipped = Trimmed(Text).Left(64);
    FString Out;
    for (int32 Index = 0; Index < Clipped.Len(); ++Index)
    {
        const unsigned char C = static_cast<unsigned char>(Clipped[Index]);
        const bool bAllowed = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') ||
                              C == ' ' || C == '-' || C == '_' || C == '.' || C == '(' || C == ')' ||
                              C == '!' || C == '?';
        if (bAllowed)
        {
            Out.AppendChar(Clipped[Index]);
            continue;
        }
        Out.AppendChar('_');
        // A character of several bytes becomes one "_".
        if (C >= 0xC0)
        {
            // Bytes of the form 10xxxxxx continue the character begun by the lead byte. For the
            // bytes 0xC3 0xA9 the first writes the underscore and the second is skipped here.
            while (Index + 1 < Clipped.Len() &&
                   (static_cast<unsigned char>(Clipped[Index + 1]) & 0xC0) == 0x80)
            {
                ++Index;
            }
        }
    }
    return Out.IsEmpty() ? FString(TEXT("None")) : Out;
}

// Reduces a widget's class name to a readable menu name: "WBP_PauseMenu_C" loses the class suffix
// and then the prefix and gives "PauseMenu". A null widget gives an empty name.
FString UGameAnalyticsSubsystem::GetUIName(const UObject* Widget)
{
    if (!Widget)
    {
        return FString();
    }
    FString Name = Widget->GetClass()->GetName();
    if (Name.EndsWith(TEXT("_C"), ESearchCase::CaseSensitive))
    {
        Name = Name.LeftChop(2);
    }
    for (const TCHAR* Prefix : {TEXT("WBP_"), TEXT("WB_"), TEXT("W_")})
    {
        if (Name.StartsWith(Prefix, ESearchCase::IgnoreCase))
        {
            // Returns after the first match, so one prefix at most is removed: "WBP_W_Map" becomes
            // "W_Map".
            return Name.RightChop(FString(Prefix).Len());
        }
    }
    return Name;
}

// The id is sent as it stands, so the caller has to run free text through ToSafeEventId first.
void UGameAnalyticsSubsystem::SendDesignEvent(const FString& EventId)
{
    if (Live())
    {
        Design(EventId);
    }
}

void UGameAnalyticsSubsystem::SendDesignEventWithValue(const FString& EventId, float Value)
{
    if (Live())
    {
        DesignValue(EventId, Value);
    }
}

void UGameAnalyticsSubsystem::SendActionEvent(const FString& ActionName)
{
    // Trimming serves only to detect a blank name; the event carries the text unchanged.
    if (Live() && bActionEventsEnabled && !Trimmed(ActionName).IsEmpty())
    {
        Design(ActionName);
    }
}

void UGameAnalyticsSubsystem::SendActionEventWithCount(const FString& ActionName, int32 Count)
{
    if (Live() && !Trimmed(ActionName).IsEmpty())
    {
        UE_LOG(LogGameAnalyticsSubsystem, Log, TEXT("On take Action: %s, Count  %f"), *ActionName,
               double(Count));
        DesignValue(ActionName, float(Count));
    }
}

void UGameAnalyticsSubsystem::SendTutorialAction(const FString& TutorialId)
{
    if (Live() && !Trimmed(TutorialId).IsEmpty())
    {
        Design(TEXT("design:tutorial:") + TutorialId);
    }
}

// The level id is trimmed but not passed through ToSafeEventId, and the second and third
// progression parts stay empty.
void UGameAnalyticsSubsystem::SendLevelStart(const FString& LevelId)
{
    if (Live() && !Trimmed(LevelId).IsEmpty())
    {
        UE_LOG(LogGameAnalyticsSubsystem, Log, TEXT("On level start %s"), *Trimmed(LevelId));
        Progression(EGAProgressionStatus::Start, Trimmed(LevelId), FString(), FString());
    }
}

void UGameAnalyticsSubsystem::SendLevelCompleted(const FString& LevelId, int32 TotalPlayTime,
                                                 int32 CutsceneTime)
{
    if (!Live())
    {
        return;
    }
    // The event carries the time played outside cutscenes.
    const int32 SentTotalTime = TotalPlayTime - CutsceneTime;
    UE_LOG(LogGameAnalyticsSubsystem, Log,
           TEXT("On level completed %s, total play time %d, cutscene time %d, SentTotalTime %d"), *LevelId,
           TotalPlayTime, CutsceneTime, SentTotalTime);
    SendActionEventWithCount(TEXT("TotalPlayTime"), SentTotalTime);
}

void UGameAnalyticsSubsystem::SendCombatRoomStart(const FString& LevelId, const FString& RoomId, int32 Wave)
{
    // Waves count from 1 here. The blank tests look at the raw ids because ToSafeEventId would
    // turn a blank one into "None" and the event would be sent anyway.
    if (Live() && Wave > 0 && !Trimmed(LevelId).IsEmpty() && !Trimmed(RoomId).IsEmpty())
    {
        Progression(EGAProgressionStatus::Start, ToSafeEventId(LevelId), ToSafeEventId(RoomId),
                    RoomWave(Wave));
    }
}

void UGameAnalyticsSubsystem::SendCombatRoomComplete(const FString& LevelId, const FString& RoomId,
                                                     int32 Wave, float TotalTime, float CutsceneTime)
{
    if (Live() && Wave > 0 && !Trimmed(LevelId).IsEmpty() && !Trimmed(RoomId).IsEmpty())
    {
        // The score is the time outside cutscenes, cut to whole numbers: 92.8 minus 10.5 is 82.3
        // and is sent as 82.
        ProgressionScore(EGAProgressionStatus::Complete, ToSafeEventId(LevelId), ToSafeEventId(RoomId),
                         RoomWave(Wave), int32(TotalTime - CutsceneTime));
    }
}

void UGameAnalyticsSubsystem::SendCombatRoomFail(const FString& LevelId, const FString& RoomId, int32 Wave,
                                                 float TotalTime, float CutsceneTime)
{
    if (Live() && Wave > 0 && !Trimmed(LevelId).IsEmpty() && !Trimmed(RoomId).IsEmpty())
    {
        ProgressionScore(EGAProgressionStatus::Fail, ToSafeEventId(LevelId), ToSafeEventId(RoomId),
                         RoomWave(Wave), int32(TotalTime - CutsceneTime));
    }
}

namespace
{
// All three ids must hold text before they are cleaned, as a blank one would otherwise be sent as
// "None".
bool BossStrings(const FString& LevelId, const FString& RoomId, const FString& BossId)
{
    return !Trimmed(LevelId).IsEmpty() && !Trimmed(RoomId).IsEmpty() && !Trimmed(BossId).IsEmpty();
}
} // namespace

void UGameAnalyticsSubsystem::SendBossStart(const FString& LevelId, const FString& RoomId,
                                            const FString& BossId)
{
    if (Live() && BossStrings(LevelId, RoomId, BossId))
    {
        // The boss id takes the third progression part, where a combat room puts its wave.
        Progression(EGAProgressionStatus::Start, ToSafeEventId(LevelId), ToSafeEventId(RoomId),
                    ToSafeEventId(BossId));
    }
}

void UGameAnalyticsSubsystem::SendBossComplete(const FString& LevelId, const FString& RoomId,
                                               const FString& BossId, float TotalTime, float CutsceneTime)
{
    if (Live() && BossStrings(LevelId, RoomId, BossId))
    {
        ProgressionScore(EGAProgressionStatus::Complete, ToSafeEventId(LevelId), ToSafeEventId(RoomId),
                         ToSafeEventId(BossId), int32(TotalTime - CutsceneTime));
    }
}

void UGameAnalyticsSubsystem::SendBossFail(const FString& LevelId, const FString& RoomId,
                                           const FString& BossId, float TotalTime, float CutsceneTime)
{
    if (Live() && BossStrings(LevelId, RoomId, BossId))
    {
        ProgressionScore(EGAProgressionStatus::Fail, ToSafeEventId(LevelId), ToSafeEventId(RoomId),
                         ToSafeEventId(BossId), int32(TotalTime - CutsceneTime));
    }
}

void UGameAnalyticsSubsystem::SendStageRunStart(const FString& StageId)
{
    // There is no blank test here, so a run without a stage id is sent under "None".
    if (Live())
    {
        Progression(EGAProgressionStatus::Start, TEXT("Run"), ToSafeEventId(StageId), FString());
    }
}

void UGameAnalyticsSubsystem::SendStageRunEnd(const FString& StageId, EStageRunOutcome Outcome, float Score)
{
    UGameAnalyticsSubsystem* Subsystem = Live();
    // An outcome of None is no result and sends nothing.
    if (!Subsystem || Outcome == EStageRunOutcome::None)
    {
        return;
    }
    // Giving up causes no death signal to close the wave, so it is closed as lost here. Without a
    // wave in progress the call returns without sending.
    if (Outcome == EStageRunOutcome::Abandoned)
    {
        // The wave being fought ends with the run.
        SendCombatRoomDuration(Subsystem->CurrentCombatRoom.Get(), Subsystem->CurrentWaveIndex, false);
    }
    // Only Victory counts as complete; every other outcome that gets here, including an abandoned
    // run, is a fail.
    const EGAProgressionStatus Status =
        Outcome == EStageRunOutcome::Victory ? EGAProgressionStatus::Complete : EGAProgressionStatus::Fail;
    // Rounds to the nearest whole number, unlike the room and boss scores, which are cut: 83.5
    // becomes 84 and 83.4 becomes 83.
    ProgressionScore(Status, TEXT("Run"), ToSafeEventId(StageId), FString(), int32(std::floor(Score + 0.5f)));
}

void UGameAnalyticsSubsystem::SendTutorialStart(const FString& TutorialId)
{
    if (Live() && !Trimmed(TutorialId).IsEmpty())
    {
        Progression(EGAProgressionStatus::Start, TEXT("Demo_Tutorial"), TutorialId, FString());
        // Broadcast under the same condition as the event, so listeners hear nothing for a blank
        // id or while the subsystem is not live.
        OnAnyTutorialRunSent().Broadcast(TutorialId, ETutorialRunStep::Started, 0);
    }
}

void UGameAnalyticsSubsystem::SendTutorialComplete(const FString& TutorialId, float TotalTime)
{
    if (Live() && !Trimmed(TutorialId).IsEmpty())
    {
        // The listeners get the same whole number as the event, with the fraction cut off in both
        // places.
        ProgressionScore(EGAProgressionStatus::Complete, TEXT("Demo_Tutorial"), TutorialId, FString(),
                         int32(TotalTime));
        OnAnyTutorialRunSent().Broadcast(TutorialId, ETutorialRunStep::Completed, int32(TotalTime));
    }
}

void UGameAnalyticsSubsystem::SendTutorialFail(const FString& TutorialId, float TotalTime)
{
    if (Live() && !Trimmed(TutorialId).IsEmpty())
    {
        ProgressionScore(EGAProgressionStatus::Fail, TEXT("Demo_Tutorial"), TutorialId, FString(),
                         int32(TotalTime));
        OnAnyTutorialRunSent().Broadcast(TutorialId, ETutorialRunStep::Failed, int32(TotalTime));
    }
}

FOnTutorialRunSent& UGameAnalyticsSubsystem::OnAnyTutorialRunSent()
{
    // Created on first use, so code that binds during static initialisation can call this before
    // the rest of the file is initialised.
    static FOnTutorialRunSent Sent;
    return Sent;
}

void UGameAnalyticsSubsystem::SendArenaStart(const UObject* WorldContextObject)
{
    // Uses Instance because this only records state. While the flag is set, GetAreaId names the
    // area "Arena" for players outside a combat room. A second start without an end restarts the
    // clock.
    if (UGameAnalyticsSubsystem* Subsystem = Instance.Get())
    {
        Subsystem->bArenaActive = true;
        Subsystem->ArenaStartTime = WorldTime(WorldContextObject);
    }
}

void UGameAnalyticsSubsystem::SendArenaEnd(const UObject* WorldContextObject, int32 WaveReached,
                                           int32 TotalScore)
{
    UGameAnalyticsSubsystem* Subsystem = Instance.Get();
    // An end without a start is ignored, so calling this twice sends one set of values.
    if (!Subsystem || !Subsystem->bArenaActive)
    {
        return;
    }
    // Cleared before the analytics check, so the arena is over even when nothing can be sent.
    Subsystem->bArenaActive = false;
    if (!bAnalyticsInitialised)
    {
        return;
    }
    DesignValue(TEXT("Arena:End:WaveReached"), float(WaveReached));
    DesignValue(TEXT("Arena:End:DurationSeconds"),
                float(WorldTime(WorldContextObject) - Subsystem->ArenaStartTime));
    DesignValue(TEXT("Arena:End:TotalScore"), float(TotalScore));
}

void UGameAnalyticsSubsystem::SendCharmPicked(const FString& CharmName)
{
    if (Live())
    {
        Design(FString::Printf(TEXT("RogueliteChoice:CharmPicked:%s"), *ToSafeEventId(CharmName)));
    }
}

void UGameAnalyticsSubsystem::SendShopItemBought(const FString& ItemId, int32 Price)
{
    if (Live())
    {
        // The price is part of the event id, not its value: an item "Potion" for 30 gives
        // "Shop:ItemBought:Potion:30".
        Design(FString::Printf(TEXT("Shop:ItemBought:%s:%d"), *ToSafeEventId(ItemId), Price));
    }
}

// Returns false when the menu is already listed, ignoring case. The first opening time then stands
// and no second event is sent.
bool UGameAnalyticsSubsystem::OpenMenu(UGameAnalyticsSubsystem& Subsystem, const FString& Name)
{
    for (const auto& Pair : Subsystem.OpenUIStartTimes)
    {
        if (Pair.Key.Equals(Name, ESearchCase::IgnoreCase))
        {
            return false;
        }
    }
    Subsystem.OpenUIStartTimes.Add(Name, Now());
    Design(FString::Printf(TEXT("UI:Open:%s"), *ToSafeEventId(Name)));
    return true;
}

bool UGameAnalyticsSubsystem::CloseMenu(UGameAnalyticsSubsystem& Subsystem, const FString& Name)
{
    for (const auto& Pair : Subsystem.OpenUIStartTimes)
    {
        if (Pair.Key.Equals(Name, ESearchCase::IgnoreCase))
        {
            const double Opened = Pair.Value;
            // Pair refers to an entry of the map, so time and key are copied before Remove
            // destroys it. The return afterwards matters as well, since the loop must not go on
            // over a changed map.
            const FString Key = Pair.Key;
            Subsystem.OpenUIStartTimes.Remove(Key);
            DesignValue(FString::Printf(TEXT("UI:Close:%s"), *ToSafeEventId(Name)), float(Now() - Opened));
            return true;
        }
    }
    return false;
}

void UGameAnalyticsSubsystem::NotifyUIOpened(const FString& Name)
{
    // Shares the list of open menus with the scan, so a menu announced both by name and by the
    // scan is opened once.
    if (UGameAnalyticsSubsystem* Subsystem = Live())
    {
        OpenMenu(*Subsystem, Name);
    }
}

void UGameAnalyticsSubsystem::NotifyUIClosed(const FString& Name)
{
    if (UGameAnalyticsSubsystem* Subsystem = Live())
    {
        CloseMenu(*Subsystem, Name);
    }
}

void UGameAnalyticsSubsystem::OnActiveWidgetChanged(UUINavWidget*, UUINavWidget* Current)
{
    // Menus here are top-level widgets: a menu is its own outermost parent.
    CurrentNavRoot = Current;
    // Several widget changes before the next tick share one scan, which then sees only the last
    // CurrentNavRoot. Brief switches in between produce no events.
    if (UIScanTicker.IsValid())
    {
        return;
    }
    UIScanTicker =
        FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateWeakLambda(this,
                                                                               [this](float)
                                                                               {
                                                                                   // Cleared before the scan, so a change during the
                                                                                   // scan can schedule another one. Returning false
                                                                                   // then removes this ticker.
                                                                                   UIScanTicker.Reset();
                                                                                   ScanOpenMenus();
                                                                                   return false;
                                                                               }));
}

// Rebuilds the list of open menus and compares it with that of the previous scan. An Options menu
// opened from Pause gives both names, so only Options is reported as opened and Pause keeps its
// start time.
void UGameAnalyticsSubsystem::ScanOpenMenus()
{
    // The chain of open menus: the active one, then each menu it returns to, while on screen.
    TArray<FString> Names;
    for (UUINavWidget* Menu = CurrentNavRoot.Get(); Menu;)
    {
        const FString Name = GetUIName(Menu);
        // A name seen before ends the walk, which also stops it from running forever when parent
        // links form a loop.
        if (Names.ContainsByPredicate([&Name](const FString& Other)
                                      { return Other.Equals(Name, ESearchCase::IgnoreCase); }))
        {
            break;
        }
        Names.Add(Name);
        // A menu outside the viewport is still listed itself, but its parent is not followed.
        Menu = Menu->IsInViewport() ? Menu->ParentWidget : nullptr;
    }
    if (bAnalyticsInitialised)
    {
        // Menus that left are closed before new ones open, so on a switch the close event goes out
        // first.
        for (const FString& Name : OpenUINames)
        {
            if (!Names.Contains(Name))
            {
                CloseMenu(*this, Name);
            }
        }
        for (const FString& Name : Names)
        {
            if (!OpenUINames.Contains(Name))
            {
                OpenMenu(*this, Name);
            }
        }
    }
    // Stored even when analytics are off, so the next scan compares against what was really open.
    OpenUINames = Names;
}

// Reports a press that missed its hit, as attempts without a success. A defend press could have
// become a deflect or a block, so it counts as an attempt at both.
void UGameAnalyticsSubsystem::SendLateDefenceAttempt(const FString& AreaId, const FString& EnemyId,
                                                     bool bDodge)
{
    if (!Live())
    {
        return;
    }
    auto Combat = [&](const TCHAR* Kind, const TCHAR* Result)
    { Design(FString::Printf(TEXT("Combat:%s:%s:%s:%s"), *AreaId, *EnemyId, Kind, Result)); };
    if (bDodge)
    {
        Combat(TEXT("PerfectDodge"), TEXT("Attempt"));
        return;
    }
    Combat(TEXT("Deflect"), TEXT("Attempt"));
    Combat(TEXT("Block"), TEXT("Attempt"));
}

// Stamps the press for hits still to come, then matches it with a hit that already landed
// undefended. With a window of 0.2 seconds and a hit at 10.0, a press at 10.15 counts as an
// attempt and one at 10.3 does not.
void UGameAnalyticsSubsystem::HandleLatePress(bool bDodge)
{
    const double Time = Now();
    (bDodge ? LastDodgePressTime : LastDefendPressTime) = Time;
    if (PendingUndefendedHit.bPending && Time - PendingUndefendedHit.Time <= DefendPressAfterHitSeconds)
    {
        SendLateDefenceAttempt(PendingUndefendedHit.AreaId, PendingUndefendedHit.EnemyId, bDodge);
    }
    // Cleared in either case, so one hit is answered by at most one press.
    PendingUndefendedHit = FPendingHit();
}

void UGameAnalyticsSubsystem::RecordDodgePress()
{
    if (UGameAnalyticsSubsystem* Subsystem = Instance.Get())
    {
        Subsystem->HandleLatePress(true);
    }
}

void UGameAnalyticsSubsystem::RecordDefendPress()
{
    if (UGameAnalyticsSubsystem* Subsystem = Instance.Get())
    {
        Subsystem->HandleLatePress(false);
    }
}

void UGameAnalyticsSubsystem::SkipNextDefenceEvent()
{
    if (UGameAnalyticsSubsystem* Subsystem = Instance.Get())
    {
        // A one-shot flag: the next call of OnPlayerHitResolved consumes it, whatever that hit
        // turns out to be.
        Subsystem->bSkipNextDefenceEvent = true;
    }
}

void UGameAnalyticsSubsystem::RecordUndefendedHit(const FString& AreaId, const FString& EnemyId)
{
    if (UGameAnalyticsSubsystem* Subsystem = Instance.Get())
    {
        // Replaces a hit that is still waiting, so only the latest one can be matched with a late
        // press.
        Subsystem->PendingUndefendedHit = FPendingHit{true, Now(), AreaId, EnemyId};
    }
}

bool UGameAnalyticsSubsystem::IsRecentPress(double PressTime, double Time) const
{
    // A negative press time never counts as recent. With a window of 0.3 seconds, a press at 5.0
    // is recent for a hit at 5.2 but not for one at 5.4.
    return PressTime >= 0.0 && Time - PressTime <= DefendPressBeforeHitSeconds;
}

// Counts defence attempts and successes for a hit by an enemy. Hits with a clear defence result
// are reported at once; for others it looks back for a recent press or leaves the hit waiting for
// HandleLatePress.
void UGameAnalyticsSubsystem::OnPlayerHitResolved(const ACharacterPlayerBase* Player,
                                                  const DamageProperty& Damage, const DamageResult& Result)
{
    UGameAnalyticsSubsystem* Subsystem = Instance.Get();
    if (!Subsystem)
    {
        return;
    }
    const bool bSkip = Subsystem->bSkipNextDefenceEvent;
    // Read and cleared before the tests below, so a hit that is not counted uses up the flag too.
    Subsystem->bSkipNextDefenceEvent = false;
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Damage.DamageOwner.Get());
    // These hits return early and leave a waiting undefended hit in place.
    if (bSkip || !IsValid(Enemy) || Result.bIsIntercepted)
    {
        return;
    }
    const FString Area = Subsystem->GetAreaId(Player);
    const FString EnemyId = ToSafeEventId(Enemy->GetCharacterConfigID().ToString());
    auto Combat = [&](const TCHAR* Kind, const TCHAR* Outcome)
    {
        if (Live())
        {
            Design(FString::Printf(TEXT("Combat:%s:%s:%s:%s"), *Area, *EnemyId, Kind, Outcome));
        }
    };
    switch (Result.Resolve)
    {
    // The same press could have ended in a block or a deflect, so both get an attempt and only the
    // actual result gets the success.
    case EDamageResolve::Blocked:
        Combat(TEXT("Deflect"), TEXT("Attempt"));
        Combat(TEXT("Block"), TEXT("Attempt"));
        Combat(TEXT("Block"), TEXT("Success"));
        break;
    case EDamageResolve::Deflected:
    case EDamageResolve::Parried:
        Combat(TEXT("Deflect"), TEXT("Attempt"));
        Combat(TEXT("Block"), TEXT("Attempt"));
        Combat(TEXT("Deflect"), TEXT("Success"));
        break;
    case EDamageResolve::DodgePerfect:
        Combat(TEXT("PerfectDodge"), TEXT("Attempt"));
        Combat(TEXT("PerfectDodge"), TEXT("Success"));
        break;
    // A broken guard was still a defend press, so both attempts count but neither succeeds.
    case EDamageResolve::GuardBreak:
    case EDamageResolve::GuardBreakRebound:
        Combat(TEXT("Deflect"), TEXT("Attempt"));
        Combat(TEXT("Block"), TEXT("Attempt"));
        break;
    default:
    {
        const double Time = Now();
        const bool bDodgeRecent = Subsystem->IsRecentPress(Subsystem->LastDodgePressTime, Time);
        const bool bDefendRecent = Subsystem->IsRecentPress(Subsystem->LastDefendPressTime, Time);
        // When both presses are recent the later one is taken as the player's answer, and a tie
        // goes to the dodge.
        if (bDodgeRecent &&
            (!bDefendRecent || Subsystem->LastDodgePressTime >= Subsystem->LastDefendPressTime))
        {
            SendLateDefenceAttempt(Area, EnemyId, true);
        }
        else if (bDefendRecent)
        {
            SendLateDefenceAttempt(Area, EnemyId, false);
        }
        else
        {
            // No press came before the hit, so it is kept for one that may follow. The return
            // skips the clearing at the end, which would erase it again.
            Subsystem->PendingUndefendedHit = FPendingHit{true, Time, Area, EnemyId};
            return;
        }
        break;
    }
    }
    // This hit has been settled, so an older one still waiting must not be matched with a later
    // press.
    Subsystem->PendingUndefendedHit = FPendingHit();
}

namespace
{
// The enemy a hit on the player is counted against, and the actor that carried it (a projectile
// or a bomb; null for the enemy's own attack).
struct FDamageAttacker
{
    const ACharacterAIBase* Enemy = nullptr;
    const AActor* Carrier = nullptr;
};

// Looks for the enemy in two steps: the damage owner first, then the owner of a bomb that carried
// the hit. Enemy stays null when neither is an enemy, and OnPlayerDamaged then sends nothing.
FDamageAttacker FindDamageAttacker(const DamageProperty& Damage)
{
    FDamageAttacker Found;
    // The projectile takes precedence; the damage source stands in when there is none.
    Found.Carrier = Damage.ProjectileDamageActor.IsValid() ? Damage.ProjectileDamageActor.Get()
                                                           : Damage.DamageSource.Get();
    if (const ACharacterAIBase* Owner = Cast<ACharacterAIBase>(Damage.DamageOwner.Get()))
    {
        Found.Enemy = Owner;
        return Found;
    }
    // A bomb is an actor, never a pawn, so its owner is the enemy that threw it.
    if (const ABomb* Bomb = Cast<ABomb>(Found.Carrier))
    {
        Found.Enemy = Cast<ACharacterAIBase>(Bomb->GetOwner());
    }
    return Found;
}

// Prefers the name of the attack animation and falls back to the carrier's class, where
// "BP_Arrow_C" becomes "BP_Arrow". Empty when the hit has neither.
FString AttackName(const DamageProperty& Damage, const AActor* Carrier)
{
    if (const UObject* Attack = Damage.SourceAnimation.Get())
    {
        return Attack->GetName();
    }
    if (!Carrier)
    {
        return FString();
    }
    FString ClassName = Carrier->GetClass()->GetName();
    ClassName.RemoveFromEnd(TEXT("_C"));
    return ClassName;
}
} // namespace

void UGameAnalyticsSubsystem::OnPlayerDamaged(const ACharacterPlayerBase* Player,
                                              const DamageProperty& Damage, bool bLethal)
{
    UGameAnalyticsSubsystem* Subsystem = Live();
    // Raw hit-point damage is left out of the combat events.
    if (!Subsystem || !Player || Damage.bIsRawHitPointDamage)
    {
        return;
    }
    const FDamageAttacker Attacker = FindDamageAttacker(Damage);
    if (!Attacker.Enemy)
    {
        return;
    }
    const FString Attack = AttackName(Damage, Attacker.Carrier);
    // Tested before ToSafeEventId, which would turn the empty name into "None" and let the event
    // through.
    if (Attack.IsEmpty())
    {
        return;
    }
    Design(FString::Printf(TEXT("Combat:%s:%s:%s:%s"), *Subsystem->GetAreaId(Player),
                           *ToSafeEventId(Attacker.Enemy->GetCharacterConfigID().ToString()),
                           *ToSafeEventId(Attack), bLethal ? TEXT("True") : TEXT("False")));
}

void UGameAnalyticsSubsystem::SendIgniteSkillUsage(const UIgniteSkillInfo* SkillInfo, int32 RepeatCount)
{
    // Only a repeat count of 0 is sent, so the repeats of one use do not add to its count.
    if (Live() && SkillInfo && RepeatCount == 0)
    {
        Design(FString::Printf(TEXT("SkillUsage:%s"), *SkillName(*SkillInfo)));
    }
}

void UGameAnalyticsSubsystem::SendInstantSkillUsage(const UInstantSkillInfo* SkillInfo, bool bCracked)
{
    if (Live() && SkillInfo)
    {
        Design(FString::Printf(TEXT("SkillUsage:%s:%s"), *SkillName(*SkillInfo),
                               bCracked ? TEXT("True") : TEXT("False")));
    }
}

// A combat room takes precedence over a running arena, and "None" stands for neither. The combat
// and revive events share this area part.
FString UGameAnalyticsSubsystem::GetAreaId(const ACharacterPlayerBase* Player) const
{
    if (const ACombatRoom* Room = Player ? Player->GetCurrentCombatRoomController() : nullptr)
    {
        return ToSafeEventId(Room->GetCombatRoomUniqueID().ToString());
    }
    return bArenaActive ? FString(TEXT("Arena")) : FString(TEXT("None"));
}

void UGameAnalyticsSubsystem::SendReviveChoice(const ACharacterPlayerBase* Player, bool bUsed)
{
    UGameAnalyticsSubsystem* Subsystem = Live();
    if (!Subsystem)
    {
        return;
    }
    UGameInstance* GameInstance = Subsystem->GetGameInstance();
    const UStageRunSubsystem* StageRun =
        GameInstance ? GameInstance->GetSubsystem<UStageRunSubsystem>() : nullptr;
    const FString Stage = StageRun ? ToSafeEventId(StageRun->GetCurrentStageId().GetTagName().ToString())
                                   : FString(TEXT("None"));
    const ACombatRoom* Room = Player ? Player->GetCurrentCombatRoomController() : nullptr;
    // The room counts waves from 0 and the event from 1, so index 2 is sent as "3".
    const FString Wave =
        Room ? FString::Printf(TEXT("%d"), Room->GetCurrentWaveIndex() + 1) : FString(TEXT("None"));
    Design(FString::Printf(TEXT("ReviveChoice:%s:%s:%s:%s"), *Stage, *Subsystem->GetAreaId(Player), *Wave,
                           bUsed ? TEXT("Used") : TEXT("Declined")));
}

void UGameAnalyticsSubsystem::SetCrashRoomLine(const FString& RoomLine)
{
    // The context exists only between Initialize and Deinitialize; outside that time the line is
    // dropped.
    if (CrashContext)
    {
        CrashContext->SetRoomLine(RoomLine);
    }
}

void UGameAnalyticsSubsystem::OnWaveSpawned(ACombatRoom* Room)
{
    UGameAnalyticsSubsystem* Subsystem = Instance.Get();
    if (!Subsystem || !Room)
    {
        return;
    }
    // Starts the timing of a wave. A wave still marked as current is replaced without a result
    // being sent for it.
    Subsystem->CurrentCombatRoom = Room;
    Subsystem->CurrentWaveIndex = Room->GetCurrentWaveIndex();
    // The text begins with a space because the crash report prints it directly behind the level
    // name.
    Subsystem->SetCrashRoomLine(FString::Printf(TEXT(" Room=%s Wave=%d"),
                                                *ToSafeEventId(Room->GetCombatRoomUniqueID().ToString()),
                                                Subsystem->CurrentWaveIndex + 1));
    Subsystem->WaveStartTime = WorldTime(Room);
    // The cutscene total is a running sum, so its value at the start is needed to tell how much of
    // it falls within this wave.
    Subsystem->WaveStartCutsceneTime = TotalCutsceneTime(Room);
}

void UGameAnalyticsSubsystem::OnCombatRoomStateEntered(ACombatRoom* Room, ECombatRoomState State,
                                                       int32 WaveIndex)
{
    UGameAnalyticsSubsystem* Subsystem = Instance.Get();
    if (!Subsystem)
    {
        return;
    }
    if (State == ECombatRoomState::EndWave)
    {
        // Reaching the end of a wave counts as a win, with the index from the signal rather than
        // the stored one.
        SendCombatRoomDuration(Room, WaveIndex, true);
    }
    else if (State == ECombatRoomState::EndCombatRoom)
    {
        Subsystem->SetCrashRoomLine(FString());
    }
}

void UGameAnalyticsSubsystem::OnCombatRoomReset(ACombatRoom* Room)
{
    UGameAnalyticsSubsystem* Subsystem = Instance.Get();
    if (!Subsystem)
    {
        return;
    }
    // Forgets the wave without sending a result, but only if it belongs to the room being reset.
    // The crash line is cleared for any room.
    if (Room && Subsystem->CurrentCombatRoom.Get() == Room)
    {
        Subsystem->CurrentCombatRoom.Reset();
    }
    Subsystem->SetCrashRoomLine(FString());
}

void UGameAnalyticsSubsystem::OnPlayerDied(ACharacterPlayerBase* Player)
{
    UGameAnalyticsSubsystem* Subsystem = Instance.Get();
    if (!Subsystem || !Player)
    {
        return;
    }
    if (ACombatRoom* Room = Player->GetCurrentCombatRoomController())
    {
        // The wave index is the one stored at the spawn. If the player's room is not the one being
        // timed, SendCombatRoomDuration sends nothing.
        SendCombatRoomDuration(Room, Subsystem->CurrentWaveIndex, false);
    }
}

// Ends the timing of the current wave and sends its length without cutscenes. Wins, deaths and
// abandoned runs all come through here.
void UGameAnalyticsSubsystem::SendCombatRoomDuration(ACombatRoom* Room, int32 WaveIndex, bool bWon)
{
    UGameAnalyticsSubsystem* Subsystem = Instance.Get();
    if (!Subsystem || !Room || Subsystem->CurrentCombatRoom.Get() != Room)
    {
        return;
    }
    // Cleared first so that a wave gets a single result: a death just after the win finds no
    // current room and sends nothing.
    Subsystem->CurrentCombatRoom.Reset();
    const double Elapsed = WorldTime(Room) - Subsystem->WaveStartTime;
    const double InCutscenes = double(TotalCutsceneTime(Room)) - double(Subsystem->WaveStartCutsceneTime);
    // A wave from 100 to 190 whose cutscene total grew from 20 to 35 lasts 90 minus 15, so 75. A
    // negative difference is raised to 0.
    const double Duration = Elapsed - InCutscenes > 0.0 ? Elapsed - InCutscenes : 0.0;
    // Checked after the wave has been closed, so the state is settled even when no event can be
    // sent.
    if (!bAnalyticsInitialised)
    {
        return;
    }
    // The index is raised by one to count from 1: the first wave of "RoomA" gives
    // "CombatRoom_Duration:RoomA:1:Win".
    DesignValue(FString::Printf(TEXT("CombatRoom_Duration:%s:%d:%s"),
                                *ToSafeEventId(Room->GetCombatRoomUniqueID().ToString()), WaveIndex + 1,
                                bWon ? TEXT("Win") : TEXT("Lose")),
                float(Duration));
}
