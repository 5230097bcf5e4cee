// The music director and the combat rooms' music zones on the stepped world clock, with the game
// audio subsystem's tracks recording the triggers they receive: states entered once and guarded
// against repeats, stingers leading into states, intensity, set changes with the state carried
// over, the player's death across possessions, and the zone cues of a room's start, end and
// reset.
#include "Feature/NarrativeBehavior/Music/MusicDirectorComponent.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneData.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "Feature/Narrative/Music/GameAudioSubsystem.h"
#include "Feature/Narrative/Music/MusicCueSet.h"
#include "Feature/NarrativeBehavior/Music/MusicDirectorSubsystem.h"
#include "Feature/NarrativeBehavior/Music/MusicZoneComponent.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagsManager.h"
#include "MovieScene/MovieScene.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
// Hears the delivered cues; may answer one of them by playing another set.
class UMusicCueListener : public UObject
{
    DECLARE_CLASS(UMusicCueListener, UObject)
public:
    // The cue is recorded before the swap, so Heard still contains the cue that set it off. The
    // swap runs inside the director's own delivery, before SendCue has returned.
    void HandleCue(FGameplayTag Cue)
    {
        Heard.Add(Cue.GetTagName().ToString());
        if (SwapTo && Cue == SwapOn)
        {
            Director->PlayCueSet(SwapTo);
        }
    }

    TArray<FString> Heard;
    UMusicDirectorComponent* Director = nullptr;
    UMusicCueSet* SwapTo = nullptr;
    FGameplayTag SwapOn;
};
IMPLEMENT_CLASS(UMusicCueListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleCue, {"Cue"});
}

// Registers the name as a tag and returns it. Calling it again with the same name has to give an
// equal tag, because the expectations build their tags anew instead of keeping them.
FGameplayTag Tag(const TCHAR* Name)
{
    return UGameplayTagsManager::Get().AddNativeGameplayTag(FName(Name));
}

// The trigger carries the same name as the tag, so the cues a listener heard and the triggers a
// track received can be compared with the same strings. Repeat is in seconds.
MusicStateRow State(const TCHAR* Name, EMusicCueWhen When = EMusicCueWhen::CalledByName, float Repeat = 0.0f)
{
    MusicStateRow Row;
    Row.Name = Tag(Name);
    Row.When = When;
    Row.MetaSoundTriggers = {FName(Name)};
    Row.IgnoreRepeatWithin = Repeat;
    return Row;
}

// Without ThenState the row keeps its default tag and the stinger leads nowhere.
MusicStingerRow Stinger(const TCHAR* Name, EMusicCueWhen When = EMusicCueWhen::CalledByName,
                        const TCHAR* ThenState = nullptr)
{
    MusicStingerRow Row;
    Row.Name = Tag(Name);
    Row.When = When;
    Row.MetaSoundTriggers = {FName(Name)};
    if (ThenState)
    {
        Row.ThenState = Tag(ThenState);
    }
    return Row;
}

class MusicDirectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests use Audio and
        // Controller without checking them again.
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Audio = UGameAudioSubsystem::GetGameAudioSubsystem(Runs.World());
        ASSERT_NE(Audio, nullptr);
        Controller = Runs.World()->GetFirstPlayerController();
        ASSERT_NE(Controller, nullptr);
    }

    // A set whose music is a ten-minute sound registered under /Game/Music/<Name>.
    UMusicCueSet* MakeSet(const TCHAR* Name, TArray<MusicStateRow> States,
                          TArray<MusicStingerRow> Stingers = {}, float FadeOut = 1.0f)
    {
        const FSoftObjectPath Path(FString::Printf(TEXT("/Game/Music/%s.%s"), Name, Name));
        USoundBase* Music = NewObject<USoundBase>(Runs.GameInstance());
        // Longer than any test runs, so no track ends by itself: the longest advance adds up to
        // 5.5 s.
        Music->Duration = 600.0f;
        // The set holds only a soft path to its music, so the sound has to be registered under
        // that same path to be found.
        FAssetRegistry::Get().RegisterAsset(Path, Music);
        UMusicCueSet* Set = NewObject<UMusicCueSet>(Runs.GameInstance());
        Set->Music = TSoftObjectPtr<USoundBase>(Path);
        Set->States = MoveTemp(States);
        Set->Stingers = MoveTemp(Stingers);
        Set->FadeOutSeconds = FadeOut;
        return Set;
    }

    // A director on a plain actor with the level's set, begun now.
    UMusicDirectorComponent* MakeDirector(UMusicCueSet* LevelSet, bool bStartOnBeginPlay = true)
    {
        AActor* Owner = Runs.World()->SpawnActor<AActor>();
        UMusicDirectorComponent* Director = NewObject<UMusicDirectorComponent>(Owner);
        Director->CueSet = LevelSet;
        Director->bStartOnBeginPlay = bStartOnBeginPlay;
        // Each director gets a new listener with an empty Heard. After a second MakeDirector,
        // Listener no longer points to the first one.
        Listener = NewObject<UMusicCueListener>(Owner);
        Listener->Director = Director;
        Director->OnCueDelivered.AddDynamic(Listener, &UMusicCueListener::HandleCue);
        // Registering comes last because it begins the director's play: the set and the start flag
        // must be in place, and the listener bound, or a LevelStart cue would go unheard.
        Director->RegisterComponent();
        return Director;
    }

    // Reads the subsystem's current track on every call. After a set change this is another
    // component, and after the director's end play it is null, so a test that watches an old track
    // has to keep its pointer beforehand.
    UAudioComponent* Track() const { return Audio->AudioBackgroundMusic; }

    // The triggers the track received, oldest first.
    static TArray<FString> Triggers(const UAudioComponent* Track)
    {
        // A null track gives an empty list, just as a track without triggers does.
        TArray<FString> Names;
        if (Track)
        {
            for (const FName& Name : Track->GetTriggeredParameters())
            {
                Names.Add(Name.ToString());
            }
        }
        return Names;
    }

    // Repeat windows and fades are measured on this stepped clock; between two calls no time
    // passes for them.
    void Advance(double Seconds) { Runs.GetLoop().AdvanceSeconds(Seconds); }

    FGameRuns Runs;
    UGameAudioSubsystem* Audio = nullptr;
    APlayerController* Controller = nullptr;
    UMusicCueListener* Listener = nullptr;
};

using Strings = TArray<FString>;
} // namespace

TEST_F(MusicDirectorTest, AStateFiresOnceAndAgainOnlyPastItsRepeatWindow)
{
    UMusicCueSet* Level = MakeSet(
        TEXT("Level"), {State(TEXT("Explore"), EMusicCueWhen::CalledByName, 5.0f), State(TEXT("Combat"))},
        {Stinger(TEXT("Intro"), EMusicCueWhen::LevelStart)});
    UMusicDirectorComponent* Director = MakeDirector(Level);
    ASSERT_TRUE(Director->IsMusicPlaying());
    UAudioComponent* Music = Track();

    Director->SendCue(Tag(TEXT("Explore")));
    Director->SendCue(Tag(TEXT("Explore")));
    EXPECT_EQ(Triggers(Music), (Strings{TEXT("Intro"), TEXT("Explore")}))
        << "the current state is not entered again";

    // Combat takes over as the current state, so the next Explore is held back by its 5 s window
    // and not by the guard against re-entering the current state.
    Director->SendCue(Tag(TEXT("Combat")));
    Advance(2.0);
    Director->SendCue(Tag(TEXT("Explore")));
    EXPECT_EQ(Director->GetCurrentState(), Tag(TEXT("Combat"))) << "within 5 s of its last delivery: ignored";
    // Explore was delivered at 0 s and ignored at 2 s; now it is 5.5 s. The window counts from the
    // delivery: had the ignored cue renewed it, only 3.5 s would have passed and this one would be
    // dropped too.
    Advance(3.5);
    Director->SendCue(Tag(TEXT("Explore")));
    EXPECT_EQ(Triggers(Music), (Strings{TEXT("Intro"), TEXT("Explore"), TEXT("Combat"), TEXT("Explore")}));
    EXPECT_EQ(Listener->Heard, (Strings{TEXT("Intro"), TEXT("Explore"), TEXT("Combat"), TEXT("Explore")}));

    Director->StopMusic();
    EXPECT_FALSE(Director->IsMusicPlaying());
    // Stopping keeps the current state. Explore reaches the new track although it was delivered at
    // this same moment, so the repeat window does not hold back a state that is put into a new
    // track.
    ASSERT_TRUE(Director->StartMusic());
    EXPECT_EQ(Triggers(Track()), (Strings{TEXT("Explore")}))
        << "the level start is delivered once per lifetime; the state goes into the new track";
}

TEST_F(MusicDirectorTest, AStingerLeadsIntoItsStateUnlessAListenerSwapsTheSet)
{
    UMusicCueSet* Level = MakeSet(TEXT("Level"), {State(TEXT("Combat"))},
                                  {Stinger(TEXT("Hit"), EMusicCueWhen::CalledByName, TEXT("Combat"))});
    // Other knows Combat as well, so its absence after the swap comes from the swap itself and not
    // from a state the set lacks.
    UMusicCueSet* Other = MakeSet(TEXT("Other"), {State(TEXT("Combat"))});
    UMusicDirectorComponent* Director = MakeDirector(Level);
    UAudioComponent* Music = Track();

    Director->SendCue(Tag(TEXT("Hit")));
    // Both arrive within the one SendCue call, the stinger's trigger before the state's.
    EXPECT_EQ(Triggers(Music), (Strings{TEXT("Hit"), TEXT("Combat")}));
    EXPECT_EQ(Listener->Heard, (Strings{TEXT("Hit"), TEXT("Combat")}));
    EXPECT_EQ(Director->GetCurrentState(), Tag(TEXT("Combat")));

    // Both directors would drive the same background track, so the first one goes before the
    // second is made.
    Director->DestroyComponent();
    UMusicDirectorComponent* Swapping = MakeDirector(Level);
    // Set after MakeDirector, which creates the listener these fields belong to.
    Listener->SwapTo = Other;
    Listener->SwapOn = Tag(TEXT("Hit"));
    Swapping->SendCue(Tag(TEXT("Hit")));
    EXPECT_EQ(Listener->Heard, (Strings{TEXT("Hit")}));
    EXPECT_EQ(Swapping->GetCurrentCueSet(), Other);
    EXPECT_FALSE(Swapping->GetCurrentState().IsValid()) << "the state of the swapped-out set is not entered";
    EXPECT_TRUE(Triggers(Track()).IsEmpty());
}

// The two sets name their intensity input differently, so the value has to be stored in the
// director and written under the name the playing set uses.
TEST_F(MusicDirectorTest, IntensityIsClampedAndReachesASetStartedLater)
{
    UMusicCueSet* Level = MakeSet(TEXT("Level"), {});
    Level->IntensityInput = FName(TEXT("Intensity"));
    UMusicCueSet* Boss = MakeSet(TEXT("Boss"), {});
    Boss->IntensityInput = FName(TEXT("Heat"));
    UMusicDirectorComponent* Director = MakeDirector(Level);

    Director->SetIntensity(1.7f);
    EXPECT_FLOAT_EQ(Director->GetIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(Track()->GetFloatParameter(FName(TEXT("Intensity"))), 1.0f);
    Director->SetIntensity(-0.5f);
    EXPECT_FLOAT_EQ(Track()->GetFloatParameter(FName(TEXT("Intensity"))), 0.0f);
    // Back to 1.0, so that Boss has to receive a value other than zero.
    Director->SetIntensity(1.7f);

    Director->PlayCueSet(Boss);
    EXPECT_FLOAT_EQ(Track()->GetFloatParameter(FName(TEXT("Heat"))), 1.0f) << "the stored intensity";
}

TEST_F(MusicDirectorTest, ANewSetTakesTheStateAlongAndThePlayingSetIsNotRestarted)
{
    UMusicCueSet* Level = MakeSet(TEXT("Level"), {State(TEXT("Combat")), State(TEXT("Explore"))});
    UMusicCueSet* Other = MakeSet(TEXT("Other"), {State(TEXT("Combat"))}, {}, 2.0f);
    UMusicCueSet* Third = MakeSet(TEXT("Third"), {State(TEXT("Calm"))});
    UMusicDirectorComponent* Director = MakeDirector(Level);
    Director->SendCue(Tag(TEXT("Combat")));
    // A weak pointer, because the old component may be destroyed once it has faded out.
    const TWeakObjectPtr<UAudioComponent> LevelSong = Track();

    Director->PlayCueSet(Level);
    EXPECT_EQ(Track(), LevelSong.Get()) << "the playing set: nothing";
    EXPECT_EQ(Triggers(Track()), (Strings{TEXT("Combat")}));

    Director->PlayCueSet(Other);
    ASSERT_NE(Track(), LevelSong.Get());
    EXPECT_EQ(Triggers(Track()), (Strings{TEXT("Combat")})) << "the state goes into the new music";
    EXPECT_EQ(Listener->Heard, (Strings{TEXT("Combat"), TEXT("Combat")}));
    ASSERT_TRUE(LevelSong.IsValid());
    EXPECT_TRUE(LevelSong->IsPlaying()) << "the old track fades out over its set's fade";
    // 1.2 s lies between Level's fade of 1.0 s and Other's of 2.0 s. The old track is silent by
    // now only if its own set's fade was used.
    Advance(1.2);
    EXPECT_FALSE(LevelSong.IsValid() && LevelSong->IsPlaying());

    Director->PlayCueSet(Third);
    EXPECT_FALSE(Director->GetCurrentState().IsValid()) << "a set that does not know the state drops it";
    EXPECT_TRUE(Triggers(Track()).IsEmpty());
}

TEST_F(MusicDirectorTest, ThePlayerDeathSendsItsCueAfterARepossession)
{
    ACharacterBase* First = Runs.World()->SpawnActor<ACharacterBase>();
    ACharacterBase* Second = Runs.World()->SpawnActor<ACharacterBase>();
    ASSERT_TRUE(First && Second);
    // The first pawn is possessed before the director begins play, the second after it, so the
    // test covers both the pawn found at the start and a later change.
    Controller->Possess(First);
    UMusicCueSet* Level = MakeSet(TEXT("Level"), {}, {Stinger(TEXT("Dead"), EMusicCueWhen::PlayerDead)});
    UMusicDirectorComponent* Director = MakeDirector(Level);
    UAudioComponent* Music = Track();

    Controller->Possess(Second);
    First->OnCharacterDead.Broadcast(First, true);
    EXPECT_TRUE(Triggers(Music).IsEmpty()) << "the pawn left behind is no longer watched";
    Second->OnCharacterDead.Broadcast(Second, true);
    EXPECT_EQ(Triggers(Music), (Strings{TEXT("Dead")}));

    Director->DestroyComponent();
    EXPECT_EQ(UMusicDirectorSubsystem::GetDirector(Runs.World()), nullptr);
    EXPECT_EQ(Track(), nullptr) << "end play stops the track at once";
    // A death after the director's end play must add nothing: the list still holds the single
    // Dead.
    Second->OnCharacterDead.Broadcast(Second, true);
    EXPECT_EQ(Triggers(Music), (Strings{TEXT("Dead")}));
}

namespace
{
// A room with a single start cutscene of one row, and a zone on it; with bPlayed the row was
// recorded as played in the running game's save.
class MusicZoneTest : public MusicDirectorTest
{
protected:
    // The saved ID is made from the same table, row and row name that the room's cutscene uses. If
    // one of them differed, the room would not recognise its cutscene as played.
    ACombatRoom* MakeRoom(bool bPlayed)
    {
        ACombatRoom* Room = Runs.World()->SpawnActor<ACombatRoom>();
        UDataTable* Table = NewObject<UDataTable>(Room, FName(TEXT("CS_RoomStart")));
        Table->SetRowStruct(CutSceneData::StaticStruct());
        CutSceneData Row;
        Row.LevelSequence = NewObject<ULevelSequence>(Room, FName(TEXT("LS_RoomStart")));
        Table->AddRow(FName(TEXT("Row_1")), Row);
        USingleCutsceneCombat* Start = NewObject<USingleCutsceneCombat>(Room);
        Start->CutSceneDataTable = Table;
        Room->CombatRoomData.Cutscenes.Add(ECombatRoomState::StartCombatRoom, ::CutScene{Start});
        if (bPlayed)
        {
            UProductionGameInstance* Instance = Runs.GameInstance();
            Instance->CurrentSaveGameData = NewObject<UMainSaveGame>(Instance);
            Instance->AddCutsceneUniqueID(
                UCutSceneManager::MakeCutsceneUniqueID(Table, Row, FName(TEXT("Row_1"))));
        }
        return Room;
    }

    // Without an override the zone's cues are answered by the set the director already has. The
    // fields are set before registering, so they are in place when the zone begins play.
    UMusicZoneComponent* AddZone(ACombatRoom* Room, UMusicCueSet* Override = nullptr, bool bReturn = false)
    {
        UMusicZoneComponent* Zone = NewObject<UMusicZoneComponent>(Room);
        Zone->CueSetOverride = Override;
        Zone->bReturnToLevelSongOnEnd = bReturn;
        Zone->RegisterComponent();
        return Zone;
    }

    // One state for each zone occasion, so the name that is heard tells which occasion the zone
    // reported.
    UMusicCueSet* ZoneSet(const TCHAR* Name = TEXT("Level"))
    {
        return MakeSet(Name, {State(TEXT("First"), EMusicCueWhen::ZoneFirstStart),
                              State(TEXT("Again"), EMusicCueWhen::ZoneRestart),
                              State(TEXT("Won"), EMusicCueWhen::ZoneEnd)});
    }
};
} // namespace

TEST_F(MusicZoneTest, ARoomWhoseStartCutsceneWasPlayedRestartsOnItsFirstStart)
{
    struct FCase
    {
        bool bPlayed;
        const TCHAR* Expected;
    };
    // The unplayed case comes first, before the other one puts a save with the recorded cutscene
    // into the game instance they share.
    for (const FCase& Case : {FCase{false, TEXT("First")}, FCase{true, TEXT("Again")}})
    {
        SCOPED_TRACE(Case.Expected);
        UMusicDirectorComponent* Director = MakeDirector(ZoneSet());
        ACombatRoom* Room = MakeRoom(Case.bPlayed);
        EXPECT_EQ(Room->IsStartCutsceneAlreadyPlayed(), Case.bPlayed);
        AddZone(Room);
        Room->OnCombatRoomStart.Broadcast();
        EXPECT_EQ(Listener->Heard, (Strings{Case.Expected}));
        Room->OnCombatRoomReset.Broadcast();
        Room->OnCombatRoomStart.Broadcast();
        // The unplayed room goes from First to Again; for the played room Again is the last cue
        // either way.
        EXPECT_EQ(Listener->Heard.Last(), TEXT("Again")) << "after a reset the next start is a restart";
        // Director and room both go, so the next case starts with only its own.
        Director->DestroyComponent();
        Room->Destroy();
    }
}

TEST_F(MusicZoneTest, AZoneCueStartsMusicNotYetStartedButNotMusicTheUserStopped)
{
    UMusicDirectorComponent* Director = MakeDirector(ZoneSet(), /*bStartOnBeginPlay=*/false);
    ACombatRoom* Room = MakeRoom(false);
    AddZone(Room);
    EXPECT_FALSE(Director->IsMusicPlaying());
    Room->OnCombatRoomStart.Broadcast();
    ASSERT_TRUE(Director->IsMusicPlaying()) << "a zone cue before the first start starts the music";
    EXPECT_EQ(Triggers(Track()), (Strings{TEXT("First")}));

    Director->StopMusic();
    Room->OnCombatRoomEnd.Broadcast();
    // No reset came between, so this start asks for First and not for Again.
    Room->OnCombatRoomStart.Broadcast();
    EXPECT_FALSE(Director->IsMusicPlaying()) << "music the user stopped stays stopped";
    EXPECT_EQ(Director->GetCurrentState(), Tag(TEXT("First"))) << "the states are still taken";
    ASSERT_TRUE(Director->StartMusic());
    // The new track gets only the current state, not the Won that passed while the music was
    // stopped.
    EXPECT_EQ(Triggers(Track()), (Strings{TEXT("First")}));
}

TEST_F(MusicZoneTest, TheOverrideFadesTheLevelSongOutAndTheEndBringsItBack)
{
    UMusicCueSet* Level = ZoneSet();
    // Both sets answer the same occasions, so a state entered in one can be carried into the
    // other.
    UMusicCueSet* Arena = ZoneSet(TEXT("Arena"));
    UMusicDirectorComponent* Director = MakeDirector(Level);
    const TWeakObjectPtr<UAudioComponent> LevelSong = Track();
    ACombatRoom* Room = MakeRoom(false);
    AddZone(Room, Arena, /*bReturn=*/true);

    Room->OnCombatRoomStart.Broadcast();
    EXPECT_EQ(Director->GetCurrentCueSet(), Arena);
    EXPECT_EQ(Triggers(Track()), (Strings{TEXT("First")}));
    ASSERT_TRUE(LevelSong.IsValid());
    EXPECT_TRUE(LevelSong->IsPlaying()) << "the level song fades out";
    // No time has passed since the fade began, so full volume is still allowed here.
    EXPECT_LT(LevelSong->GetEffectiveVolume(), 1.0f + 1e-6f);
    Advance(1.2);
    EXPECT_FALSE(LevelSong.IsValid() && LevelSong->IsPlaying());

    // Won is entered in Arena first, and then the level set returns. It knows Won too, so the
    // state is carried over and delivered a second time; a set without it would drop the state.
    Room->OnCombatRoomEnd.Broadcast();
    EXPECT_EQ(Director->GetCurrentCueSet(), Level) << "the end returns to the level song";
    EXPECT_TRUE(Director->IsMusicPlaying());
    EXPECT_EQ(Listener->Heard, (Strings{TEXT("First"), TEXT("Won"), TEXT("Won")}))
        << "the end's state, then carried into the level song";
}
