/*
 * Builds the game that the front-end suites run in: two registered maps, a replacement
 * configuration, widget trees assembled in code, and a game instance that writes a line to a
 * shared record for the services it overrides. A test sets the controller's class defaults, calls
 * Start, which empties the record and runs frames until the loading gate opens, and then uses Tick
 * to move the game and the record's clock together. The record, its clock and the animation
 * lengths are statics that outlive a test, so the fixture resets them around each one. Teardown
 * stops the game before it takes away what the game was using.
 */
#include "FrontEndTestSupport.h"

#include "Animation/WidgetAnimation.h"
#include "Audio/SoundBase.h"
#include "Blueprint/WidgetTree.h"
#include "Components/AudioComponent.h"
#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/GameCore/ChaptersDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Misc/ConfigCacheIni.h"
#include "Sound/AmbientSound.h"
#include "UINavComponent.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UTestMenuButton, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UTestMainMenu, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UTestFrontEndMenu, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UTestLogo, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UTestFrontEndDialog, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UTestPrompt, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ATestFrontEndController, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ATestFrontEndGameMode, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UTestFrontEndGameInstance, "/Script/ProductionTests") {}

void UTestMenuButton::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Tree.RootWidget = Tree.ConstructWidget<UButton>(UButton::StaticClass(), TEXT("NavButton"));
}

void UTestLogo::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    (void)Tree;
    // The name has to match the one NativeConstruct looks up, otherwise the logo has nothing to
    // play. With an end time of 1.0, three frames of 0.25 leave the logo up and the fourth
    // finishes it.
    UWidgetAnimation* Fade = NewObject<UWidgetAnimation>(this, FName(TEXT("LogoFadeAnimation")));
    Fade->EndTime = 1.0f;
    Animations.Add(Fade);
}

void UTestLogo::NativeConstruct()
{
    Super::NativeConstruct();
    PlayAnimation(FindAnimationByName(FName(TEXT("LogoFadeAnimation"))));
}

void UTestFrontEndDialog::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // The children carry fixed names because they are found by name; the two buttons are
    // navigation components, not plain buttons.
    UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
    Tree.RootWidget = Column;
    Column->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Message")));
    for (const TCHAR* Name : {TEXT("ConfirmButton"), TEXT("CancelButton")})
    {
        Column->AddChild(Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), FName(Name)));
    }
}

std::vector<std::string>& FFrontEndRecord::Get()
{
    // Created on first use and shared by all tests of the process. Callers get the list itself, so
    // clearing the returned reference empties the record.
    static std::vector<std::string> Lines;
    return Lines;
}

double& FFrontEndRecord::Now()
{
    static double Seconds = 0.0;
    return Seconds;
}

// ---- Main menu ----------------------------------------------------------------------------------

TMap<FName, float>& UTestMainMenu::Lengths()
{
    // Read while a menu builds its tree, so a test that wants other lengths has to change them
    // before the menu is made; a menu that exists keeps its animations.
    static TMap<FName, float> Map;
    return Map;
}

void UTestMainMenu::ResetLengths()
{
    TMap<FName, float>& Map = Lengths();
    // Emptying first also removes names that an earlier test added, which the Add calls below
    // would leave in place.
    Map.Empty();
    Map.Add(FName(TEXT("TransitionToOtherScene")), 0.5f);
    Map.Add(FName(TEXT("Fade-in")), 5.0f);
    Map.Add(FName(TEXT("Fade-In_FromOtherMenus")), 1.0f);
    Map.Add(FName(TEXT("Fade-in_Title")), 2.0f);
    Map.Add(FName(TEXT("Title_Loop")), 1.0f);
    Map.Add(FName(TEXT("Menu_Loop")), 1.0f);
    Map.Add(FName(TEXT("TransitionTitleToMenu")), 1.5f);
}

void UTestMainMenu::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    UVerticalBox* Root = Tree.ConstructWidget<UVerticalBox>();
    Tree.RootWidget = Root;
    Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("GameVersionTextBlock")));
    Root->AddChild(Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("TheSelector")));
    UVerticalBox* Panel = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("MenuPanel"));
    Root->AddChild(Panel);
    for (const TCHAR* Name :
         {TEXT("ContinueButton"), TEXT("NewGameButton"), TEXT("LoadGameButton"), TEXT("OptionButton"),
          TEXT("ExitButton"), TEXT("PatchNoteButton"), TEXT("DiscordButton"), TEXT("FacebookButton"),
          TEXT("TwitterButton"), TEXT("WebsiteButton")})
    {
        Panel->AddChild(Tree.ConstructWidget<UTestMenuButton>(UTestMenuButton::StaticClass(), FName(Name)));
    }
    for (const TPair<FName, float>& Length : Lengths())
    {
        // A length of zero or less creates no animation at all, which lets a test see how the menu
        // behaves when its layout lacks one, for example with "Fade-in" set to 0.
        if (Length.Value > 0.0f)
        {
            UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(this, Length.Key);
            Animation->EndTime = Length.Value;
            Animations.Add(Animation);
        }
    }
}

void UTestMainMenu::OnAnimationFinished_Implementation(const UWidgetAnimation* Animation)
{
    // Recorded before the parent reacts, so whatever the parent's handling records comes after
    // this line. The time is the test clock with two decimals: an animation that ends in the sixth
    // frame of 0.25 seconds reads "@1.50".
    FFrontEndRecord::Add("finished " + std::string((*Animation->GetName())) + "@" +
                         std::string((*FString::Printf(TEXT("%.2f"), FFrontEndRecord::Now()))));
    Super::OnAnimationFinished_Implementation(Animation);
}

// ---- Recording game instance --------------------------------------------------------------------

namespace
{
std::string Utf8(const FString& Text)
{
    return std::string((*Text));
}
} // namespace

FName UTestFrontEndGameInstance::FindFirstEmptySaveSlot() const
{
    // The answer is settled before it is recorded, so the line names the slot that is really
    // returned, whether it comes from the test or from the parent.
    const FName Slot = EmptySlotAnswer.IsSet() ? EmptySlotAnswer.GetValue() : Super::FindFirstEmptySaveSlot();
    FFrontEndRecord::Add("FindFirstEmptySaveSlot " + Utf8(Slot.ToString()));
    return Slot;
}

bool UTestFrontEndGameInstance::CreateNewGameInSlot(FName SlotName)
{
    FFrontEndRecord::Add("CreateNewGameInSlot " + Utf8(SlotName.ToString()));
    // A set answer, even false, replaces the parent's work completely: the call is recorded but no
    // game is created.
    return CreateNewGameAnswer.IsSet() ? CreateNewGameAnswer.GetValue()
                                       : Super::CreateNewGameInSlot(SlotName);
}

void UTestFrontEndGameInstance::SetCurrentSaveGameData(UMainSaveGame* SaveData, FName SlotName)
{
    // Looked up before the parent runs, so it tells whether the slot's stage-run save existed at
    // the moment of the call. A caller that has not yet deleted it gets the suffix in its line,
    // and a test comparing with the plain "SetCurrentSaveGameData Slot2" fails.
    const bool bSideSave =
        FProductionSaveSlots::DoesSlotExist(FProductionSaveSlots::GetStageRunSlotName(SlotName.ToString()));
    FFrontEndRecord::Add("SetCurrentSaveGameData " + Utf8(SlotName.ToString()) +
                         (bSideSave ? " (stage-run save still there)" : ""));
    Super::SetCurrentSaveGameData(SaveData, SlotName);
}

void UTestFrontEndGameInstance::SetCurrentCharacterProgressionData(const ::CharacterProgressionData& NewValue)
{
    FFrontEndRecord::Add("SetCurrentCharacterProgressionData");
    Super::SetCurrentCharacterProgressionData(NewValue);
}

void UTestFrontEndGameInstance::AddLevelsProgressionSaveData(const TSoftObjectPtr<UWorld>& TargetLevel,
                                                             const ::LevelsProgressionSaveData& NewValue)
{
    // Only the asset name goes into the line, so a level shows as "StageRun_Hub" without its
    // package path.
    FFrontEndRecord::Add("AddLevelsProgressionSaveData " + Utf8(TargetLevel.GetAssetName()));
    Super::AddLevelsProgressionSaveData(TargetLevel, NewValue);
}

bool UTestFrontEndGameInstance::SaveAllGameData(bool bIsOverrideSave, bool bSavePlayedTime)
{
    // The two flags follow in parameter order, the override flag first and the played time second,
    // as in "SaveAllGameData true true".
    FFrontEndRecord::Add(std::string("SaveAllGameData ") + (bIsOverrideSave ? "true" : "false") + " " +
                         (bSavePlayedTime ? "true" : "false"));
    return Super::SaveAllGameData(bIsOverrideSave, bSavePlayedTime);
}

void UTestFrontEndGameInstance::SaveOptionSetting()
{
    FFrontEndRecord::Add("SaveOptionSetting");
    Super::SaveOptionSetting();
}

bool UTestFrontEndGameInstance::SetChapterProgressData(FName ChapterID, int32 LevelIndex)
{
    // The level index is the position inside the chapter, so the first level of the hub reads
    // "SetChapterProgressData Hub 0".
    FFrontEndRecord::Add("SetChapterProgressData " + Utf8(ChapterID.ToString()) + " " +
                         std::to_string(LevelIndex));
    return Super::SetChapterProgressData(ChapterID, LevelIndex);
}

bool UTestFrontEndGameInstance::SaveChapterProgressData()
{
    FFrontEndRecord::Add("SaveChapterProgressData");
    return Super::SaveChapterProgressData();
}

bool UTestFrontEndGameInstance::OpenNextChapterFromChapterProgressData()
{
    FFrontEndRecord::Add("OpenNextChapterFromChapterProgressData");
    // The level is not opened: the tests stay on the front end.
    return true;
}

void UTestFrontEndGameInstance::AddInitialCodexEntries()
{
    FFrontEndRecord::Add("AddInitialCodexEntries");
    Super::AddInitialCodexEntries();
}

// ---- Maps and fixture ---------------------------------------------------------------------------

namespace FrontEndTestMaps
{
void Register()
{
    FMapDescription Silent;
    Silent.PackageName = FrontEndTestMaps::Silent;
    Silent.GameModeClass = ATestFrontEndGameMode::StaticClass();
    FMapRegistry::Get().Register(Silent);

    // Copied once Silent is filled in, so both maps share the game mode and differ in package name
    // and actors.
    FMapDescription Menu = Silent;
    Menu.PackageName = FrontEndTestMaps::FrontEnd;
    // The untagged actor comes first on purpose of the lookup: code that took the first ambient
    // sound, without checking the tag, would end up with "Ambience".
    for (const TCHAR* Name : {TEXT("Ambience"), TEXT("MenuMusic")})
    {
        FMapActorDescription Music;
        Music.Name = FName(Name);
        Music.Class = AAmbientSound::StaticClass();
        const bool bTagged = FString(Name) == TEXT("MenuMusic");
        // The flag is captured by value because the setup runs when the map's actor is made, long
        // after this loop's variables are gone.
        Music.Setup = [bTagged](AActor* Actor)
        {
            AAmbientSound* Sound = Cast<AAmbientSound>(Actor);
            if (!Sound)
            {
                return;
            }
            USoundBase* Track = NewObject<USoundBase>(Sound);
            // A looping track does not run out, so a test that ticks for a while can still expect
            // the music to be playing.
            Track->bLooping = true;
            Sound->GetAudioComponent()->SetSound(Track);
            if (bTagged)
            {
                Sound->Tags.Add(FName(TEXT("BGM")));
            }
        };
        Menu.Actors.Add(Music);
    }
    FMapRegistry::Get().Register(Menu);
}

void Unregister()
{
    FMapRegistry::Get().Unregister(FrontEndTestMaps::FrontEnd);
    FMapRegistry::Get().Unregister(FrontEndTestMaps::Silent);
}
} // namespace FrontEndTestMaps

namespace
{
// Registering, the configuration's soft pointer and unregistering all use this one path; the asset
// is found only while they agree.
constexpr const TCHAR* FrontEndChaptersPath =
    TEXT("/Game/Data/DA_FrontEndTestChapters.DA_FrontEndTestChapters");

LevelInChapter Chapter(const TCHAR* Name, const TCHAR* LevelPath)
{
    // Makes a chapter with a single level that shares the chapter's name. The level is held as a
    // soft path, so building the entry loads no map.
    LevelInChapter Entry;
    Entry.ChapterName = FName(Name);
    LevelProperty& Level = Entry.Levels.AddDefaulted_GetRef();
    Level.Level = TSoftObjectPtr<UWorld>(FSoftObjectPath(LevelPath));
    Level.LevelName = FName(Name);
    return Entry;
}
} // namespace

FScopedFrontEndConfig::FScopedFrontEndConfig()
    : Config(GetMutableDefault<UConfigGame>()), SaveSlotNames(Config->SaveSlotNames),
      StartChapterName(Config->StartChapterName), ChaptersDataAsset(Config->ChaptersDataAsset)
{
    // The original values were copied by the member initialisers, before anything here overwrites
    // them. Those copies read through Config, which therefore has to stay the first member
    // declared in the class.
    Chapters = NewObject<UChaptersDataAsset>();
    // The order matters: a chapter's position is the number shown on a slot button, so Hub is
    // "Chapter 0" and CombatRoom "Chapter 1".
    Chapters->Chapters = {Chapter(TEXT("Hub"), TEXT("/Game/Maps/StageRun_Hub.StageRun_Hub")),
                          Chapter(TEXT("CombatRoom"), TEXT("/Game/Maps/CombatRoom.CombatRoom"))};
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(FrontEndChaptersPath), Chapters);
    Config->SaveSlotNames = {FName(TEXT("Slot1")), FName(TEXT("Slot2")), FName(TEXT("Slot3"))};
    Config->StartChapterName = FName(TEXT("Hub"));
    Config->ChaptersDataAsset = TSoftObjectPtr<UChaptersDataAsset>(FSoftObjectPath(FrontEndChaptersPath));
}

FScopedFrontEndConfig::~FScopedFrontEndConfig()
{
    // The configuration object is the class default and is shared by the whole process, so it gets
    // its own values back before the test asset is unregistered and marked as garbage.
    Config->SaveSlotNames = SaveSlotNames;
    Config->StartChapterName = StartChapterName;
    Config->ChaptersDataAsset = ChaptersDataAsset;
    FAssetRegistry::Get().Unregister(FSoftObjectPath(FrontEndChaptersPath));
    Chapters->MarkAsGarbage();
}

FFrontEndTest::FFrontEndTest()
{
    // ScopedConfig and Runs are members, so the test configuration is already in place when this
    // body runs, and it is undone only after the destructor's body has stopped the game.
    FrontEndTestMaps::Register();
    // The version the tests' saves are written with: saves are read as up to date.
    GConfig->SetString(TEXT("/Script/EngineSettings.GeneralProjectSettings"), TEXT("ProjectVersion"),
                       TEXT("1.0.0.0"), GGameIni);
    FFrontEndRecord::Get().clear();
    FFrontEndRecord::Now() = 0.0;
    UTestMainMenu::ResetLengths();
}

FFrontEndTest::~FFrontEndTest()
{
    // The game stops first, while its maps, class defaults and configuration still exist. Clearing
    // the record further down then also drops lines recorded during the shutdown.
    Runs.Stop();
    ATestFrontEndController& Config = Defaults();
    // These sit on the class default object; left filled, they would make the next test's
    // controller create this test's menus.
    Config.WidgetsClass.Empty();
    Config.LogoWidgetClass = nullptr;
    Config.WatermarkWidgetClass = nullptr;
    FrontEndTestMaps::Unregister();
    GConfig->UnloadConfig(GGameIni);
    FFrontEndRecord::Get().clear();
    UTestMainMenu::Lengths().Empty();
}

bool FFrontEndTest::Start(const FString& Map)
{
    if (!Runs.Start(UTestFrontEndGameInstance::StaticClass(), Map))
    {
        return false;
    }
    // What the game instance does when it starts is not the front end's.
    FFrontEndRecord::Get().clear();
    return OpenGate();
}

bool FFrontEndTest::TravelTo(const FString& Map)
{
    // A failed travel skips the gate. The record is not emptied here, so lines from before the
    // travel stay.
    return Runs.TravelTo(Map) && OpenGate();
}

bool FFrontEndTest::OpenGate()
{
    // The menus are made once the level's loading gate opened; the record's clock stays.
    const ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(Runs.World());
    // Waits at most 600 frames of 1/60 second, ten simulated seconds, so a gate that never opens
    // gives false instead of a hanging test. A world without a gate counts as open.
    for (int32 Frame = 0; Gate && Frame < 600 && !Gate->IsFinished(); ++Frame)
    {
        Runs.GetLoop().Tick(1.0 / 60.0);
    }
    return !Gate || Gate->IsFinished();
}

void FFrontEndTest::Tick(double Seconds, int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        // The clock moves before the frame runs, so what is recorded during the frame carries the
        // time at its end.
        FFrontEndRecord::Now() += Seconds;
        Runs.GetLoop().Tick(Seconds);
    }
}

ATestFrontEndController* FFrontEndTest::Controller() const
{
    // Null while no game runs, and also when the local player's controller is of another class.
    return Runs.GameInstance()
               ? Cast<ATestFrontEndController>(Runs.GameInstance()->GetFirstLocalPlayerController())
               : nullptr;
}

UTestFrontEndGameInstance* FFrontEndTest::Game() const
{
    return Cast<UTestFrontEndGameInstance>(Runs.GameInstance());
}

UTestMainMenu* FFrontEndTest::MainMenu() const
{
    ATestFrontEndController* Front = Controller();
    // Also null when the "MainMenu" entry was configured with a class other than UTestMainMenu.
    return Front ? Cast<UTestMainMenu>(Front->GetWidget(FName(TEXT("MainMenu")))) : nullptr;
}

ATestFrontEndController& FFrontEndTest::Defaults() const
{
    // Changes belong before Start or TravelTo, since a controller takes its values from these
    // defaults when it is created.
    return *GetMutableDefault<ATestFrontEndController>();
}

std::vector<std::string> FFrontEndTest::Lines(const std::string& Prefix)
{
    std::vector<std::string> Out;
    for (const std::string& Line : FFrontEndRecord::Get())
    {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. An empty prefix matches all lines, and the recorded order is kept.
        if (Line.rfind(Prefix, 0) == 0)
        {
            Out.push_back(Line);
        }
    }
    return Out;
}
