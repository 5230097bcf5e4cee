// The module these native tags record as theirs, as a module's build would define it.
#undef UE_MODULE_NAME
// This name turns up again as the source of the native tags and in the error for the refused one,
// so those expectations must follow any change to it.
#define UE_MODULE_NAME "GameplayTagsTests"

#include "GameplayTagsManager.h"

#include "GameplayTagsModule.h"
#include "GameplayTagsTestFixture.h"
#include "Logging/LogCapture.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "NativeGameplayTags.h"

// Defined during static initialisation, before any manager exists.
UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_Test_Status_Burn);
// The declaration above and this definition together form the shared variant of a native tag, with
// external linkage. The STATIC variant further down keeps its object to this file.
UE_DEFINE_GAMEPLAY_TAG(TAG_Test_Status_Burn, "Test.Status.Burn");
// The third argument becomes the developer comment of the tag's node, which the first test reads
// back.
UE_DEFINE_GAMEPLAY_TAG_COMMENT(TAG_Test_Pool_Global, "Test.Pool.Global", "Shared pool");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Local, "Test.Local");
// The empty part between the two dots is deliberate. The object is constructed all the same, but
// its tag stays empty and a manager start logs the refusal.
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Invalid, "Test..Invalid");

namespace
{
using FGameplayTagsManagerTest = FGameplayTagsTest;

// The tag objects are constructed before main, when no manager runs, and the manager started in
// SetUp picks them up. Their tag can be read through GetTag() or by conversion, and both must
// equal what a request by name returns.
TEST_F(FGameplayTagsManagerTest, NativeTagsDefinedAtStaticInitExistOnceTheManagerStarts)
{
    const FGameplayTag Burn = FGameplayTag::RequestGameplayTag("Test.Status.Burn");
    ASSERT_TRUE(Burn.IsValid());
    EXPECT_EQ(Burn, TAG_Test_Status_Burn.GetTag());
    EXPECT_EQ(Burn, static_cast<FGameplayTag>(TAG_Test_Status_Burn));
    EXPECT_TRUE(Tags({"Test.Local"}).HasTag(TAG_Test_Local));

    const FGameplayTagNode* Node = Manager().FindTagNode(Burn);
    ASSERT_NE(Node, nullptr);
    EXPECT_TRUE(Node->IsExplicitTag());
    EXPECT_EQ(Node->GetSourceNames(), TArray<FName>{FName("GameplayTagsTests")});
    EXPECT_EQ(TAG_Test_Status_Burn.GetModuleName(), FName("GameplayTagsTests"));
    // The plugin name is a separate field from the module name and stays None for tags defined by
    // these macros here.
    EXPECT_TRUE(TAG_Test_Status_Burn.GetPluginName().IsNone());
    EXPECT_EQ(Manager().FindTagNode(TAG_Test_Pool_Global)->GetDevComment(), FString("Shared pool"));
}

// Walks up from Test.Status.Burn to Test. Only the leaf was defined; the nodes above it exist
// because of it, which shows in their not being explicit and having no source names.
TEST_F(FGameplayTagsManagerTest, AddingATagAddsItsParentsAsImplicitTags)
{
    const FGameplayTagNode* Leaf = Manager().FindTagNode(FName("Test.Status.Burn"));
    ASSERT_NE(Leaf, nullptr);
    const FGameplayTagNode* Status = Leaf->GetParentTagNode();
    ASSERT_NE(Status, nullptr);
    EXPECT_EQ(Status->GetCompleteTagName(), FName("Test.Status"));
    EXPECT_EQ(Status->GetSimpleTagName(), FName("Status"));
    EXPECT_FALSE(Status->IsExplicitTag());
    EXPECT_TRUE(Status->GetSourceNames().IsEmpty());
    ASSERT_NE(Status->GetParentTagNode(), nullptr);
    EXPECT_EQ(Status->GetParentTagNode()->GetCompleteTagName(), FName("Test"));
    // Above the top-level Test the walk ends in null, so code that climbs the tree can stop there
    // without meeting a nameless root node.
    EXPECT_EQ(Status->GetParentTagNode()->GetParentTagNode(), nullptr);
    EXPECT_EQ(Leaf->GetSimpleTagName(), FName("Burn"));
    // The three nodes are Test, Test.Status and Test.Status.Burn, so the tag itself is counted.
    EXPECT_EQ(Manager().GetNumberOfTagNodes(Leaf->GetCompleteTag()), 3);

    EXPECT_TRUE(Tag("Test.Status").IsValid());
    EXPECT_EQ(Manager().RequestGameplayTagDirectParent(Tag("Test.Status.Burn")), Tag("Test.Status"));
}

// The tag value lives in the native object, so it can be read with no manager at all. The node
// lives in the manager, so it is looked up only after the new one has started.
TEST_F(FGameplayTagsManagerTest, NativeTagValueIsKnownBeforeTheManagerAndReturnsWithANewOne)
{
    UGameplayTagsManager::ShutdownManager();
    EXPECT_FALSE(UGameplayTagsManager::IsInitialized());
    EXPECT_TRUE(TAG_Test_Status_Burn.GetTag().IsValid());
    EXPECT_EQ(TAG_Test_Status_Burn.GetTag().GetTagName(), FName("Test.Status.Burn"));

    UGameplayTagsManager::InitializeManager();
    EXPECT_TRUE(UGameplayTagsManager::IsInitialized());
    EXPECT_NE(Manager().FindTagNode(TAG_Test_Status_Burn), nullptr);
    EXPECT_NE(Manager().FindTagNode(TAG_Test_Pool_Global), nullptr);
}

// The refused object still remembers the name it asked for, while its tag is empty. The refusal is
// logged when a manager starts, and SetUp has already been through that, so the test needs a
// second start to see it.
TEST_F(FGameplayTagsManagerTest, InvalidNativeTagIsRefusedWithAnError)
{
    EXPECT_FALSE(TAG_Test_Invalid.GetTag().IsValid());
    EXPECT_EQ(TAG_Test_Invalid.GetRequestedTagName(), FName("Test..Invalid"));

    UGameplayTagsManager::ShutdownManager();
    // The capture begins between shutdown and start, so it holds what the start itself logs.
    FScopedLogCapture Capture;
    UGameplayTagsManager::InitializeManager();
    EXPECT_TRUE(Capture.Contains(
        "LogGameplayTags: Error: Invalid gameplay tag \"Test..Invalid\" from GameplayTagsTests was refused"))
        << *Capture.Text();
    EXPECT_EQ(Manager().FindTagNode(FName("Test..Invalid")), nullptr);
}

// Covers a native tag whose object lives only for a block: the constructor adds it to the running
// manager and the destructor takes it out again.
TEST_F(FGameplayTagsManagerTest, NativeTagMadeAfterStartIsAddedAtOnceAndGoesWithItsObject)
{
    const int32 NodesBefore = Manager().GetNumTagNodesInTree();
    int32 TreeChanges = 0;
    Manager().OnGameplayTagTreeChanged.AddLambda([&TreeChanges]() { ++TreeChanges; });
    {
        // The arguments are plugin name, module name, tag and developer comment. The module name
        // becomes the node's source.
        const FNativeGameplayTag Late(FName(), FName("LateModule"), FName("Late.Added.Tag"), "late");
        // One change is announced, although three nodes appear: Late, Late.Added and
        // Late.Added.Tag.
        EXPECT_EQ(TreeChanges, 1);
        const FGameplayTagNode* Node = Manager().FindTagNode(Late);
        ASSERT_NE(Node, nullptr);
        EXPECT_EQ(Node->GetFirstSourceName(), FName("LateModule"));
        EXPECT_EQ(Node->GetDevComment(), FString("late"));
        EXPECT_NE(Manager().FindTagNode(FName("Late.Added")), nullptr);
        // The registered list holds addresses of the tag objects, newest last, so an object must
        // leave the list before its memory goes.
        EXPECT_EQ(FNativeGameplayTag::GetRegisteredNativeTags().Last(), &Late);
    }
    // Passing false keeps the expected miss from being logged as an error.
    EXPECT_FALSE(FGameplayTag::RequestGameplayTag("Late.Added.Tag", false).IsValid());
    EXPECT_EQ(Manager().FindTagNode(FName("Late")), nullptr); // implicit parents go with it
    EXPECT_EQ(Manager().GetNumTagNodesInTree(), NodesBefore);
}

// A tag goes only when nothing else defines it. The cases are a tag that a row also adds, a child
// below an explicit tag, and two native objects of the same name.
TEST_F(FGameplayTagsManagerTest, RemovingANativeTagKeepsWhatOtherSourcesAdded)
{
    // No source name is given, so the rows are recorded under the default "TagTable", which is
    // what remains on Other.Shared at the end.
    Manager().AddTagsFromRows({FGameplayTagTableRow("Other.Shared"), FGameplayTagTableRow("Late")});
    {
        const FNativeGameplayTag Shared(FName(), FName("LateModule"), FName("Other.Shared"));
        const FNativeGameplayTag Child(FName(), FName("LateModule"), FName("Late.Child"));
        const FNativeGameplayTag Twin(FName(), FName("LateModule"), FName("Late.Twin"));
        {
            // This copy has the same tag and module as Twin and is destroyed first. Removal by
            // name and module alone would take Twin's tag away with it.
            const FNativeGameplayTag TwinCopy(FName(), FName("LateModule"), FName("Late.Twin"));
        }
        EXPECT_NE(Manager().FindTagNode(Twin), nullptr); // the other object still defines it
    }
    const FGameplayTagNode* Shared = Manager().FindTagNode(FName("Other.Shared"));
    ASSERT_NE(Shared, nullptr);
    EXPECT_TRUE(Shared->IsExplicitTag());
    EXPECT_EQ(Shared->GetSourceNames(), TArray<FName>{FName("TagTable")});
    EXPECT_EQ(Manager().FindTagNode(FName("Late.Child")), nullptr);
    EXPECT_EQ(Manager().FindTagNode(FName("Late.Twin")), nullptr);
    // Explicit itself, so it stays although nothing is left below it.
    const FGameplayTagNode* Late = Manager().FindTagNode(FName("Late"));
    ASSERT_NE(Late, nullptr);
    EXPECT_TRUE(Late->GetChildTagNodes().IsEmpty());
}

// Each name goes through the plain string check and through a real add, and the two must agree. If
// only one of them changed, a name could pass the check and still be refused by the tree.
TEST_F(FGameplayTagsManagerTest, TagNamesAreValidated)
{
    struct FCase
    {
        const char* Name;
        bool bValid;
    };
    // A part may consist of digits alone, as 054 does, and may hold underscores and dashes. Empty
    // parts, white space, commas and quotes are refused. "None" looks like a normal word, but an
    // FName made from it is the empty name, so it could not be told from no tag.
    const FCase Cases[] = {
        {"A", true},
        {"Player.Skill.Passive.CHM.054.AimBulletTime", true},
        {"Under_Score.Tag-Dash", true},
        {"", false},
        {".A", false},
        {"A.", false},
        {"A..B", false},
        {"A B", false},
        {"A.B ", false},
        {"A\tB", false},
        {"A,B", false},
        {"A\"B", false},
        {"A'B", false},
        {"None", false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FString Error;
        EXPECT_EQ(UGameplayTagsManager::IsValidGameplayTagString(Case.Name, &Error), Case.bValid);
        // The error text is filled for a refused name and left empty for an accepted one.
        EXPECT_EQ(Error.IsEmpty(), Case.bValid);

        // A new capture for each case keeps an error from an earlier name out of this one's
        // result.
        FScopedLogCapture Capture;
        const FGameplayTag Added = Manager().AddNativeGameplayTag(FName(Case.Name));
        EXPECT_EQ(Added.IsValid(), Case.bValid);
        EXPECT_EQ(Capture.Contains("LogGameplayTags: Error: Invalid gameplay tag"), !Case.bValid)
            << *Capture.Text();
    }
}

TEST_F(FGameplayTagsManagerTest, RequestingAnUnknownTagLogsAnErrorUnlessAskedNotTo)
{
    FScopedLogCapture Capture;
    EXPECT_FALSE(FGameplayTag::RequestGameplayTag("No.Such.Tag").IsValid());
    EXPECT_TRUE(Capture.Contains("LogGameplayTags: Error: Requested gameplay tag No.Such.Tag was not found"))
        << *Capture.Text();

    // The error logged above has to go first, or the count of zero below would fail.
    Capture.Clear();
    EXPECT_FALSE(FGameplayTag::RequestGameplayTag("No.Such.Tag", false).IsValid());
    // The empty name counts as asking for no tag: it gives an empty tag without an error, even
    // though errors are not switched off in this call.
    EXPECT_FALSE(FGameplayTag::RequestGameplayTag(NAME_None).IsValid());
    EXPECT_EQ(Capture.CountAtOrAbove(ELogVerbosity::Warning), 0) << *Capture.Text();
}

// The order is depth first with siblings sorted by name, so A.B is followed by its own children
// before A.BC comes. AB is not below A, although its name starts with the same letter.
TEST_F(FGameplayTagsManagerTest, ChildrenParentsAndTheWholeTreeInTreeOrder)
{
    EXPECT_EQ(Manager().RequestGameplayTagChildren(Tag("A")).ToStringSimple(),
              FString("A.B, A.B.C, A.B.D, A.BC, A.E"));
    EXPECT_TRUE(Manager().RequestGameplayTagChildren(Tag("A.B.C")).IsEmpty());
    // The parents of a tag include the tag itself: A.B.C gives A.B.C, A.B and A.
    EXPECT_EQ(Manager().RequestGameplayTagParents(Tag("A.B.C")), Tags({"A.B.C", "A.B", "A"}));

    FGameplayTagContainer Explicit;
    // With true, only tags that some source defined are returned. A.B exists merely as the parent
    // of A.B.C and A.B.D, so it is missing here and present in the full list.
    Manager().RequestAllGameplayTags(Explicit, /*bOnlyIncludeDictionaryTags=*/true);
    FGameplayTagContainer All;
    Manager().RequestAllGameplayTags(All, false);
    EXPECT_TRUE(Explicit.HasTagExact(Tag("A.B.C")));
    EXPECT_FALSE(Explicit.HasTagExact(Tag("A.B")));
    EXPECT_TRUE(All.HasTagExact(Tag("A.B")));
    EXPECT_EQ(All.Num(), Manager().GetNumTagNodesInTree());
    // The first and last places depend on the names of all known tags. The Test tags of this file
    // sort between A and X.Y; a native tag that sorts outside that range would break these two
    // checks.
    EXPECT_EQ(All.First(), Tag("A"));
    EXPECT_TRUE(All.GetByIndex(All.Num() - 1) == Tag("X.Y"));
}

TEST_F(FGameplayTagsManagerTest, RowsAddTagsWithTheirSourceAndComment)
{
    int32 TreeChanges = 0;
    Manager().OnGameplayTagTreeChanged.AddLambda([&TreeChanges]() { ++TreeChanges; });
    FScopedLogCapture Capture;
    const int32 Added =
        Manager().AddTagsFromRows({FGameplayTagTableRow("Row.One", "first"), FGameplayTagTableRow("Row..Bad"),
                                   FGameplayTagTableRow("Row.Two")},
                                  FName("/Game/Data/DT_Tags"));
    EXPECT_EQ(Added, 2);
    // The listeners are told once for the batch, not once for each row.
    EXPECT_EQ(TreeChanges, 1);
    EXPECT_EQ(Capture.Count("Invalid gameplay tag \"Row..Bad\" from /Game/Data/DT_Tags"), 1)
        << *Capture.Text();

    FString Comment;
    FName Source;
    bool bExplicit = false;
    ASSERT_TRUE(Manager().GetTagEditorData(FName("Row.One"), Comment, Source, bExplicit));
    EXPECT_EQ(Comment, FString("first"));
    EXPECT_EQ(Source, FName("/Game/Data/DT_Tags"));
    EXPECT_TRUE(bExplicit);
    // Row has no row of its own, yet it is found as the parent of Row.One. The call must overwrite
    // bExplicit, which is still true from the lookup before.
    ASSERT_TRUE(Manager().GetTagEditorData(FName("Row"), Comment, Source, bExplicit));
    EXPECT_FALSE(bExplicit);
    EXPECT_FALSE(Manager().GetTagEditorData(FName("Row.Three"), Comment, Source, bExplicit));
}

// A delegate registered too early waits, and one registered after the end of native tags runs at
// once. Calling DoneAddingNativeTags a second time must not run the waiting ones again, so "early"
// is in the list once.
TEST_F(FGameplayTagsManagerTest, DoneAddingNativeTagsRunsWaitingDelegatesOnce)
{
    TArray<FString> Calls;
    UGameplayTagsManager::CallOrRegister_OnDoneAddingNativeTagsDelegate(
        FSimpleDelegate::CreateLambda([&Calls]() { Calls.Add("early"); }));
    EXPECT_TRUE(Calls.IsEmpty());

    Manager().DoneAddingNativeTags();
    Manager().DoneAddingNativeTags();
    EXPECT_TRUE(Manager().IsDoneAddingNativeTags());
    UGameplayTagsManager::CallOrRegister_OnDoneAddingNativeTagsDelegate(
        FSimpleDelegate::CreateLambda([&Calls]() { Calls.Add("late"); }));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Calls, (TArray<FString>{"early", "late"}));

    FScopedLogCapture Capture;
    // A late native tag is still added and valid; the only consequence checked is a warning.
    EXPECT_TRUE(Manager().AddNativeGameplayTag("After.Done").IsValid());
    EXPECT_TRUE(Capture.Contains("LogGameplayTags: Warning: Native gameplay tag After.Done was added after"))
        << *Capture.Text();
}

// Parsing is a static function that needs no manager, so this is a plain test without the fixture.
TEST(GameplayTagListEntry, ParsesStructTextAndRejectsMalformedEntries)
{
    struct FCase
    {
        const char* Text;
        bool bParses;
        const char* Tag;
        const char* Comment;
    };
    // Accepted entries show that key order and letter case do not matter, that commas and brackets
    // inside quotes are plain text, that bare values may contain spaces, and that unknown keys are
    // ignored. Refused ones lack a bracket, a closing quote, a key, an equals sign or the Tag key
    // itself, or have text after a closing quote.
    const FCase Cases[] = {
        {"(Tag=\"A.B\",DevComment=\"Some text\")", true, "A.B", "Some text"},
        {"  ( tag = \"A.B\" , devcomment = \"x, (y)\" )  ", true, "A.B", "x, (y)"},
        {"(Tag=A.B,DevComment=bare words)", true, "A.B", "bare words"},
        {"(DevComment=\"escaped \\\"quote\\\"\",Tag=\"C\")", true, "C", "escaped \"quote\""},
        {"(Tag=\"A.B\",Extra=\"ignored\")", true, "A.B", ""},
        {"(Tag=\"\")", true, "", ""}, // parses; the empty name is refused when added
        {"A.B", false, "", ""},
        {"(Tag=\"A.B\"", false, "", ""},
        {"(DevComment=\"no tag\")", false, "", ""},
        {"(Tag=\"A.B)", false, "", ""},
        {"(Tag)", false, "", ""},
        {"(=\"A\")", false, "", ""},
        {"(Tag=\"A\" junk)", false, "", ""},
        {"", false, "", ""},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        // A new row for each case means that an expected empty comment cannot be hidden by one
        // left over from the case before.
        FGameplayTagTableRow Row;
        FString Error;
        // This is an assertion because the fields below mean something only if the outcome is the
        // expected one.
        ASSERT_EQ(UGameplayTagsManager::ParseTagListEntry(Case.Text, Row, Error), Case.bParses);
        EXPECT_EQ(Error.IsEmpty(), Case.bParses);
        if (Case.bParses)
        {
            EXPECT_EQ(Row.Tag, FName(Case.Tag));
            EXPECT_TRUE(Row.DevComment.Equals(Case.Comment));
        }
    }
}

// The configured tag lists, read from ini files through GConfig over an in-memory project.
class FGameplayTagsConfigTest : public FGameplayTagsTest
{
protected:
    // The base class starts its manager before the root moves to /Project/, over empty
    // configurations. A test that wants its ini files read must therefore write them, load them
    // and restart the manager.
    void SetUp() override
    {
        FGameplayTagsTest::SetUp();
        PreviousRoot = FPaths::ProjectDir();
        FPaths::SetRoot("/Project/");
    }

    // Undoes SetUp in reverse order. The root is global state, so leaving it changed would move
    // the paths of later tests.
    void TearDown() override
    {
        FPaths::SetRoot(PreviousRoot);
        FGameplayTagsTest::TearDown();
    }

    // Writes through the current file system, which is the in-memory one while ScopedFiles lives.
    // A failed assertion here ends this helper, not the test that called it.
    void WriteConfig(const char* FileName, const FString& Text)
    {
        ASSERT_TRUE(IFileSystem::Get().SaveStringToFile(Text, FPaths::ProjectConfigDir() + FileName));
    }

    // Files comes before ScopedFiles, which refers to it, so that it outlives the scope.
    FMemoryFileSystem Files;
    FScopedFileSystem ScopedFiles{Files};
    FString PreviousRoot;
};

// Six entries go into the first file. Config.NotAStruct, the one without a tag and the
// unterminated one are malformed, which makes the three warnings counted below. Config.Bad Name
// parses but fails the name check, so it gives the other message. Config.Ability.Dash and
// Config.Bare are added.
TEST_F(FGameplayTagsConfigTest, TagListsOfBothConfigurationsAreAddedAndMalformedEntriesSkipped)
{
    WriteConfig("DefaultGameplayTags.ini",
                "[/Script/GameplayTags.GameplayTagsSettings]\n"
                "+GameplayTagList=(Tag=\"Config.Ability.Dash\",DevComment=\"Dash\")\n"
                "+GameplayTagList=(Tag=\"Config.Bad Name\",DevComment=\"\")\n"
                "+GameplayTagList=Config.NotAStruct\n"
                "+GameplayTagList=(DevComment=\"no tag\")\n"
                "+GameplayTagList=(Tag=\"Config.Unterminated)\n"
                "+GameplayTagList=(Tag=Config.Bare, DevComment = \"said \\\"hi\\\"\")\n");
    WriteConfig("DefaultGame.ini", "[/Script/GameplayTags.GameplayTagsSettings]\n"
                                   "+GameplayTagList=(Tag=\"Config.Legacy\",DevComment=\"old home\")\n"
                                   "+GameplayTagList=(Tag=\"Config.Ability.Dash\",DevComment=\"again\")\n");
    // The files must be written before these loads, which replace the empty configurations from
    // SetUp, and both loads must come before the manager restarts.
    ASSERT_TRUE(GConfig->LoadConfig(GGameplayTagsIni));
    ASSERT_TRUE(GConfig->LoadConfig(GGameIni));

    UGameplayTagsManager::ShutdownManager();
    FScopedLogCapture Capture;
    UGameplayTagsManager::InitializeManager();

    const FGameplayTagNode* Dash = Manager().FindTagNode(FName("Config.Ability.Dash"));
    ASSERT_NE(Dash, nullptr);
    // Both files define this tag. The comment of the first one read stays, so "again" is not used,
    // while both files are recorded as sources in reading order.
    EXPECT_EQ(Dash->GetDevComment(), FString("Dash"));
    EXPECT_EQ(Dash->GetSourceNames(), (TArray<FName>{"DefaultGameplayTags.ini", "DefaultGame.ini"}));
    ASSERT_NE(Manager().FindTagNode(FName("Config.Legacy")), nullptr);
    EXPECT_EQ(Manager().FindTagNode(FName("Config.Legacy"))->GetFirstSourceName(), FName("DefaultGame.ini"));
    ASSERT_NE(Manager().FindTagNode(FName("Config.Bare")), nullptr);
    // The entry has a bare tag, spaces around the equals sign and escaped quotes, which must come
    // out as plain quotes.
    EXPECT_TRUE(Manager().FindTagNode(FName("Config.Bare"))->GetDevComment().Equals("said \"hi\""));
    EXPECT_EQ(Manager().FindTagNode(FName("Config.Bad Name")), nullptr);

    EXPECT_EQ(Capture.Count("LogGameplayTags: Warning: Skipped malformed GameplayTagList entry in "
                            "DefaultGameplayTags.ini"),
              3)
        << *Capture.Text();
    EXPECT_TRUE(Capture.Contains("Invalid gameplay tag \"Config.Bad Name\" from DefaultGameplayTags.ini"))
        << *Capture.Text();
    // The native tags are there alongside.
    EXPECT_NE(Manager().FindTagNode(TAG_Test_Status_Burn), nullptr);
}
} // namespace
