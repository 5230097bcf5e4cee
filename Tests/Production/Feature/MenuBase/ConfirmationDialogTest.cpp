// The game's confirmation dialog and the action that shows it: each way of answering completes
// once with its answer (the return input with Back, back to the parent menu), the focus starts on
// the named button, and the action reports one answer (a cancel for every way it cannot show the
// dialog) and returns the dialog to the menu under it.
#include "Feature/MenuBase/ConfirmationDialog.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Blueprint/GameViewportSubsystem.h"
#include "Blueprint/WidgetTree.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/UISoundSubsystem.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/UI/FrontEnd/ControllerMainMenuBase.h"
#include "Feature/UI/ShowConfirmationDialogAsync.h"
#include "GameFramework/GameModeBase.h"
#include "UINavComponent.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A dialog with a confirm and a cancel button (in that order) and a message block.
class UTestConfirmationDialog : public UConfirmationDialog
{
    DECLARE_CLASS(UTestConfirmationDialog, UConfirmationDialog)
protected:
    // ConfirmButton goes in before CancelButton, so the menu's own first component differs from
    // the one the default focus name picks. The focus test needs that difference to tell a named
    // focus from a fallback.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        // The block's name matters: the focus test uses "Message" as a child that exists but is no
        // navigable component.
        Column->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Message")));
        for (const TCHAR* Name : {TEXT("ConfirmButton"), TEXT("CancelButton")})
        {
            Column->AddChild(
                Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), FName(Name)));
        }
    }
};
IMPLEMENT_CLASS(UTestConfirmationDialog, "/Script/ProductionTests") {}

// A navigable menu that is no confirmation dialog: the menu a dialog opens over, and a wrong
// dialog class.
class UTestDialogParentMenu : public UUINavWidget
{
    DECLARE_CLASS(UTestDialogParentMenu, UUINavWidget)
};
IMPLEMENT_CLASS(UTestDialogParentMenu, "/Script/ProductionTests") {}

// The game mode of a front-end map: the front end's player controller.
class ADialogTestFrontEndGameMode : public AGameModeBase
{
    DECLARE_CLASS(ADialogTestFrontEndGameMode, AGameModeBase)
public:
    // Both constructors set the controller class, so the front-end controller is in place
    // whichever of them creates the object.
    ADialogTestFrontEndGameMode() { PlayerControllerClass = AControllerMainMenuBase::StaticClass(); }
    explicit ADialogTestFrontEndGameMode(const FObjectInitializer& ObjectInitializer)
        : Super(ObjectInitializer)
    {
        PlayerControllerClass = AControllerMainMenuBase::StaticClass();
    }
};
IMPLEMENT_CLASS(ADialogTestFrontEndGameMode, "/Script/ProductionTests") {}

// Records the answers of dialogs and actions.
class UDialogAnswerRecorder : public UObject
{
    DECLARE_CLASS(UDialogAnswerRecorder, UObject)
public:
    // The handlers append instead of overwriting, so a second answer shows up as an extra entry
    // and fails a comparison with a one-entry log.
    void HandleCompleted(bool bConfirmed) { Log.push_back(bConfirmed ? "completed yes" : "completed no"); }
    void HandleConfirmed() { Log.push_back("confirmed"); }
    void HandleCancelled() { Log.push_back("cancelled"); }
    std::vector<std::string> Log;
};
IMPLEMENT_CLASS(UDialogAnswerRecorder, "/Script/ProductionTests")
{
    // AddDynamic binds handlers by their reflected names, so each method bound that way in the
    // tests is registered here.
    REFLECT_FUNCTION(Class, HandleCompleted, {"bConfirmed"});
    REFLECT_FUNCTION(Class, HandleConfirmed);
    REFLECT_FUNCTION(Class, HandleCancelled);
}

namespace
{
constexpr const TCHAR* FrontEndMap = TEXT("/Game/Maps/DialogTest_FrontEnd");

// Confirm and Cancel are called on the dialog itself, while ReturnKey goes through the navigation
// component and so covers the way back to the parent menu as well.
enum class EAnswer
{
    Confirm,
    Cancel,
    ReturnKey,
};

class ConfirmationDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FMapDescription FrontEnd;
        FrontEnd.PackageName = FrontEndMap;
        FrontEnd.GameModeClass = ADialogTestFrontEndGameMode::StaticClass();
        // The map has to be known before a run starts on it by name; TearDown takes it out again.
        FMapRegistry::Get().Register(FrontEnd);
        Config = GetMutableDefault<UConfigGame>();
        // Class defaults are shared by the whole process, so what the test overwrites here is kept
        // and put back in TearDown.
        SavedDialogClass = Config->ConfirmationDialogClass;
        Config->ConfirmationDialogClass = UTestConfirmationDialog::StaticClass();
        // With sounds on, the return input can play Back, which BackSounds counts.
        GetMutableDefault<UTestConfirmationDialog>()->bPlayUISounds = true;
        Recorder = NewObject<UDialogAnswerRecorder>();
        // The fixture is no UObject, so garbage collection does not see its pointer. Rooting keeps
        // the recorder alive through the runs of a test.
        Recorder->AddToRoot();
    }
    void TearDown() override
    {
        // The game stops first, so no running world sees the defaults change back or its map
        // disappear.
        Runs.Stop();
        Config->ConfirmationDialogClass = SavedDialogClass;
        // The focus test writes other names into this default. The literal equals the base class's
        // default, which that test checks.
        GetMutableDefault<UTestConfirmationDialog>()->InitialFocusWidgetName = FName(TEXT("CancelButton"));
        GetMutableDefault<UTestConfirmationDialog>()->bPlayUISounds = false;
        Recorder->RemoveFromRoot();
        FMapRegistry::Get().Unregister(FrontEndMap);
    }

    // Looked up on each call because a new run brings a new controller. A missing controller or
    // component gives null, which OpenParentMenu passes on as a null menu.
    UUINavPCComponent* Navigation() const
    {
        APlayerController* Controller = Runs.GameInstance()->GetFirstLocalPlayerController();
        return Controller ? Controller->FindComponentByClass<UUINavPCComponent>() : nullptr;
    }
    // The menu a dialog opens over.
    UUINavWidget* OpenParentMenu() const
    {
        UUINavPCComponent* Kit = Navigation();
        // Both flags are false, so the widget that was active before stays. The order 1 puts this
        // menu below the dialog that Open shows at 3.
        return Kit ? Kit->GoToWidget(UTestDialogParentMenu::StaticClass(), false, false, 1) : nullptr;
    }
    // Needs a run whose first controller is an AControllerPlayerBase; the tests that call it start
    // the Play map.
    UTestConfirmationDialog* Open()
    {
        AControllerPlayerBase* Controller =
            Cast<AControllerPlayerBase>(Runs.GameInstance()->GetFirstLocalPlayerController());
        return Cast<UTestConfirmationDialog>(
            Controller->GoToWidget(UTestConfirmationDialog::StaticClass(), false, false, 3));
    }
    // For ReturnKey the Dialog argument plays no part: the input goes to the menu that is active.
    // Tests therefore check that the dialog is the active widget before they answer.
    void Give(UConfirmationDialog& Dialog, EAnswer Answer)
    {
        switch (Answer)
        {
        case EAnswer::Confirm:
            Dialog.HandleConfirm();
            break;
        case EAnswer::Cancel:
            Dialog.HandleCancelled();
            break;
        case EAnswer::ReturnKey:
            Navigation()->MenuReturn();
            break;
        }
    }
    // Counts the Back sounds played so far, not those of one answer, so a caller takes the
    // difference of two readings.
    int32 BackSounds() const
    {
        const UUISoundSubsystem* Sounds = UUISoundSubsystem::Get(Runs.World());
        return Sounds ? Sounds->GetPlayedSounds()
                            .FilterByPredicate([](EUISound Sound) { return Sound == EUISound::Back; })
                            .Num()
                      : 0;
    }

    FGameRuns Runs;
    UConfigGame* Config = nullptr;
    UDialogAnswerRecorder* Recorder = nullptr;

private:
    TSubclassOf<UObject> SavedDialogClass;
};
} // namespace

TEST_F(ConfirmationDialogTest, EachAnswerCompletesTheDialogWithItsValue)
{
    ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
    struct FCase
    {
        EAnswer Answer;
        const char* Expected;
        // BackSounds is the number this one answer adds; bStillShown tells whether the dialog
        // stays on screen when nobody removes it.
        int32 BackSounds;
        bool bStillShown;
    };
    // The return input plays Back and, with nobody taking the dialog away, returns it to its parent.
    const FCase Cases[] = {
        {EAnswer::Confirm, "completed yes", 0, true},
        {EAnswer::Cancel, "completed no", 0, true},
        {EAnswer::ReturnKey, "completed no", 1, false},
    };
    // The cases share one run, so each pass has to clear the log and remove both widgets before
    // the next one opens its own.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int>(Case.Answer));
        UUINavWidget* Parent = OpenParentMenu();
        UTestConfirmationDialog* Dialog = Open();
        ASSERT_NE(Dialog, nullptr);
        // A binding left over from an earlier case would log the answer twice.
        EXPECT_FALSE(Dialog->OnCompleted.IsBound());
        EXPECT_EQ(Navigation()->GetActiveWidget(), Dialog);
        Dialog->OnCompleted.AddDynamic(Recorder, &UDialogAnswerRecorder::HandleCompleted);
        // A frame without input shows that opening and ticking alone give no answer.
        Runs.GetLoop().TickFrames(1);
        EXPECT_TRUE(Recorder->Log.empty());
        const int32 BackBefore = BackSounds();

        Give(*Dialog, Case.Answer);
        // Comparing the whole log catches a missing or repeated completion as well as a wrong
        // value.
        EXPECT_EQ(Recorder->Log, std::vector<std::string>{Case.Expected});
        EXPECT_EQ(BackSounds() - BackBefore, Case.BackSounds);
        EXPECT_EQ(Dialog->IsInViewport(), Case.bStillShown);
        if (!Case.bStillShown)
        {
            EXPECT_EQ(Navigation()->GetActiveWidget(), Parent);
        }
        Recorder->Log.clear();
        // For ReturnKey the dialog is already off the screen; for the other two answers this call
        // is what takes it away.
        Dialog->RemoveFromParent();
        Parent->RemoveFromParent();
    }
}

TEST_F(ConfirmationDialogTest, FocusStartsOnTheNamedButtonOrTheFirstOne)
{
    struct FCase
    {
        const TCHAR* FocusName;
        const TCHAR* Expected;
    };
    const FCase Cases[] = {
        {TEXT("CancelButton"), TEXT("CancelButton")},
        {TEXT("ConfirmButton"), TEXT("ConfirmButton")},
        // A child that is not a navigable component, or no such child: the menu's own first.
        {TEXT("Message"), TEXT("ConfirmButton")},
        {TEXT("Missing"), TEXT("ConfirmButton")},
    };
    ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
    EXPECT_EQ(GetDefault<UConfirmationDialog>()->InitialFocusWidgetName, FName(TEXT("CancelButton")));
    for (const FCase& Case : Cases)
    {
        // Set on the class default before opening, because a new widget takes its initial values
        // from there.
        GetMutableDefault<UTestConfirmationDialog>()->InitialFocusWidgetName = FName(Case.FocusName);
        UTestConfirmationDialog* Dialog = Open();
        ASSERT_NE(Dialog, nullptr);
        ASSERT_NE(Dialog->GetCurrentComponent(), nullptr) << Case.FocusName;
        // "Message" and "Missing" both end on ConfirmButton, the first component added to the
        // tree; "CancelButton" shows that a valid name wins over that order.
        EXPECT_EQ(Dialog->GetCurrentComponent()->GetName(), Case.Expected) << Case.FocusName;
        Dialog->RemoveFromParent();
    }
}

// Every activation ends in exactly one answer; a dialog that opened is back off the screen, the menu
// under it active again, and the action is ready to be destroyed.
TEST_F(ConfirmationDialogTest, TheActionAnswersOnceAndTakesTheDialogAway)
{
    // NoWorld passes a plain object as the context, one that leads to no world.
    enum class EContext
    {
        World,
        NoWorld,
    };
    struct FCase
    {
        const char* Name;
        const TCHAR* Map;
        EContext Context;
        UClass* DialogClass;
        EAnswer Answer;
        const char* Expected;
        // False means Activate has to answer without a dialog. Those rows carry Confirm as an
        // answer that is not given, so their "cancelled" can come only from the action.
        bool bOpens;
    };
    UClass* const Dialog = UTestConfirmationDialog::StaticClass();
    const FCase Cases[] = {
        {"in play, confirmed", GameCoreTestMaps::Play, EContext::World, Dialog, EAnswer::Confirm, "confirmed",
         true},
        {"in play, cancelled", GameCoreTestMaps::Play, EContext::World, Dialog, EAnswer::Cancel, "cancelled",
         true},
        {"in play, returned", GameCoreTestMaps::Play, EContext::World, Dialog, EAnswer::ReturnKey,
         "cancelled", true},
        {"front end, confirmed", FrontEndMap, EContext::World, Dialog, EAnswer::Confirm, "confirmed", true},
        {"front end, returned", FrontEndMap, EContext::World, Dialog, EAnswer::ReturnKey, "cancelled", true},
        {"no world", GameCoreTestMaps::Play, EContext::NoWorld, Dialog, EAnswer::Confirm, "cancelled", false},
        {"class unset", GameCoreTestMaps::Play, EContext::World, nullptr, EAnswer::Confirm, "cancelled",
         false},
        {"not a dialog class", GameCoreTestMaps::Play, EContext::World, UTestDialogParentMenu::StaticClass(),
         EAnswer::Confirm, "cancelled", false},
        {"no controller of the game", GameCoreTestMaps::Plain, EContext::World, Dialog, EAnswer::Confirm,
         "cancelled", false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Config->ConfirmationDialogClass = Case.DialogClass;
        // Each case gets its own run, since the map differs between cases and a dialog or action
        // must not reach into the next one.
        ASSERT_TRUE(Runs.Start(nullptr, Case.Map));
        // May be null where the controller has no navigation component; it is read only when a
        // dialog was shown.
        UUINavWidget* Parent = OpenParentMenu();
        Recorder->Log.clear();
        Runs.Log().Clear();
        UObject* Context = Case.Context == EContext::World ? static_cast<UObject*>(Runs.World())
                                                           : NewObject<UDialogAnswerRecorder>();
        UShowConfirmationDialogAsync* Action = UShowConfirmationDialogAsync::ShowConfirmationDialog(
            Context, FText::FromString(TEXT("Quit?")), FText::FromString(TEXT("Progress is saved.")), 4);
        ASSERT_NE(Action, nullptr);
        // The handlers are bound before Activate because an action that cannot show its dialog
        // answers inside that call. Bound afterwards, they would miss the cancel.
        Action->OnConfirmed.AddDynamic(Recorder, &UDialogAnswerRecorder::HandleConfirmed);
        Action->OnCancelled.AddDynamic(Recorder, &UDialogAnswerRecorder::HandleCancelled);
        Action->Activate();
        UConfirmationDialog* Shown = Action->ConfirmationDialog;
        EXPECT_EQ(Shown != nullptr, Case.bOpens);
        if (Shown)
        {
            // Registration keeps the waiting action referenced by the game instance, so garbage
            // collection leaves it alone until the answer comes.
            EXPECT_TRUE(Action->IsRegisteredWithGameInstance());
            EXPECT_EQ(Shown->GetTitleText().ToString(), TEXT("Quit?"));
            EXPECT_EQ(Shown->GetMessageText().ToString(), TEXT("Progress is saved."));
            EXPECT_EQ(Navigation()->GetActiveWidget(), Shown);
            Runs.GetLoop().TickFrames(1);
            EXPECT_TRUE(Recorder->Log.empty());
            Give(*Shown, Case.Answer);
            // Unlike the dialog answered on its own in the first test, this one leaves the screen
            // for Confirm and Cancel too: the action removes it.
            EXPECT_FALSE(Shown->IsInViewport());
            EXPECT_EQ(Navigation()->GetActiveWidget(), Parent) << "back to the menu under it";
            // The dialog answering again reaches nobody.
            Shown->HandleConfirm();
        }
        // After "in play, cancelled" the extra HandleConfirm would make the log "cancelled",
        // "confirmed" if the action still listened; one entry proves that it does not.
        EXPECT_EQ(Recorder->Log, std::vector<std::string>{Case.Expected});
        EXPECT_TRUE(Action->IsReadyToDestroy());
        // The message is expected for the two wrong classes only, the unset one and the menu. A
        // missing world or controller also cancels, but must not blame the class.
        EXPECT_EQ(Runs.Log().Contains(TEXT("is no confirmation dialog: \"Quit?\" is answered no")),
                  Case.DialogClass != Dialog);
        Runs.Stop();
    }
}

// A dialog class whose widget opens as another kind of menu (a content mistake the save-migration
// prompt may make) is taken back at once: the menu under it is active again.
TEST_F(ConfirmationDialogTest, AWidgetThatIsNoDialogReturnsToItsParent)
{
    ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
    UUINavWidget* Parent = OpenParentMenu();
    ASSERT_NE(Parent, nullptr);
    // The result is null although a widget did open, so the checks below look at the screen and
    // not only at the return value.
    EXPECT_EQ(UShowConfirmationDialogAsync::OpenDialogOfFirstPlayer(Runs.World(),
                                                                    UTestDialogParentMenu::StaticClass(), 2),
              nullptr);
    EXPECT_EQ(Navigation()->GetActiveWidget(), Parent);
    // Parent and the widget opened by mistake have the same class, so they are told apart by
    // count: 1 is Parent alone, 2 would mean the other one stayed.
    int32 Menus = 0;
    for (const UWidget* Widget : Runs.GameInstance()->GetSubsystem<UGameViewportSubsystem>()->GetWidgets())
    {
        Menus += Widget->IsA<UTestDialogParentMenu>() ? 1 : 0;
    }
    EXPECT_EQ(Menus, 1) << "the widget that opened left the screen";
}
