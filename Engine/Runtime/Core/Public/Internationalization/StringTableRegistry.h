// FStringTableRegistry: the process-wide set of string tables by id, and the macros that fill
// it from code:
//
//   LOCTABLE_NEW("ST_Menu", "Menu");                          // a new, empty table
//   LOCTABLE_SETSTRING("ST_Menu", "Quit", "Quit Game");       // one entry
//   LOCTABLE_FROMFILE_GAME("ST_Menu", "Menu", "Localization/ST_Menu.csv");  // CSV below Content/
//   FText Quit = LOCTABLE("ST_Menu", "Quit");                 // see Internationalization/Text.h
//
// Rules a caller must know:
// - Table ids are names (case-insensitive), usually the table's object path.
// - Registering under an id that is taken replaces the table; texts made from the old table
//   display the new table's entries, since texts look their entry up when displayed.
// - Safe to read from any thread; register tables on the game thread.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Internationalization/StringTableCore.h"
#include "Internationalization/Text.h"
#include "Misc/Paths.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"

#include <memory>

class CORE_API FStringTableRegistry
{
public:
    static FStringTableRegistry& Get();

    void RegisterStringTable(const FName& InTableId, FStringTableRef InTable);
    void UnregisterStringTable(const FName& InTableId);
    FStringTablePtr FindMutableStringTable(const FName& InTableId) const;
    FStringTableConstPtr FindStringTable(const FName& InTableId) const;
    // Calls the enumerator for each table until it returns false, in order of registration.
    void EnumerateStringTables(
        const TFunctionRef<bool(const FName&, const FStringTableConstRef&)>& Enumerator) const;
    // The table id and key of a string-table text.
    bool FindTableIdAndKey(const FText& InText, FName& OutTableId, FString& OutKey) const;

    // The operations behind the LOCTABLE_ macros. NewLocTable replaces any table of that id.
    void Internal_NewLocTable(const FName& InTableId, const FString& InNamespace);
    // A new table of that id filled from the CSV file at RootPath/FilePath; on a read failure
    // the table is still registered (empty) and false is returned.
    bool Internal_LocTableFromFile(const FName& InTableId, const FString& InNamespace,
                                   const FString& InFilePath, const FString& InRootPath);
    // Sets an entry, making the table (with an empty namespace) when it does not exist.
    void Internal_SetLocTableEntry(const FName& InTableId, const FString& InKey,
                                   const FString& InSourceString);
    FText Internal_FindLocTableEntry(const FName& InTableId, const FString& InKey) const;

    FStringTableRegistry(const FStringTableRegistry&) = delete;
    FStringTableRegistry& operator=(const FStringTableRegistry&) = delete;

private:
    FStringTableRegistry();
    ~FStringTableRegistry();

    struct FTables;
    std::unique_ptr<FTables> Tables;
};

#define LOCTABLE_NEW(ID, NAMESPACE)                                                                          \
    FStringTableRegistry::Get().Internal_NewLocTable(FName(TEXT(ID)), FString(TEXT(NAMESPACE)))
#define LOCTABLE_FROMFILE_GAME(ID, NAMESPACE, FILEPATH)                                                      \
    FStringTableRegistry::Get().Internal_LocTableFromFile(                                                   \
        FName(TEXT(ID)), FString(TEXT(NAMESPACE)), FString(TEXT(FILEPATH)), FPaths::ProjectContentDir())
#define LOCTABLE_FROMFILE_ENGINE(ID, NAMESPACE, FILEPATH)                                                    \
    FStringTableRegistry::Get().Internal_LocTableFromFile(FName(TEXT(ID)), FString(TEXT(NAMESPACE)),         \
                                                          FString(TEXT(FILEPATH)),                           \
                                                          FPaths::EngineDir() + "Content/")
#define LOCTABLE_SETSTRING(ID, KEY, SOURCESTRING)                                                            \
    FStringTableRegistry::Get().Internal_SetLocTableEntry(FName(TEXT(ID)), FString(TEXT(KEY)),               \
                                                          FString(TEXT(SOURCESTRING)))
