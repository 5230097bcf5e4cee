/*
 * Checks how ini text becomes configuration values and how changed values get back to disk. Text
 * from a default file and a saved override is combined into sections, typed getters read the
 * result, and setters mark a configuration dirty until a flush writes the override. The convention
 * and typed-read tests pass their text in directly. The file tests run on an in-memory file system
 * under a fixed project root, which is process-wide state that the fixture has to restore. Quoting
 * is tested on its own at the end as a round trip.
 */
#include "Misc/ConfigCacheIni.h"

#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"

#include "../Containers/ContainerTestPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// ---- Ini conventions: text of the default file and the saved override -> values of one key ----

struct FConventionCase
{
    const char* Name;
    const char* DefaultText;
    const char* SavedText;
    // Whether GetArray finds the key, which is not the same as having values: a cleared key is
    // found with an empty array, while a missing key or section is not found.
    bool bExpectKey;
    std::vector<std::string> Expected;
};

// Within one file a repeated plain key adds a value, but the first plain key in the override
// discards what the default gave: default a with override c, d gives c, d. +Key adds only when the
// exact value is absent, so a, b, a gives a, b, yet A and a are both kept. .Key adds without that
// check, and -Key removes every equal value, so a, b, a minus a leaves b.
const FConventionCase ConventionCases[] = {
    {"plain key", "[S]\nKey=1\n", "", true, {"1"}},
    {"repeated key adds a value", "[S]\nKey=a\nKey=b\n", "", true, {"a", "b"}},
    {"+Key appends unique values", "[S]\n+Key=a\n+Key=b\n+Key=a\n", "", true, {"a", "b"}},
    {"+Key compares exactly", "[S]\n+Key=A\n+Key=a\n", "", true, {"A", "a"}},
    {".Key appends duplicates", "[S]\n.Key=a\n.Key=a\n", "", true, {"a", "a"}},
    {"-Key removes the value", "[S]\nKey=a\nKey=b\nKey=a\n-Key=a\n", "", true, {"b"}},
    {"-Key of an absent value changes nothing", "[S]\nKey=a\n-Key=z\n", "", true, {"a"}},
    {"!Key clears", "[S]\nKey=a\nKey=b\n!Key\n", "", true, {}},
    {"!Key=ClearArray clears", "[S]\nKey=a\n!Key=ClearArray\n", "", true, {}},
    {"override replaces the default's values", "[S]\nKey=a\nKey=b\n", "[S]\nKey=c\n", true, {"c"}},
    {"override repeated key adds", "[S]\nKey=a\n", "[S]\nKey=c\nKey=d\n", true, {"c", "d"}},
    {"override +Key appends to the default", "[S]\n+Key=a\n", "[S]\n+Key=b\n", true, {"a", "b"}},
    {"override +Key keeps values unique", "[S]\n+Key=a\n", "[S]\n+Key=a\n", true, {"a"}},
    {"override -Key removes a default value", "[S]\nKey=a\nKey=b\n", "[S]\n-Key=a\n", true, {"b"}},
    {"override clears then appends", "[S]\nKey=a\n", "[S]\n!Key=ClearArray\n+Key=c\n", true, {"c"}},
    {"override of another key keeps this one", "[S]\nKey=a\n", "[S]\nOther=x\n", true, {"a"}},
    {"quoted value loses its quotes", "[S]\nKey=\"  spaced out \"\n", "", true, {"  spaced out "}},
    {"quoted value escapes", "[S]\nKey=\"say \\\"hi\\\" \\\\o/\"\n", "", true, {"say \"hi\" \\o/"}},
    {"unquoted backslashes stay", "[S]\nKey=C:\\new\\Folder\n", "", true, {"C:\\new\\Folder"}},
    {"struct value stays raw",
     "[S]\nKey=(A=1,B=\"x\",C=(X=1,Y=2))\n",
     "",
     true,
     {"(A=1,B=\"x\",C=(X=1,Y=2))"}},
    {"comments and blank lines", "; Key=no\n[S]\n# Key=no\n\n   ; Key=no\nKey=yes\n", "", true, {"yes"}},
    {"value with '=' inside", "[S]\nKey=a=b=c\n", "", true, {"a=b=c"}},
    {"whitespace around key and value", "[S]\n   Key   =   v w   \n", "", true, {"v w"}},
    {"empty value", "[S]\nKey=\n", "", true, {""}},
    {"CRLF line ends and BOM", "\xEF\xBB\xBF[S]\r\nKey=crlf\r\n", "", true, {"crlf"}},
    {"section names and keys ignore case", "[s]\nkey=1\n[S]\nKEY=2\n", "", true, {"1", "2"}},
    {"a section seen twice merges", "[S]\nKey=a\n[T]\nKey=t\n[S]\nKey=b\n", "", true, {"a", "b"}},
    {"missing key", "[S]\nOther=1\n", "", false, {}},
    {"missing section", "[T]\nKey=1\n", "", false, {}},
    {"empty files", "", "", false, {}},
};

TEST(ConfigConventions, EachLineFormGivesTheEngineValues)
{
    for (const FConventionCase& Case : ConventionCases)
    {
        SCOPED_TRACE(Case.Name);
        FConfigCacheIni Config;
        ASSERT_TRUE(Config.LoadConfigFromString("Game", Case.DefaultText, Case.SavedText));

        // The placeholder tells the two empty outcomes apart: a missing key must leave it in the
        // array, while a cleared key must remove it.
        TArray<FString> Values = {"unchanged"};
        EXPECT_EQ(Config.GetArray("S", "Key", Values, "Game"), Case.bExpectKey);
        EXPECT_EQ(ToStd(Values), Case.bExpectKey ? Case.Expected : std::vector<std::string>{"unchanged"});

        FString First = "unchanged";
        // GetString returns the first value, so a, b reads as a. A cleared key has no first value,
        // so GetString returns false where GetArray returned true, and the output stays as it was.
        const bool bHasValue = !Case.Expected.empty();
        EXPECT_EQ(Config.GetString("S", "Key", First, "Game"), bHasValue);
        EXPECT_EQ(First.ToStdString(), bHasValue ? Case.Expected.front() : "unchanged");
    }
}

// Hundreds of thousands of array lines (a hand-grown slot list, a hostile override) load in
// one pass: adding checks a hash of the values, not every earlier one, and removing drops every
// copy at once, with the order of what stays kept.
TEST(ConfigConventions, LongArraysAddAndRemoveInOrderWithoutRescanning)
{
    constexpr int32 Count = 300000;
    std::string Text = "[S]\n";
    // Up to 300000 an add line is at most 16 characters long. Two of them and a third of a removal
    // line come to about 38 characters for one index, so 40 avoids regrowing the string.
    Text.reserve(Count * 40);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        Text += "+Key=Slot" + std::to_string(Index) + "\n";
        // Index / 2 is never above Index, so its value was added in this round or an earlier one.
        Text += "+Key=Slot" + std::to_string(Index / 2) + "\n"; // already there: ignored
    }
    for (int32 Index = 0; Index < Count; Index += 3)
    {
        Text += "-Key=Slot" + std::to_string(Index) + "\n";
    }
    Text += "+Key=Slot0\n.Key=Slot1\n"; // removed, so added again at the end; a plain add repeats
    FConfigCacheIni Config;
    ASSERT_TRUE(Config.LoadConfigFromString("Game", FString(Text)));

    TArray<FString> Values;
    ASSERT_TRUE(Config.GetArray("S", "Key", Values, "Game"));
    // Removing every third slot from 0 on takes (300000 + 2) / 3 = 100000 values, with the
    // division rounded up so that Slot0 counts. The two lines at the end add two more, which gives
    // 200002.
    ASSERT_EQ(Values.Num(), Count - (Count + 2) / 3 + 2);
    EXPECT_EQ(Values[0], "Slot1");
    EXPECT_EQ(Values[1], "Slot2");
    EXPECT_EQ(Values[2], "Slot4");
    // 299999 is not a multiple of 3, so the last slot survives and stands just before the two
    // values added at the end.
    EXPECT_EQ(Values[Values.Num() - 3], FString::Printf("Slot%d", Count - 1));
    EXPECT_EQ(Values[Values.Num() - 2], "Slot0");
    EXPECT_EQ(Values.Last(), "Slot1");
}

TEST(ConfigConventions, SectionsMayBeClassPaths)
{
    FConfigCacheIni Config;
    Config.LoadConfigFromString("Game",
                                "[/Script/EngineSettings.GeneralProjectSettings]\nProjectVersion=1.2.3\n"
                                "[/Script/Production.ConfigGame]\nLoadingGateFailsafeTime=120.0\n");
    FString Version;
    EXPECT_TRUE(Config.GetString("/Script/EngineSettings.GeneralProjectSettings", "ProjectVersion", Version,
                                 GGameIni));
    EXPECT_EQ(Version.ToStdString(), "1.2.3");
    float Failsafe = 0.0f;
    // Section and key are written in lower case here and still match, even for a class path.
    EXPECT_TRUE(
        Config.GetFloat("/script/production.configgame", "loadinggatefailsafetime", Failsafe, GGameIni));
    EXPECT_FLOAT_EQ(Failsafe, 120.0f);
}

TEST(ConfigConventions, MalformedLinesAreReportedWithFileAndLineAndTheRestIsRead)
{
    const char* Text = "[S]\n"                  // 1
                       "Good1=1\n"              // 2
                       "just some words\n"      // 3
                       "=no key\n"              // 4
                       "  +  = no key either\n" // 5
                       "++Key=1\n"              // 6
                       "[Broken\n"              // 7
                       "Skipped=1\n"            // 8
                       "[]\n"                   // 9
                       "AlsoSkipped=1\n"        // 10
                       "[S]\n"                  // 11
                       "-Key\n"                 // 12
                       "Good2=2\n";             // 13
    FScopedLogCapture Capture;
    FConfigFile File;
    EXPECT_EQ(File.CombineFromBuffer(Text, "Config/DefaultGame.ini"), 7);

    // A '-Key' without '=' is reported as an unreadable line, while '!Key' is accepted in that
    // short form, because clearing needs no value and removing does.
    const char* Expected[] = {
        "Config/DefaultGame.ini:3: expected [Section], a comment or Key=Value",
        "Config/DefaultGame.ini:4: empty key",
        "Config/DefaultGame.ini:5: empty key",
        "Config/DefaultGame.ini:6: key '+Key' starts with a reserved character",
        "Config/DefaultGame.ini:7: section header does not end with ']'",
        "Config/DefaultGame.ini:9: empty section name",
        "Config/DefaultGame.ini:12: expected [Section], a comment or Key=Value",
    };
    for (const char* Message : Expected)
    {
        EXPECT_TRUE(Capture.Contains(FString("LogConfig: Warning: ") + Message)) << Message << "\n"
                                                                                 << *Capture.Text();
    }
    EXPECT_EQ(Capture.CountAtOrAbove(ELogVerbosity::Warning), 7);

    const FConfigSection* Section = File.FindSection("S");
    ASSERT_NE(Section, nullptr);
    EXPECT_NE(Section->FindFirstValue("Good1"), nullptr);
    EXPECT_NE(Section->FindFirstValue("Good2"), nullptr);
    EXPECT_EQ(Section->FindKey("Skipped"), nullptr);
    EXPECT_EQ(Section->FindKey("AlsoSkipped"), nullptr);
    // The second [S] reopens the first section, and the two bad headers create none.
    EXPECT_EQ(File.NumSections(), 1);
}

TEST(ConfigConventions, KeyBeforeAnySectionIsReported)
{
    FScopedLogCapture Capture;
    FConfigFile File;
    // Unlike a key after a bad header, a key before the first header has no earlier warning that
    // explains its loss, so it is reported itself.
    EXPECT_EQ(File.CombineFromBuffer("Orphan=1\n[S]\nKey=1\n", "Game.ini"), 1);
    EXPECT_TRUE(Capture.Contains("Game.ini:1: key 'Orphan' is outside of any section"));
    EXPECT_NE(File.FindSection("S")->FindFirstValue("Key"), nullptr);
}

// ---- Typed reads ----

class ConfigReads : public testing::Test
{
protected:
    void SetUp() override
    {
        Config.LoadConfigFromString("Game",
                                    "[Numbers]\n"
                                    "Int=42\n"
                                    "Negative=-7\n"
                                    "Hex=0x10\n"
                                    "Big=9000000000\n"
                                    "Float=0.25\n"
                                    "FloatSuffix=1.5f\n"
                                    "QuotedInt=\"12\"\n"
                                    "Word=abc\n"
                                    "[Bools]\n"
                                    "A=True\nB=false\nC=YES\nD=no\nE=On\nF=off\nG=1\nH=0\nI=2\nJ=maybe\n");
    }

    // Loaded afresh for each test, as the test framework builds a new fixture object for every
    // one.
    FConfigCacheIni Config;
};

TEST_F(ConfigReads, NumbersParseOrLeaveTheOutputUnchanged)
{
    struct FCase
    {
        const char* Key;
        bool bInt;
        int32 Int;
    };
    // Big is above the int32 maximum of 2147483647, so GetInt has to fail instead of wrapping, and
    // GetInt64 reads it further down. Float fails instead of being cut to 0. Hex 0x10 gives 16,
    // and the quotes around 12 are gone before the number is parsed.
    const FCase Cases[] = {
        {"Int", true, 42},   {"Negative", true, -7},  {"Hex", true, 16},  {"Big", false, 0},
        {"Float", false, 0}, {"QuotedInt", true, 12}, {"Word", false, 0}, {"Missing", false, 0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Key);
        // 1234 is none of the expected numbers, so a failed read that still writes its output
        // shows up.
        int32 Value = 1234;
        EXPECT_EQ(Config.GetInt("Numbers", Case.Key, Value, "Game"), Case.bInt);
        EXPECT_EQ(Value, Case.bInt ? Case.Int : 1234);
    }

    int64 Big = 0;
    EXPECT_TRUE(Config.GetInt64("Numbers", "Big", Big, "Game"));
    EXPECT_EQ(Big, 9000000000LL);
    float Float = 0.0f;
    EXPECT_TRUE(Config.GetFloat("Numbers", "FloatSuffix", Float, "Game"));
    EXPECT_FLOAT_EQ(Float, 1.5f);
    double Double = 0.0;
    EXPECT_TRUE(Config.GetDouble("Numbers", "Float", Double, "Game"));
    EXPECT_DOUBLE_EQ(Double, 0.25);
}

TEST_F(ConfigReads, UnparsableValueIsReportedWithItsPlace)
{
    FScopedLogCapture Capture;
    float Value = 3.0f;
    EXPECT_FALSE(Config.GetFloat("Numbers", "Word", Value, "Game"));
    // An exact comparison is right here, since a failed read must not touch the variable at all.
    EXPECT_EQ(Value, 3.0f);
    EXPECT_TRUE(Capture.Contains("Game: [Numbers] Word: 'abc' is not a number"));
}

TEST_F(ConfigReads, BoolsAcceptTheEngineSpellings)
{
    struct FCase
    {
        const char* Key;
        bool bParsed;
        bool bValue;
    };
    const FCase Cases[] = {
        {"A", true, true},  {"B", true, false}, {"C", true, true},  {"D", true, false}, {"E", true, true},
        {"F", true, false}, {"G", true, true},  {"H", true, false}, {"I", true, true},  {"J", false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Key);
        // With a single starting value, a result equal to it could not be told from an untouched
        // output. For J=maybe the read fails, and false must stay false just as true must stay
        // true.
        for (const bool bInitial : {false, true})
        {
            bool bValue = bInitial;
            EXPECT_EQ(Config.GetBool("Bools", Case.Key, bValue, "Game"), Case.bParsed);
            EXPECT_EQ(bValue, Case.bParsed ? Case.bValue : bInitial);
        }
    }
}

TEST_F(ConfigReads, SectionsAreListedInOrder)
{
    TArray<FString> Names;
    EXPECT_TRUE(Config.GetSectionNames("Game", Names));
    EXPECT_EQ(ToStd(Names), (std::vector<std::string>{"Numbers", "Bools"}));
    EXPECT_TRUE(Config.DoesSectionExist("bools", "Game"));
    EXPECT_FALSE(Config.DoesSectionExist("Strings", "Game"));

    TArray<FString> Lines;
    EXPECT_TRUE(Config.GetSection("Numbers", Lines, "Game"));
    // GetSection gives one Key=Value line for each of the eight keys, with the quotes of QuotedInt
    // still in place, although the typed getters read that value without them.
    ASSERT_EQ(Lines.Num(), 8);
    EXPECT_EQ(Lines[0].ToStdString(), "Int=42");
    EXPECT_EQ(Lines[6].ToStdString(), "QuotedInt=\"12\"");
    EXPECT_FALSE(Config.GetSection("Strings", Lines, "Game"));
}

TEST_F(ConfigReads, UnknownOrInvalidConfigurationNamesReadNothing)
{
    FString Value = "unchanged";
    EXPECT_FALSE(Config.GetString("Numbers", "Int", Value, "Engine"));
    // Capturing starts after the read from "Engine", so the message checked below comes from the
    // name with a path part. Such a name is refused and the output left alone.
    FScopedLogCapture Capture;
    EXPECT_FALSE(Config.GetString("Numbers", "Int", Value, "../Game"));
    EXPECT_EQ(Value.ToStdString(), "unchanged");
    EXPECT_TRUE(Capture.Contains("'../Game' is not a valid configuration name"));
}

// ---- Files: loading, writing, flushing ----

class ConfigFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        // The old root has to be read before it is replaced, because TearDown puts it back. Under
        // the new root the tests expect defaults in /Project/Config and overrides in
        // /Project/Saved/Config.
        PreviousRoot = FPaths::ProjectDir();
        FPaths::SetRoot("/Project/");
        FPaths::SetSavedDir("");
    }

    void TearDown() override
    {
        FPaths::SetRoot(PreviousRoot);
        FPaths::SetSavedDir("");
    }

    void WriteFile(const char* Path, const char* Text)
    {
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this
        // helper: the test is marked as failed, but its body goes on.
        ASSERT_TRUE(FileSystem.SaveStringToFile(Text, Path));
    }

    std::string ReadFile(const char* Path)
    {
        FString Text;
        // The marker keeps a file that does not exist apart from one that is empty.
        return FileSystem.LoadFileToString(Text, Path) ? Text.ToStdString() : "<missing>";
    }

    FMemoryFileSystem FileSystem;
    // Must be declared after FileSystem, which it refers to. Members are built in this order and
    // destroyed in reverse, so the scope ends while the file system still exists.
    FScopedFileSystem ScopedFileSystem{FileSystem};
    FString PreviousRoot;
};

TEST_F(ConfigFiles, SavedOverrideIsLayeredOverTheDefaults)
{
    WriteFile("/Project/Config/DefaultGame.ini", "[S]\nA=default\nB=default\n+List=x\n");
    WriteFile("/Project/Saved/Config/Game.ini", "[S]\nB=saved\n+List=y\n");
    FConfigCacheIni Config;
    ASSERT_TRUE(Config.LoadConfig("Game"));
    FString A;
    FString B;
    TArray<FString> List;
    EXPECT_TRUE(Config.GetString("S", "A", A, "Game"));
    EXPECT_TRUE(Config.GetString("S", "B", B, "Game"));
    EXPECT_TRUE(Config.GetArray("S", "List", List, "Game"));
    EXPECT_EQ(A.ToStdString(), "default");
    EXPECT_EQ(B.ToStdString(), "saved");
    EXPECT_EQ(ToStd(List), (std::vector<std::string>{"x", "y"}));
}

// A saved override that a crash or a disk fault damaged is read as far as it goes and kept as a
// dated copy beside it, with what was wrong logged, before the next flush replaces it.
TEST_F(ConfigFiles, DamagedSavedOverrideIsKeptAsADatedCopyWithWhatWasWrong)
{
    struct FCase
    {
        const char* Name;
        // A std::string and not a char pointer, because one case holds a NUL byte that would end a
        // C string early.
        std::string Bytes;
        const char* Fault;
    };
    // The NUL case passes its length of 14, since building from the pointer alone would stop after
    // the five characters "[S]\nB". In the garbled case the two counted lines are the one without
    // '=' and the header without ']', while B=saved still reads.
    const FCase Cases[] = {
        {"empty", "", "the file is empty"},
        {"truncated", "[S]\nB=sav", "its last line is cut off"},
        {"NUL in a key", std::string("[S]\nB\0x=saved\n", 14), "it holds NUL bytes"},
        {"garbled lines", "[S]\nB=saved\n\x93\xff garbage\n[broken\n", "2 lines do not read"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FString SavedPath = "/Project/Saved/Config/GameUserSettings.ini";
        TArray<uint8> Bytes(reinterpret_cast<const uint8*>(Case.Bytes.data()),
                            static_cast<int32>(Case.Bytes.size()));
        WriteFile("/Project/Config/DefaultGameUserSettings.ini", "[S]\nA=default\n");
        ASSERT_TRUE(FileSystem.SaveArrayToFile(Bytes, SavedPath));
        FScopedLogCapture Capture;
        FConfigCacheIni Config;
        // Damage does not make the load fail: it returns true with what could be read.
        ASSERT_TRUE(Config.LoadConfig("GameUserSettings"));
        TArray<FString> Copies;
        FileSystem.FindFiles(Copies, "/Project/Saved/Config", "GameUserSettings.damaged-*.ini");
        // The date in the copy's name changes from run to run, so the copy is looked up by
        // pattern.
        ASSERT_EQ(Copies.Num(), 1);
        TArray<uint8> Kept;
        ASSERT_TRUE(FileSystem.LoadFileToArray(Kept, "/Project/Saved/Config/" + Copies[0]));
        // The copy must match byte for byte, NUL and non-text bytes included, which is why arrays
        // are compared and not strings.
        EXPECT_EQ(Kept, Bytes);
        EXPECT_TRUE(Capture.Contains("The saved configuration " + SavedPath + " is damaged"));
        EXPECT_TRUE(Capture.Contains(Case.Fault)) << *Capture.Text();
        // What could be read is there, the defaults too.
        FString A;
        EXPECT_TRUE(Config.GetString("S", "A", A, "GameUserSettings"));
        EXPECT_EQ(A.ToStdString(), "default");
        // Removes the copy so that the next case, which uses the same folder, can again expect
        // exactly one.
        ASSERT_TRUE(FileSystem.Delete("/Project/Saved/Config/" + Copies[0]));
    }
    // A whole file is not copied.
    WriteFile("/Project/Saved/Config/GameUserSettings.ini", "[S]\nB=saved\n");
    FConfigCacheIni Config;
    ASSERT_TRUE(Config.LoadConfig("GameUserSettings"));
    TArray<FString> Copies;
    FileSystem.FindFiles(Copies, "/Project/Saved/Config", "*.damaged-*");
    EXPECT_TRUE(Copies.IsEmpty());
}

TEST_F(ConfigFiles, MissingFilesGiveAnEmptyConfiguration)
{
    FConfigCacheIni Config;
    // Missing files are not a failure: the load succeeds and leaves a known configuration with no
    // sections. A name that is not valid is a failure and is logged.
    EXPECT_TRUE(Config.LoadConfig("Input"));
    TArray<FString> Names;
    EXPECT_TRUE(Config.GetSectionNames("Input", Names));
    EXPECT_TRUE(Names.IsEmpty());
    FScopedLogCapture Capture;
    EXPECT_FALSE(Config.LoadConfig("Bad/Name"));
    EXPECT_TRUE(Capture.Contains("'Bad/Name' is not a valid configuration name"));
}

TEST_F(ConfigFiles, ReadsLoadAConfigurationOnFirstUse)
{
    WriteFile("/Project/Config/DefaultEngine.ini", "[/Script/Engine.Engine]\nFrameRate=60\n");
    FConfigCacheIni Config;
    int32 FrameRate = 0;
    // LoadConfig was not called, so this read has to load the default file itself. The check below
    // also shows that configuration names ignore case.
    EXPECT_TRUE(Config.GetInt("/Script/Engine.Engine", "FrameRate", FrameRate, GEngineIni));
    EXPECT_EQ(FrameRate, 60);
    EXPECT_TRUE(Config.IsConfigLoaded("engine"));
}

TEST_F(ConfigFiles, WritesFlushOnlyTheOverrideAndReloadTheSame)
{
    WriteFile("/Project/Config/DefaultGameUserSettings.ini",
              "[Settings]\nUntouched=1\nVolume=0.5\nList=a\nList=b\nGone=x\n[Other]\nKeep=1\n");
    FConfigCacheIni Config;
    ASSERT_TRUE(Config.LoadConfig(GGameUserSettingsIni));
    // Saved as 0.1, the short text that reads back to the same float, and not as the longer
    // decimal expansion of its stored value.
    Config.SetFloat("Settings", "Volume", 0.1f, GGameUserSettingsIni);
    Config.SetInt("Settings", "Slot", -3, GGameUserSettingsIni);
    Config.SetBool("Settings", "bSubtitles", true, GGameUserSettingsIni);
    // Saved plainly, this text would lose its outer blanks and its line break would split it over
    // two lines, so it needs quotes and escapes.
    Config.SetString("Settings", "Name", "  \"Quoted\" C:\\path\nnext line ", GGameUserSettingsIni);
    Config.SetString("Settings", "Struct", "(X=1,Y=\"two\")", GGameUserSettingsIni);
    Config.SetArray("Settings", "List", {"c", "c", "d"}, GGameUserSettingsIni);
    // Gone exists only in the default file, which a flush does not rewrite, so the removal has to
    // be recorded in the override.
    EXPECT_TRUE(Config.RemoveKey("Settings", "Gone", GGameUserSettingsIni));
    EXPECT_FALSE(Config.RemoveKey("Settings", "NeverThere", GGameUserSettingsIni));
    Config.SetDouble("New Section", "Precise", 0.1, GGameUserSettingsIni);
    ASSERT_TRUE(Config.Flush(GGameUserSettingsIni));

    // The file holds only what was set or removed: Untouched and [Other] stay out and keep coming
    // from the defaults. Keys the default knows come first in its order, then new ones in the
    // order they were set. List is written as plain repeated keys, because the first one replaces
    // the default's a, b and the later ones add, so both c values survive where +List would drop
    // the second. Leaving Gone out would bring its default value x back, hence the clearing line.
    EXPECT_EQ(ReadFile("/Project/Saved/Config/GameUserSettings.ini"),
              "[Settings]\n"
              "Volume=0.1\n"
              "List=c\n"
              "List=c\n"
              "List=d\n"
              "!Gone=ClearArray\n"
              "Slot=-3\n"
              "bSubtitles=True\n"
              "Name=\"  \\\"Quoted\\\" C:\\\\path\\nnext line \"\n"
              "Struct=(X=1,Y=\"two\")\n"
              "\n"
              "[New Section]\n"
              "Precise=0.1\n");
    // No temporary file may stay beside the override once the flush has succeeded.
    EXPECT_EQ(ReadFile("/Project/Saved/Config/GameUserSettings.ini.tmp"), "<missing>");

    FConfigCacheIni Reloaded;
    ASSERT_TRUE(Reloaded.LoadConfig(GGameUserSettingsIni));
    // The same checks run on the object that was written to and on one freshly loaded from disk,
    // so a value that is right in memory but saved wrongly is caught.
    for (FConfigCacheIni* Each : {&Config, &Reloaded})
    {
        float Volume = 0.0f;
        int32 Slot = 0;
        bool bSubtitles = false;
        FString Name;
        FString Struct;
        TArray<FString> List;
        // A removed key is still found, as an empty array, so the read has to succeed and also
        // drop this entry.
        TArray<FString> Gone = {"sentinel"};
        double Precise = 0.0;
        int32 Untouched = 0;
        EXPECT_TRUE(Each->GetFloat("Settings", "Volume", Volume, GGameUserSettingsIni));
        EXPECT_TRUE(Each->GetInt("Settings", "Slot", Slot, GGameUserSettingsIni));
        EXPECT_TRUE(Each->GetBool("Settings", "bSubtitles", bSubtitles, GGameUserSettingsIni));
        EXPECT_TRUE(Each->GetString("Settings", "Name", Name, GGameUserSettingsIni));
        EXPECT_TRUE(Each->GetString("Settings", "Struct", Struct, GGameUserSettingsIni));
        EXPECT_TRUE(Each->GetArray("Settings", "List", List, GGameUserSettingsIni));
        EXPECT_TRUE(Each->GetArray("Settings", "Gone", Gone, GGameUserSettingsIni));
        EXPECT_TRUE(Each->GetDouble("New Section", "Precise", Precise, GGameUserSettingsIni));
        EXPECT_TRUE(Each->GetInt("Settings", "Untouched", Untouched, GGameUserSettingsIni));
        // Exact equality is intended: the saved text has to give back the very same float, not one
        // close to it. The same holds for Precise below.
        EXPECT_EQ(Volume, 0.1f);
        EXPECT_EQ(Slot, -3);
        EXPECT_TRUE(bSubtitles);
        EXPECT_EQ(Name.ToStdString(), "  \"Quoted\" C:\\path\nnext line ");
        EXPECT_EQ(Struct.ToStdString(), "(X=1,Y=\"two\")");
        EXPECT_EQ(ToStd(List), (std::vector<std::string>{"c", "c", "d"}));
        EXPECT_TRUE(Gone.IsEmpty());
        EXPECT_EQ(Precise, 0.1);
        EXPECT_EQ(Untouched, 1);
    }
}

TEST_F(ConfigFiles, OverrideKeysFromAnEarlierRunSurviveTheNextFlush)
{
    WriteFile("/Project/Config/DefaultGame.ini", "[S]\nA=1\nB=1\n");
    WriteFile("/Project/Saved/Config/Game.ini", "[S]\nA=2\n");
    FConfigCacheIni Config;
    Config.LoadConfig("Game");
    Config.SetString("S", "C", "3", "Game");
    ASSERT_TRUE(Config.Flush("Game"));
    // A=2 was not set in this run, but the flush rewrites the whole override, so keys loaded from
    // it have to be written again or they would be lost. B was never overridden and stays out.
    EXPECT_EQ(ReadFile("/Project/Saved/Config/Game.ini"), "[S]\nA=2\nC=3\n");
}

TEST_F(ConfigFiles, FlushWithoutChangesWritesNothing)
{
    WriteFile("/Project/Config/DefaultGame.ini", "[S]\nA=1\n");
    FConfigCacheIni Config;
    Config.LoadConfig("Game");
    // Writing the default file and loading it touch the file system too, so the count restarts
    // here and covers the flushes alone.
    FileSystem.ResetOperations();
    EXPECT_TRUE(Config.Flush("Game"));
    // Flushing a configuration that was never loaded succeeds and does not touch the file system.
    EXPECT_TRUE(Config.Flush("NeverLoaded"));
    EXPECT_EQ(FileSystem.GetOperationCount(), 0);
    EXPECT_EQ(ReadFile("/Project/Saved/Config/Game.ini"), "<missing>");
}

TEST_F(ConfigFiles, WritingWhatTheOverrideHoldsLeavesTheFileClean)
{
    WriteFile("/Project/Config/DefaultGame.ini", "[S]\nA=1\nB=1\n");
    WriteFile("/Project/Saved/Config/Game.ini", "[S]\nA=2\n");
    FConfigCacheIni Config;
    Config.LoadConfig("Game");
    FileSystem.ResetOperations();
    // Writing the string "2" and the integer 2 gives the same saved text as the override already
    // holds, so neither makes the configuration dirty.
    Config.SetString("S", "A", "2", "Game");
    Config.SetInt("S", "A", 2, "Game");
    EXPECT_TRUE(Config.Flush("Game"));
    EXPECT_EQ(FileSystem.GetOperationCount(), 0) << "the same value as the override";

    // The default's value is not yet in the override: writing it changes the file.
    Config.SetString("S", "B", "1", "Game");
    EXPECT_TRUE(Config.Flush("Game"));
    EXPECT_EQ(ReadFile("/Project/Saved/Config/Game.ini"), "[S]\nA=2\nB=1\n");
}

TEST_F(ConfigFiles, FailedFlushKeepsTheOldFileAndStaysDirty)
{
    WriteFile("/Project/Saved/Config/Game.ini", "[S]\nA=old\n");
    FConfigCacheIni Config;
    Config.LoadConfig("Game");
    Config.SetString("S", "A", "new", "Game");

    // Makes writing, flushing and moving fail in turn. Whichever fails, the old file has to stay
    // whole, so the new text may not reach the real path before the last step.
    for (const EFileOp FailingOp : {EFileOp::Write, EFileOp::FlushFile, EFileOp::Move})
    {
        SCOPED_TRACE(LexToString(FailingOp));
        // Lifts the failure set in the round before, so that only one kind of operation fails at a
        // time.
        FileSystem.ClearFailures();
        FileSystem.FailOperationsOfKind(FailingOp);
        FScopedLogCapture Capture;
        EXPECT_FALSE(Config.Flush("Game"));
        EXPECT_TRUE(
            Capture.Contains("Could not write the saved configuration /Project/Saved/Config/Game.ini"));
        EXPECT_EQ(ReadFile("/Project/Saved/Config/Game.ini"), "[S]\nA=old\n");
        // Staying dirty is what lets the flush after the loop write the new value without another
        // Set call.
        EXPECT_TRUE(Config.FindConfigFile("Game")->bDirty);
    }
    FileSystem.ClearFailures();
    EXPECT_TRUE(Config.Flush("Game"));
    EXPECT_EQ(ReadFile("/Project/Saved/Config/Game.ini"), "[S]\nA=new\n");
}

TEST_F(ConfigFiles, EngineFlushFormFlushesAllAndCanForgetThem)
{
    FConfigCacheIni Config;
    Config.SetString("S", "A", "1", "Game");
    Config.SetString("S", "B", "2", "Engine");
    // The bool form takes no name and writes both configurations. With true it also unloads them
    // afterwards.
    Config.Flush(true);
    // IsConfigLoaded only asks and does not load, unlike the getters, so it can show that the
    // configuration was dropped.
    EXPECT_FALSE(Config.IsConfigLoaded("Game"));
    EXPECT_EQ(ReadFile("/Project/Saved/Config/Game.ini"), "[S]\nA=1\n");
    EXPECT_EQ(ReadFile("/Project/Saved/Config/Engine.ini"), "[S]\nB=2\n");
}

TEST_F(ConfigFiles, WriteWithAnInvalidKeyIsRefused)
{
    FConfigCacheIni Config;
    FScopedLogCapture Capture;
    // These names would not read back as written: "+Key" would turn into an append to Key, and
    // "A=B" with value 1 would be read as key A with value "B=1", since a key ends at the first
    // '='.
    Config.SetString("S", "+Key", "1", "Game");
    Config.SetString("S", "A=B", "1", "Game");
    Config.SetString(" S", "Key", "1", "Game");
    EXPECT_EQ(Capture.CountAtOrAbove(ELogVerbosity::Warning), 3);
    // A refused write leaves no trace: it creates no section and does not make the configuration
    // dirty.
    EXPECT_FALSE(Config.DoesSectionExist("S", "Game"));
    EXPECT_FALSE(Config.FindConfigFile("Game")->bDirty);
}

TEST_F(ConfigFiles, InitializeConfigSystemLoadsTheStandardNamesIntoGConfig)
{
    WriteFile("/Project/Config/DefaultGame.ini",
              "[/Script/EngineSettings.GeneralProjectSettings]\nProjectVersion=0.9.1\n");
    WriteFile("/Project/Config/DefaultInput.ini", "[Input]\nDeadZone=0.2\n");
    // Runs while the fixture's root and file system are in place, so the global configuration is
    // filled from the two files written above.
    FConfigCacheIni::InitializeConfigSystem();
    FString Version;
    float DeadZone = 0.0f;
    EXPECT_TRUE(GConfig->GetString("/Script/EngineSettings.GeneralProjectSettings", "ProjectVersion", Version,
                                   GGameIni));
    EXPECT_TRUE(GConfig->GetFloat("Input", "DeadZone", DeadZone, GInputIni));
    EXPECT_EQ(Version.ToStdString(), "0.9.1");
    EXPECT_FLOAT_EQ(DeadZone, 0.2f);
    // Standard names without a file, unlike Game and Input here, have to count as loaded too.
    for (const FString& Name : FConfigCacheIni::GetStandardConfigNames())
    {
        EXPECT_TRUE(GConfig->IsConfigLoaded(Name)) << *Name;
    }
    // GConfig outlives this test, so values read from the in-memory files must not stay in it for
    // later tests.
    GConfig->Clear();
}

// ---- Quoting ----

TEST(ConfigValues, QuotingReadsBackTheSameText)
{
    // Mostly texts that plain saving could change: blanks at the ends would be trimmed, outer
    // quotes taken off, and line breaks would end the line. "plain" and "(A=1)" are ordinary
    // values for comparison.
    const char* Values[] = {"",         "plain", " lead",   "trail\t", "\"",
                            "\"both\"", "a\"b",  "x\\",     "\\\"",    "a\nb",
                            "cr\rlf",   "(A=1)", "tab\tin", "end\"",   ";not a comment"};
    for (const char* Value : Values)
    {
        const FString Saved = FConfigValue::QuoteIfNeeded(Value);
        EXPECT_EQ(FConfigValue::Unquote(Saved).ToStdString(), Value) << "saved as " << *Saved;
        // A raw line break in the saved form would cut the value off and leave its rest as a
        // separate line.
        EXPECT_EQ(Saved.Contains("\n"), false);
    }
    EXPECT_EQ(FConfigValue::QuoteIfNeeded("plain").ToStdString(), "plain");
    // The leading blank forces the quotes, because the reader trims unquoted values.
    EXPECT_EQ(FConfigValue::QuoteIfNeeded(" x").ToStdString(), "\" x\"");
}
} // namespace
