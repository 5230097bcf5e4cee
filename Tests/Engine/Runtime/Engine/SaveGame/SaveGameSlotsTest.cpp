/*
 * Drives the save slot functions through UGameplayStatics and FSaveGameSlots, then checks the
 * answer, the log text and what is left on the file system. One fixture works on an in-memory file
 * system that logs operations, fails chosen ones and simulates a crash; the other uses a temporary
 * folder on the real disk. Both point FPaths at a saved directory of their own and reset it
 * afterwards. The usual course is to save an object with a marker number, disturb the files or
 * operations, and load the slot to see which marker comes back. Warning texts are compared, so
 * rewording one can fail a test.
 */
#include "SaveGame/SaveGameSlots.h"

#include "Async/GameThreadTaskQueue.h"
#include "HAL/ThreadPool.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "SaveGame/SaveGameSerializer.h"
#include "SaveGame/SaveGameTypes.h"
#include "SaveGameTestHelpers.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// SlotFile and TempFile spell out where SlotName must lead under the "/Saved/" directory that
// Install() sets, so a changed folder, extension or temporary suffix fails the tests.
constexpr const char* SlotName = "Slot1";
constexpr const char* SlotFile = "/Saved/SaveGames/Slot1.sav";
constexpr const char* TempFile = "/Saved/SaveGames/Slot1.sav.tmp";

// The marker is the one value that sets these saves apart, so the number read back tells which
// save a slot holds.
UTestMarkerSaveGame* MakeMarker(int32 Marker)
{
    UTestMarkerSaveGame* Save = NewObject<UTestMarkerSaveGame>();
    Save->Marker = Marker;
    return Save;
}

// The marker of the save in the slot; INDEX_NONE when the slot holds no valid save.
int32 LoadedMarker()
{
    // Cast gives null for a failed load and for a save of another class alike. The load is not a
    // pure query: it moves an unreadable slot aside, so calling this can change the folder.
    const auto* Loaded = Cast<UTestMarkerSaveGame>(UGameplayStatics::LoadGameFromSlot(SlotName, 0));
    return Loaded ? Loaded->Marker : INDEX_NONE;
}

// A save folder on an in-memory file system that keeps only what was flushed through a crash.
class FSaveSlotsTest : public ::testing::Test
{
protected:
    // Each test starts with an empty file system; a test that needs an old save calls Install()
    // again, which replaces this one.
    void SetUp() override { Install(); }

    void TearDown() override
    {
        // Scope was built on *FileSystem, so it has to end before the file system is destroyed.
        Scope.reset();
        FileSystem.reset();
        FPaths::SetSavedDir(FString());
    }

    // A fresh file system, optionally with a durable slot holding OldMarker.
    void Install(int32 OldMarker = INDEX_NONE)
    {
        // The same order as in TearDown(): the assignment on the next line destroys the old file
        // system, so the scope built on it must be gone by then.
        Scope.reset();
        FileSystem = std::make_unique<FMemoryFileSystem>(EMemoryDurability::OnFlush);
        Scope = std::make_unique<FScopedFileSystem>(*FileSystem);
        FPaths::SetSavedDir(TEXT("/Saved/"));
        if (OldMarker != INDEX_NONE)
        {
            // A failed ASSERT leaves Install() but not the test that called it.
            ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(OldMarker), SlotName, 0));
            // Makes the old save part of what a later SimulateCrash() keeps.
            FileSystem->MarkAllDurable();
        }
        // Drops the set-up's own operations, so a test that fails operation 1 hits the first
        // operation of the save it makes next.
        FileSystem->ResetOperations();
    }

    // Runs what the async calls handed to the pool, then what they posted to the game thread.
    static int32 FinishAsyncWork()
    {
        // The pool comes first because its work posts the completions; draining the queue earlier
        // would miss them. A single async save gives 1 as the result.
        GThreadPool->WaitUntilIdle();
        return FGameThreadTaskQueue::Get().ProcessAll();
    }

    // Declared before Scope on purpose to keep: members are destroyed in reverse order, so the
    // scope goes first even without the resets.
    std::unique_ptr<FMemoryFileSystem> FileSystem;
    std::unique_ptr<FScopedFileSystem> Scope;
};

TEST_F(FSaveSlotsTest, SlotNamesAreCheckedBeforeTheyBecomePaths)
{
    struct FCase
    {
        const char* Name;
        bool bValid;
    };
    // Near pairs mark the limits: a space within "My Save" is accepted but one at the end of "Slot
    // " is not, and "Slot..1" is refused although it holds no separator.
    const FCase Cases[] = {
        {"Slot1", true},
        {"OptionSetting", true},
        {"Slot1_StageRun", true},
        {"My Save", true},
        {"", false},
        {"a/b", false},
        {"a\\b", false},
        {"..", false},
        {"../Slot1", false},
        {"Slot..1", false},
        {"C:", false},
        {"C:Slot", false},
        {"Slot\x01", false},
        {"Tab\tName", false},
        {"Slot.", false},
        {"Slot ", false},
        {"Star*", false},
    };
    for (const FCase& Case : Cases)
    {
        FString Reason;
        EXPECT_EQ(FSaveGameSlots::IsValidSlotName(Case.Name, &Reason), Case.bValid)
            << "\"" << Case.Name << "\"";
        // The reason must be empty exactly when the name is valid, so a refusal that explains
        // nothing fails too.
        EXPECT_EQ(Reason.IsEmpty(), Case.bValid) << "\"" << Case.Name << "\": " << *Reason;
    }
    // The limit is inclusive. The letter 'a' takes one byte, so the number of characters equals
    // the number of bytes here.
    EXPECT_FALSE(FSaveGameSlots::IsValidSlotName(FString::ChrN(SaveGameFormat::MaxSlotNameBytes + 1, 'a')));
    EXPECT_TRUE(FSaveGameSlots::IsValidSlotName(FString::ChrN(SaveGameFormat::MaxSlotNameBytes, 'a')));
}

TEST_F(FSaveSlotsTest, RefusedSlotNamesTouchNoFileAndSayWhy)
{
    FScopedLogCapture Capture;
    // Each of the four calls gets another kind of bad name: a step to the parent folder, a colon,
    // an empty name and a separator.
    EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(MakeMarker(1), TEXT("../Escape"), 0));
    EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("C:Escape"), 0), nullptr);
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT(""), 0));
    EXPECT_FALSE(UGameplayStatics::DeleteGameInSlot(TEXT("a/b"), 0));
    // A count of zero shows that the name is judged before any operation is tried, not that an
    // operation was tried and failed.
    EXPECT_EQ(FileSystem->GetOperationCount(), 0);
    EXPECT_TRUE(FileSystem->GetAllFiles().IsEmpty());
    EXPECT_TRUE(Capture.Contains("Save slot name \"../Escape\" refused: the name contains \"..\""));
    EXPECT_EQ(Capture.Count("refused"), 4);
}

TEST_F(FSaveSlotsTest, ASlotIsAFileInTheSaveGamesFolderThatSavesLoadsAndDeletes)
{
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(SlotName, 0));
    EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(SlotName, 0), nullptr);

    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(5), SlotName, 0));
    EXPECT_TRUE(FileSystem->FileExists(SlotFile));
    // The temporary file becomes the slot by a rename, so nothing may remain under its name after
    // a successful save.
    EXPECT_FALSE(FileSystem->FileExists(TempFile));
    EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(SlotName, 0));
    EXPECT_EQ(LoadedMarker(), 5);

    // Saving to a used slot replaces its content; marker 5 gives way to 6 without a delete in
    // between.
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(6), SlotName, 0));
    EXPECT_EQ(LoadedMarker(), 6);

    EXPECT_TRUE(UGameplayStatics::DeleteGameInSlot(SlotName, 0));
    EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(SlotName, 0));
    EXPECT_FALSE(UGameplayStatics::DeleteGameInSlot(SlotName, 0)) << "nothing left to delete";
}

TEST_F(FSaveSlotsTest, LoadAnswersTheClassTheSlotHolds)
{
    UTestEverySaveGame* Every = NewObject<UTestEverySaveGame>();
    Every->SetNonDefaultValues(SaveGameTest::GetReferencedAsset());
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Every, TEXT("Every"), 0));

    // No class is passed, so the class of the new object has to come from the file itself.
    USaveGame* Loaded = UGameplayStatics::LoadGameFromSlot(TEXT("Every"), 0);

    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->GetClass(), UTestEverySaveGame::StaticClass());
    // Transient properties are skipped: TransientCounter is set to 99 before the save, and the
    // loaded object need not have that value.
    SaveGameTest::ExpectSameProperties(Every, Loaded, CPF_Transient);
}

// Every unreadable slot is moved aside (each to its own copy, none overwritten) before the next
// save can take its place, and the warning names the slot, the reason and the copy.
TEST_F(FSaveSlotsTest, UnreadableSlotFilesAreMovedAsideWithTheReasonAndNeverOverwritten)
{
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(3), SlotName, 0));
    TArray<uint8> Good;
    // The bytes of a valid save, from which three of the four bad files are made; the foreign one
    // is plain text.
    ASSERT_TRUE(FileSystem->LoadFileToArray(Good, SlotFile));

    TArray<uint8> Flipped = Good;
    // Changes a single bit in the second byte from the end. The length stays right, so the
    // checksum has to notice it.
    Flipped[Flipped.Num() - 2] ^= 0x10;
    // Half the bytes under an unchanged header, so the length no longer agrees with what the
    // header describes.
    const TArray<uint8> Truncated(Good.GetData(), Good.Num() / 2);
    const FString Text = TEXT("[/Script/Engine]\nNotASave=1\n");
    const TArray<uint8> Foreign(reinterpret_cast<const uint8*>(*Text), Text.Len());
    TArray<uint8> Newer = Good;
    // Nothing but this byte changes, and the expected reason is the unsupported version, not a
    // checksum error.
    Newer[4] = static_cast<uint8>(SaveGameFormat::FormatVersion + 1);
    struct FCase
    {
        const char* Name;
        // Points at the local arrays above, which must therefore outlive Cases.
        const TArray<uint8>* Bytes;
        const char* Reason;
    };
    const FCase Cases[] = {
        {"flipped byte", &Flipped, "the checksum does not match"},
        {"truncated", &Truncated, "header describes"},
        {"foreign file", &Foreign, "wrong format tag"},
        {"newer format", &Newer, "is not supported"},
    };
    // Names of the copies found in earlier rounds. The file system is kept through the loop, so
    // round 1 must find one copy and round 4 must find four.
    TArray<FString> Copies;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ASSERT_TRUE(FileSystem->SaveArrayToFile(*Case.Bytes, SlotFile));
        FScopedLogCapture Capture;
        // Starts with the wrong answer, so the check of State also proves that the call wrote it.
        ESaveSlotState State = ESaveSlotState::Loaded;
        EXPECT_EQ(FSaveGameSlots::LoadGameFromSlot(SlotName, 0, nullptr, &State), nullptr);
        EXPECT_EQ(State, ESaveSlotState::Unreadable);

        EXPECT_FALSE(FileSystem->FileExists(SlotFile)) << "the damaged file is out of the way";
        TArray<FString> Found;
        FileSystem->FindFiles(Found, TEXT("/Saved/SaveGames"), TEXT("Slot1.damaged-*.sav"));
        ASSERT_EQ(Found.Num(), Copies.Num() + 1) << "every damaged file gets a copy of its own";
        // Picks the one name not seen in an earlier round, so the test does not depend on the
        // order in which FindFiles lists the copies.
        const FString Copy = [&]()
        {
            for (const FString& Name : Found)
            {
                if (!Copies.Contains(Name))
                {
                    return Name;
                }
            }
            return FString();
        }();
        Copies.Add(Copy);
        TArray<uint8> Kept;
        ASSERT_TRUE(FileSystem->LoadFileToArray(Kept, TEXT("/Saved/SaveGames/") + Copy));
        // The copy must match byte for byte: moving a file aside may not repair, shorten or
        // rewrite it.
        EXPECT_EQ(Kept, *Case.Bytes);
        EXPECT_TRUE(Capture.Contains("LogSaveGame: Warning: Slot \"Slot1\" holds no valid save"))
            << *Capture.Text();
        EXPECT_TRUE(Capture.Contains(Case.Reason)) << *Capture.Text();
        EXPECT_TRUE(Capture.Contains("moved to /Saved/SaveGames/" + Copy)) << *Capture.Text();
    }
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(4), SlotName, 0));
    EXPECT_EQ(LoadedMarker(), 4);
}

TEST_F(FSaveSlotsTest, ASaveOfAnotherClassIsUnreadableWhenAClassIsExpected)
{
    // This file is a valid save; the class asked for below is the one thing that speaks against
    // it. The mismatch is still handled like damage, so the slot is empty afterwards.
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UTestEverySaveGame>(), SlotName, 0));
    FScopedLogCapture Capture;
    ESaveSlotState State = ESaveSlotState::Loaded;

    EXPECT_EQ(FSaveGameSlots::LoadGameFromSlot(SlotName, 0, UTestMarkerSaveGame::StaticClass(), &State),
              nullptr);

    EXPECT_EQ(State, ESaveSlotState::Unreadable);
    EXPECT_FALSE(FileSystem->FileExists(SlotFile));
    // The message names the expected class without its U prefix.
    EXPECT_TRUE(Capture.Contains("not a TestMarkerSaveGame")) << *Capture.Text();
    EXPECT_TRUE(Capture.Contains("moved to /Saved/SaveGames/Slot1.damaged-")) << *Capture.Text();
}

TEST_F(FSaveSlotsTest, AMissingSlotIsQuietAndAValidOneLoads)
{
    FScopedLogCapture Capture;
    ESaveSlotState State = ESaveSlotState::Loaded;
    EXPECT_EQ(FSaveGameSlots::LoadGameFromSlot(SlotName, 0, UTestMarkerSaveGame::StaticClass(), &State),
              nullptr);
    // Missing is kept apart from Unreadable, because an empty slot is normal on a first start and
    // must not log a warning.
    EXPECT_EQ(State, ESaveSlotState::Missing);
    EXPECT_EQ(Capture.CountAtOrAbove(ELogVerbosity::Warning), 0) << *Capture.Text();

    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(7), SlotName, 0));
    // Asks for the base class, so a save of a derived class has to be accepted.
    EXPECT_NE(FSaveGameSlots::LoadGameFromSlot(SlotName, 0, USaveGame::StaticClass(), &State), nullptr);
    EXPECT_EQ(State, ESaveSlotState::Loaded);
}

TEST_F(FSaveSlotsTest, AFolderAtTheSlotPathIsReportedAndMovedAsideBeforeASave)
{
    ASSERT_TRUE(FileSystem->MakeDirectory(SlotFile, true));
    // Existence covers whatever sits at the slot path, even a folder that can never load.
    EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(SlotName, 0));
    {
        FScopedLogCapture Capture;
        ESaveSlotState State = ESaveSlotState::Loaded;
        EXPECT_EQ(FSaveGameSlots::LoadGameFromSlot(SlotName, 0, nullptr, &State), nullptr);
        EXPECT_EQ(State, ESaveSlotState::Unreadable);
        EXPECT_TRUE(Capture.Contains("a folder, not a regular file")) << *Capture.Text();
    }
    // The load moved the first folder away. This second one meets a save with no load before it,
    // so the save has to move it aside by itself.
    ASSERT_TRUE(FileSystem->MakeDirectory(SlotFile, true)) << "another one, made after the load";
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(2), SlotName, 0));
    EXPECT_EQ(LoadedMarker(), 2);
    TArray<FString> Copies;
    // The slot is a regular file again by now, so the directories found are the two that were
    // moved aside.
    FileSystem->FindDirectories(Copies, TEXT("/Saved/SaveGames"));
    EXPECT_EQ(Copies.Num(), 2) << "both folders were kept under damaged names";
}

TEST_F(FSaveSlotsTest, ADamagedSlotThatCannotBeMovedAsideIsNeverOverwritten)
{
    const FString Text = TEXT("not a save");
    const TArray<uint8> Damaged(reinterpret_cast<const uint8*>(*Text), Text.Len());
    ASSERT_TRUE(FileSystem->SaveArrayToFile(Damaged, SlotFile));
    // Fails each Move until ClearFailures(), both the one that puts the damaged file aside and the
    // one that renames a new save over the slot.
    FileSystem->FailOperationsOfKind(EFileOp::Move);
    {
        FScopedLogCapture Capture;
        EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(SlotName, 0), nullptr);
        EXPECT_TRUE(Capture.Contains("could not be moved aside")) << *Capture.Text();
        EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(MakeMarker(1), SlotName, 0));
    }
    TArray<uint8> After;
    // Neither the failed load nor the failed save may have touched the damaged bytes.
    ASSERT_TRUE(FileSystem->LoadFileToArray(After, SlotFile));
    EXPECT_EQ(After, Damaged);

    FileSystem->ClearFailures();
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(1), SlotName, 0))
        << "moved aside first, then saved";
    EXPECT_EQ(LoadedMarker(), 1);
    TArray<FString> Copies;
    FileSystem->FindFiles(Copies, TEXT("/Saved/SaveGames"), TEXT("Slot1.damaged-*.sav"));
    // One copy, made by the last save; the attempts that failed before it must not have left any.
    EXPECT_EQ(Copies.Num(), 1);
}

TEST_F(FSaveSlotsTest, OversizedSlotFilesAreRefusedWithoutReadingThem)
{
    TArray<uint8> Huge;
    // One byte over the limit. Zeros will do, since the content must not be looked at.
    Huge.SetNumZeroed(static_cast<int32>(SaveGameFormat::MaxFileBytes + 1));
    ASSERT_TRUE(FileSystem->SaveArrayToFile(Huge, SlotFile));
    // Forgets the write above, so the log holds just what the load does.
    FileSystem->ResetOperations();
    FScopedLogCapture Capture;

    EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(SlotName, 0), nullptr);

    // The load may do other operations, such as the move aside, so the test looks for reads
    // instead of expecting an empty log.
    for (const FMemoryFileSystem::FOperation& Operation : FileSystem->GetOperationLog())
    {
        EXPECT_NE(Operation.Kind, EFileOp::Read) << "the size is known before any read";
    }
    EXPECT_TRUE(Capture.Contains("the file is too large"));
    EXPECT_FALSE(FileSystem->FileExists(SlotFile)) << "moved aside";
}

TEST_F(FSaveSlotsTest, AFailedFolderFlushAfterTheRenameSaysTheNewSaveIsInPlace)
{
    Install(/*OldMarker=*/1);
    // The folder flush is the last step of a save, after the rename, so when it fails the slot
    // already holds the new file.
    FileSystem->FailOperationsOfKind(EFileOp::FlushDirectory);
    FScopedLogCapture Capture;

    // False means that the save is not known to be durable, not that nothing changed: the load
    // below finds marker 2, not 1.
    EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(MakeMarker(2), SlotName, 0));

    FileSystem->ClearFailures();
    EXPECT_EQ(LoadedMarker(), 2);
    EXPECT_FALSE(Capture.Contains("the previous save is kept")) << *Capture.Text();
    EXPECT_TRUE(Capture.Contains("the new save is in place but may not survive a power cut"))
        << *Capture.Text();
}

TEST_F(FSaveSlotsTest, WritesGoThroughAFlushedTemporaryFileRenamedOverTheSlot)
{
    Install(/*OldMarker=*/1);
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(2), SlotName, 0));

    TArray<FString> Steps;
    for (const FMemoryFileSystem::FOperation& Operation : FileSystem->GetOperationLog())
    {
        Steps.Add(FString::Printf("%s %s", LexToString(Operation.Kind), *Operation.Path));
    }
    // The order is what protects the slot. Flushing the file before the rename keeps the slot name
    // from ever leading to unflushed bytes, and flushing the folder afterwards makes the rename
    // itself durable. A Move is logged under its destination, hence SlotFile in the third step.
    // The comparison is exact, so an added operation fails it too.
    const TArray<FString> Expected = {
        FString::Printf("%s %s", LexToString(EFileOp::Write), TempFile),
        FString::Printf("%s %s", LexToString(EFileOp::FlushFile), TempFile),
        FString::Printf("%s %s", LexToString(EFileOp::Move), SlotFile),
        FString::Printf("%s /Saved/SaveGames", LexToString(EFileOp::FlushDirectory)),
    };
    EXPECT_EQ(Steps, Expected);
}

// The crash tests' seam runs once per write, with the new save flushed in the temporary file and
// the old one still in the slot; a process that dies there (nothing after the seam happens) leaves
// the old save, and the next start removes the temporary file. Without the seam nothing is called.
TEST_F(FSaveSlotsTest, TheBeforeRenameHookRunsBetweenTheFlushedTemporaryFileAndTheRename)
{
    struct FSeen
    {
        TArray<FString> Slots;
        bool bTempFlushed = false;
        bool bSlotUntouched = false;
        bool bDie = false;
    };
    // The hook captures nothing and reaches its state through these statics. They outlive the test
    // body, so they are set anew before use.
    static FSeen Seen;
    static FMemoryFileSystem* Files = nullptr;
    static TArray<uint8> OldBytes;
    Seen = FSeen();
    Install(/*OldMarker=*/1);
    // Taken after Install(), which replaces the file system; an earlier pointer would dangle.
    Files = FileSystem.get();
    ASSERT_TRUE(FileSystem->LoadFileToArray(OldBytes, SlotFile));
    FSaveGameSlots::SetBeforeRenameHook(
        [](const FString& Slot)
        {
            Seen.Slots.Add(Slot);
            // The log is taken before the slot is read, because that read is an operation too and
            // could become the last entry.
            const TArray<FMemoryFileSystem::FOperation> Log = Files->GetOperationLog();
            Seen.bTempFlushed = !Log.IsEmpty() && Log.Last().Kind == EFileOp::FlushFile && Log.Last().Path == TempFile;
            TArray<uint8> Now;
            Seen.bSlotUntouched = Files->LoadFileToArray(Now, SlotFile) && Now == OldBytes;
            if (Seen.bDie)
            {
                // Set from inside the hook, so the write and flush of the temporary file have
                // succeeded while the rename and the clean-up fail.
                Files->SetFailurePredicate([](const FMemoryFileSystem::FOperation&) { return true; });
            }
        });
    // Clears the hook on every way out, a failed ASSERT included. A hook left behind would use
    // Files after its file system is gone.
    struct FHookReset
    {
        ~FHookReset() { FSaveGameSlots::SetBeforeRenameHook(nullptr); }
    } HookReset;

    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(2), SlotName, 0));
    // A single entry shows that the hook ran once, and that it gets the slot name and not the
    // path.
    EXPECT_EQ(Seen.Slots, TArray<FString>({TEXT("Slot1")}));
    EXPECT_TRUE(Seen.bTempFlushed);
    EXPECT_TRUE(Seen.bSlotUntouched);
    EXPECT_EQ(LoadedMarker(), 2);

    // The process dies at the seam: nothing after it happens, and what it wrote stays on disk.
    ASSERT_TRUE(FileSystem->LoadFileToArray(OldBytes, SlotFile));
    Seen.bDie = true;
    EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(MakeMarker(3), SlotName, 0));
    FileSystem->ClearFailures();
    EXPECT_EQ(LoadedMarker(), 2);
    // The clean-up failed along with the rest, so the file stays until RemoveStaleTempFiles()
    // takes it; that call answers how many files it removed.
    EXPECT_TRUE(FileSystem->FileExists(TempFile));
    EXPECT_EQ(FSaveGameSlots::RemoveStaleTempFiles(), 1);
    EXPECT_FALSE(FileSystem->FileExists(TempFile));

    FSaveGameSlots::SetBeforeRenameHook(nullptr);
    Seen.Slots.Reset();
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(4), SlotName, 0));
    EXPECT_TRUE(Seen.Slots.IsEmpty());
    EXPECT_EQ(LoadedMarker(), 4);
}

// A failure at each file operation of a save in turn, with and without an old save in the slot:
// the slot then holds the old or the new save and nothing damaged, and success is reported only
// when the new save survives a crash.
TEST_F(FSaveSlotsTest, AFailureAtAnyStepKeepsTheOldSaveAndSuccessMeansDurable)
{
    constexpr int32 OldMarker = 10;
    constexpr int32 NewMarker = 20;
    for (const bool bWithOldSave : {true, false})
    {
        bool bSucceeded = false;
        // Moves the failure one operation further each round until the save gets through. A save
        // over an old one takes four operations (write, file flush, move, folder flush), so a
        // failure set for operation 5 hits nothing and ends the loop.
        for (int32 FailAt = 1; !bSucceeded; ++FailAt)
        {
            // Ends the test if no round succeeds; the loop has no other bound.
            ASSERT_LT(FailAt, 100) << "the save never succeeded";
            // Each round needs a fresh file system, or the number would not mean the same step
            // every time.
            Install(bWithOldSave ? OldMarker : INDEX_NONE);
            const int32 Before = bWithOldSave ? OldMarker : INDEX_NONE;
            FileSystem->FailAtOperation(FailAt);
            bSucceeded = UGameplayStatics::SaveGameToSlot(MakeMarker(NewMarker), SlotName, 0);
            FileSystem->ClearFailures();
            SCOPED_TRACE(
                FString::Printf("old save %d, failure at operation %d", bWithOldSave, FailAt).ToStdString());

            const int32 Now = LoadedMarker();
            // Before is INDEX_NONE without an old save, so a slot that is still empty counts as
            // unchanged.
            EXPECT_TRUE(Now == Before || Now == NewMarker) << "slot holds " << Now;
            if (!bSucceeded)
            {
                const bool bTempMayStay = FileSystem->GetOperationLog().Last().Kind == EFileOp::Delete;
                EXPECT_TRUE(!FileSystem->FileExists(TempFile) || bTempMayStay)
                    << "temporary file left behind";
            }
            // Drops what was not flushed. After a success only 20 will do; after a failure 10 or
            // 20 may be there, as a failed folder flush comes after the rename.
            FileSystem->SimulateCrash();
            const int32 AfterCrash = LoadedMarker();
            if (bSucceeded)
            {
                EXPECT_EQ(AfterCrash, NewMarker) << "success was reported before the save was durable";
            }
            else
            {
                EXPECT_TRUE(AfterCrash == Before || AfterCrash == NewMarker) << "slot holds " << AfterCrash;
            }
        }
    }
}

// The same with torn writes and two failures in one run, and with a crash at each operation
// that lets nothing after it happen (no clean-up): the slot then holds the old save or the new
// one, never something unreadable, and the next save succeeds.
TEST_F(FSaveSlotsTest, TornWritesTwoFailuresAndCrashesWithoutCleanUpKeepOldOrNewSave)
{
    constexpr int32 OldMarker = 10;
    constexpr int32 NewMarker = 20;
    constexpr int32 MaxOperations = 8;
    // The common end of each run. Failures and torn writes are switched off first, so that the
    // load and the next save show the state left behind and not new disturbances.
    auto Check = [this](const std::string& Trace)
    {
        SCOPED_TRACE(Trace);
        FileSystem->ClearFailures();
        FileSystem->SetTornWrites(false);
        FileSystem->SimulateCrash();
        const int32 Now = LoadedMarker();
        EXPECT_TRUE(Now == OldMarker || Now == NewMarker) << "slot holds " << Now;
        // The load above moves an unreadable slot aside, so a damaged copy here is the trace of
        // one.
        TArray<FString> Damaged;
        FileSystem->FindFiles(Damaged, TEXT("/Saved/SaveGames"), TEXT("*.damaged-*"));
        EXPECT_TRUE(Damaged.IsEmpty()) << "a crash left an unreadable slot";
        // Marker 21 cannot be mistaken for a 20 already in the slot.
        EXPECT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(NewMarker + 1), SlotName, 0));
        EXPECT_EQ(LoadedMarker(), NewMarker + 1);
    };
    for (int32 First = 1; First <= MaxOperations; ++First)
    {
        // Second starts after First, so each pair is tried once: 8 + 7 + ... + 1 = 36 runs.
        for (int32 Second = First + 1; Second <= MaxOperations + 1; ++Second)
        {
            Install(OldMarker);
            FileSystem->SetTornWrites(true);
            FileSystem->SetFailurePredicate(
                [First, Second](const FMemoryFileSystem::FOperation& Operation)
                { return Operation.Number == First || Operation.Number == Second; });
            // The results are ignored because either save may fail. An undisturbed save uses four
            // operations, so higher numbers reach into the second save, which starts from whatever
            // the first one left.
            UGameplayStatics::SaveGameToSlot(MakeMarker(NewMarker), SlotName, 0);
            UGameplayStatics::SaveGameToSlot(MakeMarker(NewMarker), SlotName, 0);
            Check("failures at " + std::to_string(First) + " and " + std::to_string(Second));
        }
    }
    for (int32 CrashAt = 1; CrashAt <= MaxOperations; ++CrashAt)
    {
        Install(OldMarker);
        FileSystem->SetTornWrites(true);
        // With CrashAt 3 the temporary file is written and flushed, then the rename and whatever
        // follows fail. A number above 4 leaves the save undisturbed.
        FileSystem->SetFailurePredicate([CrashAt](const FMemoryFileSystem::FOperation& Operation)
                                        { return Operation.Number >= CrashAt; });
        UGameplayStatics::SaveGameToSlot(MakeMarker(NewMarker), SlotName, 0);
        Check("crash at " + std::to_string(CrashAt));
    }
}

TEST_F(FSaveSlotsTest, AsyncSaveAndLoadCallBackOnTheGameThreadQueue)
{
    TArray<FString> Events;
    FAsyncSaveGameToSlotDelegate OnSaved;
    OnSaved.BindLambda([&Events](const FString& Slot, const int32 User, bool bSuccess)
                       { Events.Add(FString::Printf("saved %s %d %d", *Slot, User, bSuccess)); });
    UGameplayStatics::AsyncSaveGameToSlot(MakeMarker(8), SlotName, 0, OnSaved);
    EXPECT_TRUE(Events.IsEmpty()) << "completion waits for the game thread's queue";
    EXPECT_EQ(FinishAsyncWork(), 1);

    FAsyncLoadGameFromSlotDelegate OnLoaded;
    OnLoaded.BindLambda(
        [&Events](const FString& Slot, const int32 User, USaveGame* Loaded)
        {
            const auto* Marker = Cast<UTestMarkerSaveGame>(Loaded);
            // A load that gives no marker save is written down as -1.
            Events.Add(FString::Printf("loaded %s %d %d", *Slot, User, Marker ? Marker->Marker : -1));
        });
    UGameplayStatics::AsyncLoadGameFromSlot(SlotName, 0, OnLoaded);
    UGameplayStatics::AsyncLoadGameFromSlot(TEXT("Missing"), 0, OnLoaded);
    UGameplayStatics::AsyncSaveGameToSlot(MakeMarker(9), TEXT("../Bad"), 0, OnSaved);
    // Still just the first save's event: even the refused name "../Bad" must report through the
    // queue and not from within the call.
    EXPECT_EQ(Events.Num(), 1);
    FinishAsyncWork();

    ASSERT_EQ(Events.Num(), 4);
    EXPECT_STREQ(*Events[0], "saved Slot1 0 1");
    // Looked up by content, since the test does not fix the order in which the three later calls
    // complete.
    EXPECT_TRUE(Events.Contains(FString("loaded Slot1 0 8")));
    EXPECT_TRUE(Events.Contains(FString("loaded Missing 0 -1")));
    EXPECT_TRUE(Events.Contains(FString("saved ../Bad 0 0")));
}

TEST_F(FSaveSlotsTest, AsyncSaveReportsAFailedWrite)
{
    // The write gets as far as the rename, and the failure then has to travel through the pool and
    // the queue to the callback.
    FileSystem->FailOperationsOfKind(EFileOp::Move);
    // Both start opposite to what is expected, so a callback that never runs is noticed.
    bool bReported = false;
    bool bResult = true;
    FSaveGameSlots::AsyncSaveGameToSlot(MakeMarker(1), SlotName, 0,
                                        [&](const FString&, int32, bool bSuccess)
                                        {
                                            bReported = true;
                                            bResult = bSuccess;
                                        });
    FinishAsyncWork();
    EXPECT_TRUE(bReported);
    EXPECT_FALSE(bResult);
    EXPECT_FALSE(FileSystem->FileExists(SlotFile));
    EXPECT_FALSE(FileSystem->FileExists(TempFile));
}
} // namespace

namespace
{
// A save folder on the real disk in a fresh temporary folder, for what only a real disk has:
// links, FIFOs.
class FSaveSlotsOnDiskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char Template[] = "/tmp/SaveSlotsOnDisk.XXXXXX";
        const char* Made = ::mkdtemp(Template);
        ASSERT_NE(Made, nullptr);
        Root = FString(Made);
        FPaths::SetSavedDir(Root + TEXT("/Saved/"));
        Folder = Root + TEXT("/Saved/SaveGames");
        // Made up front because the tests put links and other entries here directly, before any
        // save could have created the folder.
        std::filesystem::create_directories(Folder.ToStdString());
        SlotPath = Folder + TEXT("/Slot1.sav");
    }

    void TearDown() override
    {
        FPaths::SetSavedDir(FString());
        std::error_code Error;
        // With an error code this overload reports a failure instead of throwing, and it removes
        // links without following them.
        std::filesystem::remove_all(Root.ToStdString(), Error);
    }

    // Follows links, and gives an empty string when the file cannot be opened.
    static std::string ReadText(const FString& Path)
    {
        std::ifstream Stream(Path.ToStdString());
        return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
    }

    FString Root;
    FString Folder;
    FString SlotPath;
};

TEST_F(FSaveSlotsOnDiskTest, NonFilesAndStrayLinksAtTheSlotPathAreReportedAndMovedAside)
{
    // Beside the Saved folder, so outside the save folder but still inside what TearDown()
    // removes.
    const FString Outside = Root + TEXT("/outside.sav");
    struct FCase
    {
        const char* Name;
        // Needs a free Path. The load in each round moves the entry away, which frees the path for
        // the next case.
        std::function<void(const std::string& Path)> Make;
        const char* Reason;
    };
    const FCase Cases[] = {
        {"folder", [](const std::string& Path) { std::filesystem::create_directory(Path); }, "a folder"},
        {"FIFO", [](const std::string& Path) { ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0); },
         "a special file"},
        {"dangling link",
         [this](const std::string& Path)
         { std::filesystem::create_symlink((Root + "/nowhere").ToStdString(), Path); },
         "leads nowhere"},
        {"link outside the folder",
         [&](const std::string& Path)
         {
             // Puts a valid save behind the link, so its place outside the folder is the only
             // reason left to refuse it.
             ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(9), SlotName, 0));
             std::filesystem::rename(SlotPath.ToStdString(), Outside.ToStdString());
             std::filesystem::create_symlink(Outside.ToStdString(), Path);
         },
         "leads outside the save folder"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Case.Make(SlotPath.ToStdString());
        // Starts after Make, so messages of the save made there are not captured.
        FScopedLogCapture Capture;
        ESaveSlotState State = ESaveSlotState::Loaded;
        EXPECT_EQ(FSaveGameSlots::LoadGameFromSlot(SlotName, 0, nullptr, &State), nullptr);
        EXPECT_EQ(State, ESaveSlotState::Unreadable);
        EXPECT_TRUE(Capture.Contains("Slot \"Slot1\" holds no valid save")) << *Capture.Text();
        EXPECT_TRUE(Capture.Contains(Case.Reason)) << *Capture.Text();
        EXPECT_TRUE(Capture.Contains("moved to " + Folder + "/Slot1.damaged-")) << *Capture.Text();
        // symlink_status looks at the entry itself. A check that follows links would report a
        // dangling link as not found even if it were still there.
        EXPECT_FALSE(std::filesystem::symlink_status(SlotPath.ToStdString()).type() !=
                     std::filesystem::file_type::not_found);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(Outside.ToStdString())) << "a link's target is left alone";
}

TEST_F(FSaveSlotsOnDiskTest, ALinkInsideTheSaveFolderIsFollowed)
{
    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(4), TEXT("Other"), 0));
    // A relative target is resolved from the folder that holds the link, so this leads to the
    // Other.sav beside it.
    std::filesystem::create_symlink("Other.sav", SlotPath.ToStdString());
    EXPECT_EQ(LoadedMarker(), 4);
}

TEST_F(FSaveSlotsOnDiskTest, ALinkPlantedAtTheTemporaryFileNeverRedirectsTheSave)
{
    const FString Target = Root + TEXT("/victim.txt");
    {
        std::ofstream(Target.ToStdString()) << "keep me";
    }
    // Opening the temporary path for writing in the ordinary way would follow this link and
    // overwrite victim.txt.
    std::filesystem::create_symlink(Target.ToStdString(), (SlotPath + TEXT(".tmp")).ToStdString());

    ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeMarker(6), SlotName, 0));

    EXPECT_EQ(ReadText(Target), "keep me");
    EXPECT_EQ(LoadedMarker(), 6);
    // Looks at the slot without following links: it must be a file of its own, not the planted
    // link renamed into place.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(SlotPath.ToStdString())));
}
} // namespace
