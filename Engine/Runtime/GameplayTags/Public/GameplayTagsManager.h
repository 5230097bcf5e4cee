// UGameplayTagsManager: the process-wide tree of known gameplay tags.
//
// Tags come from three places: native tag objects (NativeGameplayTags.h) and
// AddNativeGameplayTag, the tag list of the configuration (+GameplayTagList=(Tag="A.B",
// DevComment="...") in section /Script/GameplayTags.GameplayTagsSettings of
// DefaultGameplayTags.ini and, for older projects, DefaultGame.ini), and tag table rows
// (AddTagsFromRows, AddTagsFromDataTable, and the tables the configuration lists as
// +GameplayTagTableList=/Game/Tags/DT_Tags.DT_Tags). Adding "A.B.C" also adds its parents "A" and
// "A.B" as implicit tags.
//
// Rules a caller must know:
// - Get() starts the manager on first use: the tree is built from every native tag object
//   alive at that moment, then from the configuration, then from the configured tag tables, so
//   native tags exist before any content loads. Native tag objects made later are added
//   as they are constructed. The engine's start-up calls DoneAddingNativeTags once every module
//   has started. Do not request tags during static initialisation (the manager would start
//   before every native tag object exists); define a native tag instead.
// - Tag names are checked: no empty segment, no leading or trailing dot, no whitespace or
//   control characters, no commas or quotes. Invalid names are logged and refused.
// - Names compare ignoring case; a tag keeps the spelling it was first added with.
// - Each node caches its tag with its parent chain, so matching never splits strings.
// - Game thread only. ShutdownManager frees the tree (tests and engine exit); the next Get()
//   builds a new one, native tag objects included.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Data/TableRowBase.h"
#include "Delegates/Delegate.h"
#include "GameplayTagContainer.h"
#include "Templates/UniquePtr.h"
#include "UObject/NameTypes.h"

class UDataTable;

// One row of a gameplay tag table (a data table of this row structure), and one entry of the
// configured tag list.
struct GAMEPLAYTAGS_API FGameplayTagTableRow : public FTableRowBase
{
    DECLARE_STRUCT(FGameplayTagTableRow, FTableRowBase)

    FGameplayTagTableRow() = default;
    FGameplayTagTableRow(const FName& InTag, const FString& InDevComment = FString())
        : Tag(InTag), DevComment(InDevComment)
    {
    }

    bool operator==(const FGameplayTagTableRow& Other) const { return Tag == Other.Tag; }
    bool operator<(const FGameplayTagTableRow& Other) const { return Tag.LexicalLess(Other.Tag); }

    FName Tag;
    FString DevComment;
};

// A node of the tag tree. Owned by the manager; pointers stay valid until the tag is removed or
// the manager shuts down.
class GAMEPLAYTAGS_API FGameplayTagNode
{
public:
    const FGameplayTag& GetCompleteTag() const { return CompleteTag; }
    const FName& GetCompleteTagName() const { return CompleteTag.GetTagName(); }
    FString GetCompleteTagString() const { return CompleteTag.ToString(); }
    // The last segment ("C" of "A.B.C").
    const FName& GetSimpleTagName() const { return SimpleTagName; }
    // The tag with its parents: explicit tag this one, parent cache its parents.
    const FGameplayTagContainer& GetSingleTagContainer() const { return CompleteTagWithParents; }
    // Null for a root tag.
    const FGameplayTagNode* GetParentTagNode() const { return ParentNode; }
    // Direct children, ordered by simple name.
    const TArray<FGameplayTagNode*>& GetChildTagNodes() const { return ChildTags; }
    // Where the tag was added from: the module of a native tag ("Native" when it has none), the
    // configuration file, or the tag table. Empty for an implicit parent.
    const TArray<FName>& GetSourceNames() const { return SourceNames; }
    FName GetFirstSourceName() const { return SourceNames.IsEmpty() ? NAME_None : SourceNames[0]; }
    const FString& GetDevComment() const { return DevComment; }
    // True when the tag itself was added, false when it exists only as a parent of others.
    bool IsExplicitTag() const { return bIsExplicitTag; }
    // Number of segments ("A.B.C": 3).
    int32 GetDepth() const { return CompleteTagWithParents.GetParentTagArray().Num() + 1; }

private:
    friend class UGameplayTagsManager;

    FGameplayTag CompleteTag;
    FName SimpleTagName;
    FGameplayTagContainer CompleteTagWithParents;
    FGameplayTagNode* ParentNode = nullptr;
    TArray<FGameplayTagNode*> ChildTags;
    TArray<FName> SourceNames;
    FString DevComment;
    bool bIsExplicitTag = false;
};

class GAMEPLAYTAGS_API UGameplayTagsManager
{
public:
    // The manager, started on first use.
    static UGameplayTagsManager& Get();
    // The manager when it has been started, else null.
    static UGameplayTagsManager* GetIfAllocated() { return SingletonManager; }
    // Starts the manager when it is not running: builds the tree from the native tag objects
    // alive now and from the configuration.
    static void InitializeManager();
    static bool IsInitialized() { return SingletonManager != nullptr; }
    // Frees the tree. Native tag objects stay registered and return with the next manager.
    static void ShutdownManager();

    UGameplayTagsManager(const UGameplayTagsManager&) = delete;
    UGameplayTagsManager& operator=(const UGameplayTagsManager&) = delete;

    // ---- Lookup ----

    // The known tag of this name; see FGameplayTag::RequestGameplayTag.
    FGameplayTag RequestGameplayTag(const FName& TagName, bool bErrorIfNotFound = true) const;
    const FGameplayTagNode* FindTagNode(const FName& TagName) const;
    const FGameplayTagNode* FindTagNode(const FGameplayTag& Tag) const
    {
        return FindTagNode(Tag.GetTagName());
    }
    // The tag with its parents as one container; null for an unknown tag.
    const FGameplayTagContainer* GetSingleTagContainer(const FGameplayTag& Tag) const;

    // The tag and all its parents as explicit tags; empty for an unknown tag.
    FGameplayTagContainer RequestGameplayTagParents(const FGameplayTag& Tag) const;
    // Every tag below the tag (not the tag itself), parents before children.
    FGameplayTagContainer RequestGameplayTagChildren(const FGameplayTag& Tag) const;
    // The tag's parent one level up; empty for a root or unknown tag.
    FGameplayTag RequestGameplayTagDirectParent(const FGameplayTag& Tag) const;
    // Every known tag in tree order (alphabetical per level, parents first). With
    // bOnlyIncludeDictionaryTags, only tags that were added themselves, not implicit parents.
    void RequestAllGameplayTags(FGameplayTagContainer& TagContainer, bool bOnlyIncludeDictionaryTags) const;

    // Number of segments of a known tag ("A.B.C": 3); 0 for an unknown one.
    int32 GetNumberOfTagNodes(const FGameplayTag& Tag) const;
    // Number of nodes in the tree, implicit parents included.
    int32 GetNumTagNodesInTree() const { return GameplayTagNodeMap.Num(); }
    // Number of leading segments the two tags share.
    int32 GameplayTagsMatchDepth(const FGameplayTag& TagOne, const FGameplayTag& TagTwo) const;
    // Appends the parents of the tag that are not in UniqueParentTags yet; returns whether any
    // was added. Unknown tags are split by name.
    bool ExtractParentTags(const FGameplayTag& Tag, TArray<FGameplayTag>& UniqueParentTags) const;

    // Comment, first source and explicit flag of a known tag; false for an unknown one.
    bool GetTagEditorData(const FName& TagName, FString& OutComment, FName& OutFirstTagSource,
                          bool& bOutIsTagExplicit) const;

    // True when the text is a well-formed tag name; OutError says why not.
    static bool IsValidGameplayTagString(const FString& TagString, FString* OutError = nullptr);

    // ---- Adding tags ----

    // Adds a tag from native code, source "Native". Returns the tag, or the empty tag when the
    // name is invalid.
    FGameplayTag AddNativeGameplayTag(const FName& TagName, const FString& TagDevComment = TEXT("(Native)"));
    // Adds the tags of table rows with SourceName as their source. Invalid rows are logged and
    // skipped. Returns the number of rows added.
    int32 AddTagsFromRows(const TArray<FGameplayTagTableRow>& Rows,
                          const FName& SourceName = FName("TagTable"));
    // Adds the tags of a data table of FGameplayTagTableRow rows (or rows derived from it), with
    // the table's path as their source. A table of another row structure is refused with an
    // error. Returns the number of rows added.
    int32 AddTagsFromDataTable(const UDataTable* Table);

    // Reads one entry of the configured list, "(Tag="A.B",DevComment="text")". Keys are matched
    // ignoring case, unknown keys are ignored, values may be quoted (with \" and \\ escapes) or
    // bare. False with OutError for anything else; the tag name itself is checked when added.
    static bool ParseTagListEntry(const FString& Text, FGameplayTagTableRow& OutRow, FString& OutError);

    // Called by the engine's start-up once every module has added its native tags.
    void DoneAddingNativeTags();
    bool IsDoneAddingNativeTags() const { return bDoneAddingNativeTags; }
    // Runs the delegate now when native tags are done, otherwise when DoneAddingNativeTags runs.
    static void CallOrRegister_OnDoneAddingNativeTagsDelegate(const FSimpleDelegate& Delegate);

    // Broadcast after tags were added to a built tree (late native tags, AddNativeGameplayTag,
    // AddTagsFromRows).
    FSimpleMulticastDelegate OnGameplayTagTreeChanged;

    // ---- Native tag objects (called by FNativeGameplayTag) ----

    void AddNativeTagObject(const FNativeGameplayTag& NativeTag);
    void RemoveNativeTagObject(const FNativeGameplayTag& NativeTag);

private:
    UGameplayTagsManager() = default;

    void ConstructGameplayTagTree();
    void AddTagsFromConfig();
    void AddTagsFromConfigFile(const char* ConfigName);
    void AddTagsFromConfiguredTables();

    // Adds a validated tag with its parents; null (and an error naming Source) when invalid.
    FGameplayTagNode* AddTagToTree(const FName& TagName, const FName& SourceName, const FString& DevComment);
    FGameplayTagNode* FindOrAddNode(std::string_view CompleteName, FGameplayTagNode* Parent);
    void RemoveTagSource(const FName& TagName, const FName& SourceName);
    void RemoveNodeIfUnused(FGameplayTagNode* Node);
    void BroadcastTreeChanged();

    static FName NativeSourceName(const FNativeGameplayTag& NativeTag);

    static UGameplayTagsManager* SingletonManager;

    // Owns the nodes; the map and the tree links point into it.
    TArray<TUniquePtr<FGameplayTagNode>> NodeStorage;
    TMap<FName, FGameplayTagNode*> GameplayTagNodeMap;
    // Root nodes, ordered by name.
    TArray<FGameplayTagNode*> RootNodes;
    bool bTreeConstructed = false;
    bool bDoneAddingNativeTags = false;
};
