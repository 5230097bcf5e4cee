// The menu base's typed interface sounds, heard on the audio device over the engine clock (what
// raises each kind, the per-kind repeat cooldown, sounds loaded once from the settings), the menu
// input switch, and the segmented stack counter (clamped counts, rebuilt segments, preview and
// tints).
#include "Feature/MenuBase/AnimatedButtonWidget.h"
#include "Feature/MenuBase/StackCountWidget.h"
#include "Feature/MenuBase/UINavWidgetBase.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Audio/AudioDeviceSubsystem.h"
#include "Audio/SoundBase.h"
#include "Blueprint/WidgetTree.h"
#include "Components/AudioComponent.h"
#include "Components/Button.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/VerticalBox.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/NavButtonBase.h"
#include "Feature/MenuBase/UISoundSettings.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "UINavComponent.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A menu of five components, in this order: a button whose click sound is StartGame, a plain
// component, a button that is silent when navigated onto, a button whose click sound is None, and a
// horizontal component; three sections.
class UTestSoundMenu : public UUINavWidgetBase
{
    DECLARE_CLASS(UTestSoundMenu, UUINavWidgetBase)
public:
    // Finds an entry by the name it got at construction, so a case can aim at one entry without
    // stepping to it. The result is null when no widget has that name or the widget is not a
    // UUINavComponent.
    UUINavComponent* Component(const TCHAR* Name) const
    {
        return Cast<UUINavComponent>(GetWidgetFromName(Name));
    }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The order of the AddChild calls matters to the cases: a fresh menu has Start current,
        // one step down reaches Plain and the next reaches Quiet. Moving or inserting an entry
        // changes which sounds those steps make.
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        UNavButtonBase* Start =
            Tree.ConstructWidget<UNavButtonBase>(UNavButtonBase::StaticClass(), TEXT("Start"));
        Start->ClickSound = EUISound::StartGame;
        Column->AddChild(Start);
        Column->AddChild(
            Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), TEXT("Plain")));
        UNavButtonBase* Quiet =
            Tree.ConstructWidget<UNavButtonBase>(UNavButtonBase::StaticClass(), TEXT("Quiet"));
        Quiet->bPlayNavigateSound = false;
        Column->AddChild(Quiet);
        UNavButtonBase* Mute =
            Tree.ConstructWidget<UNavButtonBase>(UNavButtonBase::StaticClass(), TEXT("Mute"));
        Mute->ClickSound = EUISound::None;
        Column->AddChild(Mute);
        UUINavComponent* Slider =
            Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), TEXT("Slider"));
        Slider->bIsHorizontal = true;
        Column->AddChild(Slider);
        // Three sections give the cases the indices 1 and 2 to switch to.
        NumberOfSections = 3;
    }
};
IMPLEMENT_CLASS(UTestSoundMenu, "/Script/ProductionTests") {}

// A counter whose layout holds its segment box.
class UTestStackCounter : public UStackCountWidget
{
    DECLARE_CLASS(UTestStackCounter, UStackCountWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The name has to match the SegmentBox member, through which the test reads the children
        // and the visibility.
        Tree.RootWidget =
            Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), FName(TEXT("SegmentBox")));
    }
};
IMPLEMENT_CLASS(UTestStackCounter, "/Script/ProductionTests") {}

// An animated button whose layout counts its clicks.
class UTestAnimatedButton : public UAnimatedButtonWidget
{
    DECLARE_CLASS(UTestAnimatedButton, UAnimatedButtonWidget)
public:
    int32 Clicks = 0;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // Named after the Button member, which the test expects to be filled as soon as the widget
        // is created.
        Tree.RootWidget = Tree.ConstructWidget<UButton>(UButton::StaticClass(), TEXT("Button"));
    }
    // Counts raised events rather than presses, so an event raised twice by one click shows as 2.
    void OnEvenButtonClicked_Implementation() override { ++Clicks; }
};
IMPLEMENT_CLASS(UTestAnimatedButton, "/Script/ProductionTests") {}

namespace
{
// The sound of every kind but Reward, each named after its kind and long enough to be heard
// playing until the case ends.
class UISoundTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The game has to run first, because the controller and the sound subsystem are both
        // looked up in it. A failed ASSERT here keeps the test body from running with null
        // pointers.
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Cast<AControllerPlayerBase>(Game.GameInstance()->GetFirstLocalPlayerController());
        ASSERT_NE(Controller, nullptr);
        Sounds = UUISoundSubsystem::Get(Game.World());
        ASSERT_NE(Sounds, nullptr);
        // Starts at 1, so the kind with value 0 gets no sound, and stops at Purchase, which leaves
        // Reward out. The case about a missing entry depends on that gap.
        for (uint8 Kind = 1; Kind <= static_cast<uint8>(EUISound::Purchase); ++Kind)
        {
            const EUISound Sound = static_cast<EUISound>(Kind);
            // Written straight into the subsystem's map, so what these tests hear does not depend
            // on the sounds the settings list.
            Sounds->LoadedSounds.Add(Sound, MakeSound(Sound));
        }
    }
    USoundBase* MakeSound(EUISound Kind)
    {
        // Turns "EUISound::Confirm" into "Confirm", the form the expected lists use. Heard reads
        // this object name back, so the two have to stay in step.
        const FString Name = UEnum::GetValueAsString(Kind).Replace(TEXT("EUISound::"), TEXT(""));
        USoundBase* Sound = NewObject<USoundBase>(Sounds, FName(*Name));
        Sound->Duration = 30.0f;
        return Sound;
    }
    // What the audio device plays now, oldest first.
    std::vector<std::string> Heard() const
    {
        // Holds names rather than pointers, so a failed comparison prints which sounds were
        // playing.
        std::vector<std::string> Names;
        for (const UAudioComponent* Component :
             UAudioDeviceSubsystem::Get(Game.World())->GetPlayingComponents())
        {
            Names.push_back(std::string(*Component->Sound->GetName()));
        }
        return Names;
    }
    void SilenceAll()
    {
        // Only stops what is playing. The cases do not count on this to end a cooldown, so they
        // also move the clock on before they expect the same kind again.
        for (UAudioComponent* Component : UAudioDeviceSubsystem::Get(Game.World())->GetPlayingComponents())
        {
            Component->Stop();
        }
    }
    UTestSoundMenu* OpenMenu()
    {
        // Opens the menu through the player's own navigation. Opening a second one while the first
        // is still open makes the first its ParentWidget, which the Back test needs and the case
        // loop avoids by removing its menu. Callers have to check for null.
        return Cast<UTestSoundMenu>(Controller->GoToWidget(UTestSoundMenu::StaticClass(), false, false, 0));
    }
    // Moves the engine clock on in one step. Steps below 0.05 s stay inside the default repeat
    // cooldown, longer ones leave it.
    void Tick(double Seconds) { Game.GetLoop().Tick(Seconds); }

    // Public like the other members, because the case lambdas reach them through a UISoundTest
    // reference, which protected access would not allow from the derived test class.
    FGameRuns Game;
    // Looked up once in SetUp; the test that changes the level does not use it after the change.
    AControllerPlayerBase* Controller = nullptr;
    UUISoundSubsystem* Sounds = nullptr;
};
} // namespace

// The cases share one running game, so the loop at the end clears what a case leaves behind before
// the next one opens its menu. An act does its steps on a fresh menu, and the sounds still playing
// afterwards are compared as a whole list, so an extra sound fails as surely as a missing one.
TEST_F(UISoundTest, EachMenuEventPlaysItsKindOnceAndTheCooldownHoldsRepeatsBack)
{
    using FAct = std::function<void(UISoundTest&, UTestSoundMenu&)>;
    struct FCase
    {
        const char* Name;
        bool bSoundsOn;
        // Takes the fixture as well as the menu, because some acts move the clock, silence the
        // device or edit the loaded sounds.
        FAct Act;
        // Names in the order the sounds started; an empty list means that nothing may be playing.
        std::vector<std::string> Expected;
    };
    // Has the shape of FAct so it can stand in for an act, though it ignores the fixture.
    const auto Down = [](UISoundTest&, UTestSoundMenu& Menu)
    { Menu.NavigateInDirection(EUINavigation::Down); };
    const FCase Cases[] = {
        {"None plays nothing",
         true,
         [](UISoundTest&, UTestSoundMenu& Menu)
         {
             // Asks for None by the three routes: the menu's own call, the subsystem's static call
             // and a spawn, which answers null.
             Menu.PlayUISound(EUISound::None);
             UUISoundSubsystem::PlayUISound(&Menu, EUISound::None);
             EXPECT_EQ(Menu.SpawnUISound(EUISound::None), nullptr);
         },
         {}},
        {"sounds off",
         false,
         [](UISoundTest&, UTestSoundMenu& Menu)
         {
             // Goes through navigation, selection, a section change, a direct request, a spawn and
             // a return, so a route that skips the switch would be heard.
             Menu.NavigateInDirection(EUINavigation::Down);
             Menu.SelectCurrent();
             Menu.SetCurrentSection(1);
             Menu.PlayUISound(EUISound::Confirm);
             EXPECT_EQ(Menu.SpawnUISound(EUISound::HoldStart), nullptr);
             Menu.OnReturn();
         },
         {}},
        {"no entry: never plays, leaves no stamp",
         true,
         [](UISoundTest& Test, UTestSoundMenu& Menu)
         {
             Menu.PlayUISound(EUISound::Reward);
             Test.Sounds->LoadedSounds.Add(EUISound::Reward, Test.MakeSound(EUISound::Reward));
             // 0.01 s is well inside the 0.05 s cooldown. Reward is heard at the second request
             // only because the first, which found no sound, did not start a cooldown.
             Test.Tick(0.01);
             Menu.PlayUISound(EUISound::Reward);
             // The map outlives the case, so the entry is taken out again. The sound already
             // playing goes on, so Heard still lists it.
             Test.Sounds->LoadedSounds.Remove(EUISound::Reward);
         },
         {"Reward"}},
        {"Navigate at 0, 0.03 and 0.06 s",
         true,
         [](UISoundTest& Test, UTestSoundMenu& Menu)
         {
             // The sound at 0 s plays, the one at 0.03 s is held back and the one at 0.06 s plays,
             // being 0.06 s after the last sound heard. If the held-back request had restarted the
             // cooldown, the third would come only 0.03 s after it and be silent too.
             Menu.NavigateInDirection(EUINavigation::Down);
             Test.Tick(0.03);
             Menu.NavigateInDirection(EUINavigation::Up);
             Test.Tick(0.03);
             Menu.NavigateInDirection(EUINavigation::Down);
             // The record lists requests, not sounds heard: three entries here against two
             // playing.
             const TArray<EUISound> Requested = {EUISound::Navigate, EUISound::Navigate, EUISound::Navigate};
             EXPECT_EQ(Test.Sounds->GetPlayedSounds(), Requested) << "every request is recorded";
         },
         {"Navigate", "Navigate"}},
        {"Navigate and Confirm in one frame",
         true,
         [](UISoundTest&, UTestSoundMenu& Menu)
         {
             Menu.NavigateInDirection(EUINavigation::Down);
             // The step down has made Plain current, and a plain component confirms with Confirm.
             // It is heard in the same frame as Navigate because the cooldown is kept per kind.
             Menu.SelectCurrent();
         },
         {"Navigate", "Confirm"}},
        {"a button's click sound",
         true,
         [](UISoundTest&, UTestSoundMenu& Menu) { Menu.SelectCurrent(); },
         {"StartGame"}},
        {"ClickSound None",
         true,
         [](UISoundTest&, UTestSoundMenu& Menu)
         {
             // Arriving on Mute this way is silent as well, so the empty list covers both the move
             // and the click.
             Menu.SetNavigatedTo(Menu.Component(TEXT("Mute")), false);
             Menu.SelectCurrent();
         },
         {}},
        {"onto a button that keeps navigation quiet",
         true,
         [Down](UISoundTest& Test, UTestSoundMenu& Menu)
         {
             // The first step lands on Plain and is heard; it is only the way to reach Quiet with
             // the second.
             Down(Test, Menu);
             Test.SilenceAll();
             // Lets the cooldown run out, so the silence of the second step can only come from the
             // button's own flag.
             Test.Tick(1.0);
             Down(Test, Menu);
         },
         {}},
        {"from none, to itself",
         true,
         [Down](UISoundTest& Test, UTestSoundMenu& Menu)
         {
             // A menu not yet navigated by keys is silent anyway, as the next case shows. This
             // step rules that out as the reason for the silence below.
             Down(Test, Menu);
             Test.SilenceAll();
             Test.Tick(1.0);
             // No previous component, then the same component on both sides: neither counts as a
             // move worth a sound.
             Menu.OnNavigate(nullptr, Menu.Component(TEXT("Plain")));
             Menu.OnNavigate(Menu.Component(TEXT("Plain")), Menu.Component(TEXT("Plain")));
         },
         {}},
        {"a menu never navigated by keys",
         true,
         [](UISoundTest&, UTestSoundMenu& Menu) { Menu.SetNavigatedTo(Menu.Component(TEXT("Plain")), true); },
         {}},
        {"section 2 to 2",
         true,
         [](UISoundTest& Test, UTestSoundMenu& Menu)
         {
             Menu.SetCurrentSection(2);
             // Past the cooldown, so a second Tab would be heard if setting the same section again
             // asked for one.
             Test.Tick(1.0);
             Menu.SetCurrentSection(2);
         },
         {"Tab"}},
        {"a horizontal component's steps",
         true,
         [](UISoundTest& Test, UTestSoundMenu& Menu)
         {
             Menu.SetNavigatedTo(Menu.Component(TEXT("Slider")), false);
             Menu.NavigateInDirection(EUINavigation::Right);
             // Longer than the cooldown, so both steps are heard. Left and Right on a horizontal
             // component give ValueChange in place of Navigate.
             Test.Tick(0.1);
             Menu.NavigateInDirection(EUINavigation::Left);
         },
         {"ValueChange", "ValueChange"}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        SilenceAll();
        // The case that compares the whole request record needs it to start empty.
        Sounds->ClearPlayedSounds();
        // Lets the cooldowns of the previous case run out. Without it, a Navigate played at the
        // end of one case would hold back the first Navigate of the next.
        Tick(1.0);
        UTestSoundMenu* Menu = OpenMenu();
        ASSERT_NE(Menu, nullptr);
        // Set before the act and on the menu itself, so the switch never carries over to another
        // case.
        Menu->bPlayUISounds = Case.bSoundsOn;
        Case.Act(*this, *Menu);
        EXPECT_EQ(Heard(), Case.Expected);
        // Left open, this menu would become the parent of the one the next case opens.
        Menu->RemoveFromParent();
    }
}

TEST_F(UISoundTest, BackPlaysBeforeTheMenuReturnsToItsParent)
{
    UTestSoundMenu* Parent = OpenMenu();
    ASSERT_NE(Parent, nullptr);
    UTestSoundMenu* Child = OpenMenu();
    ASSERT_NE(Child, nullptr);
    ASSERT_EQ(Child->ParentWidget, Parent);
    Child->bPlayUISounds = true;
    std::vector<std::string> Log;
    // Notes, at each change of the active widget, how many sounds are playing at that moment. A
    // count of 0 would mean the menu changed before Back was played.
    const FDelegateHandle Handle = Controller->GetUINavPCComponent()->OnActiveWidgetChanged.AddLambda(
        [&](UUINavWidget*, UUINavWidget* NewActive)
        {
            // The new active widget may be null and is then logged as "none".
            Log.push_back("active " + std::string(NewActive ? *NewActive->GetName() : "none") + " after " +
                          std::to_string(Heard().size()) + " sound(s)");
        });
    Controller->GetUINavPCComponent()->MenuReturn();
    EXPECT_EQ(Heard(), std::vector<std::string>{"Back"});
    // Without an entry, Log.back() below would be undefined and the loop would pass without
    // checking anything.
    ASSERT_FALSE(Log.empty());
    EXPECT_EQ(Log.back(), "active " + std::string(*Parent->GetName()) + " after 1 sound(s)");
    for (const std::string& Entry : Log)
    {
        EXPECT_NE(Entry.find("after 1 sound(s)"), std::string::npos) << Entry << ": Back comes first";
    }
    EXPECT_FALSE(Child->IsInViewport());
    // The lambda refers to the local Log, so it has to be unbound before the test returns.
    Controller->GetUINavPCComponent()->OnActiveWidgetChanged.Remove(Handle);
}

TEST_F(UISoundTest, SpawnedSoundIsKeptByTheCallerAndPlaysOnThroughAPauseAndALevelChange)
{
    UTestSoundMenu* Menu = OpenMenu();
    ASSERT_NE(Menu, nullptr);
    Menu->bPlayUISounds = true;
    // A weak pointer does not keep the component alive, so its validity after the level change
    // shows whether the sound itself survived.
    const TWeakObjectPtr<UAudioComponent> Spawned(Menu->SpawnUISound(EUISound::HoldStart));
    ASSERT_TRUE(Spawned.IsValid());
    EXPECT_EQ(Heard(), std::vector<std::string>{"HoldStart"});
    EXPECT_EQ(Menu->SpawnUISound(EUISound::HoldStart), nullptr) << "the cooldown holds spawns back too";

    ASSERT_TRUE(Controller->SetPause(true));
    // 30 frames of 1/60 s make the 0.5 s of playback expected below.
    Game.GetLoop().TickFrames(30);
    EXPECT_NEAR(Spawned->GetPlaybackTime(), 0.5f, 1.0e-3f) << "a held menu's tone plays on in a pause";
    ASSERT_TRUE(Controller->SetPause(false));

    ASSERT_TRUE(Game.TravelTo(GameCoreTestMaps::Plain));
    ASSERT_TRUE(Spawned.IsValid()) << "the level change destroyed the sound";
    EXPECT_TRUE(Spawned->IsPlaying());
    // The component has to belong to the new world, not the one it was spawned in.
    EXPECT_EQ(Spawned->GetWorld(), Game.World());
}

TEST_F(UISoundTest, SetAllowMenuInputSwitchesEveryMenuInputOfThePlayer)
{
    UTestSoundMenu* Menu = OpenMenu();
    ASSERT_NE(Menu, nullptr);
    UUINavPCComponent* Navigation = Controller->GetUINavPCComponent();
    // False comes first, so the loop also proves the way back and leaves all four inputs allowed
    // for the check after it.
    for (const bool bAllow : {false, true})
    {
        Menu->SetAllowMenuInput(bAllow);
        EXPECT_EQ(Navigation->IsDirectionalInputAllowed(), bAllow);
        EXPECT_EQ(Navigation->IsSelectInputAllowed(), bAllow);
        EXPECT_EQ(Navigation->IsReturnInputAllowed(), bAllow);
        EXPECT_EQ(Navigation->IsSectionInputAllowed(), bAllow);
    }
    // A menu of a player without the kit's component switches nothing.
    APlayerController* Plain = Game.World()->SpawnActor<APlayerController>();
    UTestSoundMenu* Orphan = CreateWidget<UTestSoundMenu>(Plain);
    ASSERT_NE(Orphan, nullptr);
    // The first player's inputs are allowed at this point, so a call that strayed to that player's
    // component would turn the next check false.
    Orphan->SetAllowMenuInput(false);
    EXPECT_TRUE(Navigation->IsSelectInputAllowed());
}

// The sounds come from the settings once, at start-up: entries that are empty, missing or not
// sounds are skipped; the cooldown is read at each request.
TEST(UISoundSettingsTest, SoundsLoadOnceAtStartAndTheCooldownIsReadAtEachRequest)
{
    // The class default object is shared by the whole process, so the test puts its values back at
    // the end. The entries have to be in place before the game starts, since that is when they are
    // loaded.
    UUISoundSettings* Settings = GetMutableDefault<UUISoundSettings>();
    const TMap<EUISound, TSoftObjectPtr<USoundBase>> SavedSounds = Settings->Sounds;
    EXPECT_DOUBLE_EQ(Settings->RepeatCooldown, 0.05);
    USoundBase* Confirm = NewObject<USoundBase>(GetTransientPackage(), FName(TEXT("SW_UIConfirm")));
    UTexture2D* NotASound = NewObject<UTexture2D>(GetTransientPackage(), FName(TEXT("T_NotASound")));
    // Soft pointers do not keep an object alive, so both assets are rooted against garbage
    // collection until the end.
    Confirm->AddToRoot();
    NotASound->AddToRoot();
    Settings->Sounds.Reset();
    Settings->Sounds.Add(EUISound::Confirm, TSoftObjectPtr<USoundBase>(Confirm));
    // Built from a path, because a typed sound pointer does not accept a texture. The wrong type
    // therefore shows only at loading.
    Settings->Sounds.Add(EUISound::Back,
                         TSoftObjectPtr<USoundBase>(FSoftObjectPath(NotASound->GetPathName())));
    Settings->Sounds.Add(EUISound::Tab,
                         TSoftObjectPtr<USoundBase>(FSoftObjectPath(TEXT("/Game/UI/Missing.Missing"))));
    Settings->Sounds.Add(EUISound::Navigate, TSoftObjectPtr<USoundBase>());
    {
        FGameRuns Game;
        ASSERT_TRUE(Game.Start());
        UUISoundSubsystem* Sounds = UUISoundSubsystem::Get(Game.World());
        ASSERT_NE(Sounds, nullptr);
        // Of the four entries only Confirm is a sound that can be loaded.
        ASSERT_EQ(Sounds->LoadedSounds.Num(), 1);
        EXPECT_EQ(Sounds->LoadedSounds.FindRef(EUISound::Confirm), Confirm);
        EXPECT_TRUE(Game.Log().Contains(TEXT("UI sound EUISound::Back: /Engine/Transient.T_NotASound")));
        EXPECT_TRUE(Game.Log().Contains(TEXT("UI sound EUISound::Tab: /Game/UI/Missing.Missing")));
        EXPECT_FALSE(Game.Log().Contains(TEXT("UI sound EUISound::Navigate")))
            << "an empty entry is no mistake";

        EXPECT_EQ(Sounds->FindPlayableSound(EUISound::Confirm), Confirm);
        // The clock has not moved since the call above, so the cooldown answers null. With a
        // cooldown of 0 the third call succeeds at that same moment.
        EXPECT_EQ(Sounds->FindPlayableSound(EUISound::Confirm), nullptr);
        Settings->RepeatCooldown = 0.0;
        EXPECT_EQ(Sounds->FindPlayableSound(EUISound::Confirm), Confirm) << "read at the call";
        Settings->RepeatCooldown = 0.05;
    }
    Settings->Sounds = SavedSounds;
    Confirm->RemoveFromRoot();
    NotASound->RemoveFromRoot();
}

TEST(StackCountWidgetTest, CountsAreClampedSegmentsRebuiltAndThePreviewIsWhite)
{
    FGameRuns Game;
    ASSERT_TRUE(Game.Start());
    APlayerController* Controller = Game.World()->SpawnActor<APlayerController>();
    UTestStackCounter* Counter = CreateWidget<UTestStackCounter>(Controller);
    ASSERT_NE(Counter, nullptr);
    EXPECT_EQ(Counter->EmptyTint, FLinearColor(0.05f, 0.05f, 0.05f, 0.8f));
    EXPECT_EQ(Counter->SegmentSize, FVector2D(70.0, 18.0));
    EXPECT_EQ(Counter->SegmentPadding, FMargin(0.0f, 0.0f, 6.0f, 0.0f));
    UTexture2D* Filled = NewObject<UTexture2D>();
    UTexture2D* Preview = NewObject<UTexture2D>();
    // Both textures are set before the first SetCount, which builds the segments that show them.
    Counter->FilledTexture = Filled;
    Counter->PreviewTexture = Preview;
    const FLinearColor White = FLinearColor::White;
    const FLinearColor Empty = Counter->EmptyTint;
    struct FCase
    {
        int32 Filled;
        int32 Max;
        bool bPreview;
        int32 ExpectedFilled;
        TArray<FLinearColor> Tints;
        // INDEX_NONE is -1 and matches no loop index, so all segments are then expected to show
        // the filled texture, the empty ones included.
        int32 PreviewIndex;
    };
    // 7 of 5 is cut to 5 and -1 is raised to 0. For 3 of 5 with the preview on, segments 0 to 2
    // are filled, segment 3 is white with the preview texture and segment 4 is empty. A maximum of
    // 0 gives no segments and collapses the box.
    const FCase Cases[] = {
        {7, 5, false, 5, {White, White, White, White, White}, INDEX_NONE},
        {3, 5, true, 3, {White, White, White, White, Empty}, 3},
        {-1, 3, false, 0, {Empty, Empty, Empty}, INDEX_NONE},
        {2, 0, false, 0, {}, INDEX_NONE},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Filled << " of " << Case.Max);
        Counter->SetPreviewVisible(Case.bPreview);
        Counter->SetCount(Case.Filled, Case.Max);
        EXPECT_EQ(Counter->GetFilledCount(), Case.ExpectedFilled);
        // Stops before the loop would index past the segments. The counter is reused, going from 5
        // to 5, 3 and 0 segments, so leftovers from an earlier case would show here or in the
        // child count.
        ASSERT_EQ(Counter->Segments.Num(), Case.Tints.Num());
        EXPECT_EQ(Counter->SegmentBox->GetChildrenCount(), Case.Tints.Num());
        EXPECT_EQ(Counter->SegmentBox->GetVisibility(), Case.Tints.IsEmpty()
                                                            ? ESlateVisibility::Collapsed
                                                            : ESlateVisibility::SelfHitTestInvisible);
        for (int32 Index = 0; Index < Case.Tints.Num(); ++Index)
        {
            const UImage* Segment = Counter->Segments[Index];
            EXPECT_EQ(Segment->ColorAndOpacity, Case.Tints[Index]) << Index;
            EXPECT_EQ(Segment->Brush.ResourceObject, Index == Case.PreviewIndex ? Preview : Filled) << Index;
            EXPECT_EQ(Segment->Brush.ImageSize, Counter->SegmentSize);
        }
    }
}

TEST(AnimatedButtonWidgetTest, AClickRaisesTheLayoutsEventOnceHoweverOftenTheButtonWasShown)
{
    FGameRuns Game;
    ASSERT_TRUE(Game.Start());
    APlayerController* Controller = Game.World()->SpawnActor<APlayerController>();
    UTestAnimatedButton* Widget = CreateWidget<UTestAnimatedButton>(Controller);
    ASSERT_NE(Widget, nullptr);
    ASSERT_NE(Widget->Button, nullptr);
    Widget->Button->Click();
    EXPECT_EQ(Widget->Clicks, 0) << "bound when shown";
    // Two showings, so a binding added at each one would make the single click below count 2. That
    // click comes after the removal, so the binding also has to outlast it.
    for (int32 Showing = 0; Showing < 2; ++Showing)
    {
        Widget->AddToViewport();
        Widget->RemoveFromParent();
    }
    Widget->Button->Click();
    EXPECT_EQ(Widget->Clicks, 1);
}
