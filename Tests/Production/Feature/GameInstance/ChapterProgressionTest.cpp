// Chapter progression: the chapter and level queries over the catalogue, the advance of the
// chapter position once per level, the chapter save and the opening of the next level.
#include "../GameCore/GameCoreTestSupport.h"
#include "Engine/World.h"
#include "Feature/GameCore/ChaptersDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Save/MainSaveGame.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// No such file is needed: the scoped catalogue registers an object in memory under this path.
constexpr const TCHAR* ChaptersPath = TEXT("/Game/Data/DA_ChapterTestChapters.DA_ChapterTestChapters");

// Turns a package name into an object path by repeating the last segment: "/Game/Maps/B1" becomes
// "/Game/Maps/B1.B1".
FString MapPath(const TCHAR* Package)
{
    const FString Name = FString(Package);
    int32 Slash = INDEX_NONE;
    Name.FindLastChar('/', Slash);
    return Name + TEXT(".") + Name.Mid(Slash + 1);
}

// Chapters A (the play map, the plain map), B (three levels), C (no levels). Level maps are
// never loaded by the lookups here.
class FScopedChapters
{
public:
    // The configuration is the class default object, which the whole process shares. The old
    // catalogue is kept so that the destructor can put it back for the tests that follow.
    FScopedChapters() : Config(GetMutableDefault<UConfigGame>()), Previous(Config->ChaptersDataAsset)
    {
        Chapters = NewObject<UChaptersDataAsset>();
        // The order of the chapters is the order of progression, and the expected values in this
        // file rely on it. C is empty and last, so that B has a next chapter that cannot be
        // entered.
        Chapters->Chapters = {
            MakeChapter(TEXT("A"), {MapPath(GameCoreTestMaps::Play), MapPath(GameCoreTestMaps::Plain)}),
            MakeChapter(TEXT("B"),
                        {TEXT("/Game/Maps/B0.B0"), TEXT("/Game/Maps/B1.B1"), TEXT("/Game/Maps/B2.B2")}),
            MakeChapter(TEXT("C"), {})};
        // Registered before the configuration points at it, so that the soft path resolves to this
        // object.
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ChaptersPath), Chapters);
        Config->ChaptersDataAsset = TSoftObjectPtr<UChaptersDataAsset>(FSoftObjectPath(ChaptersPath));
    }
    ~FScopedChapters()
    {
        // The configuration is restored first, so it never refers to a path that is no longer
        // registered.
        Config->ChaptersDataAsset = Previous;
        for (const FString& Path : Registered)
        {
            FAssetRegistry::Get().Unregister(FSoftObjectPath(Path));
        }
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ChaptersPath));
        Chapters->MarkAsGarbage();
    }
    // A copy would restore the configuration and unregister the paths a second time.
    FScopedChapters(const FScopedChapters&) = delete;
    FScopedChapters& operator=(const FScopedChapters&) = delete;

private:
    LevelInChapter MakeChapter(const TCHAR* Name, const TArray<FString>& Paths)
    {
        LevelInChapter Chapter;
        Chapter.ChapterName = FName(Name);
        for (const FString& Path : Paths)
        {
            LevelProperty& Level = Chapter.Levels.AddDefaulted_GetRef();
            Level.Level = TSoftObjectPtr<UWorld>(FSoftObjectPath(Path));
            // The level name is the chapter, an underscore and the asset name: "/Game/Maps/B1.B1"
            // in chapter B is "B_B1". The expected names in the tests follow this rule.
            Level.LevelName = FName(*(FString(Name) + TEXT("_") + FSoftObjectPath(Path).GetAssetName()));
            // Makes the path known to the registry, while a load through it yields null and no
            // world.
            FAssetRegistry::Get().RegisterFactory(FSoftObjectPath(Path),
                                                  [](const FSoftObjectPath&) -> UObject* { return nullptr; });
            // Remembered so that the destructor can unregister each path.
            Registered.Add(Path);
        }
        return Chapter;
    }

    // Must stay declared ahead of Previous, whose initialiser reads through this pointer.
    UConfigGame* Config;
    TSoftObjectPtr<UChaptersDataAsset> Previous;
    UChaptersDataAsset* Chapters = nullptr;
    TArray<FString> Registered;
};

FName N(const TCHAR* Name)
{
    return FName(Name);
}
} // namespace

TEST(ChapterQueries, NextPreviousAndPreviousLevel)
{
    FScopedChapters Chapters;
    // A marker for the output parameter: if it is still there after a call, the call did not write
    // its result.
    FName Next = N(TEXT("Untouched"));
    EXPECT_TRUE(UGameLibrarySystem::GetNextChapter(Next, N(TEXT("A"))));
    EXPECT_EQ(Next, N(TEXT("B")));
    Next = N(TEXT("Untouched"));
    EXPECT_FALSE(UGameLibrarySystem::GetNextChapter(Next, N(TEXT("B")))); // C has no levels
    EXPECT_FALSE(UGameLibrarySystem::GetNextChapter(Next, N(TEXT("C"))));
    EXPECT_FALSE(UGameLibrarySystem::GetNextChapter(Next, N(TEXT("Nowhere"))));
    // The three failed lookups above have left the output alone.
    EXPECT_EQ(Next, N(TEXT("Untouched")));
    EXPECT_EQ(UGameLibrarySystem::GetPreviousChapter(N(TEXT("B"))).ChapterName, N(TEXT("A")));
    // Having no previous chapter is reported by an empty record, as the function has no success
    // flag.
    EXPECT_TRUE(UGameLibrarySystem::GetPreviousChapter(N(TEXT("A"))).ChapterName.IsNone());
    // A chapter counts as existing even without levels, although GetNextChapter refuses to move
    // into it.
    EXPECT_TRUE(UGameLibrarySystem::CheckChapter(N(TEXT("C"))));
    EXPECT_FALSE(UGameLibrarySystem::CheckChapter(N(TEXT("D"))));

    struct FCase
    {
        const TCHAR* Chapter;
        int32 Index;
        bool bFound;
        int32 ExpectedIndex;
        const TCHAR* ExpectedName;
    };
    // Going back from index 0 leads to the last level of the chapter before: B 0 gives A's level
    // 1, and C 0 gives B's level 2. A 0 has nothing before it.
    const FCase Cases[] = {
        {TEXT("B"), 0, true, 1, TEXT("A_GameCoreTest_Plain")},
        {TEXT("B"), 2, true, 1, TEXT("B_B1")},
        {TEXT("A"), 0, false, -7, nullptr},
        {TEXT("C"), 0, true, 2, TEXT("B_B2")}, // a chapter without levels still has one before it
        {TEXT("B"), 5, false, 4, nullptr},     // an index past B's levels has no level before it by name
    };
    for (const FCase& Case : Cases)
    {
        // An index that no query returns, so an unwritten output can be recognised.
        int32 Index = -7;
        FName Name = N(TEXT("Untouched"));
        const bool bIndex = UGameLibrarySystem::GetPreviousLevelIndex(N(Case.Chapter), Case.Index, Index);
        const bool bName = UGameLibrarySystem::GetPreviousLevelName(N(Case.Chapter), Case.Index, Name);
        const std::string Where = std::string(Case.Chapter) + " " + std::to_string(Case.Index);
        EXPECT_EQ(bName, Case.bFound) << Where;
        if (Case.ExpectedName)
        {
            EXPECT_EQ(Name, N(Case.ExpectedName)) << Where;
        }
        else
        {
            EXPECT_EQ(Name, N(TEXT("Untouched"))) << Where;
        }
        // The two queries part ways past the end of a chapter. For B 5 the index query just
        // subtracts one and succeeds with 4, while the name query finds no level 4 and fails. An
        // expected index of -7 marks a case without an expectation for the index.
        if (Case.bFound || Case.ExpectedIndex != -7)
        {
            EXPECT_TRUE(bIndex) << Where;
            EXPECT_EQ(Index, Case.ExpectedIndex) << Where;
        }
    }
}

TEST(ChapterQueries, LevelsAreFoundByPackageAndNamesAndSlotsByIndex)
{
    FScopedChapters Chapters;
    FName Chapter;
    int32 Index = -1;
    // Written in lower case on purpose: the package name is matched without regard to case.
    EXPECT_TRUE(
        UGameLibrarySystem::FindChapterByLevelName(TEXT("/game/maps/gamecoretest_plain"), Chapter, Index));
    EXPECT_EQ(Chapter, N(TEXT("A")));
    EXPECT_EQ(Index, 1);
    EXPECT_FALSE(UGameLibrarySystem::FindChapterByLevelName(TEXT("/Game/Maps/Elsewhere"), Chapter, Index));
    EXPECT_FALSE(UGameLibrarySystem::FindChapterByLevelName(TEXT(""), Chapter, Index));
    // The chapters' maps are not loaded: no world is a chapter level by identity.
    EXPECT_FALSE(UGameLibrarySystem::GetChapterInfo(nullptr, Chapter, Index));
    EXPECT_EQ(UGameLibrarySystem::GetSoftObjectWorldName(
                  TSoftObjectPtr<UWorld>(FSoftObjectPath(TEXT("/Game/Maps/B1.B1")))),
              FString(TEXT("B1")));
    EXPECT_TRUE(UGameLibrarySystem::GetSoftObjectWorldName(TSoftObjectPtr<UWorld>()).IsEmpty());

    EXPECT_EQ(UGameLibrarySystem::GetLastTagSegment(
                  FGameplayTag::RequestGameplayTag(N(TEXT("Item.MaxQiFragment")))),
              N(TEXT("MaxQiFragment")));
    // A tag with a single segment is its own last segment.
    EXPECT_EQ(UGameLibrarySystem::GetLastTagSegment(FGameplayTag::RequestGameplayTag(N(TEXT("Character")))),
              N(TEXT("Character")));
    UConfigGame* Config = GetMutableDefault<UConfigGame>();
    // The slot names also live on the shared class default object, so they are copied here and put
    // back at the end of the test.
    const TArray<FName> Slots = Config->SaveSlotNames;
    Config->SaveSlotNames = {N(TEXT("S1")), N(TEXT("S2")), N(TEXT("S3"))};
    EXPECT_EQ(UGameLibrarySystem::GetSaveSlotName(1), N(TEXT("S2")));
    // An index beyond the list gives no name and does not read outside the array.
    EXPECT_TRUE(UGameLibrarySystem::GetSaveSlotName(200).IsNone());
    EXPECT_EQ(UGameLibrarySystem::GetAllSaveSlotName().Num(), 3);
    Config->SaveSlotNames = Slots;
}

class ChapterProgression : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The run starts in the play map, which is level 0 of chapter A. The results of advancing
        // from the current level depend on this.
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Game = Runs.GameInstance();
        ASSERT_NE(Game, nullptr);
        // The save of the playthrough, in memory (no slot).
        Game->CurrentSaveGameData = NewObject<UMainSaveGame>();
    }
    void TearDown() override { Runs.Stop(); }

    // The position as text, such as "A 1" for the second level of chapter A.
    std::string Position() const
    {
        const ::ChapterProgressionSaveData Data = Game->GetCurrentChapterProgressionSaveData();
        return std::string(*Data.ChapterName.ToString()) + " " + std::to_string(Data.LevelIndex);
    }

    // Declared ahead of Runs, so the catalogue is in place before the run is created and goes away
    // only after it.
    FScopedChapters Chapters;
    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
};

// One level = one advance: a combat room then a level end advance once; a map load opens the
// next advance. Actions: R combat room ends, N level end (next level), C next chapter, M a map
// load (to the plain map, which is A's second level).
TEST_F(ChapterProgression, AdvanceScenarios)
{
    // Actions are carried out from left to right, and Results holds one character for each: 1 for
    // true, 0 for false and a dash for a map load, which has no result.
    struct FCase
    {
        const TCHAR* StartChapter;
        int32 StartIndex;
        const char* Actions;
        const char* Results;
        const char* Expected;
    };
    // In "RN" the room moves A 0 to A 1 and the level end then reports success without moving,
    // since that level has already had its advance. In "RMR" the load puts the run in A 1, so the
    // second room moves on to B 0. In "CC" the second step fails because C has no levels.
    const FCase Cases[] = {
        {TEXT("A"), 0, "R", "1", "A 1"},
        {TEXT("A"), 0, "RN", "11", "A 1"},
        {TEXT("A"), 0, "RR", "10", "A 1"},
        {TEXT("A"), 0, "RNN", "111", "B 0"}, // the second level end is another advance
        {TEXT("A"), 0, "RMR", "1-1", "B 0"},
        {TEXT("A"), 0, "NN", "11", "B 0"},
        {TEXT("B"), 2, "R", "1", "A 1"}, // the room ends in A's first level: moves there first
        {TEXT("B"), 2, "N", "0", "B 2"}, // C has no levels: the last chapter's end
        {TEXT("A"), 1, "N", "1", "B 0"},
        {TEXT("A"), 0, "CC", "10", "B 0"},
        {TEXT("Nowhere"), 0, "NC", "00", "Nowhere 0"},
    };
    for (const FCase& Case : Cases)
    {
        // The game instance lives through all cases, so each one sets its own starting position.
        Game->SetChapterProgressData(N(Case.StartChapter), Case.StartIndex);
        std::string Results;
        for (const char* Action = Case.Actions; *Action; ++Action)
        {
            switch (*Action)
            {
            case 'R':
                // This advance goes by the loaded map and not by the stored position. From B 2 in
                // the play map it therefore ends at A 1, the level after A 0.
                Results += Game->AdvanceChapterProgressFromCurrentLevel() ? '1' : '0';
                break;
            case 'N':
                Results += Game->SetNextLevelIndexInChapterProgressData() ? '1' : '0';
                break;
            case 'C':
                Results += Game->SetNextChapterProgressData() ? '1' : '0';
                break;
            case 'M':
                ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Plain));
                Results += '-';
                break;
            }
        }
        EXPECT_EQ(Results, std::string(Case.Results)) << Case.Actions << " from " << Case.StartChapter;
        EXPECT_EQ(Position(), std::string(Case.Expected)) << Case.Actions << " from " << Case.StartChapter;
        // Only a case with an M ends outside the play map. The way back is itself a map load, so
        // one journey is enough to open the next advance.
        if (Runs.World()->GetOutermost()->GetName() != GameCoreTestMaps::Play)
        {
            ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Play));
        }
        else
        {
            // A fresh advance window for the next case, as a map load gives.
            ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Plain));
            ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Play));
        }
    }
}

TEST_F(ChapterProgression, TheCombatRoomAdvanceIsSavedAndUnlocksThePreviousLevel)
{
    // The last level of A, so the next step crosses into chapter B and the level left behind
    // belongs to another chapter.
    Game->SetChapterProgressData(N(TEXT("A")), 1);
    // Chest and Intro are there to be cleared: progress inside a level and the cut scenes seen
    // must be gone once the new position is saved.
    Game->CurrentLevelProgressionSaveData.ObjectID.Add(N(TEXT("Chest")));
    Game->CurrentSaveGameData->AddCutSceneUniqueID(N(TEXT("Intro")));
    ASSERT_TRUE(Game->SetNextLevelIndexInChapterProgressData());
    // Saving copies the position into the save object and unlocks the level before it. For B 0
    // that is A's last level.
    ASSERT_TRUE(Game->SaveChapterProgressData());

    EXPECT_EQ(Game->CurrentSaveGameData->ChapterProgressionSaveData.ChapterName, N(TEXT("B")));
    EXPECT_EQ(Game->CurrentSaveGameData->ChapterProgressionSaveData.LevelIndex, 0);
    EXPECT_EQ(Game->CurrentCharacterProgressionData.UnlockedLevelID,
              TArray<FName>({N(TEXT("A_GameCoreTest_Plain"))}));
    EXPECT_TRUE(Game->CurrentLevelProgressionSaveData.ObjectID.IsEmpty());
    EXPECT_TRUE(Game->CurrentSaveGameData->CutScenesID.IsEmpty());

    // At the first level of the first chapter nothing is unlocked.
    Game->CurrentCharacterProgressionData.UnlockedLevelID.Reset();
    Game->SetChapterProgressData(N(TEXT("A")), 0);
    ASSERT_TRUE(Game->SaveChapterProgressData());
    EXPECT_TRUE(Game->CurrentCharacterProgressionData.UnlockedLevelID.IsEmpty());
}

// A room that ends the level's story moves the position on when it is won; a room without the
// switch leaves it, and a second story room in the same level does not advance again.
TEST_F(ChapterProgression, AStoryRoomAdvancesThePositionWhenItEnds)
{
    Game->SetChapterProgressData(N(TEXT("A")), 0);
    // Spawns a new room and ends it at once. The rooms share an ID, and only the story switch
    // differs between the calls.
    const auto EndRoom = [this](bool bAdvanceStory)
    {
        ACombatRoom* Room = Runs.World()->SpawnActor<ACombatRoom>();
        Room->UniqueID = N(TEXT("Story_Room"));
        Room->bDontSaveCombtRoom = true;
        Room->bAdvanceStoryOnEnd = bAdvanceStory;
        Room->EndCombatRoom();
    };
    // The position must not move, and the advance must remain available for the next room.
    EndRoom(false);
    EXPECT_EQ(Position(), "A 0");
    EndRoom(true);
    EXPECT_EQ(Position(), "A 1");
    // The test never calls SaveChapterProgressData here: ending the room saves the position by
    // itself.
    EXPECT_EQ(Game->CurrentSaveGameData->ChapterProgressionSaveData.LevelIndex, 1) << "and saved";
    // No map was loaded since the last advance, so this room finds it already used.
    EndRoom(true);
    EXPECT_EQ(Position(), "A 1") << "once per level";
}

TEST_F(ChapterProgression, OpeningTheNextLevelHappensOncePerMapLoad)
{
    Game->SetChapterProgressData(N(TEXT("A")), 1);
    // Only requests the map. The world changes when the loop ticks further down.
    EXPECT_TRUE(Game->OpenNextChapterFromChapterProgressData());
    // Between the request and the load, opening again, advancing and saving are all refused, so
    // the position cannot change under a level that is about to open.
    EXPECT_FALSE(Game->OpenNextChapterFromChapterProgressData());
    EXPECT_FALSE(Game->SetNextLevelIndexInChapterProgressData());
    EXPECT_FALSE(Game->SaveChapterProgressData());
    // One frame is enough to carry out the pending travel.
    Runs.GetLoop().TickFrames(1);
    ASSERT_EQ(Runs.World()->GetOutermost()->GetName(), FString(GameCoreTestMaps::Plain));
    // The map load re-opens the chapter operations.
    EXPECT_TRUE(Game->SetNextLevelIndexInChapterProgressData());
    EXPECT_EQ(Position(), std::string("B 0"));
    // A position that names no level opens nothing.
    Game->SetChapterProgressData(N(TEXT("B")), 7);
    // B has the indices 0 to 2, so 7 names no level and the call reports failure.
    EXPECT_FALSE(Game->OpenNextChapterFromChapterProgressData());
}

TEST_F(ChapterProgression, TheHubRoomIsTheConfiguredHubLevelWhenItIsLoaded)
{
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    // The settings object is shared by the process, so the hub level is restored at the end.
    const TSoftObjectPtr<UWorld> Previous = Settings->HubLevel;
    EXPECT_FALSE(Game->IsInHubRoom());
    // Points at the world now running, so the same map that was no hub a moment ago becomes one.
    Settings->HubLevel = TSoftObjectPtr<UWorld>(Runs.World());
    EXPECT_TRUE(Game->IsInHubRoom());
    // The setting stays as it is while the run moves to another map, so the answer follows the
    // loaded world.
    ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Plain));
    EXPECT_FALSE(Game->IsInHubRoom());
    Settings->HubLevel = Previous;
}

TEST_F(ChapterProgression, ContinuingASaveOpensItsChapterLevelOnlyWhenItIsUpToDate)
{
    // Sets the project version in memory, as the reference for the two saves below.
    GConfig->SetString(TEXT("/Script/EngineSettings.GeneralProjectSettings"), TEXT("ProjectVersion"),
                       TEXT("0.9.2.0"), GGameIni);
    // Both saves store the same position, A 1, and differ only in slot and version.
    const auto WriteSave = [](const TCHAR* Slot, const TCHAR* Version)
    {
        UMainSaveGame* Save = NewObject<UMainSaveGame>();
        Save->SaveGameVersion = Version;
        Save->ChapterProgressionSaveData.ChapterName = N(TEXT("A"));
        Save->ChapterProgressionSaveData.LevelIndex = 1;
        EXPECT_TRUE(UGameplayStatics::SaveGameToSlot(Save, Slot, 0));
    };
    WriteSave(TEXT("Old"), TEXT("0.9.1.0"));
    WriteSave(TEXT("Current"), TEXT("0.9.2.4"));
    // Kept to show that a failed attempt does not replace the save in use.
    UMainSaveGame* const Before = Game->CurrentSaveGameData;

    // The two refusals have different causes, a slot that was never written and a save with an
    // outdated version, and each logs its own message.
    UGameLibrarySystem::LoadAndContinueSave(N(TEXT("NeverSavedSlot")));
    UGameLibrarySystem::LoadAndContinueSave(N(TEXT("Old")));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("[LoadAndContinueSave] Failed to load save: \"NeverSavedSlot\"")));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("[LoadAndContinueSave] Save status is not up to date: \"Old\"")));
    EXPECT_EQ(Game->CurrentSaveGameData, Before);

    // Takes over the slot name and the position at once. The level itself opens on the next frame,
    // as the tick below shows.
    UGameLibrarySystem::LoadAndContinueSave(N(TEXT("Current")));
    EXPECT_EQ(Game->GetCurrentSlotName(), N(TEXT("Current")));
    EXPECT_EQ(Position(), std::string("A 1"));
    Runs.GetLoop().TickFrames(1);
    EXPECT_EQ(Runs.World()->GetOutermost()->GetName(), FString(GameCoreTestMaps::Plain));
    // Drops the values held in memory, so the version set above does not reach later tests.
    GConfig->UnloadConfig(GGameIni);
}

TEST(LevelLoadQueries, TheTwoStreamingEnumsMapOntoEachOther)
{
    struct FCase
    {
        ELevelLoadOperation Operation;
        ELevelLoadState State;
    };
    // The mapping is not one to one: Unload and PrepareToUnload both become the Unload state, so
    // going there and back does not always give the same operation. The cast value 9, like the 7
    // below, falls back to Load.
    const FCase ToState[] = {
        {ELevelLoadOperation::Load, ELevelLoadState::Load},
        {ELevelLoadOperation::Unload, ELevelLoadState::Unload},
        {ELevelLoadOperation::Hide, ELevelLoadState::Hide},
        {ELevelLoadOperation::PrepareToUnload, ELevelLoadState::Unload},
        {static_cast<ELevelLoadOperation>(9), ELevelLoadState::Load},
    };
    for (const FCase& Case : ToState)
    {
        EXPECT_EQ(UGameLibrarySystem::GetLevelLoadState(Case.Operation), Case.State) << int(Case.Operation);
    }
    EXPECT_EQ(UGameLibrarySystem::GetLevelLoadOperation(ELevelLoadState::Hide), ELevelLoadOperation::Hide);
    EXPECT_EQ(UGameLibrarySystem::GetLevelLoadOperation(ELevelLoadState::Unload),
              ELevelLoadOperation::Unload);
    EXPECT_EQ(UGameLibrarySystem::GetLevelLoadOperation(static_cast<ELevelLoadState>(7)),
              ELevelLoadOperation::Load);
    // A null world gives an empty list, so callers can loop over the result without a check.
    EXPECT_TRUE(UGameLibrarySystem::GetSubLevelsInWorld(nullptr).IsEmpty());
}
