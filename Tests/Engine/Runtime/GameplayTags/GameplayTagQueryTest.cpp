/*
 * Checks how gameplay tag queries are built, evaluated, compared and turned back into expressions.
 * A query comes from an expression tree through BuildQuery or from a MakeQuery shortcut over a
 * container; Matches evaluates it, and GetQueryExpr rebuilds the tree. The tables run against
 * {A.B.C, X.Y}, where parents such as A and X count unless the query is exact. An empty query
 * differs from a query over no tags: the first matches nothing, the second follows the rule of its
 * operator. Oversized queries come back empty and log an error.
 */
#include "GameplayTagQuery.h"

#include "GameplayTagsModule.h"
#include "GameplayTagsTestFixture.h"
#include "Logging/LogCapture.h"

namespace
{
using FGameplayTagQueryTest = FGameplayTagsTest;

// Takes the expression by value and returns it with the tags added, so the operator set by the
// caller is kept and the result can go straight into AddExpr.
FGameplayTagQueryExpression TagsExpr(FGameplayTagQueryExpression Expr,
                                     std::initializer_list<const char*> Names)
{
    for (const char* Name : Names)
    {
        Expr.AddTag(FGameplayTag::RequestGameplayTag(FName(Name)));
    }
    return Expr;
}

// The plain makers count parents: {A.B, A.E} matches any through A.B.C, while the exact version
// needs the tag itself and fails on {A.B}. None is the reverse of any, so {A} fails on the full
// container, which holds A as a parent, and passes on the empty one.
TEST_F(FGameplayTagQueryTest, PrebuiltQueriesOverAContainer)
{
    using FMaker = FGameplayTagQuery (*)(const FGameplayTagContainer&);
    struct FCase
    {
        const char* Name;
        // A row can name only makers that take a container. MakeQuery_MatchTag takes a single tag,
        // so it is checked after the loop.
        FMaker Make;
        std::initializer_list<const char*> QueryTags;
        bool bMatchesFull;  // against {A.B.C, X.Y}
        bool bMatchesEmpty; // against {}
    };
    const FCase Cases[] = {
        {"any, parent", &FGameplayTagQuery::MakeQuery_MatchAnyTags, {"A.B", "A.E"}, true, false},
        {"any, none held", &FGameplayTagQuery::MakeQuery_MatchAnyTags, {"A.E"}, false, false},
        {"any of nothing", &FGameplayTagQuery::MakeQuery_MatchAnyTags, {}, false, false},
        {"all, parents", &FGameplayTagQuery::MakeQuery_MatchAllTags, {"A", "X.Y"}, true, false},
        {"all, one missing", &FGameplayTagQuery::MakeQuery_MatchAllTags, {"A", "A.E"}, false, false},
        {"all of nothing", &FGameplayTagQuery::MakeQuery_MatchAllTags, {}, true, true},
        {"none, none held", &FGameplayTagQuery::MakeQuery_MatchNoTags, {"A.E", "A.B.D"}, true, true},
        {"none, parent held", &FGameplayTagQuery::MakeQuery_MatchNoTags, {"A"}, false, true},
        {"exact any, parent", &FGameplayTagQuery::MakeQuery_ExactMatchAnyTags, {"A.B"}, false, false},
        {"exact any, held", &FGameplayTagQuery::MakeQuery_ExactMatchAnyTags, {"A.E", "A.B.C"}, true, false},
        {"exact all, held", &FGameplayTagQuery::MakeQuery_ExactMatchAllTags, {"A.B.C", "X.Y"}, true, false},
        {"exact all, parent", &FGameplayTagQuery::MakeQuery_ExactMatchAllTags, {"A.B.C", "X"}, false, false},
    };
    const FGameplayTagContainer Full = Tags({"A.B.C", "X.Y"});
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FGameplayTagQuery Query = Case.Make(Tags(Case.QueryTags));
        // Holds for rows without tags as well, because the query still has its operator: any of
        // nothing is false and all of nothing is true, even against an empty container.
        EXPECT_FALSE(Query.IsEmpty());
        EXPECT_EQ(Query.Matches(Full), Case.bMatchesFull);
        EXPECT_EQ(Full.MatchesQuery(Query), Case.bMatchesFull);
        EXPECT_EQ(Query.Matches(FGameplayTagContainer()), Case.bMatchesEmpty);
    }

    EXPECT_TRUE(FGameplayTagQuery::MakeQuery_MatchTag(Tag("A")).Matches(Full));
    EXPECT_FALSE(FGameplayTagQuery::MakeQuery_MatchTag(Tag("A.B.D")).Matches(Full));
}

// In the first row A.E is not held, but X is the parent of X.Y, so the any part is true; A.B.D is
// absent, so the none part is true and the whole matches. The second row drops X, which makes the
// any part and the whole false.
TEST_F(FGameplayTagQueryTest, NestedExpressionsCombine)
{
    struct FCase
    {
        const char* Name;
        FGameplayTagQueryExpression Expr;
        // Without sub-expressions, any is false while all and no are true, the same as for empty
        // tag lists. An expression whose type was never set is false.
        bool bMatches; // against {A.B.C, X.Y}
    };
    const FCase Cases[] = {
        {"all(any(A.E, X), none(A.B.D))",
         FGameplayTagQueryExpression()
             .AllExprMatch()
             .AddExpr(TagsExpr(FGameplayTagQueryExpression().AnyTagsMatch(), {"A.E", "X"}))
             .AddExpr(TagsExpr(FGameplayTagQueryExpression().NoTagsMatch(), {"A.B.D"})),
         true},
        {"all(any(A.E), none(A.B.D))",
         FGameplayTagQueryExpression()
             .AllExprMatch()
             .AddExpr(TagsExpr(FGameplayTagQueryExpression().AnyTagsMatch(), {"A.E"}))
             .AddExpr(TagsExpr(FGameplayTagQueryExpression().NoTagsMatch(), {"A.B.D"})),
         false},
        {"any(all(A.E), all(X.Y))",
         FGameplayTagQueryExpression()
             .AnyExprMatch()
             .AddExpr(TagsExpr(FGameplayTagQueryExpression().AllTagsMatch(), {"A.E"}))
             .AddExpr(TagsExpr(FGameplayTagQueryExpression().AllTagsMatch(), {"X.Y"})),
         true},
        {"no(any(A))",
         FGameplayTagQueryExpression().NoExprMatch().AddExpr(
             TagsExpr(FGameplayTagQueryExpression().AnyTagsMatch(), {"A"})),
         false},
        {"no(any(A.E))",
         FGameplayTagQueryExpression().NoExprMatch().AddExpr(
             TagsExpr(FGameplayTagQueryExpression().AnyTagsMatch(), {"A.E"})),
         true},
        // Short-circuiting must still step over the expressions it skips.
        {"all(any(any(A), all(A.E)), all(X.Y))",
         FGameplayTagQueryExpression()
             .AllExprMatch()
             .AddExpr(FGameplayTagQueryExpression()
                          .AnyExprMatch()
                          .AddExpr(TagsExpr(FGameplayTagQueryExpression().AnyTagsMatch(), {"A"}))
                          .AddExpr(TagsExpr(FGameplayTagQueryExpression().AllTagsMatch(), {"A.E"})))
             .AddExpr(TagsExpr(FGameplayTagQueryExpression().AllTagsMatch(), {"X.Y"})),
         true},
        {"any of no expressions", FGameplayTagQueryExpression().AnyExprMatch(), false},
        {"all of no expressions", FGameplayTagQueryExpression().AllExprMatch(), true},
        {"no of no expressions", FGameplayTagQueryExpression().NoExprMatch(), true},
        {"undefined root", FGameplayTagQueryExpression(), false},
    };
    const FGameplayTagContainer Full = Tags({"A.B.C", "X.Y"});
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FGameplayTagQuery Query = FGameplayTagQuery::BuildQuery(Case.Expr, Case.Name);
        // In the row with a nested any, any(A) already settles the inner result. The data of
        // all(A.E) must still be passed over, or all(X.Y) would be read from the wrong place.
        EXPECT_EQ(Query.Matches(Full), Case.bMatches);
        EXPECT_EQ(Query.GetDescription(), FString(Case.Name));

        // The stored query has to keep enough to rebuild an equal tree, including roots that have
        // no children or no type.
        FGameplayTagQueryExpression RoundTrip;
        EXPECT_TRUE(Query.GetQueryExpr(RoundTrip));
        EXPECT_TRUE(RoundTrip == Case.Expr);
    }
}

// A default query has no expression to evaluate or rebuild, so Matches is false even for an empty
// container and GetQueryExpr returns false.
TEST_F(FGameplayTagQueryTest, EmptyQueryMatchesNothing)
{
    const FGameplayTagQuery Query;
    EXPECT_TRUE(Query.IsEmpty());
    EXPECT_TRUE(FGameplayTagQuery::EmptyQuery.IsEmpty());
    EXPECT_FALSE(Query.Matches(Tags({"A.B.C"})));
    EXPECT_FALSE(Query.Matches(FGameplayTagContainer()));
    FGameplayTagQueryExpression Expr;
    EXPECT_FALSE(Query.GetQueryExpr(Expr));

    FGameplayTagQuery Built = FGameplayTagQuery::MakeQuery_MatchAllTags(FGameplayTagContainer());
    EXPECT_TRUE(Built.Matches(FGameplayTagContainer()));
    // The query matched an empty container just before. Clear removes the operator along with the
    // tags, so the same call now gives false.
    Built.Clear();
    EXPECT_TRUE(Built.IsEmpty());
    EXPECT_FALSE(Built.Matches(FGameplayTagContainer()));
}

TEST_F(FGameplayTagQueryTest, QueriesCompareAndCopyByValue)
{
    const FGameplayTagQuery First = FGameplayTagQuery::MakeQuery_MatchAnyTags(Tags({"A.B", "X.Y", "A.B"}));
    const FGameplayTagQuery Copy = First;
    EXPECT_EQ(Copy, First);
    // The tags are the same and only the operator differs, so equality has to cover more than the
    // dictionary.
    EXPECT_NE(First, FGameplayTagQuery::MakeQuery_MatchAllTags(Tags({"A.B", "X.Y"})));
    // The dictionary holds each tag once, in the order first mentioned.
    EXPECT_EQ(First.GetGameplayTagArray(), (TArray<FGameplayTag>{Tag("A.B"), Tag("X.Y")}));
}

// Tries the same 300 tags in two shapes. TooManyTags puts them all in one expression;
// TooManyDistinct spreads them over two expressions of 150, so neither half is as long but the
// query as a whole still names 300 different tags.
TEST_F(FGameplayTagQueryTest, OversizedQueryIsRefused)
{
    TArray<FGameplayTagTableRow> Rows;
    for (int32 Index = 0; Index < 300; ++Index)
    {
        Rows.Add(FGameplayTagTableRow(FName(FString::Printf("Big.T%d", Index))));
    }
    // A smaller count would mean that some tags were not registered, and the queries built from
    // them might no longer be large enough to be refused.
    ASSERT_EQ(Manager().AddTagsFromRows(Rows), 300);

    FGameplayTagQueryExpression TooManyTags = FGameplayTagQueryExpression().AnyTagsMatch();
    FGameplayTagQueryExpression TooManyDistinct = FGameplayTagQueryExpression().AnyExprMatch();
    FGameplayTagQueryExpression Half[2] = {FGameplayTagQueryExpression().AnyTagsMatch(),
                                           FGameplayTagQueryExpression().AnyTagsMatch()};
    for (int32 Index = 0; Index < 300; ++Index)
    {
        TooManyTags.AddTag(Rows[Index].Tag);
        // Even indexes go to the first half and odd ones to the second, so no tag is in both.
        Half[Index % 2].AddTag(Rows[Index].Tag);
    }
    // The halves are attached after the loop, once each has its 150 tags.
    TooManyDistinct.AddExpr(Half[0]).AddExpr(Half[1]);

    for (const FGameplayTagQueryExpression* Expr : {&TooManyTags, &TooManyDistinct})
    {
        // A new capture for each pass, so the second query has to log its own error and cannot
        // pass on the message of the first.
        FScopedLogCapture Capture;
        const FGameplayTagQuery Query = FGameplayTagQuery::BuildQuery(*Expr, "big");
        EXPECT_TRUE(Query.IsEmpty());
        EXPECT_TRUE(Capture.Contains("LogGameplayTags: Error: Gameplay tag query \"big\" was refused"))
            << *Capture.Text();
    }
}
} // namespace
