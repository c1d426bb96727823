#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

/// Objects by id in the order they were added: the record's collections, written to the save in that order.
template <typename T>
class KeyedList {
public:
    using Entry = std::pair<std::string, std::shared_ptr<T>>;

    T* Find(const std::string& id) const {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : _entries[it->second].second.get();
    }
    const std::shared_ptr<T>* FindShared(const std::string& id) const {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    bool Contains(const std::string& id) const { return _index.count(id) != 0; }

    /// Adds under `id`, or replaces the object already there keeping its place.
    T& Set(const std::string& id, std::shared_ptr<T> object) {
        auto it = _index.find(id);
        if (it != _index.end()) {
            _entries[it->second].second = std::move(object);
            return *_entries[it->second].second;
        }
        _index.emplace(id, _entries.size());
        _entries.emplace_back(id, std::move(object));
        return *_entries.back().second;
    }

    std::shared_ptr<T> Remove(const std::string& id) {
        auto it = _index.find(id);
        if (it == _index.end())
            return nullptr;
        const size_t at = it->second;
        auto object = std::move(_entries[at].second);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        _index.erase(it);
        for (auto& [key, position] : _index)
            if (position > at)
                --position;
        return object;
    }

    void Clear() {
        _entries.clear();
        _index.clear();
    }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    /// The ids in order; walking this is safe while the list changes.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(_entries.size());
        for (const auto& entry : _entries)
            keys.push_back(entry.first);
        return keys;
    }
    /// The objects in order, as a copy that outlives changes to the list.
    std::vector<std::shared_ptr<T>> Values() const {
        std::vector<std::shared_ptr<T>> values;
        values.reserve(_entries.size());
        for (const auto& entry : _entries)
            values.push_back(entry.second);
        return values;
    }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, size_t> _index;
};
