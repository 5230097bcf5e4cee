/*
 * Pins how gameplay tags and tag containers compare, look things up, change and print themselves.
 * The tests build values with the fixture's Tag and Tags helpers and check the results against
 * tables or literals. A tag matches another when it equals it or sits below it in the dotted
 * hierarchy, so the direction of a check matters; the Exact variants leave parents out. A
 * container keeps its explicit tags apart from a derived list of parents, and many container tests
 * check that the two stay in step. The last test replaces the tag manager, so its tags must be
 * made before the shutdown.
 */
#include "GameplayTagContainer.h"

#include "Containers/Map.h"
#include "GameplayTagsTestFixture.h"

namespace
{
using FGameplayTagMatching = FGameplayTagsTest;
using FGameplayTagContainerTest = FGameplayTagsTest;

TEST_F(FGameplayTagMatching, TagMatchesItselfAndItsParentsOnly)
{
    struct FCase
    {
        const char* TagName;
        const char* OtherName;
        bool bMatches;
        bool bMatchesExact;
        // Number of leading name parts the two tags share, compared as whole parts: A.B.C against
        // A.B.D gives 2, A.BC against A.B gives 1 because BC and B differ, and AB against A gives
        // 0. Depth is independent of bMatches, as siblings share 2 parts and still do not match.
        int32 Depth;
    };
    const FCase Cases[] = {
        {"A.B.C", "A.B.C", true, true, 3},
        {"A.B.C", "A.B", true, false, 2},
        {"A.B.C", "A", true, false, 1},
        {"A.B", "A.B.C", false, false, 2},   // a parent does not match its child
        {"A.B.C", "A.B.D", false, false, 2}, // siblings
        {"A.BC", "A.B", false, false, 1},    // a name prefix is not a parent
        {"AB", "A", false, false, 0},
        {"A.B.C", "X.Y", false, false, 0},
        {"A.B.C", "", false, false, 0}, // empty tag to check
        {"", "A", false, false, 0},     // empty tag
        {"", "", false, false, 0},      // two empty tags do not match
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString::Printf("%s vs %s", Case.TagName, Case.OtherName).ToStdString());
        const FGameplayTag TagValue = Tag(Case.TagName);
        const FGameplayTag Other = Tag(Case.OtherName);
        EXPECT_EQ(TagValue.MatchesTag(Other), Case.bMatches);
        EXPECT_EQ(TagValue.MatchesTagExact(Other), Case.bMatchesExact);
        EXPECT_EQ(TagValue.MatchesTagDepth(Other), Case.Depth);
    }
}

// One entry that is the tag itself or a parent is enough. A child in the container does not count,
// so A.B against {A.B.C} is false, as are an empty container and an empty tag.
TEST_F(FGameplayTagMatching, TagMatchesAnyOfContainerWhenOneIsItselfOrAParent)
{
    struct FCase
    {
        const char* TagName;
        // The braced lists in the table keep their backing arrays alive as long as Cases, because
        // aggregate initialization extends their lifetime. A list assigned to this member later
        // would dangle.
        std::initializer_list<const char*> Container;
        bool bMatchesAny;
        bool bMatchesAnyExact;
    };
    const FCase Cases[] = {
        {"A.B.C", {"A"}, true, false},
        {"A.B.C", {"X.Y", "A.B.C"}, true, true},
        {"A.B.C", {"A.B.D", "A.B.C.Unknown"}, false, false},
        {"A.B", {"A.B.C"}, false, false},
        {"A.B.C", {}, false, false},
        {"", {"A"}, false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.TagName);
        const FGameplayTagContainer Container = Tags(Case.Container);
        EXPECT_EQ(Tag(Case.TagName).MatchesAny(Container), Case.bMatchesAny);
        EXPECT_EQ(Tag(Case.TagName).MatchesAnyExact(Container), Case.bMatchesAnyExact);
    }
}

TEST_F(FGameplayTagMatching, RequestIgnoresCaseAndKeepsFirstSpelling)
{
    const FGameplayTag Lower = Tag("a.b.c");
    ASSERT_TRUE(Lower.IsValid());
    EXPECT_EQ(Lower, Tag("A.B.C"));
    EXPECT_EQ(Lower.ToString(), FString("A.B.C"));
    // Asks for case explicitly: this is the check that tells A.B.C from a.b.c, whatever rule the
    // plain FString comparison above follows.
    EXPECT_TRUE(Lower.ToString().Equals("A.B.C", ESearchCase::CaseSensitive));
}

// The leaf is the part after the last dot, so AB is its own leaf and an empty tag gives None. A
// direct parent is one level up; A has none, which shows as an invalid tag.
TEST_F(FGameplayTagMatching, TagNavigatesItsHierarchy)
{
    EXPECT_EQ(Tag("A.B.C").GetTagLeafName(), FName("C"));
    EXPECT_EQ(Tag("AB").GetTagLeafName(), FName("AB"));
    EXPECT_TRUE(FGameplayTag().GetTagLeafName().IsNone());

    EXPECT_EQ(Tag("A.B.C").RequestDirectParent(), Tag("A.B"));
    EXPECT_FALSE(Tag("A").RequestDirectParent().IsValid());

    // The result includes the tag itself and holds the parents as explicit entries, which is why
    // HasTagExact finds A. An empty tag gives an empty container, not one holding an empty tag.
    const FGameplayTagContainer Parents = Tag("A.B.C").GetGameplayTagParents();
    EXPECT_EQ(Parents, Tags({"A", "A.B", "A.B.C"}));
    EXPECT_TRUE(Parents.HasTagExact(Tag("A")));
    EXPECT_TRUE(FGameplayTag().GetGameplayTagParents().IsEmpty());
}

// Hashing and equality must agree across spellings: x.y has to find the entry added as X.Y, so its
// count becomes 1 + 10 = 11 and the map stays at 2 entries.
TEST_F(FGameplayTagMatching, TagsWorkAsMapKeysAndSortByName)
{
    TMap<FGameplayTag, int32> Counts;
    Counts.Add(Tag("X.Y"), 1);
    Counts.Add(Tag("A.E"), 2);
    Counts.FindOrAdd(Tag("x.y")) += 10;
    EXPECT_EQ(Counts.Num(), 2);
    EXPECT_EQ(Counts.FindRef(Tag("X.Y")), 11);

    TArray<FGameplayTag> Sorted = {Tag("X.Y"), Tag("a.e"), Tag("A.B.C")};
    // A.B.C comes before A.E because B sorts before E, and X.Y moves from first to last.
    Sorted.Sort();
    EXPECT_EQ(Sorted, (TArray<FGameplayTag>{Tag("A.B.C"), Tag("A.E"), Tag("X.Y")}));
}

// Here the container is asked, and the parents of what it holds count: {A.B.C, X.Y} has A, A.B and
// X without holding them explicitly. A.B.D is only a sibling and stays false.
TEST_F(FGameplayTagContainerTest, HasTagCountsParentsOfExplicitTags)
{
    const FGameplayTagContainer Container = Tags({"A.B.C", "X.Y"});
    struct FCase
    {
        const char* TagName;
        bool bHasTag;
        bool bHasTagExact;
    };
    const FCase Cases[] = {
        {"A", true, false},     {"A.B", true, false}, {"A.B.C", true, true}, {"A.B.D", false, false},
        {"A.BC", false, false}, {"X", true, false},   {"X.Y", true, true},   {"", false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.TagName);
        EXPECT_EQ(Container.HasTag(Tag(Case.TagName)), Case.bHasTag);
        EXPECT_EQ(Container.HasTagExact(Tag(Case.TagName)), Case.bHasTagExact);
    }
}

// Parents are taken from Container, not from Other. {A.B.C, X.Y} has all of {A}, but of {A, A.E}
// it has only some, because nothing it holds is A.E or lies below it.
TEST_F(FGameplayTagContainerTest, HasAnyAndHasAllOverOtherContainers)
{
    struct FCase
    {
        std::initializer_list<const char*> Container;
        std::initializer_list<const char*> Other;
        bool bHasAny;
        bool bHasAll;
        bool bHasAnyExact;
        // Plain and exact answers part when Other names a parent: for {A.B.C, X} HasAll is true
        // through X.Y, HasAllExact is false, and HasAnyExact is still true through A.B.C.
        bool bHasAllExact;
    };
    const FCase Cases[] = {
        {{"A.B.C", "X.Y"}, {}, false, true, false, true}, // empty other: Any false, All true
        {{"A.B.C", "X.Y"}, {"A"}, true, true, false, false},
        {{"A.B.C", "X.Y"}, {"A", "A.E"}, true, false, false, false},
        {{"A.B.C", "X.Y"}, {"X.Y", "A.B.C"}, true, true, true, true},
        {{"A.B.C", "X.Y"}, {"A.B.C", "X"}, true, true, true, false},
        {{"A.B.C", "X.Y"}, {"A.B.D", "A.E"}, false, false, false, false},
        {{}, {"A"}, false, false, false, false},
        {{}, {}, false, true, false, true},
    };
    for (int32 Index = 0; Index < static_cast<int32>(std::size(Cases)); ++Index)
    {
        // The rows have no name, so the index, counted from 0, tells which one failed.
        SCOPED_TRACE(Index);
        const FCase& Case = Cases[Index];
        const FGameplayTagContainer Container = Tags(Case.Container);
        const FGameplayTagContainer Other = Tags(Case.Other);
        EXPECT_EQ(Container.HasAny(Other), Case.bHasAny);
        EXPECT_EQ(Container.HasAll(Other), Case.bHasAll);
        EXPECT_EQ(Container.HasAnyExact(Other), Case.bHasAnyExact);
        EXPECT_EQ(Container.HasAllExact(Other), Case.bHasAllExact);
    }
}

TEST_F(FGameplayTagContainerTest, AddingIgnoresDuplicatesAndEmptyTags)
{
    FGameplayTagContainer Container;
    Container.AddTag(Tag("A.B.C"));
    Container.AddTag(Tag("a.b.c"));
    Container.AddTag(FGameplayTag());
    EXPECT_EQ(Container.Num(), 1);
    EXPECT_TRUE(Container.IsValid());

    // The same two rules apply here, and the order of first appearance is kept: four inputs leave
    // X.Y and A.E. Finding A shows that the parents were filled too, since it can only come from
    // A.E.
    const FGameplayTagContainer FromArray =
        FGameplayTagContainer::CreateFromArray({Tag("X.Y"), FGameplayTag(), Tag("X.Y"), Tag("A.E")});
    EXPECT_EQ(FromArray.Num(), 2);
    EXPECT_EQ(FromArray.First(), Tag("X.Y"));
    EXPECT_EQ(FromArray.Last(), Tag("A.E"));
    EXPECT_TRUE(FromArray.HasTag(Tag("A")));
}

// A parent does not stand in for its child: {A.B} and {A.B.C} differ even though A.B.C matches
// A.B.
TEST_F(FGameplayTagContainerTest, EqualityIgnoresOrderButNotParents)
{
    EXPECT_EQ(Tags({"A.B.C", "X.Y"}), Tags({"X.Y", "A.B.C"}));
    EXPECT_NE(Tags({"A.B.C"}), Tags({"A.B.C", "X.Y"}));
    EXPECT_NE(Tags({"A.B"}), Tags({"A.B.C"}));
    EXPECT_EQ(FGameplayTagContainer(), FGameplayTagContainer::EmptyContainer);
}

// Several explicit tags can share a parent, so removal cannot just drop the parents of the removed
// tag. When A.B.C goes, A.B goes with it, but A must stay for A.E. RemoveTag returns whether an
// explicit tag was taken out.
TEST_F(FGameplayTagContainerTest, RemovingTagsRebuildsTheParentCache)
{
    FGameplayTagContainer Container = Tags({"A.B.C", "A.E", "X.Y"});

    EXPECT_TRUE(Container.RemoveTag(Tag("A.B.C")));
    EXPECT_FALSE(Container.HasTag(Tag("A.B")));
    EXPECT_TRUE(Container.HasTag(Tag("A"))); // still the parent of A.E
    EXPECT_FALSE(Container.RemoveTag(Tag("A.B.C")));
    EXPECT_FALSE(Container.RemoveTag(Tag("A"))); // only a parent, not held itself
    EXPECT_TRUE(Container.HasTag(Tag("A")));

    // A.B.D is not held and is passed over. A.E was the last tag below A, so A now leaves the
    // parents as well.
    Container.RemoveTags(Tags({"A.E", "A.B.D"}));
    EXPECT_FALSE(Container.HasTag(Tag("A")));
    EXPECT_EQ(Container, Tags({"X.Y"}));

    // Deferred: stale until FillParentTags.
    EXPECT_TRUE(Container.RemoveTag(Tag("X.Y"), /*bDeferParentTags=*/true));
    EXPECT_TRUE(Container.HasTag(Tag("X")));
    // After deferred removals this call must come before the next lookup, or HasTag goes on
    // answering for parents whose last child is gone, as X does here.
    Container.FillParentTags();
    EXPECT_FALSE(Container.HasTag(Tag("X")));
    EXPECT_TRUE(Container.IsEmpty());
    EXPECT_TRUE(Container.GetParentTagArray().IsEmpty());
}

TEST_F(FGameplayTagContainerTest, RemovingAContainerFromItselfEmptiesIt)
{
    FGameplayTagContainer Container = Tags({"A.B.C", "X.Y"});
    // The argument is the container being changed, so RemoveTags must cope with its input
    // shrinking as it works; a skipped entry would leave X.Y or a parent behind.
    Container.RemoveTags(Container);
    EXPECT_TRUE(Container.IsEmpty());
    EXPECT_FALSE(Container.HasTag(Tag("A")));
}

// Only the most specific tag of a branch stays explicit: adding A.B.C drops A and A.B, which
// remain reachable as parents. X.Y is on another branch and is left alone.
TEST_F(FGameplayTagContainerTest, AddLeafTagReplacesExplicitParents)
{
    FGameplayTagContainer Container = Tags({"A", "A.B", "X.Y"});
    EXPECT_TRUE(Container.AddLeafTag(Tag("A.B.C")));
    EXPECT_EQ(Container, Tags({"X.Y", "A.B.C"}));
    EXPECT_TRUE(Container.HasTag(Tag("A.B")));

    EXPECT_FALSE(Container.AddLeafTag(Tag("A.B"))); // already covered by A.B.C
    EXPECT_FALSE(Container.AddLeafTag(Tag("A.B.C")));
    EXPECT_EQ(Container.Num(), 2);
}

TEST_F(FGameplayTagContainerTest, AppendAndFilter)
{
    FGameplayTagContainer Container = Tags({"A.B.C"});
    // A.B.C is already held and is not added twice. The parents have to be merged too, or the
    // lookup of X below would fail.
    Container.AppendTags(Tags({"X.Y", "A.B.C"}));
    EXPECT_EQ(Container, Tags({"A.B.C", "X.Y"}));
    EXPECT_TRUE(Container.HasTag(Tag("X")));

    const FGameplayTagContainer Mixed = Tags({"A.B.C", "X.Y", "A.E"});
    // Filter keeps a held tag that matches some tag of the argument, so A keeps both A.B.C and
    // A.E. FilterExact needs the tag itself, so A.B keeps nothing there. An empty filter keeps
    // nothing rather than everything.
    EXPECT_EQ(Mixed.Filter(Tags({"A.B"})), Tags({"A.B.C"}));
    EXPECT_EQ(Mixed.Filter(Tags({"A"})), Tags({"A.B.C", "A.E"}));
    EXPECT_EQ(Mixed.FilterExact(Tags({"A.B", "X.Y"})), Tags({"X.Y"}));
    EXPECT_TRUE(Mixed.Filter(FGameplayTagContainer()).IsEmpty());

    FGameplayTagContainer Matching;
    Matching.AppendMatchingTags(Mixed, Tags({"X"}));
    EXPECT_EQ(Matching, Tags({"X.Y"}));
}

TEST_F(FGameplayTagContainerTest, ParentsOfAContainerBecomeExplicit)
{
    // Implied parents turn into real entries, so two tags become five.
    const FGameplayTagContainer Parents = Tags({"A.B.C", "X.Y"}).GetGameplayTagParents();
    EXPECT_EQ(Parents, Tags({"A.B.C", "A.B", "A", "X.Y", "X"}));
}

TEST_F(FGameplayTagContainerTest, IndexAccessAndIteration)
{
    // Valid indexes run from 0 to Num() - 1. With two tags, 2 and -1 give an invalid tag instead
    // of failing, and so do First and Last on an empty container.
    const FGameplayTagContainer Container = Tags({"X.Y", "A.E"});
    EXPECT_EQ(Container.GetByIndex(1), Tag("A.E"));
    EXPECT_FALSE(Container.GetByIndex(2).IsValid());
    EXPECT_FALSE(Container.GetByIndex(-1).IsValid());
    EXPECT_FALSE(FGameplayTagContainer().First().IsValid());
    EXPECT_FALSE(FGameplayTagContainer().Last().IsValid());

    // Both ways of iterating append to one string, so the expected text is the insertion order,
    // X.Y then A.E, written twice.
    FString Visited;
    for (const FGameplayTag& Each : Container)
    {
        Visited += Each.ToString() + ";";
    }
    for (auto It = Container.CreateConstIterator(); It; ++It)
    {
        Visited += It->ToString() + ";";
    }
    EXPECT_EQ(Visited, FString("X.Y;A.E;X.Y;A.E;"));
}

TEST_F(FGameplayTagContainerTest, WritesItselfAsText)
{
    // ToString writes the property text form and leaves the parents out; ToStringSimple writes a
    // plain list, with quotes on request.
    const FGameplayTagContainer Container = Tags({"A.B.C", "X.Y"});
    EXPECT_EQ(Container.ToString(), FString("(GameplayTags=((TagName=\"A.B.C\"),(TagName=\"X.Y\")))"));
    EXPECT_EQ(Container.ToStringSimple(), FString("A.B.C, X.Y"));
    EXPECT_EQ(Container.ToStringSimple(/*bQuoted=*/true), FString("\"A.B.C\", \"X.Y\""));
    EXPECT_EQ(FGameplayTagContainer().ToStringSimple(), FString());
}

TEST_F(FGameplayTagContainerTest, TagsUnknownToTheManagerStillMatchByName)
{
    // A tag made while a manager existed keeps its meaning after a new tree lacks it.
    const FGameplayTag Known = Tag("A.B.C");
    const FGameplayTag Parent = Tag("A.B");
    const FGameplayTag NamePrefix = Tag("A.BC");
    // The new manager starts without these tags, which the assertion confirms. If it still found
    // A.B.C, the checks below would not show that the hierarchy can be worked out from the dotted
    // name alone.
    UGameplayTagsManager::ShutdownManager();
    UGameplayTagsManager::InitializeManager();
    ASSERT_EQ(Manager().FindTagNode(Known), nullptr);

    EXPECT_TRUE(Known.MatchesTag(Parent));
    EXPECT_FALSE(Parent.MatchesTag(Known));
    EXPECT_FALSE(NamePrefix.MatchesTag(Parent));
    EXPECT_FALSE(Known.MatchesTag(FGameplayTag()));
    const FGameplayTagContainer Container(Known);
    EXPECT_TRUE(Container.HasTag(Parent));
    EXPECT_FALSE(Container.HasTag(NamePrefix));
    EXPECT_EQ(Known.GetTagLeafName(), FName("C"));
    // A, A.B and A.B.C make 3. A.B.C and A.BC share only their first part, so the depth is 1.
    EXPECT_EQ(Known.GetGameplayTagParents().Num(), 3);
    EXPECT_EQ(Known.MatchesTagDepth(NamePrefix), 1);
}
} // namespace
