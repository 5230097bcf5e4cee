/*
 * Builds a small running game for the player input tests, with its map, game mode, input actions
 * and mapping contexts made in code. The constructor registers the map and points the game config
 * at its own context asset, Start opens the map, and SpawnPlayer adds a player wired to the
 * actions. The map registry and the config are shared by the whole process, so the destructor puts
 * both back.
 */
#include "PlayerInputTestSupport.h"

#include "Engine/LocalPlayer.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "GameFramework/GameModeBase.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

class APlayerInputTestGameMode : public AGameModeBase
{
    DECLARE_CLASS(APlayerInputTestGameMode, AGameModeBase)
public:
    APlayerInputTestGameMode() { UseTestClasses(); }
    explicit APlayerInputTestGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        UseTestClasses();
    }

private:
    void UseTestClasses()
    {
        PlayerControllerClass = AControllerPlayerBase::StaticClass();
        // No pawn comes with the controller; SpawnPlayer makes it, because the actions have to be
        // assigned before its construction ends.
        DefaultPawnClass = nullptr;
    }
};
IMPLEMENT_CLASS(APlayerInputTestGameMode, "/Script/ProductionTests") {}

struct FPlayerInputGame::FSavedConfig
{
    InputContextOptionData Default;
};

FPlayerInputGame::FPlayerInputGame() : SavedConfig(MakeUnique<FSavedConfig>())
{
    FMapDescription Play;
    Play.PackageName = PlayerInputTestMaps::Play;
    Play.WorldSettingsClass = AGameWorldSettings::StaticClass();
    Play.GameModeClass = APlayerInputTestGameMode::StaticClass();
    FMapRegistry::Get().Register(Play);

    MoveAction =
        static_cast<UInputAction*>(Keep(NewObject<UInputAction>(GetTransientPackage(), TEXT("IA_Move"))));
    // The move value carries two axes, which handlers read as a 2D vector. Sprint below keeps the
    // default value type and is injected as a bool.
    MoveAction->ValueType = EInputActionValueType::Axis2D;
    LookAction =
        static_cast<UInputAction*>(Keep(NewObject<UInputAction>(GetTransientPackage(), TEXT("IA_Look"))));
    LookAction->ValueType = EInputActionValueType::Axis2D;
    SprintAction =
        static_cast<UInputAction*>(Keep(NewObject<UInputAction>(GetTransientPackage(), TEXT("IA_Sprint"))));
    DefaultContext = MakeContextAsset(TEXT("Default"));

    UConfigGame* Config = GetMutableDefault<UConfigGame>();
    // This edits the class default object, which outlives the test, so the old value has to be
    // saved before the next lines overwrite it.
    SavedConfig->Default = Config->DefaultInputContextOptionData;
    Config->DefaultInputContextOptionData.InputContextDataAsset = DefaultContext;
    Config->DefaultInputContextOptionData.InputPriority = 1;
}

FPlayerInputGame::~FPlayerInputGame()
{
    // The game has to stop first, while the objects it uses are still rooted. The config is
    // restored before the roots go, so it does not keep pointing at an asset that may be
    // collected.
    GameRuns.Stop();
    GetMutableDefault<UConfigGame>()->DefaultInputContextOptionData = SavedConfig->Default;
    for (UObject* Object : Rooted)
    {
        Object->RemoveFromRoot();
    }
    FMapRegistry::Get().Unregister(PlayerInputTestMaps::Play);
}

UObject* FPlayerInputGame::Keep(UObject* Object)
{
    // Object must not be null. It stays rooted until the destructor walks Rooted, and is handed
    // back so that creation and rooting fit in one expression.
    Object->AddToRoot();
    Rooted.Add(Object);
    return Object;
}

bool FPlayerInputGame::Start()
{
    return GameRuns.Start(nullptr, PlayerInputTestMaps::Play);
}

AControllerPlayerBase* FPlayerInputGame::Controller() const
{
    return World() ? Cast<AControllerPlayerBase>(World()->GetFirstPlayerController()) : nullptr;
}

// Answers null as long as the world, the controller or its local player is absent, so it can be
// asked before Start.
UEnhancedInputLocalPlayerSubsystem* FPlayerInputGame::InputSubsystem() const
{
    const AControllerPlayerBase* PC = Controller();
    const ULocalPlayer* LocalPlayer = PC ? PC->GetLocalPlayer() : nullptr;
    return LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
}

ACharacterPlayerBase* FPlayerInputGame::SpawnPlayer(bool bPossess)
{
    FActorSpawnParameters Params;
    // Deferred construction leaves a gap in which the three actions can be set; FinishSpawning
    // then completes a player that already has them. Needs a started game, since the world and,
    // for possession, the controller are used unchecked.
    Params.bDeferConstruction = true;
    ACharacterPlayerBase* Player = World()->SpawnActor<ACharacterPlayerBase>(
        ACharacterPlayerBase::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params);
    if (!Player)
    {
        return nullptr;
    }
    Player->MovementAction = MoveAction;
    Player->LookAction = LookAction;
    Player->SprintAction = SprintAction;
    Player->FinishSpawning(FTransform::Identity);
    if (bPossess)
    {
        Controller()->Possess(Player);
    }
    return Player;
}

// Ticks just as often as needed: a gate that is already finished costs no frame. False means that
// there is no gate or that MaxFrames ran out.
bool FPlayerInputGame::TickUntilGateFinished(int32 MaxFrames)
{
    const ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(World());
    for (int32 Frame = 0; Gate && Frame < MaxFrames && !Gate->IsFinished(); ++Frame)
    {
        TickFrames(1);
    }
    return Gate && Gate->IsFinished();
}

UInputContextDataAsset* FPlayerInputGame::MakeContextAsset(const TCHAR* Prefix)
{
    UInputContextDataAsset* Asset = static_cast<UInputContextDataAsset*>(
        Keep(NewObject<UInputContextDataAsset>(GetTransientPackage(), FName(FString(Prefix)))));
    const FString KeyboardName = FString::Printf(TEXT("%s_KB"), Prefix);
    const FString GamepadName = FString::Printf(TEXT("%s_Pad"), Prefix);
    Asset->SetKeyBoardMappingContext(static_cast<UInputMappingContext*>(
        Keep(NewObject<UInputMappingContext>(GetTransientPackage(), FName(KeyboardName)))));
    Asset->SetJoyControllerMappingContext(static_cast<UInputMappingContext*>(
        Keep(NewObject<UInputMappingContext>(GetTransientPackage(), FName(GamepadName)))));
    return Asset;
}

// Gives the contexts as text that a test can compare, such as "Default_KB@1" for the keyboard
// context at priority 1. An empty result means that nothing is applied, which differs from "no
// subsystem"; a context object that no longer exists shows as "gone".
FString FPlayerInputGame::AppliedContexts() const
{
    const UEnhancedInputLocalPlayerSubsystem* Subsystem = InputSubsystem();
    if (!Subsystem)
    {
        return TEXT("no subsystem");
    }
    TArray<FString> Parts;
    for (const auto& Applied : Subsystem->GetAppliedContexts())
    {
        const UInputMappingContext* Context = Applied.Context.Get();
        Parts.Add(
            FString::Printf(TEXT("%s@%d"), Context ? *Context->GetName() : TEXT("gone"), Applied.Priority));
    }
    return FString::Join(Parts, TEXT(", "));
}
