// Conversations on dialogue graphs loaded from text, run by an interactable dialogue actor around
// a real player and controller: the lifecycle with its broadcasts, the line timings, the choice
// list, random lines, the action states, the dialogue widget and the trigger box.
#include "Feature/Narrative/Dialogue/DialogueComponent.h"

#include "../../Player/PlayerCharacterTestSupport.h"
#include "Audio/SoundBase.h"
#include "Blueprint/UserWidget.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Dialogue/FSMDialogueStateMachine.h"
#include "Feature/NarrativeBehavior/Dialogue/DialogueTriggerBox.h"
#include "Feature/NarrativeBehavior/Dialogue/FSMDialogueActionStates.h"
#include "Feature/NarrativeBehavior/Dialogue/InteractableDialogueActor.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/DialogueWidget.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/StateMachine/FSMGraphLoader.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameplayTagContainer.h"
#include "Instance/SMInstance.h"
#include "Instance/SMStateInstance_Base.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"

namespace
{
// A plain global that outlives a test, so SetUp empties it. Tests that repeat a conversation may
// also reset it to look at one visit.
TArray<FString> GDialogueEvents;

// Turns one widget update into a line of text, so a whole conversation can be compared as strings.
// A line from Old Li with the text "A" becomes "Line Old Li: A".
FString Describe(const DialogueWidgetData& Data)
{
    switch (Data.DialogueType)
    {
    case EDialogueType::Dialogue:
        return FString::Printf(TEXT("Line %s: %s"), *Data.CharacterName.ToString(), *Data.Text.ToString());
    case EDialogueType::Select:
    {
        FString Choices;
        for (const FText& Item : Data.ChoiceItems)
        {
            // The separator is added only when something is there already, so "Leave" and "Trade"
            // give "Leave|Trade" with no bar at either end.
            Choices += (Choices.IsEmpty() ? TEXT("") : TEXT("|")) + Item.ToString();
        }
        return FString::Printf(TEXT("Select %s: %s"), *Data.CharacterName.ToString(), *Choices);
    }
    // Whatever is neither a line nor a choice counts as an update that empties the widget; the
    // first conversation test expects one at the start and one at the end.
    default:
        return TEXT("Clear");
    }
}

// Writes what the component broadcasts to the event list.
class UDialogueTestListener : public UObject
{
    DECLARE_CLASS(UDialogueTestListener, UObject)
public:
    void HandleData(const DialogueWidgetData& Data) { GDialogueEvents.Add(Describe(Data)); }
    void HandleInitialized() { GDialogueEvents.Add(TEXT("Initialized")); }
    void HandleStarted() { GDialogueEvents.Add(TEXT("Started")); }
    void HandleEnded() { GDialogueEvents.Add(TEXT("Ended")); }
    void HandleSelected(int32 ChoiceIndex)
    {
        GDialogueEvents.Add(FString::Printf(TEXT("Selected %d"), ChoiceIndex));
    }

    // Binds this listener to the component's five events. The calls arrive in the order of the
    // broadcasts, so the list shows how they interleave.
    void ListenTo(UDialogueComponent& Component)
    {
        Component.OnDialogueWidgetDataChanged.AddDynamic(this, &UDialogueTestListener::HandleData);
        Component.OnDialogueSessionInitialized.AddDynamic(this, &UDialogueTestListener::HandleInitialized);
        Component.OnDialogueSessionStarted.AddDynamic(this, &UDialogueTestListener::HandleStarted);
        Component.OnDialogueSessionEnded.AddDynamic(this, &UDialogueTestListener::HandleEnded);
        Component.OnSelected.AddDynamic(this, &UDialogueTestListener::HandleSelected);
    }
};

constexpr const TCHAR* DialogueContextPath = TEXT("/Game/Tests/Dialogue/IC_Dialogue.IC_Dialogue");
constexpr const TCHAR* TwoSecondSoundPath = TEXT("/Game/Tests/Dialogue/S_TwoSeconds.S_TwoSeconds");

// The fixture graph: a line, a choice of three (one hidden unless the level has "Met_Li"), an
// item gift on the first, and the end.
const TCHAR* FixtureGraph = TEXT(R"({
  "Machine": "/Script/Production.FSMDialogueStateMachine",
  "States": [
    { "Name": "Greeting", "Class": "/Script/Production.FSMDialogueStateDialogue", "Entry": true,
      "Fields": { "Text": "Well met, swordsman.", "bAutoAdvance": true } },
    { "Name": "Ask", "Class": "/Script/Production.FSMDialogueStateChoice" },
    { "Name": "Trade", "Class": "/Script/Production.FSMDialogueStateChoiceItem", "Fields": { "Priority": 5, "Text": "Trade" } },
    { "Name": "Secret", "Class": "/Script/Production.FSMDialogueStateChoiceItem", "Fields": { "Priority": 1, "Text": "Secret" } },
    { "Name": "Leave", "Class": "/Script/Production.FSMDialogueStateChoiceItem", "Fields": { "Priority": 0, "Text": "Leave" } },
    { "Name": "Gift", "Class": "/Script/Production.FSMDialogueStateReceiveItem", "Fields": { "ItemTag": "Item.CharmSlot" } },
    { "Name": "End", "Class": "/Script/Production.FSMDialogueStateEnd" }
  ],
  "Transitions": [
    { "From": "Greeting", "To": "Ask", "Class": "/Script/Production.FSMDialogueTransitionContinue" },
    { "From": "Ask", "To": "Trade", "Class": "/Script/Production.FSMDialogueTransitionChoice", "Priority": 1 },
    { "From": "Ask", "To": "Secret", "Class": "/Script/Production.FSMDialogueTransitionChoice", "Priority": 2,
      "Fields": { "ConditionQuery": { "Class": "/Script/Production.ConditionQueryCurrentLevelObjectID",
                                      "Properties": { "ObjectIDs": ["Met_Li"] } } } },
    { "From": "Ask", "To": "Leave", "Class": "/Script/Production.FSMDialogueTransitionChoice", "Priority": 3 },
    { "From": "Trade", "To": "Gift", "Class": "/Script/Production.FSMDialogueTransitionContinue" },
    { "From": "Gift", "To": "End", "Class": "/Script/Production.FSMDialogueTransitionContinue" },
    { "From": "Secret", "To": "End", "Class": "/Script/Production.FSMDialogueTransitionContinue" },
    { "From": "Leave", "To": "End", "Class": "/Script/Production.FSMDialogueTransitionContinue" }
  ]
})");

// One state of class StateClass with Fields, then a continue transition to a resting state.
FString OneStateGraph(const TCHAR* StateClass, const FString& Fields)
{
    // StateClass is the bare class name and Fields a complete JSON object, so a state without
    // fields needs "{}" and not an empty string. "After" has no way out, so the machine rests
    // there and a test can see that the subject was left. The text is a format string: a percent
    // sign added to it would be read as a conversion.
    return FString::Printf(TEXT(R"({
      "Machine": "/Script/Production.FSMDialogueStateMachine",
      "States": [
        { "Name": "Subject", "Class": "/Script/Production.%s", "Entry": true, "Fields": %s },
        { "Name": "After", "Class": "/Script/Production.FSMDialogueStateChoiceItem" }
      ],
      "Transitions": [
        { "From": "Subject", "To": "After", "Class": "/Script/Production.FSMDialogueTransitionContinue" }
      ]
    })"),
                           StateClass, *Fields);
}

// Every test gets a floor, a walking player with its controller and dialogue widget, a save game,
// and a speaker whose component reports to the listener. A test then supplies a graph and drives
// time itself.
class DialogueConversationTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the world, the player and the controller used below
        // come from it.
        PlayerCharacterTest::SetUp();
        GDialogueEvents.Reset();
        // The class default object is shared by the whole process, so the two entries the tests
        // change are saved here and put back in TearDown.
        Config = GetMutableDefault<UConfigGame>();
        SavedContext = Config->DialogueInputContext;
        SavedAdvanceDelay = Config->DialogueDefaultAdvanceDelay;
        AActor* Floor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
        Floor->SetRootComponent(Box);
        // The extent is half the size: with the centre at -10 and a half height of 10, the top of
        // the floor lies at height 0.
        Box->SetBoxExtent(FVector(5000.0, 5000.0, 10.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));

        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        // The floor's BlockAll profile makes it a WorldStatic object, so this channel has to be
        // among those that count as ground.
        Player->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
        const double HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        // The actor's location is the centre of the capsule, so half its height plus 1 leaves it 1
        // unit clear of the floor. It stands 300 units from the speaker along X.
        Player->SetActorLocation(FVector(300.0, 0.0, HalfHeight + 1.0));
        // The speaker refuses a player who is in the air, so the walking mode is set outright and
        // does not depend on a landing.
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
        Controller = Game.Controller();
        ASSERT_NE(Controller, nullptr);
        // A widget is made only if the controller has none yet, so one that it created itself is
        // kept.
        if (!Controller->DialogueWidget)
        {
            Controller->DialogueWidget = Cast<UDialogueWidget>(CreateWidgetOfClass(
                Controller, UDialogueWidget::StaticClass(), FName(TEXT("Dialogue Widget"))));
        }
        ASSERT_NE(Controller->DialogueWidget, nullptr);

        DialogueContext = Game.MakeContextAsset(TEXT("Dialogue"));
        // The configuration holds the context as a soft pointer, so the object has to be
        // registered under the path before a conversation resolves it.
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(DialogueContextPath), DialogueContext);
        Config->DialogueInputContext = TSoftObjectPtr<UDataAsset>(FSoftObjectPath(DialogueContextPath));

        Instance = Game.Runs().GameInstance();
        Save = NewObject<UMainSaveGame>(Instance);
        Instance->CurrentSaveGameData = Save;
        Save->SetSaveGameVersion(TEXT("unwritten"));

        Speaker = Game.World()->SpawnActor<AInteractableDialogueActor>();
        ASSERT_NE(Speaker, nullptr);
        Speaker->SetActorLocation(FVector(0.0, 0.0, 50.0));
        Dialogue = Speaker->DialogueComponent;
        // This name is the "Old Li" in the expected event texts.
        Dialogue->CharacterName = FText::FromString(TEXT("Old Li"));
        Listener = NewObject<UDialogueTestListener>(Speaker);
        Listener->ListenTo(*Dialogue);
    }
    void TearDown() override
    {
        // The configuration goes back before the base class takes the world down.
        Config->DialogueInputContext = SavedContext;
        Config->DialogueDefaultAdvanceDelay = SavedAdvanceDelay;
        PlayerCharacterTest::TearDown();
    }

    // A text that does not build is recorded as a failure and null is returned, so the test goes
    // on and its next checks show the effect. Callers give each graph a name of its own; the table
    // tests add an index for this.
    UClass* Graph(const FString& Text, const TCHAR* Name)
    {
        UClass* Class = FFSMGraphLoader::BuildGraphClass(Text, FString(Name));
        EXPECT_NE(Class, nullptr) << Name;
        return Class;
    }
    // The speaker runs Text and the conversation is initialised (and so started by the speaker).
    void Begin(const FString& Text, const TCHAR* Name)
    {
        // The component keeps its machine between conversations, so a caller that changes the
        // graph after a first conversation sets StateMachine to null before coming here.
        Dialogue->StateMachineClass = Graph(Text, Name);
        Dialogue->InitializeDialogueSession();
    }
    // Without a machine or an active state the answer is the text "(none)", so a failed comparison
    // prints something readable and nothing null is dereferenced.
    FString Active() const
    {
        const USMInstance* Machine = Dialogue->StateMachine;
        const USMStateInstance_Base* State = Machine ? Machine->GetSingleActiveStateInstance(true) : nullptr;
        return State ? State->GetNodeName() : FString(TEXT("(none)"));
    }
    template <class T> T* ActiveAs() const
    {
        USMInstance* Machine = Dialogue->StateMachine;
        return Machine ? Cast<T>(Machine->GetSingleActiveStateInstance(true)) : nullptr;
    }
    void Advance(double Seconds)
    {
        // Adding 0.5 rounds to the nearest frame; a plain cast could lose one to floating point
        // error. 0.05 s is 3 frames and 1.1 s is 66, while a span of 0 runs none.
        const int32 Frames = static_cast<int32>(Seconds * 60.0 + 0.5);
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            // Fixed steps of 1/60 s make the timings the same on every machine.
            Game.Runs().GetLoop().Tick(1.0 / 60.0);
        }
    }

    UConfigGame* Config = nullptr;
    TSoftObjectPtr<UDataAsset> SavedContext;
    float SavedAdvanceDelay = 1.0f;
    // The pointers from here on refer to objects of the test's world or game instance, so they are
    // of no use after the base TearDown.
    ACharacterPlayerBase* Player = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    UInputContextDataAsset* DialogueContext = nullptr;
    UProductionGameInstance* Instance = nullptr;
    UMainSaveGame* Save = nullptr;
    AInteractableDialogueActor* Speaker = nullptr;
    UDialogueComponent* Dialogue = nullptr;
    UDialogueTestListener* Listener = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UDialogueTestListener, "/Script/ProductionTests")
{
    // The handlers bound in ListenTo are registered by name, with the names of their parameters; a
    // handler added there needs an entry here.
    REFLECT_FUNCTION(Class, HandleData, {"Data"});
    REFLECT_FUNCTION(Class, HandleInitialized);
    REFLECT_FUNCTION(Class, HandleStarted);
    REFLECT_FUNCTION(Class, HandleEnded);
    REFLECT_FUNCTION(Class, HandleSelected, {"ChoiceIndex"});
}

TEST_F(DialogueConversationTest, ALineAChoiceAnItemAndTheEndBroadcastInOrderAndGiveTheContextBack)
{
    // Taken before the conversation starts, as the context that has to be back on top when it
    // ends.
    UInputContextDataAsset* Before = Player->GetCurrentOnTopInputContext();
    Begin(FixtureGraph, TEXT("DialogueFixture"));
    ASSERT_NE(Dialogue->StateMachine, nullptr);
    EXPECT_TRUE(Dialogue->StateMachine->IsA<UFSMDialogueStateMachine>());
    EXPECT_TRUE(Dialogue->StateMachine->IsActive()) << "the speaker starts it from the initialised event";
    EXPECT_TRUE(Speaker->IsInDialogue());
    EXPECT_TRUE(Dialogue->IsAutoAdvance());
    EXPECT_EQ(Controller->GetDialogueWidget()->GetDialogueComponent(), Dialogue);
    EXPECT_EQ(Player->GetCurrentOnTopInputContext(), DialogueContext);
    EXPECT_EQ(Dialogue->GetSavedInputContext(), Before);
    EXPECT_EQ(Active(), TEXT("Greeting"));

    // An early select must have no effect. It comes at 0.5 s, and at 0.7 s the line still shows,
    // although an accepted select would have moved on within a few frames.
    Advance(0.5);
    Dialogue->BroadcastSelected(-1); // before the advance delay: ignored
    Advance(0.2);
    EXPECT_EQ(Active(), TEXT("Greeting"));
    Advance(0.4);
    // Now 1.1 s have passed and the advance delay is over. Both selects were broadcast, so the
    // expected list holds "Selected -1" twice although only this one advances the line.
    Dialogue->BroadcastSelected(-1);
    // Three frames are enough for the transition to be taken.
    Advance(0.05);
    EXPECT_EQ(Active(), TEXT("Ask"));
    EXPECT_TRUE(Dialogue->IsMouseVisible()) << "a choice shows the cursor";

    // The choice has an advance delay of its own, counted from when it was entered, so the test
    // waits again before selecting.
    Advance(1.1);
    Dialogue->BroadcastSelected(1); // Trade: Leave (0) is listed first, Secret not at all
    Advance(0.1);
    // The item has a row but the controller has no inspect screen: the gift moves on at once.
    EXPECT_EQ(Active(), TEXT("End"));
    EXPECT_TRUE(Dialogue->IsInDialogueSession()) << "the widget's close has not played yet";
    // The end state has asked the widget for its animated close, which nothing completes in this
    // test, so the session is ended directly.
    Dialogue->EndDialogueSession();

    // The speaker's handler of the initialised event (bound before the listener) starts the
    // machine: the first line and the started event come before the listener hears Initialized.
    const TArray<FString> Expected = {
        TEXT("Clear"),
        TEXT("Line Old Li: Well met, swordsman."),
        TEXT("Started"),
        TEXT("Initialized"),
        TEXT("Selected -1"),
        TEXT("Selected -1"),
        TEXT("Select Old Li: Leave|Trade"),
        TEXT("Selected 1"),
        TEXT("Clear"),
        TEXT("Ended"),
    };
    // Joining both lists compares number, order and text at once, and a failure prints the two
    // conversations in full.
    EXPECT_EQ(FString::Join(GDialogueEvents, TEXT(", ")), FString::Join(Expected, TEXT(", ")));
    EXPECT_EQ(Player->GetCurrentOnTopInputContext(), Before);
    EXPECT_FALSE(Dialogue->StateMachine->IsActive());
    EXPECT_FALSE(Speaker->IsInDialogue());
    EXPECT_FALSE(Controller->GetDialogueWidget()->IsOpen());

    // A second conversation reuses the machine and turns auto-advance back on.
    USMInstance* First = Dialogue->StateMachine;
    // Switched off on purpose: were it still on from the first conversation, the check below could
    // not show that a new session sets it.
    Dialogue->SetAutoAdvance(false);
    Dialogue->InitializeDialogueSession();
    EXPECT_EQ(Dialogue->StateMachine, First);
    EXPECT_TRUE(Dialogue->IsAutoAdvance());
    EXPECT_EQ(Active(), TEXT("Greeting"));
    // The greeting has no sound, and such a line leaves by itself after about 3 s. No select is
    // sent, so nothing else can have moved it.
    Advance(3.1);
    EXPECT_EQ(Active(), TEXT("Ask")) << "the greeting auto-advances";
}

TEST_F(DialogueConversationTest, ANonDialogueGraphStartsNothing)
{
    // The base machine class is a valid state machine but not a dialogue one. It has to be refused
    // before the first broadcast, so that even the opening "Clear" is missing from the list.
    Dialogue->StateMachineClass = USMInstance::StaticClass();
    Dialogue->InitializeDialogueSession();
    EXPECT_EQ(Dialogue->StateMachine, nullptr);
    EXPECT_FALSE(Speaker->IsInDialogue());
    EXPECT_TRUE(GDialogueEvents.IsEmpty());
    EXPECT_FALSE(Controller->GetDialogueWidget()->IsOpen());
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("no dialogue graph")));
}

TEST_F(DialogueConversationTest, ALineAdvancesByItsTimings)
{
    USoundBase* TwoSeconds = NewObject<USoundBase>(Speaker);
    // The length that the timing cases divide by the pitch.
    TwoSeconds->Duration = 2.0f;
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(TwoSecondSoundPath), TwoSeconds);
    struct Case
    {
        const TCHAR* Name;
        bool bSound;
        float Pitch;
        bool bAutoAdvance;
        float AdvanceDelay;
        double SelectAt; // < 0: no select
        double StillAt;  // the line is still shown then (< 0: not asked)
        double LeftBy;   // and has been left by then (< 0: not asked)
    };
    // The cases bracket the moment a line leaves. Without sound it goes at about 3 s, between 2.9
    // and 3.1. A 2 s sound at pitch 2 lasts 1.0 s and 0.5 s more follow, so 1.5 s lies between 1.4
    // and 1.6. A select at 1.1 s beats that by leaving before 1.2. One sent too early is dropped
    // and not kept for later: the line still shows at 5 s. With a delay of 0 a select works at
    // 0.05 s.
    const Case Cases[] = {
        {TEXT("no sound, auto-advance"), false, 1.0f, true, 1.0f, -1.0, 2.9, 3.1},
        {TEXT("2 s sound at pitch 2: 1.0 s, then 0.5 s"), true, 2.0f, true, 1.0f, -1.0, 1.4, 1.6},
        {TEXT("select after the delay"), true, 2.0f, true, 1.0f, 1.1, 1.1, 1.2},
        {TEXT("select before the delay, no auto-advance"), false, 1.0f, false, 1.0f, 0.5, 5.0, -1.0},
        {TEXT("advance delay 0"), false, 1.0f, false, 0.0f, 0.05, -1.0, 0.1},
    };
    int32 Index = 0;
    for (const Case& Each : Cases)
    {
        // Set before the conversation begins, so the line is entered with this case's delay;
        // TearDown restores the entry.
        Config->DialogueDefaultAdvanceDelay = Each.AdvanceDelay;
        // The sound is either a quoted path or the bare word null, so the quotes belong to the
        // path and not to the format. The quoted path is a temporary string that lives until the
        // end of this statement, which is long enough for the outer Printf to copy it.
        const FString Fields = FString::Printf(
            TEXT(R"({ "Text": "Hm.", "PitchMultiplier": %f, "bAutoAdvance": %s, "Sound": %s })"), Each.Pitch,
            Each.bAutoAdvance ? TEXT("true") : TEXT("false"),
            Each.bSound ? *FString::Printf(TEXT("\"%s\""), TwoSecondSoundPath) : TEXT("null"));
        // Dropping the machine makes the next conversation build one from the new graph; otherwise
        // the one from the previous case would be reused.
        Dialogue->StateMachine = nullptr;
        Begin(OneStateGraph(TEXT("FSMDialogueStateDialogue"), Fields),
              *FString::Printf(TEXT("Line%d"), Index++));
        ASSERT_EQ(Active(), TEXT("Subject")) << Each.Name;
        double Time = 0.0;
        // The table gives times from the start of the line, while Advance takes a span, so this
        // runs the difference. From 1.1 to 1.2 it runs 6 frames, from 1.1 to 1.1 none.
        auto RunTo = [&](double Until)
        {
            Advance(Until - Time);
            Time = Until;
        };
        if (Each.SelectAt >= 0.0)
        {
            RunTo(Each.SelectAt);
            Dialogue->BroadcastSelected(-1);
        }
        if (Each.StillAt >= 0.0)
        {
            // Max keeps the clock from running backwards when the select came later than this
            // time. In the case with both at 1.1 s no frame runs in between, which also shows that
            // a select does not leave the line within the broadcast itself.
            RunTo(FMath::Max(Time, Each.StillAt));
            EXPECT_EQ(Active(), TEXT("Subject")) << Each.Name << " at " << Each.StillAt;
        }
        if (Each.LeftBy >= 0.0)
        {
            RunTo(Each.LeftBy);
            EXPECT_EQ(Active(), TEXT("After")) << Each.Name << " by " << Each.LeftBy;
        }
        // Ends the conversation whether or not the line was left, so that the next case can start
        // one.
        Dialogue->EndDialogueSession();
    }
}

TEST_F(DialogueConversationTest, ChoicesAreSortedByPriorityAndNumberedWithoutGaps)
{
    // The priorities of the items order the list: B with 0, then A and C with 5 each. A's
    // transition comes before C's both in the text and by priority, so A wins the tie. "Hidden"
    // has priority 2, between B and A, and its condition is not met.
    const TCHAR* Text = TEXT(R"({
      "Machine": "/Script/Production.FSMDialogueStateMachine",
      "States": [
        { "Name": "Ask", "Class": "/Script/Production.FSMDialogueStateChoice", "Entry": true },
        { "Name": "A", "Class": "/Script/Production.FSMDialogueStateChoiceItem", "Fields": { "Priority": 5, "Text": "A" } },
        { "Name": "B", "Class": "/Script/Production.FSMDialogueStateChoiceItem", "Fields": { "Priority": 0, "Text": "B" } },
        { "Name": "Hidden", "Class": "/Script/Production.FSMDialogueStateChoiceItem", "Fields": { "Priority": 2, "Text": "Hidden" } },
        { "Name": "C", "Class": "/Script/Production.FSMDialogueStateChoiceItem", "Fields": { "Priority": 5, "Text": "C" } }
      ],
      "Transitions": [
        { "From": "Ask", "To": "A", "Class": "/Script/Production.FSMDialogueTransitionChoice", "Priority": 1 },
        { "From": "Ask", "To": "B", "Class": "/Script/Production.FSMDialogueTransitionChoice", "Priority": 2 },
        { "From": "Ask", "To": "Hidden", "Class": "/Script/Production.FSMDialogueTransitionChoice", "Priority": 3,
          "Fields": { "ConditionQuery": { "Class": "/Script/Production.ConditionQueryCurrentLevelObjectID",
                                          "Properties": { "ObjectIDs": ["Never_Set"] } } } },
        { "From": "Ask", "To": "C", "Class": "/Script/Production.FSMDialogueTransitionChoice", "Priority": 4 }
      ]
    })");
    Begin(Text, TEXT("DialogueChoices"));
    // The numbers are therefore 0 for B, 1 for A and 2 for C; the hidden item leaves no gap.
    EXPECT_TRUE(GDialogueEvents.Contains(TEXT("Select Old Li: B|A|C")));
    Dialogue->BroadcastSelected(1); // before the advance delay: nothing
    Advance(0.5);
    EXPECT_EQ(Active(), TEXT("Ask"));
    Advance(0.6);
    // 1.1 s have passed, so the delay no longer explains a refusal; 3 is simply beyond the last
    // number, 2. It would be valid if the hidden item were counted.
    Dialogue->BroadcastSelected(3); // no such choice
    Advance(0.1);
    EXPECT_EQ(Active(), TEXT("Ask"));
    // Had the hidden item kept its place in the numbering, 1 would mean that item and not A.
    Dialogue->BroadcastSelected(1);
    Advance(0.05);
    EXPECT_EQ(Active(), TEXT("A")) << "the first of the two fives";
}

TEST_F(DialogueConversationTest, ARandomLineIsNeverPlayedTwiceInARow)
{
    // With two lines, avoiding a repeat means strict alternation, so one wrong pick shows at once.
    const FString Fields = TEXT(R"({ "Lines": [ { "Text": "A" }, { "Text": "B" } ] })");
    // The graph is set once and its machine is kept for all visits, so what was spoken last can
    // carry over from one conversation to the next.
    Dialogue->StateMachineClass =
        Graph(OneStateGraph(TEXT("FSMDialogueStateRandomDialogue"), Fields), TEXT("Random"));
    // A fixed seed makes the run repeatable. Picks made without regard to the previous line would
    // pass the 23 comparisons with a chance of one in 2 to the power of 23.
    FMath::RandInit(171);
    TArray<FString> Spoken;
    for (int32 Visit = 0; Visit < 24; ++Visit)
    {
        // Emptied for each visit, or the lines of earlier visits would be collected again.
        GDialogueEvents.Reset();
        Dialogue->InitializeDialogueSession();
        for (const FString& Event : GDialogueEvents)
        {
            if (Event.StartsWith(TEXT("Line ")))
            {
                // Keeps the last character of the event, "A" of "Line Old Li: A", which works
                // because both lines are a single letter.
                Spoken.Add(Event.RightChop(Event.Len() - 1));
            }
        }
        Dialogue->EndDialogueSession();
    }
    // One line for each visit; a visit that spoke none or two would also shift the pairs compared
    // below.
    ASSERT_EQ(Spoken.Num(), 24);
    // Starts at 1 because each line is compared with the one before it.
    for (int32 Index = 1; Index < Spoken.Num(); ++Index)
    {
        EXPECT_NE(Spoken[Index], Spoken[Index - 1]) << "visit " << Index;
    }
}

TEST_F(DialogueConversationTest, ActionStatesMoveOnAndMarkTheSaveOnlyForWhatTheyChanged)
{
    const FGameplayTag Met = FGameplayTag::RequestGameplayTag(FName(TEXT("Item.CharmSlot")));
    // The tag and the object are put in place beforehand, so the cases that add them again find
    // nothing to change.
    Instance->GetProgressionDataRef().ObjectProgressTags.AddUnique(Met);
    Instance->AddObjectToCurrentLevelProgressionSaveData(FName(TEXT("Gate_Open")));
    struct Case
    {
        const TCHAR* Name;
        const TCHAR* Class;
        const TCHAR* Fields;
        bool bDirty;
    };
    // The order of the cases matters because they share the game instance's progress. The tag has
    // to be present for the second try to add it, is then removed, and is absent when the removal
    // is tried again. The same fields thus expect a mark the first time and none the second.
    const Case Cases[] = {
        {TEXT("experience 0"), TEXT("FSMDialogueStateRewardExp"), TEXT(R"({ "ExpAmount": 0 })"), false},
        {TEXT("item without a row"), TEXT("FSMDialogueStateReceiveItem"),
         TEXT(R"({ "ItemTag": "Item.Key" })"), false},
        {TEXT("tag already present"), TEXT("FSMDialogueStateObjectProgress"),
         TEXT(R"({ "ObjectProgressTags": ["Item.CharmSlot"] })"), false},
        {TEXT("tag removed"), TEXT("FSMDialogueStateObjectProgress"),
         TEXT(R"({ "bRemove": true, "ObjectProgressTags": ["Item.CharmSlot"] })"), true},
        {TEXT("absent tag not removed"), TEXT("FSMDialogueStateObjectProgress"),
         TEXT(R"({ "bRemove": true, "ObjectProgressTags": ["Item.CharmSlot"] })"), false},
        {TEXT("object already there"), TEXT("FSMDialogueStateCurrentLevelObjectID"),
         TEXT(R"({ "ObjectIDs": ["Gate_Open"] })"), false},
        {TEXT("object added"), TEXT("FSMDialogueStateCurrentLevelObjectID"),
         TEXT(R"({ "ObjectIDs": ["Li_Met"] })"), true},
        {TEXT("save game"), TEXT("FSMDialogueStateSaveGame"), TEXT("{}"), false},
    };
    int32 Index = 0;
    for (const Case& Each : Cases)
    {
        // Each case has a graph of its own, so the machine of the previous one must not be reused.
        Dialogue->StateMachine = nullptr;
        // The mark belongs to the component and outlives a conversation, so a leftover one would
        // make a case that changes nothing look dirty.
        Dialogue->ClearSaveGameDirty();
        Dialogue->StateMachineClass =
            Graph(OneStateGraph(Each.Class, Each.Fields), *FString::Printf(TEXT("Action%d"), Index++));
        Dialogue->InitializeDialogueSession();
        // No select is sent: an action state has to finish by itself and let the continue
        // transition move on.
        Advance(0.1);
        EXPECT_EQ(Active(), TEXT("After")) << Each.Name;
        EXPECT_EQ(Dialogue->IsSaveGameDirty(), Each.bDirty) << Each.Name;
        // Cleared before the end, so the session closes with nothing pending.
        Dialogue->ClearSaveGameDirty();
        Dialogue->EndDialogueSession();
    }
    // The two cases that expect a mark must also have changed the data: the tag is gone and the
    // new object is there.
    EXPECT_FALSE(Instance->GetProgressionDataRef().ObjectProgressTags.Contains(Met));
    EXPECT_TRUE(Instance->HasObjectInCurrentLevelProgressionSaveData(FName(TEXT("Li_Met"))));
}

TEST_F(DialogueConversationTest, AChangeStaysPendingUntilASaveStateOrTheEnd)
{
    // The first state changes the progress, the second saves, and the third has no way out, so the
    // machine rests there. The mark can then be checked before and after the save.
    const FString Text = TEXT(R"({
      "Machine": "/Script/Production.FSMDialogueStateMachine",
      "States": [
        { "Name": "Mark", "Class": "/Script/Production.FSMDialogueStateCurrentLevelObjectID", "Entry": true,
          "Fields": { "ObjectIDs": ["Li_Met"] } },
        { "Name": "Save", "Class": "/Script/Production.FSMDialogueStateSaveGame" },
        { "Name": "After", "Class": "/Script/Production.FSMDialogueStateChoiceItem" }
      ],
      "Transitions": [
        { "From": "Mark", "To": "Save", "Class": "/Script/Production.FSMDialogueTransitionContinue" },
        { "From": "Save", "To": "After", "Class": "/Script/Production.FSMDialogueTransitionContinue" }
      ]
    })");
    Begin(Text, TEXT("PendingSave"));
    // No frame has run since Begin, so the machine is still in its first state and the save state
    // has not been entered.
    EXPECT_TRUE(Dialogue->IsSaveGameDirty()) << "the mark";
    Advance(0.1);
    EXPECT_EQ(Active(), TEXT("After"));
    EXPECT_FALSE(Dialogue->IsSaveGameDirty()) << "the save state wrote it";
    // Marked by hand, since the save state has cleared the mark, to see what ending the session
    // alone does with it.
    Dialogue->MarkSaveGameDirty();
    Dialogue->EndDialogueSession();
    EXPECT_TRUE(Dialogue->IsSaveGameDirty()) << "only a save state or ClearSaveGameDirty clears the mark";
}

TEST_F(DialogueConversationTest, TheEndStateAsksForTheAnimatedCloseAndTheReturnNeedsAllowReturn)
{
    // The end state is the entry here, so it is entered as soon as the conversation starts.
    Begin(OneStateGraph(TEXT("FSMDialogueStateEnd"), TEXT("{}")), TEXT("EndOnly"));
    UDialogueWidget* Widget = Controller->GetDialogueWidget();
    EXPECT_TRUE(Widget->IsOpen()) << "the close only plays; the layout ends the conversation";
    EXPECT_TRUE(Dialogue->IsInDialogueSession());

    Widget->OnReturn();
    EXPECT_TRUE(Widget->IsOpen()) << "return is ignored without allow-return";
    Dialogue->SetAllowReturn(true);
    // No item is chosen, so the widget sends -1, the same value that moves an ordinary line on.
    Widget->OnSelect(nullptr);
    EXPECT_EQ(GDialogueEvents.Last(), TEXT("Selected -1"));
    // Return is allowed now, but the session is still ended by the next line, as in the first
    // conversation test.
    Widget->OnReturn();
    Dialogue->EndDialogueSession();
    EXPECT_FALSE(Widget->IsOpen());
    EXPECT_EQ(Widget->GetDialogueComponent(), nullptr);

    // The ended session has taken the component away from the widget, so the toggle has nothing to
    // act on and must do nothing.
    Widget->ToggleAutoAdvance(); // no component: nothing
    Dialogue->InitializeDialogueSession();
    // A new session starts with auto-advance on, so finding it off shows that the toggle reached
    // the component again.
    Widget->ToggleAutoAdvance();
    EXPECT_FALSE(Dialogue->IsAutoAdvance());
}

TEST_F(DialogueConversationTest, TheDialogueActorStartsOnlyFromASettledPlayerAndNotTwice)
{
    // A choice waits for a selection, which keeps the conversation open while the checks run.
    Dialogue->StateMachineClass =
        Graph(OneStateGraph(TEXT("FSMDialogueStateChoice"), TEXT("{}")), TEXT("Actor"));
    // The player is standing on the floor but in falling mode, so the refusal rests on the
    // movement mode and not on the height.
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    Speaker->OnBeginInteract(Player);
    EXPECT_FALSE(Speaker->IsInDialogue()) << "in the air";
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
    Speaker->OnBeginInteract(Player);
    EXPECT_TRUE(Speaker->IsInDialogue());
    // The player is walking again and was accepted a moment ago, so the running conversation is
    // what makes the speaker refuse.
    EXPECT_FALSE(Speaker->CanInteract(Player, 180.0f)) << "while talking";
    Dialogue->EndDialogueSession();
    EXPECT_FALSE(Speaker->IsInDialogue());
}

TEST_F(DialogueConversationTest, TheTriggerBoxWaitsForTheLandingAndGivesTheInputBackIfThePlayerDies)
{
    // As in the actor test, a choice keeps the conversation open until the test ends it.
    Dialogue->StateMachineClass =
        Graph(OneStateGraph(TEXT("FSMDialogueStateChoice"), TEXT("{}")), TEXT("Box"));
    ADialogueTriggerBox* Box = Game.World()->SpawnActor<ADialogueTriggerBox>();
    ASSERT_NE(Box, nullptr);
    Box->DialogueOwner = Speaker;

    Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    // The overlap is reported by hand, so the player does not have to be moved into the box.
    Box->NotifyActorBeginOverlap(Player);
    EXPECT_TRUE(Box->IsPending());
    // While the box waits it holds back all of the player's input. Every way out of the waiting
    // has to give it back, or the player would stay frozen.
    EXPECT_FALSE(Player->IsEnableAllInput());
    // The box alone is ticked; a tick of the whole world could let the player land and change the
    // mode the test has set.
    Box->Tick(0.1f);
    EXPECT_TRUE(Box->IsPending()) << "still in the air";
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
    Box->Tick(0.1f);
    EXPECT_FALSE(Box->IsPending());
    // The landing releases the input before or as the conversation starts, so the dialogue does
    // not begin with a blocked player.
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_TRUE(Speaker->IsInDialogue());
    Dialogue->EndDialogueSession();

    // Dying (or the box going away) while it waits gives the input back.
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    Box->NotifyActorBeginOverlap(Player);
    ASSERT_FALSE(Player->IsEnableAllInput());
    // A value at its minimum means that the player is dead. The mode is still falling, so the box
    // has to give up because of the death and not because of a landing.
    Player->HitPoint.Value = Player->HitPoint.MinValue;
    Box->Tick(0.1f);
    EXPECT_FALSE(Box->IsPending());
    EXPECT_TRUE(Player->IsEnableAllInput());
    // Giving the input back must not start the conversation the box was waiting for.
    EXPECT_FALSE(Speaker->IsInDialogue());

    // An owner without a conversation is ignored.
    Box->DialogueOwner = Box;
    Box->NotifyActorBeginOverlap(Player);
    EXPECT_FALSE(Box->IsPending());
}

TEST_F(DialogueConversationTest, ASequenceStateWaitsForTheCutsceneManager)
{
    Begin(OneStateGraph(TEXT("FSMDialogueStateSequence"), TEXT(R"({ "bKeepInputContext": true })")),
          TEXT("Sequence"));
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(Game.World());
    ASSERT_NE(Cutscenes, nullptr);
    Advance(0.1);
    // No sequence to play: the manager refuses it and no end would ever come.
    EXPECT_EQ(Active(), TEXT("After"));
}

TEST_F(DialogueConversationTest, TheEndHandsASubLevelLoadContextToTheCutsceneManager)
{
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(Game.World());
    ASSERT_NE(Cutscenes, nullptr);
    UInputContextDataAsset* LoadContext = Game.MakeContextAsset(TEXT("Load"));
    UInputContextDataAsset* Other = Game.MakeContextAsset(TEXT("Other"));
    // TearDown does not cover this entry of the shared configuration, so the test saves it here
    // and restores it on its last line.
    UInputContextDataAsset* SavedLoadContext =
        Config->LoadCutsceneSubLevelInputContextOptionData.InputContextDataAsset;
    Config->LoadCutsceneSubLevelInputContextOptionData.InputContextDataAsset = LoadContext;
    // Both cases use this one graph, so the machine can be reused and is not dropped between them.
    Dialogue->StateMachineClass =
        Graph(OneStateGraph(TEXT("FSMDialogueStateChoice"), TEXT("{}")), TEXT("Handover"));
    struct Case
    {
        const TCHAR* Name;
        UInputContextDataAsset* Before;
        // The context expected on top after the end; null means that no context is left there.
        UInputContextDataAsset* After;
    };
    const Case Cases[] = {
        // The manager takes the load context over and puts the player's default context back.
        {TEXT("the sub-level load context"), LoadContext, nullptr},
        {TEXT("any other context"), Other, Other},
    };
    for (const Case& Each : Cases)
    {
        // Put on top before the session starts, so it is the context that the session saves and
        // later has to deal with.
        Player->SwitchInputContext(Each.Before, 0, FModifyContextOptions());
        // Stands for a restore left over from earlier. The start of the conversation has to drop
        // it, or the manager could later put an outdated context back over the dialogue.
        Cutscenes->PendingRestoreInputContext = Other;
        Dialogue->InitializeDialogueSession();
        EXPECT_EQ(Cutscenes->PendingRestoreInputContext.Get(), nullptr) << Each.Name;
        // During the conversation both cases look alike, with the dialogue context on top; they
        // differ only in what the end does with the saved one.
        EXPECT_EQ(Player->GetCurrentOnTopInputContext(), DialogueContext) << Each.Name;
        Dialogue->EndDialogueSession();
        EXPECT_EQ(Player->GetCurrentOnTopInputContext(), Each.After) << Each.Name;
    }
    Config->LoadCutsceneSubLevelInputContextOptionData.InputContextDataAsset = SavedLoadContext;
}
