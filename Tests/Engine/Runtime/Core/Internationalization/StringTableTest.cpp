/*
 * Exercises string tables from both ends: texts that refer to a table entry, and the registry,
 * macros and CSV import that fill the tables. A text made from a table holds a table id and a key
 * and is resolved when it is displayed, so most tests change a table or the language and then
 * display the same text again. Tables live in a process-wide registry; those made through
 * MakeTable are unregistered by the fixture, while tests that register by another route must add
 * the id to RegisteredTables themselves. Import tests also attach a log capture first, since
 * problems with rows are reported as log lines with file name and line number.
 */
#include "Internationalization/StringTableRegistry.h"

#include "LocalizationTestFixture.h"
#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"

namespace
{
using StringTable = FLocalizationTest;

const char* const OptionMenuTable = "/Game/Collections/Localization/StringTable/ST_OptionMenu.ST_OptionMenu";

// Resolves the text at the moment of the call, so calling it again after a change of language or
// table shows the new state. The std::string result compares by value with a literal and prints
// readably when an expectation fails.
std::string Display(const FText& Text)
{
    return Text.ToString().ToStdString();
}

// Flattens a table to "Key=Source" strings in enumeration order, so one array comparison checks
// keys, values, count and order together.
TArray<FString> EntriesOf(const FStringTable& Table)
{
    TArray<FString> Entries;
    Table.EnumerateSourceStrings(
        [&Entries](const FString& Key, const FString& Source)
        {
            Entries.Add(Key + "=" + Source);
            // True asks for the next entry; the tests with several expected entries depend on it.
            return true;
        });
    return Entries;
}
} // namespace

TEST_F(StringTable, TextFromTableDisplaysEntryAndItsTranslation)
{
    FStringTableRef Table = MakeTable(OptionMenuTable, "OptionMenu");
    Table->SetSourceString("Confirm_Window_ApplyLanguage", "Apply the new language?");
    // The translation is filed under the table's namespace and the entry's key, not under the
    // table id.
    Translate("th", "OptionMenu", "Confirm_Window_ApplyLanguage", "Thai apply");

    const FText Text = FText::FromStringTable(FName(OptionMenuTable), "Confirm_Window_ApplyLanguage");
    EXPECT_TRUE(Text.IsFromStringTable());
    EXPECT_EQ(Display(Text), "Apply the new language?");
    // From here the unchanged Text object displays the Thai entry, because the display string is
    // looked up again.
    ASSERT_TRUE(FInternationalization::Get().SetCurrentLanguage("th"));
    EXPECT_EQ(Display(Text), "Thai apply");

    // The reverse lookup recovers the id and key the text was made from, even while it displays a
    // translation.
    FName TableId;
    FString Key;
    ASSERT_TRUE(FStringTableRegistry::Get().FindTableIdAndKey(Text, TableId, Key));
    EXPECT_EQ(TableId, FName(OptionMenuTable));
    EXPECT_EQ(Key.ToStdString(), "Confirm_Window_ApplyLanguage");
    EXPECT_EQ(FTextInspector::GetNamespace(Text).Get(FString()).ToStdString(), "OptionMenu");
    // The source string stays the table's own entry although the current language is still "th".
    EXPECT_EQ(FTextInspector::GetSourceString(Text)->ToStdString(), "Apply the new language?");
}

TEST_F(StringTable, TextFollowsLaterChangesOfItsTable)
{
    // Made before any ST_Test table exists, which is allowed: the marker is shown until both the
    // table and the entry are there.
    const FText Text = LOCTABLE("ST_Test", "Title");
    EXPECT_EQ(Display(Text), "<MISSING STRING TABLE ENTRY>"); // no table yet

    FStringTableRef Table = MakeTable("ST_Test", "Test");
    EXPECT_EQ(Display(Text), "<MISSING STRING TABLE ENTRY>"); // no entry yet
    Table->SetSourceString("Title", "First");
    EXPECT_EQ(Display(Text), "First");
    Table->SetSourceString("Title", "Second");
    EXPECT_EQ(Display(Text), "Second");
    EXPECT_EQ(Display(LOCTABLE("st_test", "Title")), "Second");                       // table ids ignore case
    EXPECT_EQ(Display(LOCTABLE("ST_Test", "title")), "<MISSING STRING TABLE ENTRY>"); // keys do not

    // Registering under an id already in use replaces the table, and the old text follows to the
    // new one. MakeTable records the id a second time, so TearDown unregisters it twice.
    FStringTableRef Replacement = MakeTable("ST_Test", "Test");
    Replacement->SetSourceString("Title", "Replaced");
    EXPECT_EQ(Display(Text), "Replaced");
}

TEST_F(StringTable, MacrosBuildTablesFromCode)
{
    LOCTABLE_NEW("ST_Macro", "MacroNs");
    // The macro registers the table without MakeTable, so the id is recorded by hand; otherwise
    // the table would outlive this test.
    RegisteredTables.push_back(FName("ST_Macro"));
    LOCTABLE_SETSTRING("ST_Macro", "Hello", "Hello there");
    LOCTABLE_SETSTRING("ST_Macro", "Bye", "Good bye");

    const FStringTableConstPtr Table = FStringTableRegistry::Get().FindStringTable(FName("ST_Macro"));
    ASSERT_TRUE(Table.IsValid());
    EXPECT_EQ(Table->GetNamespace().ToStdString(), "MacroNs");
    const TArray<FString> Expected = {"Hello=Hello there", "Bye=Good bye"};
    EXPECT_EQ(EntriesOf(*Table), Expected);
    EXPECT_EQ(Display(FStringTableRegistry::Get().Internal_FindLocTableEntry(FName("ST_Macro"), "Bye")),
              "Good bye");
}

TEST_F(StringTable, EntriesKeepFirstSetOrderAcrossRemoval)
{
    FStringTableRef Table = MakeTable("ST_Order", "");
    Table->SetSourceString("B", "1");
    Table->SetSourceString("A", "2");
    Table->SetSourceString("C", "3");
    // Setting an existing key changes its value but keeps its place: B=1, A=2, C=3 becomes B=4,
    // A=2, C=3, and removing A leaves B=4, C=3.
    Table->SetSourceString("B", "4");
    Table->RemoveSourceString("A");
    const TArray<FString> Expected = {"B=4", "C=3"};
    EXPECT_EQ(EntriesOf(*Table), Expected);
    FString Source;
    EXPECT_FALSE(Table->GetSourceString("A", Source));
    EXPECT_EQ(Table->Num(), 2);
}

TEST_F(StringTable, RegistryEnumeratesAndUnregisters)
{
    MakeTable("ST_One", "");
    MakeTable("ST_Two", "");
    TArray<FName> Seen;
    FStringTableRegistry::Get().EnumerateStringTables(
        [&Seen](const FName& Id, const FStringTableConstRef&)
        {
            Seen.Add(Id);
            return true;
        });
    // The registry may hold other tables too, so the test looks for the two ids next to each other
    // instead of at fixed positions.
    const int32 OneIndex = Seen.Find(FName("ST_One"));
    // Stops here when ST_One is absent, since the neighbour check below needs a real index.
    ASSERT_NE(OneIndex, INDEX_NONE);
    EXPECT_EQ(Seen.Find(FName("ST_Two")), OneIndex + 1);

    // Removing one table must leave the other findable. TearDown will unregister ST_One again, so
    // doing so for an absent id has to be harmless.
    FStringTableRegistry::Get().UnregisterStringTable(FName("ST_One"));
    EXPECT_FALSE(FStringTableRegistry::Get().FindStringTable(FName("ST_One")).IsValid());
    EXPECT_TRUE(FStringTableRegistry::Get().FindStringTable(FName("ST_Two")).IsValid());
}

TEST_F(StringTable, CsvImportReadsQuotedFieldsAndEscapes)
{
    // Packs the accepted variations into one file: a leading UTF-8 byte order mark, mixed line
    // endings, a blank line, doubled quotes, a line break inside quotes, backslash escapes, and a
    // last row with neither comment nor newline. The C++ literal adds its own layer of escaping,
    // so the importer sees Line\nBreak with a real backslash and turns it into a line break, while
    // the unknown \x stays as written.
    const FString Csv = "\xEF\xBB\xBF"
                        "Key,SourceString,Comment\r\n"
                        "Plain,Hello,a comment\r\n"
                        "\r\n"
                        "Quoted,\"Hello, \"\"friend\"\"\",\n"
                        "MultiLine,\"first\nsecond\"\n"
                        "Escaped,Line\\nBreak \\\"q\\\" \\\\ \\x\n"
                        "NoComment,Last";
    FStringTableRef Table = MakeTable("ST_Csv", "Csv");
    FScopedLogCapture Capture;
    // Starts at -1 so that the 0 checked below must have been written by the import.
    int32 Skipped = -1;
    ASSERT_TRUE(Table->ImportStringsFromCsv(Csv, "Memory.csv", &Skipped));
    EXPECT_EQ(Skipped, 0);
    EXPECT_EQ(Capture.CountAtOrAbove(ELogVerbosity::Warning), 0) << *Capture.Text();

    const TArray<FString> Expected = {"Plain=Hello", "Quoted=Hello, \"friend\"", "MultiLine=first\nsecond",
                                      "Escaped=Line\nBreak \"q\" \\ \\x", "NoComment=Last"};
    EXPECT_EQ(EntriesOf(*Table), Expected);
}

TEST_F(StringTable, CsvImportSkipsMalformedRowsWithTheirLine)
{
    const FString Csv = "SourceString,Key\n"     // columns in any order
                        "Good one,Good\n"        // line 2
                        "\"broken\"x,Bad1\n"     // line 3: text after a closing quote
                        "Lonely\n"               // line 4: too few fields
                        "No key,\n"              // line 5: empty key
                        "Again,Good\n"           // line 6: repeated key
                        "Fine,After\n"           // line 7
                        "\"never closed,Bad2\n"; // line 8: unterminated
    FStringTableRef Table = MakeTable("ST_Bad", "");
    FScopedLogCapture Capture;
    int32 Skipped = 0;
    ASSERT_TRUE(Table->ImportStringsFromCsv(Csv, "Bad.csv", &Skipped));
    EXPECT_EQ(Skipped, 5);

    const TArray<FString> Expected = {"Good=Good one", "After=Fine"};
    EXPECT_EQ(EntriesOf(*Table), Expected);
    // Lines are counted from 1 with the header included. The unterminated field is reported at the
    // line where it opens, and nothing after it can be read.
    const char* Messages[] = {
        "LogStringTable: Warning: Bad.csv(3): text after the closing quote of a field; row skipped",
        "LogStringTable: Warning: Bad.csv(4): expected at least 2 fields, found 1; row skipped",
        "LogStringTable: Warning: Bad.csv(5): empty key; row skipped",
        "LogStringTable: Warning: Bad.csv(6): repeated key 'Good' (first on line 2); row skipped",
        "LogStringTable: Warning: Bad.csv(8): unterminated quoted field; the rest of the file is ignored; "
        "row skipped",
    };
    for (const char* Message : Messages)
    {
        EXPECT_TRUE(Capture.Contains(Message)) << Message << "\n" << *Capture.Text();
    }
}

TEST_F(StringTable, CsvImportRejectsFilesWithoutTheNeededColumns)
{
    struct FCase
    {
        const char* Csv;
        // The line the error must name, which is where the header was expected.
        int32 Line;
    };
    const FCase Cases[] = {
        {"", 1},
        {"Key,Text\nA,B\n", 1},
        {"\n\nName,SourceString\n", 3},
        {"\"Key,SourceString\n", 1},
    };
    for (const FCase& Case : Cases)
    {
        // Importing needs no registration, so this table stays out of the registry and needs no
        // cleanup.
        FStringTableRef Table = FStringTable::NewStringTable();
        FScopedLogCapture Capture;
        EXPECT_FALSE(Table->ImportStringsFromCsv(Case.Csv, "Header.csv")) << Case.Csv;
        EXPECT_EQ(Table->Num(), 0);
        const FString Expected = FString::Printf("LogStringTable: Error: Header.csv(%d): the header row must "
                                                 "name the columns \"Key\" and \"SourceString\"",
                                                 Case.Line);
        EXPECT_TRUE(Capture.Contains(Expected)) << Case.Csv << "\n" << *Capture.Text();
    }
}

TEST_F(StringTable, LoadsTableFilesThroughTheFileSystem)
{
    FMemoryFileSystem Memory;
    // Declared after Memory, so it is destroyed first and the memory file system outlives its use.
    FScopedFileSystem Scoped(Memory);
    ASSERT_TRUE(
        Memory.SaveStringToFile("Key,SourceString\nStart,Start Game\n", "/Content/Localization/ST_Menu.csv"));

    // The file is found at the root directory joined with the relative path: "/Content/" and
    // "Localization/ST_Menu.csv".
    EXPECT_TRUE(FStringTableRegistry::Get().Internal_LocTableFromFile(
        FName("ST_File"), "Menu", "Localization/ST_Menu.csv", "/Content/"));
    RegisteredTables.push_back(FName("ST_File"));
    EXPECT_EQ(Display(LOCTABLE("ST_File", "Start")), "Start Game");

    FScopedLogCapture Capture;
    EXPECT_FALSE(FStringTableRegistry::Get().Internal_LocTableFromFile(FName("ST_Missing"), "Menu",
                                                                       "Nope.csv", "/Content/"));
    // The failed load has still registered an empty table, so this id needs cleaning up as well.
    RegisteredTables.push_back(FName("ST_Missing"));
    EXPECT_TRUE(
        Capture.Contains("LogStringTable: Error: Could not read the string table file '/Content/Nope.csv'"))
        << *Capture.Text();
    // The table exists (empty), so its texts show the missing-entry marker.
    EXPECT_TRUE(FStringTableRegistry::Get().FindStringTable(FName("ST_Missing")).IsValid());
}
