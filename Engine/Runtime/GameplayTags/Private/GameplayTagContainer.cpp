/*
 * Reads, writes, compares and edits gameplay tags and the containers that hold them. Text and JSON
 * input both end in ReadTag and MakeTag, which check each name, and AddTag then puts the result in
 * a container. A container keeps two lists in step: the tags added explicitly and a cache of their
 * parents, which adding extends and removing rebuilds. Questions about the hierarchy go to the
 * tags manager, and MatchesTag compares the names themselves when the manager has no entry for a
 * tag. Code that changes the explicit tags directly must call FillParentTags afterwards.
 */
#include "GameplayTagContainer.h"

#include "GameplayTagsManager.h"
#include "Serialization/PropertyJson.h"
#include "UObject/Reflection.h"

#include <nlohmann/json.hpp>

#include <string_view>

const FGameplayTag FGameplayTag::EmptyTag;
// GetSingleTagContainer returns a reference to this object when the manager has no entry, so the
// reference outlives the call.
const FGameplayTagContainer FGameplayTagContainer::EmptyContainer;

// The text forms of tags and containers (see the header), and the JSON form of a container (an
// array of tag names). Text readers return the position after the value, or null for malformed
// text.
struct FGameplayTagReflection
{
    static void ExportTag(FString& Out, const void* Value)
    {
        Out += static_cast<const FGameplayTag*>(Value)->ToString();
    }

    static void ExportContainer(FString& Out, const void* Value)
    {
        Out += static_cast<const FGameplayTagContainer*>(Value)->ToString();
    }

    static const TCHAR* ImportTag(const TCHAR* Buffer, void* Value)
    {
        return ReadTag(Buffer, *static_cast<FGameplayTag*>(Value));
    }

    // The parent cache is rebuilt by RebuildParents, which runs after every read.
    static const TCHAR* ImportContainer(const TCHAR* Buffer, void* Value)
    {
        // Parsing into a local container leaves the target as it was when the text turns out to be
        // malformed halfway through.
        FGameplayTagContainer Container;
        const TCHAR* End = ReadContainer(Buffer, Container);
        if (End)
        {
            *static_cast<FGameplayTagContainer*>(Value) = std::move(Container);
        }
        return End;
    }

    static void RebuildParents(void* Value) { static_cast<FGameplayTagContainer*>(Value)->FillParentTags(); }

    // In JSON a container is the array of its tag names: ["A.B", "X.Y"].
    static bool ExportContainerJson(const void* Value, nlohmann::json& Out)
    {
        // Starting from an explicit array makes an empty container come out as [] instead of null.
        Out = nlohmann::json::array();
        for (const FGameplayTag& Tag : static_cast<const FGameplayTagContainer*>(Value)->GameplayTags)
        {
            Out.push_back(Tag.ToString().ToStdString());
        }
        return true;
    }

    // The array of names; also the text form as one string (what earlier saves hold) and the
    // field-by-field object {"GameplayTags": [...]}.
    static bool ImportContainerJson(const nlohmann::json& In, void* Value, FString& OutError)
    {
        // Filled first and moved into Value only on success, so a bad name late in the array does
        // not leave a half-read container behind.
        FGameplayTagContainer Container;
        if (In.is_string())
        {
            const FString Text(In.get_ref<const std::string&>());
            const TCHAR* End = ReadContainer(*Text, Container);
            // The reader stops after the closing parenthesis, so the rest must be blank: "(A.B) "
            // is accepted and "(A.B) x" is refused.
            if (!End || *SkipSpaces(End) != '\0')
            {
                OutError = FString::Printf(TEXT("'%s' is not a GameplayTagContainer"), *Text);
                return false;
            }
        }
        else if (!ReadTagNames(FindTagArray(In), Container, OutError))
        {
            return false;
        }
        *static_cast<FGameplayTagContainer*>(Value) = std::move(Container);
        return true;
    }

    // The array of names in either of the JSON forms, or null.
    static const nlohmann::json* FindTagArray(const nlohmann::json& In)
    {
        if (In.is_array())
        {
            return &In;
        }
        if (!In.is_object())
        {
            return nullptr;
        }
        const auto Found = In.find("GameplayTags");
        // The value found may be of any JSON type; ReadTagNames checks that it is an array. The
        // pointer refers into In and is valid only as long as In is.
        return Found != In.end() ? &*Found : nullptr;
    }

    static bool ReadTagNames(const nlohmann::json* Names, FGameplayTagContainer& Out, FString& OutError)
    {
        // Null stands for input that was neither an array nor an object with the expected field,
        // so both mistakes get the same message.
        if (!Names || !Names->is_array())
        {
            OutError = TEXT("expected an array of tag names for GameplayTagContainer");
            return false;
        }
        for (const nlohmann::json& Name : *Names)
        {
            if (!Name.is_string())
            {
                OutError = TEXT("expected a tag name in a GameplayTagContainer");
                return false;
            }
            const FString Text(Name.get_ref<const std::string&>());
            FGameplayTag Tag;
            // Each entry goes through the text reader, so "(TagName=A.B)" works as well as "A.B".
            const TCHAR* End = ReadTag(*Text, Tag);
            if (!End || *SkipSpaces(End) != '\0')
            {
                OutError = FString::Printf(TEXT("'%s' is not a gameplay tag"), *Text);
                return false;
            }
            // An empty string or "None" parses as the empty tag, which AddTag drops along with
            // duplicates, so the container may end up with fewer tags than the array has names.
            Out.AddTag(Tag);
        }
        return true;
    }

    static const TCHAR* SkipSpaces(const TCHAR* Cursor)
    {
        while (*Cursor && FChar::IsWhitespace(*Cursor))
        {
            ++Cursor;
        }
        return Cursor;
    }

    // "Key =" (ignoring case); advances past the '=' only when it matches.
    static bool MatchKey(const TCHAR*& Cursor, std::string_view Key)
    {
        // Matching moves a separate probe, so a failed match leaves Cursor where it was and the
        // caller can try another form from the same place.
        const TCHAR* Probe = Cursor;
        for (const char Expected : Key)
        {
            // A text shorter than the key fails here on its terminator, before the probe can run
            // past the end.
            if (FChar::ToLower(*Probe) != FChar::ToLower(Expected))
            {
                return false;
            }
            ++Probe;
        }
        Probe = SkipSpaces(Probe);
        // The '=' also marks the end of the key: "TagNames=" fails for the key "TagName" because
        // an 's' follows it.
        if (*Probe != '=')
        {
            return false;
        }
        Cursor = SkipSpaces(Probe + 1);
        return true;
    }

    // A quoted name (tag names hold no quotes) or a bare one up to a delimiter.
    static const TCHAR* ReadTagName(const TCHAR* Cursor, FString& OutName)
    {
        if (*Cursor == '"')
        {
            const TCHAR* Start = ++Cursor;
            while (*Cursor && *Cursor != '"')
            {
                ++Cursor;
            }
            // Running into the terminator means the closing quote is absent, which makes the whole
            // value malformed.
            if (*Cursor != '"')
            {
                return nullptr;
            }
            OutName = FString(Start, static_cast<int32>(Cursor - Start));
            return Cursor + 1;
        }
        const TCHAR* Start = Cursor;
        // A bare name may be empty, as in "(TagName=)". Cursor then stays put and this still
        // counts as success; MakeTag turns the empty name into the empty tag.
        while (*Cursor && *Cursor != ',' && *Cursor != ')' && *Cursor != '(' && *Cursor != '"' &&
               !FChar::IsWhitespace(*Cursor))
        {
            ++Cursor;
        }
        OutName = FString(Start, static_cast<int32>(Cursor - Start));
        return Cursor;
    }

    // None or nothing is the empty tag; a known name takes the registered spelling; an unknown
    // well-formed one is kept.
    static bool MakeTag(const FString& Name, FGameplayTag& OutTag)
    {
        if (Name.IsEmpty() || Name.Equals(TEXT("None"), ESearchCase::IgnoreCase))
        {
            OutTag = FGameplayTag();
            return true;
        }
        if (!UGameplayTagsManager::IsValidGameplayTagString(Name))
        {
            return false;
        }
        const FName TagName(Name);
        // Uses the manager only if it already exists, so reading a tag does not create it. Without
        // one, the name is kept as spelled in the text.
        if (const UGameplayTagsManager* Manager = UGameplayTagsManager::GetIfAllocated())
        {
            if (const FGameplayTagNode* Node = Manager->FindTagNode(TagName))
            {
                OutTag = Node->GetCompleteTag();
                return true;
            }
        }
        OutTag = FGameplayTag(TagName);
        return true;
    }

    // (TagName="A.B"), (TagName=A.B), (), "A.B" or A.B.
    static const TCHAR* ReadTag(const TCHAR* Cursor, FGameplayTag& OutTag)
    {
        Cursor = SkipSpaces(Cursor);
        FString Name;
        // With "(" the name is optional but the matching ")" is not: "()" gives the empty tag,
        // while "(TagName=A.B" is refused.
        if (*Cursor == '(')
        {
            Cursor = SkipSpaces(Cursor + 1);
            if (*Cursor != ')')
            {
                if (!MatchKey(Cursor, "TagName") || !(Cursor = ReadTagName(Cursor, Name)))
                {
                    return nullptr;
                }
                Cursor = SkipSpaces(Cursor);
                if (*Cursor != ')')
                {
                    return nullptr;
                }
            }
            // Both paths through the parentheses arrive here with Cursor on ')', so this steps
            // just past the value.
            ++Cursor;
        }
        else if (!(Cursor = ReadTagName(Cursor, Name)))
        {
            return nullptr;
        }
        // OutTag is written only when MakeTag accepts the name, so a failed read leaves the
        // caller's tag unchanged.
        return MakeTag(Name, OutTag) ? Cursor : nullptr;
    }

    // Tags separated by commas up to the closing parenthesis; Cursor is after the opening one.
    static const TCHAR* ReadTagList(const TCHAR* Cursor, FGameplayTagContainer& Out)
    {
        Cursor = SkipSpaces(Cursor);
        // Handles the empty list "()" up front; the loop below expects a tag at each turn.
        if (*Cursor == ')')
        {
            return Cursor + 1;
        }
        for (;;)
        {
            FGameplayTag Tag;
            // A trailing comma is tolerated: in "(A.B,)" the second read yields an empty name at
            // ')', AddTag ignores the resulting empty tag, and the list ends normally.
            Cursor = ReadTag(Cursor, Tag);
            if (!Cursor)
            {
                return nullptr;
            }
            Out.AddTag(Tag);
            Cursor = SkipSpaces(Cursor);
            if (*Cursor == ')')
            {
                return Cursor + 1;
            }
            // Two tags without a comma between them, as in "(A.B X.Y)", stop here and fail the
            // whole list.
            if (*Cursor != ',')
            {
                return nullptr;
            }
            ++Cursor;
        }
    }

    // A value of a field the container does not read ("ParentTags=(...)"): balanced parentheses
    // and quoted strings, up to the next ',' or ')' outside them.
    static const TCHAR* SkipValue(const TCHAR* Cursor)
    {
        // Counts the open parentheses. In "ParentTags=((TagName=A),(TagName=B)))" the comma
        // between the tags is met at depth 1 and passed over, and the last ')' is met at depth 0
        // and returned as the end.
        int32 Depth = 0;
        for (; *Cursor; ++Cursor)
        {
            if (*Cursor == '"')
            {
                for (++Cursor; *Cursor && *Cursor != '"'; ++Cursor)
                {
                    // Steps over an escaped character so that \" does not end the string; the test
                    // of Cursor[1] keeps a final backslash from carrying the scan past the
                    // terminator.
                    Cursor += (*Cursor == '\\' && Cursor[1]) ? 1 : 0;
                }
                if (!*Cursor)
                {
                    return nullptr;
                }
            }
            else if (*Cursor == '(')
            {
                ++Depth;
            }
            else if (*Cursor == ')' || *Cursor == ',')
            {
                if (Depth == 0)
                {
                    // The delimiter is left unread, because ReadContainer needs to see whether
                    // another field or the end follows.
                    return Cursor;
                }
                // Only ')' closes a level; a comma inside parentheses leaves the depth alone.
                Depth -= *Cursor == ')' ? 1 : 0;
            }
        }
        // Reaching the end of the text at depth 0 is no error here, but ReadContainer then fails
        // because it finds no closing ')'.
        return Depth == 0 ? Cursor : nullptr;
    }

    // (GameplayTags=(...)[,OtherField=...]), (tag, tag, ...), () or nothing at all.
    static const TCHAR* ReadContainer(const TCHAR* Cursor, FGameplayTagContainer& Out)
    {
        Cursor = SkipSpaces(Cursor);
        if (*Cursor != '(')
        {
            // Blank text is a valid empty container, whereas anything else outside parentheses,
            // even a lone tag name, is malformed.
            return *Cursor == '\0' ? Cursor : nullptr;
        }
        Cursor = SkipSpaces(Cursor + 1);
        // Without the field name the parenthesis already opened belongs to the list itself, so
        // ReadTagList continues from here and also consumes its ')'.
        if (!MatchKey(Cursor, "GameplayTags"))
        {
            return ReadTagList(Cursor, Out);
        }
        // The list is read only when a '(' follows the '='; "(GameplayTags=)" therefore gives an
        // empty container.
        if (*Cursor == '(' && !(Cursor = ReadTagList(Cursor + 1, Out)))
        {
            return nullptr;
        }
        // GameplayTags must come first; each later field is skipped whole, whatever its name.
        for (Cursor = SkipSpaces(Cursor); *Cursor == ','; Cursor = SkipSpaces(Cursor))
        {
            Cursor = SkipValue(Cursor + 1);
            if (!Cursor)
            {
                return nullptr;
            }
        }
        return *Cursor == ')' ? Cursor + 1 : nullptr;
    }

    static void DescribeTag(TStructBuilder<FGameplayTag>& Struct)
    {
        REFLECT_PROPERTY(Struct, TagName);
        Struct.TextForm(&ExportTag, &ImportTag);
    }

    static void DescribeContainer(TStructBuilder<FGameplayTagContainer>& Struct)
    {
        // The parent cache is derived from the tags, never saved and rebuilt after each read.
        REFLECT_PROPERTY(Struct, GameplayTags);
        Struct.TextForm(&ExportContainer, &ImportContainer);
        Struct.JsonForm(&ExportContainerJson, &ImportContainerJson);
        // Runs the cache rebuild after an import, since GameplayTags can also be filled as a plain
        // property, without AddTag.
        Struct.PostImport(&RebuildParents);
    }
};

IMPLEMENT_STRUCT(FGameplayTag, "/Script/GameplayTags")
{
    FGameplayTagReflection::DescribeTag(Struct);
}

IMPLEMENT_STRUCT(FGameplayTagContainer, "/Script/GameplayTags")
{
    FGameplayTagReflection::DescribeContainer(Struct);
}

namespace
{
// True when Parent names a proper ancestor of Child: Child starts with Parent (ignoring case)
// followed by a dot. Used only for tags the manager does not know.
bool NameHasAncestor(std::string_view Child, std::string_view Parent)
{
    // The size test comes before the index, which would otherwise be out of range for equal names.
    // The dot test keeps "A.Bc" from counting as a child of "A.B".
    if (Parent.empty() || Child.size() <= Parent.size() || Child[Parent.size()] != '.')
    {
        return false;
    }
    for (size_t Index = 0; Index < Parent.size(); ++Index)
    {
        if (FChar::ToLower(Child[Index]) != FChar::ToLower(Parent[Index]))
        {
            return false;
        }
    }
    return true;
}
} // namespace

// ---- FGameplayTag ----

FGameplayTag FGameplayTag::RequestGameplayTag(const FName& TagName, bool bErrorIfNotFound)
{
    return UGameplayTagsManager::Get().RequestGameplayTag(TagName, bErrorIfNotFound);
}

FName FGameplayTag::GetTagLeafName() const
{
    if (!IsValid())
    {
        return NAME_None;
    }
    // A registered tag gives its leaf from its node; for others the text after the last dot is
    // used, so "A.B.C" gives "C" and a name without dots gives itself.
    if (const FGameplayTagNode* Node = UGameplayTagsManager::Get().FindTagNode(TagName))
    {
        return Node->GetSimpleTagName();
    }
    const std::string_view Text = TagName.View();
    const size_t LastDot = Text.rfind('.');
    return LastDot == std::string_view::npos ? TagName : FName(Text.substr(LastDot + 1));
}

FGameplayTag FGameplayTag::RequestDirectParent() const
{
    return UGameplayTagsManager::Get().RequestGameplayTagDirectParent(*this);
}

const FGameplayTagContainer& FGameplayTag::GetSingleTagContainer() const
{
    const FGameplayTagContainer* Single = UGameplayTagsManager::Get().GetSingleTagContainer(*this);
    return Single ? *Single : FGameplayTagContainer::EmptyContainer;
}

FGameplayTagContainer FGameplayTag::GetGameplayTagParents() const
{
    return UGameplayTagsManager::Get().RequestGameplayTagParents(*this);
}

bool FGameplayTag::ParseParentTags(TArray<FGameplayTag>& UniqueParentTags) const
{
    const std::string_view Text = TagName.View();
    const int32 OldNum = UniqueParentTags.Num();
    // Cuts the name at each dot from the right: "A.B.C" adds "A.B", then "A". Stopping at position
    // 0 avoids an empty parent for a leading dot and keeps Dot - 1 from wrapping around.
    for (size_t Dot = IsValid() ? Text.rfind('.') : std::string_view::npos;
         Dot != std::string_view::npos && Dot > 0; Dot = Text.rfind('.', Dot - 1))
    {
        UniqueParentTags.AddUnique(FGameplayTag(FName(Text.substr(0, Dot))));
    }
    // True only if something new was added; parents that were already in the caller's array do not
    // count.
    return UniqueParentTags.Num() != OldNum;
}

// Matching goes one way, from child to parent: "A.B" matches "A", but "A" does not match "A.B".
bool FGameplayTag::MatchesTag(const FGameplayTag& TagToCheck) const
{
    if (!IsValid() || !TagToCheck.IsValid())
    {
        return false;
    }
    // Equal tags are settled here because the parent list and the name test below cover proper
    // ancestors only.
    if (TagName == TagToCheck.TagName)
    {
        return true;
    }
    if (const FGameplayTagContainer* Single = UGameplayTagsManager::Get().GetSingleTagContainer(*this))
    {
        return Single->GetParentTagArray().Contains(TagToCheck);
    }
    // Reached when the manager has no entry for this tag, as with an unknown name kept by MakeTag;
    // the hierarchy is then read from the spelling.
    return NameHasAncestor(TagName.View(), TagToCheck.TagName.View());
}

int32 FGameplayTag::MatchesTagDepth(const FGameplayTag& TagToCheck) const
{
    return UGameplayTagsManager::Get().GameplayTagsMatchDepth(*this, TagToCheck);
}

bool FGameplayTag::MatchesAny(const FGameplayTagContainer& ContainerToCheck) const
{
    if (!IsValid())
    {
        return false;
    }
    // For a tag the manager knows, its single-tag container answers for the whole set; otherwise
    // each tag is tested by MatchesTag in the loop below.
    if (const FGameplayTagContainer* Single = UGameplayTagsManager::Get().GetSingleTagContainer(*this))
    {
        return Single->HasAny(ContainerToCheck);
    }
    for (const FGameplayTag& Tag : ContainerToCheck)
    {
        if (MatchesTag(Tag))
        {
            return true;
        }
    }
    return false;
}

bool FGameplayTag::MatchesAnyExact(const FGameplayTagContainer& ContainerToCheck) const
{
    return ContainerToCheck.HasTagExact(*this);
}

// ---- FGameplayTagContainer ----

FGameplayTagContainer FGameplayTagContainer::CreateFromArray(const TArray<FGameplayTag>& SourceTags)
{
    FGameplayTagContainer Result;
    for (const FGameplayTag& Tag : SourceTags)
    {
        // Going through AddTag drops invalid and repeated entries and keeps the order of first
        // appearance.
        Result.AddTag(Tag);
    }
    return Result;
}

// An empty ContainerToCheck gives false, since no tag is there to be found; HasAll gives true for
// the same argument.
bool FGameplayTagContainer::HasAny(const FGameplayTagContainer& ContainerToCheck) const
{
    for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
    {
        if (HasTag(Tag))
        {
            return true;
        }
    }
    return false;
}

bool FGameplayTagContainer::HasAnyExact(const FGameplayTagContainer& ContainerToCheck) const
{
    for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
    {
        if (HasTagExact(Tag))
        {
            return true;
        }
    }
    return false;
}

bool FGameplayTagContainer::HasAll(const FGameplayTagContainer& ContainerToCheck) const
{
    for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
    {
        if (!HasTag(Tag))
        {
            return false;
        }
    }
    // Also the answer for an empty ContainerToCheck: nothing was required, so nothing is lacking.
    return true;
}

bool FGameplayTagContainer::HasAllExact(const FGameplayTagContainer& ContainerToCheck) const
{
    for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
    {
        if (!HasTagExact(Tag))
        {
            return false;
        }
    }
    return true;
}

bool FGameplayTagContainer::MatchesQuery(const FGameplayTagQuery& Query) const
{
    return Query.Matches(*this);
}

// Keeps this container's tags that match the other's, not the reverse: {A.B, X} filtered by {A}
// gives {A.B}, while {A} filtered by {A.B} gives nothing.
FGameplayTagContainer FGameplayTagContainer::Filter(const FGameplayTagContainer& OtherContainer) const
{
    FGameplayTagContainer Result;
    for (const FGameplayTag& Tag : GameplayTags)
    {
        if (Tag.MatchesAny(OtherContainer))
        {
            // The fast add is enough because the tags come from a container's own list, where
            // AddTag has already kept duplicates out.
            Result.AddTagFast(Tag);
        }
    }
    return Result;
}

FGameplayTagContainer FGameplayTagContainer::FilterExact(const FGameplayTagContainer& OtherContainer) const
{
    FGameplayTagContainer Result;
    for (const FGameplayTag& Tag : GameplayTags)
    {
        if (OtherContainer.HasTagExact(Tag))
        {
            Result.AddTagFast(Tag);
        }
    }
    return Result;
}

FGameplayTagContainer FGameplayTagContainer::GetGameplayTagParents() const
{
    // The parents of a parent are parents of the original tag too, so the parent cache
    // stays complete as it is.
    FGameplayTagContainer Result;
    Result.GameplayTags = GameplayTags;
    for (const FGameplayTag& Tag : ParentTags)
    {
        // A parent may also be present as an explicit tag: {A.B, A} has A in both lists, and
        // AddUnique keeps it from appearing twice.
        Result.GameplayTags.AddUnique(Tag);
    }
    Result.ParentTags = ParentTags;
    return Result;
}

void FGameplayTagContainer::AddTag(const FGameplayTag& TagToAdd)
{
    // Only the explicit list is checked, so a tag already present as a parent can still be added:
    // {A.B} accepts A.
    if (!TagToAdd.IsValid() || GameplayTags.Contains(TagToAdd))
    {
        return;
    }
    GameplayTags.Add(TagToAdd);
    AddParentsForTag(TagToAdd);
}

// Skips the duplicate search of AddTag; the caller must know that the tag is not in the container
// yet, or it will be listed twice.
void FGameplayTagContainer::AddTagFast(const FGameplayTag& TagToAdd)
{
    if (!TagToAdd.IsValid())
    {
        return;
    }
    GameplayTags.Add(TagToAdd);
    AddParentsForTag(TagToAdd);
}

bool FGameplayTagContainer::AddLeafTag(const FGameplayTag& TagToAdd)
{
    // Refuses a tag the container already covers, so adding A to {A.B} changes nothing and returns
    // false.
    if (!TagToAdd.IsValid() || HasTag(TagToAdd))
    {
        return false;
    }
    TArray<FGameplayTag> ParentsOfNewTag;
    UGameplayTagsManager::Get().ExtractParentTags(TagToAdd, ParentsOfNewTag);
    bool bRemovedAny = false;
    for (const FGameplayTag& Parent : ParentsOfNewTag)
    {
        // Explicit parents give way to the more specific tag: adding A.B to {A, X} leaves {X,
        // A.B}.
        bRemovedAny |= GameplayTags.RemoveSingle(Parent) > 0;
    }
    if (bRemovedAny)
    {
        // Must precede AddTag, which only adds parents and would leave those of the removed tags
        // in the cache.
        FillParentTags();
    }
    AddTag(TagToAdd);
    return true;
}

bool FGameplayTagContainer::RemoveTag(const FGameplayTag& TagToRemove, bool bDeferParentTags)
{
    if (GameplayTags.RemoveSingle(TagToRemove) == 0)
    {
        return false;
    }
    // When deferred, the cache still holds the removed tag's parents, so the caller must run
    // FillParentTags after its last removal.
    if (!bDeferParentTags)
    {
        // The parents cannot simply be removed with the tag, as others may share them: after A.B
        // leaves {A.B, A.C}, A is still a parent.
        FillParentTags();
    }
    return true;
}

void FGameplayTagContainer::RemoveTags(const FGameplayTagContainer& TagsToRemove)
{
    // Removing a container from itself would change the list while the loop below walks it.
    if (&TagsToRemove == this)
    {
        Reset();
        return;
    }
    bool bRemovedAny = false;
    for (const FGameplayTag& Tag : TagsToRemove.GameplayTags)
    {
        bRemovedAny |= GameplayTags.RemoveSingle(Tag) > 0;
    }
    // One rebuild after all removals replaces one per tag, and none is done if nothing was
    // removed.
    if (bRemovedAny)
    {
        FillParentTags();
    }
}

void FGameplayTagContainer::AppendTags(const FGameplayTagContainer& Other)
{
    if (&Other == this)
    {
        return;
    }
    for (const FGameplayTag& Tag : Other.GameplayTags)
    {
        GameplayTags.AddUnique(Tag);
    }
    // The parents of the combined tags are the two caches combined, so merging them avoids asking
    // the manager about each tag again.
    for (const FGameplayTag& Tag : Other.ParentTags)
    {
        ParentTags.AddUnique(Tag);
    }
}

void FGameplayTagContainer::AppendMatchingTags(const FGameplayTagContainer& OtherA,
                                               const FGameplayTagContainer& OtherB)
{
    for (const FGameplayTag& Tag : OtherA.GameplayTags)
    {
        if (Tag.MatchesAny(OtherB))
        {
            // The container may already hold the tag, so this needs the duplicate check that
            // AddTagFast leaves out.
            AddTag(Tag);
        }
    }
}

void FGameplayTagContainer::Reset(int32 Slack)
{
    GameplayTags.Reset(Slack);
    ParentTags.Reset(Slack);
}

// Rebuilds the cache from the explicit tags alone, which makes it the way to repair the cache
// after direct edits or deferred removals.
void FGameplayTagContainer::FillParentTags()
{
    ParentTags.Reset();
    for (const FGameplayTag& Tag : GameplayTags)
    {
        AddParentsForTag(Tag);
    }
}

void FGameplayTagContainer::AddParentsForTag(const FGameplayTag& Tag)
{
    UGameplayTagsManager::Get().ExtractParentTags(Tag, ParentTags);
}

// Writes the form ReadContainer accepts: two tags give
// (GameplayTags=((TagName="A.B"),(TagName="X.Y"))) and an empty container gives (GameplayTags=()).
FString FGameplayTagContainer::ToString() const
{
    FString Result = TEXT("(GameplayTags=(");
    for (int32 Index = 0; Index < GameplayTags.Num(); ++Index)
    {
        Result.Appendf(TEXT("%s(TagName=\"%s\")"), Index > 0 ? "," : "", *GameplayTags[Index].ToString());
    }
    Result += TEXT("))");
    return Result;
}

// Gives a plain list such as A.B, X.Y, without the outer parentheses ReadContainer requires, so it
// cannot be read back as a container.
FString FGameplayTagContainer::ToStringSimple(bool bQuoted) const
{
    FString Result;
    for (int32 Index = 0; Index < GameplayTags.Num(); ++Index)
    {
        Result.Appendf(bQuoted ? TEXT("%s\"%s\"") : TEXT("%s%s"), Index > 0 ? ", " : "",
                       *GameplayTags[Index].ToString());
    }
    return Result;
}

bool FGameplayTagContainer::operator==(const FGameplayTagContainer& Other) const
{
    // Order does not matter. Checking both directions covers lists with repeats: {A, A} and {A, B}
    // have equal counts, and one direction alone would pass.
    return GameplayTags.Num() == Other.GameplayTags.Num() && HasAllExact(Other) && Other.HasAllExact(*this);
}
