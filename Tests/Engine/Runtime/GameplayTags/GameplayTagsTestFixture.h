// A fresh tag manager per test, over empty tag configurations, with a small tree of tag table
// rows that the matching tests use:
//   A.B.C  A.B.D  A.BC  A.E  AB  X.Y
#pragma once

#include "GameplayTagContainer.h"
#include "GameplayTagsManager.h"
#include "Misc/ConfigCacheIni.h"

#include <gtest/gtest.h>

#include <initializer_list>

class FGameplayTagsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Empty configurations, so that no ini file of the working folder leaks in.
        GConfig->LoadConfigFromString(GGameplayTagsIni, FString());
        GConfig->LoadConfigFromString(GGameIni, FString());
        UGameplayTagsManager::ShutdownManager();
        UGameplayTagsManager::InitializeManager();
        Manager().AddTagsFromRows({FGameplayTagTableRow("A.B.C"), FGameplayTagTableRow("A.B.D"),
                                   FGameplayTagTableRow("A.BC"), FGameplayTagTableRow("A.E"),
                                   FGameplayTagTableRow("AB"), FGameplayTagTableRow("X.Y")},
                                  FName("TestRows"));
    }

    void TearDown() override
    {
        UGameplayTagsManager::ShutdownManager();
        GConfig->UnloadConfig(GGameplayTagsIni);
        GConfig->UnloadConfig(GGameIni);
    }

    static UGameplayTagsManager& Manager() { return UGameplayTagsManager::Get(); }

    // A known tag; an empty name gives the empty tag.
    static FGameplayTag Tag(const char* Name)
    {
        return FGameplayTag::RequestGameplayTag(FName(Name), /*bErrorIfNotFound=*/false);
    }

    static FGameplayTagContainer Tags(std::initializer_list<const char*> Names)
    {
        FGameplayTagContainer Result;
        for (const char* Name : Names)
        {
            Result.AddTag(Tag(Name));
        }
        return Result;
    }
};
