#pragma once
// The interfaces of the repository family. IDBSerializer turns a repository's content into its stored text
// and back; IJsonRepo is the loosely typed key/value repository (its typed reads and writes are member
// templates of BaseJsonRepo); IDictRepo and IListRepo are the typed dictionary and list repositories;
// ISingletonRepo (one record without key) is declared for completeness and has no implementation:
// single-record repositories use a dictionary with the one key "Main".
#include <cstdint>
#include <string>
#include <vector>

namespace ore {

template <typename TContent>
class IDBSerializer {
public:
    virtual ~IDBSerializer() = default;
    virtual std::string Serialize(const TContent& content) const = 0;
    // A missing (empty) text gives empty content.
    virtual TContent Deserialize(const std::string& text) const = 0;
};

class IJsonRepo {
public:
    virtual ~IJsonRepo() = default;
    virtual void Remove(const std::string& key) = 0;
    virtual void Save() = 0;
};

template <typename K, typename V>
class IDictRepo {
public:
    virtual ~IDictRepo() = default;
    virtual V Get(const K& key) = 0;
    virtual std::vector<V> GetAll() = 0;
    virtual V GetIfContains(const K& key, V returnOnDefault) = 0;
    virtual bool Contains(const K& key) = 0;
    virtual void Set(const K& key, V value) = 0;
    virtual void Remove(const K& key) = 0;
    virtual void ClearAll() = 0;
    virtual void Save() = 0;
};

template <typename T>
class IListRepo {
public:
    virtual ~IListRepo() = default;
    virtual T Get(int32_t index) = 0;
    virtual std::vector<T> GetAll() = 0;
    virtual void AddRange(const std::vector<T>& records) = 0;
    virtual void Append(T record) = 0;
    virtual void Prepend(T record) = 0;
    virtual void Insert(int32_t index, T record) = 0;
    virtual void Replace(int32_t index, T record) = 0;
    virtual void RemoveAt(int32_t index) = 0;
    virtual void Remove(const T& record) = 0;
    virtual void ClearAll() = 0;
    virtual void Save() = 0;
};

template <typename T>
class ISingletonRepo {
public:
    virtual ~ISingletonRepo() = default;
    virtual T Get() = 0;
    virtual T GetIfContains(T returnOnDefault) = 0;
    virtual void Set(T value) = 0;
    virtual void Remove() = 0;
    virtual void Save() = 0;
};

}  // namespace ore
