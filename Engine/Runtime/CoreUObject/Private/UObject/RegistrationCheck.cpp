#include "UObject/RegistrationCheck.h"

#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

#include <vector>

namespace
{
struct FDeclaredList
{
    const FDeclaredType* Types = nullptr;
    int32 Num = 0;
};

std::vector<FDeclaredList>& DeclaredLists()
{
    static std::vector<FDeclaredList> Lists;
    return Lists;
}

struct FPointerMemberList
{
    const FObjectPointerMember* Members = nullptr;
    int32 Num = 0;
};

std::vector<FPointerMemberList>& PointerMemberLists()
{
    static std::vector<FPointerMemberList> Lists;
    return Lists;
}

// "UE::Foo::UBar" -> "UBar": types register under their unqualified name.
FString UnqualifiedName(const TCHAR* CppName)
{
    const FString Name(CppName);
    const int32 Colon = Name.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
    return Colon == INDEX_NONE ? Name : Name.RightChop(Colon + 2);
}

const UStruct* FindRegistered(bool bClass, const TCHAR* CppName)
{
    const FString Name = UnqualifiedName(CppName);
    return bClass ? static_cast<const UStruct*>(FindFirstObject<UClass>(*Name))
                  : static_cast<const UStruct*>(FindFirstObject<UScriptStruct>(*Name));
}

bool IsRegistered(const FDeclaredType& Type)
{
    return FindRegistered(Type.bClass, Type.CppName) != nullptr;
}

// A member the type reflects, or an unregistered type (FindUnregistered tells of that), or a
// pointer to something that is no object.
bool IsReflectedOrNoObjectPointer(const FObjectPointerMember& Member)
{
    const UStruct* Owner = FindRegistered(Member.bClass, Member.OwnerName);
    if (!Owner || !FindRegistered(true, Member.Pointee))
    {
        return true;
    }
    return Owner->FindPropertyByName(FName(Member.Member)) != nullptr;
}
} // namespace

bool FRegistrationCheck::AddDeclared(const FDeclaredType* Types, int32 Num)
{
    DeclaredLists().push_back(FDeclaredList{Types, Num});
    return true;
}

int32 FRegistrationCheck::NumDeclared()
{
    int32 Num = 0;
    for (const FDeclaredList& List : DeclaredLists())
    {
        Num += List.Num;
    }
    return Num;
}

TArray<FString> FRegistrationCheck::FindUnregistered()
{
    TArray<FString> Missing;
    for (const FDeclaredList& List : DeclaredLists())
    {
        Missing.Append(FindUnregistered(List.Types, List.Num));
    }
    return Missing;
}

TArray<FString> FRegistrationCheck::FindUnregistered(const FDeclaredType* Types, int32 Num)
{
    ProcessNewlyLoadedUObjects();
    TArray<FString> Missing;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        const FDeclaredType& Type = Types[Index];
        if (!IsRegistered(Type))
        {
            Missing.Add(FString::Printf(TEXT("%s: %s %s"), Type.Module,
                                        Type.bClass ? TEXT("class") : TEXT("struct"), Type.CppName));
        }
    }
    return Missing;
}

bool FRegistrationCheck::AddPointerMembers(const FObjectPointerMember* Members, int32 Num)
{
    PointerMemberLists().push_back(FPointerMemberList{Members, Num});
    return true;
}

TArray<FString> FRegistrationCheck::FindUnreflectedPointers()
{
    TArray<FString> Unreflected;
    for (const FPointerMemberList& List : PointerMemberLists())
    {
        Unreflected.Append(FindUnreflectedPointers(List.Members, List.Num));
    }
    return Unreflected;
}

TArray<FString> FRegistrationCheck::FindUnreflectedPointers(const FObjectPointerMember* Members, int32 Num)
{
    ProcessNewlyLoadedUObjects();
    TArray<FString> Unreflected;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        const FObjectPointerMember& Member = Members[Index];
        if (!IsReflectedOrNoObjectPointer(Member))
        {
            Unreflected.Add(FString::Printf(TEXT("%s: %s::%s (%s*)"), Member.Module, Member.OwnerName,
                                            Member.Member, Member.Pointee));
        }
    }
    return Unreflected;
}
