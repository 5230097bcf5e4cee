// The front end's basic layouts: the logo's fade before the menu, the main menu's ten bound
// buttons and its title prompt shown at the end of the title's fade, and the load-game menu's slot
// buttons choosing their slots.
#include "../FrontEndTestSupport.h"

#include "Animation/WidgetAnimation.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Feature/FrontEnd/Basic/FrontEndBasicWidgets.h"
#include "Feature/FrontEnd/FrontEndEvents.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/Save/MainSaveGame.h"
#include "UINavPCComponent.h"

#include <gtest/gtest.h>

namespace
{
// Adds a log of the front end's notifications to the shared start and tick support. The delegates
// write into Events, and the tests move the clock by ticking.
class FrontEndBasicWidgetsTest : public ::testing::Test, public FFrontEndTest
{
protected:
    // The listeners go in before a test calls Start, or the opening of the logo would be missed.
    // They are kept in the order opened, closed, action, which TearDown relies on by index.
    void SetUp() override
    {
        Handles.Add(FFrontEndEvents::OnMenuOpened().AddLambda(
            [this](const UUserWidget&, FName Menu, int32 Z)
            { Events.push_back("opened " + std::string(*Menu.ToString()) + " " + std::to_string(Z)); }));
        Handles.Add(FFrontEndEvents::OnMenuClosed().AddLambda(
            [this](const UUserWidget&, FName Menu)
            { Events.push_back("closed " + std::string(*Menu.ToString())); }));
        Handles.Add(FFrontEndEvents::OnMainMenuAction().AddLambda(
            [this](const UUserWidget&, FName Action, FName Slot) {
                Events.push_back("action " + std::string(*Action.ToString()) + " " +
                                 std::string(*Slot.ToString()));
            }));
        MainMenuWidgetClass Entry;
        Entry.WidgetClass = UMainMenuBasicWidget::StaticClass();
        Entry.WidgetLayer = 1;
        Defaults().WidgetsClass.Add(FName(TEXT("MainMenu")), Entry);
    }
    // The lambdas capture this fixture and the delegates outlive it, so they must be removed.
    // Stopping the run first lets anything it still reports reach a live listener.
    void TearDown() override
    {
        Runs.Stop();
        FFrontEndEvents::OnMenuOpened().Remove(Handles[0]);
        FFrontEndEvents::OnMenuClosed().Remove(Handles[1]);
        FFrontEndEvents::OnMainMenuAction().Remove(Handles[2]);
    }

    // Null before the controller exists, and also when the widget under that name is of another
    // class.
    UMainMenuBasicWidget* Menu() const
    {
        return Controller() ? Cast<UMainMenuBasicWidget>(Controller()->GetWidget(FName(TEXT("MainMenu"))))
                            : nullptr;
    }
    // Steps in twentieths of a second, so a check lands at most one step past the time asked for.
    // The 1e-6 absorbs rounding: a clock summed to just under 1.45 would otherwise take a further
    // step and end near 1.5.
    void TickUntil(double Time)
    {
        while (FFrontEndRecord::Now() < Time - 1.0e-6)
        {
            Tick(0.05);
        }
    }

    // The front end's notifications, in order ("opened Logo 0", "action PressAnyKey None").
    std::vector<std::string> Events;
    TArray<FDelegateHandle> Handles;
};
} // namespace

TEST_F(FrontEndBasicWidgetsTest, TheLogoFadesThenTheTitlePromptShowsWhenTheTitleFadeEnds)
{
    // The logo class has to be in place before Start, which shows the logo first and keeps the
    // menu hidden behind it.
    Defaults().LogoWidgetClass = ULogoBasicWidget::StaticClass();
    ASSERT_TRUE(Start());
    UMainMenuBasicWidget* MainMenu = Menu();
    ASSERT_NE(MainMenu, nullptr);
    for (UNavButtonBase* Button :
         {MainMenu->ContinueButton, MainMenu->NewGameButton, MainMenu->LoadGameButton, MainMenu->OptionButton,
          MainMenu->ExitButton, MainMenu->PatchNoteButton, MainMenu->DiscordButton, MainMenu->FacebookButton,
          MainMenu->TwitterButton, MainMenu->WebsiteButton})
    {
        ASSERT_NE(Button, nullptr);
        EXPECT_NE(Button->NavButton, nullptr) << *Button->GetName();
    }
    ASSERT_NE(MainMenu->TitlePrompt, nullptr);
    ASSERT_NE(MainMenu->MenuPanel, nullptr);

    const double Start = FFrontEndRecord::Now();
    // The checks at 1.45 s and 1.55 s stand one step either side of the end of the fade.
    TickUntil(Start + 1.45);
    EXPECT_NE(Controller()->LogoWidget, nullptr) << "the logo fades for 1.5 s";
    EXPECT_EQ(MainMenu->GetVisibility(), ESlateVisibility::Hidden);
    TickUntil(Start + 1.55);
    EXPECT_EQ(Controller()->LogoWidget, nullptr);
    EXPECT_EQ(MainMenu->GetVisibility(), ESlateVisibility::Visible);

    // The title's two seconds start when the menu shows.
    const double Shown = FFrontEndRecord::Now();
    TickUntil(Shown + 1.75);
    EXPECT_EQ(MainMenu->TitlePrompt->GetVisibility(), ESlateVisibility::Hidden);
    EXPECT_FALSE(Game()->IsShowedPressAnyKeyWidget());
    TickUntil(Shown + 2.1);
    EXPECT_EQ(MainMenu->TitlePrompt->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_TRUE(Game()->IsShowedPressAnyKeyWidget()) << "the prompt told the menu it shows";

    // The key: one second of TransitionTitleToMenu, then the unlock delay.
    MainMenu->HandleAnyKey();
    // The clock stands still between the call and this read, so KeyAt is the moment of the key.
    // Not ready at 1.3 s but ready at 1.5 s puts the unlock delay between 0.3 s and 0.5 s.
    const double KeyAt = FFrontEndRecord::Now();
    TickUntil(KeyAt + 1.3);
    EXPECT_FALSE(MainMenu->IsMenuReady());
    TickUntil(KeyAt + 1.5);
    EXPECT_TRUE(MainMenu->IsMenuReady());
    // Comparing the whole list also proves that nothing came twice and that the menu, though
    // created under the logo, counts as opened only after the logo closed.
    EXPECT_EQ(Events, std::vector<std::string>(
                          {"opened Logo 0", "closed Logo", "opened MainMenu 1", "action PressAnyKey None"}));
}

TEST_F(FrontEndBasicWidgetsTest, AContentLayoutKeepsItsOwnAnimationLengths)
{
    struct FCase
    {
        const TCHAR* Name;
        float Length;
    };
    // The first two lengths are the ones the timing test above counts on: 2 s until the prompt
    // shows and 1 s from the key to the menu.
    const FCase Cases[] = {{TEXT("Fade-in_Title"), 2.0f},
                           {TEXT("TransitionTitleToMenu"), 1.0f},
                           {TEXT("Fade-in"), 5.0f},
                           {TEXT("TransitionToOtherScene"), 0.5f},
                           {TEXT("Fade-In_FromOtherMenus"), 0.5f},
                           {TEXT("Title_Loop"), 0.5f},
                           {TEXT("Menu_Loop"), 0.5f}};
    ASSERT_TRUE(Start(FrontEndTestMaps::Silent));
    UMainMenuBasicWidget* MainMenu = CreateWidget<UMainMenuBasicWidget>(Controller());
    ASSERT_NE(MainMenu, nullptr);
    for (const FCase& Case : Cases)
    {
        const UWidgetAnimation* Animation = MainMenu->FindAnimationByName(FName(Case.Name));
        ASSERT_NE(Animation, nullptr) << *FString(Case.Name);
        EXPECT_FLOAT_EQ(Animation->GetEndTime(), Case.Length) << *FString(Case.Name);
    }
}

TEST_F(FrontEndBasicWidgetsTest, TheLoadGameSlotButtonsChooseTheirSlots)
{
    ASSERT_TRUE(Start(FrontEndTestMaps::Silent));
    ULoadGameBasicWidget* LoadGame = CreateWidget<ULoadGameBasicWidget>(Controller());
    ASSERT_NE(LoadGame, nullptr);
    TArray<USaveSlotButtonWidget*> Buttons;
    for (int32 Slot = 0; Slot < ULoadGameBasicWidget::SlotCount; ++Slot)
    {
        auto* Button = Cast<USaveSlotButtonWidget>(
            LoadGame->GetWidgetFromName(FName(*FString::Printf(TEXT("SaveSlot%d"), Slot))));
        ASSERT_NE(Button, nullptr) << Slot;
        // Slot numbers count from 0 while slot names count from 1, so the button SaveSlot1 with
        // SlotNumber 1 chooses "Slot2".
        EXPECT_EQ(Button->SlotNumber, Slot);
        Buttons.Add(Button);
    }

    // An empty slot starts a new game there; a saved one is continued.
    LoadGame->OnSelect(Buttons[1]);
    EXPECT_EQ(LoadGame->CurrentSlotName, FName(TEXT("Slot2")));
    EXPECT_TRUE(FProductionSaveSlots::DoesSlotExist(TEXT("Slot2")));
    // Clears what the first choice recorded, so the lines below belong to the second one alone:
    // with Slot2 now saved, it is made current and not created anew.
    FFrontEndRecord::Get().clear();
    LoadGame->OnSelect(Buttons[1]);
    EXPECT_EQ(Lines("SetCurrentSaveGameData"), std::vector<std::string>({"SetCurrentSaveGameData Slot2"}));
    EXPECT_EQ(Lines("CreateNewGameInSlot"), std::vector<std::string>());
}
