/*
 * Turns a JSON graph into a state machine class through FSMGeneratedClassBuilder. LoadGraphClass
 * maps an asset path to a file and keeps the result in the asset registry, the text overload of
 * BuildGraphClass parses, and the other overload picks the machine class, applies its defaults and
 * hands the rows to FGraphBuilder. FGraphBuilder adds the states of a machine before its
 * transitions, because transitions look up their ends by state name, and recurses for nested
 * machines. A bad row is logged and skipped; the build fails when the root machine ends up with no
 * state.
 */
#include "Feature/StateMachine/FSMGraphLoader.h"

#include "Authoring/SMGeneratedClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Instance/SMStateInstance.h"
#include "Instance/SMStateMachineInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "Logging/LogMacros.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "Serialization/PropertyJson.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"

#include <nlohmann/json.hpp>

DEFINE_LOG_CATEGORY(LogFSMGraph);

namespace
{
struct FGraphReader
{
    const FString& Source;

    void Skip(const TCHAR* Table, int32 Row, const FString& Why) const
    {
        UE_LOG(LogFSMGraph, Warning, TEXT("%s: %s row %d skipped: %s"), *Source, Table, Row, *Why);
    }

    // A missing key and a value that is not a string both give an empty string, so callers need
    // one test for either.
    static FString Text(const nlohmann::json& Object, const char* Key)
    {
        const auto Found = Object.find(Key);
        return Found != Object.end() && Found->is_string() ? FString(Found->get<std::string>()) : FString();
    }

    // The class named at Key when it is a concrete subclass of Base; null (and Why) otherwise.
    static UClass* FindNodeClass(const nlohmann::json& Object, const char* Key, UClass* Base, FString& Why)
    {
        const FString Path = Text(Object, Key);
        if (Path.IsEmpty())
        {
            Why = FString::Printf(TEXT("no \"%s\""), Key);
            return nullptr;
        }
        UClass* Class = FindObject<UClass>(nullptr, *Path);
        if (!Class || !Class->IsChildOf(Base) || Class->HasAnyClassFlags(CLASS_Abstract))
        {
            Why = FString::Printf(TEXT("%s is not a %s class"), *Path, *Base->GetName());
            return nullptr;
        }
        return Class;
    }

    // The fields fit the class: read into a scratch object of it first.
    static bool FieldsFit(UClass* Class, const nlohmann::json* Fields, FString& Why)
    {
        if (!Fields)
        {
            return true;
        }
        if (!Fields->is_object())
        {
            Why = TEXT("\"Fields\" is not an object");
            return false;
        }
        // The trial read goes into an object nothing else uses, so a field that does not fit is
        // found before the builder has added a node for the row.
        UObject* Scratch = NewObject<UObject>(GetTransientPackage(), Class);
        const bool bFits = Scratch && FPropertyJson::JsonToObject(*Fields, Scratch, &Why);
        if (Scratch)
        {
            Scratch->MarkAsGarbage();
        }
        return bFits;
    }

    // The pointer leads into Row and is valid while Row lives unchanged. A "Fields" of JSON null
    // is still returned, and FieldsFit then refuses it as not an object.
    static const nlohmann::json* FieldsOf(const nlohmann::json& Row)
    {
        const auto Found = Row.find("Fields");
        return Found != Row.end() ? &*Found : nullptr;
    }
};

// A graph without "Machine" gets the base class quietly; a path that finds no machine class gets
// the same class with a warning, so the result is never null.
UClass* ResolveMachineClass(const nlohmann::json& Document, const FString& Source)
{
    const FString Path = FGraphReader::Text(Document, "Machine");
    if (Path.IsEmpty())
    {
        return UFSMStateMachineBase::StaticClass();
    }
    UClass* Class = FindObject<UClass>(nullptr, *Path);
    if (!Class || !Class->IsChildOf(USMInstance::StaticClass()))
    {
        UE_LOG(LogFSMGraph, Warning,
               TEXT("%s: machine %s is not a state-machine class; using FSMStateMachineBase"), *Source,
               *Path);
        return UFSMStateMachineBase::StaticClass();
    }
    return Class;
}

const nlohmann::json* ArrayOf(const nlohmann::json& Document, const char* Key, const FString& Source)
{
    const auto Found = Document.find(Key);
    if (Found == Document.end())
    {
        return nullptr;
    }
    if (!Found->is_array())
    {
        UE_LOG(LogFSMGraph, Warning, TEXT("%s: \"%s\" is not an array"), *Source, Key);
        return nullptr;
    }
    return &*Found;
}
} // namespace

namespace
{
// Adds one machine's states and transitions (the root's, or a nested machine's from its row) to
// the builder under Owner; a state row with "States" of its own is a nested machine.
struct FGraphBuilder
{
    const FString& Source;
    FSMGeneratedClassBuilder& Builder;
    // Counts state and transition rows over the whole graph, skipped ones included, since nested
    // machines run on this same object. A root of three states, one of them holding two more, uses
    // 5 of MaxGraphRows.
    int32 Rows = 0;

    // Returns false when no state of this machine was kept. Owner is the node the states are added
    // under; Depth is 0 for the root machine and one more for each nesting.
    bool AddMachine(const nlohmann::json& Document, FSMNodeHandle Owner, int32 Depth)
    {
        const FGraphReader Reader{Source};
        // Names are looked up per machine: two machines may use the same state name, and a
        // transition cannot reach into another machine.
        TMap<FString, FSMNodeHandle> States;
        FSMNodeHandle Entry;
        const nlohmann::json* StateRows = ArrayOf(Document, "States", Source);
        const int32 StateCount = StateRows ? static_cast<int32>(StateRows->size()) : 0;
        for (int32 Row = 0; Row < StateCount && Rows < FFSMGraphLoader::MaxGraphRows; ++Row, ++Rows)
        {
            const nlohmann::json& State = (*StateRows)[Row];
            FString Why;
            const FString Name = State.is_object() ? FGraphReader::Text(State, "Name") : FString();
            // The key alone makes a row a nested machine, even when its value is empty or not an
            // array.
            const bool bNested = State.is_object() && State.contains("States");
            UClass* Class = nullptr;
            if (Name.IsEmpty())
            {
                Why = TEXT("no \"Name\"");
            }
            else if (States.Contains(Name))
            {
                Why = FString::Printf(TEXT("a second state %s"), *Name);
            }
            else if (bNested && Depth >= FFSMGraphLoader::MaxGraphDepth)
            {
                // With a limit of 2, machines at depth 1 and 2 are allowed, and a row with
                // "States" inside the one at depth 2 ends here. This bounds the recursion of
                // AddMachine.
                Why = FString::Printf(TEXT("machines nest deeper than %d"), FFSMGraphLoader::MaxGraphDepth);
            }
            else
            {
                Class = FGraphReader::FindNodeClass(
                    State, "Class",
                    bNested ? USMStateMachineInstance::StaticClass() : USMStateInstance::StaticClass(), Why);
            }
            const nlohmann::json* Fields = State.is_object() ? FGraphReader::FieldsOf(State) : nullptr;
            // FieldsFit runs only when a class was found, so an earlier reason in Why is not
            // overwritten.
            if (!Class || !FGraphReader::FieldsFit(Class, Fields, Why))
            {
                Reader.Skip(TEXT("state"), Row, Why);
                continue;
            }
            const FSMNodeHandle Handle = bNested ? Builder.AddStateMachine(*Name, Owner, Class)
                                                 : Builder.AddState(*Name, Owner, Class);
            // Only kept rows enter the map. A skipped row does not reserve its name, and
            // transitions that name it are skipped too unless a later row takes the name.
            States.Add(Name, Handle);
            if (Fields)
            {
                // The lambda owns a copy of the values, so it does not depend on how long Document
                // lives.
                const nlohmann::json Values = *Fields;
                Builder.EditTemplate(Handle, [Values](USMNodeInstance& Template)
                                     { FPropertyJson::JsonToObject(Values, &Template); });
            }
            const auto Marked = State.find("Entry");
            // The first kept row whose "Entry" is true wins; later marks and values that are not
            // booleans are ignored.
            if (!Entry.IsValid() && Marked != State.end() && Marked->is_boolean() && Marked->get<bool>())
            {
                Entry = Handle;
            }
            // The nested machine is added under the handle just made. When it keeps no state it
            // stays in its parent, and the graph goes on with a warning.
            if (bNested && !AddMachine(State, Handle, Depth + 1))
            {
                UE_LOG(LogFSMGraph, Warning, TEXT("%s: the machine %s keeps no state"), *Source, *Name);
            }
        }
        if (States.Num() == 0)
        {
            return false;
        }
        Builder.Entry(Entry.IsValid() ? Entry : States.begin()->Value);

        const nlohmann::json* TransitionRows = ArrayOf(Document, "Transitions", Source);
        const int32 TransitionCount = TransitionRows ? static_cast<int32>(TransitionRows->size()) : 0;
        for (int32 Row = 0; Row < TransitionCount && Rows < FFSMGraphLoader::MaxGraphRows; ++Row, ++Rows)
        {
            const nlohmann::json& Transition = (*TransitionRows)[Row];
            FString Why;
            const bool bObject = Transition.is_object();
            // These point into States, which must not change while the row is handled; the state
            // loop is finished by now.
            const FSMNodeHandle* From =
                bObject ? States.Find(FGraphReader::Text(Transition, "From")) : nullptr;
            const FSMNodeHandle* To = bObject ? States.Find(FGraphReader::Text(Transition, "To")) : nullptr;
            int32 Priority = 0;
            UClass* Class = nullptr;
            if (!From || !To)
            {
                Why = TEXT("\"From\" or \"To\" names no state of its machine");
            }
            else if (const auto Found = Transition.find("Priority");
                     Found != Transition.end() &&
                     (!Found->is_number_integer() || Found->get<int64>() < INT32_MIN ||
                      Found->get<int64>() > INT32_MAX))
            {
                // Reached for 1.5, for "1" and for 2147483648, one past INT32_MAX. The type is
                // tested before get, which throws on a string.
                Why = TEXT("\"Priority\" is not a whole number");
            }
            else
            {
                // Found belongs to the condition above and is still in scope in this branch. A
                // missing "Priority" counts as 0.
                Priority = Found != Transition.end() ? static_cast<int32>(Found->get<int64>()) : 0;
                Class = FGraphReader::FindNodeClass(Transition, "Class", USMTransitionInstance::StaticClass(),
                                                    Why);
            }
            const nlohmann::json* Fields = bObject ? FGraphReader::FieldsOf(Transition) : nullptr;
            if (!Class || !FGraphReader::FieldsFit(Class, Fields, Why))
            {
                Reader.Skip(TEXT("transition"), Row, Why);
                continue;
            }
            const FSMNodeHandle Handle = Builder.AddTransition(*From, *To, Priority, Class);
            if (Fields)
            {
                const nlohmann::json Values = *Fields;
                Builder.EditTemplate(Handle, [Values](USMNodeInstance& Template)
                                     { FPropertyJson::JsonToObject(Values, &Template); });
            }
        }
        return true;
    }
};
} // namespace

UClass* FFSMGraphLoader::BuildGraphClass(const FString& Text, const FString& SourceName,
                                         const FString& ClassName)
{
    nlohmann::json Document;
    FString ParseError;
    if (!FPropertyJson::ParseJson(Text, Document, &ParseError) || !Document.is_object())
    {
        UE_LOG(LogFSMGraph, Error, TEXT("%s: not a graph (%s)"), *SourceName,
               ParseError.IsEmpty() ? TEXT("not a JSON object") : *ParseError);
        return nullptr;
    }
    return BuildGraphClass(Document, SourceName, ClassName);
}

// Document need not be an object: find on another JSON type returns end, so such a document has no
// states and ends with a null result.
UClass* FFSMGraphLoader::BuildGraphClass(const nlohmann::json& Document, const FString& SourceName,
                                         const FString& ClassName)
{
    FSMGeneratedClassBuilder Builder(ClassName.IsEmpty() ? *FPaths::GetBaseFilename(SourceName) : *ClassName,
                                     ResolveMachineClass(Document, SourceName));
    if (const auto Defaults = Document.find("Defaults"); Defaults != Document.end())
    {
        FString Why;
        UClass* MachineClass = ResolveMachineClass(Document, SourceName);
        if (FGraphReader::FieldsFit(MachineClass, &*Defaults, Why))
        {
            const nlohmann::json Values = *Defaults;
            Builder.EditDefaults([Values](USMInstance& Instance)
                                 { FPropertyJson::JsonToObject(Values, &Instance); });
        }
        else
        {
            UE_LOG(LogFSMGraph, Warning, TEXT("%s: \"Defaults\" skipped: %s"), *SourceName, *Why);
        }
    }
    FGraphBuilder Graph{SourceName, Builder};
    if (!Graph.AddMachine(Document, Builder.Root(), 0))
    {
        UE_LOG(LogFSMGraph, Error, TEXT("%s: the graph keeps no state"), *SourceName);
        return nullptr;
    }
    return Builder.Build();
}

// A graph that was built once is returned from the registry without reading the file again. A
// failed load registers nothing, so the next call tries the file afresh.
UClass* FFSMGraphLoader::LoadGraphClass(const FString& AssetPath)
{
    // "/Game/Foo/Bar.Bar" and "/Game/Foo/Bar" name the same file.
    FString PackagePath = AssetPath;
    FString ObjectName;
    if (!AssetPath.Split(TEXT("."), &PackagePath, &ObjectName))
    {
        PackagePath = AssetPath;
    }
    // "/Game/Foo/Bar" becomes "/Game/Foo/Bar.Bar", so both spellings share one registry entry.
    const FSoftObjectPath Path(PackagePath + TEXT(".") + FPaths::GetBaseFilename(PackagePath));
    FAssetRegistry& Registry = FAssetRegistry::Get();
    if (UClass* Known = Cast<UClass>(Registry.FindRegisteredObject(Path)))
    {
        return Known;
    }
    const FString File = Registry.GetContentFilePath(Path);
    IFileSystem& FileSystem = IFileSystem::Get();
    if (File.IsEmpty() || !FileSystem.FileExists(File))
    {
        UE_LOG(LogFSMGraph, Error, TEXT("no graph %s (no file %s)"), *AssetPath, *File);
        return nullptr;
    }
    FString Text;
    // The size is tested first, so an oversized file is never read into memory; a file of exactly
    // MaxGraphFileBytes is accepted.
    if (FileSystem.FileSize(File) > MaxGraphFileBytes || !FileSystem.LoadFileToString(Text, File))
    {
        UE_LOG(LogFSMGraph, Error, TEXT("cannot read the graph %s or it is too large"), *File);
        return nullptr;
    }
    UClass* Class = BuildGraphClass(Text, File);
    if (Class)
    {
        Registry.RegisterAsset(Path, Class);
    }
    return Class;
}
