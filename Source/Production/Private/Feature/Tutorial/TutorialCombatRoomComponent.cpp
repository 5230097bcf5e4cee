/*
 * Ties tutorials to the waves of a combat room. Room updates pick an entry of TutorialWaveData by
 * wave index, wait out its delay, then open a guide, a tip, a guide followed by a tip, or a dark
 * overlay; the end of the wave closes it again. CurrentTutorialWave links these steps: scheduling
 * sets it, and showing, closing and fading out look up their entry through it. An overlay can also
 * slow time until the ignite input is pressed, with bFrozen pairing the slowdown with its undo.
 * EndPlay unwinds timers, widgets, bindings and the slowdown.
 */
#include "Feature/Tutorial/TutorialCombatRoomComponent.h"

#include "Blueprint/GameViewportSubsystem.h"
#include "Blueprint/UserWidget.h"
#include "Components/Border.h"
#include "Data/DataTable.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerHUD.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogTutorialCombatRoom, Log, All);

namespace
{
// Serves both as the fade timer's interval and as the time added per tick, so the two stay in
// step: a fade of 0.5 s takes about 30 ticks.
constexpr float FadeStep = 1.0f / 60.0f;
// The player HUD stays this long while an overlay waits to be closed.
constexpr float HUDHoldWithoutDuration = 3600.0f;

// Adding a half before flooring sends ties upwards: 2.5 gives 3, and -2.5 gives -2.
int32 RoundHalfUp(float Value)
{
    return FMath::FloorToInt(Value + 0.5f);
}
} // namespace

IMPLEMENT_ENUM(ETutorialType, "/Script/Production")
{
    Enum.Value(ETutorialType::Guide, "Guide");
    Enum.Value(ETutorialType::Tip, "Tip");
    Enum.Value(ETutorialType::GuideThenTip, "GuideThenTip");
    Enum.Value(ETutorialType::DarkOverlay, "DarkOverlay");
}

IMPLEMENT_STRUCT(TutorialTipData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TextData);
    REFLECT_PROPERTY(Struct, Duration);
    REFLECT_PROPERTY(Struct, bShouldCheckBeforeTriggered);
    REFLECT_PROPERTY(Struct, bShouldSaveAfterTriggered);
    REFLECT_PROPERTY(Struct, bForceHide);
    REFLECT_PROPERTY(Struct, bIgnoreTutorialSetting);
}

IMPLEMENT_STRUCT(TutorialDarkOverlayData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, OverlayWidgetClass);
    REFLECT_PROPERTY(Struct, OverlayColor);
    REFLECT_PROPERTY(Struct, ViewportZOrder);
    REFLECT_PROPERTY(Struct, bFreezeUntilIgnite);
    REFLECT_PROPERTY(Struct, FreezeWorldTimeDilation);
    REFLECT_PROPERTY(Struct, FreezeBlendInTime);
    REFLECT_PROPERTY(Struct, Duration);
    REFLECT_PROPERTY(Struct, FadeInTime);
    REFLECT_PROPERTY(Struct, FadeOutTime);
    REFLECT_PROPERTY(Struct, bOverrideHP);
    REFLECT_PROPERTY(Struct, HPPercent);
    REFLECT_PROPERTY(Struct, bOverrideQi);
    REFLECT_PROPERTY(Struct, QiPercent);
    REFLECT_PROPERTY(Struct, bOverrideIgnite);
    REFLECT_PROPERTY(Struct, IgnitePercent);
}

IMPLEMENT_STRUCT(TutorialWaveData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TutorialType);
    REFLECT_PROPERTY(Struct, TutorialFlag);
    REFLECT_PROPERTY(Struct, DelayTutorialShowTime);
    REFLECT_PROPERTY(Struct, TutorialDataTable);
    REFLECT_PROPERTY(Struct, TutorialGuide);
    REFLECT_PROPERTY(Struct, TutorialTip);
    REFLECT_PROPERTY(Struct, bIgnoreTutorialSetting);
    REFLECT_PROPERTY(Struct, DarkOverlay);
}

IMPLEMENT_CLASS(UTutorialCombatRoomComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, OwnerCombatRoom, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CombatRoomData, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialWaveData, Edit);
    REFLECT_PROPERTY(Class, OverlayWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ViewportContent);
    REFLECT_FUNCTION(Class, OnCombatRoomUpdate, {"Status", "Wave"});
    REFLECT_FUNCTION(Class, ShowTutorialTipAfterGuide, {});
    REFLECT_FUNCTION(Class, OnIgniteInputPressed, {"Instance"});
}

// An owner that is not a combat room leaves the component idle, because no update is ever
// subscribed to.
void UTutorialCombatRoomComponent::BeginPlay()
{
    Super::BeginPlay();
    ACombatRoom* Room = Cast<ACombatRoom>(GetOwner());
    if (!Room)
    {
        return;
    }
    OwnerCombatRoom = Room;
    // This copy stays usable after the room has dropped its own spawn waves, which the wave count
    // in OnCombatRoomUpdate depends on.
    CombatRoomData = Room->CombatRoomData;
    // Looked up once, here. Later steps reach the controller through this pointer and do nothing
    // when it is null.
    PlayerCharacter = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    Room->OnCombatRoomUpdate.AddUniqueDynamic(this, &UTutorialCombatRoomComponent::OnCombatRoomUpdate);
}

void UTutorialCombatRoomComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    // A passed room destroys itself before it reports its end: its wave's tutorial goes with it.
    if (TutorialWaveData.Contains(CurrentTutorialWave))
    {
        CloseWaveTutorial();
    }
    // Closing the wave unfreezes just when its entry is a dark overlay, so this call covers the
    // other cases. It returns at once if nothing is frozen.
    Unfreeze();
    // Timers are cleared after CloseWaveTutorial because closing an overlay starts a fade-out
    // timer. That fade must not run on here; RemoveOverlayWidget takes the widget away at once
    // instead.
    if (UWorld* World = GetWorld())
    {
        FTimerManager& Timers = World->GetTimerManager();
        Timers.ClearTimer(ShowDelayTimer);
        Timers.ClearTimer(OverlayDurationTimer);
        Timers.ClearTimer(FadeTimer);
    }
    RemoveOverlayWidget();
    if (UWidgetTutorialDetail* Guide = GuideWidget.Get())
    {
        // The guide widget can outlive this component, so its closed event must not keep a binding
        // to it.
        Guide->OnGuideClosed.Remove(GuideClosedHandle);
    }
    GuideWidget.Reset();
    Super::EndPlay(EndPlayReason);
    if (ACombatRoom* Room = OwnerCombatRoom.Get())
    {
        Room->OnCombatRoomUpdate.RemoveDynamic(this, &UTutorialCombatRoomComponent::OnCombatRoomUpdate);
    }
}

// Starting the room schedules entry 0. A room with one wave closes its tutorial on EndCombatRoom;
// a room with more closes on each EndWave and schedules the next index. With three waves, the end
// of wave 0 closes entry 0 and schedules entry 1, while the end of wave 2 asks for entry 3, which
// does nothing unless the map holds one. The room is fetched with Get(true) so that one already
// marked for destruction still counts.
void UTutorialCombatRoomComponent::OnCombatRoomUpdate(ECombatRoomState Status, int32 Wave)
{
    // A passed room is already on its way out (destroyed) when it reports its end.
    const ACombatRoom* Room = OwnerCombatRoom.Get(true);
    if (!Room)
    {
        return;
    }
    if (Status == ECombatRoomState::StartCombatRoom)
    {
        ScheduleWaveTutorial(0);
        return;
    }
    // A room reports its end after letting its spawn waves go (and as wave -1): the wave list copied
    // at begin play counts them then, and the wave that ended is the only one.
    const int32 WaveCount =
        Room->SpawnWaves.Num() > 0 ? Room->SpawnWaves.Num() : CombatRoomData.WaveList.Num();
    if (WaveCount == 1 && Status == ECombatRoomState::EndCombatRoom)
    {
        // The end report can carry wave -1, which is mapped to key 0, the single wave's entry.
        if (TutorialWaveData.Contains(Wave >= 0 ? Wave : 0))
        {
            CloseWaveTutorial();
        }
    }
    else if (WaveCount >= 2 && Status == ECombatRoomState::EndWave)
    {
        // An ended wave without an entry closes nothing. CurrentTutorialWave may still name an
        // earlier wave then, whose tutorial was closed when that wave ended.
        if (TutorialWaveData.Contains(Wave))
        {
            CloseWaveTutorial();
        }
        ScheduleWaveTutorial(Wave + 1);
    }
}

void UTutorialCombatRoomComponent::ScheduleWaveTutorial(int32 Index)
{
    const ::TutorialWaveData* Entry = TutorialWaveData.Find(Index);
    // Leaving before CurrentTutorialWave changes keeps the last scheduled entry current when a
    // wave has no tutorial.
    if (!Entry)
    {
        return;
    }
    CurrentTutorialWave = Index;
    float Delay = Entry->DelayTutorialShowTime;
    if (CombatRoomData.WaveList.IsValidIndex(Index))
    {
        const ::Wave& Wave = CombatRoomData.WaveList[Index];
        // The gaps between spawns are what counts, one fewer than the spawns: five spawns 0.5 s
        // apart take 4 * 0.5 = 2 s, so a tutorial delay of 1 s becomes 3 s. A single spawn adds
        // nothing.
        if (Wave.SpawnDelay > 0.0f && Wave.SpawnParameters.Num() > 0)
        {
            // Wait for the wave's staggered spawns.
            Delay += static_cast<float>(Wave.SpawnParameters.Num() - 1) * Wave.SpawnDelay;
        }
    }
    else
    {
        UE_LOG(
            LogTutorialCombatRoom, Warning,
            TEXT(
                "%s: the tutorial of wave %d has no wave in the room data; it shows without the spawn delay"),
            *GetNameSafe(GetOwner()), Index);
    }
    UWorld* World = GetWorld();
    // A timer set with a rate of zero is cleared rather than fired, so an entry without delay has
    // to be shown by the direct call below.
    if (Delay > 0.0f && World)
    {
        World->GetTimerManager().SetTimer(ShowDelayTimer, this,
                                          &UTutorialCombatRoomComponent::ShowWaveTutorial, Delay, false);
        return;
    }
    ShowWaveTutorial();
}

// True while the delay of a scheduled tutorial is counting down. A tutorial shown without delay
// does not pass through this state.
bool UTutorialCombatRoomComponent::IsShowPending() const
{
    const UWorld* World = GetWorld();
    return World && World->GetTimerManager().IsTimerActive(ShowDelayTimer);
}

// Resolved through the character at each call, so a change of controller is followed. A non-null
// result also proves that PlayerCharacter is valid, which ShowDarkOverlay relies on.
AControllerPlayerBase* UTutorialCombatRoomComponent::GetPlayerController() const
{
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    return Player ? Cast<AControllerPlayerBase>(Player->GetController()) : nullptr;
}

// Returns a pointer into the map, or null if the current wave has no entry. It must not be kept
// across changes to TutorialWaveData.
const ::TutorialWaveData* UTutorialCombatRoomComponent::GetCurrentWaveData() const
{
    return TutorialWaveData.Find(CurrentTutorialWave);
}

// One delegate shared by all components, created on first use. Listeners hear the tutorials of
// every room and can tell them apart by the component passed along; as it outlives each room, they
// have to unbind themselves.
FOnWaveTutorialShown& UTutorialCombatRoomComponent::OnAnyWaveTutorialShown()
{
    static FOnWaveTutorialShown Shown;
    return Shown;
}

void UTutorialCombatRoomComponent::ShowWaveTutorial()
{
    const ::TutorialWaveData* Wave = GetCurrentWaveData();
    AControllerPlayerBase* Controller = GetPlayerController();
    if (!Wave || !Controller)
    {
        return;
    }
    // Sent before anything opens, so listeners learn that a tutorial is being shown, not that its
    // widget exists yet.
    OnAnyWaveTutorialShown().Broadcast(*this, CurrentTutorialWave, Wave->TutorialType);
    switch (Wave->TutorialType)
    {
    case ETutorialType::Guide:
        // LoadSynchronous blocks the game thread until the table is in memory, so the call below
        // receives the table itself and not a pending reference.
        Controller->OpenTutorialGuide(Wave->TutorialFlag, Wave->TutorialDataTable.LoadSynchronous(),
                                      Wave->TutorialGuide, Wave->bIgnoreTutorialSetting, true);
        break;
    case ETutorialType::Tip:
        OpenWaveTip(*Wave);
        break;
    case ETutorialType::GuideThenTip:
    {
        // The opened callback is held by other code and may run after this component is gone, so
        // it captures a weak pointer and checks it first.
        TWeakObjectPtr<UTutorialCombatRoomComponent> WeakThis(this);
        Controller->OpenTutorialGuideWithCallbacks(
            Wave->TutorialFlag, Wave->TutorialDataTable.LoadSynchronous(), Wave->TutorialGuide, false,
            FCanOpenTutorialGuide(),
            FOnTutorialGuideOpened::CreateLambda(
                [WeakThis](UWidgetTutorialDetail* Widget)
                {
                    UTutorialCombatRoomComponent* This = WeakThis.Get();
                    // A repeated report of the same widget is ignored; binding twice would run the
                    // tip step twice on one close.
                    if (!This || !Widget || This->GuideWidget.Get() == Widget)
                    {
                        return;
                    }
                    // GuideClosedHandle holds one binding. The previous widget is unbound before
                    // the handle is overwritten, or that binding could no longer be removed.
                    if (UWidgetTutorialDetail* Previous = This->GuideWidget.Get())
                    {
                        Previous->OnGuideClosed.Remove(This->GuideClosedHandle);
                    }
                    This->GuideWidget = Widget;
                    This->GuideClosedHandle = Widget->OnGuideClosed.AddUObject(
                        This, &UTutorialCombatRoomComponent::ShowTutorialTipAfterGuide);
                }));
        break;
    }
    case ETutorialType::DarkOverlay:
        ShowDarkOverlay(Wave->DarkOverlay);
        break;
    }
}

// Shared by the plain tip and the tip after a guide. bIsActionListTutorial picks the kind of tip,
// and CloseWaveTutorial tests the same flag, so both methods must keep the same mapping or the
// wrong kind would be closed.
void UTutorialCombatRoomComponent::OpenWaveTip(const ::TutorialWaveData& Wave)
{
    AControllerPlayerBase* Controller = GetPlayerController();
    if (!Controller)
    {
        return;
    }
    const TutorialTipData& Tip = Wave.TutorialTip;
    if (Tip.TextData.bIsActionListTutorial)
    {
        Controller->OpenActionListTutorialTip(Wave.TutorialFlag, Tip.TextData, Tip.bShouldSaveAfterTriggered,
                                              Tip.bShouldCheckBeforeTriggered, Tip.Duration,
                                              Wave.bIgnoreTutorialSetting);
        return;
    }
    // A plain tip has no lines to check.
    Controller->OpenTutorialTip(Wave.TutorialFlag, Tip.TextData, Tip.bShouldSaveAfterTriggered, false,
                                Tip.Duration, Wave.bIgnoreTutorialSetting);
}

// Runs when the bound guide closes. It needs the current wave to exist in the room data as well as
// in TutorialWaveData, and a live player character.
void UTutorialCombatRoomComponent::ShowTutorialTipAfterGuide()
{
    if (!CombatRoomData.WaveList.IsValidIndex(CurrentTutorialWave) || !PlayerCharacter.IsValid())
    {
        return;
    }
    if (const ::TutorialWaveData* Wave = GetCurrentWaveData())
    {
        OpenWaveTip(*Wave);
    }
    // Dropping the binding makes this a one-time step: if the same widget is opened and closed
    // again for another purpose, the tip does not return. Removing a handler while its multicast
    // delegate is broadcasting is allowed.
    if (UWidgetTutorialDetail* Guide = GuideWidget.Get())
    {
        Guide->OnGuideClosed.Remove(GuideClosedHandle);
    }
    GuideWidget.Reset();
    GuideClosedHandle.Reset();
}

// Closes the entry named by CurrentTutorialWave, so callers check first that the wave which ended
// has an entry. The tutorial type decides what there is to close.
void UTutorialCombatRoomComponent::CloseWaveTutorial()
{
    const ::TutorialWaveData* Wave = GetCurrentWaveData();
    if (!Wave)
    {
        return;
    }
    switch (Wave->TutorialType)
    {
    case ETutorialType::DarkOverlay:
        EndDarkOverlay();
        break;
    case ETutorialType::Tip:
    case ETutorialType::GuideThenTip:
    {
        AControllerPlayerBase* Controller = GetPlayerController();
        if (!Controller)
        {
            break;
        }
        const TutorialTipData& Tip = Wave->TutorialTip;
        if (Tip.TextData.bIsActionListTutorial)
        {
            Controller->CloseActionListTutorialTip(Wave->TutorialFlag, Tip.bShouldSaveAfterTriggered,
                                                   Tip.bForceHide);
        }
        else
        {
            Controller->CloseTutorialTip(Wave->TutorialFlag, Tip.bShouldSaveAfterTriggered, Tip.bForceHide);
        }
        break;
    }
    // A plain guide gets no close call from this component when the wave ends.
    case ETutorialType::Guide:
        break;
    }
}

void UTutorialCombatRoomComponent::ApplyOverrides(const TutorialDarkOverlayData& Overlay,
                                                  ACharacterPlayerBase& Player)
{
    // The percent fields are fractions, as they multiply the maximum directly: 0.5 with a maximum
    // of 200 sets 100 hit points.
    if (Overlay.bOverrideHP)
    {
        Player.SetHitPoint(Player.GetMaxHitPoint() * Overlay.HPPercent);
    }
    if (Overlay.bOverrideQi)
    {
        // Qi is a whole number, so the product is rounded with halves going up: 0.5 of a maximum
        // of 5 is 2.5, which sets 3.
        Player.SetQiValue(RoundHalfUp(static_cast<float>(Player.GetMaxQiValue()) * Overlay.QiPercent));
    }
    if (Overlay.bOverrideIgnite)
    {
        // Stacks are whole as well: 0.5 of 3 stacks is 1.5, giving a target of 2.
        const int32 MaxStacks = Player.GetIgniteMaxStacksCount();
        // A target above the maximum could never be reached.
        const int32 Target =
            FMath::Min(RoundHalfUp(static_cast<float>(MaxStacks) * Overlay.IgnitePercent), MaxStacks);
        // The loop can raise stacks but not lower them, so a player already at or above the target
        // keeps what they have.
        while (Player.GetIgniteStacksCount() < Target)
        {
            const int32 Before = Player.GetIgniteStacksCount();
            // The largest float is meant to fill the gauge whatever its size. The count is read
            // again afterwards, since a call that adds no stack would otherwise repeat forever.
            Player.AddIgniteSkillGauge(std::numeric_limits<float>::max());
            if (Player.GetIgniteStacksCount() <= Before)
            {
                UE_LOG(LogTutorialCombatRoom, Warning,
                       TEXT("%s: the ignite gauge takes no stack (%d of %d wanted); the override stops"),
                       *GetNameSafe(GetOwner()), Before, Target);
                break;
            }
        }
    }
    // A player without this controller type or without a HUD still gets the new values; just the
    // display step is skipped. HUD parts whose value was not overridden are left as they are.
    if (UWidgetPlayerHUD* HUD =
            Cast<AControllerPlayerBase>(Player.GetController())
                ? Cast<AControllerPlayerBase>(Player.GetController())->GetWidgetPlayerHUD()
                : nullptr)
    {
        if (Overlay.bOverrideHP)
        {
            HUD->EnableHUDComponent(EPlayerHUDComponentType::HitPointBar, true);
        }
        if (Overlay.bOverrideQi)
        {
            HUD->EnableHUDComponent(EPlayerHUDComponentType::Qi, true);
        }
        if (Overlay.bOverrideIgnite)
        {
            HUD->EnableHUDComponent(EPlayerHUDComponentType::Ignite, true);
        }
    }
}

// Applies the stat overrides, builds the overlay, then either freezes time or starts a timed fade.
// Player is not tested separately because a non-null controller was reached through the same
// pointer.
void UTutorialCombatRoomComponent::ShowDarkOverlay(const TutorialDarkOverlayData& Overlay)
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    AControllerPlayerBase* Controller = GetPlayerController();
    UWorld* World = GetWorld();
    if (!Controller || !World)
    {
        return;
    }
    ApplyOverrides(Overlay, *Player);
    // A timed overlay holds the HUD as long as the timer below runs: a duration of 3 s and a
    // fade-in of 0.5 s give 3.5 s.
    Controller->TriggerShowPlayerHUD(
        Overlay.Duration > 0.0f ? Overlay.Duration + Overlay.FadeInTime : HUDHoldWithoutDuration, false);

    // OverlayWidget can track one overlay, so an earlier one has to leave the screen before the
    // pointer is replaced.
    RemoveOverlayWidget();
    if (UClass* WidgetClass = Overlay.OverlayWidgetClass.Get())
    {
        UUserWidget* Widget = CreateWidget<UUserWidget>(Controller, WidgetClass);
        if (Widget)
        {
            // Drawn but ignored by hit tests, so the overlay does not swallow clicks. Opacity
            // starts at zero so that the fade has something to raise.
            Widget->SetVisibility(ESlateVisibility::HitTestInvisible);
            Widget->SetRenderOpacity(0.0f);
            Widget->AddToViewport(Overlay.ViewportZOrder);
            if (APlayerController* First = World->GetFirstPlayerController())
            {
                First->SetInputMode(FInputModeGameOnly());
            }
            OverlayWidget = Widget;
        }
    }
    else
    {
        UGameInstance* GameInstance = World->GetGameInstance();
        UGameViewportSubsystem* Viewport =
            GameInstance ? GameInstance->GetSubsystem<UGameViewportSubsystem>() : nullptr;
        if (Viewport)
        {
            // A bare border is not a user widget and has no AddToViewport, so the viewport
            // subsystem hosts it. ViewportContent records this, because removal must go the same
            // way.
            UBorder* Border = NewObject<UBorder>(this);
            Border->SetBrushColor(Overlay.OverlayColor);
            Border->SetVisibility(ESlateVisibility::HitTestInvisible);
            Border->SetRenderOpacity(0.0f);
            Viewport->AddWidget(Border, Overlay.ViewportZOrder);
            ViewportContent = Border;
            OverlayWidget = Border;
        }
    }
    // A missing overlay does not stop the sequence. A freeze can still begin and be lifted by the
    // input, and a fade timer without a widget clears itself on its first tick.
    if (!OverlayWidget)
    {
        UE_LOG(LogTutorialCombatRoom, Warning, TEXT("%s: the dark overlay could not be made"),
               *GetNameSafe(GetOwner()));
    }

    // World timers run on dilated time: at a dilation of 0.01, a fade of 0.5 s would last about 50
    // real seconds. The overlay is therefore made opaque at once, and no duration timer is
    // started.
    if (Overlay.bFreezeUntilIgnite)
    {
        if (OverlayWidget)
        {
            OverlayWidget->SetRenderOpacity(1.0f);
        }
        FreezeUntilIgnite(Overlay);
        return;
    }
    StartFade(1.0f, Overlay.FadeInTime);
    FTimerManager& Timers = World->GetTimerManager();
    // With a duration of zero no new timer is set, so one left from an earlier overlay would
    // otherwise end this one. Such an overlay stays until EndDarkOverlay is called from elsewhere.
    Timers.ClearTimer(OverlayDurationTimer);
    if (Overlay.Duration > 0.0f)
    {
        // The fade-in is added so that the overlay stays at full opacity for the whole of
        // Duration.
        Timers.SetTimer(OverlayDurationTimer, this, &UTutorialCombatRoomComponent::EndDarkOverlay,
                        Overlay.Duration + Overlay.FadeInTime, false);
    }
}

// Starts from the present opacity, so a fade-out that interrupts a fade-in at 0.4 runs from 0.4 to
// 0 without a jump. Reusing FadeTimer replaces the fade in progress.
void UTutorialCombatRoomComponent::StartFade(float To, float Time)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    FadeFrom = OverlayWidget ? OverlayWidget->GetRenderOpacity() : 0.0f;
    FadeTo = To;
    FadeTime = Time;
    FadeElapsed = 0.0f;
    World->GetTimerManager().SetTimer(FadeTimer, this, &UTutorialCombatRoomComponent::TickOverlayFade,
                                      FadeStep, true);
}

void UTutorialCombatRoomComponent::TickOverlayFade()
{
    UWorld* World = GetWorld();
    if (!OverlayWidget)
    {
        if (World)
        {
            World->GetTimerManager().ClearTimer(FadeTimer);
        }
        return;
    }
    // Fixed steps, so a fade takes its time whatever the frame rate.
    FadeElapsed += FadeStep;
    // With a fade time of 0.5 s and 0.25 s elapsed, Alpha is 0.5, so a fade from 0 to 1 stands at
    // 0.5. A time of zero skips the division and finishes on the first tick.
    const float Alpha = FadeTime > 0.0f ? FMath::Clamp(FadeElapsed / FadeTime, 0.0f, 1.0f) : 1.0f;
    OverlayWidget->SetRenderOpacity(FadeFrom + (FadeTo - FadeFrom) * Alpha);
    if (Alpha < 1.0f)
    {
        return;
    }
    if (World)
    {
        // The timer loops, so it has to be stopped once the target is reached.
        World->GetTimerManager().ClearTimer(FadeTimer);
    }
    // A target of zero marks a fade-out, after which the invisible widget is removed; a fade-in
    // leaves it in place.
    if (FMath::Abs(FadeTo) <= 1e-8f)
    {
        RemoveOverlayWidget();
    }
}

// Slows the world and the player, then listens for the ignite input that ends it. Nothing happens
// if the burning buff is already active.
void UTutorialCombatRoomComponent::FreezeUntilIgnite(const TutorialDarkOverlayData& Overlay)
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this);
    // The bFrozen test also protects IgniteInputHandle: a second subscription would overwrite the
    // handle needed to remove the first.
    if (bFrozen || !Player || Player->IsBurningBuffActive() || !SlowTime)
    {
        return;
    }
    bFrozen = true;
    const bool bBlend = Overlay.FreezeBlendInTime > 0.0f;
    // The floor keeps time moving: a configured dilation of 0 becomes 0.01.
    const float Target = FMath::Max(Overlay.FreezeWorldTimeDilation, 0.01f);
    SlowTimeDataParameters Data;
    // Keeps the duration above zero when no blend is configured.
    Data.SlowTimeDuration = FMath::Max(Overlay.FreezeBlendInTime, 0.0001f);
    // With a blend, the values run from 1 down to Target; without one, start and end are both
    // Target, so the slowdown applies at once.
    Data.GlobalTimeDilation = bBlend ? 1.0f : Target;
    Data.EndGlobalTimeDilation = Target;
    Data.GlobalBlendOption = EAlphaBlendOption::HermiteCubic;
    Data.SlowTimePlayer.TimeDilation = bBlend ? 1.0f : Target;
    Data.SlowTimePlayer.EndTimeDilation = Target;
    Data.SlowTimePlayer.BlendOption = EAlphaBlendOption::HermiteCubic;
    Data.bUsingTimeRatioForCurve = bBlend;
    // The slowdown is not tied to its blend duration; Unfreeze ends it.
    Data.bAutoDisableByDuration = false;
    Data.bUpdateTimeWithRealTime = true;
    Data.SlowTimeType = ESlowTimeType::Default;
    SlowTime->EnableSlowTime(this, true, Data);

    InputActionDelegate Delegate;
    // Bound by name, so the method must stay registered with REFLECT_FUNCTION under exactly this
    // name; the compiler would not notice a mismatch.
    Delegate.BindUFunction(this, FName(TEXT("OnIgniteInputPressed")));
    IgniteInputHandle =
        Player->SubscribeToAction(EPlayerInputAction::BurningForm, ETriggerEvent::Started, Delegate);
    bIgniteInputSubscribed = true;
}

void UTutorialCombatRoomComponent::OnIgniteInputPressed(const FInputActionInstance& Instance)
{
    (void)Instance;
    Unfreeze();
    // This unfreezes too, but that second call returns early because bFrozen is already false.
    EndDarkOverlay();
}

// Undoes FreezeUntilIgnite and may be called repeatedly. The early return matters: without it,
// ending an ordinary overlay would reset a time dilation set by other features.
void UTutorialCombatRoomComponent::Unfreeze()
{
    if (!bFrozen)
    {
        return;
    }
    bFrozen = false;
    if (USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this))
    {
        SlowTime->DisableSlowTime(this);
    }
    // Dilation goes back to 1, not to an earlier value, as none is recorded when the freeze
    // begins.
    UGameplayStatics::SetGlobalTimeDilation(this, 1.0f);
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (Player)
    {
        Player->CustomTimeDilation = 1.0f;
    }
    if (bIgniteInputSubscribed)
    {
        if (Player)
        {
            Player->UnsubscribeFromAction(IgniteInputHandle);
        }
        // The handle and flag are reset even if the player is gone, so a later freeze starts with
        // no stale subscription.
        IgniteInputHandle = FInputHandlerId();
        bIgniteInputSubscribed = false;
    }
}

// Reached from the duration timer, the ignite input and the closing of the wave. Unfreezing comes
// before the overlay check so that time recovers even if no widget was made, and before the fade
// so that its timer runs at normal speed.
void UTutorialCombatRoomComponent::EndDarkOverlay()
{
    Unfreeze();
    if (!OverlayWidget)
    {
        return;
    }
    UWorld* World = GetWorld();
    if (World)
    {
        World->GetTimerManager().ClearTimer(OverlayDurationTimer);
    }
    if (AControllerPlayerBase* Controller = GetPlayerController())
    {
        // Replaces the hold given when the overlay was shown, which can be as long as
        // HUDHoldWithoutDuration.
        Controller->TriggerShowPlayerHUD(0.0f, false);
    }
    const ::TutorialWaveData* Wave = GetCurrentWaveData();
    // If the entry is gone, a time of zero removes the overlay on the next fade tick. A second
    // call during a fade-out restarts it from the opacity reached so far.
    StartFade(0.0f, Wave ? Wave->DarkOverlay.FadeOutTime : 0.0f);
}

void UTutorialCombatRoomComponent::RemoveOverlayWidget()
{
    // ViewportContent is set just for the border, which the subsystem must remove; a user widget
    // is detached by RemoveFromParent.
    if (ViewportContent)
    {
        UWorld* World = GetWorld();
        UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
        if (UGameViewportSubsystem* Viewport =
                GameInstance ? GameInstance->GetSubsystem<UGameViewportSubsystem>() : nullptr)
        {
            Viewport->RemoveWidget(ViewportContent);
        }
        ViewportContent = nullptr;
    }
    else if (OverlayWidget)
    {
        OverlayWidget->RemoveFromParent();
    }
    // A fade still running sees the null pointer on its next tick and clears its own timer.
    OverlayWidget = nullptr;
}
