// UTutorialCombatRoomComponent: placed on a combat room, it attaches a tutorial to single waves.
// When a wave starts it shows, after the wave's staggered spawns, a guide pop-up, a tip, a guide
// followed by a tip, or a dark overlay that dims the screen, can set the player's hit points, qi
// and ignite stacks, and can freeze time until the player presses the burning-form input.
//
// Rules a caller must know:
// - On anything but a combat room it does nothing.
// - The room's start schedules wave 0's tutorial. A single-wave room closes it when the room ends
//   (also when the room goes before it reports its end, as a passed room does);
//   a room of more waves closes wave N's at the end of wave N and schedules wave N + 1's.
// - One wave tutorial is current at a time: a delayed show still waiting when the next wave is
//   scheduled shows the newer wave's entry.
// - A key without a wave in the room's wave list is logged and shows without a spawn delay.
// - The freeze starts only while the burning buff is off; the burning-form input ends it, and the
//   overlay then fades out.
// - The ignite override stops, logged, once a stack add raises nothing (a blocked gauge).
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/TimerHandle.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTypes.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Math/Color.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class ACombatRoom;
class AControllerPlayerBase;
class UDataTable;
class UUserWidget;
class UWidget;
enum class ECombatRoomState : uint8;

enum class ETutorialType : uint8
{
    Guide = 0,
    Tip = 1,
    GuideThenTip = 2,
    DarkOverlay = 3,
};
DECLARE_ENUM(ETutorialType)

struct PRODUCTION_API TutorialTipData
{
    DECLARE_STRUCT(TutorialTipData)
    ::TutorialTextData TextData;
    float Duration = 0.0f;
    bool bShouldCheckBeforeTriggered = false;
    bool bShouldSaveAfterTriggered = false;
    bool bForceHide = false;
    // Not read by the wave tutorial: the wave's own setting decides.
    bool bIgnoreTutorialSetting = false;
};

struct PRODUCTION_API TutorialDarkOverlayData
{
    DECLARE_STRUCT(TutorialDarkOverlayData)
    // Null: a plain border filled with OverlayColor.
    TSubclassOf<UUserWidget> OverlayWidgetClass;
    FLinearColor OverlayColor = FLinearColor(0.0f, 0.0f, 0.0f, 0.6f);
    int32 ViewportZOrder = -1;
    bool bFreezeUntilIgnite = false;
    // At least 0.01 is used.
    float FreezeWorldTimeDilation = 0.03f;
    float FreezeBlendInTime = 0.4f;
    // Seconds the overlay stays after its fade-in; 0 or less: until the wave's tutorial closes.
    float Duration = 0.0f;
    float FadeInTime = 0.25f;
    float FadeOutTime = 0.25f;
    bool bOverrideHP = false;
    float HPPercent = 1.0f;
    bool bOverrideQi = false;
    float QiPercent = 1.0f;
    bool bOverrideIgnite = false;
    float IgnitePercent = 1.0f;
};

struct PRODUCTION_API TutorialWaveData
{
    DECLARE_STRUCT(TutorialWaveData)
    ETutorialType TutorialType = ETutorialType::Guide;
    FName TutorialFlag;
    float DelayTutorialShowTime = 0.0f;
    TSoftObjectPtr<UDataTable> TutorialDataTable;
    TArray<TutorialGuideData> TutorialGuide;
    TutorialTipData TutorialTip;
    bool bIgnoreTutorialSetting = false;
    TutorialDarkOverlayData DarkOverlay;
};

class UTutorialCombatRoomComponent;
// A wave's tutorial is shown: the component, the wave and its type.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnWaveTutorialShown, const UTutorialCombatRoomComponent&, int32,
                                       ETutorialType);

class PRODUCTION_API UTutorialCombatRoomComponent : public UActorComponent
{
    DECLARE_CLASS(UTutorialCombatRoomComponent, UActorComponent)
public:
    TWeakObjectPtr<ACombatRoom> OwnerCombatRoom;
    ::CombatRoomData CombatRoomData;
    TMap<int32, ::TutorialWaveData> TutorialWaveData;
    // The overlay while it is shown.
    UWidget* OverlayWidget = nullptr;
    // The plain overlay, added straight to the game viewport (null for an overlay widget class).
    UWidget* ViewportContent = nullptr;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

    // Every component's wave tutorials as they show.
    static FOnWaveTutorialShown& OnAnyWaveTutorialShown();

    void OnCombatRoomUpdate(ECombatRoomState Status, int32 Wave);
    void ShowTutorialTipAfterGuide();
    void OnIgniteInputPressed(const FInputActionInstance& Instance);

    void ScheduleWaveTutorial(int32 Index);
    void ShowWaveTutorial();
    void CloseWaveTutorial();
    void ShowDarkOverlay(const TutorialDarkOverlayData& Overlay);
    void EndDarkOverlay();
    void TickOverlayFade();

    int32 GetCurrentTutorialWave() const { return CurrentTutorialWave; }
    bool IsFrozen() const { return bFrozen; }
    bool IsShowPending() const;

private:
    // The controller of the held player, or null.
    AControllerPlayerBase* GetPlayerController() const;
    const ::TutorialWaveData* GetCurrentWaveData() const;
    void OpenWaveTip(const ::TutorialWaveData& Wave);
    void ApplyOverrides(const TutorialDarkOverlayData& Overlay, ACharacterPlayerBase& Player);
    void StartFade(float To, float Time);
    void FreezeUntilIgnite(const TutorialDarkOverlayData& Overlay);
    void Unfreeze();
    void RemoveOverlayWidget();

    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    int32 CurrentTutorialWave = 0;
    FTimerHandle ShowDelayTimer;
    FTimerHandle OverlayDurationTimer;
    FTimerHandle FadeTimer;
    float FadeFrom = 0.0f;
    float FadeTo = 0.0f;
    float FadeTime = 0.0f;
    float FadeElapsed = 0.0f;
    bool bFrozen = false;
    FInputHandlerId IgniteInputHandle;
    bool bIgniteInputSubscribed = false;
    // The guide pop-up this component waits on to open the wave's tip.
    TWeakObjectPtr<class UWidgetTutorialDetail> GuideWidget;
    FDelegateHandle GuideClosedHandle;
};
