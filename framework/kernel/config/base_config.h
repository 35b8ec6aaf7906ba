// BaseConfig: the base of every configuration-table row. A row type declares its fields once
// (JsonFields, see framework/data/json.h) and its key:
//
//   struct BrandsConfig : gf::BaseConfig {
//       int id = 0;
//       std::string name;
//       int UniqueID() const { return id; }
//       static constexpr auto JsonFields() {
//           return std::tuple{gf::jsonField("id", &BrandsConfig::id),
//                             gf::jsonField("name", &BrandsConfig::name)};
//       }
//   };
//
// A row type without UniqueID cannot be keyed: the keyed readers do not compile for it.
#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/data/json.h"

namespace gf {

struct BaseConfig {
    // Nested arrays of a row: [[1,2],[3]] reads as a list of these.
    struct ListArrayInt {
        std::vector<int> datas;
        static constexpr auto JsonFields() {
            return std::tuple{jsonField("datas", &ListArrayInt::datas)};
        }
    };
    struct ListArrayString {
        std::vector<std::string> datas;
        static constexpr auto JsonFields() {
            return std::tuple{jsonField("datas", &ListArrayString::datas)};
        }
    };
};

template <class T>
concept KeyedRow = requires(const T& row) {
    row.UniqueID();
};

template <KeyedRow T>
using RowKey = std::decay_t<decltype(std::declval<const T&>().UniqueID())>;

// The object form of a table: {"Datas": [rows]}.
template <class T>
struct UnSerialization {
    std::vector<T> Datas;
    void Add(T item) { Datas.push_back(std::move(item)); }
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("Datas", &UnSerialization::Datas)};
    }
};

}  // namespace gf
