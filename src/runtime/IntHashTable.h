#pragma once
// IntHashTable: an integer-keyed table that keeps insertion order; removals leave holes that are compacted when no
// walk is running, so a walk may remove entries (also the current one) safely.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rt {

template <class T>
class IntHashTable {
public:
  bool set(int key, T value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      slots_[it->second]->second = std::move(value);
      return false;
    }
    index_.emplace(key, slots_.size());
    slots_.emplace_back(std::in_place, key, std::move(value));
    return true;
  }
  bool has(int key) const { return index_.count(key) != 0; }
  T* find(int key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->second;
  }
  const T* find(int key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->second;
  }
  // The value under the key, or a default-constructed one.
  T get(int key) const {
    auto* v = find(key);
    return v ? *v : T();
  }
  bool remove(int key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    slots_[it->second].reset();
    index_.erase(it);
    ++holes_;
    compactIfIdle();
    return true;
  }
  void clear() {
    index_.clear();
    if (walking_) {
      for (auto& s : slots_) s.reset();
      holes_ = slots_.size();
    } else {
      slots_.clear();
      holes_ = 0;
    }
  }
  size_t size() const { return index_.size(); }
  bool isEmpty() const { return index_.empty(); }

  // Walks the values in insertion order; f may insert or remove entries (inserted ones are visited too).
  template <class F>
  void forEach(F&& f) {
    ++walking_;
    struct Guard {
      IntHashTable* t;
      ~Guard() {
        --t->walking_;
        t->compactIfIdle();
      }
    } guard{this};
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i]) continue;
      int key = slots_[i]->first;
      T value = slots_[i]->second;  // copy: the slot may be removed by f
      f(key, value);
    }
  }
  std::vector<T> values() const {
    std::vector<T> out;
    out.reserve(index_.size());
    for (auto& s : slots_)
      if (s) out.push_back(s->second);
    return out;
  }
  std::vector<int> keys() const {
    std::vector<int> out;
    out.reserve(index_.size());
    for (auto& s : slots_)
      if (s) out.push_back(s->first);
    return out;
  }

private:
  void compactIfIdle() {
    if (walking_ || holes_ == 0 || holes_ * 2 < slots_.size()) return;
    std::vector<std::optional<std::pair<int, T>>> packed;
    packed.reserve(index_.size());
    for (auto& s : slots_)
      if (s) {
        index_[s->first] = packed.size();
        packed.push_back(std::move(s));
      }
    slots_ = std::move(packed);
    holes_ = 0;
  }

  std::vector<std::optional<std::pair<int, T>>> slots_;
  std::unordered_map<int, size_t> index_;
  size_t holes_ = 0;
  int walking_ = 0;
};

}  // namespace rt
