/*
 * Checks the player's preferences as the game instance exposes them: values set through it must
 * come back converted, be announced through events, or reach the console variables of the
 * renderer. The fixture starts a game without a named map and requires a settings object, which
 * the tests also read or change directly. A listener object records the event payloads in order,
 * so repeated announcements can be counted.
 */
#include "Feature/GameCore/GameSettings.h"
#include "Feature/GameCore/ProductionGameInstance.h"
#include "GameCoreTestSupport.h"
#include "HAL/IConsoleManager.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Records what the HUD-visibility events told.
class UPreferenceListener : public UObject
{
    DECLARE_CLASS(UPreferenceListener, UObject)
public:
    void HandleHitPointBar(bool bIsVisible) { HitPointBar.Add(bIsVisible); }
    void HandleGuardPointBar(bool bIsVisible) { GuardPointBar.Add(bIsVisible); }
    TArray<bool> HitPointBar;
    TArray<bool> GuardPointBar;
};
} // namespace

// Dynamic delegates find their handler by its reflected name, so both handlers have to be
// registered here before a listener can be bound.
IMPLEMENT_CLASS(UPreferenceListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleHitPointBar, {"bIsVisible"});
    REFLECT_FUNCTION(Class, HandleGuardPointBar, {"bIsVisible"});
}

namespace
{
class PlayerPreferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Instance = Game.GameInstance();
        ASSERT_NE(Instance->GetGameSettingsInstance(), nullptr);
    }

    FGameRuns Game;
    UProductionGameInstance* Instance = nullptr;
};
} // namespace

TEST_F(PlayerPreferences, SensitivitiesAreTruncatedTowardZero)
{
    using FSetter = void (UProductionGameInstance::*)(float);
    using FGetter = int32 (UProductionGameInstance::*)() const;
    // Pairs a setter with its getter as member pointers, so one loop can put different
    // sensitivities through the same checks. A setter listed with the wrong getter would fail or
    // prove nothing.
    struct FAccessor
    {
        FSetter Set;
        FGetter Get;
    };
    const FAccessor Accessors[] = {
        {&UProductionGameInstance::SetVerticalSensitivityController,
         &UProductionGameInstance::GetVerticalSensitivityController},
        {&UProductionGameInstance::SetHorizontalSensitivityMouse,
         &UProductionGameInstance::GetHorizontalSensitivityMouse},
        {&UProductionGameInstance::SetAimVerticalSensitivityMouse,
         &UProductionGameInstance::GetAimVerticalSensitivityMouse},
        {&UProductionGameInstance::SetAimHorizontalSensitivityController,
         &UProductionGameInstance::GetAimHorizontalSensitivityController},
    };
    UProductionGameInstance& Target = *Instance;
    // The two values tell truncation from other rounding: 4.9 gives 4, where rounding to nearest
    // would give 5, and -0.5 gives 0, where rounding down would give -1.
    for (const FAccessor& Accessor : Accessors)
    {
        (Target.*Accessor.Set)(4.9f);
        EXPECT_EQ((Target.*Accessor.Get)(), 4);
        (Target.*Accessor.Set)(-0.5f);
        EXPECT_EQ((Target.*Accessor.Get)(), 0);
    }
    // The first pair in the table was last set to -0.5, so the settings object itself must hold 0
    // too, not only the getter's answer.
    EXPECT_EQ(Instance->GetGameSettingsInstance()->CameraSettings.VerticalSensitivityController, 0);
}

TEST_F(PlayerPreferences, HudSettersTellTheirEventsEvenWithoutAChange)
{
    UPreferenceListener* Listener = NewObject<UPreferenceListener>();
    Instance->OnDisplayHitPointBar.AddDynamic(Listener, &UPreferenceListener::HandleHitPointBar);
    Instance->OnDisplayGuardPointBar.AddDynamic(Listener, &UPreferenceListener::HandleGuardPointBar);
    Instance->SetShownHUDWidget(false);
    Instance->SetShownHUDWidget(false);
    Instance->SetShownGuardPointWidget(true);
    EXPECT_FALSE(Instance->IsShownHUDWidget());
    // The second call repeats the same value and still adds an entry. Listeners can therefore not
    // take an event as proof of a change.
    EXPECT_EQ(Listener->HitPointBar, TArray<bool>({false, false}));
    EXPECT_EQ(Listener->GuardPointBar, TArray<bool>({true}));
    Instance->OnDisplayHitPointBar.RemoveAll(Listener);
    Instance->OnDisplayGuardPointBar.RemoveAll(Listener);
}

TEST_F(PlayerPreferences, MotionBlurCommandsFollowThePostProcessSetting)
{
    // These variables live only as long as this test body and begin at values that differ from the
    // first expected results, so a pass means they were written.
    TAutoConsoleVariable<int32> Quality(TEXT("r.MotionBlurQuality"), 4, TEXT("test"));
    TAutoConsoleVariable<float> Amount(TEXT("r.MotionBlur.Amount"), 0.5f, TEXT("test"));
    UGameSettings* Settings = Instance->GetGameSettingsInstance();

    Settings->PostProcessSetting.bEnableMotionBlur = false;
    Instance->ApplyPostProcessSetting();
    EXPECT_EQ(Quality.GetValueOnGameThread(), 1);
    EXPECT_FLOAT_EQ(Amount.GetValueOnGameThread(), 0.01f);

    Settings->PostProcessSetting.bEnableMotionBlur = true;
    // Blur is enabled here but scaled to zero, and the amount still ends at 0.01, the same value
    // as when it is disabled, not at 0.
    Settings->PostProcessSetting.MotionBlurScale = 0.0f;
    Instance->ApplyPostProcessSetting();
    EXPECT_FLOAT_EQ(Amount.GetValueOnGameThread(), 0.01f);

    Settings->PostProcessSetting.MotionBlurScale = 2.0f;
    // The amount is the product of both factors: 2.0 * 0.25 = 0.5. That equals the starting value,
    // but the steps above left 0.01 behind, so it must have been written again.
    Instance->BlurScaleValue = 0.25f;
    Instance->ApplyPostProcessSetting();
    EXPECT_FLOAT_EQ(Amount.GetValueOnGameThread(), 0.5f);
    EXPECT_GE(Quality.GetValueOnGameThread(), 1);
}

TEST_F(PlayerPreferences, KeySettingIsFoundByMappingName)
{
    Instance->GetGameSettingsInstance()->ControlsSettings.InputKeyboardAndMouse = {
        {TEXT("Dodge"), TEXT("SpaceBar")}};
    EXPECT_EQ(Instance->FindKeySetting(TEXT("Dodge")).Key, FName(TEXT("SpaceBar")));
    // An unknown mapping is not an error; the caller gets an entry whose name is None and has to
    // check for that.
    EXPECT_TRUE(Instance->FindKeySetting(TEXT("Jump")).Name.IsNone());
}
