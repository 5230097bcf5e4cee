// Test support of the tutorial state suites: the tutorial manager as the level script of a level
// test map, running a machine built in code, with a HUD of a goal line and a success panel, two
// topics (Guard and Dodge) and a recording of the streaming it is asked for and the states it
// publishes; the analytics store read back; hits and relevant actions sent as the player.
#pragma once

#include "../GameCore/GameCoreTestSupport.h"
#include "Authoring/SMGeneratedClassBuilder.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Tutorial/TutorialLevelManager.h"
#include "Instance/SMInstance.h"

class ACharacterPlayerBase;
class UDataTable;

// The manager of the test map: records every topic it loads and every state it publishes.
class ATestFSMTutorialManager : public ATutorialLevelManager
{
    DECLARE_CLASS(ATestFSMTutorialManager, ATutorialLevelManager)
public:
    ATestFSMTutorialManager();
    explicit ATestFSMTutorialManager(const FObjectInitializer& ObjectInitializer);
    void OnLoadLevels(const TArray<FLevelToLoad>& LevelToLoads, ACharacterPlayerBase* Player,
                      bool bIsDisableInput) override;
    void PostInitializeComponents() override;
    void BeginPlay() override;
    void RecordState(ETutorialState State);

    // The machine class the next manager runs (or, without one, the graph path it names), and
    // its topic table.
    static UClass* NextGraph;
    static FString NextGraphPath;
    static UDataTable* NextTable;

private:
    void SetUp();
};

class FTutorialFSMGame
{
public:
    FTutorialFSMGame();
    ~FTutorialFSMGame();

    // Builds the machine and starts the map with it; false when the map did not start.
    bool Start(FSMGeneratedClassBuilder& Builder);
    // Starts the map with a manager that names its graph by GraphPath; with a Builder, the built
    // machine is the graph of that path.
    bool StartNamed(FSMGeneratedClassBuilder* Builder, const TCHAR* GraphPath);

    ATestFSMTutorialManager* Manager() const { return TutorialManager; }
    ACharacterPlayerBase* Player() const;
    USMInstance* Machine() const;
    USMStateInstance_Base* ActiveState() const;
    // The node instance of a state or transition of the running machine.
    template <class T> T* Node(FSMNodeHandle Handle) const
    {
        USMInstance* Instance = Machine();
        FSMNode_Base* NodeBase = Instance ? FSMGeneratedClassBuilder::FindNode(*Instance, Handle) : nullptr;
        return NodeBase ? Cast<T>(NodeBase->GetNodeInstance()) : nullptr;
    }

    // What the manager did ("Load <id>", "State <name>") since the last Reset.
    static TArray<FString>& Log();
    // The tutorial and level progression events of the analytics store: "status:id:score".
    TArray<FString> Progressions();

    // The player's attack landed with Resolve.
    void Hit(EDamageResolve Resolve);
    void Action(EPlayerRelevantAction Action);
    void SetStateType(EFSMPlayerStateType Type);

    void TickFrames(int32 Frames) { Runs.GetLoop().TickFrames(Frames); }
    void Tick(double Seconds) { Runs.GetLoop().Tick(Seconds); }
    FGameRuns& GameRuns() { return Runs; }

private:
    FGameRuns Runs;
    bool StartMap();

    ATestFSMTutorialManager* TutorialManager = nullptr;
    UDataTable* Table = nullptr;
    FString RegisteredGraphPath;
};
