// The option menu with tabs: tab switching and wrap-around, the description lookup, the leave
// order over the content panels, the category reset, the delete input, and the voice-language
// confirmation with its level reload, answered through a recording dialog fake.
#include "Feature/GameOptions/MenuOptionWidget.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/WidgetSwitcher.h"
#include "Data/DataTable.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Level/LevelTravelSubsystem.h"
#include "Feature/MenuBase/ActionBarWidget.h"
#include "Feature/MenuBase/OptionTabButtonWidget.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/ShowConfirmationDialogAsync.h"
#include "GameFramework/PlayerController.h"
#include "GameUserSettings/GameUserSettings.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Misc/Paths.h"
#include "UINavComponent.h"
#include "UINavInputBox.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One ordered log shared by the recorder functions of the panels and by the dialog fake, so a test
// can compare the order of panel calls and dialogs with each other. It outlives a single test, so
// SetUp, Open and TearDown clear it.
std::vector<std::string> GCalls;

// The position in this array is the tab index. PanelClass tests for indices 2, 4 and 6 or higher,
// so a reordered name would get the wrong set of functions. Index 3 yields the widgets
// "DisplayTab" and "DisplayPanel" and log lines that start with "Display.".
const TCHAR* const PanelNames[] = {TEXT("Gameplay"), TEXT("Controller"), TEXT("Keyboard"), TEXT("Display"),
                                   TEXT("Graphic"),  TEXT("Camera"),     TEXT("Sound"),    TEXT("Language")};

// A content panel whose script functions record "<panel>.<function>"; the graphic panel has no
// "ApplyValue" (it applies with "OnApply") and the keyboard panel none of the leave functions.
UClass* PanelClass(int32 Index)
{
    // Each class is built on the first request for its index and then kept for the whole run, so
    // menus opened by later tests reuse it.
    static UClass* Classes[UMenuOptionWidget::NumTabs] = {};
    if (Classes[Index])
    {
        return Classes[Index];
    }
    const std::string Name = FString(PanelNames[Index]).ToStdString();
    FGeneratedClassBuilder Builder(UUINavWidget::StaticClass(),
                                   *FString::Printf(TEXT("WBP_TestOption%sPanel_C"), PanelNames[Index]));
    // Works in two stages: the outer lambda joins the log line while the class is being built, the
    // inner one appends it whenever the menu calls the function. Index 4 with "OnApply" logs
    // "Graphic.OnApply". Name and Line are captured by value because the finished class lives on
    // after PanelClass returns.
    auto Recorder = [Name](const char* Function)
    { return [Line = Name + "." + Function](UUINavWidget*) { GCalls.push_back(Line); }; };
    if (Index != 2 && Index != 4)
    {
        Builder.AddFunction(TEXT("ApplyValue"), Recorder("ApplyValue"));
    }
    if (Index == 4)
    {
        Builder.AddFunction(TEXT("OnApply"), Recorder("OnApply"));
    }
    // Both functions exist on every panel, so the log shows which of the two a category reset
    // picked.
    Builder.AddFunction(TEXT("OnSetDefault"), Recorder("OnSetDefault"));
    Builder.AddFunction(TEXT("UpdateWidget"), Recorder("UpdateWidget"));
    // Only the sound panel (6) and the language panel (7) carry this property. It starts as null,
    // so a value found after opening must have been put there by the menu.
    if (Index >= 6)
    {
        Builder.AddProperty<UMenuOptionWidget*>(TEXT("MainOptionWidget"), nullptr);
    }
    Classes[Index] = Builder.Finish();
    return Classes[Index];
}

// A focusable option with a description key.
UClass* KeyedComponentClass()
{
    static UClass* Class = nullptr;
    if (!Class)
    {
        FGeneratedClassBuilder Builder(UUINavComponent::StaticClass(), TEXT("WBP_TestKeyedOption_C"));
        // The default value equals a row name in the table that the description test builds, so
        // focusing this option finds that row.
        Builder.AddProperty<FString>(TEXT("DescriptionKey"), FString(TEXT("Brightness")));
        Class = Builder.Finish();
    }
    return Class;
}
} // namespace

// The menu's layout, and a dialog fake: each confirmation it is asked for is recorded by its
// message key and answered by the test (or refused, as a dialog that cannot open).
class UTestMenuOptionWidget : public UMenuOptionWidget
{
    DECLARE_CLASS(UTestMenuOptionWidget, UMenuOptionWidget)
public:
    // When false, OpenConfirmation still logs the request but returns null.
    bool bDialogsOpen = true;
    // The dialog that still waits for an answer, or null. It is kept in the root set so garbage
    // collection cannot take it while a test holds it; whoever drops this pointer must also call
    // RemoveFromRoot.
    UShowConfirmationDialogAsync* LastDialog = nullptr;

    // Plays the user's choice on the waiting dialog. With no dialog open the assertion fails and
    // leaves only this function; the calling test runs on.
    void Answer(bool bConfirm)
    {
        UShowConfirmationDialogAsync* Dialog = LastDialog;
        // Cleared before the broadcast because a handler may open the next dialog at once:
        // confirming the voice language asks for the reload from inside this call. Clearing it
        // afterwards would lose that new dialog, and OpenConfirmation would take the one being
        // answered out of the root set too early.
        LastDialog = nullptr;
        ASSERT_NE(Dialog, nullptr);
        (bConfirm ? Dialog->OnConfirmed : Dialog->OnCancelled).Broadcast();
        // Done only after the broadcast, so the dialog stays rooted while its handlers run.
        Dialog->RemoveFromRoot();
    }

protected:
    UShowConfirmationDialogAsync* OpenConfirmation(const FText& Title, const FText& Message) override
    {
        (void)Title;
        FName Table;
        FString Key;
        // The log uses the string table key rather than the displayed text, so the expectations do
        // not depend on the active language. The table id is read but not used.
        FTextInspector::GetTableIdAndKey(Message, Table, Key);
        // Logged before the check below, so a refused request leaves a line as well.
        GCalls.push_back("dialog " + Key.ToStdString());
        if (!bDialogsOpen)
        {
            return nullptr;
        }
        // A dialog that was never answered is released here before its pointer is overwritten.
        if (LastDialog)
        {
            LastDialog->RemoveFromRoot();
        }
        LastDialog = NewObject<UShowConfirmationDialogAsync>();
        LastDialog->AddToRoot();
        return LastDialog;
    }
    // Builds the tree in code. The object names are the ones the tests reach as members of the
    // menu, such as ActionBar, DescriptionText, PanelSwitcher and SoundPanel, so renaming a widget
    // here breaks that link.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        Column->AddChild(
            Tree.ConstructWidget<UActionBarWidget>(UActionBarWidget::StaticClass(), TEXT("ActionBar")));
        for (const TCHAR* Name : {TEXT("DescriptionTitle"), TEXT("DescriptionText")})
        {
            Column->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), Name));
        }
        for (const TCHAR* Panel : PanelNames)
        {
            UOptionTabButtonWidget* Tab = Tree.ConstructWidget<UOptionTabButtonWidget>(
                UOptionTabButtonWidget::StaticClass(), FName(*FString::Printf(TEXT("%sTab"), Panel)));
            Column->AddChild(Tab);
        }
        UWidgetSwitcher* Switcher =
            Tree.ConstructWidget<UWidgetSwitcher>(UWidgetSwitcher::StaticClass(), TEXT("PanelSwitcher"));
        Column->AddChild(Switcher);
        // Panels are added in tab order, so the switcher's active index can be compared directly
        // with the current tab index.
        for (int32 Index = 0; Index < NumTabs; ++Index)
        {
            Switcher->AddChild(Tree.ConstructWidget<UWidget>(
                PanelClass(Index), FName(*FString::Printf(TEXT("%sPanel"), PanelNames[Index]))));
        }
        // Two focus targets for the description test, which finds them by name: one has a
        // description key, the other has none.
        Column->AddChild(Tree.ConstructWidget<UWidget>(KeyedComponentClass(), TEXT("KeyedOption")));
        Column->AddChild(
            Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), TEXT("PlainOption")));
    }
};
IMPLEMENT_CLASS(UTestMenuOptionWidget, "/Script/ProductionTests") {}

namespace
{
// Gives each test a running game with its controller and settings. Opening the menu is left to the
// test, because the main menu level and the class defaults have to be set before the widget is
// created in some of them.
class MenuOptionWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GCalls.clear();
        // The controller and the settings below come from the started game instance, so this must
        // succeed first. A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(Runs.Start());
        Controller = Runs.GameInstance()->GetFirstLocalPlayerController();
        ASSERT_NE(Controller, nullptr);
        Settings = Runs.GameInstance()->GetGameSettingsInstance();
        ASSERT_NE(Settings, nullptr);
    }
    void TearDown() override
    {
        // Menu is null if the test never opened one. A dialog left waiting, for example after a
        // failed assertion, is still rooted and has to be released here.
        if (Menu && Menu->LastDialog)
        {
            Menu->LastDialog->RemoveFromRoot();
        }
        Runs.Stop();
        // The level is stored on the class default object, which all tests share; without this a
        // later test would start with the level set by this one.
        GetMutableDefault<UStageRunSettings>()->MainMenuLevel = SavedMainMenuLevel;
        UGameUserSettings::ResetGameUserSettings();
        GCalls.clear();
    }

    // The log is cleared after the menu is on screen, so whatever the panels recorded during
    // opening does not show up in a test's expectations.
    UTestMenuOptionWidget* Open()
    {
        Menu = CreateWidget<UTestMenuOptionWidget>(Controller);
        Menu->AddToViewport();
        GCalls.clear();
        return Menu;
    }
    // Swapping empties the log, so each call returns just the lines added since the previous one.
    // Tests also call it and ignore the result to drop the lines of their preparation.
    std::vector<std::string> Take()
    {
        std::vector<std::string> Taken;
        Taken.swap(GCalls);
        return Taken;
    }
    // Writes the voice straight into the settings, past the menu's pending state. The group is
    // read first so that its other fields keep their values.
    void SetStoredVoice(EVoiceLanguageSelector Voice)
    {
        GameSettingsLanguage Language = Settings->GetLanguageSettings();
        Language.VoiceLanguages = Voice;
        Settings->SetLanguageSettings(Language);
    }
    // The current world counts as the main menu level (or not).
    void SetInMainMenuLevel(bool bInMainMenu)
    {
        const UPackage* Package = Runs.World()->GetOutermost();
        const FString Current = Package ? Package->GetName() : FString();
        const FString Path = bInMainMenu ? Current : FString(TEXT("/Game/Maps/SomeOtherFrontEnd"));
        // A soft object path needs the package and the asset name: "/Game/Maps/SomeOtherFrontEnd"
        // becomes "/Game/Maps/SomeOtherFrontEnd.SomeOtherFrontEnd".
        GetMutableDefault<UStageRunSettings>()->MainMenuLevel =
            TSoftObjectPtr<UWorld>(FSoftObjectPath(Path + TEXT(".") + FPaths::GetBaseFilename(Path)));
    }

    FGameRuns Runs;
    APlayerController* Controller = nullptr;
    UGameSettings* Settings = nullptr;
    UTestMenuOptionWidget* Menu = nullptr;
    // Initialised when the fixture object is constructed, which is before SetUp and the test body,
    // so it holds the value from before any change by this test.
    TSoftObjectPtr<UWorld> SavedMainMenuLevel = GetDefault<UStageRunSettings>()->MainMenuLevel;
};

TEST_F(MenuOptionWidgetTest, OpeningSelectsTheFirstTabAndFillsTheSoundAndLanguagePanels)
{
    Open();
    EXPECT_EQ(Menu->GetCurrentTabIndex(), 0);
    EXPECT_EQ(Menu->PanelSwitcher->GetActiveWidgetIndex(), 0);
    ASSERT_EQ(Menu->Tabs.Num(), UMenuOptionWidget::NumTabs);
    EXPECT_TRUE(Menu->Tabs[0]->bIsSelected);
    // A tab without an icon compares 1.0 with itself, so the opacity is checked only where an icon
    // exists.
    EXPECT_FLOAT_EQ(Menu->Tabs[0]->Icon ? Menu->Tabs[0]->Icon->GetRenderOpacity() : 1.0f, 1.0f);
    for (UUINavWidget* Panel : {Menu->SoundPanel, Menu->LanguagePanel})
    {
        // Looked up by reflection, because the property exists only on the classes built at run
        // time and not on UUINavWidget in C++.
        const FObjectPropertyBase* Property =
            CastField<FObjectPropertyBase>(Panel->GetClass()->FindPropertyByName(TEXT("MainOptionWidget")));
        ASSERT_NE(Property, nullptr);
        EXPECT_EQ(*Property->ContainerPtrToValuePtr<UObject*>(Panel), Menu);
    }
    Menu->Tabs[5]->HandleClicked();
    EXPECT_EQ(Menu->GetCurrentTabIndex(), 5) << "a tab's click selects it";
}

TEST_F(MenuOptionWidgetTest, TabChangesWrapAndIgnoreWhatCannotBeSelected)
{
    struct FCase
    {
        const char* Name;
        int32 From;
        // The offset of 100 keeps tab numbers apart from the two step codes: 99 means
        // SelectTab(-1), while a plain -1 means OnPrevious. In the same way 105 selects tab 5 and
        // 108 asks for tab 8, one past the last.
        int32 Action; // 1 next, -1 previous, else SelectTab(Action - 100)
        bool bDisabled;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"next on the last tab", 7, 1, false, 0}, {"previous on the first tab", 0, -1, false, 7},
        {"next in the middle", 3, 1, false, 4},   {"the same tab again", 2, 102, false, 2},
        {"a disabled menu", 2, 105, true, 2},     {"out of range", 2, 100 + 8, false, 2},
        {"negative", 2, 100 - 1, false, 2},
    };
    Open();
    for (const FCase& Case : Cases)
    {
        // The previous case may have left the menu disabled, and a disabled menu would refuse the
        // selection of the starting tab.
        Menu->SetIsEnabled(true);
        Menu->SelectTab(Case.From);
        // Set after the starting tab is selected, since that selection clears the text, and before
        // the action under test, so that a cleared text can only come from the action.
        Menu->DescriptionText->SetText(FText::FromString(TEXT("stale")));
        Menu->SetIsEnabled(!Case.bDisabled);
        if (Case.Action == 1)
        {
            Menu->OnNext();
        }
        else if (Case.Action == -1)
        {
            Menu->OnPrevious();
        }
        else
        {
            Menu->SelectTab(Case.Action - 100);
        }
        EXPECT_EQ(Menu->GetCurrentTabIndex(), Case.Expected) << Case.Name;
        EXPECT_EQ(Menu->PanelSwitcher->GetActiveWidgetIndex(), Case.Expected) << Case.Name;
        for (int32 Index = 0; Index < Menu->Tabs.Num(); ++Index)
        {
            // Checks every tab, so an old tab that stays highlighted fails as well as a new one
            // that does not light up.
            EXPECT_EQ(Menu->Tabs[Index]->bIsSelected, Index == Case.Expected)
                << Case.Name << " tab " << Index;
        }
        // A selection, even of the same tab, clears the description; a refused one leaves it.
        const bool bRefused = Case.bDisabled || Case.Action == 100 + 8 || Case.Action == 100 - 1;
        EXPECT_EQ(Menu->DescriptionText->GetText().IsEmpty(), !bRefused) << Case.Name;
    }
}

TEST_F(MenuOptionWidgetTest, DescriptionComesFromTheRowOfTheFocusedOptionsKey)
{
    UDataTable* Table = NewObject<UDataTable>(Runs.GameInstance());
    Table->SetRowStruct(OptionDescriptionData::StaticStruct());
    OptionDescriptionData Row;
    Row.Header = FText::FromString(TEXT("Brightness"));
    Row.Description = FText::FromString(TEXT("First line\nSecond line"));
    Table->AddRow(TEXT("Brightness"), Row);
    // The same row struct is added again under another name; only the header differs, the
    // description is carried over.
    Row.Header = FText::FromString(TEXT("Jump"));
    Table->AddRow(TEXT("JumpKey"), Row);
    Open();
    Menu->DescriptionTable = Table;
    UUINavComponent* Keyed = Cast<UUINavComponent>(Menu->WidgetTree->FindWidget(TEXT("KeyedOption")));
    UUINavComponent* Plain = Cast<UUINavComponent>(Menu->WidgetTree->FindWidget(TEXT("PlainOption")));
    ASSERT_NE(Keyed, nullptr);
    ASSERT_NE(Plain, nullptr);

    Menu->OnNavigate(nullptr, Keyed);
    EXPECT_EQ(Menu->DescriptionTitle->GetText().ToString(), TEXT("Brightness"));
    // Each line gets its own tag pair: the two-line description comes back as two tagged lines
    // with the line break between them.
    EXPECT_EQ(Menu->DescriptionText->GetText().ToString(), TEXT("<l>First line</>\n<l>Second line</>"));
    Menu->OnNavigate(Keyed, Plain);
    EXPECT_TRUE(Menu->DescriptionTitle->GetText().IsEmpty()) << "no key clears";
    EXPECT_TRUE(Menu->DescriptionText->GetText().IsEmpty());
    Menu->DescriptionTable = nullptr;
    Menu->OnNavigate(Plain, Keyed);
    EXPECT_TRUE(Menu->DescriptionTitle->GetText().IsEmpty()) << "no table clears";

    // A key-binding row's key is its label without markup and spaces.
    UUINavInputBox* Box = CreateWidget<UUINavInputBox>(Controller);
    UHorizontalBox* RowPanel = Box->WidgetTree->ConstructWidget<UHorizontalBox>();
    Box->WidgetTree->RootWidget = RowPanel;
    URichTextBlock* Label = Box->WidgetTree->ConstructWidget<URichTextBlock>();
    // The button next to this label has no key of its own, so the key must come from the label:
    // "<Default>Jump Key</>" loses its tags to become "Jump Key", then its space to become
    // "JumpKey".
    Label->SetText(FText::FromString(TEXT("<Default>Jump Key</>")));
    RowPanel->AddChild(Label);
    UUINavComponent* Button = Box->WidgetTree->ConstructWidget<UUINavComponent>();
    RowPanel->AddChild(Button);
    EXPECT_EQ(UMenuOptionWidget::GetDescriptionKey(Button), TEXT("JumpKey"));
    EXPECT_EQ(UMenuOptionWidget::GetDescriptionKey(Keyed), TEXT("Brightness"));
    EXPECT_EQ(UMenuOptionWidget::GetDescriptionKey(Plain), TEXT(""));
    EXPECT_EQ(UMenuOptionWidget::GetDescriptionKey(nullptr), TEXT(""));
}

TEST_F(MenuOptionWidgetTest, LeavingAppliesThePanelsInOrderThenGoesBack)
{
    Open();
    Menu->HandleBack();
    // The order is not the tab order. The sound and language panels do have a recording
    // "ApplyValue", so comparing the full list also proves that leaving does not call it on them.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Camera.ApplyValue", "Display.ApplyValue", "Graphic.OnApply",
                                                "Gameplay.ApplyValue", "Controller.ApplyValue"}))
        << "the keyboard panel has no leave function: skipped";
    EXPECT_FALSE(Menu->IsInViewport()) << "Back returns to the parent: with none, the menu leaves the screen";
}

TEST_F(MenuOptionWidgetTest, CategoryResetAsksFirstThenResetsThePanelOfTheActiveTab)
{
    Open();
    Menu->SelectTab(3);
    Take();
    // The request goes through the action bar, which asks first; nothing is reset until the answer
    // below.
    Menu->ActionBar->HandleResetCategoryClicked();
    EXPECT_EQ(Take(), (std::vector<std::string>{"dialog Confirm_Window_ResetToDefault"}));
    Menu->Answer(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Display.OnSetDefault"}));

    GameSettingsAudio Audio = Settings->GetAudioSettings();
    Audio.MasterVolume = 0.25f;
    Audio.bEnableSubtitle = false;
    Settings->SetAudioSettings(Audio);
    Menu->SelectTab(6);
    // A direct call skips the question, so the log holds no dialog line. For sound the menu resets
    // the stored values itself and then refreshes the panel with "UpdateWidget", where the display
    // panel was told to run its own "OnSetDefault".
    Menu->ResetCategory(6);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Sound.UpdateWidget"}));
    EXPECT_FLOAT_EQ(Settings->GetAudioSettings().MasterVolume, 1.0f);
    EXPECT_FALSE(Settings->GetAudioSettings().bEnableSubtitle)
        << "the subtitle flag of the audio group stays";

    // All three language values are moved away from what the reset would give, so that the checks
    // can tell the reset ones from the one that is kept.
    SetStoredVoice(EVoiceLanguageSelector::Thai);
    Menu->SetSubtitle(ESubtitleLanguageSelector::Japanese);
    Menu->SetShowSubtitle(false);
    Menu->ResetCategory(7);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Language.UpdateWidget"}));
    EXPECT_EQ(Settings->GetLanguageSettings().Languages, ESubtitleLanguageSelector::English);
    EXPECT_TRUE(Settings->GetLanguageSettings().bShowSubtitle);
    EXPECT_EQ(Settings->GetLanguageSettings().VoiceLanguages, EVoiceLanguageSelector::Thai)
        << "the voice language stays";
    // Index 8 is one past the last tab and must do nothing.
    Menu->ResetCategory(8);
    EXPECT_TRUE(Take().empty());
}

TEST_F(MenuOptionWidgetTest, SettersStoreAndSaveAtOnceButTheVoiceStaysPending)
{
    Open();
    Menu->SetMasterVolume(0.5f);
    Menu->SetSFXVolume(0.2f);
    Menu->SetSubtitle(ESubtitleLanguageSelector::PortugueseBrazil);
    // Loads the saved settings instead of reading the live object, which shows that the setters
    // saved without waiting for the menu to close.
    const UGameSettings* Saved = UGameSettings::LoadGameSettings();
    ASSERT_NE(Saved, nullptr);
    EXPECT_FLOAT_EQ(Saved->GetAudioSettings().MasterVolume, 0.5f);
    EXPECT_FLOAT_EQ(Saved->GetAudioSettings().SFXVolume, 0.2f);
    EXPECT_EQ(Saved->GetLanguageSettings().Languages, ESubtitleLanguageSelector::PortugueseBrazil);
    EXPECT_EQ(Runs.GameInstance()->GetInstanceLocalize()->GetCurrentSubtitleLanguage(),
              ESubtitleLanguageSelector::PortugueseBrazil);

    // The stored value was PortugueseBrazil just before, so finding English proves a replacement
    // and not a call that was ignored.
    Menu->SetSubtitle(ESubtitleLanguageSelector::Russian);
    EXPECT_EQ(Settings->GetLanguageSettings().Languages, ESubtitleLanguageSelector::English)
        << "a subtitle language that cannot be chosen is stored as English";

    Menu->SetVoice(EVoiceLanguageSelector::Thai);
    EXPECT_TRUE(Menu->IsVoiceLanguagePending());
    // The stored voice keeps its old value while Thai is pending; only a confirmation writes it.
    EXPECT_EQ(Settings->GetLanguageSettings().VoiceLanguages, EVoiceLanguageSelector::English);
    Menu->SetVoice(EVoiceLanguageSelector::English);
    EXPECT_FALSE(Menu->IsVoiceLanguagePending()) << "back to the stored voice: nothing pending";
    Menu->SelectTab(3);
    EXPECT_EQ(Menu->GetCurrentTabIndex(), 3);
    EXPECT_TRUE(Take().empty()) << "no dialog opens";
}

TEST_F(MenuOptionWidgetTest, ConfirmingAPendingVoiceStoresItThenOffersTheReloadOutsideTheMainMenu)
{
    SetInMainMenuLevel(false);
    Open();
    Menu->SelectTab(7);
    Menu->SetVoice(EVoiceLanguageSelector::Thai);
    Take();

    // The target tab 2 is held back while the question is open.
    Menu->SelectTab(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"dialog Confirm_Window_ApplyLanguage"}));
    EXPECT_EQ(Menu->GetCurrentTabIndex(), 7) << "the switch waits for the answer";
    Menu->HandleBack();
    EXPECT_TRUE(Take().empty()) << "a request while a dialog is open is dropped";

    // Confirming opens the second dialog from within the first one's broadcast. The voice is
    // already stored and saved by then, whatever the answer about the reload will be.
    Menu->Answer(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"dialog Confirm_Window_ReloadLevel"}));
    EXPECT_EQ(Settings->GetLanguageSettings().VoiceLanguages, EVoiceLanguageSelector::Thai);
    const UGameSettings* Saved = UGameSettings::LoadGameSettings();
    ASSERT_NE(Saved, nullptr);
    EXPECT_EQ(Saved->GetLanguageSettings().VoiceLanguages, EVoiceLanguageSelector::Thai);
    EXPECT_EQ(Menu->GetCurrentTabIndex(), 7);

    ULevelTravelSubsystem* Travel = ULevelTravelSubsystem::Get(Menu);
    ASSERT_NE(Travel, nullptr);
    int32 Reloads = 0;
    // Counts level openings through the travel subsystem's delegate. The lambda refers to a local
    // variable, so it has to be removed before the test returns.
    const FDelegateHandle Handle = Travel->OnBeforeOpenLevel.AddLambda([&Reloads] { ++Reloads; });
    Menu->Answer(true);
    EXPECT_EQ(Menu->GetCurrentTabIndex(), 7) << "the reload drops the stored switch";
    EXPECT_FALSE(Menu->IsConfirmationOpen());
    EXPECT_EQ(Reloads, 1) << "the current level opens again";
    Travel->OnBeforeOpenLevel.Remove(Handle);
}

TEST_F(MenuOptionWidgetTest, DecliningTheReloadRunsTheStoredSwitchAndAsksNoMore)
{
    SetInMainMenuLevel(false);
    Open();
    Menu->SelectTab(7);
    Menu->SetVoice(EVoiceLanguageSelector::Thai);
    Menu->SelectTab(1);
    Menu->Answer(true);
    // Drops the lines of both dialogs, the voice question and the reload question, so the next
    // check sees only what declining causes.
    Take();
    Menu->Answer(false);
    EXPECT_EQ(Menu->GetCurrentTabIndex(), 1);
    EXPECT_EQ(Take(), std::vector<std::string>{});
    // Leaves the language tab once more. The voice is stored by now and nothing is pending, so the
    // switch to tab 0 runs without a question.
    Menu->SelectTab(7);
    Menu->SelectTab(0);
    EXPECT_EQ(Menu->GetCurrentTabIndex(), 0);
    EXPECT_TRUE(Take().empty()) << "the declined reload is not asked again";
}

TEST_F(MenuOptionWidgetTest, InTheMainMenuConfirmingGoesOnWithoutAReload)
{
    SetInMainMenuLevel(true);
    Open();
    Menu->SetVoice(EVoiceLanguageSelector::Thai);
    // The menu is still on tab 0 here, so a pending voice is asked about when leaving any tab and
    // not just the language tab.
    Menu->SelectTab(4);
    Menu->Answer(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"dialog Confirm_Window_ApplyLanguage"}));
    EXPECT_EQ(Menu->GetCurrentTabIndex(), 4);
}

TEST_F(MenuOptionWidgetTest, CancellingTheVoiceRestoresThePanelAndRunsTheLeave)
{
    Open();
    Menu->SelectTab(7);
    Menu->SetVoice(EVoiceLanguageSelector::Thai);
    Take();
    Menu->HandleBack();
    EXPECT_TRUE(Menu->IsInViewport());
    // Cancelling drops Thai and refreshes the language panel before the held leave starts, which
    // gives the order dialog, "Language.UpdateWidget", "Camera.ApplyValue".
    Menu->Answer(false);
    const std::vector<std::string> Calls = Take();
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls[0], "dialog Confirm_Window_ApplyLanguage");
    EXPECT_EQ(Calls[1], "Language.UpdateWidget");
    EXPECT_EQ(Calls[2], "Camera.ApplyValue") << "the leave goes on";
    EXPECT_EQ(Settings->GetLanguageSettings().VoiceLanguages, EVoiceLanguageSelector::English);
    EXPECT_FALSE(Menu->IsInViewport());
}

TEST_F(MenuOptionWidgetTest, ADialogThatCannotOpenLetsTheCallerGoOn)
{
    SetInMainMenuLevel(false);
    Open();
    Menu->bDialogsOpen = false;
    Menu->SetVoice(EVoiceLanguageSelector::Thai);
    // The question is refused with a null dialog, and the switch to tab 5 must go through instead
    // of waiting for an answer that cannot come.
    Menu->SelectTab(5);
    EXPECT_EQ(Menu->GetCurrentTabIndex(), 5);
    EXPECT_FALSE(Menu->IsConfirmationOpen());
}

TEST_F(MenuOptionWidgetTest, TheDeleteInputAndItsKeysContextLiveAsLongAsTheMenu)
{
    UInputAction* Delete = NewObject<UInputAction>(Runs.GameInstance());
    UInputAction* Other = NewObject<UInputAction>(Runs.GameInstance());
    UInputMappingContext* MenuContext = NewObject<UInputMappingContext>(Runs.GameInstance());
    MenuContext->MapKey(Delete, EKeys::Delete);
    MenuContext->MapKey(Other, EKeys::Enter);
    // The second mapping of the delete action sits behind one of another action. Of these three
    // mappings the menu's own context must keep the two for delete.
    MenuContext->MapKey(Delete, EKeys::Gamepad_FaceButton_Left);
    UTestMenuOptionWidget* Defaults = GetMutableDefault<UTestMenuOptionWidget>();
    // Set on the class default object so that the widget created by Open starts with these values.
    Defaults->DeleteAction = Delete;
    Defaults->MenuMappingContext = MenuContext;
    Open();
    // Put back right after opening, because the default object outlives this test while the action
    // and the context belong to its game instance.
    Defaults->DeleteAction = nullptr;
    Defaults->MenuMappingContext =
        UMenuOptionWidget::StaticClass()->GetDefaultObject<UMenuOptionWidget>()->MenuMappingContext;

    ASSERT_NE(Menu->DeleteInput, nullptr);
    EXPECT_EQ(Menu->DeleteInput->GetFName(), FName(TEXT("MenuOptionDeleteInput")));
    EXPECT_EQ(Menu->DeleteInput->Priority, 100);
    ASSERT_NE(Menu->DeleteKeysContext, nullptr);
    ASSERT_EQ(Menu->DeleteKeysContext->GetMappings().Num(), 2);
    for (const FEnhancedActionKeyMapping& Mapping : Menu->DeleteKeysContext->GetMappings())
    {
        EXPECT_EQ(Mapping.Action, Delete);
    }
    UEnhancedInputLocalPlayerSubsystem* Subsystem =
        Controller->GetLocalPlayer()->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
    ASSERT_NE(Subsystem, nullptr);
    int32 Priority = 0;
    EXPECT_TRUE(Subsystem->HasMappingContext(Menu->DeleteKeysContext, Priority));
    EXPECT_EQ(Priority, 10);
    // Both pointers are copied because removing the menu resets its input member, yet the checks
    // below still need to ask about the same objects.
    const UInputMappingContext* KeysContext = Menu->DeleteKeysContext;
    const UEnhancedInputComponent* Input = Menu->DeleteInput;
    Menu->RemoveFromParent();
    EXPECT_EQ(Menu->DeleteInput, nullptr);
    EXPECT_FALSE(Subsystem->HasMappingContext(KeysContext));
    // Popping returns false when the component is not on the stack, so this shows that the menu
    // had already taken it off.
    EXPECT_FALSE(Controller->PopInputComponent(const_cast<UEnhancedInputComponent*>(Input)))
        << "the input is off the stack";
}

// Needs no running game and therefore no fixture. Russian has a code here although the menu's
// setter stores English for it: the lookup does not depend on which languages can be chosen.
TEST(GameLibraryCultureCodes, EachLanguageHasItsCulture)
{
    const std::pair<ESubtitleLanguageSelector, const TCHAR*> Cases[] = {
        {ESubtitleLanguageSelector::English, TEXT("en")},
        {ESubtitleLanguageSelector::Thai, TEXT("th")},
        {ESubtitleLanguageSelector::Chinese, TEXT("zh")},
        {ESubtitleLanguageSelector::French, TEXT("fr")},
        {ESubtitleLanguageSelector::Spanish, TEXT("es")},
        {ESubtitleLanguageSelector::Russian, TEXT("ru")},
        {ESubtitleLanguageSelector::Italian, TEXT("it")},
        {ESubtitleLanguageSelector::German, TEXT("de")},
        {ESubtitleLanguageSelector::Japanese, TEXT("ja")},
        {ESubtitleLanguageSelector::PortugueseBrazil, TEXT("pt-BR")},
    };
    for (const auto& [Language, Code] : Cases)
    {
        EXPECT_EQ(FGameCoreLibrary::GetCultureCodeStringByLanguage(Language), Code);
    }
}
} // namespace
