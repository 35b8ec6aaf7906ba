// ConfigDict: rows by key, kept in table order (iteration follows insertion).
//
//   gf::ConfigDict<int, MilkTeaConfig> teas;
//   teas.TryAdd(1001, row);                     // false when 1001 is there already
//   if (const MilkTeaConfig* t = teas.Find(1001)) ...
//   for (const auto& [id, tea] : teas) ...
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace gf {

template <class K, class T>
class ConfigDict {
public:
    using value_type = std::pair<K, T>;

    bool ContainsKey(const K& key) const { return index_.contains(key); }
    const T* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second].second;
    }
    T* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second].second;
    }
    // Keeps the row already held under the key.
    bool TryAdd(K key, T row) {
        if (index_.contains(key)) return false;
        index_.emplace(key, rows_.size());
        rows_.emplace_back(std::move(key), std::move(row));
        return true;
    }
    void Clear() {
        rows_.clear();
        index_.clear();
    }
    std::size_t Count() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    std::vector<value_type> rows_;
    std::map<K, std::size_t> index_;
};

}  // namespace gf
