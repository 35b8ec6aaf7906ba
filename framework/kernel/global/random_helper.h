// RandomHelper: the one pseudo-random generator of game logic, and the picks built on it.
//
//   gf::RandomHelper::Seed(42);                    // --seed: a reproducible run
//   int roll = gf::RandomHelper::Random(1, 6);     // both ends included
//   auto* pick = gf::RandomHelper::GetRandomWeight(entries);   // by each entry's Weight
//
// Unseeded, the generator starts from 4 bytes of the system's cryptographic random source.
// Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace gf {

// Base of entries in weighted picks.
struct RandomObject {
    int Weight = 0;
};
struct AdvertEntity : RandomObject {
    int index = 0;
};

class RandomHelper {
public:
    // The --seed option of the game calls this before anything draws, so a run repeats.
    static void Seed(std::uint64_t seed);
    static std::mt19937& Generator();

    // [min, max], both ends included (min when max < min).
    static int Random(int min, int max);
    // {min, max} with two or more elements, else the only element (0 for none).
    static int Random(std::span<const int> range);
    static bool RandomPercent(int percent);
    // nullptr for an empty list. A list of int is a range (above), as the two overloads
    // would otherwise collide.
    template <class T>
    requires(!std::is_same_v<T, int>) static const T* Random(std::span<const T> list) {
        if (list.empty()) return nullptr;
        return &list[std::size_t(Random(0, int(list.size()) - 1))];
    }
    template <class T>
    requires(!std::is_same_v<T, int>) static const T* Random(const std::vector<T>& list) {
        return Random(std::span<const T>(list));
    }
    // One of the enum's declared values (C++ cannot list them: the caller passes them all).
    template <class E>
    requires std::is_enum_v<E>
    static E RandomEnum(std::span<const E> declared) {
        return declared.empty() ? E{} : declared[std::size_t(Random(0, int(declared.size()) - 1))];
    }
    template <class E, std::size_t N>
    requires std::is_enum_v<E>
    static E RandomEnum(const E (&declared)[N]) { return RandomEnum(std::span<const E>(declared)); }
    // count distinct integers of [min, max) in draw order; nullopt (and a log line) when the
    // range holds fewer than count.
    static std::optional<std::vector<int>> Randoms(int count, int min, int max);

    // Up to count elements without repetition; without copy the list itself is reordered.
    template <class T>
    static std::vector<T> RandomGetNum(std::vector<T>& list, int count, bool copy) {
        std::vector<T> copied;
        std::vector<T>& work = copy ? (copied = list) : list;
        std::vector<T> out;
        int last = int(work.size()) - 1;
        for (int j = 0; j < count && j < int(work.size()); ++j, --last) {
            int index = Random(0, last);
            out.push_back(work[std::size_t(index)]);
            work[std::size_t(index)] = work[std::size_t(last)];
        }
        return out;
    }

    // One entry with probability proportional to its weight; the first when no weight counts;
    // nullptr (with the error line) for an absent or empty list.
    template <class T>
    static const T* GetRandomWeight(const std::vector<T>* list) {
        if (!list || list->empty()) {
            nullListError();
            return nullptr;
        }
        long long total = 0;
        for (const auto& e : *list) total += weightOf(e);
        long long r = total > 0 ? drawBelow(total) : 0;
        long long sum = 0;
        for (const auto& e : *list)
            if ((sum += weightOf(e)) > r) return &e;
        return &list->front();
    }
    template <class T>
    static const T* GetRandomWeight(const std::vector<T>& list) {
        return GetRandomWeight(&list);
    }

    // count distinct entries favoured by weight: each gets the key weight + [0, max) + 1, where
    // max is the sum of (weight + 1), and the largest keys win (so the pick is biased, by
    // design). nullopt for an absent list, count <= 0 or count above the size.
    template <class T>
    static std::optional<std::vector<T>> GetRandomWeight(const std::vector<T>* list, int count) {
        if (!list || count <= 0 || count > int(list->size())) return std::nullopt;
        if (count == int(list->size())) return *list;
        long long max = 0;
        for (const auto& e : *list) max += weightOf(e) + 1;
        std::vector<std::pair<std::size_t, long long>> keyed;
        for (std::size_t i = 0; i < list->size(); ++i)
            keyed.push_back({i, weightOf((*list)[i]) + drawBelow(max) + 1});
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::vector<T> out;
        for (int i = 0; i < count; ++i) out.push_back((*list)[keyed[std::size_t(i)].first]);
        return out;
    }

    // Swaps element i with one drawn from [0, i - 1] for i from the last down to 2: not a
    // uniform shuffle (indices 0 and 1 never swap with each other, lists under three stay), kept
    // because recorded runs depend on it.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int i = int(list.size()) - 1; i >= 2; --i)
            std::swap(list[std::size_t(i)], list[std::size_t(Random(0, i - 1))]);
    }

private:
    template <class T>
    static long long weightOf(const T& e) {
        if constexpr (requires { e.Weight; })
            return e.Weight;
        else
            return e->Weight;
    }
    // An integer of [0, n), n > 0.
    static long long drawBelow(long long n);
    static void nullListError();
};

}  // namespace gf
