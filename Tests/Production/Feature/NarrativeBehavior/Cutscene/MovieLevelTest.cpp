// Movie levels: the level script starts the shared movie player once the loading gate opens and,
// at the movie's end, advances, saves and opens the chapter; the controller shows the movie
// subtitle widget, fills its skip ratio while skip is held, ends the movie past the hold time,
// and removes the widget at teardown.
#include "Feature/NarrativeBehavior/Cutscene/MediaPlayerLevelScriptActor.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Blueprint/GameViewportSubsystem.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Feature/Narrative/Cutscene/MediaPlayerPlayerController.h"
#include "Feature/Narrative/Cutscene/MediaSoundActor.h"
#include "Feature/Narrative/Subtitle/SubtitleMoviePlayerSubsystem.h"
#include "Feature/Narrative/Subtitle/SubtitleMovieTimeCodeDataAsset.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleMovie.h"
#include "GameFramework/GameModeBase.h"
#include "InputAction.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaSoundComponent.h"
#include "Media/MediaSource.h"
#include "Media/MediaTexture.h"
#include "Tests/TestScope.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
// The map is named by its package alone, the assets by package and object. SetUp registers objects
// under these paths, so soft pointers to them resolve without content files.
constexpr const TCHAR* MovieMap = TEXT("/Game/Maps/MovieLevelTest_Movie");
constexpr const TCHAR* PlayerPath = TEXT("/Game/Movies/MP_TestMovie.MP_TestMovie");
constexpr const TCHAR* TexturePath = TEXT("/Game/Movies/MT_TestMovie.MT_TestMovie");
constexpr const TCHAR* SubtitlesPath = TEXT("/Game/Movies/DA_TestMovieSubtitles.DA_TestMovieSubtitles");

// The game instance and the widget write to the same log, so a test can check the order of skip
// ratios and chapter steps against each other.
void Record(const FString& Event)
{
    FTestScope::Get().Events().Add(Event);
}

// The game instance's chapter steps, recorded; the next level exists unless told otherwise.
class UMovieChapterRecorder : public UProductionGameInstance
{
    DECLARE_CLASS(UMovieChapterRecorder, UProductionGameInstance)
public:
    // The run creates the game instance from its class, so a test has no object to configure
    // beforehand and sets this static instead. It outlives a test, which is why SetUp puts it back
    // to true.
    static inline bool bHasNextLevel = true;

    // The base version is not called, so no progress data changes. The returned value is what
    // tells the level script whether there is a level to save and open.
    bool SetNextLevelIndexInChapterProgressData() override
    {
        Record(bHasNextLevel ? TEXT("next level") : TEXT("no next level"));
        return bHasNextLevel;
    }
    bool SaveChapterProgressData() override
    {
        Record(TEXT("save chapter"));
        return true;
    }
    bool OpenNextChapterFromChapterProgressData() override
    {
        // The step is recorded and nothing is opened, so the movie level's world stays in place
        // for checks made after the movie's end.
        Record(TEXT("open chapter"));
        return true;
    }
};
IMPLEMENT_CLASS(UMovieChapterRecorder, "/Script/ProductionTests") {}

// The movie level's script as content sets it up: the test's movie and subtitle asset.
class AMovieTestLevelScript : public AMediaPlayerLevelScriptActor
{
    DECLARE_CLASS(AMovieTestLevelScript, AMediaPlayerLevelScriptActor)
public:
    AMovieTestLevelScript() = default;
    explicit AMovieTestLevelScript(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

    // Static for the same reason as the recorder's flag: the script is spawned while the map
    // loads, and its BeginPlay picks these values up. They have to be set before the run starts.
    static inline UMediaSource* Movie = nullptr;
    static inline const TCHAR* Subtitles = SubtitlesPath;

    void BeginPlay() override
    {
        // Both fields are filled before Super::BeginPlay so that the base class finds them from
        // its first step.
        MediaSource = Movie;
        // A soft path may name an asset that does not exist, which is how a test asks for a movie
        // without subtitles.
        SubtitleMovieTimeCodeDataAssetSoftObjectPtr =
            TSoftObjectPtr<USubtitleMovieTimeCodeDataAsset>(FSoftObjectPath(Subtitles));
        Super::BeginPlay();
    }
};
IMPLEMENT_CLASS(AMovieTestLevelScript, "/Script/ProductionTests") {}

// The movie level's widget as content lays it out: it records the skip ratios it is shown.
UClass* RecordingMovieWidgetClass()
{
    // The class is built on the first call and the same one is returned afterwards, so its name is
    // used for one class however many controllers are constructed.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetSubtitleMovie::StaticClass(), TEXT("WBP_TestMovieLevel_C"));
        // The replacement is found by the function's name and records two decimals, so a ratio of
        // 0.5 is logged as "ratio 0.50".
        Builder.Override(TEXT("UpdateSkipButtonRatio"), [](UWidgetSubtitleMovie*, float InRatio)
                         { Record(FString::Printf(TEXT("ratio %.2f"), InRatio)); });
        UClass* Made = Builder.Finish();
        // The static pointer does not keep the class from garbage collection; the root does, and
        // it is not taken off because later tests use the class again.
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

class AMovieTestController : public AMediaPlayerPlayerController
{
    DECLARE_CLASS(AMovieTestController, AMediaPlayerPlayerController)
public:
    // Both constructors set the widget class, so it is there whichever of them creates the
    // controller.
    AMovieTestController() { WidgetSubtitleMovieClass = RecordingMovieWidgetClass(); }
    explicit AMovieTestController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        WidgetSubtitleMovieClass = RecordingMovieWidgetClass();
    }
};
IMPLEMENT_CLASS(AMovieTestController, "/Script/ProductionTests") {}

class AMovieTestGameMode : public AGameModeBase
{
    DECLARE_CLASS(AMovieTestGameMode, AGameModeBase)
public:
    AMovieTestGameMode() { UseMovieClasses(); }
    explicit AMovieTestGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        UseMovieClasses();
    }

private:
    void UseMovieClasses()
    {
        PlayerControllerClass = AMovieTestController::StaticClass();
        // Without a pawn class no pawn is spawned; these tests need just the controller.
        DefaultPawnClass = nullptr;
    }
};
IMPLEMENT_CLASS(AMovieTestGameMode, "/Script/ProductionTests") {}

// Builds the input state of a key held for Seconds, so a test can report a hold without letting
// game time pass.
FInputActionInstance HeldFor(float Seconds)
{
    FInputActionInstance Instance;
    Instance.TriggerEvent = ETriggerEvent::Triggered;
    Instance.ElapsedProcessedTime = Seconds;
    Instance.ElapsedTriggeredTime = Seconds;
    return Instance;
}

// The configuration's shared movie player and texture, a subtitle asset, and the movie map.
class MovieLevelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A test may change these two statics and TearDown leaves them alone, so each test starts
        // by setting them again.
        UMovieChapterRecorder::bHasNextLevel = true;
        AMovieTestLevelScript::Subtitles = SubtitlesPath;
        // This is the class default object, shared by the whole process. Its two movie entries are
        // saved here and restored in TearDown, or later tests would see this test's paths.
        Config = GetMutableDefault<UConfigGame>();
        SavedPlayer = Config->MediaPlayerCutSceneMovie;
        SavedTexture = Config->MediaTextureCutSceneMovie;
        // The four objects exist before any world does and belong to none, so they are rooted to
        // survive garbage collection until TearDown releases them.
        Player = NewObject<UMediaPlayer>(GetTransientPackage());
        Player->AddToRoot();
        Texture = NewObject<UMediaTexture>(GetTransientPackage());
        Texture->AddToRoot();
        SubtitleAsset = NewObject<USubtitleMovieTimeCodeDataAsset>(GetTransientPackage());
        SubtitleAsset->AddToRoot();
        Movie = NewObject<UMediaSource>(GetTransientPackage());
        Movie->Url = TEXT("movies/Intro.mp4");
        // The tests end the movie through NotifyEndReached or the skip hold and do not wait for
        // these 30 s.
        Movie->Duration = 30.0f;
        Movie->AddToRoot();
        AMovieTestLevelScript::Movie = Movie;
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(PlayerPath), Player);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(TexturePath), Texture);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(SubtitlesPath), SubtitleAsset);
        Config->MediaPlayerCutSceneMovie = TSoftObjectPtr<UMediaPlayer>(FSoftObjectPath(PlayerPath));
        Config->MediaTextureCutSceneMovie = TSoftObjectPtr<UMediaTexture>(FSoftObjectPath(TexturePath));

        FMapDescription Map;
        Map.PackageName = MovieMap;
        Map.WorldSettingsClass = AGameWorldSettings::StaticClass();
        Map.GameModeClass = AMovieTestGameMode::StaticClass();
        Map.LevelScriptClass = AMovieTestLevelScript::StaticClass();
        // The sound actor is part of the map, so loading the level spawns it and a test can look
        // it up in the world.
        FMapActorDescription Sound;
        Sound.Class = AMediaSoundActor::StaticClass();
        Sound.Name = FName(TEXT("MovieSound"));
        Map.Actors.Add(Sound);
        FMapRegistry::Get().Register(Map);
    }

    void TearDown() override
    {
        // The run stops first because its world still uses the player, the texture, the subtitles
        // and the movie, which lose their root below.
        Runs.Stop();
        Config->MediaPlayerCutSceneMovie = SavedPlayer;
        Config->MediaTextureCutSceneMovie = SavedTexture;
        AMovieTestLevelScript::Movie = nullptr;
        // The casts give the list a single element type, which a braced list in a range-based loop
        // needs.
        for (UObject* Object : {static_cast<UObject*>(Player), static_cast<UObject*>(Texture),
                                static_cast<UObject*>(SubtitleAsset), static_cast<UObject*>(Movie)})
        {
            Object->RemoveFromRoot();
        }
    }

    // Starts the movie level; the loading gate has not opened yet.
    void Start()
    {
        ASSERT_TRUE(Runs.Start(UMovieChapterRecorder::StaticClass(), MovieMap));
        // The gate and the controller belong to the world that Runs.Start has just made, so they
        // cannot be fetched earlier and are not valid after Runs.Stop.
        Gate = ULoadingCheckerSubsystem::Get(Runs.World());
        ASSERT_NE(Gate, nullptr);
        Controller = Cast<AMovieTestController>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
    }

    void OpenGate()
    {
        // At most 3000 steps of 0.1 s, 300 s of game time, so a gate that stays shut fails the
        // assertion below instead of hanging the test.
        for (int32 Step = 0; Step < 3000 && !Gate->IsFinished(); ++Step)
        {
            Runs.GetLoop().AdvanceSeconds(0.1);
        }
        ASSERT_TRUE(Gate->IsFinished());
    }

    const TArray<FString>& Events() const { return FTestScope::Get().Events().Events; }

    FGameRuns Runs;
    UConfigGame* Config = nullptr;
    TSoftObjectPtr<UMediaPlayer> SavedPlayer;
    TSoftObjectPtr<UMediaTexture> SavedTexture;
    UMediaPlayer* Player = nullptr;
    UMediaTexture* Texture = nullptr;
    USubtitleMovieTimeCodeDataAsset* SubtitleAsset = nullptr;
    UMediaSource* Movie = nullptr;
    ULoadingCheckerSubsystem* Gate = nullptr;
    AMovieTestController* Controller = nullptr;
};
} // namespace

TEST_F(MovieLevelTest, TheMovieWaitsForTheGateAndItsEndOpensTheNextChapterLevel)
{
    Start();
    EXPECT_TRUE(Texture->AutoClear);
    USubtitleMoviePlayerSubsystem* MovieSubtitles =
        USubtitleSubsystem::GetSubtitleSubsystem(Runs.World())->GetSubtitleMoviePlayerSubsystem();
    EXPECT_EQ(MovieSubtitles->GetMediaPlayer(), Player) << "the subtitle player follows the shared player";
    EXPECT_FALSE(Player->IsPlaying()) << "held behind the loading gate";

    OpenGate();
    EXPECT_TRUE(Player->IsPlaying());
    EXPECT_EQ(Player->GetUrl(), Movie->Url);
    EXPECT_TRUE(MovieSubtitles->IsMediaOpen());
    EXPECT_TRUE(Events().IsEmpty());

    Player->NotifyEndReached();
    // The order matters: the index moves on first so that the saved data already holds the next
    // level, and the level opens last.
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("next level"), TEXT("save chapter"), TEXT("open chapter")}));
    // This broadcast goes straight to whatever is still bound, past the player's own state. A
    // second set of chapter steps would bring the count to 6.
    Player->OnEndReached.Broadcast();
    EXPECT_EQ(Events().Num(), 3) << "the script heard the end once";

    TActorIterator<AMediaSoundActor> Sound(Runs.World());
    ASSERT_TRUE(static_cast<bool>(Sound));
    EXPECT_TRUE(Sound->MediaSoundComponent->bIsUISound);
}

TEST_F(MovieLevelTest, HoldingSkipFillsTheRatioAndPastTheHoldTimeEndsTheMovie)
{
    Start();
    OpenGate();
    // A weak pointer, because the widget may be gone after the controller is destroyed and the
    // last check must still be able to ask.
    const TWeakObjectPtr<UWidgetSubtitleMovie> Widget = Controller->WidgetSubtitleMovie;
    ASSERT_TRUE(Widget.IsValid());
    EXPECT_TRUE(Widget->IsInViewport());
    EXPECT_EQ(UGameViewportSubsystem::Get()->GetWidgetZOrder(Widget.Get()),
              AMediaPlayerPlayerController::WidgetSubtitleMovieZOrder);
    EXPECT_EQ(Controller->GetInputModeKind(), EInputModeKind::GameOnly);

    // The ratio is the held time over the hold time: 0.5 s gives 0.50 here and 1.0 s gives 1.00,
    // so the hold time is 1 s. The release sets the ratio back to 0.
    Controller->HandleSkipCutSceneHeld(HeldFor(0.5f));
    Controller->HandleSkipCutSceneReleased(FInputActionInstance());
    EXPECT_TRUE(Player->IsPlaying());
    // Exactly 1 s fills the ratio but does not end the movie; the held time has to be greater than
    // the hold time.
    Controller->HandleSkipCutSceneHeld(HeldFor(1.0f));
    EXPECT_TRUE(Player->IsPlaying()) << "the hold must pass the hold time";
    // 1.2 s is capped to a ratio of 1.00, and the same call ends the movie. The chapter steps
    // follow in the log just as they do after a natural end.
    Controller->HandleSkipCutSceneHeld(HeldFor(1.2f));
    EXPECT_FALSE(Player->IsPlaying());
    EXPECT_EQ(Events(),
              (TArray<FString>{TEXT("ratio 0.50"), TEXT("ratio 0.00"), TEXT("ratio 1.00"), TEXT("ratio 1.00"),
                               TEXT("next level"), TEXT("save chapter"), TEXT("open chapter")}));

    Controller->Destroy();
    // Either outcome passes, a widget that is gone or one that lives on outside the viewport.
    // IsValid comes first so that a dead widget is not dereferenced.
    EXPECT_FALSE(Widget.IsValid() && Widget->IsInViewport()) << "teardown removes the widget";
}

TEST_F(MovieLevelTest, AMovieWithoutSubtitlesStillPlaysAndTheLastLevelOpensNothing)
{
    // No asset is registered under this path. It is set before Start because the level script
    // reads it in BeginPlay.
    AMovieTestLevelScript::Subtitles = TEXT("/Game/Movies/DA_Gone.DA_Gone");
    UMovieChapterRecorder::bHasNextLevel = false;
    Start();
    OpenGate();
    EXPECT_TRUE(Player->IsPlaying()) << "no subtitles: the movie plays all the same";
    EXPECT_TRUE(Runs.Log().Contains(TEXT("plays without subtitles")));

    Player->NotifyEndReached();
    // The failed first step ends the sequence: neither the save nor the opening is recorded.
    EXPECT_EQ(Events(), (TArray<FString>{TEXT("no next level")}));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("nothing opens")));
}
