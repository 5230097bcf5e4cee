/*
 * Maintains the process-wide tree of dotted tag names and answers lookups on it.
 * ConstructGameplayTagTree fills it from registered native tags, then config lists, then data
 * tables, and all of these end in AddTagToTree, which validates the name and creates missing
 * parents. NodeStorage owns the nodes, while GameplayTagNodeMap, RootNodes and the parent and
 * child links hold plain pointers to them, so adding and removing must keep them all in step. Each
 * explicit tag records its sources and stays explicit until the last one is removed. Additions are
 * broadcast only once the first build has finished.
 */
#include "GameplayTagsManager.h"

#include "Data/DataTable.h"
#include "GameplayTagsModule.h"
#include "Misc/ConfigCacheIni.h"
#include "NativeGameplayTags.h"
#include "UObject/Reflection.h"
#include "UObject/SoftObjectPath.h"

#include <string_view>

DEFINE_LOG_CATEGORY(LogGameplayTags);

IMPLEMENT_STRUCT(FGameplayTagTableRow, "/Script/GameplayTags")
{
    REFLECT_PROPERTY(Struct, Tag);
    REFLECT_PROPERTY(Struct, DevComment);
}

UGameplayTagsManager* UGameplayTagsManager::SingletonManager = nullptr;

namespace
{
// Characters a tag name may not hold besides whitespace and control characters: they would
// break the text forms tags are written in ("(Tag="A.B")", "A.B, C.D").
constexpr std::string_view InvalidTagCharacters = "\"',";

// NativeSource stands in for native tags without a module name, UnknownSource for a source name
// that is None, so that an explicit node has a source entry that can be reported.
const FName NativeSource("Native");
const FName UnknownSource("Unknown");

// Delegates waiting for DoneAddingNativeTags; made on first use because modules register them
// during static initialisation.
FSimpleMulticastDelegate& OnDoneAddingNativeTags()
{
    static FSimpleMulticastDelegate Delegate;
    return Delegate;
}

// Gives "C" for "A.B.C" and "A" for "A". The view points into the caller's text.
std::string_view LeafOf(std::string_view CompleteName)
{
    const size_t LastDot = CompleteName.rfind('.');
    return LastDot == std::string_view::npos ? CompleteName : CompleteName.substr(LastDot + 1);
}

// Inserts the node into a sibling list ordered by simple name.
void InsertSorted(TArray<FGameplayTagNode*>& Siblings, FGameplayTagNode* Node)
{
    // Stops at the first sibling that does not sort before the node. This works only if the list
    // is already ordered, so nodes should enter sibling lists through here alone.
    int32 Index = 0;
    while (Index < Siblings.Num() &&
           Siblings[Index]->GetSimpleTagName().LexicalLess(Node->GetSimpleTagName()))
    {
        ++Index;
    }
    Siblings.Insert(Node, Index);
}

// Adds a node before its children, so the output follows the sorted tree. With bOnlyExplicit an
// implicit node is left out but still descended into, because explicit tags can lie below it.
void AddSubtree(const FGameplayTagNode& Node, FGameplayTagContainer& Out, bool bOnlyExplicit)
{
    if (!bOnlyExplicit || Node.IsExplicitTag())
    {
        Out.AddTagFast(Node.GetCompleteTag());
    }
    for (const FGameplayTagNode* Child : Node.GetChildTagNodes())
    {
        AddSubtree(*Child, Out, bOnlyExplicit);
    }
}
} // namespace

// ---- Lifetime ----

UGameplayTagsManager& UGameplayTagsManager::Get()
{
    if (!SingletonManager)
    {
        InitializeManager();
    }
    return *SingletonManager;
}

void UGameplayTagsManager::InitializeManager()
{
    if (SingletonManager)
    {
        return;
    }
    // The pointer is set before the tree is built, so code that calls Get during the build, such
    // as a table being loaded, receives this manager instead of starting a second one.
    SingletonManager = new UGameplayTagsManager();
    SingletonManager->ConstructGameplayTagTree();
}

void UGameplayTagsManager::ShutdownManager()
{
    // Frees the nodes as well, so node and container pointers handed out earlier dangle
    // afterwards. A later call to Get builds a fresh manager.
    delete SingletonManager;
    SingletonManager = nullptr;
}

void UGameplayTagsManager::ConstructGameplayTagTree()
{
    for (const FNativeGameplayTag* NativeTag : FNativeGameplayTag::GetRegisteredNativeTags())
    {
        AddNativeTagObject(*NativeTag);
    }
    AddTagsFromConfig();
    // Content last: native and configured tags exist while tables load.
    AddTagsFromConfiguredTables();
    // Set last so that the additions above do not broadcast a change for each tag of the initial
    // build.
    bTreeConstructed = true;
    // The number covers implicit parents too: a tree holding only A.B.C is logged as 3.
    UE_LOG(LogGameplayTags, Log, TEXT("Gameplay tag tree built with %d tags"), GameplayTagNodeMap.Num());
}

void UGameplayTagsManager::DoneAddingNativeTags()
{
    if (bDoneAddingNativeTags)
    {
        return;
    }
    // Raised before the broadcast so that a callback which registers another delegate has it run
    // at once. Otherwise it would land in a list that is not broadcast again.
    bDoneAddingNativeTags = true;
    // Each waiting delegate runs once; later ones run at registration.
    FSimpleMulticastDelegate Waiting = OnDoneAddingNativeTags();
    OnDoneAddingNativeTags().Clear();
    Waiting.Broadcast();
}

void UGameplayTagsManager::CallOrRegister_OnDoneAddingNativeTagsDelegate(const FSimpleDelegate& Delegate)
{
    // Looks at the pointer rather than calling Get, because registering a delegate during static
    // initialisation must not create the manager and build the tree that early.
    if (SingletonManager && SingletonManager->bDoneAddingNativeTags)
    {
        Delegate.ExecuteIfBound();
        return;
    }
    OnDoneAddingNativeTags().Add(Delegate);
}

// ---- Lookup ----

FGameplayTag UGameplayTagsManager::RequestGameplayTag(const FName& TagName, bool bErrorIfNotFound) const
{
    // None is treated as "no tag", so it gives an empty tag without an error even when
    // bErrorIfNotFound is set.
    if (TagName.IsNone())
    {
        return FGameplayTag();
    }
    if (const FGameplayTagNode* Node = FindTagNode(TagName))
    {
        return Node->GetCompleteTag();
    }
    UE_CLOG(bErrorIfNotFound, LogGameplayTags, Error,
            TEXT("Requested gameplay tag %s was not found: tags come from native code, the configuration "
                 "or tag tables"),
            *TagName.ToString());
    return FGameplayTag();
}

const FGameplayTagNode* UGameplayTagsManager::FindTagNode(const FName& TagName) const
{
    // Find yields a pointer to the map's slot, which may move as the map changes, so the node
    // pointer is copied out of it. The node itself stays in place until RemoveNodeIfUnused deletes
    // it.
    FGameplayTagNode* const* Found = GameplayTagNodeMap.Find(TagName);
    return Found ? *Found : nullptr;
}

const FGameplayTagContainer* UGameplayTagsManager::GetSingleTagContainer(const FGameplayTag& Tag) const
{
    const FGameplayTagNode* Node = FindTagNode(Tag);
    // The container lives inside the node, so the pointer is good only as long as the tag stays in
    // the tree.
    return Node ? &Node->GetSingleTagContainer() : nullptr;
}

FGameplayTagContainer UGameplayTagsManager::RequestGameplayTagParents(const FGameplayTag& Tag) const
{
    if (const FGameplayTagContainer* Single = GetSingleTagContainer(Tag))
    {
        return Single->GetGameplayTagParents();
    }
    // A tag that has no node still gets an answer, from a temporary container made of just that
    // tag.
    FGameplayTagContainer Result(Tag);
    return Result.GetGameplayTagParents();
}

FGameplayTagContainer UGameplayTagsManager::RequestGameplayTagChildren(const FGameplayTag& Tag) const
{
    FGameplayTagContainer Result;
    if (const FGameplayTagNode* Node = FindTagNode(Tag))
    {
        // Starting at the children keeps Tag itself out of the result. With nodes A, A.B and
        // A.B.C, asking for A gives A.B and A.B.C, implicit nodes included.
        for (const FGameplayTagNode* Child : Node->GetChildTagNodes())
        {
            AddSubtree(*Child, Result, false);
        }
    }
    return Result;
}

FGameplayTag UGameplayTagsManager::RequestGameplayTagDirectParent(const FGameplayTag& Tag) const
{
    const FGameplayTagNode* Node = FindTagNode(Tag);
    // An unknown tag and a root tag both give the empty tag, so the result alone does not tell
    // them apart.
    if (!Node || !Node->GetParentTagNode())
    {
        return FGameplayTag();
    }
    return Node->GetParentTagNode()->GetCompleteTag();
}

void UGameplayTagsManager::RequestAllGameplayTags(FGameplayTagContainer& TagContainer,
                                                  bool bOnlyIncludeDictionaryTags) const
{
    // Appends to whatever TagContainer already holds; it is not cleared first.
    for (const FGameplayTagNode* Root : RootNodes)
    {
        AddSubtree(*Root, TagContainer, bOnlyIncludeDictionaryTags);
    }
}

int32 UGameplayTagsManager::GetNumberOfTagNodes(const FGameplayTag& Tag) const
{
    const FGameplayTagNode* Node = FindTagNode(Tag);
    return Node ? Node->GetDepth() : 0;
}

int32 UGameplayTagsManager::GameplayTagsMatchDepth(const FGameplayTag& TagOne,
                                                   const FGameplayTag& TagTwo) const
{
    if (!TagOne.IsValid() || !TagTwo.IsValid())
    {
        return 0;
    }
    // Every tag in one chain that also lies in the other is a shared leading segment.
    TArray<FGameplayTag> ChainOne;
    TArray<FGameplayTag> ChainTwo;
    // The tags themselves go in by hand because ExtractParentTags supplies only parents. For A.B.C
    // and A.B.D the chains are {A.B.C, A.B, A} and {A.B.D, A.B, A}, which share 2; a tag compared
    // with itself would come out one short without this.
    ChainOne.Add(TagOne);
    ChainTwo.Add(TagTwo);
    ExtractParentTags(TagOne, ChainOne);
    ExtractParentTags(TagTwo, ChainTwo);
    int32 Shared = 0;
    for (const FGameplayTag& Tag : ChainOne)
    {
        Shared += ChainTwo.Contains(Tag) ? 1 : 0;
    }
    return Shared;
}

bool UGameplayTagsManager::ExtractParentTags(const FGameplayTag& Tag,
                                             TArray<FGameplayTag>& UniqueParentTags) const
{
    if (!Tag.IsValid())
    {
        return false;
    }
    const FGameplayTagContainer* Single = GetSingleTagContainer(Tag);
    if (!Single)
    {
        // Without a node there is no stored chain, so the parents are worked out from the tag's
        // own name.
        return Tag.ParseParentTags(UniqueParentTags);
    }
    const int32 OldNum = UniqueParentTags.Num();
    for (const FGameplayTag& Parent : Single->GetParentTagArray())
    {
        UniqueParentTags.AddUnique(Parent);
    }
    // True means at least one parent was new to the array. A root tag gives false, and so does a
    // tag whose parents were all listed before.
    return UniqueParentTags.Num() != OldNum;
}

bool UGameplayTagsManager::GetTagEditorData(const FName& TagName, FString& OutComment,
                                            FName& OutFirstTagSource, bool& bOutIsTagExplicit) const
{
    const FGameplayTagNode* Node = FindTagNode(TagName);
    // When the tag is unknown the three outputs are left as the caller passed them.
    if (!Node)
    {
        return false;
    }
    OutComment = Node->GetDevComment();
    OutFirstTagSource = Node->GetFirstSourceName();
    bOutIsTagExplicit = Node->IsExplicitTag();
    return true;
}

// Reports the first problem found. OutError may be null; otherwise it is overwritten in both cases
// and ends up empty for a valid name.
bool UGameplayTagsManager::IsValidGameplayTagString(const FString& TagString, FString* OutError)
{
    FString Error;
    const std::string_view Text = TagString.View();
    if (Text.empty())
    {
        Error = TEXT("the name is empty");
    }
    else if (TagString.Equals(TEXT("None"), ESearchCase::IgnoreCase))
    {
        // The text None is how an empty name is written, so a tag with that name could not be told
        // from no tag.
        Error = TEXT("None is not a tag name");
    }
    else if (Text.front() == '.' || Text.back() == '.')
    {
        Error = TEXT("the name starts or ends with a dot");
    }
    else if (Text.find("..") != std::string_view::npos)
    {
        Error = TEXT("the name has an empty segment");
    }
    for (size_t Index = 0; Error.IsEmpty() && Index < Text.size(); ++Index)
    {
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
        // negative and fall under the whitespace test. As unsigned values they are accepted.
        const unsigned char Character = static_cast<unsigned char>(Text[Index]);
        if (Character <= ' ' || Character == 0x7f)
        {
            Error = TEXT("the name contains whitespace or a control character");
        }
        else if (InvalidTagCharacters.find(static_cast<char>(Character)) != std::string_view::npos)
        {
            Error = FString::Printf(TEXT("the name contains the character %c"), static_cast<char>(Character));
        }
    }
    if (OutError)
    {
        *OutError = Error;
    }
    return Error.IsEmpty();
}

// ---- Adding and removing ----

FGameplayTag UGameplayTagsManager::AddNativeGameplayTag(const FName& TagName, const FString& TagDevComment)
{
    // Only a warning: a late tag is still added.
    UE_CLOG(bDoneAddingNativeTags, LogGameplayTags, Warning,
            TEXT("Native gameplay tag %s was added after native tags were done"), *TagName.ToString());
    const FGameplayTagNode* Node = AddTagToTree(TagName, NativeSource, TagDevComment);
    if (!Node)
    {
        return FGameplayTag();
    }
    BroadcastTreeChanged();
    return Node->GetCompleteTag();
}

int32 UGameplayTagsManager::AddTagsFromRows(const TArray<FGameplayTagTableRow>& Rows, const FName& SourceName)
{
    int32 NumAdded = 0;
    for (const FGameplayTagTableRow& Row : Rows)
    {
        // Counts accepted rows, not new nodes, so a tag that was already in the tree counts as
        // well. A refused row is logged by AddTagToTree and does not stop the rest.
        NumAdded += AddTagToTree(Row.Tag, SourceName, Row.DevComment) ? 1 : 0;
    }
    if (NumAdded > 0)
    {
        // One broadcast for the whole batch, after the last row, so listeners see the finished
        // tree.
        BroadcastTreeChanged();
    }
    return NumAdded;
}

int32 UGameplayTagsManager::AddTagsFromDataTable(const UDataTable* Table)
{
    if (!Table)
    {
        return 0;
    }
    const UScriptStruct* RowStruct = Table->GetRowStruct();
    // Row types derived from FGameplayTagTableRow are accepted; only their tag and comment are
    // copied below.
    if (!RowStruct || !RowStruct->IsChildOf(FGameplayTagTableRow::StaticStruct()))
    {
        UE_LOG(LogGameplayTags, Error,
               TEXT("Data table %s is not a gameplay tag table: its rows are %s, not GameplayTagTableRow"),
               *Table->GetPathName(), RowStruct ? *RowStruct->GetName() : TEXT("None"));
        return 0;
    }
    TArray<FGameplayTagTableRow> Rows;
    Rows.Reserve(Table->Num());
    Table->ForeachRow<FGameplayTagTableRow>(Table->GetPathName(),
                                            [&Rows](const FName&, const FGameplayTagTableRow& Row)
                                            { Rows.Add(FGameplayTagTableRow(Row.Tag, Row.DevComment)); });
    // The table's path becomes the source name, so each tag can be traced to its table.
    return AddTagsFromRows(Rows, FName(Table->GetPathName()));
}

void UGameplayTagsManager::AddNativeTagObject(const FNativeGameplayTag& NativeTag)
{
    if (AddTagToTree(NativeTag.GetRequestedTagName(), NativeSourceName(NativeTag), NativeTag.GetDevComment()))
    {
        BroadcastTreeChanged();
    }
}

void UGameplayTagsManager::RemoveNativeTagObject(const FNativeGameplayTag& NativeTag)
{
    // Another live object may define the same tag for the same module; it keeps the source.
    const FName SourceName = NativeSourceName(NativeTag);
    for (const FNativeGameplayTag* Other : FNativeGameplayTag::GetRegisteredNativeTags())
    {
        // Comparing addresses lets this work whether or not NativeTag itself is still in the
        // registered list.
        if (Other != &NativeTag && Other->GetRequestedTagName() == NativeTag.GetRequestedTagName() &&
            NativeSourceName(*Other) == SourceName)
        {
            return;
        }
    }
    RemoveTagSource(NativeTag.GetRequestedTagName(), SourceName);
}

FName UGameplayTagsManager::NativeSourceName(const FNativeGameplayTag& NativeTag)
{
    // Adding and removing have to derive the source in the same way, or RemoveTagSource would not
    // find the entry that AddNativeTagObject made.
    return NativeTag.GetModuleName().IsNone() ? NativeSource : NativeTag.GetModuleName();
}

FGameplayTagNode* UGameplayTagsManager::AddTagToTree(const FName& TagName, const FName& SourceName,
                                                     const FString& DevComment)
{
    // None is turned into empty text so that the validator refuses it as an empty name.
    const FString TagText = TagName.IsNone() ? FString() : TagName.ToString();
    FString Error;
    if (!IsValidGameplayTagString(TagText, &Error))
    {
        UE_LOG(LogGameplayTags, Error, TEXT("Invalid gameplay tag \"%s\" from %s was refused: %s"), *TagText,
               *SourceName.ToString(), *Error);
        return nullptr;
    }
    FGameplayTagNode* Node = nullptr;
    const std::string_view Text = TagText.View();
    // Visits each prefix that ends at a dot, then the whole name: "A.B.C" yields "A", "A.B" and
    // "A.B.C", each node serving as the parent of the next. The last pass has Dot at npos, for
    // which substr returns the full text. The body runs at least once, so Node is not null
    // afterwards.
    for (size_t Dot = Text.find('.');; Dot = Text.find('.', Dot + 1))
    {
        Node = FindOrAddNode(Text.substr(0, Dot), Node);
        if (Dot == std::string_view::npos)
        {
            break;
        }
    }
    // Only the full name becomes explicit. Parents created on the way stay implicit unless some
    // source names them too.
    Node->bIsExplicitTag = true;
    Node->SourceNames.AddUnique(SourceName.IsNone() ? UnknownSource : SourceName);
    // The first comment that is not empty wins, so the order in which sources are read decides
    // whose text is kept.
    if (Node->DevComment.IsEmpty())
    {
        Node->DevComment = DevComment;
    }
    return Node;
}

FGameplayTagNode* UGameplayTagsManager::FindOrAddNode(std::string_view CompleteName, FGameplayTagNode* Parent)
{
    const FName Name(CompleteName);
    if (FGameplayTagNode* const* Found = GameplayTagNodeMap.Find(Name))
    {
        return *Found;
    }
    // Nodes are allocated one by one, so growth of NodeStorage moves the owning pointers and not
    // the nodes. The plain pointers in the map and the links depend on that.
    FGameplayTagNode* Node = NodeStorage.Add_GetRef(MakeUnique<FGameplayTagNode>()).Get();
    Node->CompleteTag = FGameplayTag(Name);
    Node->SimpleTagName = FName(LeafOf(CompleteName));
    Node->ParentNode = Parent;
    Node->CompleteTagWithParents.GameplayTags.Add(Node->CompleteTag);
    if (Parent)
    {
        // Nearest parent first, then its own chain.
        TArray<FGameplayTag>& Chain = Node->CompleteTagWithParents.ParentTags;
        Chain.Add(Parent->CompleteTag);
        // The parent's chain is already complete, since AddTagToTree creates parents first. The
        // node for A.B.C thus gets A.B, then A.
        Chain.Append(Parent->CompleteTagWithParents.ParentTags);
    }
    // The simple name has to be set by now, as it decides the position among the siblings.
    InsertSorted(Parent ? Parent->ChildTags : RootNodes, Node);
    GameplayTagNodeMap.Add(Name, Node);
    return Node;
}

void UGameplayTagsManager::RemoveTagSource(const FName& TagName, const FName& SourceName)
{
    FGameplayTagNode* const* Found = GameplayTagNodeMap.Find(TagName);
    if (!Found)
    {
        return;
    }
    FGameplayTagNode* Node = *Found;
    Node->SourceNames.RemoveSingle(SourceName);
    // Another source still vouches for the tag, say a config list beside a native definition, so
    // it stays explicit until the list is empty.
    if (Node->SourceNames.IsEmpty())
    {
        Node->bIsExplicitTag = false;
        RemoveNodeIfUnused(Node);
    }
}

void UGameplayTagsManager::RemoveNodeIfUnused(FGameplayTagNode* Node)
{
    // Walks up while nodes are implicit and childless, so implicit parents go with the last
    // tag below them.
    while (Node && !Node->bIsExplicitTag && Node->ChildTags.IsEmpty())
    {
        // Read before the node is destroyed below, since the walk continues from it. If A.B.C was
        // the only explicit tag, then A.B.C, A.B and A all go; if A.B.D exists as well, the walk
        // stops at A.B.
        FGameplayTagNode* Parent = Node->ParentNode;
        (Parent ? Parent->ChildTags : RootNodes).RemoveSingle(Node);
        GameplayTagNodeMap.Remove(Node->GetCompleteTagName());
        const int32 StorageIndex = NodeStorage.IndexOfByPredicate(
            [Node](const TUniquePtr<FGameplayTagNode>& Stored) { return Stored.Get() == Node; });
        // Destroys the node, so the sibling list and the map have to drop their pointers first.
        // The swap changes the storage order, which does no harm because ordering is kept in the
        // sibling lists.
        NodeStorage.RemoveAtSwap(StorageIndex);
        Node = Parent;
    }
}

void UGameplayTagsManager::BroadcastTreeChanged()
{
    if (bTreeConstructed)
    {
        OnGameplayTagTreeChanged.Broadcast();
    }
}

// ---- Configuration ----

void UGameplayTagsManager::AddTagsFromConfig()
{
    AddTagsFromConfigFile(GameplayTagsConfig::GameplayTagsConfigName);
    AddTagsFromConfigFile(GameplayTagsConfig::GameConfigName);
}

void UGameplayTagsManager::AddTagsFromConfigFile(const char* ConfigName)
{
    TArray<FString> Entries;
    // A missing config system or tag list simply contributes no tags and is not reported.
    if (!GConfig || !GConfig->GetArray(GameplayTagsConfig::SettingsSection, GameplayTagsConfig::TagListKey,
                                       Entries, ConfigName))
    {
        return;
    }
    const FName SourceName(FString::Printf(TEXT("Default%s.ini"), ConfigName));
    for (const FString& Entry : Entries)
    {
        FGameplayTagTableRow Row;
        FString Error;
        if (!ParseTagListEntry(Entry, Row, Error))
        {
            UE_LOG(LogGameplayTags, Warning, TEXT("Skipped malformed %s entry in %s: %s: %s"),
                   GameplayTagsConfig::TagListKey, *SourceName.ToString(), *Error, *Entry);
            // A malformed entry costs only itself; the remaining entries are still read.
            continue;
        }
        AddTagToTree(Row.Tag, SourceName, Row.DevComment);
    }
}

void UGameplayTagsManager::AddTagsFromConfiguredTables()
{
    TArray<FString> TablePaths;
    for (const char* ConfigName :
         {GameplayTagsConfig::GameplayTagsConfigName, GameplayTagsConfig::GameConfigName})
    {
        TArray<FString> Entries;
        if (GConfig && GConfig->GetArray(GameplayTagsConfig::SettingsSection,
                                         GameplayTagsConfig::TagTableListKey, Entries, ConfigName))
        {
            for (const FString& Entry : Entries)
            {
                // Trimmed before the comparison, so a path written with quotes in one config and
                // without them in the other counts as one table and loads once.
                TablePaths.AddUnique(Entry.TrimStartAndEnd().TrimQuotes());
            }
        }
    }
    for (const FString& TablePath : TablePaths)
    {
        FString Error;
        UObject* Loaded = FSoftObjectPath(TablePath).TryLoad(&Error);
        const UDataTable* Table = Cast<UDataTable>(Loaded);
        // Covers both a failed load and an asset of another type. The log adds a reason only if
        // the loader gave one.
        if (!Table)
        {
            UE_LOG(LogGameplayTags, Warning, TEXT("Gameplay tag table %s could not be loaded%s%s"),
                   *TablePath, Error.IsEmpty() ? "" : ": ", *Error);
            continue;
        }
        AddTagsFromDataTable(Table);
    }
}

// ---- Tag list entries ----

namespace
{
// Reads "(Key=Value,Key="Quoted value",...)" one field at a time.
class FTagListEntryReader
{
public:
    // Holds only a view, so the text has to outlive the reader.
    explicit FTagListEntryReader(std::string_view InText) : Text(InText) {}

    // Not a pure query: it moves past whitespace, so trailing blanks do not look like another
    // field and the cursor is left on a character that counts.
    bool AtEnd()
    {
        SkipWhitespace();
        return Cursor >= Text.size();
    }

    // Reads one Key=Value pair and the comma behind it. From Tag="A.B",DevComment=x the first call
    // returns Tag and A.B and leaves the cursor on the D of DevComment.
    bool ReadField(FString& OutKey, FString& OutValue, FString& OutError)
    {
        SkipWhitespace();
        const size_t KeyStart = Cursor;
        while (Cursor < Text.size() && (FChar::IsAlnum(Text[Cursor]) || Text[Cursor] == '_'))
        {
            ++Cursor;
        }
        if (Cursor == KeyStart)
        {
            OutError =
                FString::Printf(TEXT("expected a field name at offset %d"), static_cast<int32>(KeyStart));
            return false;
        }
        OutKey = FString(Text.substr(KeyStart, Cursor - KeyStart));
        SkipWhitespace();
        if (Cursor >= Text.size() || Text[Cursor] != '=')
        {
            OutError = FString::Printf(TEXT("expected '=' after %s"), *OutKey);
            return false;
        }
        ++Cursor;
        SkipWhitespace();
        const bool bRead =
            (Cursor < Text.size() && Text[Cursor] == '"') ? ReadQuoted(OutValue) : ReadBare(OutValue);
        if (!bRead)
        {
            OutError = FString::Printf(TEXT("the value of %s has no closing quote"), *OutKey);
            return false;
        }
        // AtEnd comes first, both to skip blanks before the comma and to make sure there is a
        // character to read. A comma after the last field is accepted, because the caller then
        // finds the end of the text.
        if (!AtEnd() && Text[Cursor++] != ',')
        {
            OutError = FString::Printf(TEXT("expected ',' after the value of %s"), *OutKey);
            return false;
        }
        return true;
    }

private:
    void SkipWhitespace()
    {
        while (Cursor < Text.size() && FChar::IsWhitespace(Text[Cursor]))
        {
            ++Cursor;
        }
    }

    bool ReadQuoted(FString& Out)
    {
        Out.Reset();
        // Starts by stepping over the opening quote. Commas inside the quotes are ordinary text
        // here.
        for (++Cursor; Cursor < Text.size(); ++Cursor)
        {
            const char Character = Text[Cursor];
            if (Character == '"')
            {
                ++Cursor;
                return true;
            }
            // A backslash makes the next character literal, so \" gives a quote that does not end
            // the value. There are no special escapes: \n gives just n.
            if (Character == '\\' && Cursor + 1 < Text.size())
            {
                ++Cursor;
            }
            Out.AppendChar(Text[Cursor]);
        }
        return false;
    }

    bool ReadBare(FString& Out)
    {
        const size_t Start = Cursor;
        while (Cursor < Text.size() && Text[Cursor] != ',')
        {
            ++Cursor;
        }
        // Blanks inside the value are kept and only trailing ones are cut. The value may be empty,
        // as with DevComment= directly before a comma.
        Out = FString(Text.substr(Start, Cursor - Start)).TrimEnd();
        return true;
    }

    std::string_view Text;
    size_t Cursor = 0;
};
} // namespace

bool UGameplayTagsManager::ParseTagListEntry(const FString& Text, FGameplayTagTableRow& OutRow,
                                             FString& OutError)
{
    const FString Trimmed = Text.TrimStartAndEnd();
    const std::string_view View = Trimmed.View();
    // The length test keeps a lone parenthesis from passing as both ends, and keeps size() - 2
    // below from wrapping around.
    if (View.size() < 2 || View.front() != '(' || View.back() != ')')
    {
        OutError = TEXT("expected (Tag=\"A.B\",DevComment=\"...\")");
        return false;
    }
    FTagListEntryReader Reader(View.substr(1, View.size() - 2));
    // Filled separately so that OutRow is written only when the whole entry has been read.
    FGameplayTagTableRow Row;
    bool bHasTag = false;
    while (!Reader.AtEnd())
    {
        FString Key;
        FString Value;
        if (!Reader.ReadField(Key, Value, OutError))
        {
            return false;
        }
        if (Key.Equals(TEXT("Tag"), ESearchCase::IgnoreCase))
        {
            // The name is not validated here; AddTagToTree does that. If a field is repeated the
            // last value wins, and fields with other names are read and ignored.
            Row.Tag = FName(Value);
            bHasTag = true;
        }
        else if (Key.Equals(TEXT("DevComment"), ESearchCase::IgnoreCase))
        {
            Row.DevComment = Value;
        }
    }
    if (!bHasTag)
    {
        OutError = TEXT("the entry has no Tag field");
        return false;
    }
    OutRow = Row;
    return true;
}
