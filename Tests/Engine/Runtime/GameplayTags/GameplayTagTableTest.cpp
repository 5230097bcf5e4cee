// The module these native tags record as theirs, as a module's build would define it.
#undef UE_MODULE_NAME
// The tag macro below takes this text as its module name, so NativeTagsExistBeforeAnyContentLoads
// finds "Production" as the tag's one source name. Change the text here and that expectation has
// to change with it. The definition has to stand before the first use of the macro, because the
// name is expanded there.
#define UE_MODULE_NAME "Production"

#include "Data/DataTable.h"
#include "GameplayTagsManager.h"
#include "GameplayTagsSettings.h"
#include "GameplayTagsTestFixture.h"
#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "NativeGameplayTags.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

// Defined during static initialisation, before any manager or content exists.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Table_Native_Burn, "Native.StatusEffect.Burn");

namespace
{
// Rows are named Row0, Row1 and so on by position, so two rows with the same tag still get
// separate row names. The struct check is an EXPECT because ASSERT macros return without a value
// and cannot be used in a function that returns one.
UDataTable* MakeTagTable(std::initializer_list<FGameplayTagTableRow> Rows)
{
    UDataTable* Table = NewObject<UDataTable>();
    // The row struct has to be known before the first AddRow, since a data table stores its rows
    // by that type.
    EXPECT_TRUE(Table->SetRowStruct(FGameplayTagTableRow::StaticStruct()));
    int32 Index = 0;
    for (const FGameplayTagTableRow& Row : Rows)
    {
        Table->AddRow(FName(FString::Printf("Row%d", Index++)), Row);
    }
    return Table;
}

// A tag manager started over a configuration that lists tag tables, with content on an
// in-memory disk.
class FGameplayTagTableTest : public FGameplayTagsTest
{
protected:
    // The root is set before the base class starts a manager, so that even this first start sees
    // project paths under /Project/. The in-memory disk is already in place by then, because
    // members are constructed before SetUp runs.
    void SetUp() override
    {
        FPaths::SetRoot(TEXT("/Project/"));
        FGameplayTagsTest::SetUp();
    }
    // The manager is shut down before the registry and the root that its content came through are
    // reset. The registry reset matters to the test that registers a factory, whose lambda refers
    // to locals that no longer exist here.
    void TearDown() override
    {
        FGameplayTagsTest::TearDown();
        FAssetRegistry::Get().Reset();
        FPaths::SetRoot(FString());
    }

    // Restarts the manager over this tag configuration.
    void RestartWithTagConfig(const FString& Ini)
    {
        // The text must be in GConfig before the restart, because the manager reads its lists
        // while it starts. The new manager has no A.B.C and other fixture rows, since those were
        // added to the old one by hand.
        GConfig->LoadConfigFromString(GGameplayTagsIni, Ini);
        UGameplayTagsManager::ShutdownManager();
        UGameplayTagsManager::InitializeManager();
    }

    // Scope refers to FileSystem, so FileSystem must be declared first: it is then constructed
    // earlier and destroyed later.
    FMemoryFileSystem FileSystem;
    FScopedFileSystem Scope{FileSystem};
};

// The result counts rows, not nodes: two rows give 2, although Table and Table.Skill come into
// being as parents too. The last check relies on such a parent, as Table.Skill has no row of its
// own.
TEST_F(FGameplayTagTableTest, TagTablesAddTheirRowsWithTheTableAsSource)
{
    UDataTable* Table = MakeTagTable(
        {FGameplayTagTableRow("Table.Skill.Dash", "Dash skill"), FGameplayTagTableRow("Table.Item")});

    EXPECT_EQ(Manager().AddTagsFromDataTable(Table), 2);

    const FGameplayTagNode* Dash = Manager().FindTagNode(FName("Table.Skill.Dash"));
    ASSERT_NE(Dash, nullptr);
    EXPECT_TRUE(Dash->IsExplicitTag());
    EXPECT_EQ(Dash->GetFirstSourceName(), FName(Table->GetPathName()));
    EXPECT_EQ(Dash->GetDevComment(), FString("Dash skill"));
    EXPECT_TRUE(Tags({"Table.Skill.Dash"}).HasTag(Tag("Table.Skill")));
}

// A table of the base row type is turned away just as a null table is: both give a count of 0 and
// neither crashes.
TEST_F(FGameplayTagTableTest, TablesOfOtherRowsAreRefused)
{
    UDataTable* Table = NewObject<UDataTable>();
    ASSERT_TRUE(Table->SetRowStruct(FTableRowBase::StaticStruct()));
    FScopedLogCapture Capture;
    EXPECT_EQ(Manager().AddTagsFromDataTable(Table), 0);
    EXPECT_EQ(Manager().AddTagsFromDataTable(nullptr), 0);
    EXPECT_TRUE(Capture.Contains("is not a gameplay tag table")) << *Capture.Text();
}

TEST_F(FGameplayTagTableTest, ConfiguredContentTablesLoadWhenTheManagerStarts)
{
    // /Game stands for the project's Content folder, so the object path /Game/Tags/DT_Tags.DT_Tags
    // is served from /Project/Content/Tags/DT_Tags.json.
    ASSERT_TRUE(FileSystem.SaveStringToFile(TEXT(R"json({"Class": "/Script/Engine.DataTable", "Properties": {
        "RowStruct": "/Script/GameplayTags.GameplayTagTableRow",
        "Rows": [{"Name": "Dash", "Tag": "Content.Skill.Dash", "DevComment": "from content"},
                 {"Name": "Fire", "Tag": "Content.Type.Fire"}]}})json"),
                                            TEXT("/Project/Content/Tags/DT_Tags.json")));
    FScopedLogCapture Capture;

    // The second path has no file behind it. It must give a logged message while the table before
    // it and the native tags still arrive.
    RestartWithTagConfig(TEXT("[/Script/GameplayTags.GameplayTagsSettings]\n"
                              "+GameplayTagTableList=/Game/Tags/DT_Tags.DT_Tags\n"
                              "+GameplayTagTableList=/Game/Tags/DT_Missing.DT_Missing\n"));

    EXPECT_TRUE(Tag("Content.Skill.Dash").IsValid());
    EXPECT_TRUE(Tag("Content.Type.Fire").IsValid());
    EXPECT_EQ(Manager().FindTagNode(FName("Content.Skill.Dash"))->GetFirstSourceName(),
              FName("/Game/Tags/DT_Tags.DT_Tags"));
    EXPECT_TRUE(Capture.Contains("Gameplay tag table /Game/Tags/DT_Missing.DT_Missing could not be loaded"))
        << *Capture.Text();
    EXPECT_TRUE(Tag("Native.StatusEffect.Burn").IsValid()) << "a missing table costs nothing else";
}

// A factory takes the place of the table's file and looks at the manager in the middle of its
// start, the one moment at which the order of native tags and content can be seen.
TEST_F(FGameplayTagTableTest, NativeTagsExistBeforeAnyContentLoads)
{
    bool bFactoryRan = false;
    bool bNativeTagKnownAtLoad = false;
    // The lambda captures the two flags by reference, so the load has to happen while this test is
    // still running. The restart below triggers it.
    FAssetRegistry::Get().RegisterFactory(
        FSoftObjectPath(TEXT("/Game/Tags/DT_Observed.DT_Observed")),
        [&](const FSoftObjectPath&) -> UObject*
        {
            bFactoryRan = true;
            // GetIfAllocated hands out the manager as it stands, or null, without starting one,
            // which matters here because a start is already under way.
            const UGameplayTagsManager* Building = UGameplayTagsManager::GetIfAllocated();
            bNativeTagKnownAtLoad = Building && Building->FindTagNode(TAG_Table_Native_Burn.GetTag());
            return MakeTagTable({FGameplayTagTableRow("Observed.Tag")});
        });

    RestartWithTagConfig(TEXT("[/Script/GameplayTags.GameplayTagsSettings]\n"
                              "+GameplayTagTableList=/Game/Tags/DT_Observed.DT_Observed\n"));

    // Without this check, a false bNativeTagKnownAtLoad could also mean that the factory was never
    // called.
    ASSERT_TRUE(bFactoryRan);
    EXPECT_TRUE(bNativeTagKnownAtLoad) << "native tags were added after content";
    EXPECT_TRUE(Tag("Observed.Tag").IsValid());
    const FGameplayTagNode* Native = Manager().FindTagNode(TAG_Table_Native_Burn);
    ASSERT_NE(Native, nullptr);
    EXPECT_EQ(Native->GetSourceNames(), TArray<FName>{FName("Production")});
}

// No manager is restarted here: the settings object alone is read, through its own ReloadConfig.
TEST_F(FGameplayTagTableTest, SettingsShowTheConfiguredListsAndTables)
{
    GConfig->LoadConfigFromString(GGameplayTagsIni,
                                  TEXT("[/Script/GameplayTags.GameplayTagsSettings]\n"
                                       "+GameplayTagList=(Tag=\"Config.Tag\",DevComment=\"Set\")\n"
                                       "+GameplayTagTableList=/Game/Tags/DT_Tags.DT_Tags\n"));
    UGameplayTagsSettings* Settings = GetMutableDefault<UGameplayTagsSettings>();
    Settings->ReloadConfig();

    // The size is asserted first because the next lines index element 0.
    ASSERT_EQ(Settings->GameplayTagList.Num(), 1);
    EXPECT_EQ(Settings->GameplayTagList[0].Tag, FName("Config.Tag"));
    EXPECT_STREQ(*Settings->GameplayTagList[0].DevComment, "Set");
    EXPECT_EQ(Settings->GameplayTagTableList,
              TArray<FSoftObjectPath>{FSoftObjectPath(TEXT("/Game/Tags/DT_Tags.DT_Tags"))});
    EXPECT_STREQ(*Settings->GetConfigSectionName(), "/Script/GameplayTags.GameplayTagsSettings");
    EXPECT_EQ(Settings->GetConfigName(), FName("GameplayTags"));
}
} // namespace
