/*
 * Runs a started game and checks that player preferences set through UProductionGameInstance reach
 * the settings object, the HUD events, the console variables and the input system.
 * PlayerPreferences starts the game and keeps its instance for the simpler tests. GamepadPresets
 * builds on it: it adds a mapping context for the first player, places its own data in the shared
 * configuration and puts the former data back afterwards. Its tests switch a layout by index, then
 * read the player's key slots, the live mappings after a frame and the state recorded by the
 * navigation subsystem.
 */
#include "../GameCore/GameCoreTestSupport.h"
#include "Engine/LocalPlayer.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "EnhancedInputUserSettings.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Settings/GameSettings.h"
#include "HAL/IConsoleManager.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "PlayerMappableKeySettings.h"
#include "UINavLocalPlayerSubsystem.h"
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
    // The values are kept in call order with repeats, so a test sees how often an event fired as
    // well as what it said.
    void HandleHitPointBar(bool bIsVisible) { HitPointBar.Add(bIsVisible); }
    void HandleGuardPointBar(bool bIsVisible) { GuardPointBar.Add(bIsVisible); }
    TArray<bool> HitPointBar;
    TArray<bool> GuardPointBar;
};
} // namespace

IMPLEMENT_CLASS(UPreferenceListener, "/Script/ProductionTests")
{
    // The parameter name is registered with the handler and matches the one in its signature.
    REFLECT_FUNCTION(Class, HandleHitPointBar, {"bIsVisible"});
    REFLECT_FUNCTION(Class, HandleGuardPointBar, {"bIsVisible"});
}

namespace
{
// GoogleTest builds a new fixture for each test, so each one starts its own game and no preference
// set on that instance is carried over through these members.
class PlayerPreferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fatal checks, because the tests below use the instance and its settings without testing
        // for null. GoogleTest skips the test body when SetUp fails this way.
        ASSERT_TRUE(Game.Start());
        Instance = Game.GameInstance();
        ASSERT_NE(Instance->GetGameSettingsInstance(), nullptr);
    }

    FGameRuns Game;
    UProductionGameInstance* Instance = nullptr;
};
} // namespace

// Two inputs separate truncation from other roundings: 4.9 gives 4, where rounding to nearest
// would give 5, and -0.5 gives 0, where rounding down would give -1.
TEST_F(PlayerPreferences, SensitivitiesAreTruncatedTowardZero)
{
    using FSetter = void (UProductionGameInstance::*)(float);
    using FGetter = int32 (UProductionGameInstance::*)() const;
    // Pairs a setter with its getter as member pointers, so one loop covers four settings. A pair
    // that mixed two settings would read back a value it had not written.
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
    for (const FAccessor& Accessor : Accessors)
    {
        (Target.*Accessor.Set)(4.9f);
        EXPECT_EQ((Target.*Accessor.Get)(), 4);
        (Target.*Accessor.Set)(-0.5f);
        EXPECT_EQ((Target.*Accessor.Get)(), 0);
    }
    // Looks past the getter at the stored field. The first pair wrote 4 and then 0 to this
    // setting, so 0 is what has to remain.
    EXPECT_EQ(Instance->GetGameSettingsInstance()->CameraSettings.VerticalSensitivityController, 0);
}

// Two equal calls must give two entries, {false, false}. The guard point setter must add to its
// own list and leave the hit point list alone, which is why both arrays are compared whole.
TEST_F(PlayerPreferences, HudSettersTellTheirEventsEvenWithoutAChange)
{
    UPreferenceListener* Listener = NewObject<UPreferenceListener>();
    Instance->OnDisplayHitPointBar.AddDynamic(Listener, &UPreferenceListener::HandleHitPointBar);
    Instance->OnDisplayGuardPointBar.AddDynamic(Listener, &UPreferenceListener::HandleGuardPointBar);
    Instance->SetShownHUDWidget(false);
    Instance->SetShownHUDWidget(false);
    Instance->SetShownGuardPointWidget(true);
    EXPECT_FALSE(Instance->IsShownHUDWidget());
    EXPECT_EQ(Listener->HitPointBar, TArray<bool>({false, false}));
    EXPECT_EQ(Listener->GuardPointBar, TArray<bool>({true}));
    // The listener belongs to this test, so its bindings are removed from the game instance before
    // the test ends.
    Instance->OnDisplayHitPointBar.RemoveAll(Listener);
    Instance->OnDisplayGuardPointBar.RemoveAll(Listener);
}

TEST_F(PlayerPreferences, MotionBlurCommandsFollowThePostProcessSetting)
{
    // These objects register the console variables by name for the length of the test. Their start
    // values, 4 and 0.5, differ from the first expected ones, 1 and 0.01, so the first apply must
    // really write both.
    TAutoConsoleVariable<int32> Quality(TEXT("r.MotionBlurQuality"), 4, TEXT("test"));
    TAutoConsoleVariable<float> Amount(TEXT("r.MotionBlur.Amount"), 0.5f, TEXT("test"));
    UGameSettings* Settings = Instance->GetGameSettingsInstance();

    Settings->PostProcessSetting.bEnableMotionBlur = false;
    Instance->ApplyPostProcessSetting();
    EXPECT_EQ(Quality.GetValueOnGameThread(), 1);
    // Switching blur off leaves a small amount of 0.01, not 0.
    EXPECT_FLOAT_EQ(Amount.GetValueOnGameThread(), 0.01f);

    Settings->PostProcessSetting.bEnableMotionBlur = true;
    // Blur is on but its scale is 0, and the amount must still not fall below 0.01.
    Settings->PostProcessSetting.MotionBlurScale = 0.0f;
    Instance->ApplyPostProcessSetting();
    EXPECT_FLOAT_EQ(Amount.GetValueOnGameThread(), 0.01f);

    Settings->PostProcessSetting.MotionBlurScale = 2.0f;
    // The amount is the product of the setting and BlurScaleValue: 2.0 * 0.25 = 0.5. The variable
    // held 0.01 from the step before, so its start value of 0.5 cannot satisfy the check by
    // itself.
    Instance->BlurScaleValue = 0.25f;
    Instance->ApplyPostProcessSetting();
    EXPECT_FLOAT_EQ(Amount.GetValueOnGameThread(), 0.5f);
    // Just a lower bound: the exact quality with blur on is left open here.
    EXPECT_GE(Quality.GetValueOnGameThread(), 1);
}

TEST_F(PlayerPreferences, KeySettingIsFoundByMappingName)
{
    Instance->GetGameSettingsInstance()->ControlsSettings.InputKeyboardAndMouse = {
        {TEXT("Dodge"), TEXT("SpaceBar")}};
    EXPECT_EQ(Instance->FindSavedKey(TEXT("Dodge")).Key, FName(TEXT("SpaceBar")));
    // A name without an entry gives a KeySetting whose Name is None. Callers have to test the
    // name, since no error is reported.
    EXPECT_TRUE(Instance->FindSavedKey(TEXT("Jump")).Name.IsNone());
}

TEST_F(PlayerPreferences, SavedKeyReplacesTheFirstEntryOfItsNameElseIsAppended)
{
    // A reference to the stored array, so the calls below show up in it directly.
    TArray<KeySetting>& Keys = Instance->GetGameSettingsInstance()->ControlsSettings.InputKeyboardAndMouse;
    // "Dodge" stands here twice. Saving it changes entry 0 and leaves "C" in entry 1, while "Jump"
    // has no entry and becomes the third.
    Keys = {{TEXT("Dodge"), TEXT("SpaceBar")}, {TEXT("Dodge"), TEXT("C")}};
    Instance->SetSavedKey(TEXT("Dodge"), TEXT("LeftShift"));
    Instance->SetSavedKey(TEXT("Jump"), TEXT("J"));
    ASSERT_EQ(Keys.Num(), 3);
    EXPECT_EQ(Keys[0].Key, FName(TEXT("LeftShift")));
    EXPECT_EQ(Keys[1].Key, FName(TEXT("C")));
    EXPECT_EQ(Keys[2].Name, FName(TEXT("Jump")));
    EXPECT_EQ(Keys[2].Key, FName(TEXT("J")));
}

namespace
{
// A gamepad layout set-up: the keyboard context maps "Jump" twice (space bar in the first slot,
// the bottom face button in the second) and the unmappable "Pause" once; the configuration gets
// the layouts of the test and its contexts, and its own come back at the end.
class GamepadPresets : public PlayerPreferences
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the player is taken from the game instance it
        // stores.
        PlayerPreferences::SetUp();
        Player = Instance->GetFirstGamePlayer();
        ASSERT_NE(Player, nullptr);
        Input = Player->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
        Navigation = Player->GetSubsystem<UUINavLocalPlayerSubsystem>();
        ASSERT_NE(Input, nullptr);
        ASSERT_NE(Navigation, nullptr);

        Jump = NewObject<UInputAction>(GetTransientPackage(), TEXT("IA_PresetJump"));
        Jump->PlayerMappableKeySettings = NewObject<UPlayerMappableKeySettings>(Jump);
        // This is the name under which the player's slots are looked up later. Pause gets no such
        // settings object, which is what makes it impossible to remap.
        Jump->PlayerMappableKeySettings->Name = TEXT("Jump");
        Pause = NewObject<UInputAction>(GetTransientPackage(), TEXT("IA_PresetPause"));
        Keyboard = NewObject<UInputMappingContext>(GetTransientPackage(), TEXT("IMC_PresetKeyboard"));
        // The order of these calls matters: it decides the slots of Jump, and the recorded layout
        // is checked by index as Jump, Jump, Pause.
        Keyboard->MapKey(Jump, EKeys::SpaceBar);
        Keyboard->MapKey(Jump, EKeys::Gamepad_FaceButton_Bottom);
        Keyboard->MapKey(Pause, EKeys::Escape);
        FModifyContextOptions Options;
        // Registers the context with the player's input user settings, where the remappable slots
        // live. The next option applies the context now instead of on a later tick.
        Options.bNotifyUserSettings = true;
        Options.bForceImmediately = true;
        Input->AddMappingContext(Keyboard, 0, Options);

        Contexts = NewObject<UInputContextDataAsset>();
        Contexts->SetKeyBoardMappingContext(Keyboard);
        // This is the class default object, shared by the whole process. The old values are saved
        // before they are overwritten, otherwise the test data would stay for later tests.
        Config = GetMutableDefault<UConfigGame>();
        PreviousPresets = Config->InputJoyControllerPresets;
        PreviousContexts = Config->DefaultInputContextOptionData.InputContextDataAsset;
        Config->DefaultInputContextOptionData.InputContextDataAsset = Contexts;
    }

    void TearDown() override
    {
        Config->InputJoyControllerPresets = PreviousPresets;
        Config->DefaultInputContextOptionData.InputContextDataAsset = PreviousContexts;
    }

    // Builds a layout from action and key pairs without checking them, so a test can also pass a
    // null action or an invalid key.
    static InputJoyControllerPreset Preset(std::initializer_list<TPair<UInputAction*, FKey>> Pairs)
    {
        InputJoyControllerPreset Result;
        for (const TPair<UInputAction*, FKey>& Pair : Pairs)
        {
            Result.InputActionData.Add(Pair.Key, Pair.Value);
        }
        return Result;
    }

    // Reads the key the player has set, not the context's own key. Before a switch it gives
    // Invalid, although the context maps the bottom face button in that slot.
    FKey SecondJumpKey() const
    {
        return Input->GetUserSettings()->FindMappedKey(TEXT("Jump"), EPlayerMappableKeySlot::Second);
    }

    ULocalPlayer* Player = nullptr;
    UEnhancedInputLocalPlayerSubsystem* Input = nullptr;
    UUINavLocalPlayerSubsystem* Navigation = nullptr;
    UInputAction* Jump = nullptr;
    UInputAction* Pause = nullptr;
    UInputMappingContext* Keyboard = nullptr;
    UInputContextDataAsset* Contexts = nullptr;
    UConfigGame* Config = nullptr;
    TArray<InputJoyControllerPreset> PreviousPresets;
    UInputContextDataAsset* PreviousContexts = nullptr;
};
} // namespace

TEST_F(GamepadPresets, PresetKeysReplaceTheSecondSlotAndTakeEffectWithoutALevelChange)
{
    Config->InputJoyControllerPresets = {Preset({{Jump, EKeys::Gamepad_FaceButton_Top}})};
    ASSERT_TRUE(Instance->SwitchJoyControllerInputActionPreset(0));
    EXPECT_EQ(SecondJumpKey(), EKeys::Gamepad_FaceButton_Top);
    // The first slot keeps no player key, so the keyboard binding goes on coming from the context.
    EXPECT_EQ(Input->GetUserSettings()->FindMappedKey(TEXT("Jump"), EPlayerMappableKeySlot::First),
              EKeys::Invalid);
    // The live mappings are read after one frame. The space bar is still there, and the top face
    // button stands in place of the bottom one.
    Game.GetLoop().TickFrames(1);
    EXPECT_EQ(Input->QueryKeysMappedToAction(Jump),
              TArray<FKey>({EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Top}));

    // The navigation kit recorded the layout as the player now has it.
    const TArray<FEnhancedActionKeyMapping>* Recorded = Navigation->FindSavedInputContextState(Keyboard);
    ASSERT_NE(Recorded, nullptr);
    // Checked fatally, because the next lines index the first three entries.
    ASSERT_EQ(Recorded->Num(), 3);
    EXPECT_EQ((*Recorded)[0].Key, EKeys::SpaceBar);
    EXPECT_EQ((*Recorded)[1].Key, EKeys::Gamepad_FaceButton_Top);
    EXPECT_EQ((*Recorded)[2].Key, EKeys::Escape);
}

// Three layouts are present, so index 3 is the first one past the end. Layout 1 is empty, and
// layout 2 has two pairs, one with an invalid key and one without an action.
TEST_F(GamepadPresets, RefusedPresetsChangeNothing)
{
    Config->InputJoyControllerPresets = {
        Preset({{Jump, EKeys::Gamepad_FaceButton_Top}}), Preset({}),
        Preset({{Jump, EKeys::Invalid}, {nullptr, EKeys::Gamepad_FaceButton_Left}})};
    struct FCase
    {
        int32 Index;
        const char* Why;
    };
    // Refused before anything is touched.
    const FCase Cases[] = {
        {-1, "below the layouts"},
        {3, "the number of layouts"},
        {1, "a layout without keys"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        EXPECT_FALSE(Instance->SwitchJoyControllerInputActionPreset(Case.Index));
        // The state is read after each refusal, so a partial change is reported under the case
        // that made it.
        EXPECT_EQ(SecondJumpKey(), EKeys::Invalid);
        EXPECT_EQ(Navigation->FindSavedInputContextState(Keyboard), nullptr);
    }
    // A layout whose pairs all lack an action or a valid key maps nothing and answers false.
    EXPECT_FALSE(Instance->SwitchJoyControllerInputActionPreset(2));
    EXPECT_EQ(SecondJumpKey(), EKeys::Invalid);
    // With an empty list even index 0 is out of range.
    Config->InputJoyControllerPresets.Reset();
    EXPECT_FALSE(Instance->SwitchJoyControllerInputActionPreset(0));
}

// The answer true means that the layout held a usable pair, not that a key changed. Pause gets a
// gamepad key in the layout, yet after a frame it still has Escape alone, and Jump's slot stays
// empty.
TEST_F(GamepadPresets, AnActionThePlayerCannotRemapStillCountsAsApplied)
{
    Config->InputJoyControllerPresets = {Preset({{Pause, EKeys::Gamepad_Special_Right}})};
    EXPECT_TRUE(Instance->SwitchJoyControllerInputActionPreset(0));
    EXPECT_EQ(SecondJumpKey(), EKeys::Invalid);
    Game.GetLoop().TickFrames(1);
    EXPECT_EQ(Input->QueryKeysMappedToAction(Pause), TArray<FKey>({EKeys::Escape}));
}
