// Gameplay tags and tag containers.
//
// A gameplay tag is a hierarchical name ("Player.Move.LATK") registered with the tag manager
// (GameplayTagsManager.h). A tag matches itself and each of its parents: "A.B.C" matches "A.B"
// and "A", never the other way round. An empty tag (TagName None) is invalid and matches
// nothing, not even another empty tag.
//
// Rules a caller must know:
// - Tags are made by FGameplayTag::RequestGameplayTag (or read from an FNativeGameplayTag), so
//   that every tag in play is a known one. Matching a known tag costs one hash lookup and a
//   scan of its parent chain; nothing is split or allocated.
// - A container keeps, next to its explicit tags, the parents of those tags, so HasTag is a
//   scan of two short arrays. Change a container only through its members, which keep the two
//   in step.
// - Containers compare equal when they hold the same explicit tags in any order.
// - Game thread only, like the manager.
// - Both are reflected structs with a text form of their own. A tag is written as its name
//   ("A.B"; JSON "A.B"); a container in the engine's form
//   "(GameplayTags=((TagName="A.B"),(TagName="C")))". Reading accepts for a tag
//   (TagName="A.B"), "A.B" and A.B, and for a container the engine's form, a list of tags in any
//   of those forms ("(A.B,"C")") or nothing; a container read from text rebuilds its parents.
//   Unknown but well-formed tag names are kept (they match by name); malformed ones fail the read.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

struct FGameplayTagContainer;
struct FGameplayTagQuery;
class UGameplayTagsManager;
class FNativeGameplayTag;

struct GAMEPLAYTAGS_API FGameplayTag
{
    DECLARE_STRUCT(FGameplayTag)

    constexpr FGameplayTag() = default;

    // The registered tag of this name. An unknown name gives the empty tag and, when
    // bErrorIfNotFound is set, an error in the log. None gives the empty tag quietly.
    static FGameplayTag RequestGameplayTag(const FName& TagName, bool bErrorIfNotFound = true);

    static const FGameplayTag EmptyTag;

    bool IsValid() const { return !TagName.IsNone(); }
    const FName& GetTagName() const { return TagName; }
    // The full name ("A.B.C"); "None" for the empty tag, as FName writes it.
    FString ToString() const { return TagName.ToString(); }
    // The last segment of the name ("C" of "A.B.C"); None for the empty tag.
    FName GetTagLeafName() const;

    // The parent one level up ("A.B" of "A.B.C"); the empty tag for a root tag.
    FGameplayTag RequestDirectParent() const;
    // A container holding this tag with its parents counted as matching (see the manager's
    // GetSingleTagContainer); empty for an unknown or empty tag.
    const FGameplayTagContainer& GetSingleTagContainer() const;
    // This tag and all its parents as explicit tags.
    FGameplayTagContainer GetGameplayTagParents() const;
    // Appends to UniqueParentTags each parent of this tag that is not already there, worked out
    // from the name alone (for tags the manager does not know). Returns whether any was added.
    bool ParseParentTags(TArray<FGameplayTag>& UniqueParentTags) const;

    // Hierarchical: true when TagToCheck is this tag or one of its parents. False when
    // TagToCheck is empty.
    bool MatchesTag(const FGameplayTag& TagToCheck) const;
    // Same name; false when TagToCheck is empty.
    bool MatchesTagExact(const FGameplayTag& TagToCheck) const
    {
        return TagToCheck.IsValid() && TagName == TagToCheck.TagName;
    }
    // Number of leading segments the two tags share ("A.B.C" and "A.B.D": 2); 0 when either is
    // empty or they share no root.
    int32 MatchesTagDepth(const FGameplayTag& TagToCheck) const;
    // True when some tag of the container is this tag or one of its parents.
    bool MatchesAny(const FGameplayTagContainer& ContainerToCheck) const;
    // True when the container holds this exact tag.
    bool MatchesAnyExact(const FGameplayTagContainer& ContainerToCheck) const;

    bool operator==(const FGameplayTag& Other) const { return TagName == Other.TagName; }
    bool operator!=(const FGameplayTag& Other) const { return TagName != Other.TagName; }
    // Lexical order of the names, ignoring case.
    bool operator<(const FGameplayTag& Other) const { return TagName.LexicalLess(Other.TagName); }

    friend uint32 GetTypeHash(const FGameplayTag& Tag) { return GetTypeHash(Tag.TagName); }

private:
    explicit FGameplayTag(const FName& InTagName) : TagName(InTagName) {}

    friend class UGameplayTagsManager;
    friend class FNativeGameplayTag;
    friend struct FGameplayTagReflection;

    FName TagName;
};

inline FString LexToString(const FGameplayTag& Tag)
{
    return Tag.ToString();
}

struct GAMEPLAYTAGS_API FGameplayTagContainer
{
    DECLARE_STRUCT(FGameplayTagContainer)

    FGameplayTagContainer() = default;
    explicit FGameplayTagContainer(const FGameplayTag& Tag) { AddTag(Tag); }

    // A container of the valid tags of the array, duplicates dropped.
    static FGameplayTagContainer CreateFromArray(const TArray<FGameplayTag>& SourceTags);

    static const FGameplayTagContainer EmptyContainer;

    // ---- Queries ----

    int32 Num() const { return GameplayTags.Num(); }
    bool IsEmpty() const { return GameplayTags.IsEmpty(); }
    bool IsValid() const { return !GameplayTags.IsEmpty(); }
    bool IsValidIndex(int32 Index) const { return GameplayTags.IsValidIndex(Index); }

    // Hierarchical: true when the container holds TagToCheck or a tag below it ("A.B.C"
    // satisfies HasTag("A.B")). False for an empty tag.
    bool HasTag(const FGameplayTag& TagToCheck) const
    {
        return TagToCheck.IsValid() && (GameplayTags.Contains(TagToCheck) || ParentTags.Contains(TagToCheck));
    }
    // True when the container holds exactly TagToCheck.
    bool HasTagExact(const FGameplayTag& TagToCheck) const
    {
        return TagToCheck.IsValid() && GameplayTags.Contains(TagToCheck);
    }
    // True when HasTag holds for some tag of ContainerToCheck; false when it is empty.
    bool HasAny(const FGameplayTagContainer& ContainerToCheck) const;
    bool HasAnyExact(const FGameplayTagContainer& ContainerToCheck) const;
    // True when HasTag holds for every tag of ContainerToCheck; true when it is empty.
    bool HasAll(const FGameplayTagContainer& ContainerToCheck) const;
    bool HasAllExact(const FGameplayTagContainer& ContainerToCheck) const;
    bool MatchesQuery(const FGameplayTagQuery& Query) const;

    // The tags of this container that match some tag of OtherContainer (hierarchically /
    // exactly), in this container's order.
    FGameplayTagContainer Filter(const FGameplayTagContainer& OtherContainer) const;
    FGameplayTagContainer FilterExact(const FGameplayTagContainer& OtherContainer) const;

    // The explicit tags and all their parents, all as explicit tags.
    FGameplayTagContainer GetGameplayTagParents() const;

    // The explicit tag at Index; the empty tag when out of range.
    FGameplayTag GetByIndex(int32 Index) const
    {
        return GameplayTags.IsValidIndex(Index) ? GameplayTags[Index] : FGameplayTag();
    }
    FGameplayTag First() const { return GameplayTags.IsEmpty() ? FGameplayTag() : GameplayTags[0]; }
    FGameplayTag Last() const { return GameplayTags.IsEmpty() ? FGameplayTag() : GameplayTags.Last(); }

    const TArray<FGameplayTag>& GetGameplayTagArray() const { return GameplayTags; }
    // The cached parents of the explicit tags (a tag may appear both here and as explicit).
    const TArray<FGameplayTag>& GetParentTagArray() const { return ParentTags; }

    // ---- Changes ----

    // Adds a valid tag once; empty tags are ignored.
    void AddTag(const FGameplayTag& TagToAdd);
    // Adds without the duplicate check, for callers that know the tag is new.
    void AddTagFast(const FGameplayTag& TagToAdd);
    // Adds the tag unless the container already has it or a tag below it, and drops the
    // explicit tags that are its parents. Returns whether the tag was added.
    bool AddLeafTag(const FGameplayTag& TagToAdd);
    // Removes the explicit tag; false when it was not there. With bDeferParentTags the parent
    // cache is left stale until FillParentTags is called (for removing many tags).
    bool RemoveTag(const FGameplayTag& TagToRemove, bool bDeferParentTags = false);
    void RemoveTags(const FGameplayTagContainer& TagsToRemove);
    void AppendTags(const FGameplayTagContainer& Other);
    // Adds the tags of OtherA that match some tag of OtherB.
    void AppendMatchingTags(const FGameplayTagContainer& OtherA, const FGameplayTagContainer& OtherB);
    void Reset(int32 Slack = 0);
    // Rebuilds the parent cache from the explicit tags. Code that fills GameplayTags from
    // outside (serialization) calls it afterwards.
    void FillParentTags();

    // ---- Text ----

    // (GameplayTags=((TagName="A.B"),(TagName="C")))
    FString ToString() const;
    // A.B, C   (each name in double quotes with bQuoted)
    FString ToStringSimple(bool bQuoted = false) const;

    // ---- Comparison and iteration ----

    // Same explicit tags, in any order.
    bool operator==(const FGameplayTagContainer& Other) const;
    bool operator!=(const FGameplayTagContainer& Other) const { return !(*this == Other); }

    auto begin() const { return GameplayTags.begin(); }
    auto end() const { return GameplayTags.end(); }
    TArray<FGameplayTag>::TConstIterator CreateConstIterator() const
    {
        return GameplayTags.CreateConstIterator();
    }

private:
    void AddParentsForTag(const FGameplayTag& Tag);

    friend class UGameplayTagsManager;
    friend struct FGameplayTagReflection;

    // The tags added to the container, in the order added.
    TArray<FGameplayTag> GameplayTags;
    // The parents of GameplayTags, unique; derived, never saved.
    TArray<FGameplayTag> ParentTags;
};

// The query types are used with containers everywhere; make them available with them.
#include "GameplayTagQuery.h"
