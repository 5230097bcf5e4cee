/*
 * Starts a test map whose level script is a tutorial manager, and lets a test steer and observe
 * it. The map load creates the manager, so FTutorialFSMGame cannot hand it arguments; it leaves
 * the graph and the topic table in static fields, which the manager copies in
 * PostInitializeComponents. The fields must therefore be filled before Runs.Start. While the map
 * runs, the manager appends its loads and states to one static log, and hits and actions go out
 * through the player's own delegates. The destructor stops the game first and then clears the
 * shared state for the next test.
 */
#include "TutorialFSMTestSupport.h"

#include "../Level/LevelTestSupport.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Blueprint/WidgetTree.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/CanvasPanel.h"
#include "Components/TextBlock.h"
#include "Data/DataTable.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Tutorial/Widget/WidgetTutorialMain.h"
#include "GameAnalytics.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/Paths.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

#include <nlohmann/json.hpp>

namespace
{
// A name of its own lets the changed copy of the main test map be registered beside the original.
constexpr const TCHAR* TutorialFSMMap = TEXT("/Game/Maps/TutorialFSMTest");
} // namespace

// The goal line of the test HUD: its goal text and score.
class UTestFSMGoal : public UWidgetGoalTutorial
{
    DECLARE_CLASS(UTestFSMGoal, UWidgetGoalTutorial)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        auto* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
        // UMG binds widgets to class members by name, so the names in these trees have to match
        // what the base classes expect.
        Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("GoalTextBlock")));
        Root->AddChild(
            Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("ScoreHitTextBlock")));
    }
};
IMPLEMENT_CLASS(UTestFSMGoal, "/Script/ProductionTests") {}

// The success panel of the test HUD: an animation of half a second.
class UTestFSMSuccess : public UWidgetTutorialSuccess
{
    DECLARE_CLASS(UTestFSMSuccess, UWidgetTutorialSuccess)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        Tree.RootWidget = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        // The widget is the animation's outer, and the Animations array makes it part of the
        // widget's animations.
        UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(this, FName(TEXT("SuccessAnimation")));
        // PlayTopic waits 0.6 seconds for this end; the two numbers must be changed together.
        Animation->EndTime = 0.5f;
        Animations.Add(Animation);
    }
};
IMPLEMENT_CLASS(UTestFSMSuccess, "/Script/ProductionTests") {}

// The HUD root that the manager creates from its widget template. It nests the goal line and the
// success panel, so the tests need no layout asset; they reach the panel as
// TutorialWidget->TutorialSuccess.
class UTestFSMTutorialMain : public UWidgetTutorialMain
{
    DECLARE_CLASS(UTestFSMTutorialMain, UWidgetTutorialMain)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        auto* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
        Tree.RootWidget = Root;
        Root->AddChild(Tree.ConstructWidget<UTestFSMGoal>(UTestFSMGoal::StaticClass(), TEXT("TutorialGoal")));
        Root->AddChild(
            Tree.ConstructWidget<UTestFSMSuccess>(UTestFSMSuccess::StaticClass(), TEXT("TutorialSuccess")));
    }
};
IMPLEMENT_CLASS(UTestFSMTutorialMain, "/Script/ProductionTests") {}

// The pop-up as its layout drives it: shown whenever it gets a topic, collapsed by its close.
class UTestFSMPopup : public UWidgetTutorialDetail
{
    DECLARE_CLASS(UTestFSMPopup, UWidgetTutorialDetail)
protected:
    void ClosePopup_Implementation() override { SetVisibility(ESlateVisibility::Collapsed); }
    // The flow depends on whether the pop-up is visible, not on its texts, so both are dropped.
    void OnTutorialDetailChanged_Implementation(const FText& Topic, const FText& Detail) override
    {
        (void)Topic;
        (void)Detail;
        SetVisibility(ESlateVisibility::Visible);
    }
};
IMPLEMENT_CLASS(UTestFSMPopup, "/Script/ProductionTests") {}

// Start fills the class and StartNamed the path, so a run uses one of the two; the other stays
// null or empty.
UClass* ATestFSMTutorialManager::NextGraph = nullptr;
FString ATestFSMTutorialManager::NextGraphPath;
UDataTable* ATestFSMTutorialManager::NextTable = nullptr;

IMPLEMENT_CLASS(ATestFSMTutorialManager, "/Script/ProductionTests")
{
    // A dynamic delegate finds its function by name through reflection, so RecordState must be
    // registered for the AddDynamic in BeginPlay to reach it.
    REFLECT_FUNCTION(Class, RecordState, {"State"});
}

ATestFSMTutorialManager::ATestFSMTutorialManager()
{
    SetUp();
}

ATestFSMTutorialManager::ATestFSMTutorialManager(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    SetUp();
}

// Shared by both constructors. The widget classes are the same for each test and can therefore be
// set on the class default object too.
void ATestFSMTutorialManager::SetUp()
{
    TutorialWidgetTemplate = UTestFSMTutorialMain::StaticClass();
    TutorialDetailTemplate = UTestFSMPopup::StaticClass();
}

void ATestFSMTutorialManager::PostInitializeComponents()
{
    // Here, not in the constructor: the class default object is made once for every test.
    TutorialDataTable = NextTable;
    StateMachineGraph = NextGraphPath;
    if (StateMachineComp)
    {
        // Written even when NextGraph is null, which leaves the graph path as the single source of
        // the machine. The assignments come before the Super call, so the base class already works
        // with them.
        StateMachineComp->StateMachineClass = NextGraph;
    }
    Super::PostInitializeComponents();
}

void ATestFSMTutorialManager::BeginPlay()
{
    // Bound before the base class begins play, so that a state published during that call is
    // recorded as well.
    OnStateUpdate.AddDynamic(this, &ATestFSMTutorialManager::RecordState);
    Super::BeginPlay();
}

// Replaces the base implementation without calling it: no level is streamed for a topic, and the
// request leaves an entry such as "Load Guard".
void ATestFSMTutorialManager::OnLoadLevels(const TArray<FLevelToLoad>& LevelToLoads,
                                           ACharacterPlayerBase* Player, bool bIsDisableInput)
{
    (void)LevelToLoads;
    (void)Player;
    (void)bIsDisableInput;
    FTutorialFSMGame::Log().Add(TEXT("Load ") + GetCurrentTutorialID().ToString());
}

void ATestFSMTutorialManager::RecordState(ETutorialState State)
{
    // Indexed by the enum's number, so the order must follow ETutorialState; value 4, for example,
    // is logged as "State Wait". A new enum value needs an entry at its position.
    static const TCHAR* const Names[] = {TEXT("None"), TEXT("TutorialDescription"), TEXT("TutorialPractice"),
                                         TEXT("TutorialSuccess"), TEXT("Wait")};
    FTutorialFSMGame::Log().Add(FString(TEXT("State ")) + Names[int32(State)]);
}

// Static because the manager is created by the map load and holds no pointer to the game object.
// The reference lets the manager append to the same array that the tests compare.
TArray<FString>& FTutorialFSMGame::Log()
{
    static TArray<FString> Entries;
    return Entries;
}

FTutorialFSMGame::FTutorialFSMGame()
{
    Log().Reset();
    UGameAnalytics::Reset();
}

FTutorialFSMGame::~FTutorialFSMGame()
{
    // The game stops before anything it uses is taken away: the running manager still refers to
    // the table and the graph. Table is null if no map start got as far as creating it.
    Runs.Stop();
    if (Table)
    {
        Table->RemoveFromRoot();
        Table->MarkAsGarbage();
    }
    ATestFSMTutorialManager::NextGraph = nullptr;
    ATestFSMTutorialManager::NextGraphPath.Reset();
    ATestFSMTutorialManager::NextTable = nullptr;
    if (!RegisteredGraphPath.IsEmpty())
    {
        // Without this, the path would still resolve to this test's graph in a later test.
        FAssetRegistry::Get().Unregister(FSoftObjectPath(RegisteredGraphPath));
    }
    UGameAnalytics::Reset();
    Log().Reset();
}

bool FTutorialFSMGame::Start(FSMGeneratedClassBuilder& Builder)
{
    ATestFSMTutorialManager::NextGraph = Builder.Build();
    return StartMap();
}

bool FTutorialFSMGame::StartNamed(FSMGeneratedClassBuilder* Builder, const TCHAR* GraphPath)
{
    ATestFSMTutorialManager::NextGraphPath = GraphPath;
    if (Builder)
    {
        // An asset is addressed as package.object, so "/Game/Tutorial/FSM_NamedTest" becomes
        // "/Game/Tutorial/FSM_NamedTest.FSM_NamedTest". Without a Builder nothing is registered
        // and the path leads nowhere.
        RegisteredGraphPath = FString(GraphPath) + TEXT(".") + FPaths::GetBaseFilename(GraphPath);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(RegisteredGraphPath), Builder->Build());
    }
    return StartMap();
}

bool FTutorialFSMGame::StartMap()
{
    LevelTestMaps::Register();
    const FMapDescription* Main = FMapRegistry::Get().Find(LevelTestMaps::Main);
    if (!Main)
    {
        return false;
    }
    // Works on a copy, so the main map keeps its own level script for the other suites.
    FMapDescription Map = *Main;
    Map.PackageName = TutorialFSMMap;
    Map.LevelScriptClass = ATestFSMTutorialManager::StaticClass();
    FMapRegistry::Get().Register(Map);

    // A name of its own per run: a soft reference finds its table by path.
    static int32 TableCount = 0;
    Table = NewObject<UDataTable>(GetTransientPackage(),
                                  FName(*FString::Printf(TEXT("DT_TutorialFSMTest_%d"), ++TableCount)));
    // Table is a plain pointer that the garbage collector does not see; the root set keeps the
    // object alive until the destructor releases it.
    Table->AddToRoot();
    Table->SetRowStruct(TutorialDescription::StaticStruct());
    for (const TCHAR* Topic : {TEXT("Guard"), TEXT("Dodge")})
    {
        TutorialDescription Row;
        Row.GoalText = FText::FromString(FString(Topic) + TEXT(" three times"));
        // This id, "T_Guard" or "T_Dodge", is what Progressions shows in its middle part.
        Row.AnalyticsID = FString(TEXT("T_")) + Topic;
        Table->AddRow(FName(Topic), Row);
    }
    ATestFSMTutorialManager::NextTable = Table;
    if (!Runs.Start(nullptr, TutorialFSMMap))
    {
        return false;
    }
    // The cast fails if the map came up with another level script; the start then counts as
    // failed, and the destructor still stops the run.
    TutorialManager = Cast<ATestFSMTutorialManager>(Runs.World()->GetLevelScriptActor());
    return TutorialManager != nullptr;
}

ACharacterPlayerBase* FTutorialFSMGame::Player() const
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(Runs.World(), 0));
}

USMInstance* FTutorialFSMGame::Machine() const
{
    // Also null when the manager found no graph to run, which one of the tests relies on.
    return TutorialManager && TutorialManager->StateMachineComp
               ? TutorialManager->StateMachineComp->GetInstance()
               : nullptr;
}

USMStateInstance_Base* FTutorialFSMGame::ActiveState() const
{
    const USMInstance* Instance = Machine();
    return Instance ? Instance->GetSingleActiveStateInstance(false) : nullptr;
}

// The store holds one JSON object per line. Progression events and the total play time are kept in
// file order, other events are skipped, and an empty store gives an empty list.
TArray<FString> FTutorialFSMGame::Progressions()
{
    FString Text;
    Runs.FileSystem().LoadFileToString(Text, UGameAnalytics::GetEventStorePath());
    TArray<FString> Lines;
    Text.ParseIntoArrayLines(Lines, true);
    TArray<FString> Out;
    for (const FString& Line : Lines)
    {
        const nlohmann::json Event = nlohmann::json::parse(Line.ToStdString());
        if (Event.contains("status"))
        {
            // A score of 1 for T_Guard with status 2 becomes "2:T_Guard:1"; without a score field
            // the last part is -1.
            Out.Add(FString::Printf(TEXT("%d:%s:%d"), Event["status"].get<int>(),
                                    *FString(Event["progression02"].get<std::string>().c_str()),
                                    Event.contains("score") ? Event["score"].get<int>() : -1));
        }
        else if (Event.contains("eventId") && Event["eventId"].get<std::string>() == "TotalPlayTime")
        {
            // The cast cuts the fraction, so 3.9 would read as 3.
            Out.Add(FString::Printf(TEXT("TotalPlayTime:%d"), int32(Event["value"].get<float>())));
        }
    }
    return Out;
}

// Sends the result through the player's delegate, so listeners react as to a landed attack without
// a fight being staged. All fields but Resolve keep their defaults, and without a player nothing
// happens.
void FTutorialFSMGame::Hit(EDamageResolve Resolve)
{
    DamageResult Result;
    Result.Resolve = Resolve;
    if (ACharacterPlayerBase* Hero = Player())
    {
        Hero->OnEventDamageResult.Broadcast(Result);
    }
}

void FTutorialFSMGame::Action(EPlayerRelevantAction RelevantAction)
{
    if (ACharacterPlayerBase* Hero = Player())
    {
        Hero->OnRelevantActionPerformed.Broadcast(RelevantAction);
    }
}

// Sets the field directly and sends no event, unlike Hit and Action.
void FTutorialFSMGame::SetStateType(EFSMPlayerStateType Type)
{
    if (ACharacterPlayerBase* Hero = Player())
    {
        Hero->CurrentStateType = Type;
    }
}
