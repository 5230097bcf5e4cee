// Gameplay tag queries: a boolean expression over the tags of a container.
//
//   FGameplayTagQuery Query = FGameplayTagQuery::BuildQuery(
//       FGameplayTagQueryExpression().AllExprMatch()
//           .AddExpr(FGameplayTagQueryExpression().AnyTagsMatch().AddTag(BurnTag).AddTag(PoisonTag))
//           .AddExpr(FGameplayTagQueryExpression().NoTagsMatch().AddTag(FreezeTag)));
//   if (Query.Matches(Character->ActiveTags)) { ... }
//
// Rules a caller must know:
// - Tag expressions test each listed tag with the container's HasTag (parents count) or, for
//   the Exact kinds, HasTagExact. Over an empty list: Any is false, All and No are true; the
//   same holds for the expression kinds over an empty list of expressions.
// - An empty query (default-constructed or cleared) matches nothing.
// - A built query is stored flat (a tag dictionary and a byte stream), so it copies cheaply,
//   compares by value and can be saved and loaded as two arrays. A query holds at most 256
//   distinct tags and at most 255 entries per expression; a larger one is refused at build time.
// - Matching reads the stream defensively: a damaged stream (from bad data) matches nothing.
// - The query is a reflected struct: TagDictionary (tags by name), QueryTokenStream (bytes) and
//   UserDescription are saved and loaded as they are.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "GameplayTagContainer.h"

enum class EGameplayTagQueryExprType : uint8
{
    Undefined = 0,
    AnyTagsMatch,
    AllTagsMatch,
    NoTagsMatch,
    AnyExprMatch,
    AllExprMatch,
    NoExprMatch,
    AnyTagsExactMatch,
    AllTagsExactMatch,
};

// One node of a query as it is written by code: an expression kind with either a set of tags
// or a set of sub-expressions. Each builder member returns the expression, for chaining.
struct GAMEPLAYTAGS_API FGameplayTagQueryExpression
{
    FGameplayTagQueryExpression& AnyTagsMatch() { return SetType(EGameplayTagQueryExprType::AnyTagsMatch); }
    FGameplayTagQueryExpression& AnyTagsExactMatch()
    {
        return SetType(EGameplayTagQueryExprType::AnyTagsExactMatch);
    }
    FGameplayTagQueryExpression& AllTagsMatch() { return SetType(EGameplayTagQueryExprType::AllTagsMatch); }
    FGameplayTagQueryExpression& AllTagsExactMatch()
    {
        return SetType(EGameplayTagQueryExprType::AllTagsExactMatch);
    }
    FGameplayTagQueryExpression& NoTagsMatch() { return SetType(EGameplayTagQueryExprType::NoTagsMatch); }
    FGameplayTagQueryExpression& AnyExprMatch() { return SetType(EGameplayTagQueryExprType::AnyExprMatch); }
    FGameplayTagQueryExpression& AllExprMatch() { return SetType(EGameplayTagQueryExprType::AllExprMatch); }
    FGameplayTagQueryExpression& NoExprMatch() { return SetType(EGameplayTagQueryExprType::NoExprMatch); }

    FGameplayTagQueryExpression& AddTag(const FGameplayTag& Tag)
    {
        TagSet.Add(Tag);
        return *this;
    }
    // Looks the tag up by name (an error in the log when it is unknown).
    FGameplayTagQueryExpression& AddTag(const FName& TagName);
    FGameplayTagQueryExpression& AddTags(const FGameplayTagContainer& Tags);
    FGameplayTagQueryExpression& AddExpr(const FGameplayTagQueryExpression& Expr)
    {
        ExprSet.Add(Expr);
        return *this;
    }

    bool UsesTagSet() const;
    bool UsesExprSet() const;

    bool operator==(const FGameplayTagQueryExpression& Other) const
    {
        return ExprType == Other.ExprType && TagSet == Other.TagSet && ExprSet == Other.ExprSet;
    }

    EGameplayTagQueryExprType ExprType = EGameplayTagQueryExprType::Undefined;
    TArray<FGameplayTagQueryExpression> ExprSet;
    TArray<FGameplayTag> TagSet;

private:
    FGameplayTagQueryExpression& SetType(EGameplayTagQueryExprType Type)
    {
        ExprType = Type;
        return *this;
    }
};

struct GAMEPLAYTAGS_API FGameplayTagQuery
{
    DECLARE_STRUCT(FGameplayTagQuery)

    FGameplayTagQuery() = default;

    static const FGameplayTagQuery EmptyQuery;

    // A query of the expression; Description is kept for display. A query too large for the
    // stream is refused with an error and left empty.
    static FGameplayTagQuery BuildQuery(const FGameplayTagQueryExpression& RootQueryExpr,
                                        const FString& Description = FString());
    void Build(const FGameplayTagQueryExpression& RootQueryExpr,
               const FString& InUserDescription = FString());

    static FGameplayTagQuery MakeQuery_MatchAnyTags(const FGameplayTagContainer& InTags);
    static FGameplayTagQuery MakeQuery_MatchAllTags(const FGameplayTagContainer& InTags);
    static FGameplayTagQuery MakeQuery_MatchNoTags(const FGameplayTagContainer& InTags);
    static FGameplayTagQuery MakeQuery_ExactMatchAnyTags(const FGameplayTagContainer& InTags);
    static FGameplayTagQuery MakeQuery_ExactMatchAllTags(const FGameplayTagContainer& InTags);
    // Matches containers that have the tag, parents counting.
    static FGameplayTagQuery MakeQuery_MatchTag(const FGameplayTag& InTag);

    // Whether the container satisfies the query; false for an empty query.
    bool Matches(const FGameplayTagContainer& Tags) const;
    bool IsEmpty() const { return QueryTokenStream.IsEmpty(); }
    void Clear();

    // Rebuilds the expression the query was built from; false (and an Undefined expression)
    // for an empty or damaged query.
    bool GetQueryExpr(FGameplayTagQueryExpression& OutExpr) const;

    const FString& GetDescription() const { return UserDescription; }
    // Every distinct tag the query mentions, in the order first mentioned.
    const TArray<FGameplayTag>& GetGameplayTagArray() const { return TagDictionary; }
    const TArray<uint8>& GetTokenStream() const { return QueryTokenStream; }

    bool operator==(const FGameplayTagQuery& Other) const
    {
        return TagDictionary == Other.TagDictionary && QueryTokenStream == Other.QueryTokenStream &&
               UserDescription.Equals(Other.UserDescription);
    }
    bool operator!=(const FGameplayTagQuery& Other) const { return !(*this == Other); }

private:
    friend struct FGameplayTagQueryReflection;

    // The tags the stream refers to by index.
    TArray<FGameplayTag> TagDictionary;
    // Version, has-root flag, then the root expression: its kind, then a count and that many
    // tag indices or sub-expressions.
    TArray<uint8> QueryTokenStream;
    FString UserDescription;
};
