// The game's confirmation dialog and the action that shows it: each way of answering completes
// once with its answer, the focus starts on the named button, and the action reports the answer
// (or a cancel when no dialog can be shown) and takes the dialog off the screen.
#include "Feature/MenuBase/ConfirmationDialog.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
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
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        Column->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Message")));
        for (const TCHAR* Name : {TEXT("ConfirmButton"), TEXT("CancelButton")})
        {
            Column->AddChild(
                Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), FName(Name)));
        }
    }
};
IMPLEMENT_CLASS(UTestConfirmationDialog, "/Script/ProductionTests") {}

// The game mode of a front-end map: the front end's player controller.
class ADialogTestFrontEndGameMode : public AGameModeBase
{
    DECLARE_CLASS(ADialogTestFrontEndGameMode, AGameModeBase)
public:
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
    void HandleCompleted(bool bConfirmed) { Log.push_back(bConfirmed ? "completed yes" : "completed no"); }
    void HandleConfirmed() { Log.push_back("confirmed"); }
    void HandleCancelled() { Log.push_back("cancelled"); }
    std::vector<std::string> Log;
};
IMPLEMENT_CLASS(UDialogAnswerRecorder, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleCompleted, {"bConfirmed"});
    REFLECT_FUNCTION(Class, HandleConfirmed);
    REFLECT_FUNCTION(Class, HandleCancelled);
}

namespace
{
constexpr const TCHAR* FrontEndMap = TEXT("/Game/Maps/DialogTest_FrontEnd");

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
        FMapRegistry::Get().Register(FrontEnd);
        Config = GetMutableDefault<UConfigGame>();
        SavedDialogClass = Config->ConfirmationDialogClass;
        Config->ConfirmationDialogClass = UTestConfirmationDialog::StaticClass();
        Recorder = NewObject<UDialogAnswerRecorder>();
        Recorder->AddToRoot();
    }
    void TearDown() override
    {
        Runs.Stop();
        Config->ConfirmationDialogClass = SavedDialogClass;
        GetMutableDefault<UTestConfirmationDialog>()->InitialFocusWidgetName = FName(TEXT("CancelButton"));
        Recorder->RemoveFromRoot();
        FMapRegistry::Get().Unregister(FrontEndMap);
    }

    AControllerPlayerBase* Controller() const
    {
        return Cast<AControllerPlayerBase>(Runs.GameInstance()->GetFirstLocalPlayerController());
    }
    UTestConfirmationDialog* Open()
    {
        return Cast<UTestConfirmationDialog>(
            Controller()->GoToWidget(UTestConfirmationDialog::StaticClass(), false, false, 3));
    }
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
            Runs.GameInstance()
                ->GetFirstLocalPlayerController()
                ->FindComponentByClass<UUINavPCComponent>()
                ->MenuReturn();
            break;
        }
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
    };
    const FCase Cases[] = {
        {EAnswer::Confirm, "completed yes"},
        {EAnswer::Cancel, "completed no"},
        {EAnswer::ReturnKey, "completed no"},
    };
    for (const FCase& Case : Cases)
    {
        UTestConfirmationDialog* Dialog = Open();
        ASSERT_NE(Dialog, nullptr);
        EXPECT_FALSE(Dialog->OnCompleted.IsBound());
        EXPECT_TRUE(Dialog->IsInViewport());
        EXPECT_EQ(Controller()->GetUINavPCComponent()->GetActiveWidget(), Dialog);
        Dialog->OnCompleted.AddDynamic(Recorder, &UDialogAnswerRecorder::HandleCompleted);
        Runs.GetLoop().TickFrames(1);
        EXPECT_TRUE(Recorder->Log.empty());

        Give(*Dialog, Case.Answer);
        EXPECT_EQ(Recorder->Log, std::vector<std::string>{Case.Expected}) << static_cast<int>(Case.Answer);
        Recorder->Log.clear();
        Dialog->RemoveFromParent();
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
        GetMutableDefault<UTestConfirmationDialog>()->InitialFocusWidgetName = FName(Case.FocusName);
        UTestConfirmationDialog* Dialog = Open();
        ASSERT_NE(Dialog, nullptr);
        ASSERT_NE(Dialog->GetCurrentComponent(), nullptr) << Case.FocusName;
        EXPECT_EQ(Dialog->GetCurrentComponent()->GetName(), Case.Expected) << Case.FocusName;
        Dialog->RemoveFromParent();
    }
}

TEST_F(ConfirmationDialogTest, TheActionReportsTheAnswerOnceAndTakesTheDialogAway)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Map;
        bool bDialogClass;
        EAnswer Answer;
        const char* Expected;
    };
    const FCase Cases[] = {
        {"confirmed", GameCoreTestMaps::Play, true, EAnswer::Confirm, "confirmed"},
        {"cancelled", GameCoreTestMaps::Play, true, EAnswer::Cancel, "cancelled"},
        {"returned", GameCoreTestMaps::Play, true, EAnswer::ReturnKey, "cancelled"},
        {"confirmed in the front end", FrontEndMap, true, EAnswer::Confirm, "confirmed"},
        {"returned in the front end", FrontEndMap, true, EAnswer::ReturnKey, "cancelled"},
        {"no dialog class", GameCoreTestMaps::Play, false, EAnswer::Confirm, "cancelled"},
        {"no controller of the game", GameCoreTestMaps::Plain, true, EAnswer::Confirm, "cancelled"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Config->ConfirmationDialogClass =
            Case.bDialogClass ? UTestConfirmationDialog::StaticClass() : nullptr;
        ASSERT_TRUE(Runs.Start(nullptr, Case.Map));
        Recorder->Log.clear();
        UShowConfirmationDialogAsync* Action = UShowConfirmationDialogAsync::ShowConfirmationDialog(
            Runs.World(), FText::FromString(TEXT("Quit?")), FText::FromString(TEXT("Progress is saved.")), 4);
        ASSERT_NE(Action, nullptr);
        EXPECT_TRUE(Action->IsRegisteredWithGameInstance());
        Action->OnConfirmed.AddDynamic(Recorder, &UDialogAnswerRecorder::HandleConfirmed);
        Action->OnCancelled.AddDynamic(Recorder, &UDialogAnswerRecorder::HandleCancelled);
        Action->Activate();
        if (UConfirmationDialog* Dialog = Action->Dialog)
        {
            EXPECT_EQ(Dialog->GetTitleText().ToString(), TEXT("Quit?"));
            EXPECT_EQ(Dialog->GetMessageText().ToString(), TEXT("Progress is saved."));
            Runs.GetLoop().TickFrames(1);
            EXPECT_TRUE(Recorder->Log.empty());
            Give(*Dialog, Case.Answer);
            EXPECT_FALSE(Dialog->IsInViewport());
            // The dialog answering again reaches nobody.
            Dialog->HandleConfirm();
        }
        EXPECT_EQ(Recorder->Log, std::vector<std::string>{Case.Expected});
        EXPECT_TRUE(Action->IsReadyToDestroy());
        Runs.Stop();
    }
}
