// The main menu: its intro on the engine clock (the title with a remembered key and a speed-up
// once, the skippable fade-in of later visits, the return from another menu onto the last
// remembered button), the any-key input it pushes, and the three game-starting paths, the quit
// prompt and the links in the order of the services they call.
#include "FrontEndTestSupport.h"

#include "Components/Border.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/MenuBase/UISoundSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "InputAction.h"
#include "UINavPCComponent.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Fixture for the tests of UTestMainMenu. The menu and its configuration are set up through class
// default objects, which live as long as the process, so what SetUp writes there has to be undone
// by TearDown or it would reach the next test. Times are read from the FFrontEndRecord clock,
// which Tick moves on in frames of 50 ms.
class MainMenuWidgetTest : public ::testing::Test, public FFrontEndTest
{
protected:
    // Runs before a game is started, because a widget takes its property values from the class
    // default object when it is created. Changing the defaults after Start would not reach a menu
    // that already exists.
    void SetUp() override
    {
        AnyKey = NewObject<UInputAction>(GetTransientPackage(), FName(TEXT("IA_MainMenuAnyKey")));
        // The menu's default holds the action through a soft pointer, which does not keep an
        // object alive, and the fixture's raw pointer is unknown to the garbage collector. The
        // root set keeps the action until TearDown.
        AnyKey->AddToRoot();
        UTestMainMenu* MenuDefaults = GetMutableDefault<UTestMainMenu>();
        MenuDefaults->AnyKeyAction = AnyKey;
        MenuDefaults->OptionWidgetClass = UTestFrontEndMenu::StaticClass();
        MenuDefaults->LoadGameWidgetClass = UTestFrontEndMenu::StaticClass();
        MenuDefaults->PatchNoteWidgetClass = UTestFrontEndMenu::StaticClass();
        MenuDefaults->PromptWidgetClass = UTestPrompt::StaticClass();
        MenuDefaults->bPlayUISounds = true;
        Config = GetMutableDefault<UConfigGame>();
        // Has to be read before the next line overwrites it, since TearDown restores the dialog
        // class from this copy.
        SavedDialogClass = Config->ConfirmationDialogClass;
        Config->ConfirmationDialogClass = UTestFrontEndDialog::StaticClass();
        MainMenuWidgetClass Entry;
        Entry.WidgetClass = UTestMainMenu::StaticClass();
        Entry.WidgetLayer = 1;
        Defaults().WidgetsClass.Add(FName(TEXT("MainMenu")), Entry);
    }
    // Undoes SetUp in an order that matters: the run ends first, so no live menu sees its defaults
    // change, and the action leaves the root set after the default has stopped pointing to it.
    void TearDown() override
    {
        Runs.Stop();
        Config->ConfirmationDialogClass = SavedDialogClass;
        UTestMainMenu* MenuDefaults = GetMutableDefault<UTestMainMenu>();
        MenuDefaults->AnyKeyAction = TSoftObjectPtr<UInputAction>();
        MenuDefaults->OptionWidgetClass = nullptr;
        MenuDefaults->LoadGameWidgetClass = nullptr;
        MenuDefaults->PatchNoteWidgetClass = nullptr;
        MenuDefaults->PromptWidgetClass = nullptr;
        MenuDefaults->bPlayUISounds = false;
        AnyKey->RemoveFromRoot();
    }

    // A later visit of the front end in this run (started on the silent map when not running):
    // the title and the logo were shown before.
    bool StartLaterVisit()
    {
        // The menu entries are set aside while the silent map starts and put back just before the
        // travel, so the menu comes up on the front end map with the flags below already set.
        TMap<FName, MainMenuWidgetClass> Menus = MoveTemp(Defaults().WidgetsClass);
        Defaults().WidgetsClass.Empty();
        // A run that is already going is kept, together with the save a test has made in it.
        // Starting the silent map is needed only when nothing runs yet.
        if (!Runs.IsRunning() && !Start(FrontEndTestMaps::Silent))
        {
            return false;
        }
        // The two flags are set on the running game, so this must follow Start, and the menu of
        // the next map must find them set, so it must come before TravelTo.
        Game()->SetIsShowedPressAnyKeyWidget(true);
        Game()->SetFirstTimeOpenMainMenu(true);
        Defaults().WidgetsClass = MoveTemp(Menus);
        return TravelTo(FrontEndTestMaps::FrontEnd);
    }
    // Runs frames of 50 ms up to the clock time.
    void TickUntil(double Time)
    {
        // Adding 0.05 again and again can end a rounding error below Time. The small tolerance
        // keeps that from costing one more frame, which would move a key press by 50 ms. A Time
        // already reached runs no frame.
        while (FFrontEndRecord::Now() < Time - 1.0e-6)
        {
            Tick(0.05);
        }
    }
    // Runs frames of 50 ms until the menu is ready (at the latest until Limit); the clock time then.
    double TickUntilReady(const UTestMainMenu& Menu, double Limit)
    {
        // The result is exact to one frame, which is why the tests compare times with a tolerance
        // of 0.051: one frame of 0.05 plus rounding. At the limit the loop ends without the menu
        // being ready, and the caller sees this through the time returned.
        while (!Menu.IsMenuReady() && FFrontEndRecord::Now() < Limit)
        {
            Tick(0.05);
        }
        return FFrontEndRecord::Now();
    }
    // The clock time the animation last finished at; -1 when it did not.
    static double FinishedAt(const char* Animation)
    {
        // The '@' closes the name, so asking for "Fade-in" does not also find "Fade-in_Title".
        const std::vector<std::string> Found = Lines(std::string("finished ") + Animation + "@");
        return Found.empty() ? -1.0 : std::atof(Found.back().substr(Found.back().find('@') + 1).c_str());
    }
    // The record without the animations' ends: the services called.
    static std::vector<std::string> Calls()
    {
        std::vector<std::string> Out;
        for (const std::string& Line : FFrontEndRecord::Get())
        {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test. The remaining lines keep their order, which the New Game test
            // compares as a whole.
            if (Line.rfind("finished ", 0) != 0)
            {
                Out.push_back(Line);
            }
        }
        return Out;
    }
    UUINavPCComponent* Navigation() const
    {
        return Controller() ? Controller()->GetUINavPCComponent() : nullptr;
    }
    // Counts the entries equal to Sound in the list of played sounds. Without a subsystem the
    // count is 0.
    int32 Sounds(EUISound Sound) const
    {
        const UUISoundSubsystem* Subsystem = UUISoundSubsystem::Get(Runs.World());
        return Subsystem ? Subsystem->GetPlayedSounds()
                               .FilterByPredicate([Sound](EUISound S) { return S == Sound; })
                               .Num()
                         : 0;
    }
    // A main save in the slot, remembered by the option record as the current one.
    void MakeCurrentSave(const TCHAR* Slot)
    {
        // Needs a running game, so the tests call it after Start. An answer set for
        // CreateNewGameInSlot is dropped first, so that it does not decide this call.
        Game()->CreateNewGameAnswer.Reset();
        // A failed assertion here returns from this helper only; the calling test goes on to its
        // next line.
        ASSERT_TRUE(Game()->CreateNewGameInSlot(FName(Slot)));
        // The calls made while preparing the save are dropped, so that a test counts only what the
        // menu does.
        FFrontEndRecord::Get().clear();
    }
    // Runs a later visit until its menu is ready.
    UTestMainMenu* ReadyMenu()
    {
        // Gives null both when the visit cannot start and when the menu is not ready in time, so
        // one null check in the test covers both. The wait of 6 s leaves room for the fade-in of 5
        // s and the 0.4 s that follow it.
        if (!StartLaterVisit())
        {
            return nullptr;
        }
        TickUntil(FFrontEndRecord::Now() + 6.0);
        UTestMainMenu* Menu = MainMenu();
        return Menu && Menu->IsMenuReady() ? Menu : nullptr;
    }

    // Kept alive by the root set between SetUp and TearDown, not by this pointer.
    UInputAction* AnyKey = nullptr;
    UConfigGame* Config = nullptr;

private:
    // The confirmation dialog class that was configured before SetUp put the test dialog in its
    // place.
    TSubclassOf<UObject> SavedDialogClass;
};
} // namespace

// The times in this test are absolute clock times. Title, transition and the final wait follow one
// another, so a change to the length or speed of an early step moves the later ones.
TEST_F(MainMenuWidgetTest, TheFirstVisitWaitsForTheTitleRemembersAKeyAndSpeedsUpOnce)
{
    Defaults().LogoWidgetClass = UTestLogo::StaticClass();
    ASSERT_TRUE(Start());
    UTestMainMenu* Menu = MainMenu();
    ASSERT_NE(Menu, nullptr);
    ASSERT_NE(Controller()->LogoWidget, nullptr);
    EXPECT_EQ(Menu->GetVisibility(), ESlateVisibility::Hidden) << "behind the logo";
    ASSERT_NE(Menu->AnyKeyInput, nullptr);
    EXPECT_EQ(Menu->AnyKeyInput->GetFName(), FName(TEXT("MainMenuAnyKeyInput")));
    EXPECT_EQ(Menu->AnyKeyInput->Priority, 100);
    EXPECT_EQ(Menu->AnyKeyInput->GetOuter(), Controller());

    TickUntil(1.0);
    EXPECT_EQ(Controller()->LogoWidget, nullptr);
    EXPECT_EQ(Menu->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_FALSE(Navigation()->IsSelectInputAllowed()) << "menu input is off while the title plays";
    // Called by hand at this point, before the first key. It sets on the game the same flag that
    // StartLaterVisit sets to pass for a later visit.
    Menu->NotifyPressAnyKeyShown();
    EXPECT_TRUE(Game()->IsShowedPressAnyKeyWidget());

    TickUntil(1.2);
    // The first key is accepted with its sound and remembered, but the title goes on and the
    // menu's input stays off.
    Menu->HandleAnyKey();
    EXPECT_EQ(Sounds(EUISound::PressAnyKey), 1);
    EXPECT_FALSE(Navigation()->IsSelectInputAllowed());
    TickUntil(1.5);
    Menu->HandleAnyKey(); // speeds the rest of the title up: 1.5 s at 3.0
    TickUntil(1.6);
    // With the speed raised a second time, from 3.0 to 9.0, the 1.2 s left here would take about
    // 0.13 s and the title would end near 1.73 instead of 2.0. The sound count also stays at 1.
    Menu->HandleAnyKey(); // once only
    EXPECT_EQ(Sounds(EUISound::PressAnyKey), 1);

    // From the key at 1.5 the remaining 1.5 s take 1.5 / 3.0 = 0.5 s, so the title ends at 2.0.
    // The transition then runs from 2.0 to 2.5, and the menu is ready 0.4 s later, at about 2.9,
    // well before the limit of 4.0.
    const double ReadyAt = TickUntilReady(*Menu, 4.0);
    EXPECT_NEAR(FinishedAt("Fade-in_Title"), 2.0, 0.051);
    EXPECT_NEAR(FinishedAt("TransitionTitleToMenu"), 2.5, 0.051)
        << "remembered key: starts at the title's end, at 3.0";
    EXPECT_NEAR(ReadyAt - FinishedAt("TransitionTitleToMenu"), 0.4, 0.051);
    EXPECT_EQ(Menu->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    EXPECT_TRUE(Navigation()->IsSelectInputAllowed());
    EXPECT_TRUE(Menu->NewGameButton->HasUserFocus(Controller()));
    // The plain fade-in belongs to later visits and must not run after the title.
    EXPECT_EQ(Lines("finished Fade-in@"), std::vector<std::string>());
}

TEST_F(MainMenuWidgetTest, ALaterVisitSkipsTheFadeInOnceBeforeItsSkipTime)
{
    struct FCase
    {
        double KeyAt;
        double FadeInEnd;
    };
    // Fade-in lasts 5 s; a key before 3.5 s jumps it there, a later key changes nothing.
    const FCase Cases[] = {{1.0, 2.5}, {3.6, 5.0}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.KeyAt);
        ASSERT_TRUE(StartLaterVisit());
        UTestMainMenu* Menu = MainMenu();
        ASSERT_NE(Menu, nullptr);
        EXPECT_EQ(Controller()->LogoWidget, nullptr) << "the logo shows once per run";
        // The clock has already moved during the start and the travel, so the times of a case are
        // measured from here.
        const double Shown = FFrontEndRecord::Now();
        TickUntil(Shown + Case.KeyAt);
        Menu->HandleAnyKey();
        Menu->HandleAnyKey();
        const double ReadyAt = TickUntilReady(*Menu, Shown + 6.0);
        EXPECT_NEAR(FinishedAt("Fade-in") - Shown, Case.FadeInEnd, 0.051);
        EXPECT_NEAR(ReadyAt - FinishedAt("Fade-in"), 0.4, 0.051);
        EXPECT_EQ(Lines("finished Fade-in_Title@"), std::vector<std::string>());
        // Stopping makes the next StartLaterVisit begin a new run, and the cleared record keeps
        // FinishedAt from reading the fade-in time of the case before.
        Runs.Stop();
        FFrontEndRecord::Get().clear();
    }
}

TEST_F(MainMenuWidgetTest, BackFromOptionsFocusesTheLastRememberedButtonNeverContinue)
{
    ASSERT_TRUE(Start(FrontEndTestMaps::Silent));
    // The save exists before the travel, so the menu finds it when it comes up, shows Continue and
    // gives it the first focus. Without a save, the first focus goes to New Game, as in the first
    // visit's test.
    MakeCurrentSave(TEXT("Slot1"));
    UTestMainMenu* Menu = nullptr;
    {
        Game()->SetIsShowedPressAnyKeyWidget(true);
        Game()->SetFirstTimeOpenMainMenu(true);
        ASSERT_TRUE(TravelTo(FrontEndTestMaps::FrontEnd));
        TickUntil(FFrontEndRecord::Now() + 6.0);
        Menu = MainMenu();
    }
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(Menu->IsMenuReady());
    EXPECT_EQ(Menu->ContinueButton->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_TRUE(Menu->ContinueButton->HasUserFocus(Controller()));

    Menu->NavigateTo(Menu->LoadGameButton);
    EXPECT_EQ(Menu->GetLastNavigatedButton(), Menu->LoadGameButton);
    // The selector is scaled to suit the button it marks, so the scale changes between a menu
    // entry and the Discord link.
    EXPECT_EQ(Menu->TheSelector->RenderTransform.Scale, FVector2D(0.5, 0.5));
    Menu->NavigateTo(Menu->DiscordButton);
    EXPECT_EQ(Menu->TheSelector->RenderTransform.Scale, FVector2D(0.07, 0.3));
    Menu->NavigateTo(Menu->ContinueButton);
    // Discord was visited in between as well, and it has not replaced Load Game either. The focus
    // on the way back depends on this value.
    EXPECT_EQ(Menu->GetLastNavigatedButton(), Menu->LoadGameButton) << "Continue is never remembered";

    Menu->OpenOptions();
    EXPECT_FALSE(Navigation()->IsSelectInputAllowed());
    Menu->OpenLoadGame(); // nothing during the transition
    // Eleven frames, enough for the transition to end and the options to become the active widget.
    TickUntil(FFrontEndRecord::Now() + 0.55);
    UUINavWidget* Options = Navigation()->GetActiveWidget();
    ASSERT_NE(Options, nullptr);
    EXPECT_TRUE(Options->IsA<UTestFrontEndMenu>());
    EXPECT_EQ(Options->ParentWidget, Menu);
    EXPECT_FALSE(Menu->IsInViewport());
    EXPECT_EQ(Menu->AnyKeyInput, nullptr) << "popped when the menu left the screen";
    EXPECT_TRUE(Navigation()->IsSelectInputAllowed()) << "input back after the transition";

    Options->ReturnToParent();
    ASSERT_TRUE(Menu->IsInViewport());
    // The any-key input was dropped when the menu left the screen, so it has to be pushed again on
    // the return.
    ASSERT_NE(Menu->AnyKeyInput, nullptr);
    // The return is much shorter than the 5 s fade-in: the menu must be ready within 1.05 s,
    // without a key press.
    TickUntil(FFrontEndRecord::Now() + 1.05);
    EXPECT_TRUE(Menu->IsMenuReady());
    EXPECT_TRUE(Menu->LoadGameButton->HasUserFocus(Controller()));
}

TEST_F(MainMenuWidgetTest, ContinueShowsOnlyForALoadableCurrentSave)
{
    ASSERT_TRUE(Start(FrontEndTestMaps::Silent));
    UTestMainMenu* Menu = ReadyMenu();
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->ContinueButton->GetVisibility(), ESlateVisibility::Collapsed) << "no current slot";

    struct FCase
    {
        const char* Name;
        const TCHAR* Version; // null: no save in the slot
        bool bMigrationFailed;
        bool bShown;
        // Set for a save that the refresh itself deletes from its slot. The other cases leave it
        // at false.
        bool bPurged = false;
    };
    // Continue depends on whether the save can still be loaded, not on whether it is current: an
    // older version that can be migrated keeps the button, even after a failed migration. A newer
    // or unreadable version hides the button, but the save stays in its slot.
    const FCase Cases[] = {
        {"up to date", TEXT("1.0.0.0"), false, true},
        {"needs migration", TEXT("0.9.0.0"), false, true},
        {"migration failed", TEXT("0.9.0.0"), true, true},
        {"newer version", TEXT("2.0.0.0"), false, false},
        {"unreadable version", TEXT("not a version"), false, false},
        {"obsolete, purged", TEXT("0.7.0.0"), false, false, true},
        {"no save", nullptr, false, false},
    };
    // Makes Slot1 the current slot once. The cases then change only what the slot holds, so a
    // hidden button comes from the save and not from a missing current slot.
    MakeCurrentSave(TEXT("Slot1"));
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Clears what the case before left, so that the case without a version really meets an
        // empty slot.
        FProductionSaveSlots::DeleteSlot(TEXT("Slot1"));
        if (Case.Version)
        {
            UMainSaveGame* Save = NewObject<UMainSaveGame>();
            Save->ChapterProgressionSaveData.ChapterName = FName(TEXT("Hub"));
            Save->SaveGameVersion = Case.Version;
            Save->bMigrationFailed = Case.bMigrationFailed;
            ASSERT_TRUE(FProductionSaveSlots::WriteSlot(Save, TEXT("Slot1")));
        }
        // The refresh reads the slot again, so one menu serves the whole table without another
        // visit.
        Menu->RefreshMenuButtons();
        EXPECT_EQ(Menu->ContinueButton->GetVisibility(),
                  Case.bShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
        EXPECT_EQ(Menu->NewGameButton->GetVisibility(), ESlateVisibility::Visible);
        EXPECT_EQ(FProductionSaveSlots::DoesSlotExist(TEXT("Slot1")), Case.Version && !Case.bPurged)
            << "only the obsolete save is purged";
    }
}

TEST_F(MainMenuWidgetTest, ContinueFollowsTheMigrationResult)
{
    struct FCase
    {
        ESaveMigrationPromptResult Result;
        const TCHAR* Log;
        bool bContinueShown;
    };
    // The order counts: the NotLoadable case deletes the slot and nothing writes it again, so it
    // has to come last.
    const FCase Cases[] = {
        {ESaveMigrationPromptResult::Declined,
         TEXT("[ContinueGame] Not continuing: Declined (NeedsMigration)"), true},
        {ESaveMigrationPromptResult::MigrationFailed,
         TEXT("[ContinueGame] Not continuing: MigrationFailed (NeedsMigration)"), true},
        {ESaveMigrationPromptResult::NotLoadable,
         TEXT("[ContinueGame] Not continuing: NotLoadable (NeedsMigration)"), false},
    };
    ASSERT_TRUE(Start(FrontEndTestMaps::Silent));
    MakeCurrentSave(TEXT("Slot1"));
    UTestMainMenu* Menu = ReadyMenu();
    ASSERT_NE(Menu, nullptr);
    ASSERT_EQ(Menu->ContinueButton->GetVisibility(), ESlateVisibility::Visible);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE((Case.Log));
        if (!Case.bContinueShown)
        {
            // Continue is hidden because the save is gone when the menu looks again, so the slot
            // is emptied before the result is handed over.
            FProductionSaveSlots::DeleteSlot(TEXT("Slot1"));
        }
        // The result is passed straight to the handler, without a prompt being answered. The log
        // is not cleared between the cases, which works because each expected line names a
        // different result.
        Menu->HandleContinueMigrationFinished(Case.Result, ESaveMigrationStatus::NeedsMigration);
        EXPECT_TRUE(Runs.Log().Contains(Case.Log));
        EXPECT_FALSE(Menu->IsTransitionPlaying());
        EXPECT_EQ(Menu->ContinueButton->GetVisibility(),
                  Case.bContinueShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
    }
}

TEST_F(MainMenuWidgetTest, ContinueLoadsAnUpToDateSaveAfterTheTransition)
{
    ASSERT_TRUE(Start(FrontEndTestMaps::Silent));
    MakeCurrentSave(TEXT("Slot1"));
    UTestMainMenu* Menu = ReadyMenu();
    ASSERT_NE(Menu, nullptr);
    FFrontEndRecord::Get().clear();
    Menu->ContinueGame();
    EXPECT_TRUE(Menu->IsTransitionPlaying()) << "an up-to-date save is ready at once";
    // The shorter text also covers OpenNextChapterFromChapterProgressData, so this shows that no
    // chapter opens before the transition ends.
    EXPECT_EQ(Lines("OpenNextChapter"), std::vector<std::string>());
    EXPECT_FALSE(Navigation()->IsSelectInputAllowed());
    // Both calls come while the transition plays and must be ignored. A second Continue would
    // raise the counts below to 2, and a New Game would leave a slot search in the record.
    Menu->ContinueGame();
    Menu->StartNewGame();
    TickUntil(FFrontEndRecord::Now() + 0.55);
    EXPECT_EQ(Lines("SetCurrentSaveGameData").size(), 1u);
    EXPECT_EQ(Lines("OpenNextChapterFromChapterProgressData").size(), 1u);
    EXPECT_EQ(Lines("FindFirstEmptySaveSlot"), std::vector<std::string>()) << "nothing during the transition";
    EXPECT_TRUE(Navigation()->IsSelectInputAllowed());
}

TEST_F(MainMenuWidgetTest, NewGameStartsInTheFirstFreeSlotOrOffersLoadGame)
{
    ASSERT_TRUE(Start(FrontEndTestMaps::Silent));
    UTestMainMenu* Menu = ReadyMenu();
    ASSERT_NE(Menu, nullptr);

    // A free slot: the new game when the transition ends.
    Game()->CreateNewGameAnswer = true;
    FFrontEndRecord::Get().clear();
    Menu->StartNewGame();
    // The click already looks for a free slot, because that decides between the transition and the
    // dialog. The game itself is not created yet.
    EXPECT_EQ(Calls(), std::vector<std::string>({"FindFirstEmptySaveSlot Slot1"}));
    TickUntil(FFrontEndRecord::Now() + 0.55);
    // The slot is searched again when the transition ends, hence the line appears twice. The codex
    // entries come last, after the chapter has been asked to open.
    EXPECT_EQ(Calls(),
              std::vector<std::string>({"FindFirstEmptySaveSlot Slot1", "FindFirstEmptySaveSlot Slot1",
                                        "CreateNewGameInSlot Slot1", "OpenNextChapterFromChapterProgressData",
                                        "AddInitialCodexEntries"}));

    // Refused: nothing more, and the menu's input comes back.
    Game()->CreateNewGameAnswer = false;
    FFrontEndRecord::Get().clear();
    Menu->StartNewGame();
    TickUntil(FFrontEndRecord::Now() + 0.55);
    // The creation is tried once and refused, so no chapter opens and the menu has to stay usable.
    EXPECT_EQ(Lines("CreateNewGameInSlot"), std::vector<std::string>({"CreateNewGameInSlot Slot1"}));
    EXPECT_EQ(Lines("OpenNextChapter"), std::vector<std::string>());
    EXPECT_TRUE(Navigation()->IsSelectInputAllowed());

    // Every slot used: the dialog, and its confirmation opens Load Game.
    Game()->EmptySlotAnswer = FName();
    Menu->StartNewGame();
    UTestFrontEndDialog* Dialog = Cast<UTestFrontEndDialog>(Navigation()->GetActiveWidget());
    ASSERT_NE(Dialog, nullptr);
    EXPECT_FALSE(Menu->IsTransitionPlaying());
    Dialog->HandleConfirm();
    EXPECT_TRUE(Menu->IsTransitionPlaying());
    TickUntil(FFrontEndRecord::Now() + 0.55);
    UUINavWidget* LoadGame = Navigation()->GetActiveWidget();
    ASSERT_NE(LoadGame, nullptr);
    EXPECT_TRUE(LoadGame->IsA<UTestFrontEndMenu>());
    EXPECT_EQ(LoadGame->ParentWidget, Menu);
}

TEST_F(MainMenuWidgetTest, TheReturnInputAsksBeforeQuittingOnlyWhenTheMenuHasTheFocus)
{
    ASSERT_TRUE(Start(FrontEndTestMaps::Silent));
    UTestMainMenu* Menu = ReadyMenu();
    ASSERT_NE(Menu, nullptr);

    Menu->OpenPatchNotes();
    // The transition to the patch notes is still playing, so the return input must neither make a
    // sound nor open the quit dialog over it.
    Menu->OnReturn();
    EXPECT_EQ(Sounds(EUISound::Back), 0) << "during the transition";
    EXPECT_EQ(Navigation()->GetActiveWidget(), Menu) << "the patch notes open after the transition";
    TickUntil(FFrontEndRecord::Now() + 0.55);
    UUINavWidget* PatchNotes = Navigation()->GetActiveWidget();
    ASSERT_NE(PatchNotes, nullptr);
    PatchNotes->ReturnToParent();
    // The return input is handled again only once the menu is back and ready, so the test waits
    // for the return to finish.
    TickUntil(FFrontEndRecord::Now() + 1.05);
    ASSERT_TRUE(Menu->IsMenuReady());

    Menu->OnReturn();
    EXPECT_EQ(Sounds(EUISound::Back), 1);
    UTestFrontEndDialog* Dialog = Cast<UTestFrontEndDialog>(Navigation()->GetActiveWidget());
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->GetTitleText().ToString(), TEXT("Quit Game?"));
    EXPECT_TRUE(Navigation()->IsSelectInputAllowed());
    Dialog->HandleConfirm();
    // The quit is checked through the log line written after the confirmation.
    EXPECT_TRUE(Runs.Log().Contains(TEXT("QuitGame: the game is asked to quit")));
}

TEST_F(MainMenuWidgetTest, LinksOpenOnlyWebAddresses)
{
    struct FCase
    {
        const TCHAR* Address;
        bool bOpens;
        bool bLogged;
    };
    const FCase Cases[] = {
        {TEXT("https://discord.gg/example"), true, false},
        {TEXT("http://www.example.com/"), true, false},
        {TEXT("file:///etc/passwd"), false, true},
        {TEXT("javascript:alert(1)"), false, true},
        {TEXT(""), false, false},
    };
    // The address check is a static function and needs no menu, so a plain game run is enough
    // here.
    FGameRuns Game;
    ASSERT_TRUE(Game.Start());
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE((Case.Address));
        // Contains searches the whole log, so a launch or a refusal from the case before would
        // otherwise count for this one.
        Game.Log().Clear();
        EXPECT_EQ(UMainMenuWidget::OpenLinkAddress(Case.Address), Case.bOpens);
        EXPECT_EQ(Game.Log().Contains(FString(TEXT("LaunchURL: ")) + Case.Address), Case.bOpens);
        EXPECT_EQ(Game.Log().Contains(TEXT("only http and https addresses open")), Case.bLogged);
    }
}

TEST_F(MainMenuWidgetTest, ASocialLinkOpensOnlyWhenThePromptIsAccepted)
{
    ASSERT_TRUE(Start(FrontEndTestMaps::Silent));
    UTestMainMenu* Menu = ReadyMenu();
    ASSERT_NE(Menu, nullptr);
    // Declining comes first and must leave the menu usable, since the accepted case opens the
    // prompt again from the same menu.
    for (const bool bAccept : {false, true})
    {
        SCOPED_TRACE(bAccept);
        Runs.Log().Clear();
        Menu->OpenDiscordLink();
        UTestPrompt* Prompt = Cast<UTestPrompt>(Navigation()->GetActiveWidget());
        ASSERT_NE(Prompt, nullptr);
        EXPECT_EQ(Prompt->Title.ToString(), TEXT("This will redirect to Discord site. Are you sure?"));
        // The menu is disabled while the prompt is open, and either answer has to enable it again.
        EXPECT_FALSE(Menu->GetIsEnabled());
        Prompt->AnswerBinary(bAccept);
        EXPECT_TRUE(Menu->GetIsEnabled());
        // One comparison covers both answers: the address must be in the log after accepting and
        // absent after declining.
        EXPECT_EQ(Runs.Log().Contains(FString(TEXT("LaunchURL: ")) + Config->UrlSocialDiscord), bAccept);
    }
    Runs.Log().Clear();
    // The website link launches within the call itself, so the log is checked without answering
    // anything or running a frame.
    Menu->OpenWebsiteLink();
    EXPECT_TRUE(Runs.Log().Contains(FString(TEXT("LaunchURL: ")) + Config->UrlWebsite)) << "no prompt";
}
