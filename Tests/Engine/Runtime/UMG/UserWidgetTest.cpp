/*
 * Exercises user widgets inside a running game: their place in the viewport, their lifecycle
 * events, animations, common child widgets, focus, and the component that shows a widget in the
 * world. The fixture starts a fresh game for each test and publishes its log through a static
 * pointer, which every HUD picks up while its tree is built. Lifecycle overrides then write the
 * widget's name and the event to that log, so one joined string checks both presence and order.
 * Animation tests advance the game by counted frames, sixty to a second.
 */
#include "Blueprint/UserWidget.h"
#include "Animation/UMGSequencePlayer.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/GameViewportSubsystem.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/ComboBoxString.h"
#include "Components/Image.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/WidgetComponent.h"
#include "Components/WidgetSwitcher.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Extensions/UIComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A HUD with a bound title and a nested user widget; records its lifecycle.
class UTestHudWidget : public UUserWidget
{
    DECLARE_CLASS(UTestHudWidget, UUserWidget)
public:
    // NativeBuildWidgetTree does not assign Title, HealthBar or Intro. They are filled by matching
    // their reflected names to the widgets and the animation created under the same names, so
    // renaming one side alone leaves a null pointer.
    UTextBlock* Title = nullptr;
    UProgressBar* HealthBar = nullptr;
    UWidgetAnimation* Intro = nullptr;
    FEventLog* Log = nullptr;
    int32 Finished = 0;
    // Seconds of real time from StartedAt to each finish, or -1 if the widget had no world at that
    // moment.
    TArray<float> FinishedAt;
    float Clock = 0.0f;
    float StartedAt = 0.0f;

    // Hands the log to widgets that do not exist yet: "initialized" is recorded inside
    // CreateWidget, before the caller has a pointer on which to set Log.
    static FEventLog* NextLog;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UCanvasPanel* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
        UVerticalBox* Column =
            Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("Column"));
        // Only the position is set; the size 100,30 and z 0 seen in the dump are the slot's own
        // defaults.
        Root->AddChildToCanvas(Column)->SetPosition(FVector2D(10.0, 20.0));
        Column->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Title")));
        Column->AddChild(Tree.ConstructWidget<UProgressBar>(UProgressBar::StaticClass(), TEXT("HealthBar")));
        UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(this, FName(TEXT("Intro")));
        Animation->EndTime = 1.0f;
        Animations.Add(Animation);
        // The tree is built before NativeOnInitialized runs, so the first event already finds its
        // log.
        Log = NextLog;
    }
    void NativeOnInitialized() override { Record(TEXT("initialized")); }
    void NativePreConstruct() override { Record(TEXT("pre-construct")); }
    void NativeConstruct() override { Record(TEXT("construct")); }
    void NativeDestruct() override { Record(TEXT("destruct")); }
    void NativeTick(float InDeltaTime) override { Clock += InDeltaTime; }
    void OnAnimationFinished_Implementation(const UWidgetAnimation* Animation) override
    {
        ++Finished;
        const UWorld* World = GetWorld();
        FinishedAt.Add(World ? static_cast<float>(World->GetRealTimeSeconds()) - StartedAt : -1.0f);
        Record(TEXT("finished ") + Animation->GetName());
    }

private:
    void Record(const FString& Event)
    {
        if (Log)
        {
            Log->Add(GetName() + TEXT(" ") + Event);
        }
    }
};
FEventLog* UTestHudWidget::NextLog = nullptr;

// Records its construct and destruct with the name of the widget it is attached to.
class UTestLoggingUIComponent : public UUIComponent
{
    DECLARE_CLASS(UTestLoggingUIComponent, UUIComponent)
public:
    // Shared by all components of this class and null unless a test sets it; a test that does must
    // clear it again, because it points into that test's fixture.
    static FEventLog* Log;

protected:
    void OnConstruct() override { Record(TEXT("construct")); }
    void OnDestruct() override { Record(TEXT("destruct")); }

private:
    void Record(const TCHAR* Event)
    {
        if (Log)
        {
            // The owner is the widget the component was added to, which may be a child such as
            // Title and not the user widget.
            Log->Add(TEXT("component of ") + (GetOwner() ? GetOwner()->GetName() : FString(TEXT("none"))) +
                     TEXT(" ") + Event);
        }
    }
};
FEventLog* UTestLoggingUIComponent::Log = nullptr;
IMPLEMENT_CLASS(UTestLoggingUIComponent, "/Script/UMGTests") {}

IMPLEMENT_CLASS(UTestHudWidget, "/Script/UMGTests")
{
    // These names must match those given in NativeBuildWidgetTree, since the binding goes by name.
    REFLECT_PROPERTY(Class, Title);
    REFLECT_PROPERTY(Class, HealthBar);
    REFLECT_PROPERTY(Class, Intro);
}

// Records button clicks through a reflected handler.
class UTestClickTarget : public UObject
{
    DECLARE_CLASS(UTestClickTarget, UObject)
public:
    int32 Clicks = 0;
    void HandleClicked() { ++Clicks; }
};

IMPLEMENT_CLASS(UTestClickTarget, "/Script/UMGTests")
{
    // Reflected because the click test binds it with AddDynamic.
    REFLECT_FUNCTION(Class, HandleClicked);
}

namespace
{
class FUserWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        Controller = Game->GameInstance()->GetFirstLocalPlayerController();
        ASSERT_NE(Controller, nullptr);
        Viewport = Game->GameInstance()->GetSubsystem<UGameViewportSubsystem>();
        ASSERT_NE(Viewport, nullptr);
        // Has to be set before the first MakeHud; a HUD made earlier would keep a null log and
        // record nothing.
        UTestHudWidget::NextLog = &Log;
    }
    void TearDown() override
    {
        UTestHudWidget::NextLog = nullptr;
        UWidget::ClearKeyboardFocus();
        // The game goes away while Log, a member of the fixture, still exists, so a widget
        // destructed during the shutdown can still write to it.
        Game.Reset();
    }
    UTestHudWidget* MakeHud(const TCHAR* Name)
    {
        return CreateWidget<UTestHudWidget>(Controller, UTestHudWidget::StaticClass(), FName(Name));
    }

    TUniquePtr<FEngineTestFixture> Game;
    APlayerController* Controller = nullptr;
    UGameViewportSubsystem* Viewport = nullptr;
    FEventLog Log;
};

TEST_F(FUserWidgetTest, WidgetAddedAtAZOrderIsInTheViewportAndInTheDump)
{
    UTestHudWidget* Hud = MakeHud(TEXT("PlayerHUD"));
    UTestHudWidget* Pause = MakeHud(TEXT("PauseMenu"));
    ASSERT_NE(Hud, nullptr);
    ASSERT_EQ(Hud->Title, Hud->GetWidgetFromName(TEXT("Title")));
    Hud->Title->SetText(FText::FromString(TEXT("Chapter 1")));
    // Percent is clamped to 1, which the dump shows as 1.00.
    Hud->HealthBar->SetPercent(1.5f);
    Pause->SetVisibility(ESlateVisibility::Collapsed);
    Pause->AddToViewport(5);
    Hud->AddToViewport(0);
    // The widget is already in the viewport, so this second call changes nothing: its z-order
    // stays 0 and it is listed once.
    Hud->AddToViewport(9);

    EXPECT_TRUE(Hud->IsInViewport());
    EXPECT_EQ(Viewport->GetWidgetZOrder(Hud), 0);
    // GetWidgets runs from the lowest z-order up, although PauseMenu was added first; the dump
    // below runs the other way, top-most first.
    EXPECT_EQ(Viewport->GetWidgets(), TArray<UWidget*>({Hud, Pause}));
    // A collapsed widget stays in the dump with its whole subtree, and its children still report
    // their own visibility. The untouched PauseMenu shows that the two HUDs do not share child
    // widgets.
    EXPECT_EQ(Viewport->DumpWidgetTree(),
              FString(TEXT("Viewport: 2 widget(s), top-most first\n"
                           "[z=5] TestHudWidget PauseMenu Collapsed\n"
                           "  CanvasPanel Root Visible\n"
                           "    VerticalBox Column Visible slot(at 10,20 size 100,30 z 0)\n"
                           "      TextBlock Title Visible text=\"\"\n"
                           "      ProgressBar HealthBar Visible percent=0.00\n"
                           "[z=0] TestHudWidget PlayerHUD Visible\n"
                           "  CanvasPanel Root Visible\n"
                           "    VerticalBox Column Visible slot(at 10,20 size 100,30 z 0)\n"
                           "      TextBlock Title Visible text=\"Chapter 1\"\n"
                           "      ProgressBar HealthBar Visible percent=1.00\n")));

    Pause->RemoveFromParent();
    EXPECT_FALSE(Pause->IsInViewport());
    EXPECT_EQ(Viewport->GetWidgets(), TArray<UWidget*>({Hud}));
}

TEST_F(FUserWidgetTest, TheViewportTellsEachChangeOfItsSizeOnce)
{
    EXPECT_EQ(UGameViewportSubsystem::Get(), Viewport);
    EXPECT_EQ(Viewport->GetViewportSize(), FIntPoint(1920, 1080));
    TArray<FIntPoint> Sizes;
    Viewport->OnViewportResized.AddLambda([&Sizes](FIntPoint NewSize) { Sizes.Add(NewSize); });
    Viewport->SetViewportSize(FIntPoint(1280, 720));
    // Setting the size it already has must not notify, so three calls give two entries.
    Viewport->SetViewportSize(FIntPoint(1280, 720));
    Viewport->SetViewportSize(FIntPoint(2560, 1440));
    EXPECT_EQ(Sizes, (TArray<FIntPoint>{FIntPoint(1280, 720), FIntPoint(2560, 1440)}));
    EXPECT_EQ(Viewport->GetViewportSize(), FIntPoint(2560, 1440));
}

TEST_F(FUserWidgetTest, LifecycleEventsFollowTheWidgetOnAndOffScreen)
{
    UTestHudWidget* Hud = MakeHud(TEXT("HUD"));
    UTestHudWidget* Nested = MakeHud(TEXT("Nested"));
    // Nested is never added to the viewport itself; it goes on and off screen purely as a child of
    // HUD.
    Cast<UCanvasPanel>(Hud->GetRootWidget())->AddChild(Nested);
    EXPECT_EQ(Log.Join(), TEXT("HUD initialized, Nested initialized"));
    Log.Reset();
    Hud->AddToViewport();
    Hud->RemoveFromParent();
    Hud->AddToViewport();
    // Going on screen runs from parent to child and going off runs from child to parent. The
    // second AddToViewport repeats pre-construct and construct but not "initialized", which
    // happens once per widget, at creation.
    EXPECT_EQ(Log.Join(), TEXT("HUD pre-construct, HUD construct, Nested pre-construct, Nested construct, "
                               "Nested destruct, HUD destruct, "
                               "HUD pre-construct, HUD construct, Nested pre-construct, Nested construct"));
    Log.Reset();
    // HUD is still on screen, so taking out the child destructs that child alone.
    Nested->RemoveFromParent();
    EXPECT_EQ(Log.Join(), TEXT("Nested destruct"));
}

TEST_F(FUserWidgetTest, UIComponentsAreConstructedAndDestructedWithTheirUserWidget)
{
    UTestHudWidget* Hud = MakeHud(TEXT("HUD"));
    UTestHudWidget* Nested = MakeHud(TEXT("Nested"));
    Cast<UCanvasPanel>(Hud->GetRootWidget())->AddChild(Nested);
    UTestLoggingUIComponent::Log = &Log;
    UTestLoggingUIComponent* OnTitle = Hud->AddUIComponent<UTestLoggingUIComponent>(Hud->Title);
    Nested->AddUIComponent<UTestLoggingUIComponent>();
    EXPECT_EQ(OnTitle->GetOwner(), Hud->Title);
    EXPECT_EQ(Hud->GetUIComponents(Hud->Title), TArray<UUIComponent*>({OnTitle}));
    // Without an argument the query covers components on the user widget itself, not those on its
    // children, so the one on Title is not listed.
    EXPECT_TRUE(Hud->GetUIComponents().IsEmpty());
    EXPECT_EQ(Hud->AddUIComponent(nullptr), nullptr);
    // Drops the "initialized" entries written by the two MakeHud calls.
    Log.Reset();

    Hud->AddToViewport();
    Hud->RemoveFromParent();
    // A component is constructed after the user widget whose tree holds it and before any nested
    // user widget. Destruction is the exact mirror, so a component can still rely on its user
    // widget in OnDestruct.
    EXPECT_EQ(Log.Join(), TEXT("HUD pre-construct, HUD construct, component of Title construct, "
                               "Nested pre-construct, Nested construct, component of Nested construct, "
                               "component of Nested destruct, Nested destruct, "
                               "component of Title destruct, HUD destruct"));
    Log.Reset();
    Hud->AddToViewport();
    Hud->AddUIComponent<UTestLoggingUIComponent>();
    EXPECT_EQ(Log.Join(), TEXT("HUD pre-construct, HUD construct, component of Title construct, "
                               "Nested pre-construct, Nested construct, component of Nested construct, "
                               "component of HUD construct"))
        << "a component added on screen is constructed at once";
    // Taken off screen while the component log is still set; clearing the static afterwards keeps
    // later tests from writing through a pointer to this fixture's log.
    Hud->RemoveFromParent();
    UTestLoggingUIComponent::Log = nullptr;
}

TEST_F(FUserWidgetTest, AnimationEndsAfterItsLengthOverTheSpeedAndFinishesOnce)
{
    struct FCase
    {
        bool bForward;
        float Speed;
        // Length over speed times 60 frames: 1.0 / 2.0 * 60 = 30, and 1.0 / 1.0 * 60 = 60.
        int32 FramesToFinish;
    };
    for (const FCase& Case : {FCase{true, 2.0f, 30}, FCase{false, 2.0f, 30}, FCase{true, 1.0f, 60}})
    {
        SCOPED_TRACE(*FString::Printf(TEXT("%s at %.1f"), Case.bForward ? TEXT("forward") : TEXT("reverse"),
                                      Case.Speed));
        UTestHudWidget* Hud = MakeHud(nullptr);
        Hud->AddToViewport();
        // All cases run in the same game, whose clock keeps going, so each finish has to be
        // measured from its own start.
        Hud->StartedAt = static_cast<float>(Game->World()->GetRealTimeSeconds());
        UWidgetAnimation* Intro = Hud->FindAnimationByName(TEXT("Intro"));
        ASSERT_NE(Intro, nullptr);
        EXPECT_FLOAT_EQ(Intro->GetEndTime(), 1.0f);
        if (Case.bForward)
        {
            Hud->PlayAnimationForward(Intro, Case.Speed);
        }
        else
        {
            Hud->PlayAnimationReverse(Intro, Case.Speed);
        }
        // Stops one frame short, so the animation must still be playing here and must end on
        // exactly the next frame.
        Game->TickFrames(Case.FramesToFinish - 1);
        EXPECT_TRUE(Hud->IsAnimationPlaying(Intro));
        EXPECT_EQ(Hud->Finished, 0);
        Game->TickFrames(1);
        EXPECT_FALSE(Hud->IsAnimationPlaying(Intro));
        // Extra frames would reveal a second finish notification.
        Game->TickFrames(30);
        EXPECT_EQ(Hud->Finished, 1);
        ASSERT_EQ(Hud->FinishedAt.Num(), 1);
        EXPECT_NEAR(Hud->FinishedAt[0], Case.FramesToFinish / 60.0f, 1.0e-4f);
        // The position stays readable after the end: a forward run rests at the end time, a
        // reverse run at zero.
        EXPECT_FLOAT_EQ(Hud->GetAnimationCurrentTime(Intro), Case.bForward ? 1.0f : 0.0f);
        Hud->RemoveFromParent();
    }
}

TEST_F(FUserWidgetTest, StoppingAPlayingAnimationFinishesItOnceAndPausedWidgetsStillAnimate)
{
    UTestHudWidget* Hud = MakeHud(TEXT("HUD"));
    Hud->AddToViewport();
    Hud->PlayAnimation(Hud->Intro, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
    // Ten of the sixty frames, so the stop hits an animation that is still under way.
    Game->TickFrames(10);
    Hud->StopAnimation(Hud->Intro);
    // No frame is ticked in between, so the notification must come from within StopAnimation
    // itself.
    EXPECT_EQ(Hud->Finished, 1) << "a stop ends the playing";
    Hud->StopAnimation(Hud->Intro);
    Game->TickFrames(120);
    EXPECT_EQ(Hud->Finished, 1) << "a stopped animation has nothing left to finish";
    Hud->PlayAnimation(Hud->Intro);
    Hud->PauseAnimation(Hud->Intro);
    Hud->StopAllAnimations();
    EXPECT_EQ(Hud->Finished, 2) << "a paused playing finishes when stopped too";
    // At speed 4 the one-second animation needs 60 / 4 = 15 frames; reaching the third finish
    // shows that widget animations advance while the game is paused.
    ASSERT_TRUE(Controller->SetPause(true));
    Hud->PlayAnimationForward(Hud->Intro, 4.0f);
    Game->TickFrames(15);
    EXPECT_EQ(Hud->Finished, 3);
}

TEST_F(FUserWidgetTest, CommonWidgetsKeepTheirState)
{
    UTestHudWidget* Hud = MakeHud(TEXT("HUD"));
    UWidgetTree* Tree = Hud->WidgetTree;

    UComboBoxString* Combo = Tree->ConstructWidget<UComboBoxString>();
    TArray<FString> Changes;
    Combo->OnSelectionChanged.AddLambda([&](FString Item, ESelectInfo::Type) { Changes.Add(Item); });
    Combo->AddOption(TEXT("Low"));
    Combo->AddOption(TEXT("High"));
    Combo->SetSelectedOption(TEXT("High"));
    // Selecting the current option again is no change and is not reported.
    Combo->SetSelectedOption(TEXT("High"));
    // High moves from index 1 to 0 and stays selected; the shift of its index is not reported
    // either.
    Combo->RemoveOption(TEXT("Low"));
    EXPECT_EQ(Combo->GetSelectedIndex(), 0);
    // An index out of range clears the selection, which listeners see as an empty item. That makes
    // two reports in all.
    Combo->SetSelectedIndex(7);
    EXPECT_EQ(Changes, TArray<FString>({TEXT("High"), TEXT("")}));

    UWidgetSwitcher* Switcher = Tree->ConstructWidget<UWidgetSwitcher>();
    UTextBlock* First = Tree->ConstructWidget<UTextBlock>();
    UTextBlock* Second = Tree->ConstructWidget<UTextBlock>();
    Switcher->AddChild(First);
    Switcher->AddChild(Second);
    // The index is clamped to the last child, so 5 becomes 1 and Second is active.
    Switcher->SetActiveWidgetIndex(5);
    EXPECT_EQ(Switcher->GetActiveWidget(), Second);
    // A widget moved to another panel leaves the first one.
    Cast<UCanvasPanel>(Hud->GetRootWidget())->AddChild(Second);
    EXPECT_EQ(Switcher->GetChildrenCount(), 1);
    EXPECT_EQ(Second->GetParent(), Hud->GetRootWidget());

    UButton* Button = Tree->ConstructWidget<UButton>();
    UTestClickTarget* Target = NewObject<UTestClickTarget>(Game->GameInstance());
    Button->OnClicked.AddDynamic(Target, &UTestClickTarget::HandleClicked);
    Button->Click();
    // A disabled button ignores Click, so the count stays at one.
    Button->SetIsEnabled(false);
    Button->Click();
    EXPECT_EQ(Target->Clicks, 1);

    UMaterial* Material = NewObject<UMaterial>(Game->GameInstance());
    Material->ScalarParameters.Add(TEXT("Fill"), 0.25f);
    UImage* Icon = Tree->ConstructWidget<UImage>();
    EXPECT_EQ(Icon->GetDynamicMaterial(), nullptr);
    Icon->SetBrushFromMaterial(Material);
    UMaterialInstanceDynamic* Dynamic = Icon->GetDynamicMaterial();
    ASSERT_NE(Dynamic, nullptr);
    // A second call must return the same instance; a new one each time would lose parameters set
    // on the earlier one.
    EXPECT_EQ(Icon->GetDynamicMaterial(), Dynamic);
    EXPECT_FLOAT_EQ(Dynamic->K2_GetScalarParameterValue(TEXT("Fill")), 0.25f);
    // The override lives in the instance alone; the material keeps its 0.25, so other users of it
    // are unaffected.
    Dynamic->SetScalarParameterValue(TEXT("Fill"), 0.75f);
    EXPECT_FLOAT_EQ(Dynamic->K2_GetScalarParameterValue(TEXT("Fill")), 0.75f);
    float Default = 0.0f;
    EXPECT_TRUE(Material->GetScalarParameterValue(TEXT("Fill"), Default));
    EXPECT_FLOAT_EQ(Default, 0.25f);
}

TEST_F(FUserWidgetTest, VisibilityAndFocusFollowTheTree)
{
    UTestHudWidget* Hud = MakeHud(TEXT("HUD"));
    Hud->AddToViewport();
    UWidget* Column = Hud->GetWidgetFromName(TEXT("Column"));
    struct FCase
    {
        ESlateVisibility Visibility;
        bool bRendered;
    };
    for (const FCase& Case :
         {FCase{ESlateVisibility::Visible, true}, FCase{ESlateVisibility::HitTestInvisible, true},
          FCase{ESlateVisibility::SelfHitTestInvisible, true}, FCase{ESlateVisibility::Hidden, false},
          FCase{ESlateVisibility::Collapsed, false}})
    {
        Column->SetVisibility(Case.Visibility);
        // Title's own visibility is never changed: it stops being rendered because its parent
        // Column is hidden or collapsed. The hit-test variants affect input only and keep it
        // rendered.
        EXPECT_EQ(Hud->Title->IsRendered(), Case.bRendered) << static_cast<int32>(Case.Visibility);
    }
    Hud->Title->SetKeyboardFocus();
    EXPECT_TRUE(Hud->Title->HasKeyboardFocus());
    EXPECT_TRUE(Hud->HasFocusedDescendants());
    // Focus moves from the child to the HUD itself, so Title must lose it.
    Hud->SetUserFocus(Controller);
    EXPECT_TRUE(Hud->HasUserFocus(Controller));
    EXPECT_FALSE(Hud->Title->HasKeyboardFocus());
}

TEST_F(FUserWidgetTest, WidgetComponentShowsItsWidgetWhileVisibleAndPlaying)
{
    AActor* Actor = Game->World()->SpawnActor<AActor>();
    ASSERT_NE(Actor, nullptr);
    UWidgetComponent* Component = NewObject<UWidgetComponent>(Actor, FName(TEXT("HealthBarWidget")));
    Component->WidgetClass = UTestHudWidget::StaticClass();
    Component->SetDrawSize(FVector2D(200.0, 40.0));
    Component->RegisterComponent();
    // The widget is looked up only after one frame has run since the component was registered.
    Game->TickFrames(1);
    UUserWidget* Widget = Component->GetUserWidgetObject();
    ASSERT_NE(Widget, nullptr);
    EXPECT_TRUE(Widget->IsOnScreenNow());
    EXPECT_EQ(Component->GetDrawSize(), FVector2D(200.0, 40.0));
    // The change shows on the widget at once, with no frame ticked in between, and the same widget
    // comes back when the component is visible again.
    Component->SetVisibility(false);
    EXPECT_FALSE(Widget->IsOnScreenNow());
    Component->SetVisibility(true);
    EXPECT_TRUE(Widget->IsOnScreenNow());
}

TEST_F(FUserWidgetTest, AWidgetOrAnimationPlayerFreedElsewhereLeavesNullBehind)
{
    AActor* Actor = Game->World()->SpawnActor<AActor>();
    ASSERT_NE(Actor, nullptr);
    UWidgetComponent* Component = NewObject<UWidgetComponent>(Actor, FName(TEXT("HealthBarWidget")));
    Component->WidgetClass = UTestHudWidget::StaticClass();
    Component->RegisterComponent();
    Game->TickFrames(1);
    UUserWidget* Shown = Component->GetUserWidgetObject();
    ASSERT_NE(Shown, nullptr);

    UTestHudWidget* Hud = MakeHud(TEXT("HUD"));
    Hud->AddToViewport();
    UUMGSequencePlayer* Player = Hud->PlayAnimation(Hud->Intro, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
    ASSERT_NE(Player, nullptr);
    Game->TickFrames(2);

    // The component and the HUD still refer to these objects. Marking them and collecting frees
    // them without telling either holder, so the holders have to notice by themselves.
    Shown->MarkAsGarbage();
    Player->MarkAsGarbage();
    CollectGarbage();

    EXPECT_EQ(Component->GetUserWidgetObject(), nullptr) << "the component's widget is not left dangling";
    // Changing the visibility with the widget gone must cope with null and report nothing as
    // shown.
    Component->SetVisibility(false);
    EXPECT_FALSE(Component->IsWidgetShown());
    EXPECT_FALSE(Hud->IsAnyAnimationPlaying()) << "the freed player is not read";
    // Ticking, stopping and removing each go through the HUD's animation state once more, now that
    // its player has been freed.
    Game->TickFrames(2);
    Hud->StopAllAnimations();
    Hud->RemoveFromParent();
}
} // namespace
