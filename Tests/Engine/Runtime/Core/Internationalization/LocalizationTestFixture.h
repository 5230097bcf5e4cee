// A fixture for tests that change the process-wide culture state, translations or string
// tables: everything is put back after each test, so tests run in any order.
#pragma once

#include "Internationalization/Internationalization.h"
#include "Internationalization/StringTableRegistry.h"
#include "Internationalization/TextLocalizationManager.h"

#include <gtest/gtest.h>

#include <vector>

class FLocalizationTest : public ::testing::Test
{
protected:
    void SetUp() override { FInternationalization::Get().BackupCultureState(Snapshot); }

    void TearDown() override
    {
        FInternationalization::Get().RestoreCultureState(Snapshot);
        FTextLocalizationManager::Get().ClearDisplayStrings();
        for (const FName& TableId : RegisteredTables)
        {
            FStringTableRegistry::Get().UnregisterStringTable(TableId);
        }
    }

    // Registers a table for the test's lifetime.
    FStringTableRef MakeTable(const char* TableId, const char* Namespace)
    {
        FStringTableRef Table = FStringTable::NewStringTable();
        Table->SetNamespace(Namespace);
        FStringTableRegistry::Get().RegisterStringTable(FName(TableId), Table);
        RegisteredTables.push_back(FName(TableId));
        return Table;
    }

    void Translate(const char* Culture, const char* Namespace, const char* Key, const char* Display)
    {
        FTextLocalizationManager::Get().AddDisplayString(Culture, Namespace, Key, Display);
    }

    std::vector<FName> RegisteredTables;

private:
    FCultureStateSnapshot Snapshot;
};
