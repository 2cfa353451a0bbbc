#pragma once
// Gives a concrete repository its process-wide instance: Instance() creates and loads it on first access (the
// plain Singleton holder); ResetForTests() drops it so the next access loads again from the store.
#include "framework/core/Singleton.hpp"

#define ORE_REPO_SINGLETON(Name)                   \
public:                                            \
    static Name& Instance() {                      \
        return ::ore::Singleton<Name>::Instance(); \
    }                                              \
    static void ResetForTests() {                  \
        ::ore::Singleton<Name>::DestroyInstance(); \
    }                                              \
                                                   \
private:                                           \
    friend class ::ore::Singleton<Name>;
