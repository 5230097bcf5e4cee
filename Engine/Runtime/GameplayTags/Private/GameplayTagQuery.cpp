/*
 * Turns a tree of tag conditions into a flat byte stream plus a list of the tags it mentions, then
 * answers from that stream whether a tag container satisfies the conditions. Build writes through
 * EmitExpression; Matches and GetQueryExpr read through a FQueryStreamReader that lives for one
 * call. Both sides must agree byte for byte: a version, a root flag, then expressions depth first,
 * each a type byte followed, for set types, by a count and its entries. A query that does not fit
 * is left empty, and a stream that cannot be read in full matches nothing.
 */
#include "GameplayTagQuery.h"

#include "GameplayTagsModule.h"
#include "UObject/Reflection.h"

struct FGameplayTagQueryReflection
{
    static void Describe(TStructBuilder<FGameplayTagQuery>& Struct)
    {
        // The stream refers to tags by their position in the dictionary, so these two belong
        // together: reordering or dropping entries of one changes what the other means.
        REFLECT_PROPERTY(Struct, TagDictionary);
        REFLECT_PROPERTY(Struct, QueryTokenStream);
        REFLECT_PROPERTY(Struct, UserDescription);
    }
};

IMPLEMENT_STRUCT(FGameplayTagQuery, "/Script/GameplayTags")
{
    FGameplayTagQueryReflection::Describe(Struct);
}

const FGameplayTagQuery FGameplayTagQuery::EmptyQuery;

namespace
{
constexpr uint8 QueryStreamVersion = 0;
// Tag indices and entry counts are single bytes.
constexpr int32 MaxDictionaryTags = 256;
// One less than the dictionary limit because this is a count, not an index: a byte holds indices 0
// to 255, which is 256 tags, but a count of 256 would wrap to 0.
constexpr int32 MaxEntriesPerExpression = 255;
// Guards the readers against damaged streams that nest without end.
constexpr int32 MaxExpressionDepth = 64;

bool IsTagSetType(EGameplayTagQueryExprType Type)
{
    switch (Type)
    {
    case EGameplayTagQueryExprType::AnyTagsMatch:
    case EGameplayTagQueryExprType::AllTagsMatch:
    case EGameplayTagQueryExprType::NoTagsMatch:
    case EGameplayTagQueryExprType::AnyTagsExactMatch:
    case EGameplayTagQueryExprType::AllTagsExactMatch:
        return true;
    default:
        return false;
    }
}

bool IsExprSetType(EGameplayTagQueryExprType Type)
{
    return Type == EGameplayTagQueryExprType::AnyExprMatch ||
           Type == EGameplayTagQueryExprType::AllExprMatch || Type == EGameplayTagQueryExprType::NoExprMatch;
}

// Relies on AllTagsExactMatch being the highest enumerator. A type added after it would be written
// by EmitExpression but rejected by both readers until this bound moves.
bool IsKnownType(uint8 Token)
{
    return Token <= static_cast<uint8>(EGameplayTagQueryExprType::AllTagsExactMatch);
}

// Writes an expression into the stream; false with OutError when it does not fit.
bool EmitExpression(const FGameplayTagQueryExpression& Expr, int32 Depth, TArray<uint8>& Stream,
                    TArray<FGameplayTag>& Dictionary, FString& OutError)
{
    // The root is depth 0, so depth 64 is still written and 65 is refused. The readers use the
    // same comparison, so whatever passes here is not too deep for them.
    if (Depth > MaxExpressionDepth)
    {
        OutError = FString::Printf(TEXT("expressions nest deeper than %d levels"), MaxExpressionDepth);
        return false;
    }
    // The type goes first because the reader picks the layout of the following bytes from it. An
    // expression that uses neither tags nor sub-expressions ends here, with no count byte.
    Stream.Add(static_cast<uint8>(Expr.ExprType));
    if (Expr.UsesTagSet())
    {
        if (Expr.TagSet.Num() > MaxEntriesPerExpression)
        {
            OutError = FString::Printf(TEXT("an expression lists %d tags (at most %d)"), Expr.TagSet.Num(),
                                       MaxEntriesPerExpression);
            return false;
        }
        Stream.Add(static_cast<uint8>(Expr.TagSet.Num()));
        for (const FGameplayTag& Tag : Expr.TagSet)
        {
            // A tag mentioned before gets its old index back, so entries X, Y, X are written as 0,
            // 1, 0 with two dictionary entries. The limit therefore applies to distinct tags
            // across the whole query, not to each expression.
            const int32 Index = Dictionary.AddUnique(Tag);
            if (Index >= MaxDictionaryTags)
            {
                OutError = FString::Printf(TEXT("the query mentions more than %d tags"), MaxDictionaryTags);
                return false;
            }
            Stream.Add(static_cast<uint8>(Index));
        }
    }
    else if (Expr.UsesExprSet())
    {
        if (Expr.ExprSet.Num() > MaxEntriesPerExpression)
        {
            OutError = FString::Printf(TEXT("an expression lists %d sub-expressions (at most %d)"),
                                       Expr.ExprSet.Num(), MaxEntriesPerExpression);
            return false;
        }
        Stream.Add(static_cast<uint8>(Expr.ExprSet.Num()));
        for (const FGameplayTagQueryExpression& SubExpr : Expr.ExprSet)
        {
            // Sub-expressions are written in full, one after another, with no length prefix. A
            // reader can therefore only pass over one by walking it.
            if (!EmitExpression(SubExpr, Depth + 1, Stream, Dictionary, OutError))
            {
                return false;
            }
        }
    }
    return true;
}

// Walks a token stream. Every read is bounds-checked; a bad token marks the reader failed and
// the walk ends as soon as possible.
class FQueryStreamReader
{
public:
    // Keeps references, not copies: both arrays have to outlive the reader and stay unchanged
    // while it walks them.
    FQueryStreamReader(const TArray<uint8>& InStream, const TArray<FGameplayTag>& InDictionary)
        : Stream(InStream), Dictionary(InDictionary)
    {
    }

    bool HasFailed() const { return bFailed; }
    // A well-formed stream is used up by its root expression.
    bool IsAtEnd() const { return Cursor == Stream.Num(); }

    // Reads the version and root flag; false when there is no usable root expression.
    bool ReadHeader()
    {
        uint8 Version = 0;
        uint8 bHasRoot = 0;
        // Both bytes are read before the version is judged. A zero root flag also returns false
        // but does not mark the reader failed, since a stream without a root is not damaged.
        if (!ReadToken(Version) || !ReadToken(bHasRoot) || Version != QueryStreamVersion)
        {
            bFailed = true;
            return false;
        }
        return bHasRoot != 0;
    }

    // Evaluates the expression at the cursor against Tags; with bSkip it only steps over it.
    bool Evaluate(const FGameplayTagContainer& Tags, bool bSkip, int32 Depth)
    {
        uint8 TypeToken = 0;
        if (Depth > MaxExpressionDepth || !ReadToken(TypeToken) || !IsKnownType(TypeToken))
        {
            bFailed = true;
            return false;
        }
        const EGameplayTagQueryExprType Type = static_cast<EGameplayTagQueryExprType>(TypeToken);
        if (IsTagSetType(Type))
        {
            return EvaluateTagSet(Type, Tags, bSkip);
        }
        if (IsExprSetType(Type))
        {
            return EvaluateExprSet(Type, Tags, bSkip, Depth);
        }
        return false; // an undefined expression matches nothing
    }

    // Rebuilds the expression tree, reading the same layout as Evaluate. Here the return value
    // reports success, not a match, and on failure Out may be partly filled, so the outer caller
    // has to discard it.
    bool Decode(FGameplayTagQueryExpression& Out, int32 Depth)
    {
        uint8 TypeToken = 0;
        uint8 Count = 0;
        if (Depth > MaxExpressionDepth || !ReadToken(TypeToken) || !IsKnownType(TypeToken))
        {
            bFailed = true;
            return false;
        }
        Out.ExprType = static_cast<EGameplayTagQueryExprType>(TypeToken);
        if (!Out.UsesTagSet() && !Out.UsesExprSet())
        {
            return true;
        }
        if (!ReadToken(Count))
        {
            return false;
        }
        for (int32 Index = 0; Index < Count; ++Index)
        {
            if (Out.UsesTagSet())
            {
                FGameplayTag Tag;
                if (!ReadTag(Tag))
                {
                    return false;
                }
                Out.TagSet.Add(Tag);
            }
            else if (!Decode(Out.ExprSet.AddDefaulted_GetRef(), Depth + 1))
            {
                return false;
            }
        }
        return true;
    }

private:
    bool ReadToken(uint8& Out)
    {
        // Failure is sticky: once bFailed is set, each later read fails too and the cursor stays
        // put, so nested loops unwind instead of reading from a wrong position.
        if (bFailed || !Stream.IsValidIndex(Cursor))
        {
            bFailed = true;
            return false;
        }
        Out = Stream[Cursor++];
        return true;
    }

    bool ReadTag(FGameplayTag& Out)
    {
        uint8 Index = 0;
        // The index comes from the stream and may point past the dictionary, for instance 5 when
        // only three tags are stored. That counts as damage, not as a tag that is absent.
        if (!ReadToken(Index) || !Dictionary.IsValidIndex(Index))
        {
            bFailed = true;
            return false;
        }
        Out = Dictionary[Index];
        return true;
    }

    bool EvaluateTagSet(EGameplayTagQueryExprType Type, const FGameplayTagContainer& Tags, bool bSkip)
    {
        const bool bAny = Type == EGameplayTagQueryExprType::AnyTagsMatch ||
                          Type == EGameplayTagQueryExprType::AnyTagsExactMatch;
        const bool bNone = Type == EGameplayTagQueryExprType::NoTagsMatch;
        const bool bExact = Type == EGameplayTagQueryExprType::AnyTagsExactMatch ||
                            Type == EGameplayTagQueryExprType::AllTagsExactMatch;
        uint8 Count = 0;
        if (!ReadToken(Count))
        {
            return false;
        }
        // This is the answer if no entry decides otherwise, so it also covers an empty list: Any
        // gives false, All and No give true.
        bool bResult = !bAny;
        bool bDecided = bSkip;
        for (int32 Index = 0; Index < Count; ++Index)
        {
            FGameplayTag Tag;
            if (!ReadTag(Tag))
            {
                return false;
            }
            // The loop keeps reading after the outcome is known, as the cursor has to reach the
            // next expression. Leaving early would make the following tag indices look like type
            // bytes.
            if (bDecided)
            {
                continue;
            }
            const bool bHas = bExact ? Tags.HasTagExact(Tag) : Tags.HasTag(Tag);
            // Any decides on the first hit, All on the first miss, No on the first hit.
            if (bAny ? bHas : (bNone ? bHas : !bHas))
            {
                // A deciding entry flips the starting value: Any becomes true, All and No become
                // false. For AllTagsMatch over X and Y with only X present, X changes nothing and
                // Y is a miss, so the result is false.
                bResult = bAny;
                bDecided = true;
            }
        }
        return bResult;
    }

    bool EvaluateExprSet(EGameplayTagQueryExprType Type, const FGameplayTagContainer& Tags, bool bSkip,
                         int32 Depth)
    {
        const bool bAny = Type == EGameplayTagQueryExprType::AnyExprMatch;
        const bool bNone = Type == EGameplayTagQueryExprType::NoExprMatch;
        uint8 Count = 0;
        if (!ReadToken(Count))
        {
            return false;
        }
        bool bResult = !bAny;
        bool bDecided = bSkip;
        for (int32 Index = 0; Index < Count; ++Index)
        {
            // Once the outcome is known the remaining sub-expressions are walked in skip mode,
            // which moves the cursor without asking the container anything.
            const bool bMatched = Evaluate(Tags, bDecided, Depth + 1);
            // Checked before bMatched is used: a broken sub-expression returns false, which
            // NoExprMatch would otherwise count as a successful non-match.
            if (bFailed)
            {
                return false;
            }
            if (bDecided)
            {
                continue;
            }
            if (bAny ? bMatched : (bNone ? bMatched : !bMatched))
            {
                bResult = bAny;
                bDecided = true;
            }
        }
        return bResult;
    }

    const TArray<uint8>& Stream;
    const TArray<FGameplayTag>& Dictionary;
    int32 Cursor = 0;
    bool bFailed = false;
};
} // namespace

// ---- FGameplayTagQueryExpression ----

FGameplayTagQueryExpression& FGameplayTagQueryExpression::AddTag(const FName& TagName)
{
    return AddTag(FGameplayTag::RequestGameplayTag(TagName));
}

FGameplayTagQueryExpression& FGameplayTagQueryExpression::AddTags(const FGameplayTagContainer& Tags)
{
    for (const FGameplayTag& Tag : Tags)
    {
        TagSet.Add(Tag);
    }
    return *this;
}

bool FGameplayTagQueryExpression::UsesTagSet() const
{
    return IsTagSetType(ExprType);
}

bool FGameplayTagQueryExpression::UsesExprSet() const
{
    return IsExprSetType(ExprType);
}

// ---- FGameplayTagQuery ----

FGameplayTagQuery FGameplayTagQuery::BuildQuery(const FGameplayTagQueryExpression& RootQueryExpr,
                                                const FString& Description)
{
    FGameplayTagQuery Query;
    Query.Build(RootQueryExpr, Description);
    return Query;
}

void FGameplayTagQuery::Build(const FGameplayTagQueryExpression& RootQueryExpr,
                              const FString& InUserDescription)
{
    // Needed when a query is built again: the writer appends to both arrays, so old bytes would
    // stay in front of the new stream.
    Clear();
    UserDescription = InUserDescription;
    QueryTokenStream.Add(QueryStreamVersion);
    QueryTokenStream.Add(1); // a root expression follows
    FString Error;
    if (!EmitExpression(RootQueryExpr, 0, QueryTokenStream, TagDictionary, Error))
    {
        UE_LOG(LogGameplayTags, Error, TEXT("Gameplay tag query \"%s\" was refused: %s"), *InUserDescription,
               *Error);
        // A refused expression may have left half a stream and some dictionary entries behind, so
        // everything goes, the description included.
        Clear();
    }
}

FGameplayTagQuery FGameplayTagQuery::MakeQuery_MatchAnyTags(const FGameplayTagContainer& InTags)
{
    return BuildQuery(FGameplayTagQueryExpression().AnyTagsMatch().AddTags(InTags));
}

FGameplayTagQuery FGameplayTagQuery::MakeQuery_MatchAllTags(const FGameplayTagContainer& InTags)
{
    return BuildQuery(FGameplayTagQueryExpression().AllTagsMatch().AddTags(InTags));
}

FGameplayTagQuery FGameplayTagQuery::MakeQuery_MatchNoTags(const FGameplayTagContainer& InTags)
{
    return BuildQuery(FGameplayTagQueryExpression().NoTagsMatch().AddTags(InTags));
}

FGameplayTagQuery FGameplayTagQuery::MakeQuery_ExactMatchAnyTags(const FGameplayTagContainer& InTags)
{
    return BuildQuery(FGameplayTagQueryExpression().AnyTagsExactMatch().AddTags(InTags));
}

FGameplayTagQuery FGameplayTagQuery::MakeQuery_ExactMatchAllTags(const FGameplayTagContainer& InTags)
{
    return BuildQuery(FGameplayTagQueryExpression().AllTagsExactMatch().AddTags(InTags));
}

FGameplayTagQuery FGameplayTagQuery::MakeQuery_MatchTag(const FGameplayTag& InTag)
{
    // With a single tag, All and Any give the same answer, so either type would serve.
    return BuildQuery(FGameplayTagQueryExpression().AllTagsMatch().AddTag(InTag));
}

bool FGameplayTagQuery::Matches(const FGameplayTagContainer& Tags) const
{
    if (IsEmpty())
    {
        return false;
    }
    FQueryStreamReader Reader(QueryTokenStream, TagDictionary);
    if (!Reader.ReadHeader())
    {
        return false;
    }
    const bool bMatched = Reader.Evaluate(Tags, false, 0);
    // Bytes left over after the root expression mean the stream is not well formed, so even a
    // positive result is turned down.
    return bMatched && !Reader.HasFailed() && Reader.IsAtEnd();
}

void FGameplayTagQuery::Clear()
{
    TagDictionary.Reset();
    QueryTokenStream.Reset();
    UserDescription.Reset();
}

bool FGameplayTagQuery::GetQueryExpr(FGameplayTagQueryExpression& OutExpr) const
{
    OutExpr = FGameplayTagQueryExpression();
    FQueryStreamReader Reader(QueryTokenStream, TagDictionary);
    if (IsEmpty() || !Reader.ReadHeader())
    {
        return false;
    }
    if (!Reader.Decode(OutExpr, 0) || Reader.HasFailed() || !Reader.IsAtEnd())
    {
        // Decoding fills OutExpr as it goes, so a late failure would otherwise hand the caller a
        // partial tree.
        OutExpr = FGameplayTagQueryExpression();
        return false;
    }
    return true;
}
